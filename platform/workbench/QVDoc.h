#pragma once
// CQVDoc: the platform's document.
//
// It owns the list of drawing objects of one model and hands out their ids,
// keeps the drawing settings, the layer manager, the construction-stage table
// and the current drawing properties (layer, type, stage, colour), and owns
// its command window and drawing tree. Analysis modules derive their documents
// from it, so the order of its virtual operations below is an interface
// between libraries: add new virtual operations only at the end.
//
// Conventions of every operation that takes an object list: a null list is
// the draw list; a list that an operation returns is new and belongs to the
// caller, while its objects stay in the draw list; objects marked deleted are
// skipped by every query and lookup.
//
// Members that act on windows built above the document (command window,
// drawing tree, frames, views, property bar) do nothing while none is
// attached, as for a document that was never activated.

#include "fw_core.h"
#include "fw_document.h"

#include "VorlaneExport.h"
#include "QVGeometry.h"
#include "QVQuickSelect.h"
#include "QVDrawSetting.h"
#include "QVUndo.h"
#include "QVDrwGeneral.h"

class CQVLine;
class CQVCircle;
class CQVArc;
class CQVSimpleText;
class CQVNode;
class CQVElement;
class CQVLayerManager;
class CQVWorkspaceTree;
class CQVCmdView;
class CQVCmdPane;
class CQVPropertyBar;
class CQVMainFrame;
class CQVView;
class CWorkspaceBar;
class CBCGMenuBar;
class CMenu;
class CComboBox;
class CComboBoxEx;

// ---------------------------------------------------------------- records

// A command-window keyword entry.
struct tagQV_CMD_ITEM
{
    UINT nStringID;    // the keyword, a comma, its short alias
    UINT nCommandID;   // sent to the active view when the keyword is entered
    BOOL bTransparent; // may run inside another command (typed with a leading apostrophe)
};

// Mask bits of tagQVDRAWITEM, applied in this order.
inline constexpr DWORD DI_NAME = 0x1;
inline constexpr DWORD DI_HIGHLIGHT = 0x2;
inline constexpr DWORD DI_COLOR = 0x4;
inline constexpr DWORD DI_TYPE = 0x8;
inline constexpr DWORD DI_VISIBLE = 0x10;
inline constexpr DWORD DI_LAYER = 0x20;
inline constexpr DWORD DI_STIPPLE = 0x40;
inline constexpr DWORD DI_THICKNESS = 0x80;
inline constexpr DWORD DI_ADDSTAGE = 0x100;
inline constexpr DWORD DI_EXCSTAGE = 0x200;
inline constexpr DWORD DI_FILTER = 0x400;
inline constexpr DWORD DI_FILLMODE = 0x800;

// The property-change record: a mask and the values it carries.
struct tagQVDRAWITEM
{
    DWORD dwMask = 0;
    CString strName;
    int bHighlight = 0;
    float fColor[3] = {0.0f, 0.0f, 0.0f};
    int nType = 0;
    int bVisible = 1;
    CString strLayerName;
    int nStippleFactor = 1;
    WORD wStipplePattern = 0xFFFF;
    float fThickness = 1.0f;
    WORD wAddStage = 0;
    WORD wAddIncrement = 0;
    WORD wExcStage = 0xFFFF; // 0xFFFF, 0xFFFF: never excavated
    WORD wExcIncrement = 0xFFFF;
    int bFilter = 0;
    int nFillMode = -2;
};

// Object-change codes, the first argument of CQVDoc::OnObjectChanged.
enum
{
    OC_DELETE = 0,
    OC_MOVE = 1,
    OC_COPY = 2,
    OC_MIRROR = 3,
    OC_OFFSET = 4,
    OC_TRIM = 5,
    OC_EXTEND = 6,
    OC_EXCAVATE = 7,
    OC_HIDE = 8,
    OC_UNHIDE = 9,
    OC_PROPERTY = 10,
    OC_ADD = 11
};

// Where ReOrderObjects moves an object (the head of the draw list is drawn first).
enum ReOrderFlag : int
{
    REORDER_TOBACK = 0,   // to the head
    REORDER_TOFRONT = 1,  // to the tail
    REORDER_BACKWARD = 2, // one place towards the head
    REORDER_FORWARD = 3   // one place towards the tail
};

// ---------------------------------------------------------------- the document

class VORLANE_API CQVDoc : public CDocument, public CUndo
{
    DECLARE_DYNCREATE(CQVDoc)

public:
    CQVDoc();
    virtual ~CQVDoc();

    // ------------------------------------------------ framework operations replaced
    // The .pre archive (QVDocArchive.cpp); also the content of every undo snapshot.
    virtual void Serialize(CArchive& ar);
    // Destroys every object and empties the layer manager.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    virtual void OnIdle();
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // ------------------------------------------------ virtual operations, in this order
    virtual CWorkspaceBar* GetWorkspaceBar();
    virtual CQVCmdPane* GetCommandPane();
    virtual CQVPropertyBar* GetPropertyBar();
    virtual CQVWorkspaceTree* GetDrawingTree();
    virtual CQVWorkspaceTree* GetFEMTree();
    virtual CQVCmdView* GetCommandView();
    virtual CQVDrwList* GetDrawList();
    virtual const CQVDrwList& GetDrawList() const;

    // drawing settings: getters return the document's own records
    virtual const tagQVDRAWSETTING& GetDrawSetting() const;
    virtual const tagQVWINDOWRECT& GetUserDefinedWindowRect() const;
    virtual const tagQVWINDOWRECT& GetCurrentWindowRect() const;
    virtual const tagQVGRIDINFO& GetGridInfo() const;
    virtual const tagQVSNAPINFO& GetSnapInfo() const;
    virtual const tagQVSIZEINFO& GetSizeInfo() const;
    virtual const tagQVUNITINFO& GetUnitInfo() const;
    virtual const tagQVCOLORINFO& GetColorInfo() const;
    virtual const tagQVSTAGEINFO& GetStageInfo() const;
    virtual const tagQVFONTINFO& GetFontInfo() const;
    virtual const tagQVRBUTTONINFO& GetRButtonInfo() const;
    virtual BOOL IsOrthoMode() const;
    virtual BOOL IsTipOn() const;

    virtual const CWordArray& GetStepNumberArray() const;
    virtual CQVLayerManager* GetLayerManager();
    virtual int GetCurLayer() const;
    virtual void GetCurStage(WORD* pStage, WORD* pIncrement) const;
    virtual int GetCurStage() const;
    virtual int GetCurType() const;
    virtual COLORREF GetCurColor() const;

    // drawing settings: setters copy the record over the document's one and
    // notify nobody (callers redraw and take snapshots)
    virtual void SetDrawSetting(const tagQVDRAWSETTING& setting);
    virtual void SetUserDefinedWindowRect(const tagQVWINDOWRECT& rect); // size word forced to 40
    virtual void SetCurrentWindowRect(const tagQVWINDOWRECT& rect);
    virtual void SetGridInfo(const tagQVGRIDINFO& info);
    virtual void SetSnapInfo(const tagQVSNAPINFO& info);
    virtual void SetSizeInfo(const tagQVSIZEINFO& info);
    virtual void SetUnitInfo(const tagQVUNITINFO& info);
    virtual void SetColorInfo(const tagQVCOLORINFO& info);
    virtual void SetStageInfo(const tagQVSTAGEINFO& info);
    virtual void SetFontInfo(const tagQVFONTINFO& info);
    virtual void SetRButtonInfo(const tagQVRBUTTONINFO& info);
    virtual void SetOrthoMode(int bOrtho);
    virtual void ShowTip(int bShow);

    virtual void SetStepNumberArray(const CWordArray& steps);
    // Destroys the current manager and takes ownership of the given one.
    virtual void SetLayerManager(CQVLayerManager* pManager);
    virtual void SetCurLayer(int iLayer);
    virtual void SetCurStage(WORD wStage, WORD wIncrement); // derives the flat index
    virtual void SetCurStage(int iIndex);                   // derives the pair
    virtual void SetCurType(int iType);
    virtual void SetCurColor(COLORREF color);

    // frame customisation (answered by module documents)
    virtual UINT GetDocIconID();
    virtual BOOL CustomizeMainFrame(int bActivate, CQVMainFrame* pFrame);
    virtual BOOL CustomizeMenuBar(int bActivate, CBCGMenuBar* pMenuBar);
    virtual CMenu* GetMenu();
    virtual UINT GetMenuID();
    virtual void RemoveUserToolbars();
    virtual void OnActivate(CQVCmdPane* pPane, CQVView* pView);
    virtual void OnActivate(CWorkspaceBar* pBar, CQVView* pView);
    virtual void OnDeactivate(CQVCmdPane* pPane);
    virtual void OnDeactivate(CWorkspaceBar* pBar);

    // command keywords and property-bar lists
    // -1 without a command window; else adds the 32 keyword records.
    virtual int RegisterCommands(CQVCmdView* pCmdView);
    virtual int RegisterLayers(CComboBox* pCombo);
    virtual int RegisterStages(CComboBox* pCombo);
    virtual BOOL RegisterTypes(CComboBox* pCombo);
    virtual void ResetPropertyBar();
    virtual void OnSelectionChanged();

    // properties of new and changed objects
    virtual void AssignProperty(CQVDrwGeneral* pObj);
    virtual void OnPropertyChanged(CQVDrwList* pList, int bRedraw);
    virtual void OnPropertyChanged(CQVDrwGeneral* pObj, int bRedraw);
    virtual void AdjustProperty(CQVDrwGeneral* pObj);

    // construction stages
    virtual int Stage2Index(WORD wStage, WORD wIncrement) const;
    virtual BOOL Index2Stage(int iIndex, WORD* pStage, WORD* pIncrement) const;
    virtual int GetTotalStages() const;
    virtual void GetStageName(int iIndex, CString* pName) const;
    virtual void GotoStage(int iIndex, int bRedraw);
    virtual void OnStageNumChange();
    virtual void ValidateList(CQVDrwList* pList);

    // selection and quick select
    virtual int SelectAll(int bHighlight, CQVDrwList* pList = NULL);
    virtual CQVDrwList* SelectByProperty(const tagQVDRAWITEM& item, CQVDrwList* pList = NULL);
    virtual int SelectByClassID(int iClassID, CQVDrwList* pOut, CQVDrwList* pList = NULL);
    virtual CQVDrwGeneral* SelectByPoint(const QVPoint2<double>& point, int bSkipFiltered, int bOnlyInWindow,
                                         int bIncludeHighlighted, CQVDrwList* pList = NULL);
    // mode 0 window (inside), 1 crossing, 2 bounding boxes overlapping
    virtual CQVDrwList* SelectByRectangle(const QVRect2<double>& rect, int nMode, int bSkipFiltered,
                                        int bOnlyInWindow, int bIncludeHighlighted, CQVDrwList* pList = NULL);
    virtual CQVDrwGeneral* GetFirstSelected(CQVDrwList* pList = NULL);
    virtual CQVDrwList* GetSelected(CQVDrwList* pList = NULL);
    virtual CQVDrwList* GetOneObjectOfEachClass(CQVDrwList* pList = NULL);
    virtual BOOL InList(CQVDrwGeneral* pObj, CQVDrwList* pList = NULL);
    virtual BOOL EnumQuickSelectFamilies(QV_QS_FAMILY_CALLBACK pfnCallback, long lUserData, int bSelectedOnly);
    virtual BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* pSelected, CComboBoxEx* pCombo);
    virtual BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* pSelected, CComboBox* pCombo);
    virtual CQVDrwList* QuickSelect(const tagQV_QS_SELECTED_ITEM* pSelected, int bIncludeHidden,
                                  CQVDrwList* pList = NULL);

    // lookups
    virtual CQVDrwGeneral* GetObjectByID(int iID);
    virtual CQVNode* GetNode(int iNumber);
    virtual CQVElement* GetElement(int iNumber);
    virtual int GetElementShape(CQVElement* pElement);
    virtual int GetMaxNodeNum();
    virtual int GetMaxElementNum();

    // property changes
    virtual BOOL ModifyObjects(const tagQVDRAWITEM& item, CQVDrwList* pList);
    virtual BOOL ModifyObjects(const tagQVDRAWITEM& item, CQVDrwGeneral* pObj);
    virtual void RemoveSubList(CQVDrwList* pList);
    virtual void LockSubList(int bLock, CQVDrwList* pList);
    // Veto hook asked by every change of objects (codes OC_*): TRUE allows it.
    virtual BOOL OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther);
    virtual void ReOrderObjects(CQVDrwList* pList, ReOrderFlag flag);
    virtual void ReOrderObjects(CQVDrwGeneral* pObj, ReOrderFlag flag);
    virtual void HighlightObject(CQVDrwGeneral* pObj, int bHighlight);
    virtual void HighlightList(CQVDrwList* pList, int bHighlight);
    virtual void FilterObjects(CQVDrwList* pList);

    // layer callbacks (after the layer dialog or the property bar changed a layer)
    virtual void OnLayerNameChanged(const CString& strOld, const CString& strNew);
    virtual void OnLayerVisibilityChanged(const CString& strName, int bVisible);
    virtual void OnLayerColorChanged(const CString& strName, COLORREF color);
    virtual int GetLayerObjectsNum(const CString& strName);

    // object creation
    virtual int AddList(CQVDrwList* pList);
    virtual CQVElement* NewElement();
    virtual CQVNode* NewNode();
    virtual CQVLine* AddLine(double x1, double y1, double x2, double y2, COLORREF color, double dScale);
    virtual CQVCircle* AddCircle(double x, double y, double dRadius, COLORREF color, double dScale);
    virtual CQVArc* AddArc(double x, double y, double dRadius, double dStart, double dEnd, COLORREF color,
                           double dScale);
    virtual CQVSimpleText* AddSimpleText(double x, double y, const CString& strText, COLORREF color, double dScale);

    virtual BOOL GetDrawingBoundsRect(tagQVWINDOWRECT* pRect, CQVDrwList* pList = NULL);
    virtual void Prompt(const CString& strText);
    virtual void Prompt(UINT nStringID);
    virtual int CleanDeletedObjects(CQVDrwList* pList = NULL);

    // boundary-condition housekeeping
    virtual BOOL IsDrawBoundary(CQVDrwGeneral* pObj);
    virtual BOOL IsNodeBoundary(CQVDrwGeneral* pObj);
    virtual int DeleteBoundaryOnNodes(CQVDrwList* pList);
    virtual int DeleteBoundaryNotConnectDraw(CQVDrwList* pList);
    virtual void ShowAllOjbects(int bDrawVisible, int bFEMVisible, CQVDrwList* pList);

    // ------------------------------------------------ non-virtual members
    // Colour of the command window's next line; nothing without a command window.
    void SetPromptTextColor(COLORREF color) const;
    // -1, 0 or 1 as the last-write times compare; -1 when the first file
    // cannot be opened, 1 when the second cannot.
    int QVCompareFileTime(const char* pszFirst, const char* pszSecond);
    // Marks deleted every object of the list whose auto-delete flag is set.
    int DeleteObjectsWithAutoDeleteFlag(CQVDrwList* pList);

    // A new object of class T under the next id, appended; the document is
    // marked modified. Neither asks the hook nor assigns the current properties.
    template <class T>
    void NewObject(T*& pObj)
    {
        pObj = new T;
        pObj->SetID(m_iNextID++);
        m_DrawList.AddTail(pObj);
        SetModifiedFlag();
    }
    // A copy that enters the list takes its own locks on the objects it
    // refers to (an element's drawing object, a condition's carrier).
    void AdoptCopiedLinks(CQVDrwGeneral* pObj);
    // A copy of the source (its virtual Copy) under the next id, appended;
    // the document is marked modified.
    template <class T>
    T* AddObject(const T& source)
    {
        T* pObj = static_cast<T*>(source.Copy());
        pObj->SetID(m_iNextID++);
        m_DrawList.AddTail(pObj);
        AdoptCopiedLinks(pObj);
        SetModifiedFlag();
        return pObj;
    }

    // ------------------------------------------------ command handlers
    // .pre import and export, DXF bridge (QVDocArchive.cpp)
    void OnFilePreIn();
    void OnFilePreOut();
    void OnFileDxfIn();
    void OnFileDxfOut();
    // stage navigation
    void OnStageFirst();
    void OnStageLast();
    void OnStageNext();
    void OnStagePrevious();
    void OnStagePlay();
    // status-bar toggles: each inverts one flag and takes an undo snapshot
    // (QVDocToggles.cpp); the update handlers check while the flag is set
    void OnSwitchGrid();
    void OnSwitchGridSnap();
    void OnSwitchAngleSnap();
    void OnSwitchOrtho();
    void OnSwitchOsnap();
    void OnUpdateSwitchGrid(CCmdUI* pCmdUI);
    void OnUpdateSwitchGridSnap(CCmdUI* pCmdUI);
    void OnUpdateSwitchAngleSnap(CCmdUI* pCmdUI);
    void OnUpdateSwitchOrtho(CCmdUI* pCmdUI);
    void OnUpdateSwitchOsnap(CCmdUI* pCmdUI);
    // settings dialogs (QVDocSettings.cpp): each opens its dialog under the
    // platform's resources and, on OK, writes the values back through the
    // setters above
    void OnOptionLimits();
    void OnToolsGridAndSnap();
    void OnToolsOSnap();
    void OnOptionSetting();
    void OnOptionBoundary();
    void OnOptionPoint();
    void OnOptionElementAndNode();
    // shows drawing objects or finite-element objects, by one flag shared
    // by every document
    void OnToolsSwitchDrwFem();

protected:
    CQVDrwList m_DrawList;                // all objects in drawing order; owns them
    tagQVDRAWSETTING m_DrawSetting;     // pDocument = this
    CWordArray m_StepNumberArray;       // increments of each construction stage
    CQVLayerManager* m_pLayerManager;   // owned
    int m_iCurLayer;                    // index in the layer manager
    int m_iCurType;
    int m_iCurStage;                    // flat stage index
    WORD m_wCurStage;
    WORD m_wCurIncrement;
    COLORREF m_crCurColor;
    int m_iNextID;                      // next object id to hand out
    CQVWorkspaceTree* m_pDrawingTree;   // owned; made on first activation
    CQVCmdView* m_pCommandView;         // owned; made on first activation
    CMenu* m_pMenu;                     // owned; loaded on demand
    CStringArray m_MenuButtons;         // menu-bar buttons this document's activation inserted

    DECLARE_MESSAGE_MAP()

private:
    // The .pre reader (QVDocArchive.cpp) moves a content read whole into
    // these fields.
    friend struct CQVPreContent;

    // The list an operation works on: the given one or the draw list.
    CQVDrwList* ListOrDraw(CQVDrwList* pList) { return pList ? pList : &m_DrawList; }
};

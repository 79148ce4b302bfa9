#pragma once
// CQVDrwGeneral: the base of every object a document holds in its draw list.
//
// Modules derive their own objects from this class in libraries built on
// their own, so the set and the order of the virtual operations below is part
// of the interface between the libraries: derived classes append their own
// virtual operations after the last one here (QuickSelect) and never insert.
// The attributes keep their declaration order too; the archive order of the
// shared record is Serialize's own (see QVDrwGeneral.cpp).
#include "fw_types.h"
#include "fw_object.h"
#include "fw_string.h"
#include "fw_coll.h"
#include "fw_archive.h"

#include "VorlaneExport.h"
#include "QVGeometry.h"
#include "QVQuickSelect.h"
#include "QVDrawSetting.h"

class CDumpContext;
class CPropertySheet;
class CComboBox;
class CQVWorkspaceTree;
class CGeneralPropertyDlg;
class CQVGLPolygonPatterns;
class CQVBitmapTexts;
class CQVDrwGeneral;

// The list type of the draw list, of every selection and of every list an
// operation returns.
typedef CTypedPtrList<CObList, CQVDrwGeneral*> CQVDrwList;

// Receives one quick-select family; the record lives only during the call.
// The answer is not used.
typedef int (*QV_QS_FAMILY_CALLBACK)(const tagQV_QS_ITEM* family, long user);

// Extend options of IntersectWith: which of the two objects counts as unbounded.
enum
{
    QV_EXTEND_NONE = 0,  // both bounded
    QV_EXTEND_THIS = 1,  // this object unbounded
    QV_EXTEND_OTHER = 2, // the other object unbounded
    QV_EXTEND_BOTH = 3   // both unbounded
};

// Fill modes: -2 none, -1 solid, k >= 0 stipple pattern k.
enum
{
    QV_FILL_NONE = -2,
    QV_FILL_SOLID = -1
};

// String ids of the common part.
enum
{
    IDS_QV_ALL_OBJECTS = 42115, // "所有对象": display name of the base class and the common family
    IDS_QV_QS_NAME = 42116,     // "名称"
    IDS_QV_QS_LAYER = 42117,    // "层"
    IDS_QV_QS_TYPE = 42118,     // "类型"
    IDS_QV_QS_ADDSTAGE = 42119, // "起始步"
    IDS_QV_QS_EXCSTAGE = 42120, // "终止步"
    IDS_QV_QS_THICKNESS = 42121, // "线宽"
    IDS_QV_QS_STIPPLE = 42122,  // "线型"
    IDS_QV_QS_FILLMODE = 42123, // "填充模式"
    IDS_QV_QS_ALL = 42124,      // "所有"
    IDS_QV_MODIFY_PROPERTY = 41515 // "修改属性": caption of the property sheet
};

class VORLANE_API CQVDrwGeneral : public CObject
{
    DECLARE_SERIAL(CQVDrwGeneral)

public:
    CQVDrwGeneral();
    CQVDrwGeneral(const CQVDrwGeneral& other);
    CQVDrwGeneral& operator=(const CQVDrwGeneral& other);

    // ---------------------------------------------------------------- the hundred virtual operations
    // 1-5: CObject's (GetRuntimeClass comes with DECLARE_SERIAL above; the
    // destructor is 2)
    ~CQVDrwGeneral() override;
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // 6
    virtual CQVDrwGeneral* Copy() const;

    // 7-38: attributes
    virtual const CString& GetName() const;
    virtual BOOL IsHighlighted() const;
    virtual BOOL IsDeleted() const;
    virtual COLORREF GetColor() const;
    virtual void GetColor(float* rgb) const;
    virtual int GetType() const;
    virtual BOOL IsVisible() const;
    virtual const CString& GetLayerName() const;
    virtual void GetLineStipple(int* factor, WORD* pattern);
    virtual float GetThickness() const;
    virtual void GetAddStage(WORD* stage, WORD* increment) const;
    virtual void GetExcStage(WORD* stage, WORD* increment) const;
    virtual BOOL IsFiltered() const;
    virtual BOOL IsColorByLayer() const;
    virtual int GetClassID() const;
    virtual void GetClassNameA(CString& out) const;
    virtual HTREEITEM GetTreeItem() const;
    virtual CQVWorkspaceTree* GetWorkspaceTree() const;
    virtual int GetWorkspaceTreeID() const;
    virtual int GetImageIndex() const;
    virtual BOOL GetLock() const;
    virtual int GetID() const;
    virtual int GetFillMode() const;
    virtual int GetTmp() const;
    virtual int GetRelatedDrwID();
    virtual int GetRelatedDirection();
    virtual int GetOrderBegEnd();
    virtual int GetAutoManul() const;
    virtual DWORD GetExtendData() const;
    virtual BOOL CanHasBoundary() const;
    virtual BOOL IsStageValid() const;
    virtual BOOL IsFEMObject() const;

    // 39-68: setters
    virtual void SetName(const CString& name);
    virtual void Highlight(BOOL on, BOOL syncTree);
    virtual void Delete();
    virtual void Revive();
    virtual void SetColor(COLORREF color, BOOL byLayer);
    virtual void SetColor(const float* rgb, BOOL byLayer);
    virtual void SetType(int type);
    virtual void SetVisible(BOOL visible);
    virtual void SetLayerName(const CString& layer);
    virtual void SetLineStipple(int factor, WORD pattern);
    virtual void SetThickness(float thickness);
    virtual void SetAddStage(WORD stage, WORD increment);
    virtual void SetExcStage(WORD stage, WORD increment);
    virtual void SetFilter(BOOL filtered);
    virtual void SetTreeItem(HTREEITEM item);
    virtual void SetWorkspaceTree(CQVWorkspaceTree* tree);
    virtual void Lock();
    virtual void UnLock();
    virtual void SetID(int id);
    virtual void SetFillMode(int mode);
    virtual void SetTmp(int tmp);
    virtual void SetRelatedDrwID(int id);
    virtual void SetRelatedDirection(int direction);
    virtual void SetOrderBegEnd(int order);
    virtual void SetAutoManul(int value);
    virtual void SetExtendData(DWORD data);
    virtual void SetStageValid(BOOL valid);
    virtual BOOL IsAddedStage(WORD stage, WORD increment);
    virtual BOOL IsExcStage(WORD stage, WORD increment);
    virtual void AssignPropertyTo(CQVDrwGeneral* other);

    // 69-96: geometry, drawing, property sheet
    virtual BOOL IsPureGDIObject() const;
    virtual BOOL AllowMultiSelect() const;
    virtual BOOL GetStartPoint(QVPoint2<double>* out);
    virtual BOOL GetEndPoint(QVPoint2<double>* out);
    virtual BOOL GetMidPoint(QVPoint2<double>* out);
    virtual void Move(const QVPoint2<double>& from, const QVPoint2<double>& to);
    // New object that the caller owns, or NULL; this object stays as it is.
    virtual CQVDrwGeneral* Offset(double distance, const QVPoint2<double>& side);
    virtual CQVDrwGeneral* Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b);
    // New list of new pieces (the caller owns both), this object soft-deleted;
    // or NULL with nothing changed. The settings give the pick distance to
    // classes that need it.
    virtual CQVDrwList* Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick,
                             const tagQVDRAWSETTING& settings);
    // This object is the boundary; target is lengthened up to it.
    virtual BOOL Extend(CQVDrwGeneral* target);
    virtual void Scale(double factor);
    // Writes at most max points to out and returns how many.
    virtual int IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max);
    virtual BOOL ModifyProperty(const tagQVDRAWSETTING& settings, CQVDrwList* list);
    virtual void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list);
    virtual void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok);
    virtual const QVRect2<double>& GetBoundingBox(const tagQVDRAWSETTING& settings);
    virtual void CalcBoundingBox(const tagQVDRAWSETTING& settings);
    virtual void Update();
    virtual void Regenerate(const tagQVDRAWSETTING& settings);
    virtual int ConvertToPoints(CQVPointArray& points, int n);
    virtual void Draw(const tagQVDRAWSETTING& settings);
    virtual void GDI_Draw(const tagQVDRAWSETTING& settings);
    // Distance of the snap point written to out, or -1.0 for none.
    virtual double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                        QVPoint2<double>* out);
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual CQVDrwList* Divide(int n);
    virtual BOOL IsSame(const CQVDrwGeneral* other, double tolerance);
    virtual BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text);
    virtual BOOL Filter(DWORD mask);

    // 97-100: quick select
    virtual BOOL EnumQuickSelectFamilies(QV_QS_FAMILY_CALLBACK callback, long user);
    virtual BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo);
    virtual void PrepareQuickSelectItem(tagQV_QS_ITEM& family);
    virtual BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query);

    // ---------------------------------------------------------------- non-virtual
    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(BOOL autoDelete) { m_bAutoDelete = autoDelete; }
    // Draw culling: 0 for invisible, deleted or stage-invalid objects and for
    // boxes outside the view's current window (borders count as inside).
    BOOL HasBounding(const tagQVDRAWSETTING& settings);

    // Regenerate right after the object was read: the pointers come back,
    // while the box keeps the state it was stored with, so that a document
    // read and stored again (undo, redo) gives the same bytes.
    void RegenerateAfterRead(const tagQVDRAWSETTING& settings);
    static void SwapExtendOption(int& option);

    static void SetGLPolygonPattern(CQVGLPolygonPatterns* patterns);
    static CQVGLPolygonPatterns* GetGLPolygonPattern();
    static void SetGLBitmapTexts(CQVBitmapTexts* texts);
    static CQVBitmapTexts* GetGLBitmapTexts();

    // Process-wide tables, made and freed with the library.
    static CQVGLPolygonPatterns* m_pPolygonPatterns;
    static CQVBitmapTexts* m_pBitmapTexts;
    // The general page of the property sheet being built or shown, else NULL.
    static CGeneralPropertyDlg* m_pGeneralPropertyDlg;

protected:
    CString m_strName;
    CString m_strLayerName;
    float m_fColor[3];
    int m_iType;
    int m_iLock;
    int m_iID;
    int m_iFillMode;
    int m_iTmp;
    int m_iAutoManul;
    int m_iRelatedDrwID;
    int m_iRelatedDirection;
    int m_iOrderBegEnd;
    int m_iWorkspaceTreeID;
    int m_iStippleFactor;
    WORD m_wStipplePattern;
    float m_fThickness;
    WORD m_wAddStage[2];
    WORD m_wExcStage[2];
    BOOL m_bHighlighted;
    BOOL m_bDeleted;
    BOOL m_bVisible;
    BOOL m_bColorByLayer;
    BOOL m_bBoxDirty;
    QVRect2<double> m_rcBoundingBox;
    DWORD m_dwExtendData;
    BOOL m_bAutoDelete;
    BOOL m_bFiltered;
    BOOL m_bStageValid;
    HTREEITEM m_hTreeItem;
    CQVWorkspaceTree* m_pWorkspaceTree;

private:
    void CopyFrom(const CQVDrwGeneral& other);
};

// The stored schema of every platform drawing class.
#define QV_DRW_SCHEMA 9

// ---------------------------------------------------------------- view services of drawing
// What the objects ask of the view that shows them: its visible window, the
// world-to-pixel conversion and the grip handles, answered by the view named
// in the settings (pView). While no view is attached
// to the settings (pView NULL: headless documents, tests, pictures made
// without a window) they work on the settings' current window mapped onto the
// whole image of the device context pDC, exactly as the view maps its window
// onto the client area.
VORLANE_API void QVGetViewWindow(const tagQVDRAWSETTING& settings, QVRect2<double>* window);
// World to device, as doubles (not rounded).
VORLANE_API void QVWorldToDevice(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p, double* x,
                                 double* y);
// Lengths along x and along y, world to pixels (each value in place).
VORLANE_API void QVWorldToDeviceSizeX(const tagQVDRAWSETTING& settings, double* values, int n);
VORLANE_API void QVWorldToDeviceSizeY(const tagQVDRAWSETTING& settings, double* values, int n);
// A device rectangle to world, corner by corner (not re-ordered).
VORLANE_API void QVDeviceToWorld(const tagQVDRAWSETTING& settings, QVRect2<double>* rect);
// A grip square around the device point (x, y) on pDC.
VORLANE_API void QVDrawHandle(const tagQVDRAWSETTING& settings, int x, int y);

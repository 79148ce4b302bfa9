#pragma once
// CQVView: the platform's drawing view.
//
// It shows one document's drawing objects through OpenGL into its client
// image, draws highlights, grips, grid dots, snap markers and the XOR cursor
// over that with GDI, converts between world and client pixels, zooms,
// scrolls and snaps, and routes mouse and keyboard input to the current
// interactive command and to the document's command window.
//
// Module views derive from it in libraries of their own: the order of the
// virtual operations added below is part of the interface between libraries.
// Add new virtual operations only at the end.
//
// The sources: QVView.cpp (life cycle, command handlers), QVViewDraw.cpp
// (rendering), QVViewTransform.cpp (conversions, zoom, scroll),
// QVViewSnap.cpp (grid and object snap), QVViewInput.cpp (input routing,
// tooltips, command files), QVViewActions.cpp (every call into the command
// classes and the command window, and the handlers of the drawing, pan and
// zoom commands).
#include "fw_core.h"
#include "fw_ui.h"
#include "fw_gdi.h"
#include "fw_gl.h"

#include "VorlaneExport.h"
#include "QVGeometry.h"
#include "QVDrawSetting.h"
#include "QVDrwGeneral.h"
#include "QVViewMath.h"
#include "QVDibCapture.h"

class CQVDoc;
class CQVCmdView;
class CQVPropertyBar;
class CQVAction;

// WM_USER + 500: play a command file. lParam is a CString* made with new
// (QVPostCommandFile makes it); the view's handler takes it over and deletes
// it, whether the message was posted or sent. The answer is
// ReadCommandFile's: FALSE for a file that cannot be opened, or while
// another file plays.
#define WM_READCOMMANDFILE (WM_USER + 500)

// Mouse-flag bit a command's OnLButtonDown receives when the point came from
// the object snap.
#define QVMK_SNAPPED 0x4000

// The tooltip of the view: it never changes the mouse cursor.
class VORLANE_API CQVToolTipCtrl : public CToolTipCtrl
{
public:
    CQVToolTipCtrl();
    ~CQVToolTipCtrl() override;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

class VORLANE_API CQVView : public CView
{
    DECLARE_DYNCREATE(CQVView)

protected:
    CQVView();

public:
    ~CQVView() override;

    // ------------------------------------------------ attributes
    CQVDoc* GetDocument() const;
    // The document's command window, asked at each use: NULL before the
    // document's first activation, and every use then does nothing.
    CQVCmdView* GetCommandView() const;
    // The objects in the window, rebuilt first when a change left it stale.
    CQVDrwList* GetScreenList() const;
    // Full redraws made so far (the coalescing tests count them).
    long GetFullRedrawCount() const { return m_nFullRedraws; }
    // The window moved or the objects changed: screen list and redraw at
    // the next flush (idle, or FwFlushNow), once however often this is
    // called before it.
    void RedrawLater();
    // A screen list built now would hold objects (a client area, a mapping).
    BOOL CanListObjects() const;

    // ------------------------------------------------ framework operations replaced
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    // Printing takes the capture made here (outside preview) or by the
    // preview command, and frees it at the end.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnInitialUpdate() override;
    // Marks the view dirty with the hint's work; the redraw itself is
    // coalesced (fw_view.h): OnFlushUpdate at idle or FwFlushNow.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnFlushUpdate() override;
    // Activation changes move windows about: the crosshair waits for the
    // pointer's next move in the view.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;

    // ------------------------------------------------ virtual operations, in this order
    virtual void OnPrepareOpenGLDrawing(CDC* pDC);
    virtual void OnEndOpenGLDrawing(CDC* pDC);
    virtual void DrawUsingOpenGL(CDC* pDC);
    virtual void DrawList(CDC* pDC, CQVDrwList* pList);
    virtual void CompileList(UINT& nList, CQVDrwList* pList);
    virtual void DrawUsingGDI(CDC* pDC);
    virtual void DrawHandle(long x, long y);
    virtual void DrawHandle(const POINT& point);
    virtual void RegenerateAll();
    virtual void BuildScreenList();
    virtual void UpdateScreenList(CQVDrwList* pList);
    virtual void UpdateScreenList(CQVDrwGeneral* pObj);
    virtual void GLInvalidate(CDC* pDC);
    virtual void QVUpdateWindow();
    virtual void InvalidateDrawList(CQVDrwList* pList);
    virtual void InvalidateObject(CQVDrwGeneral* pObj);
    virtual BOOL Zoom(double factor);
    virtual void SetScrollBar();
    virtual int ChangeCursor(int nMode);
    virtual void DrawCursor(CPoint point, int nFlag);
    virtual int ChangeFont(int nFont, bool bBold);
    virtual void SelectAll(DWORD dwMask, int nFlag);
    virtual void DeselectAll(int nFlag);
    virtual BOOL GetObjectUnderPoint(CPoint point, CQVDrwGeneral*& pObj);
    virtual void GetPropFromPropBar(CQVDrwGeneral* pObj);
    virtual void BuildToolTipOnIdle();
    virtual void SaveCurCmdMsg();
    virtual const MSG* GetLastCmdMsg();
    virtual void GridSnap(const QVPoint2<double>& in, QVPoint2<double>* out);
    virtual BOOL OSnap(int nType, const QVPoint2<double>& point, QVPoint2<double>* out);
    virtual void DrawSnapSymbol(int nMode, const QVPoint2<double>& point);
    virtual void DrawGrid(CDC* pDC);
    virtual void Prompt(UINT nID, char end);
    virtual void Prompt(CString& text, char end);
    virtual void ShowXYOnStatusBar(const QVPoint2<double>& point);
    virtual void RButtonPopUp(CPoint point);
    virtual void FilterObjects();
    virtual void UpdateUnits();
    virtual void ModifyProperty();
    virtual BOOL ReadCommandFile(const char* pszPath);

    // ------------------------------------------------ conversions (world units, client pixels)
    void GL_DPtoLP(double* x, double* y, int n) const;
    void GL_DPtoLP(QVPoint2<double>* points, int n) const;
    void GL_DPtoLP(QVRect2<double>* rect) const;
    void GL_LPtoDP(double* x, double* y, int n) const;
    void GL_LPtoDP(QVPoint2<double>* points, int n) const;
    void GL_LPtoDP(QVRect2<double>* rect) const;
    void GL_DPtoLP_SizeX(double* values, int n) const;
    void GL_DPtoLP_SizeY(double* values, int n) const;
    void GL_LPtoDP_SizeX(double* values, int n) const;
    void GL_LPtoDP_SizeY(double* values, int n) const;
    void CPoint2QVPoint(const CPoint& point, QVPoint2<double>* out) const;
    void QVPoint2CPoint(const QVPoint2<double>& point, CPoint* out) const;
    void CRect2QVRect(const CRect& rect, QVRect2<double>* out) const;
    void QVRect2CRect(const QVRect2<double>& rect, CRect* out) const;
    // The mapping these conversions use (window, viewport, client bottom).
    CQVViewMapping GetMapping() const;
    // The world window that falls on the client area.
    QVRect2<double> GetVisibleWindow() const;

    // ------------------------------------------------ zoom window services
    // World units per client pixel across.
    double GetScaleFactor() const;
    double GetZoomingScaleFactor() const { return m_dZoomScale; }
    void GetCurrentWindowCoord(tagQVWINDOWRECT* pRect) const;
    // Ignores a window whose extent is not finite and positive.
    void SetCurrentWindowCoord(const tagQVWINDOWRECT& rect);
    void GetLastPoint(QVPoint2<double>& point) const { point = m_LastPoint; }
    BOOL ZoomPrevious();
    void PushWindowRect();
    int GetViewportWidth() const { return m_iViewportWidth; }
    int GetViewportHeight() const { return m_iViewportHeight; }

    // Bitmap of the client area as a ".bmp" file; a file that cannot be
    // written is skipped without a message.
    void SaveScreenToBMPFile(const CString& path);
    // Redraws the whole view (XOR cursor hidden) and captures its client
    // area into m_Dib. FALSE, with nothing held, for an empty client area.
    BOOL CaptureView();

    // ------------------------------------------------ commands and views
    // TRUE while pView is a view that exists (not yet destroyed).
    static BOOL IsLiveView(const CQVView* pView);
    // Ends the current command and the command it interrupted, each with the
    // cancelling Esc, until the default command is current.
    void EndCurrentCommands();
    // While pan or zoom is current the grid dots are hidden and grid snap is
    // off; the document's grid record stays as it is.
    void SetPanZoomActive(BOOL bActive) { m_bPanZoomActive = bActive; }
    BOOL IsPanZoomActive() const { return m_bPanZoomActive; }
    // Grid snap in effect: the record's flag, unless pan or zoom is current.
    BOOL IsGridSnapOn() const;
    // TRUE once OnInitialUpdate has finished: input before that is dropped.
    BOOL IsInitialised() const { return m_bViewReady; }
    // The middle-button pan instance (current while the middle button drags).
    static CQVAction* GetMiddleButtonPan();

    // The logo's pixels, shared by every view; freed at library detach.
    static void ReleaseLogo();

    // ------------------------------------------------ members
    CQVAction* m_pCurAction;     // the current command; not owned
    CQVAction* m_pDefaultAction; // the default selection command; owned

    static unsigned char* m_pLogoBytes;
    static int m_iLogoWidth;
    static int m_iLogoHeight;

protected:
    // ------------------------------------------------ message handlers
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // The pointer left: its crosshair goes with it.
    afx_msg void OnMouseLeave();
    // Erases the crosshair; none is drawn until the pointer moves in the view.
    void HideCrosshair();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnReadCommandFileMessage(WPARAM wParam, LPARAM lParam);

public:
    // ------------------------------------------------ command handlers
    afx_msg void OnViewPan();
    afx_msg void OnViewZoom();
    afx_msg void OnViewZoomIn();
    afx_msg void OnViewZoomOut();
    afx_msg void OnViewZoomWindow();
    afx_msg void OnViewZoomRealtime();
    afx_msg void OnViewZoomExtents();
    afx_msg void OnViewZoomPrevious();
    afx_msg void OnViewZoomAll();
    afx_msg void OnViewZoomSelected();
    afx_msg void OnViewZoomEnd();
    afx_msg void OnDrawLine();
    afx_msg void OnDrawRect();
    afx_msg void OnDrawPoint();
    // Finite-element commands: node, boundary conditions, element.
    afx_msg void OnDrawNode();
    afx_msg void OnDrawConstraint();
    afx_msg void OnDrawForce();
    afx_msg void OnDrawTraction();
    afx_msg void OnDrawSpring1();
    afx_msg void OnDrawSpring2();
    afx_msg void OnDrawPorePressure();
    afx_msg void OnDrawElement();
    afx_msg void OnDrawCircle();
    afx_msg void OnDrawCircleCD();
    afx_msg void OnDrawCircle2P();
    afx_msg void OnDrawCircle3P();
    afx_msg void OnDrawArc3P();
    afx_msg void OnDrawArcCPP();
    afx_msg void OnDrawArcCRAA();
    // Texts, planes and line pairs (QVDrawViewHandlers.cpp).
    afx_msg void OnDrawSimpletext();
    afx_msg void OnDrawPlane();
    afx_msg void OnDrawLinePair();
    afx_msg void OnViewRedraw();
    afx_msg void OnViewRegenerate();
    afx_msg void OnEditSelectAll();
    afx_msg void OnEditDeselectAll();
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // The modify commands (QVModifyViewHandlers.cpp).
    afx_msg void OnModifyProperty();
    afx_msg void OnModifyDelete();
    afx_msg void OnModifyHide();
    afx_msg void OnModifyUnhide();
    afx_msg void OnModifyMove();
    afx_msg void OnModifyCopy();
    afx_msg void OnModifyMirror();
    afx_msg void OnModifyOffset();
    afx_msg void OnModifyTrim();
    afx_msg void OnModifyExtend();
    afx_msg void OnModifyExcavate();
    // Handlers that do nothing (draw 42552-42553, option 42750, modify 42809,
    // selection filter 42900-42908).
    afx_msg void OnDrawQuadilateral();
    afx_msg void OnDrawTriangle();
    afx_msg void OnOptionFont();
    // The layer dialog on this view's document (QVLayerDlg.cpp).
    afx_msg void OnOptionLayer();
    afx_msg void OnModifyDivide();
    afx_msg void OnToolsSelectFilter();
    afx_msg void OnFilterAll();
    afx_msg void OnFilterNone();
    afx_msg void OnFilterLine();
    afx_msg void OnFilterArc();
    afx_msg void OnFilterCircle();
    afx_msg void OnFilterPolyline();
    afx_msg void OnFilterSimpletext();
    afx_msg void OnFilterOtherStages();
    afx_msg void OnUpdateFilterLine(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFilterArc(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFilterCircle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFilterPolyline(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFilterSimpletext(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFilterOtherStages(CCmdUI* pCmdUI);
    // Printing, export and copy (QVViewPrint.cpp).
    afx_msg void OnFileSaveImage();
    afx_msg void OnEditCopy();
    afx_msg void OnFilePrintPreview();
    // The property bar's commands 42970-42973 (QVViewPropertyBar.cpp).
    afx_msg void OnChangeLayer();
    afx_msg void OnChangeStage();
    afx_msg void OnChangeColor();
    afx_msg void OnChangeType();

protected:
    // Starts a command the way every command handler does: saves the
    // message, Init over the current command, current only when Init
    // answers non-zero. Answers Init's result.
    BOOL StartCommand(CQVAction* pAction);
    // Types text into the command window as WM_CHAR, then Enter when asked.
    void TypeIntoCommandWindow(const char* pszText, BOOL bEnter);
    // Starts zoom, types an option and Enter; the stored message names 42528.
    void StartZoomWith(const char* pszOption);
    // The refresh after undo and redo, with the prompt string of the step.
    void RefreshAfterSnapshotStep(UINT nPromptID);
    // A copy of the document's drawing settings naming this view and pDC.
    tagQVDRAWSETTING DrawSettingsFor(CDC* pDC) const;
    // Client rectangle, or empty before the window exists.
    CRect ClientRect() const;
    // The object-snap marker drawing (XOR) as a callback for the snap state.
    QVSnapDrawFn SnapDrawFn();

    // The view's calls into the command classes and the command window, all
    // in QVViewActions.cpp. Each does nothing without a current command or
    // without a command window.
    int InitAction(CQVAction* pAction, CQVAction* pPrev);
    // nMsg: WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP or WM_RBUTTONDOWN.
    void MouseToAction(UINT nMsg, UINT nFlags, const QVPoint2<double>& p);
    BOOL ActionWantsObjectSnap() const;
    void SetCursorOfAction(CWnd* pWnd, UINT nHitTest, UINT message);
    // The current command's rubber figure is gone (a full redraw wiped it).
    void ForgetRubberOfAction();
    static void SetActionPrompts(int bOn);
    void InstallDefaultAction();
    void DeleteDefaultAction();
    void PromptInCommandWindow(CString& text, char end);
    BOOL CommandWindowHasInput() const;
    LRESULT SendToCommandWindow(UINT nMsg, WPARAM wParam, LPARAM lParam);

private:
    void BuildLogo();
    void DrawLogo();

protected:
    CQVCmdView* m_pCmdView;         // the document's command window when initialised
    CQVPropertyBar* m_pPropertyBar; // the main frame's property bar, or NULL
    CQVToolTipCtrl m_ToolTip;
    HGLRC m_hRC;
    tagQVWINDOWRECT m_WindowRect;
    CArray<tagQVWINDOWRECT, tagQVWINDOWRECT&> m_ZoomPrevStack;
    double m_dZoomScale;
    int m_iCursorMode;
    int m_iCrossHairSize;
    HCURSOR m_hCursor;
    int m_iViewportWidth;
    int m_iViewportHeight;
    int m_iHScrollPos;
    int m_iVScrollPos;
    BOOL m_bSnapPending;
    QVPoint2<double> m_LastPoint;
    CPoint m_ptCursor;
    MSG m_LastCmdMsg;
    CQVDrwList* m_pScreenList;
    BOOL m_bSnapSymbolShown;
    BOOL m_bScreenListStale;   // rebuild before the next use (a coalesced update)
    BOOL m_bCursorInView;      // the pointer was seen in the view since it last left
    long m_nFullRedraws;

    CQVSnapState m_SnapState;  // this view's object-snap candidates and marker
    BOOL m_bPanZoomActive;     // pan or zoom current: no dots, no grid snap
    BOOL m_bViewReady;       // OnInitialUpdate has finished
    BOOL m_bPlayingFile;       // a command file is being typed
    CUIntArray m_CompiledLists; // display lists made by CompileList, deleted with the view
    CRect m_rcTip;              // tool 1's rectangle; left edge 0: no tip

public:
    // The picture printing, export and copy take; held only between a
    // capture and the matching Free.
    CQVDibCapture m_Dib;

protected:
    // On a printer DC: the capture across the page's width, in the screen's
    // proportions on the printer's pixel grid.
    void PrintCapture(CDC* pDC);
    // A choice of the property bar's layer (42970), stage (42971) or type
    // (42973) combo: applied to the selection, or made the document's current
    // value when nothing is selected. An index outside 0 .. nCount - 1 (no
    // selection, or past the combo's items) changes nothing.
    void ApplyBarChoice(UINT nID, int nIndex, int nCount);
    // The colour button's choice, likewise.
    void ApplyBarColor(COLORREF color);
    // The selection index and item count of the bar's combo for nID; FALSE
    // when the bar has no such combo.
    BOOL ReadBarCombo(UINT nID, int* pIndex, int* pCount) const;

    DECLARE_MESSAGE_MAP()
};

// Posts (or, with bSend, sends) WM_READCOMMANDFILE with an owned copy of
// the path to a view; the handler takes the copy back and frees it.
VORLANE_API BOOL QVPostCommandFile(CWnd* pView, const char* pszPath, BOOL bSend = FALSE);

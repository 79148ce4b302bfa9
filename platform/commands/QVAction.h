#pragma once
// CQVAction: the base of every interactive command of the drawing view.
//
// A command receives the view's mouse events in world units and the command
// window's typed input already parsed (a point, an integer, a real or a
// string), writes its prompts into the command window, draws rubber figures
// with XOR on the view, changes the document, and ends in Finish, which hands
// control back to the command it interrupted or to the view's default
// command and records an undo snapshot of the whole document.
//
// Commands are function-local singletons of the view's command handlers and
// never free themselves. The slope module derives its own commands from this
// class, so the order of the virtual operations is an interface between
// libraries: add new ones only at the end of a class.
//
// A command's life: idle -> Init (current) -> Finish (idle). A transparent
// command (pan, zoom, box select) started over another one interrupts it:
// the other keeps its state and becomes current again when the transparent
// one finishes. Any other command started over a running one ends it with a
// cancelling Esc (OnChar(27, 0, 0)).

#include "fw_core.h"

#include "VorlaneExport.h"
#include "QVGeometry.h"
#include "QVDrawSetting.h"

class CQVView;
class CQVDoc;
class CQVCmdView;
class CQVDrwGeneral;
class CWnd;
class CDialog;

// Point-event flags of the command's own, in the low word beside the mouse keys.
inline constexpr UINT QVMK_SHIFT = 0x0004;
inline constexpr UINT QVMK_CONTROL = 0x0008;
// The view's header names the snapped flag too.
#ifndef QVMK_SNAPPED
#define QVMK_SNAPPED 0x4000 // the view replaced the click by its object-snap point
#endif
inline constexpr UINT QVMK_TYPED = 0x8000; // typed in the command window

class VORLANE_API CQVAction : public CObject
{
    DECLARE_DYNAMIC(CQVAction)

public:
    enum input_state
    {
        INPUT_NONE = 0,
        INPUT_POINT = 1,
        INPUT_INTEGER = 2,
        INPUT_REAL = 3,
        INPUT_STRING = 4
    };

    CQVAction();
    virtual ~CQVAction();
    virtual void Serialize(CArchive& ar);

    // ------------------------------------------------ virtual operations, in this order
    // Starts the command over pPrev, the view's current command; 1 when it
    // now waits for input, 0 when it already finished.
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    // The base stores the point as the command window's last point.
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnLButtonUp(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnRButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnRButtonUp(UINT nFlags, const QVPoint2<double>& pt);
    // Sees every character before the command window; 0 consumes it. A
    // repeat count of 0 marks the cancelling Esc of a starting command.
    virtual int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnInput(int n);
    virtual void OnInput(double d);
    virtual void OnInput(const CString& str);
    virtual void OnInput(const QVPoint2<double>& pt);
    virtual int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

protected:
    // Enter on an empty line; the base reports an input error.
    virtual void OnDefault();
    // Erases the command's rubber figures.
    virtual void ClearRubber();
    virtual void Finish();
    // Red "*输入错误*" and the same question once more.
    virtual void ErrorMessage();
    // Whether a transparent command may run over pPrev.
    virtual int PrepareTransparent(CQVAction* pPrev);

public:
    // ------------------------------------------------ non-virtual members
    // 0 also forgets that a rubber line is drawn (the view calls it after a full redraw).
    void SetClearFlag(int bClear);
    BOOL IsClearFlagOn() const { return m_bClearFlag; }
    void SetInputState(input_state state) { m_inputState = state; }
    input_state GetInputState() const { return m_inputState; }
    void EnableObjectSnap(int bEnable) { m_bObjectSnap = bEnable; }
    BOOL IsObjectSnapOn() const { return m_bObjectSnap; }
    static void SetPromptFlag(int bOn) { m_bPromptFlag = bOn; }
    static int GetPromptFlag() { return m_bPromptFlag; }
    void SetTransparent(int bTransparent) { m_bTransparent = bTransparent; }
    BOOL IsTransparent() const { return m_bTransparent; }
    void EnableUndo(int bEnable) { m_bUndo = bEnable; }
    // Colour of the command window's next prompt line.
    void SetTextColor(COLORREF color);

    CQVView* GetView() const { return m_pView; }
    CQVAction* GetPrevAction() const { return m_pPrevAction; }
    BOOL IsEmbedded() const { return m_bEmbedded; }
    // The view clears it on its default command, whose Finish then
    // re-installs it.
    void SetEmbedded(int bEmbedded) { m_bEmbedded = bEmbedded; }

    // Ends this command and the one it interrupted with the cancelling Esc,
    // while both are still bound to their view: for a view going away, for
    // undo and redo during a command, and before a command moves to
    // another view.
    static void EndInView(CQVView* pView);

    static int m_bPromptFlag; // 0 suppresses every prompt of every command

protected:
    // TRUE when typed is a prefix of keyword (byte-wise, case-sensitive);
    // an empty text matches every keyword.
    static BOOL KeywordCompare(const CString& typed, const char* keyword);
    void Prompt(UINT nID, char chEnd);
    void Prompt(CString& text, char chEnd);
    void SetStringInputMode(int bOn);

    void RubberLineFirstPoint(UINT nFlags, const QVPoint2<double>& pt);
    void RubberLineRubberPoint(UINT nFlags, const QVPoint2<double>& pt);
    void RubberLineSecondPoint(UINT nFlags, const QVPoint2<double>& pt);
    void RubberLineGetPoints(QVPoint2<double>* pFirst, QVPoint2<double>* pLast) const;
    void ClearRubberLine();

    // The end of a rubber line from the first point towards pt, after ortho
    // or angle snap when the point was neither snapped nor typed.
    QVPoint2<double> ProjectRubberPoint(UINT nFlags, const QVPoint2<double>& pt) const;
    // The document's command window, or NULL.
    CQVCmdView* GetCommandView() const;
    // The steps every command that adds an object ends with, once the object
    // has its id, its place in the draw list and its name and geometry: the
    // current properties, drawing into the view, and the document's consent
    // (code 11). A refusal is reported in red and leaves the object marked
    // deleted; the command goes on. TRUE when the document accepted it.
    // A command whose object took its properties when it was made (and may
    // have set its own since) passes FALSE so they are not overwritten.
    BOOL FinishNewObject(CQVDrwGeneral* pObj, BOOL bAssignProperty = TRUE);
    // Draws one object with GDI through settings whose device context the
    // caller set (nothing without one, as before the view has a window).
    static void DrawObject(CQVDrwGeneral* pObj, const tagQVDRAWSETTING& settings);

    CQVView* m_pView;
    CQVDoc* m_pDoc;
    CQVAction* m_pPrevAction;
    BOOL m_bTransparent;
    BOOL m_bClearFlag;
    BOOL m_bObjectSnap;
    BOOL m_bUndo;
    input_state m_inputState;
    int m_nSavedCursor;
    CString m_strPrevPrompt;
    QVPoint2<double> m_ptRubberFirst;
    QVPoint2<double> m_ptRubberLast;
    BOOL m_bRubberDrawn;
    BOOL m_bEmbedded;

private:
    // XORs the rubber line from the first to the last point once.
    void XorRubberLine();
};

#pragma once
// CEPIDAction: a command that runs a dialog while the user may still pick in
// the view. The dialog is made by NewDialog when the command starts and run
// by DoDialog, which ends the command and frees the dialog. While the
// dialog is hidden the command stays current, so the view's clicks reach
// it; a newer command that starts over it cancels the dialog and is started
// again once the dialog has gone.
#include "QVAction.h"

class VORLANE_API CEPIDAction : public CQVAction
{
    DECLARE_DYNAMIC(CEPIDAction)

public:
    CEPIDAction();
    ~CEPIDAction() override;

    int Init(CQVView* pView, CQVAction* pPrev) override;
    // Esc typed by the user shows the dialog again; the cancelling Esc of a
    // newer command hides and cancels it and replays that command.
    int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // ------------------------------------------------ virtual operations added, in this order
    // The dialog of this command; the base makes none.
    virtual CDialog* NewDialog();
    // Runs the dialog, ends the command and frees the dialog; 1.
    virtual int DoDialog();

    CDialog* GetDialog() const { return m_pDialog; }

protected:
    CDialog* m_pDialog; // owned until DoDialog frees it
};

// Enables or disables the dialog's parent, enables the dialog itself when
// the parent was disabled, and shows or hides it. 0 for a NULL dialog.
VORLANE_API int EPID(CDialog* pDlg, int bEnableParent, int bShow);

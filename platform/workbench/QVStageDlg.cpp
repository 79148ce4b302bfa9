// The stage dialog.
#include "QVStageDlg.h"

#include "fw_commctrl.h"
#include "fw_gdi.h"

#include "QVDocStrings.h"
#include "QVPageUtil.h"

namespace
{
// The table holds one entry more than the number of stages, because stage 0 has its own count.
// Both limits fit the WORD entries of m_Increments.
const int kMaxStages = 32767;
const int kMaxIncrements = 32767;
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The range message of the framework, as DDV_MinMaxInt shows it, then the
// exchange's failure (focus on its last control).
[[noreturn]] void RefuseRange(CDataExchange* pDX, int lo, int hi)
{
    // The prompt comes before Fail, which throws and never returns. The caller must have prepared
    // the control that is to receive the focus.
    QVIntRangePrompt(NULL, 0, lo, hi);
    pDX->Fail();
}

// An increment count as a cell shows it: an integer 1..32767, else FALSE.
BOOL ParseCell(const CString& text, int* pValue)
{
    // Empty text, 0 and 32768 are all refused, and *pValue is then left unchanged.
    long long v = 0;
    if (!AfxParseStrictInteger(text, 1, kMaxIncrements, &v))
        return FALSE;
    *pValue = (int)v;
    return TRUE;
}
} // namespace

// Both edits and both spins lead to the same sequence: save valid cells, adjust the table, refill
// the grid.
BEGIN_MESSAGE_MAP(CQVStageDlg, CDialog)
    ON_EN_CHANGE(1017, &CQVStageDlg::OnChangeEditStages)
    ON_EN_CHANGE(1016, &CQVStageDlg::OnChangeEditIncrements)
    ON_NOTIFY(UDN_DELTAPOS, 1019, &CQVStageDlg::OnDeltaposSpinStages)
    ON_NOTIFY(UDN_DELTAPOS, 1020, &CQVStageDlg::OnDeltaposSpinIncrements)
END_MESSAGE_MAP()

CQVStageDlg::CQVStageDlg(CWnd* pParent) : CDialog(IDD_QV_STAGE_DLG, pParent) {}

// Copies the counts, so the caller's array stays independent. Call it before the dialog opens,
// because OnInitDialog fills the grid from this copy.
void CQVStageDlg::SetIncrements(const CWordArray& increments)
{
    m_Increments.Copy(increments);
}

void CQVStageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, 1145, m_Grid);
    DDX_Text_Fix(pDX, 1018, m_nStartStage);
    DDX_Text_Fix(pDX, 1031, m_nStartIncrement);
    DDX_Text_Fix(pDX, 1030, m_nEndStage);
    DDX_Text_Fix(pDX, 1032, m_nEndIncrement);
    DDX_Text_Fix(pDX, 1017, m_nStages);
    // Each range check follows its own field so that a failure puts the focus there. 0 stages is
    // allowed and leaves only stage 0.
    DDV_MinMaxInt(pDX, m_nStages, 0, kMaxStages);
    DDX_Text_Fix(pDX, 1016, m_nDefaultIncrements);
    DDV_MinMaxInt(pDX, m_nDefaultIncrements, 1, kMaxIncrements);
    DDX_Check(pDX, 1139, m_bCurrentStageOnly);
}

BOOL CQVStageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The start and end fields are derived here and replace what the caller had set. With 5 stages
    // and 10 default increments they run from stage 0, increment 1 to stage 5, increment 10.
    m_nEndIncrement = m_nDefaultIncrements;
    m_nStartStage = 0;
    m_nEndStage = m_nStages;
    m_nStartIncrement = 1;
    // The grid must be this dialog's before the first fill.
    if (m_Grid.GetSafeHwnd() == NULL)
        AttachControl(1145, m_Grid);
    FillGrid();
    UpdateData(FALSE);
    return TRUE;
}

// Rebuilds the grid from m_Increments alone. Typed text not yet stored there is lost, so the
// handlers call ReadValidCells first.
void CQVStageDlg::FillGrid()
{
    if (m_Grid.GetSafeHwnd() == NULL)
        return;
    const int n = m_Increments.GetSize();
    m_Grid.SetColumnCount(2);
    // Row 0 is the header, so stage i stands in row i + 1. With 3 stages the table has 4 entries
    // and the grid 5 rows.
    m_Grid.SetRowCount(n + 1);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    m_Grid.SetEditable(TRUE);
    m_Grid.SetItemText(0, 1, QVDocString(41519, "增量步数"));
    m_Grid.SetItemFormat(0, 1, kCellFormat);
    const CString stageFormat = QVDocString(QVDOC_STR_STAGE, "施工步%d");
    for (int i = 0; i < n; ++i)
    {
        CString label, value;
        label.Format(stageFormat, i);
        value.Format("%d", (int)m_Increments[i]);
        m_Grid.SetItemText(i + 1, 0, label);
        m_Grid.SetItemFormat(i + 1, 0, kCellFormat);
        m_Grid.SetItemText(i + 1, 1, value);
        m_Grid.SetItemFormat(i + 1, 1, kCellFormat);
    }
    m_Grid.AutoSize();
}

// Saves edits before a refill without any message. A cell that doesn't parse keeps its previous
// count, which the refill then shows again.
void CQVStageDlg::ReadValidCells()
{
    if (m_Grid.GetSafeHwnd() == NULL)
        return;
    const int rows = m_Grid.GetRowCount() - 1;
    for (int i = 0; i < rows && i < m_Increments.GetSize(); ++i)
    {
        int v = 0;
        if (ParseCell(m_Grid.GetItemText(i + 1, 1), &v))
            m_Increments[i] = (WORD)v;
    }
}

// The strict counterpart of ReadValidCells, used on OK. It needs m_nStages + 1 entries in
// m_Increments and stops at the first cell that is invalid or pushes the sum over
// kMaxTotalIncrements.
BOOL CQVStageDlg::ReadGrid()
{
    // This exchange runs outside UpdateData, so nothing else catches the exception thrown by Fail;
    // the handler below has to.
    CDataExchange dx(this, TRUE);
    try
    {
        long total = 0;
        for (int i = 0; i <= m_nStages; ++i)
        {
            dx.PrepareCtrl(1145);
            const CString text = m_Grid.GetSafeHwnd() != NULL && i + 1 < m_Grid.GetRowCount()
                                     ? m_Grid.GetItemText(i + 1, 1)
                                     : CString();
            int v = 0;
            const BOOL valid = ParseCell(text, &v);
            if (!valid || total + v > kMaxTotalIncrements)
            {
                // The sum so far never exceeds the limit, so room is at least 0.
                const long room = kMaxTotalIncrements - total;
                if (room < 1)
                {
                    // Not even one increment fits: fewer stages are the way out.
                    dx.PrepareEditCtrl(1017);
                    // Stages 0 to i - 1 have used up the total, so i - 1 is the largest number of
                    // stages that fits: when stage 5 finds no room, the prompt offers 0 to 4.
                    RefuseRange(&dx, 0, i - 1);
                }
                if (m_Grid.GetSafeHwnd() != NULL)
                {
                    m_Grid.SetFocusCell(i + 1, 1);
                    m_Grid.EnsureVisible(i + 1, 1);
                }
                // The upper bound is the smaller of the remaining room and the cell limit: with 40
                // left the prompt says 1 to 40, with 50000 left 1 to 32767.
                RefuseRange(&dx, 1, room < kMaxIncrements ? (int)room : kMaxIncrements);
            }
            total += v;
            m_Increments[i] = (WORD)v;
        }
    }
    catch (CUserException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Going from 3 to 5 stages sets the size to 6 and gives entries 4 and 5 the default count. Going
// from 5 to 3 cuts the size to 4 and fills nothing.
void CQVStageDlg::ResizeIncrements(int nOldStages)
{
    m_Increments.SetSize(m_nStages + 1);
    for (int i = nOldStages + 1; i <= m_nStages; ++i)
        if (i >= 0)
            m_Increments[i] = (WORD)m_nDefaultIncrements;
}

void CQVStageDlg::OnChangeEditStages()
{
    // Kept because the exchange stores the typed number in m_nStages before the range check can
    // refuse it, and because ResizeIncrements needs the old count.
    const int old = m_nStages;
    if (!UpdateData(TRUE))
    {
        // A refused number changes nothing (the message has been shown).
        m_nStages = old;
        return;
    }
    m_nEndStage = m_nStages;
    // Must run before the resize and refill, while the grid still shows the old rows with the
    // user's edits.
    ReadValidCells();
    ResizeIncrements(old);
    FillGrid();
    UpdateData(FALSE);
}

void CQVStageDlg::OnDeltaposSpinStages(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* pUD = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int old = m_nStages;
    // The delta is subtracted, so an iDelta of -1 adds one stage.
    m_nStages -= pUD->iDelta;
    if (m_nStages < 0)
        m_nStages = 0;
    m_nEndStage = m_nStages;
    ReadValidCells();
    ResizeIncrements(old);
    FillGrid();
    UpdateData(FALSE);
    *pResult = 0;
}

void CQVStageDlg::OnChangeEditIncrements()
{
    const int old = m_nDefaultIncrements;
    if (!UpdateData(TRUE))
    {
        m_nDefaultIncrements = old;
        return;
    }
    m_nEndIncrement = m_nDefaultIncrements;
    // Only the edit of stage 0 matters here, as the loop below overwrites the later stages.
    ReadValidCells();
    // Stage 0 keeps its own count; every later stage takes the default.
    for (int i = 1; i <= m_nStages && i < m_Increments.GetSize(); ++i)
        m_Increments[i] = (WORD)m_nDefaultIncrements;
    FillGrid();
    UpdateData(FALSE);
}

void CQVStageDlg::OnDeltaposSpinIncrements(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* pUD = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    m_nDefaultIncrements -= pUD->iDelta;
    if (m_nDefaultIncrements < 1)
        m_nDefaultIncrements = 1;
    if (m_nDefaultIncrements > 0xFFFF)
        m_nDefaultIncrements = 0xFFFF;
    m_nEndIncrement = m_nDefaultIncrements;
    // The new count must be in the edit first, because OnChangeEditIncrements reads it back from
    // there. Without this the step would be lost.
    UpdateData(FALSE);
    OnChangeEditIncrements();
    *pResult = 0;
}

void CQVStageDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The table follows the number of stages even when no change handler
    // ran (a number set before the dialog opened).
    if (m_Increments.GetSize() != m_nStages + 1)
    {
        ReadValidCells();
        // The old stage count is derived from the table: 4 entries mean stages 0 to 3. An empty
        // table gives -1, so filling starts at stage 0.
        ResizeIncrements(m_Increments.GetSize() - 1);
        FillGrid();
    }
    // A refused cell keeps the dialog open with the focus set by ReadGrid.
    if (!ReadGrid())
        return;
    EndDialog(IDOK);
}

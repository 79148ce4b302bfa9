#pragma once
// The stage dialog: the number of construction stages, the default number
// of increments of a new stage, the increments of each stage (edited in a
// grid, one row per stage) and the show-current-stage-only switch.
//
// The stages command fills m_nStages, m_nDefaultIncrements and
// m_bCurrentStageOnly from the drawing settings' stage record and calls
// SetIncrements with the document's step-number table; after IDOK it reads
// the same members and GetIncrements (m_nStages + 1 entries, each 1..32767,
// their sum at most 65535).

#include "fw_dialog.h"
#include "fw_core.h"
#include "GridCtrl.h"

#include "VorlaneExport.h"

enum
{
    IDD_QV_STAGE_DLG = 266
};

class VORLANE_API CQVStageDlg : public CDialog
{
public:
    explicit CQVStageDlg(CWnd* pParent = nullptr);

    void SetIncrements(const CWordArray& increments);
    const CWordArray& GetIncrements() const { return m_Increments; }

    // The largest number of flat stage indexes OK accepts: the stage combos
    // and the stage tree list every one of them.
    static const int kMaxTotalIncrements = 65535;

    int m_nStartStage = 0;        // 1018 (information)
    int m_nStartIncrement = 1;    // 1031 (information)
    int m_nEndStage = 0;          // 1030 (information: follows the number of stages)
    int m_nEndIncrement = 1;      // 1032 (information: follows the default increments)
    int m_nStages = 0;            // 1017, 0 to 32767
    int m_nDefaultIncrements = 1; // 1016, 1 to 32767
    int m_bCurrentStageOnly = 0;  // 1139
    CGridCtrl m_Grid;             // 1145

    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnChangeEditStages();
    afx_msg void OnChangeEditIncrements();
    afx_msg void OnDeltaposSpinStages(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposSpinIncrements(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void FillGrid();
    // Every cell of column 1 that holds an integer 1..32767 into its entry;
    // other cells leave their entries as they are.
    void ReadValidCells();
    // Every entry from the grid, refusing (message, focus on the cell) a
    // text that is no integer 1..32767 or a total past kMaxTotalIncrements.
    BOOL ReadGrid();
    // The table resized to m_nStages + 1 entries; new ones take the default.
    void ResizeIncrements(int nOldStages);

    CWordArray m_Increments; // increments of stage 0 .. N

    DECLARE_MESSAGE_MAP()
};

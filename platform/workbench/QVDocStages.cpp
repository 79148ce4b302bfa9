// Construction stages of the document: the step-number table, the flat index
// of a (stage, increment) pair and back, the current stage, stage validity of
// the objects and the stage navigation commands.
#include <chrono>
#include <thread>

#include "QVDoc.h"
#include "QVDocStrings.h"
#include "QVDrwGeneral.h"
#include "QVLayerCombo.h"
#include "QVPropertyBar.h"

namespace
{
// Puts the stage in the high 16 bits and the increment in the low 16, so that comparing two values
// orders them by stage first and then by increment. Stage 1, increment 2 becomes 65538. The pair
// 0xFFFF, 0xFFFF gives the largest DWORD and so sorts after all others.
inline DWORD PackStage(WORD wStage, WORD wIncrement)
{
    return (DWORD)wStage * 65536u + wIncrement;
}
} // namespace

// Stages count from 0 and increments from 1. With a table of {1, 3, 2}, stage 1, increment 2 gives
// 1 + 2 - 1 = 2. The increment is not checked against the table.
int CQVDoc::Stage2Index(WORD wStage, WORD wIncrement) const
{
    const int count = (int)m_StepNumberArray.GetSize();
    if (wStage == 0xFFFF || wStage > count)
        return -1;
    int index = 0;
    for (int i = 0; i < wStage && i < count; ++i)
        index += m_StepNumberArray[i];
    return index + wIncrement - 1;
}

// Reverse of Stage2Index. With {1, 3, 2}, index 2 is past stage 0 and falls in stage 1, which
// starts at index 1, so the increment is 2 - 1 + 1 = 2. Either output pointer may be null.
BOOL CQVDoc::Index2Stage(int iIndex, WORD* pStage, WORD* pIncrement) const
{
    if (iIndex >= 0)
    {
        int first = 0; // flat index of the stage's first increment
        for (int i = 0; i < (int)m_StepNumberArray.GetSize(); ++i)
        {
            const int n = m_StepNumberArray[i];
            if (iIndex < first + n)
            {
                if (pStage)
                    *pStage = (WORD)i;
                if (pIncrement)
                    *pIncrement = (WORD)(iIndex - first + 1);
                return TRUE;
            }
            first += n;
        }
    }
    // A negative index or one past the end sets both outputs to 0xFFFF, the stage value that
    // Stage2Index answers with -1.
    if (pStage)
        *pStage = 0xFFFF;
    if (pIncrement)
        *pIncrement = 0xFFFF;
    return FALSE;
}

int CQVDoc::GetTotalStages() const
{
    int total = 0;
    for (int i = 0; i < (int)m_StepNumberArray.GetSize(); ++i)
        total += m_StepNumberArray[i];
    return total;
}

void CQVDoc::GetStageName(int iIndex, CString* pName) const
{
    if (!pName)
        return;
    WORD wStage = 0, wIncrement = 0;
    Index2Stage(iIndex, &wStage, &wIncrement);
    pName->Format(QVDocString(QVDOC_STR_STAGE, "施工步%d").GetString(), (int)wStage);
    // The increment is named only when the stage has more than one. The size test comes first and
    // keeps an invalid stage of 0xFFFF from being used as an index.
    if (wStage < m_StepNumberArray.GetSize() && m_StepNumberArray[wStage] > 1)
    {
        CString increment;
        increment.Format(QVDocString(QVDOC_STR_INCREMENT, ", 增量步%d").GetString(), (int)wIncrement);
        *pName += increment;
    }
}

// Both overloads set the pair and the flat index together, as the two must describe the same
// stage. Neither refreshes objects or views; GotoStage does that.
void CQVDoc::SetCurStage(WORD wStage, WORD wIncrement)
{
    m_wCurStage = wStage;
    m_wCurIncrement = wIncrement;
    m_iCurStage = Stage2Index(wStage, wIncrement);
}

// An index outside the table is kept as given, while the pair becomes 0xFFFF, 0xFFFF.
void CQVDoc::SetCurStage(int iIndex)
{
    m_iCurStage = iIndex;
    Index2Stage(iIndex, &m_wCurStage, &m_wCurIncrement);
}

// Marks which objects exist at the current stage, reading the stage from the members.
void CQVDoc::ValidateList(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    const DWORD current = PackStage(m_wCurStage, m_wCurIncrement);
    const BOOL bCurrentOnly = m_DrawSetting.StageInfo.bCurrentStageOnly == 1;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (pObj->IsDeleted())
            continue;
        WORD as = 0, ai = 0, es = 0, ei = 0;
        pObj->GetAddStage(&as, &ai);
        pObj->GetExcStage(&es, &ei);
        const DWORD added = PackStage(as, ai);
        const DWORD excavated = PackStage(es, ei);
        // Normally an object is valid from its added stage up to, but not including, its excavated
        // stage. Added at (1, 1) and excavated at (3, 1), it is valid throughout stage 2 but no
        // longer at (3, 1).
        if (bCurrentOnly)
            pObj->SetStageValid(added == current);
        else
            pObj->SetStageValid(added <= current && current < excavated);
    }
}

// Refreshes objects, stage combo and views for a stage. SetCurStage must be called first, because
// ValidateList uses the current stage and not iIndex.
void CQVDoc::GotoStage(int iIndex, int bRedraw)
{
    ValidateList(nullptr);
    if (CQVPropertyBar* pBar = GetPropertyBar())
        if (CQVStageComboBox* pStages = pBar->GetStageComboBox())
            if (pStages->GetSafeHwnd() != NULL && pStages->GetCurSel() != iIndex)
                pStages->SetCurSel(iIndex);

    WORD wStage = 0, wIncrement = 0;
    Index2Stage(iIndex, &wStage, &wIncrement);

    const DWORD mask = m_DrawSetting.dwFilterMask;
    if (mask & 0x80000000u)
    {
        POSITION pos = m_DrawList.GetHeadPosition();
        while (pos)
        {
            CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
            pObj->SetFilter(FALSE);
            // Besides the objects that the mask filters, those not added at exactly this stage and
            // increment are filtered too.
            if (!pObj->Filter(mask) && !pObj->IsAddedStage(wStage, wIncrement))
                pObj->SetFilter(TRUE);
        }
    }

    if (bRedraw)
        UpdateAllViews(nullptr, 1);
}

void CQVDoc::OnStageNumChange()
{
}

// ---------------------------------------------------------------- commands

void CQVDoc::OnStageFirst()
{
    if (m_iCurStage != 0)
    {
        SetCurStage(0);
        GotoStage(0, TRUE);
    }
}

void CQVDoc::OnStageLast()
{
    // The last index is one less than the total; an empty table gives -1.
    const int last = GetTotalStages() - 1;
    if (m_iCurStage != last)
    {
        SetCurStage(last);
        GotoStage(last, TRUE);
    }
}

void CQVDoc::OnStageNext()
{
    if (m_iCurStage < GetTotalStages() - 1)
    {
        SetCurStage(m_iCurStage + 1);
        // SetCurStage has already advanced m_iCurStage, so this passes the new index.
        GotoStage(m_iCurStage, TRUE);
    }
}

void CQVDoc::OnStagePrevious()
{
    if (m_iCurStage > 0)
    {
        SetCurStage(m_iCurStage - 1);
        GotoStage(m_iCurStage, TRUE);
    }
}

// Plays from the stage after the current one to the end and stays there; at the last stage nothing
// happens. The calling thread sleeps half a second after each step.
void CQVDoc::OnStagePlay()
{
    const int total = GetTotalStages();
    for (int i = m_iCurStage + 1; i < total; ++i)
    {
        SetCurStage(i);
        GotoStage(i, TRUE);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

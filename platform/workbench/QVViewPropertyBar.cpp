// CQVView: the property bar's commands. A change in the bar's layer, stage,
// colour or type control applies to the selected objects, or, with nothing
// selected, becomes the document's current value for new objects.
#include "QVView.h"

#include <memory>

#include "fw_controls.h"

#include "QVDoc.h"
#include "QVLayer.h"
#include "QVLayerCombo.h"
#include "QVPropertyBar.h"

namespace
{
// ReadBarCombo and ApplyBarChoice tell the controls apart by these. Colour goes through neither,
// since its button yields a colour and not an index and count.
constexpr UINT ID_BAR_LAYER = 42970;
constexpr UINT ID_BAR_STAGE = 42971;
constexpr UINT ID_BAR_COLOR = 42972;
constexpr UINT ID_BAR_TYPE = 42973;
} // namespace

BOOL CQVView::ReadBarCombo(UINT nID, int* pIndex, int* pCount) const
{
    *pIndex = CB_ERR;
    *pCount = 0;
    CComboBox* pCombo = NULL;
    if (m_pPropertyBar != NULL)
    {
        if (nID == ID_BAR_LAYER)
            pCombo = m_pPropertyBar->GetLayerComboBox();
        else if (nID == ID_BAR_STAGE)
            pCombo = m_pPropertyBar->GetStageComboBox();
        else if (nID == ID_BAR_TYPE)
            pCombo = m_pPropertyBar->GetTypeComboBox();
    }
    // Covers an absent bar, an ID without a combo and a combo whose window does not exist; the
    // outputs then hold CB_ERR and 0.
    if (pCombo == NULL || pCombo->GetSafeHwnd() == NULL)
        return FALSE;
    *pIndex = pCombo->GetCurSel();
    *pCount = pCombo->GetCount();
    return TRUE;
}

// Checks the choice completely before touching the document, then either modifies the selected
// objects or sets the current value. The combo index serves directly as layer index and type
// number; a stage index is first translated into a stage and increment pair.
void CQVView::ApplyBarChoice(UINT nID, int nIndex, int nCount)
{
    CQVDoc* pDoc = GetDocument();
    // No selection (-1), or an index past the combo's items, names no layer,
    // stage or type: -1 would become the stage pair (0xFFFF, 0xFFFF) and
    // hide the selection or the whole drawing.
    if (pDoc == NULL || nIndex < 0 || nIndex >= nCount)
        return;
    CQVLayer* pLayer = NULL;
    WORD wStage = 0, wIncrement = 0;
    if (nID == ID_BAR_LAYER)
    {
        // Resolved here so that the selection branch below can use pLayer without another test.
        pLayer = pDoc->GetLayerManager() ? pDoc->GetLayerManager()->GetLayer(nIndex) : NULL;
        if (pLayer == NULL)
            return;
    }
    else if (nID == ID_BAR_STAGE)
    {
        if (!pDoc->Index2Stage(nIndex, &wStage, &wIncrement))
            return;
    }
    else if (nID != ID_BAR_TYPE)
        return;

    // GetSelected hands over a list that must be deleted; the unique_ptr does so on each way out.
    std::unique_ptr<CQVDrwList> selected(pDoc->GetSelected(NULL));
    if (!selected->IsEmpty())
    {
        // dwMask names the one property filled in below.
        tagQVDRAWITEM item;
        if (nID == ID_BAR_LAYER)
        {
            item.dwMask = DI_LAYER;
            item.strLayerName = pLayer->GetName();
        }
        else if (nID == ID_BAR_STAGE)
        {
            item.dwMask = DI_ADDSTAGE;
            item.wAddStage = wStage;
            item.wAddIncrement = wIncrement;
        }
        else
        {
            item.dwMask = DI_TYPE;
            item.nType = nIndex;
        }
        pDoc->ModifyObjects(item, selected.get());
        // Only a type change is also announced through OnPropertyChanged, after the objects have
        // been modified.
        if (nID == ID_BAR_TYPE)
            pDoc->OnPropertyChanged(selected.get(), 0);
        QVUpdateWindow();
    }
    else if (nID == ID_BAR_LAYER)
        pDoc->SetCurLayer(nIndex);
    else if (nID == ID_BAR_STAGE)
    {
        // Both calls take the combo index, not the stage pair, which was needed only to check it.
        pDoc->SetCurStage(nIndex);
        pDoc->GotoStage(nIndex, TRUE);
    }
    else
        pDoc->SetCurType(nIndex);
}

// Follows the same rule as ApplyBarChoice, but has no index to check.
void CQVView::ApplyBarColor(COLORREF color)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    std::unique_ptr<CQVDrwList> selected(pDoc->GetSelected(NULL));
    if (selected->IsEmpty())
    {
        pDoc->SetCurColor(color);
        return;
    }
    tagQVDRAWITEM item;
    item.dwMask = DI_COLOR;
    // Objects take colour as floats from 0 to 1, so each byte is divided by 255: 128 becomes about
    // 0.502. The current colour above stays a COLORREF.
    item.fColor[0] = GetRValue(color) / 255.0f;
    item.fColor[1] = GetGValue(color) / 255.0f;
    item.fColor[2] = GetBValue(color) / 255.0f;
    pDoc->ModifyObjects(item, selected.get());
    QVUpdateWindow();
}

void CQVView::OnChangeLayer()
{
    int index, count;
    if (ReadBarCombo(ID_BAR_LAYER, &index, &count))
        ApplyBarChoice(ID_BAR_LAYER, index, count);
    // Runs even when nothing was applied, so keyboard input returns from the bar to the view. The
    // other handlers do the same.
    SetFocus();
}

void CQVView::OnChangeStage()
{
    int index, count;
    if (ReadBarCombo(ID_BAR_STAGE, &index, &count))
        ApplyBarChoice(ID_BAR_STAGE, index, count);
    SetFocus();
}

void CQVView::OnChangeType()
{
    int index, count;
    if (ReadBarCombo(ID_BAR_TYPE, &index, &count))
        ApplyBarChoice(ID_BAR_TYPE, index, count);
    SetFocus();
}

void CQVView::OnChangeColor()
{
    (void)ID_BAR_COLOR;
    if (m_pPropertyBar != NULL)
        if (CBCGColorMenuButton* pColor = m_pPropertyBar->GetColorMenuButton())
            ApplyBarColor(pColor->GetColor());
    SetFocus();
}

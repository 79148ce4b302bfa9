// The object-change hook, the current properties of new objects, property
// changes through tagQVDRAWITEM, and the lists and controls of the property
// bar.
#include <memory>

#include "QVDoc.h"

#include "fw_controls.h"
#include "fw_commctrl.h"
#include "QVDocStrings.h"
#include "QVDrwGeneral.h"
#include "QVDrawingTree.h"
#include "QVLayer.h"
#include "QVLayerCombo.h"
#include "QVPropertyBar.h"
#include "QVView.h"

// This implementation ignores its arguments and agrees to every change. OnPropertyChanged asks it
// first and stops on FALSE, before the tree item, AdjustProperty and the redraw.
BOOL CQVDoc::OnObjectChanged(int, CQVDrwGeneral*, CQVDrwGeneral*)
{
    return TRUE;
}

// Gives an object the document's current layer, colour, stage and type. The excavation stage is
// not touched here.
void CQVDoc::AssignProperty(CQVDrwGeneral* pObj)
{
    if (!pObj)
        return;
    CQVLayerManager* pManager = GetLayerManager();
    // Without a layer manager, or when the current index yields no layer, the object keeps the
    // layer name it had.
    if (CQVLayer* pLayer = pManager ? pManager->GetLayer(GetCurLayer()) : nullptr)
        pObj->SetLayerName(pLayer->GetName());
    pObj->SetColor(GetCurColor(), TRUE);
    WORD wStage = 0, wIncrement = 0;
    GetCurStage(&wStage, &wIncrement);
    pObj->SetAddStage(wStage, wIncrement);
    pObj->SetType(GetCurType());
    // Runs last, so that an adjustment sees the values just assigned and is not overwritten by
    // them.
    AdjustProperty(pObj);
}

void CQVDoc::AdjustProperty(CQVDrwGeneral*)
{
}

// Follow-up to a property change that has already been made. pObj must not be null, since it is
// used without a test once the hook agrees.
void CQVDoc::OnPropertyChanged(CQVDrwGeneral* pObj, int bRedraw)
{
    if (!OnObjectChanged(OC_PROPERTY, pObj, nullptr))
        return;
    // An object listed in a workspace tree has its item refreshed there
    // (a new name, or a new stage item).
    if (pObj->GetWorkspaceTree() != nullptr && pObj->GetTreeItem() != nullptr)
        pObj->GetWorkspaceTree()->Change(pObj);
    AdjustProperty(pObj);
    if (bRedraw)
        UpdateAllViews(nullptr, 1);
}

// Handles each object with the redraw switched off and updates the views once at the end, so a
// hundred objects cost one update instead of a hundred.
void CQVDoc::OnPropertyChanged(CQVDrwList* pList, int bRedraw)
{
    CQVDrwList* list = ListOrDraw(pList);
    POSITION pos = list->GetHeadPosition();
    while (pos)
        OnPropertyChanged(list->GetNext(pos), 0);
    if (bRedraw)
        UpdateAllViews(nullptr, 1);
}

// Writes only the fields whose bit is set in dwMask. With DI_COLOR | DI_LAYER, for example, the
// colour and the layer name are set and the other fields of the item are ignored. It returns FALSE
// only for a null object, and it neither calls OnPropertyChanged nor updates the views, so both
// are left to the caller.
BOOL CQVDoc::ModifyObjects(const tagQVDRAWITEM& item, CQVDrwGeneral* pObj)
{
    if (!pObj)
        return FALSE;
    const DWORD mask = item.dwMask;
    if (mask & DI_NAME)
        pObj->SetName(item.strName);
    if (mask & DI_HIGHLIGHT)
        pObj->Highlight(item.bHighlight, TRUE);
    if (mask & DI_COLOR)
        pObj->SetColor(item.fColor, TRUE);
    if (mask & DI_TYPE)
        pObj->SetType(item.nType);
    if (mask & DI_VISIBLE)
        pObj->SetVisible(item.bVisible);
    if (mask & DI_LAYER)
        pObj->SetLayerName(item.strLayerName);
    if (mask & DI_STIPPLE)
        pObj->SetLineStipple(item.nStippleFactor, item.wStipplePattern);
    if (mask & DI_THICKNESS)
        pObj->SetThickness(item.fThickness);
    if (mask & DI_ADDSTAGE)
    {
        pObj->SetAddStage(item.wAddStage, item.wAddIncrement);
        if (pObj->GetWorkspaceTree() != nullptr && pObj->GetTreeItem() != nullptr)
            pObj->GetWorkspaceTree()->Change(pObj); // under its new stage item
    }
    if (mask & DI_EXCSTAGE)
        pObj->SetExcStage(item.wExcStage, item.wExcIncrement);
    if (mask & DI_FILTER)
        pObj->SetFilter(item.bFilter);
    if (mask & DI_FILLMODE)
        pObj->SetFillMode(item.nFillMode);
    return TRUE;
}

// Applies the same item to each object of the list and returns TRUE when at least one call
// succeeded. An empty list gives FALSE without a prompt, because 0 is not less than 0.
BOOL CQVDoc::ModifyObjects(const tagQVDRAWITEM& item, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int succeeded = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
        if (ModifyObjects(item, list->GetNext(pos)))
            ++succeeded;
    if (succeeded < list->GetCount())
        Prompt(QVDocString(QVDOC_STR_LOCKED_SOME, "*一些对象已被锁定，没有修改这些对象*"));
    return succeeded > 0;
}

void CQVDoc::RemoveSubList(CQVDrwList*)
{
}

// Returns the number of layers even when the combo is null or has no window, so it also works as a
// plain count. Entries are added to what the combo already holds; a caller that wants a fresh list
// must clear it first.
int CQVDoc::RegisterLayers(CComboBox* pCombo)
{
    CQVLayerManager* pManager = GetLayerManager();
    const int n = pManager ? pManager->GetNumLayers() : 0;
    if (pCombo != NULL && pCombo->GetSafeHwnd() != NULL)
        for (int i = 0; i < n; ++i)
            pCombo->AddString(pManager->GetLayer(i)->GetName());
    return n;
}

namespace
{
// An extended combo takes each entry as a text item at its index.
void AddComboText(CComboBox* pCombo, int nIndex, const CString& text)
{
    // CComboBoxEx derives from CComboBox, so callers pass either kind through the same parameter
    // and the real type is found here at run time.
    if (CComboBoxEx* pEx = dynamic_cast<CComboBoxEx*>(pCombo))
    {
        COMBOBOXEXITEM item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = nIndex;
        // The structure's text pointer is not const because it also serves for reading items back.
        // Inserting only reads the text.
        item.pszText = const_cast<char*>(text.GetString());
        pEx->InsertItem(&item);
    }
    else
        pCombo->AddString(text);
}
} // namespace

// Adds one entry per flat stage index, in index order, so that an entry's position can serve as
// the stage index. A step table of {1, 3, 2} gives six entries. The total is returned even without
// a usable combo.
int CQVDoc::RegisterStages(CComboBox* pCombo)
{
    const int n = GetTotalStages();
    if (pCombo != NULL && pCombo->GetSafeHwnd() != NULL)
        for (int i = 0; i < n; ++i)
        {
            CString name;
            GetStageName(i, &name);
            AddComboText(pCombo, i, name);
        }
    return n;
}

BOOL CQVDoc::RegisterTypes(CComboBox* pCombo)
{
    // Module documents replace the one placeholder type.
    if (pCombo != NULL && pCombo->GetSafeHwnd() != NULL)
        AddComboText(pCombo, 0, "To do: Add your types...");
    return TRUE;
}

// Shows the document's current layer, stage and type in the bar. A missing bar or combo is
// skipped. The view is null when the active view is not a CQVView.
void CQVDoc::ResetPropertyBar()
{
    CQVPropertyBar* pBar = GetPropertyBar();
    if (!pBar)
        return;
    CQVView* pView = dynamic_cast<CQVView*>(g_GetActiveView());
    if (CQVLayerComboBox* pLayers = pBar->GetLayerComboBox())
    {
        pLayers->SetCurrentView(pView);
        pLayers->SetCurSel(GetCurLayer());
    }
    if (CQVStageComboBox* pStages = pBar->GetStageComboBox())
    {
        pStages->SetCurrentView(pView);
        pStages->SetCurSel(GetCurStage());
    }
    if (CQVTypeComboBox* pTypes = pBar->GetTypeComboBox())
    {
        pTypes->SetCurrentView(pView);
        pTypes->SetCurSel(GetCurType());
    }
    // The colour button comes with the bar's kit buttons.
}

// With nothing selected the bar shows the current properties for new objects; with a selection
// only the type combo is changed.
void CQVDoc::OnSelectionChanged()
{
    // GetSelected returns a new list that belongs to the caller, so the smart pointer frees it on
    // each return path.
    std::unique_ptr<CQVDrwList> selected(GetSelected(nullptr));
    if (selected->IsEmpty())
    {
        ResetPropertyBar();
        return;
    }
    CQVPropertyBar* pBar = GetPropertyBar();
    CQVTypeComboBox* pTypes = pBar ? pBar->GetTypeComboBox() : NULL;
    if (pTypes == NULL || pTypes->GetSafeHwnd() == NULL)
        return;
    // The common type of the selection, or no selection when they differ.
    POSITION pos = selected->GetHeadPosition();
    // Reading the first object is valid only because the empty selection has already returned.
    const int type = selected->GetNext(pos)->GetType();
    BOOL same = TRUE;
    while (pos && same)
        same = selected->GetNext(pos)->GetType() == type;
    // An index of -1 clears the combo's selection.
    pTypes->SetCurSel(same ? type : -1);
}

/*
 * Guards the making of objects that need a material: first whether the kind's table holds one,
 * then, for reinforcements, which one new objects take. SkarvelCheckMaterialDefined counts the
 * table and on zero shows a warning that can lead into the material library; SkarvelChooseType
 * runs a list dialog over the same table. The dialogs share no state with each other but the
 * document: the chosen position is written straight into its graphic data. Kind numbers select the
 * table, the current-type field, the caption and the warning text, so these must stay in step.
 */
#include "SkarvelMaterialChoice.h"

#include "fw_msgbox.h"

#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialDlg.h"
#include "SkarvelModule.h"

namespace
{
enum
{
    IDS_SKARVEL_MATERIAL_UNDEFINED = 17, // + kind
    IDD_SKARVEL_MATERIAL_UNDEFINED = 4027,
    IDD_SKARVEL_CHOOSE_TYPE = 4028,
    IDC_UNDEFINED_TEXT = 4087,
    IDC_UNDEFINED_DEFINE = 4088,
    IDC_CHOOSE_COMBO = 4090,
    IDC_CHOOSE_DEFINE = 4091
};

// Indexed by kind. The empty first entry stands for soil, which has no current type, so the dialog
// returns before it would use it.
const char* const g_chooseCaptions[] = {"", "选择土钉类型", "选择土锚类型", "选择挡土墙类型", "选择抗滑桩类型",
                                        "选择土工布类型"};

// Gives the address of the document's own field, so a write through it changes the document at
// once. Soil, unknown modes and a missing document or graphic data give null, which callers must
// test.
int* CurrentType(CSkarvelDoc* doc, int mode)
{
    CSkarvelGraphicData* gd = doc ? doc->GetGraphicData() : nullptr;
    if (!gd)
        return nullptr;
    switch (mode)
    {
    case SKARVEL_KIND_SOILNAIL: return &gd->m_nCurSoilNailType;
    case SKARVEL_KIND_SOILANCHOR: return &gd->m_nCurSoilAnchorType;
    case SKARVEL_KIND_RETAININGWALL: return &gd->m_nCurRetainingWallType;
    case SKARVEL_KIND_ANTISLIDEPILE: return &gd->m_nCurAntiSlidePileType;
    case SKARVEL_KIND_GEOTEXTILE: return &gd->m_nCurGeoTextileType;
    default: return nullptr;
    }
}

// The names of the kind's table, in table order.
std::vector<CString> MaterialNames(const CSkarvelGraphicData& gd, int kind)
{
    std::vector<CString> names;
    // A generic lambda, because the tables may differ in record type from kind to kind.
    auto add = [&names](const auto* table) {
        for (int i = 0; i < (int)table->GetSize(); ++i)
            names.push_back(SkarvelMaterialName(table->GetAt(i)));
    };
    switch (kind)
    {
    case SKARVEL_KIND_SOIL: add(gd.m_pSoilTypes); break;
    case SKARVEL_KIND_SOILNAIL: add(gd.m_pSoilNailTypes); break;
    case SKARVEL_KIND_SOILANCHOR: add(gd.m_pSoilAnchorTypes); break;
    case SKARVEL_KIND_RETAININGWALL: add(gd.m_pRetainingWallTypes); break;
    case SKARVEL_KIND_ANTISLIDEPILE: add(gd.m_pAntiSlidePileTypes); break;
    case SKARVEL_KIND_GEOTEXTILE: add(gd.m_pGeoTextileTypes); break;
    default: break;
    }
    return names;
}
} // namespace

// ------------------------------------------------------------------ type choice

IMPLEMENT_DYNAMIC(CQVChooseTypeDlg, CDialog)

BEGIN_MESSAGE_MAP(CQVChooseTypeDlg, CDialog)
    ON_BN_CLICKED(IDC_CHOOSE_DEFINE, &CQVChooseTypeDlg::OnDefine)
END_MESSAGE_MAP()

CQVChooseTypeDlg::CQVChooseTypeDlg() : CDialog(IDD_SKARVEL_CHOOSE_TYPE), m_nTypeMode(0), m_pSlopeDoc(nullptr) {}

void CQVChooseTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHOOSE_COMBO, m_Combo);
}

BOOL CQVChooseTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Null here also keeps a mode outside 1 to 5 from indexing the captions, and a missing
    // document from being dereferenced below.
    const int* current = CurrentType(m_pSlopeDoc, m_nTypeMode);
    if (!current)
        return TRUE;
    SetWindowText(g_chooseCaptions[m_nTypeMode]);
    const std::vector<CString> names = MaterialNames(*m_pSlopeDoc->GetGraphicData(), m_nTypeMode);
    for (const CString& name : names)
        m_Combo.AddString(name);
    // The list position is used as the table index, so the names must stay in table order. A stale
    // index selects nothing: a stored 3 with two names gives -1.
    m_Combo.SetCurSel(*current >= 0 && *current < (int)names.size() ? *current : -1);
    // The only material is the choice, whatever index was stored: it never
    // becomes -1 unseen.
    if (names.size() == 1)
    {
        m_Combo.SetCurSel(0);
        OnOK();
    }
    return TRUE;
}

void CQVChooseTypeDlg::OnOK()
{
    if (int* current = CurrentType(m_pSlopeDoc, m_nTypeMode))
        *current = m_Combo.GetCurSel();
    CDialog::OnOK();
}

void CQVChooseTypeDlg::OnDefine()
{
    // The choice ends cancelled: the caller creates nothing, even after
    // materials were defined.
    CDialog::OnCancel();
    // Runs inside the handler, so the choice's DoModal returns its cancel only after the library
    // has closed.
    if (m_pSlopeDoc && m_nTypeMode >= SKARVEL_KIND_SOILNAIL && m_nTypeMode <= SKARVEL_KIND_GEOTEXTILE)
        SkarvelRunMaterialDialog(*m_pSlopeDoc, m_nTypeMode);
}

// ------------------------------------------------------------------ material undefined

IMPLEMENT_DYNAMIC(CQVMaterialUndefinedDlg, CDialog)

BEGIN_MESSAGE_MAP(CQVMaterialUndefinedDlg, CDialog)
    ON_BN_CLICKED(IDC_UNDEFINED_DEFINE, &CQVMaterialUndefinedDlg::OnDefine)
END_MESSAGE_MAP()

CQVMaterialUndefinedDlg::CQVMaterialUndefinedDlg()
    : CDialog(IDD_SKARVEL_MATERIAL_UNDEFINED), m_nMaterialKind(0), m_pSlopeDoc(nullptr)
{
}

BOOL CQVMaterialUndefinedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The texts are numbered in kind order: kind 2 loads string 19.
    if (m_nMaterialKind >= SKARVEL_KIND_SOIL && m_nMaterialKind <= SKARVEL_KIND_GEOTEXTILE)
        SetDlgItemText(IDC_UNDEFINED_TEXT, SkarvelLoadString(IDS_SKARVEL_MATERIAL_UNDEFINED + (UINT)m_nMaterialKind));
    return TRUE;
}

void CQVMaterialUndefinedDlg::OnDefine()
{
    if (m_nMaterialKind < SKARVEL_KIND_SOIL || m_nMaterialKind > SKARVEL_KIND_GEOTEXTILE)
        return;
    // Ends the warning before the library opens, so the user does not come back to it afterwards.
    CDialog::OnOK();
    if (m_pSlopeDoc)
        SkarvelRunMaterialDialog(*m_pSlopeDoc, m_nMaterialKind);
}

// Unlike CurrentType this covers soil too, as areas also need a material. Missing graphic data
// counts as an empty table.
int SkarvelMaterialCount(const CSkarvelDoc& doc, int kind)
{
    const CSkarvelGraphicData* gd = doc.GetGraphicData();
    if (!gd)
        return 0;
    switch (kind)
    {
    case SKARVEL_KIND_SOIL: return (int)gd->m_pSoilTypes->GetSize();
    case SKARVEL_KIND_SOILNAIL: return (int)gd->m_pSoilNailTypes->GetSize();
    case SKARVEL_KIND_SOILANCHOR: return (int)gd->m_pSoilAnchorTypes->GetSize();
    case SKARVEL_KIND_RETAININGWALL: return (int)gd->m_pRetainingWallTypes->GetSize();
    case SKARVEL_KIND_ANTISLIDEPILE: return (int)gd->m_pAntiSlidePileTypes->GetSize();
    case SKARVEL_KIND_GEOTEXTILE: return (int)gd->m_pGeoTextileTypes->GetSize();
    default: return 0;
    }
}

BOOL SkarvelCheckMaterialDefined(CSkarvelDoc& doc, int kind)
{
    if (SkarvelMaterialCount(doc, kind) > 0)
        return TRUE;
    if (kind >= SKARVEL_KIND_SOIL && kind <= SKARVEL_KIND_GEOTEXTILE)
    {
        CQVMaterialUndefinedDlg dlg;
        dlg.m_nMaterialKind = kind;
        dlg.m_pSlopeDoc = &doc;
        dlg.DoModal();
    }
    // FALSE even when the user has just defined a material in the warning's library: the command
    // has to be started again.
    return FALSE;
}

// Does not test the table itself, so SkarvelCheckMaterialDefined should have answered TRUE first.
int SkarvelChooseType(CSkarvelDoc& doc, int mode)
{
    CQVChooseTypeDlg dlg;
    dlg.m_nTypeMode = mode;
    dlg.m_pSlopeDoc = &doc;
    return (int)dlg.DoModal();
}

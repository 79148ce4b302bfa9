// The material library dialogs over one table of kinds.
#include "SkarvelMaterialDlg.h"

#include <bit>
#include <cstring>
#include <random>

#include "fw_gdi.h"
#include "fw_msgbox.h"
#include "fw_view.h"
#include "fw_dlgs.h"

#include "QVPageUtil.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialKinds.h"

namespace
{
enum
{
    IDC_MATERIAL_GRID = 4004,
    IDC_MATERIAL_ADD = 4005,
    IDC_MATERIAL_DELETE = 4006,
    IDC_MATERIAL_INSERT = 4007
};

// Grid colours and the header cells' format (COLORREF 0x00BBGGRR).
const COLORREF kGridBk = 0xBE96AA;
// Blue comes first in this notation: 0xFF1E1E is blue 255, green 30, red 30, so a blue and not a
// red.
const COLORREF kFixedText = 0xFF1E1E;
const COLORREF kGridLine = 0xFF1919;
const COLORREF kCellBk = 0xE8CCFA;
const UINT kHeaderFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The grid keeps one integer per cell beside its text. The double's bits are stored there
// unchanged, since a numeric conversion would drop the fraction.
LPARAM BitsOf(double v) { return std::bit_cast<LPARAM>(v); }
double ValueOf(LPARAM bits) { return std::bit_cast<double>(bits); }
static_assert(sizeof(LPARAM) == sizeof(double), "a cell's item data holds the exact value behind its text");

// Used both to show a value and to test whether a cell was touched. The two must give identical
// text, so format values for the grid nowhere else.
CString Formatted(const char* format, double v)
{
    CString s;
    s.Format(format, v);
    return s;
}

// A random colour from a generator of the dialog's own, seeded with the
// tick count: blue, green, red bytes in that order. The process-wide rand
// is left alone.
COLORREF RandomColour()
{
    std::minstd_rand gen((unsigned)GetTickCount());
    // Separate statements fix the order of the draws; inside the RGB expression the order of
    // evaluation would not be fixed.
    const int b = (int)(gen() % 256);
    const int g = (int)(gen() % 256);
    const int r = (int)(gen() % 256);
    return RGB(r, g, b);
}
} // namespace

// ------------------------------------------------------------------ dialog

IMPLEMENT_DYNAMIC(CQVMaterialDlg, CDialog)

BEGIN_MESSAGE_MAP(CQVMaterialDlg, CDialog)
    ON_BN_CLICKED(IDC_MATERIAL_ADD, &CQVMaterialDlg::OnAdd)
    ON_BN_CLICKED(IDC_MATERIAL_DELETE, &CQVMaterialDlg::OnDelete)
    ON_BN_CLICKED(IDC_MATERIAL_INSERT, &CQVMaterialDlg::OnInsert)
END_MESSAGE_MAP()

CQVMaterialDlg::CQVMaterialDlg(int nKind)
    : CDialog(SkarvelMaterialKind(nKind).idd), m_pSlopeDoc(nullptr), m_nNameCounter(0),
      m_info(SkarvelMaterialKind(nKind)), m_nCurType(-1), m_bAccepted(FALSE)
{
}

int CQVMaterialDlg::GetKind() const { return m_info.kind; }

void CQVMaterialDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_MATERIAL_GRID, m_Grid);
}

// Builds two parallel arrays: entry i of m_aUsedIndex is the material index of object i in
// m_aObjects. Row edits renumber only this copy, and OnOK writes it back to the objects, so a
// cancelled dialog leaves their indexes as they were.
BOOL CQVMaterialDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_Grid to its control; InitGrid must come
    // after it.
    CDialog::OnInitDialog();
    InitGrid();
    m_aUsedIndex.RemoveAll();
    m_aObjects.clear();
    CSkarvelGraphicData* gd = m_pSlopeDoc ? m_pSlopeDoc->GetGraphicData() : nullptr;
    if (gd)
    {
        CQVDrwList* list = gd->*m_info.roleList;
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* obj = list->GetNext(pos);
            m_aObjects.push_back(obj);
            m_aUsedIndex.Add(m_info.getIndex(obj));
        }
        // Kinds without a current type have a null member pointer here and keep -1.
        m_nCurType = m_info.curType ? gd->*m_info.curType : -1;
    }
    return TRUE;
}

// Writes the rounded text and the exact value together. With a two-decimal format 18.256 shows as
// 18.26 while the item data still holds 18.256, which ReadValueCell can then recover.
void CQVMaterialDlg::SetValueCell(int nRow, int nCol, double value)
{
    m_Grid.SetItemText(nRow, nCol, Formatted(m_info.columns[nCol].format, value));
    m_Grid.SetItemData(nRow, nCol, BitsOf(value));
}

void CQVMaterialDlg::InitGrid()
{
    CSkarvelGraphicData* gd = m_pSlopeDoc ? m_pSlopeDoc->GetGraphicData() : nullptr;
    m_nNameCounter = gd ? gd->*m_info.nameCounter : 0;
    const int count = gd ? m_info.count(*gd) : 0;
    m_Grid.SetColumnCount(m_info.columnCount);
    // Row 0 is the header, so record i sits in row i + 1 throughout the dialog: three records make
    // four rows.
    m_Grid.SetRowCount(count + 1);
    m_Grid.SetFixedRowCount(1);
    // The first soil column is the colour swatch, changed by a double click and not by typing.
    m_Grid.SetFixedColumnCount(m_info.kind == SKARVEL_MAT_SOIL ? 1 : 0);
    m_Grid.SetEditable(TRUE);
    m_Grid.SetGridBkColor(kGridBk);
    m_Grid.SetFixedTextColor(kFixedText);
    m_Grid.SetGridLineColor(kGridLine);
    m_Grid.SetTextBkColor(kCellBk);
    for (int i = 0; i < count; ++i)
    {
        const char* rec = m_info.record(*gd, i);
        for (int c = 0; c < m_info.columnCount; ++c)
        {
            // A column's offset is either a mark for the name or the colour, or the byte position
            // of a double within the record.
            const SkarvelMaterialColumn& col = m_info.columns[c];
            if (col.offset == SKARVEL_COLUMN_NAME)
                m_Grid.SetItemText(i + 1, c, FwCP936FieldToString(rec + 4, SKARVEL_MAT_NAME_SIZE));
            else if (col.offset == SKARVEL_COLUMN_COLOUR)
            {
                COLORREF color;
                std::memcpy(&color, rec + offsetof(SoilType, crColor), sizeof color);
                m_Grid.SetItemBkColour(i + 1, c, color);
            }
            else
            {
                double v;
                // The record is plain bytes here, so the value is copied out and not read through
                // a cast pointer, which would assume its alignment and type.
                std::memcpy(&v, rec + col.offset, sizeof v);
                SetValueCell(i + 1, c, v);
            }
        }
    }
    for (int c = 0; c < m_info.columnCount; ++c)
    {
        GV_ITEM item{};
        item.mask = GVIF_TEXT | GVIF_FORMAT;
        item.row = 0;
        item.col = c;
        item.nFormat = kHeaderFormat;
        item.strText = m_info.columns[c].header;
        m_Grid.SetItem(&item);
    }
    // Sized last, when the records and the headers both have their text.
    m_Grid.AutoSize(GVS_BOTH);
}

// Callers raise m_nNameCounter first, so a counter of 4 names the next row 未命名5. The value cells
// stay blank and are read as 0 on OK. The raised counter reaches the document only in OnOK.
void CQVMaterialDlg::FillNewRow(int nRow)
{
    CString name;
    name.Format("未命名%d", m_nNameCounter);
    m_Grid.SetItemText(nRow, m_info.nameColumn, name);
    if (m_info.kind == SKARVEL_MAT_SOIL)
        m_Grid.SetItemBkColour(nRow, 0, RandomColour());
}

// The row goes after the last one, so no existing record changes its index and nothing needs
// shifting.
void CQVMaterialDlg::OnAdd()
{
    m_nNameCounter += 1;
    const int row = m_Grid.InsertRow("");
    FillNewRow(row);
    m_Grid.AutoSize(GVS_BOTH);
}

void CQVMaterialDlg::OnInsert()
{
    const CCellID focus = m_Grid.GetFocusCell();
    // With the focus on the header or on no cell there is no record to insert before, and nothing
    // is added.
    if (focus.row >= 1)
    {
        m_nNameCounter += 1;
        m_Grid.InsertRow("", focus.row);
        FillNewRow(focus.row);
        // The new row takes the focused row's place and pushes that record down. With the focus on
        // row 3 the new record has index 2, and the old records from 2 on move up by one.
        ShiftUsedIndexes(focus.row - 1);
    }
    m_Grid.AutoSize(GVS_BOTH);
}

// Makes room in the numbering for a record inserted at nFirst. For nFirst 1, used indexes 0, 1, 2
// become 0, 2, 3. A current type of -1 stays, as nFirst is not negative.
void CQVMaterialDlg::ShiftUsedIndexes(int nFirst)
{
    for (int i = 0; i < m_aUsedIndex.GetSize(); ++i)
        if (m_aUsedIndex[i] >= nFirst)
            m_aUsedIndex[i] += 1;
    // New objects keep the material they had: the current type moves too.
    if (m_nCurType >= nFirst)
        m_nCurType += 1;
}

void CQVMaterialDlg::OnDelete()
{
    const CCellRange range = m_Grid.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMaxRow() >= m_Grid.GetRowCount())
        return;
    // The rows are gathered before any is removed, from the bottom up, because a deletion
    // renumbers the rows below it. With rows 2 and 4 selected, 4 goes first and 2 still names the
    // same record. One selected cell is enough to take its row.
    std::vector<int> rows;
    // The header row is never a record.
    for (int r = range.GetMaxRow(); r >= range.GetMinRow() && r >= 1; --r)
        for (int c = 0; c < m_Grid.GetColumnCount(); ++c)
            if (m_Grid.IsCellSelected(r, c))
            {
                rows.push_back(r);
                break;
            }
    for (int r : rows)
        DeleteMaterialRow(r - 1);
}

// Refuses a record that an object still uses, before anything has changed; the other selected rows
// are still tried. Otherwise it closes the gap in the numbering: deleting index 2 turns used
// indexes 1 and 4 into 1 and 3.
void CQVMaterialDlg::DeleteMaterialRow(int nIndex)
{
    for (int i = 0; i < m_aUsedIndex.GetSize(); ++i)
        if (m_aUsedIndex[i] == nIndex)
        {
            AfxMessageBox(m_info.inUse, MB_OK);
            return;
        }
    for (int i = 0; i < m_aUsedIndex.GetSize(); ++i)
        if (m_aUsedIndex[i] > nIndex)
            m_aUsedIndex[i] -= 1;
    // A deleted current type is left as -1 until OnOK replaces it with the first record.
    if (m_nCurType == nIndex)
        m_nCurType = -1;
    else if (m_nCurType > nIndex)
        m_nCurType -= 1;
    m_Grid.DeleteRow(nIndex + 1);
    m_Grid.RedrawWindow();
}

// Answers FALSE only for text that does not parse, after a message and with the bad cell selected
// for correction. A blank cell counts as 0.
BOOL CQVMaterialDlg::ReadValueCell(int nRow, int nCol, double* pValue)
{
    const CString text = m_Grid.GetItemText(nRow, nCol);
    // What lies behind a cell matters only if its formatted text still matches. A value of 18.256
    // shown as 18.26 comes back as 18.256; once the user types 18.27 the text no longer matches
    // and is parsed instead.
    const double exact = ValueOf(m_Grid.GetItemData(nRow, nCol));
    // An untouched cell keeps the value behind it, not the digits it shows.
    if (text == Formatted(m_info.columns[nCol].format, exact))
    {
        *pValue = exact;
        return TRUE;
    }
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
    {
        *pValue = 0.0;
        return TRUE;
    }
    if (QVParseFix(text, FALSE, pValue))
        return TRUE;
    AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL);
    m_Grid.SetFocusCell(nRow, nCol);
    m_Grid.SetSelectedRange(nRow, nCol, nRow, nCol);
    m_Grid.SetFocus();
    return FALSE;
}

// Gathers the numbers row by row, from left to right, without the name and colour columns. OnOK
// takes them back by position, so both loops must walk the cells in the same order. It stops at
// the first bad cell.
BOOL CQVMaterialDlg::ReadAllValues(std::vector<double>& values)
{
    values.clear();
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
        for (int c = 0; c < m_info.columnCount; ++c)
        {
            if (m_info.columns[c].offset < 0)
                continue;
            double v = 0.0;
            if (!ReadValueCell(r, c, &v))
                return FALSE;
            values.push_back(v);
        }
    return TRUE;
}

// Rebuilds the kind's whole table from the grid, then writes back the counter, the objects'
// indexes and the current type. When a value does not parse it returns with the dialog open and
// m_bAccepted FALSE.
void CQVMaterialDlg::OnOK()
{
    m_bAccepted = FALSE;
    CSkarvelGraphicData* gd = m_pSlopeDoc ? m_pSlopeDoc->GetGraphicData() : nullptr;
    std::vector<double> values;
    // All values are read before the table is cleared. Were they read while appending, one bad
    // cell would leave the document with part of its materials.
    if (!gd || !ReadAllValues(values))
        return;
    m_info.clear(*gd);
    // Position in the gathered values, moved on only by columns that hold a number.
    size_t next = 0;
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
    {
        // The record is made from the row's texts, each value written with
        // all its digits so the row function reads it back exactly.
        CString texts[SKARVEL_MAX_COLUMNS];
        for (int c = 0; c < m_info.columnCount; ++c)
        {
            if (m_info.columns[c].offset == SKARVEL_COLUMN_NAME)
                texts[c] = m_Grid.GetItemText(r, c);
            else if (m_info.columns[c].offset >= 0)
                texts[c].Format("%.17g", values[next++]);
        }
        COLORREF color = m_info.kind == SKARVEL_MAT_SOIL ? m_Grid.GetItemBkColour(r, 0) : 0;
        // CLR_DEFAULT means the swatch cell has no colour of its own; it is a marker and must not
        // be stored as a soil colour.
        if (color == CLR_DEFAULT)
            color = SkarvelDefaultSoilType().crColor;
        m_info.append(*gd, texts, m_info.columnCount, color);
    }
    gd->*m_info.nameCounter = m_nNameCounter;
    // Objects take their renumbered indexes only now, when the records those indexes name are in
    // the table.
    for (int i = 0; i < m_aUsedIndex.GetSize() && i < (int)m_aObjects.size(); ++i)
        m_info.setIndex(m_aObjects[(size_t)i], m_aUsedIndex[i]);
    if (m_info.curType)
    {
        // Never an index that names no record.
        const int count = m_info.count(*gd);
        // A current type whose row was deleted is -1 here and becomes 0.
        gd->*m_info.curType = (m_nCurType < 0 || m_nCurType >= count) ? 0 : m_nCurType;
    }
    CDialog::OnOK();
    // OnOK returns nothing, so this flag is how OnDraw learns that the values were accepted.
    m_bAccepted = TRUE;
    if (m_info.kind == SKARVEL_MAT_SOIL)
        m_pSlopeDoc->ResetPropertyBar();
}

void CQVMaterialDlg::OnCancel()
{
    // The areas a double click recoloured take their table's colour again.
    if (!m_recoloured.empty() && m_pSlopeDoc)
    {
        CSkarvelGraphicData* gd = m_pSlopeDoc->GetGraphicData();
        // Row edits have not reached the table, so the colour is looked up by the area's own
        // number and not by the dialog's shifted one in m_aUsedIndex.
        for (CQVDrwGeneral* obj : m_recoloured)
            if (auto* area = dynamic_cast<CQVSoilArea*>(obj))
                area->SetColor(SkarvelLookup(gd->m_pSoilTypes, area->GetSoilTypeNo()).crColor, 1);
        m_recoloured.clear();
        m_pSlopeDoc->UpdateAllViews(nullptr, 1, nullptr);
    }
    CDialog::OnCancel();
}

// Accepts the dialog like OK, then starts the kind's drawing command in the document's first view.
// If a value was refused the dialog stays open and no command goes out.
void CQVMaterialDlg::OnDraw()
{
    OnOK();
    if (!m_bAccepted || !m_pSlopeDoc)
        return;
    POSITION pos = m_pSlopeDoc->GetFirstViewPosition();
    if (CView* view = pos ? m_pSlopeDoc->GetNextView(pos) : nullptr)
        view->PostMessage(WM_COMMAND, m_info.drawCommand, 0);
}

// Matches by the dialog's current numbering, so after a row was inserted at index 0 the areas of
// old record 1 are found under 2. The objects touched are remembered so that OnCancel can restore
// them.
void CQVMaterialDlg::RecolourAreas(int nIndex, COLORREF color)
{
    for (size_t i = 0; i < m_aObjects.size() && i < (size_t)m_aUsedIndex.GetSize(); ++i)
        if (m_aUsedIndex[(int)i] == nIndex)
        {
            m_aObjects[i]->SetColor(color, 1);
            m_recoloured.insert(m_aObjects[i]);
        }
}

// ------------------------------------------------------------------ the six classes

IMPLEMENT_DYNAMIC(CQVDefineSoilLayerDlg, CQVMaterialDlg)

BEGIN_MESSAGE_MAP(CQVDefineSoilLayerDlg, CQVMaterialDlg)
    ON_BN_CLICKED(4086, &CQVMaterialDlg::OnDraw)
    ON_BN_CLICKED(4087, &CQVMaterialDlg::OnImport)
    ON_BN_CLICKED(4088, &CQVMaterialDlg::OnExport)
    ON_NOTIFY(NM_DBLCLK, IDC_MATERIAL_GRID, &CQVDefineSoilLayerDlg::OnGridDblClk)
END_MESSAGE_MAP()

CQVDefineSoilLayerDlg::CQVDefineSoilLayerDlg() : CQVMaterialDlg(SKARVEL_MAT_SOIL) {}

void CQVDefineSoilLayerDlg::OnGridDblClk(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
    // Only the swatch of a record row reacts; the header and the other columns are left to the
    // grid.
    if (!nm || nm->iColumn != 0 || nm->iRow <= 0 || nm->iRow >= m_Grid.GetRowCount())
        return;
    CColorDialog dlg(m_Grid.GetItemBkColour(nm->iRow, 0), CC_RGBINIT | CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    const COLORREF color = dlg.GetColor();
    // The cell's background is where the new colour is kept until OnOK reads it into the record.
    // The areas show it at once as a preview.
    m_Grid.SetItemBkColour(nm->iRow, 0, color);
    m_Grid.Invalidate();
    // The areas of the record as the dialog now numbers them (insertions
    // and deletions before it moved them).
    RecolourAreas(nm->iRow - 1, color);
    if (m_pSlopeDoc)
        m_pSlopeDoc->UpdateAllViews(nullptr, 1, nullptr);
}

// These classes differ from the base only in the kind they pass, which selects the dialog
// template, columns and table functions. The soil class is written out above because it also
// handles the double click.
#define SKARVEL_MATERIAL_DLG(CLASS, KIND)                                                                    \
    IMPLEMENT_DYNAMIC(CLASS, CQVMaterialDlg)                                                                 \
    CLASS::CLASS() : CQVMaterialDlg(KIND) {}

// Button numbers differ from dialog to dialog, hence the parameters. Add, delete and insert are
// not repeated, since the map falls through to that of CQVMaterialDlg.
#define SKARVEL_MATERIAL_MAP_FILES(CLASS, DRAW, IMPORT, EXPORT)                                              \
    BEGIN_MESSAGE_MAP(CLASS, CQVMaterialDlg)                                                                 \
        ON_BN_CLICKED(DRAW, &CQVMaterialDlg::OnDraw)                                                         \
        ON_BN_CLICKED(IMPORT, &CQVMaterialDlg::OnImport)                                                     \
        ON_BN_CLICKED(EXPORT, &CQVMaterialDlg::OnExport)                                                     \
    END_MESSAGE_MAP()

// For the kinds whose dialog has no import and export buttons.
#define SKARVEL_MATERIAL_MAP(CLASS, DRAW)                                                                    \
    BEGIN_MESSAGE_MAP(CLASS, CQVMaterialDlg)                                                                 \
        ON_BN_CLICKED(DRAW, &CQVMaterialDlg::OnDraw)                                                         \
    END_MESSAGE_MAP()

// A further kind needs its pair of lines here and a case in SkarvelRunMaterialDialog.
SKARVEL_MATERIAL_DLG(CQVDefineSoilNailDlg, SKARVEL_MAT_SOILNAIL)
SKARVEL_MATERIAL_MAP_FILES(CQVDefineSoilNailDlg, 4085, 4161, 4162)
SKARVEL_MATERIAL_DLG(CQVDefineSoilAnchorDlg, SKARVEL_MAT_SOILANCHOR)
SKARVEL_MATERIAL_MAP_FILES(CQVDefineSoilAnchorDlg, 4084, 4163, 4164)
SKARVEL_MATERIAL_DLG(CQVDefineAntiSlidePileDlg, SKARVEL_MAT_ANTISLIDEPILE)
SKARVEL_MATERIAL_MAP_FILES(CQVDefineAntiSlidePileDlg, 4081, 4165, 4166)
SKARVEL_MATERIAL_DLG(CQVDefineRetainingWallDlg, SKARVEL_MAT_RETAININGWALL)
SKARVEL_MATERIAL_MAP(CQVDefineRetainingWallDlg, 4083)
SKARVEL_MATERIAL_DLG(CQVDefineGeoTextileDlg, SKARVEL_MAT_GEOTEXTILE)
SKARVEL_MATERIAL_MAP(CQVDefineGeoTextileDlg, 4082)
#undef SKARVEL_MATERIAL_DLG
#undef SKARVEL_MATERIAL_MAP_FILES
#undef SKARVEL_MATERIAL_MAP

INT_PTR SkarvelRunMaterialDialog(CSkarvelDoc& doc, int nKind)
{
    // The temporary dialog lives until run has returned, which covers the whole modal loop. The
    // document must be set before DoModal, because OnInitDialog fills the grid from it.
    auto run = [&doc](CQVMaterialDlg&& dlg) {
        dlg.m_pSlopeDoc = &doc;
        const INT_PTR result = dlg.DoModal();
        // By now OnOK has written the table, so the snapshot is taken after the change. The draw
        // button ends with IDOK as well and comes through here.
        if (result == IDOK)
            doc.TakeChangedUndoSnapshot();
        return result;
    };
    switch (nKind)
    {
    case SKARVEL_MAT_SOIL: return run(CQVDefineSoilLayerDlg());
    case SKARVEL_MAT_SOILNAIL: return run(CQVDefineSoilNailDlg());
    case SKARVEL_MAT_SOILANCHOR: return run(CQVDefineSoilAnchorDlg());
    case SKARVEL_MAT_RETAININGWALL: return run(CQVDefineRetainingWallDlg());
    case SKARVEL_MAT_ANTISLIDEPILE: return run(CQVDefineAntiSlidePileDlg());
    case SKARVEL_MAT_GEOTEXTILE: return run(CQVDefineGeoTextileDlg());
    // An unknown kind opens nothing and looks to the caller like a cancelled dialog.
    default: return IDCANCEL;
    }
}

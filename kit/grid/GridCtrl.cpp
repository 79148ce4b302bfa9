// The grid over a QTableWidget: fixed cells as grey, never editable cells.

#include "GridCtrl.h"

#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <climits>

// Presents an MFC-style grid on a QTableWidget and passes the user's edits and double clicks to
// the parent as WM_NOTIFY. Row, column and fixed counts live in the control and can be set before
// a widget exists; PreSubclassWindow later carries them over and connects the signals. Cell
// contents live in the table's items, with data, state, format and own background under
// Qt::UserRole to Qt::UserRole + 3. Setters that affect look or editing go through ApplyFlags,
// which works out the Qt flags and colours afresh. Code blocks the widget's signals while it
// changes cells, so that its changes are not reported as edits.
IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

namespace {

QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
CString C(const QString& s) { return CString(s.toUtf8().toStdString()); }

// Qt's own headers are hidden because fixed rows and columns are ordinary cells here, told apart
// by ApplyFlags.
class FwGridWidget : public QTableWidget {
public:
    explicit FwGridWidget(QWidget* parent) : QTableWidget(parent)
    {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // Long texts are cut with dots for the whole table, whatever format a single cell has.
        setTextElideMode(Qt::ElideRight);
        setWordWrap(false);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        // Several cells at once (Ctrl, Shift, dragging), as the kit's grid.
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
};

// The constructor of the global object registers the class name during static initialisation, so a
// dialog template can name the grid without any call from the program.
struct RegisterGrid {
    RegisterGrid()
    {
        FwRegisterDialogWidgetClass("CGridCtrl", [](QWidget* p) -> QWidget* { return new FwGridWidget(p); });
        FwRegisterDialogControlClass("CGridCtrl", []() -> CWnd* { return new CGridCtrl; });
    }
} g_registerGrid;

// Null for a null control, for one without a widget and for a widget of another kind; callers test
// the result before they touch the table.
QTableWidget* T(const CWnd* p) { return p ? qobject_cast<QTableWidget*>(FwWidgetOf(p)) : nullptr; }

Qt::Alignment AlignOf(UINT f)
{
    // DT_CENTER is tested before DT_RIGHT and DT_VCENTER before DT_BOTTOM, so the centre wins if
    // both are set. Left and top are the fallback because DT_LEFT and DT_TOP are zero and cannot
    // be tested.
    Qt::Alignment a = (f & DT_CENTER) ? Qt::AlignHCenter : (f & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (f & DT_VCENTER) ? Qt::AlignVCenter : (f & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

// A COLORREF holds red in its lowest byte: 0x000000FF becomes QColor(255, 0, 0).
QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

const int kRoleBkColour = Qt::UserRole + 3;  // the cell's own background, a COLORREF

// Looks the control up anew for each event, so the notice carries the handle and ID of the object
// attached at that moment. Without a grid object or a parent nothing is sent.
void Notify(QTableWidget* t, UINT code, int row, int col)
{
    auto* p = dynamic_cast<CGridCtrl*>(FwWndFromWidget(t));
    if (!p || !p->GetParent()) return;
    NM_GRIDVIEW nm{};
    nm.hdr.hwndFrom = p->m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)p->GetDlgCtrlID();
    nm.hdr.code = code;
    nm.iRow = row;
    nm.iColumn = col;
    FwDispatch(p->GetParent(), WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

// The item at (r, c), created on first use and then owned by the table. Outside the grid or
// without a widget it is null, which makes the setters answer FALSE. The getters call item()
// themselves, so that reading creates nothing.
QTableWidgetItem* Cell(QTableWidget* t, int r, int c)
{
    if (!t || r < 0 || c < 0 || r >= t->rowCount() || c >= t->columnCount()) return nullptr;
    QTableWidgetItem* it = t->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(r, c, it);
    }
    return it;
}

}  // namespace

// Just records the sizes; the widget gets them in PreSubclassWindow.
CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_nRows(nRows), m_nCols(nCols), m_nFixedRows(nFixedRows), m_nFixedCols(nFixedCols), m_bEditable(TRUE)
{
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    auto* w = new FwGridWidget(FwContentOf(pParentWnd));
    // A rectangle with right before left, say 100 to 80, gives width 0 and not -20.
    w->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    if (!AfxAttachControl(this, w, pParentWnd, (int)nID)) {
        // The control did not take the widget, so it is destroyed here.
        delete w;
        return FALSE;
    }
    FwData()->ownsWidget = true;
    FwData()->style = dwStyle | WS_CHILD;
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    if (dwStyle & WS_VISIBLE) w->show();
    return TRUE;
}

void CGridCtrl::PreSubclassWindow()
{
    QTableWidget* t = T(this);
    // The mark sits on the widget and so outlasts the control object. A second object attached to
    // the same widget must not connect again, or each edit would be notified twice.
    if (!t || t->property("fwGridConnected").toBool()) {
        if (t) {
            // Takes the larger count, so cells already in the widget survive: an object with 0
            // rows on a table of 4 ends up with 4.
            SetRowCount(std::max(m_nRows, t->rowCount()));
            SetColumnCount(std::max(m_nCols, t->columnCount()));
        }
        return;
    }
    t->setProperty("fwGridConnected", true);
    // An edit the user committed: GVN_ENDLABELEDIT to the parent of whichever
    // object holds the grid now (a dialog member may take the place of the first).
    QObject::connect(t, &QTableWidget::itemChanged, t,
                     [t](QTableWidgetItem* it) { Notify(t, GVN_ENDLABELEDIT, it->row(), it->column()); });
    QObject::connect(t, &QTableWidget::cellDoubleClicked, t, [t](int r, int c) { Notify(t, NM_DBLCLK, r, c); });
    SetRowCount(m_nRows);
    SetColumnCount(m_nCols);
    // Colours chosen before the widget existed were just stored; they reach it here.
    ApplyGridColors();
}

// The count is kept even without a widget. New rows get their items and flags at once, with
// signals blocked so that their creation is not reported as an edit.
BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows < 0) return FALSE;
    m_nRows = nRows;
    if (QTableWidget* t = T(this)) {
        const QSignalBlocker block(t);
        const int old = t->rowCount();
        t->setRowCount(nRows);
        for (int r = old; r < nRows; r++)
            for (int c = 0; c < t->columnCount(); c++) ApplyFlags(r, c);
    }
    // Keeps the fixed rows within the grid: 5 rows with 2 fixed, cut to 1, leave 1 fixed, and
    // growing again does not bring the second back.
    m_nFixedRows = std::min(m_nFixedRows, nRows);
    return TRUE;
}
// Mirrors SetRowCount: only the columns from the old count on need flags, and the fixed columns
// are held within the new count.
BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols < 0) return FALSE;
    m_nCols = nCols;
    if (QTableWidget* t = T(this)) {
        const QSignalBlocker block(t);
        const int old = t->columnCount();
        t->setColumnCount(nCols);
        for (int r = 0; r < t->rowCount(); r++)
            for (int c = old; c < nCols; c++) ApplyFlags(r, c);
    }
    m_nFixedCols = std::min(m_nFixedCols, nCols);
    return TRUE;
}
// Grows the grid when n exceeds it: 3 rows and n = 5 give 5 rows.
BOOL CGridCtrl::SetFixedRowCount(int n)
{
    if (n < 0) return FALSE;
    if (n > m_nRows) SetRowCount(n);
    m_nFixedRows = n;
    // Every cell is done again, since rows may have become fixed or stopped being so, and rows
    // just added were flagged with the old fixed count.
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++) ApplyFlags(r, c);
    return TRUE;
}
// As SetFixedRowCount, for columns; the grid widens if n asks for more than it has.
BOOL CGridCtrl::SetFixedColumnCount(int n)
{
    if (n < 0) return FALSE;
    if (n > m_nCols) SetColumnCount(n);
    m_nFixedCols = n;
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++) ApplyFlags(r, c);
    return TRUE;
}
int CGridCtrl::GetRowCount() const { return m_nRows; }
int CGridCtrl::GetColumnCount() const { return m_nCols; }

// Negative indexes fail too, because they lie below even a fixed count of 0.
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    if (!m_bEditable || nRow < m_nFixedRows || nCol < m_nFixedCols || nRow >= m_nRows || nCol >= m_nCols) return FALSE;
    return !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

// Derives a cell's flags and colours from its position, stored state and the grid's settings. It
// must run after a change to any of these, as Qt's own editing obeys the flags and not
// IsCellEditable.
void CGridCtrl::ApplyFlags(int nRow, int nCol)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return;
    // Flags and brushes also raise itemChanged. The blocker restores the previous state when it
    // ends, so a caller's own block stays in force.
    const QSignalBlocker block(t);
    const bool fixed = nRow < m_nFixedRows || nCol < m_nFixedCols;
    const bool ro = it->data(Qt::UserRole + 1).toUInt() & GVIS_READONLY;
    // A fixed cell keeps just this flag: drawn as enabled, but neither selectable nor editable.
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (!fixed) f |= Qt::ItemIsSelectable;
    if (!fixed && !ro && m_bEditable) f |= Qt::ItemIsEditable;
    it->setFlags(f);
    // The first match wins: the cell's own colour, then the button colour for fixed cells, then
    // the grid's cell colour. The empty brush at the end clears a colour set earlier.
    const QVariant own = it->data(kRoleBkColour);
    if (own.isValid()) it->setBackground(ColorOf((COLORREF)own.toUInt()));
    else if (fixed) it->setBackground(t->palette().button());
    else if (m_crTextBk != CLR_DEFAULT) it->setBackground(ColorOf(m_crTextBk));
    else it->setBackground(QBrush());
    if (fixed && m_crFixedText != CLR_DEFAULT) it->setForeground(ColorOf(m_crFixedText));
    else it->setForeground(QBrush());
}

void CGridCtrl::ApplyAllFlags()
{
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++) ApplyFlags(r, c);
}

void CGridCtrl::ApplyGridColors()
{
    QTableWidget* t = T(this);
    if (!t) return;
    QPalette pal = t->palette();
    if (m_crGridBk != CLR_DEFAULT) pal.setColor(QPalette::Base, ColorOf(m_crGridBk));
    if (m_crGridLine != CLR_DEFAULT) pal.setColor(QPalette::Mid, ColorOf(m_crGridLine));
    t->setPalette(pal);
    // The line colour also goes through a style sheet, where the table view has a property for it;
    // RGB(192, 192, 192) is written as #c0c0c0.
    if (m_crGridLine != CLR_DEFAULT) t->setStyleSheet(QString("QTableView { gridline-color: %1; }").arg(ColorOf(m_crGridLine).name()));
}

void CGridCtrl::SetGridBkColor(COLORREF clr)
{
    m_crGridBk = clr;
    ApplyGridColors();
}
void CGridCtrl::SetGridLineColor(COLORREF clr)
{
    m_crGridLine = clr;
    ApplyGridColors();
}
void CGridCtrl::SetFixedTextColor(COLORREF clr)
{
    m_crFixedText = clr;
    // This colour is held in each item's brush, so all the cells must be gone through.
    ApplyAllFlags();
}
void CGridCtrl::SetTextBkColor(COLORREF clr)
{
    m_crTextBk = clr;
    ApplyAllFlags();
}
BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF clr)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
    {
        const QSignalBlocker block(t);
        // An invalid variant stands for no colour of its own. Zero could not, since it is black,
        // RGB(0, 0, 0).
        it->setData(kRoleBkColour, clr == CLR_DEFAULT ? QVariant() : QVariant((uint)clr));
    }
    ApplyFlags(nRow, nCol);
    return TRUE;
}
COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = t && nRow >= 0 && nCol >= 0 && nRow < t->rowCount() && nCol < t->columnCount() ? t->item(nRow, nCol) : nullptr;
    const QVariant v = it ? it->data(kRoleBkColour) : QVariant();
    return v.isValid() ? (COLORREF)v.toUInt() : CLR_DEFAULT;
}

// With 4 rows, -1 and 4 both append and answer 4, while 5 is refused with -1.
int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow)
{
    QTableWidget* t = T(this);
    if (!t || nRow < -1 || nRow > m_nRows) return -1;
    const int row = nRow < 0 ? m_nRows : nRow;
    const QSignalBlocker block(t);
    // The row must exist in the widget before ApplyFlags, which finds no cell otherwise.
    t->insertRow(row);
    m_nRows++;
    for (int c = 0; c < m_nCols; c++) ApplyFlags(row, c);
    if (m_nCols > 0) SetItemText(row, 0, strHeading);
    return row;
}
BOOL CGridCtrl::DeleteRow(int nRow)
{
    QTableWidget* t = T(this);
    if (!t || nRow < 0 || nRow >= m_nRows) return FALSE;
    {
        const QSignalBlocker block(t);
        t->removeRow(nRow);
    }
    m_nRows--;
    // Deleting a fixed row lowers the fixed count: with 2 fixed, removing row 0 moves the other to
    // row 0, and a count of 1 keeps just that one fixed.
    if (nRow < m_nFixedRows) {
        m_nFixedRows--;
        ApplyAllFlags();
    }
    return TRUE;
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    QTableWidget* t = T(this);
    if (!t || !t->selectionModel()) return CCellRange();
    // The start values lose to any real index, and r1 stays -1 if nothing is selected. Cells (1,
    // 2) and (3, 0) give the block (1, 0) to (3, 2), which also covers cells that are not
    // selected.
    int r0 = INT_MAX, c0 = INT_MAX, r1 = -1, c1 = -1;
    for (const QModelIndex& i : t->selectionModel()->selectedIndexes()) {
        r0 = std::min(r0, i.row());
        c0 = std::min(c0, i.column());
        r1 = std::max(r1, i.row());
        c1 = std::max(c1, i.column());
    }
    return r1 < 0 ? CCellRange() : CCellRange(r0, c0, r1, c1);
}
BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    if (!t || !t->selectionModel() || nRow < 0 || nCol < 0 || nRow >= t->rowCount() || nCol >= t->columnCount()) return FALSE;
    return t->selectionModel()->isSelected(t->model()->index(nRow, nCol));
}
void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
{
    QTableWidget* t = T(this);
    if (!t || !t->selectionModel()) return;
    const QSignalBlocker block(t);
    t->clearSelection();
    // A negative or reversed range has already cleared the selection, so such a call serves to
    // deselect everything.
    if (nMinRow < 0 || nMinCol < 0 || nMaxRow < nMinRow || nMaxCol < nMinCol) return;
    // The far corner is trimmed to the grid: with 4 rows, a last row of 9 becomes 3.
    t->setRangeSelected(QTableWidgetSelectionRange(nMinRow, nMinCol, std::min(nMaxRow, t->rowCount() - 1),
                                                   std::min(nMaxCol, t->columnCount() - 1)),
                        true);
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
    // Keeps itemChanged from reaching the parent; FwUserEdit leaves the signal on for the opposite
    // effect.
    const QSignalBlocker block(t);
    it->setText(Q(str));
    ApplyFlags(nRow, nCol);
    return TRUE;
}
CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    if (!t || nRow < 0 || nCol < 0 || nRow >= t->rowCount() || nCol >= t->columnCount()) return CString();
    QTableWidgetItem* it = t->item(nRow, nCol);
    return it ? C(it->text()) : CString();
}
BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
    const QSignalBlocker block(t);
    // The raw format is kept beside the alignment because AlignOf drops flags such as
    // DT_END_ELLIPSIS, which GetItemFormat must still return.
    it->setData(Qt::UserRole + 2, nFormat);
    it->setTextAlignment(AlignOf(nFormat));
    return TRUE;
}
UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = t && nRow < t->rowCount() && nCol < t->columnCount() && nRow >= 0 && nCol >= 0 ? t->item(nRow, nCol) : nullptr;
    return it ? it->data(Qt::UserRole + 2).toUInt() : 0;
}
// Writes just the parts named in the mask and stops at the first that fails. An empty mask
// succeeds without looking at the cell.
BOOL CGridCtrl::SetItem(const GV_ITEM* p)
{
    if (!p) return FALSE;
    if ((p->mask & GVIF_TEXT) && !SetItemText(p->row, p->col, p->strText)) return FALSE;
    if ((p->mask & GVIF_FORMAT) && !SetItemFormat(p->row, p->col, p->nFormat)) return FALSE;
    if ((p->mask & GVIF_STATE) && !SetItemState(p->row, p->col, p->state)) return FALSE;
    if ((p->mask & GVIF_PARAM) && !SetItemData(p->row, p->col, p->lParam)) return FALSE;
    if ((p->mask & GVIF_BKCLR) && !SetItemBkColour(p->row, p->col, p->crBkClr)) return FALSE;
    return TRUE;
}
// Fills only the fields named in the mask and leaves the others as the caller had them. The cell
// is checked first, so even an empty mask fails outside the grid.
BOOL CGridCtrl::GetItem(GV_ITEM* p) const
{
    if (!p || p->row < 0 || p->col < 0 || p->row >= m_nRows || p->col >= m_nCols) return FALSE;
    if (p->mask & GVIF_TEXT) p->strText = GetItemText(p->row, p->col);
    if (p->mask & GVIF_FORMAT) p->nFormat = GetItemFormat(p->row, p->col);
    if (p->mask & GVIF_STATE) p->state = GetItemState(p->row, p->col);
    if (p->mask & GVIF_PARAM) p->lParam = GetItemData(p->row, p->col);
    if (p->mask & GVIF_BKCLR) p->crBkClr = GetItemBkColour(p->row, p->col);
    return TRUE;
}
BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
    const QSignalBlocker block(t);
    // Stored as a 64-bit number, wide enough for a pointer; nothing here frees what it may point
    // to.
    it->setData(Qt::UserRole, (qlonglong)lParam);
    return TRUE;
}
LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = t && nRow >= 0 && nCol >= 0 && nRow < t->rowCount() && nCol < t->columnCount() ? t->item(nRow, nCol) : nullptr;
    return it ? (LPARAM)it->data(Qt::UserRole).toLongLong() : 0;
}
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
    {
        const QSignalBlocker block(t);
        it->setData(Qt::UserRole + 1, state);
    }
    // GVIS_READONLY decides whether the cell is editable, so its flags must follow the new state.
    ApplyFlags(nRow, nCol);
    return TRUE;
}
UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = t && nRow >= 0 && nCol >= 0 && nRow < t->rowCount() && nCol < t->columnCount() ? t->item(nRow, nCol) : nullptr;
    UINT s = it ? it->data(Qt::UserRole + 1).toUInt() : 0;
    // The fixed bit comes from the position: with 1 fixed row, cell (0, 3) without a stored state
    // answers 0x0080.
    if (nRow < m_nFixedRows || nCol < m_nFixedCols) s |= GVIS_FIXED;
    return s;
}

// The switch covers the whole grid, but fixed and read-only cells stay closed when it is turned
// on.
void CGridCtrl::SetEditable(BOOL bEditable)
{
    m_bEditable = bEditable;
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++) ApplyFlags(r, c);
}
BOOL CGridCtrl::DeleteAllItems()
{
    if (QTableWidget* t = T(this)) {
        const QSignalBlocker block(t);
        // clear() removes the items but keeps the table's dimensions, hence the two counts set to
        // 0 after it.
        t->clear();
        t->setRowCount(0);
        t->setColumnCount(0);
    }
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    return TRUE;
}
// Fixed rows come first, so cutting the grid to their number drops the rest; with none fixed no
// row remains.
BOOL CGridCtrl::DeleteNonFixedRows() { return SetRowCount(m_nFixedRows); }

// The style is not looked at; each value sizes all columns and rows.
void CGridCtrl::AutoSize(int) { AutoSize(); }
void CGridCtrl::AutoSize()
{
    AutoSizeColumns();
    AutoSizeRows();
}
void CGridCtrl::AutoSizeColumns()
{
    if (QTableWidget* t = T(this)) t->resizeColumnsToContents();
}
void CGridCtrl::AutoSizeRows()
{
    if (QTableWidget* t = T(this)) t->resizeRowsToContents();
}
BOOL CGridCtrl::SetColumnWidth(int nCol, int width)
{
    QTableWidget* t = T(this);
    if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
    t->setColumnWidth(nCol, width);
    return TRUE;
}
int CGridCtrl::GetColumnWidth(int nCol) const
{
    QTableWidget* t = T(this);
    return t && nCol >= 0 && nCol < t->columnCount() ? t->columnWidth(nCol) : 0;
}
BOOL CGridCtrl::SetRowHeight(int nRow, int height)
{
    QTableWidget* t = T(this);
    if (!t || nRow < 0 || nRow >= t->rowCount()) return FALSE;
    t->setRowHeight(nRow, height);
    return TRUE;
}
int CGridCtrl::GetRowHeight(int nRow) const
{
    QTableWidget* t = T(this);
    return t && nRow >= 0 && nRow < t->rowCount() ? t->rowHeight(nRow) : 0;
}
CCellID CGridCtrl::GetFocusCell() const
{
    QTableWidget* t = T(this);
    // A current position without an item counts as no focus and gives the invalid cell (-1, -1).
    return t && t->currentItem() ? CCellID(t->currentRow(), t->currentColumn()) : CCellID();
}
void CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    if (QTableWidget* t = T(this)) {
        const QSignalBlocker block(t);
        t->setCurrentCell(nRow, nCol);
    }
}
void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    QTableWidget* t = T(this);
    // item() answers null outside the table, so a wrong index scrolls nowhere.
    if (QTableWidgetItem* it = t ? t->item(nRow, nCol) : nullptr) t->scrollToItem(it);
}
void CGridCtrl::Refresh()
{
    // The cells are painted on the viewport, not on the table widget itself; update() queues the
    // repaint.
    if (QTableWidget* t = T(this)) t->viewport()->update();
}

// Refuses what a real user could not do: a disabled grid, or a fixed, read-only or outside cell.
BOOL CGridCtrl::FwUserEdit(int nRow, int nCol, LPCTSTR lpszText)
{
    QTableWidget* t = T(this);
    if (!t || !t->isEnabled() || !IsCellEditable(nRow, nCol)) return FALSE;
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    t->setCurrentCell(nRow, nCol);
    // Signals are left on here, so a changed text runs the handler connected in PreSubclassWindow
    // and reaches the parent.
    it->setText(Q(lpszText));  // itemChanged: the end of the edit
    return TRUE;
}

BOOL CGridCtrl::FwUserClick(int nRow, int nCol, BOOL bAdd)
{
    QTableWidget* t = T(this);
    if (!t || !t->isEnabled() || nRow < 0 || nCol < 0 || nRow >= t->rowCount() || nCol >= t->columnCount()) return FALSE;
    {
        const QSignalBlocker block(t);
        // Makes sure the cell has an item, without which GetFocusCell would report no focus; the
        // block keeps its creation from looking like an edit.
        Cell(t, nRow, nCol);
    }
    // Select adds the cell to the selection, ClearAndSelect replaces it; both move the current
    // cell.
    t->selectionModel()->setCurrentIndex(t->model()->index(nRow, nCol),
                                         bAdd ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    return TRUE;
}
BOOL CGridCtrl::FwUserDoubleClick(int nRow, int nCol)
{
    QTableWidget* t = T(this);
    // The click comes first, as with a mouse, and also proves t is not null before the signal is
    // raised.
    if (!FwUserClick(nRow, nCol)) return FALSE;
    emit t->cellDoubleClicked(nRow, nCol);
    return TRUE;
}

BOOL AfxUserEditGridCell(CWnd* pParent, int nID, int nRow, int nCol, const char* pszText)
{
    // A null parent, an unknown ID and a control of another class all end in FALSE.
    auto* g = dynamic_cast<CGridCtrl*>(pParent ? pParent->GetDlgItem(nID) : nullptr);
    return g && g->FwUserEdit(nRow, nCol, pszText);
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rGrid) { DDX_Control(pDX, nIDC, rGrid); }

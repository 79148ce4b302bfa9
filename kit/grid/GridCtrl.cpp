// The grid over a QTableWidget: fixed cells as grey, never editable cells.

#include "GridCtrl.h"

#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

namespace {

QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
CString C(const QString& s) { return CString(s.toUtf8().toStdString()); }

class FwGridWidget : public QTableWidget {
public:
    explicit FwGridWidget(QWidget* parent) : QTableWidget(parent)
    {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setTextElideMode(Qt::ElideRight);
        setWordWrap(false);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
};

struct RegisterGrid {
    RegisterGrid()
    {
        FwRegisterDialogWidgetClass("CGridCtrl", [](QWidget* p) -> QWidget* { return new FwGridWidget(p); });
        FwRegisterDialogControlClass("CGridCtrl", []() -> CWnd* { return new CGridCtrl; });
    }
} g_registerGrid;

QTableWidget* T(const CWnd* p) { return p ? qobject_cast<QTableWidget*>(FwWidgetOf(p)) : nullptr; }

Qt::Alignment AlignOf(UINT f)
{
    Qt::Alignment a = (f & DT_CENTER) ? Qt::AlignHCenter : (f & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (f & DT_VCENTER) ? Qt::AlignVCenter : (f & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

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

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_nRows(nRows), m_nCols(nCols), m_nFixedRows(nFixedRows), m_nFixedCols(nFixedCols), m_bEditable(TRUE)
{
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    auto* w = new FwGridWidget(FwContentOf(pParentWnd));
    w->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    if (!AfxAttachControl(this, w, pParentWnd, (int)nID)) {
        delete w;
        return FALSE;
    }
    FwData()->ownsWidget = true;
    FwData()->style = dwStyle | WS_CHILD;
    if (dwStyle & WS_VISIBLE) w->show();
    return TRUE;
}

void CGridCtrl::PreSubclassWindow()
{
    QTableWidget* t = T(this);
    if (!t || t->property("fwGridConnected").toBool()) {
        if (t) {
            SetRowCount(std::max(m_nRows, t->rowCount()));
            SetColumnCount(std::max(m_nCols, t->columnCount()));
        }
        return;
    }
    t->setProperty("fwGridConnected", true);
    // An edit the user committed: GVN_ENDLABELEDIT to the parent of whichever
    // object holds the grid now (a dialog member may take the place of the first).
    QObject::connect(t, &QTableWidget::itemChanged, t, [t](QTableWidgetItem* it) {
        auto* p = dynamic_cast<CGridCtrl*>(FwWndFromWidget(t));
        if (!p || !p->GetParent()) return;
        NM_GRIDVIEW nm{};
        nm.hdr.hwndFrom = p->m_hWnd;
        nm.hdr.idFrom = (UINT_PTR)p->GetDlgCtrlID();
        nm.hdr.code = GVN_ENDLABELEDIT;
        nm.iRow = it->row();
        nm.iColumn = it->column();
        FwDispatch(p->GetParent(), WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    });
    SetRowCount(m_nRows);
    SetColumnCount(m_nCols);
}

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
    m_nFixedRows = std::min(m_nFixedRows, nRows);
    return TRUE;
}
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
BOOL CGridCtrl::SetFixedRowCount(int n)
{
    if (n < 0) return FALSE;
    if (n > m_nRows) SetRowCount(n);
    m_nFixedRows = n;
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++) ApplyFlags(r, c);
    return TRUE;
}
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

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    if (!m_bEditable || nRow < m_nFixedRows || nCol < m_nFixedCols || nRow >= m_nRows || nCol >= m_nCols) return FALSE;
    return !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

void CGridCtrl::ApplyFlags(int nRow, int nCol)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return;
    const QSignalBlocker block(t);
    const bool fixed = nRow < m_nFixedRows || nCol < m_nFixedCols;
    const bool ro = it->data(Qt::UserRole + 1).toUInt() & GVIS_READONLY;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (!fixed) f |= Qt::ItemIsSelectable;
    if (!fixed && !ro && m_bEditable) f |= Qt::ItemIsEditable;
    it->setFlags(f);
    it->setBackground(fixed ? t->palette().button() : QBrush());
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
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
BOOL CGridCtrl::SetItem(const GV_ITEM* p)
{
    if (!p) return FALSE;
    if ((p->mask & GVIF_TEXT) && !SetItemText(p->row, p->col, p->strText)) return FALSE;
    if ((p->mask & GVIF_FORMAT) && !SetItemFormat(p->row, p->col, p->nFormat)) return FALSE;
    if ((p->mask & GVIF_STATE) && !SetItemState(p->row, p->col, p->state)) return FALSE;
    if ((p->mask & GVIF_PARAM) && !SetItemData(p->row, p->col, p->lParam)) return FALSE;
    return TRUE;
}
BOOL CGridCtrl::GetItem(GV_ITEM* p) const
{
    if (!p || p->row < 0 || p->col < 0 || p->row >= m_nRows || p->col >= m_nCols) return FALSE;
    if (p->mask & GVIF_TEXT) p->strText = GetItemText(p->row, p->col);
    if (p->mask & GVIF_FORMAT) p->nFormat = GetItemFormat(p->row, p->col);
    if (p->mask & GVIF_STATE) p->state = GetItemState(p->row, p->col);
    if (p->mask & GVIF_PARAM) p->lParam = GetItemData(p->row, p->col);
    return TRUE;
}
BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    if (!it) return FALSE;
    const QSignalBlocker block(t);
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
    ApplyFlags(nRow, nCol);
    return TRUE;
}
UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    QTableWidget* t = T(this);
    QTableWidgetItem* it = t && nRow >= 0 && nCol >= 0 && nRow < t->rowCount() && nCol < t->columnCount() ? t->item(nRow, nCol) : nullptr;
    UINT s = it ? it->data(Qt::UserRole + 1).toUInt() : 0;
    if (nRow < m_nFixedRows || nCol < m_nFixedCols) s |= GVIS_FIXED;
    return s;
}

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
        t->clear();
        t->setRowCount(0);
        t->setColumnCount(0);
    }
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    return TRUE;
}
BOOL CGridCtrl::DeleteNonFixedRows() { return SetRowCount(m_nFixedRows); }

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
    if (QTableWidgetItem* it = t ? t->item(nRow, nCol) : nullptr) t->scrollToItem(it);
}
void CGridCtrl::Refresh()
{
    if (QTableWidget* t = T(this)) t->viewport()->update();
}

BOOL CGridCtrl::FwUserEdit(int nRow, int nCol, LPCTSTR lpszText)
{
    QTableWidget* t = T(this);
    if (!t || !t->isEnabled() || !IsCellEditable(nRow, nCol)) return FALSE;
    QTableWidgetItem* it = Cell(t, nRow, nCol);
    t->setCurrentCell(nRow, nCol);
    it->setText(Q(lpszText));  // itemChanged: the end of the edit
    return TRUE;
}

BOOL AfxUserEditGridCell(CWnd* pParent, int nID, int nRow, int nCol, const char* pszText)
{
    auto* g = dynamic_cast<CGridCtrl*>(pParent ? pParent->GetDlgItem(nID) : nullptr);
    return g && g->FwUserEdit(nRow, nCol, pszText);
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rGrid) { DDX_Control(pDX, nIDC, rGrid); }

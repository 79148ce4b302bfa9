#pragma once
// CGridCtrl: the grid kit's editable grid (a QTableWidget), with fixed rows
// and columns, cell texts and formats, autosize and editable cells.
//
// Templates name it "CGridCtrl" (ctrlId as for any control). Cells the user
// edits send GVN_ENDLABELEDIT (NM_GRIDVIEW) to the parent; texts set by code
// notify nobody. Fixed cells are never editable.

#include "fw_commctrl.h"  // NM_DBLCLK
#include "fw_controls.h"
#include "fw_ddx.h"
#include "fw_gdi.h"
#include "kit_export.h"

#ifndef GVN_ENDLABELEDIT
#define GVN_BEGINLABELEDIT (0U - 100 - 5)
#define GVN_ENDLABELEDIT (0U - 100 - 6)
#define GVN_SELCHANGED (0U - 100 - 1)
#endif
#ifndef GVIF_TEXT
#define GVIF_TEXT 0x0001
#define GVIF_IMAGE 0x0002
#define GVIF_PARAM 0x0004
#define GVIF_STATE 0x0008
#define GVIF_BKCLR 0x0010
#define GVIF_FGCLR 0x0020
#define GVIF_FORMAT 0x0040
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_READONLY 0x0040
#define GVIS_FIXED 0x0080
#endif
#ifndef GVS_DEFAULT
#define GVS_DEFAULT 0
#define GVS_HEADER 1
#define GVS_DATA 2
#define GVS_BOTH 3
#endif
#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000
#endif

struct GV_ITEM {
    int row, col;
    UINT mask;
    UINT state;
    UINT nFormat;
    int iImage;
    COLORREF crBkClr;
    COLORREF crFgClr;
    LPARAM lParam;
    CString strText;
};

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

class KIT_API CCellID {
public:
    CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
    BOOL IsValid() const { return row >= 0 && col >= 0; }
    int row, col;
};

// A block of cells from (minRow, minCol) to (maxRow, maxCol), both included.
class KIT_API CCellRange {
public:
    CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
        : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol)
    {
    }
    BOOL IsValid() const { return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol; }
    BOOL InRange(int row, int col) const
    {
        return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
    }
    int GetMinRow() const { return m_nMinRow; }
    int GetMinCol() const { return m_nMinCol; }
    int GetMaxRow() const { return m_nMaxRow; }
    int GetMaxCol() const { return m_nMaxCol; }
    int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
    int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }

private:
    int m_nMinRow, m_nMinCol, m_nMaxRow, m_nMaxCol;
};

class KIT_API CGridCtrl : public CWnd {
    DECLARE_DYNCREATE(CGridCtrl)
public:
    CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
    using CWnd::Create;

    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }

    BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
    CString GetItemText(int nRow, int nCol) const;
    // DT_ flags: DT_CENTER / DT_RIGHT, DT_VCENTER / DT_BOTTOM; DT_END_ELLIPSIS.
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemState(int nRow, int nCol) const;

    void SetEditable(BOOL bEditable = TRUE);
    BOOL IsEditable() const { return m_bEditable; }
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL DeleteAllItems();
    BOOL DeleteNonFixedRows();

    void AutoSize();
    // GVS_DEFAULT / GVS_BOTH: every row and column, headers and data alike.
    void AutoSize(int nAutoSizeStyle);
    void AutoSizeColumns();
    void AutoSizeRows();
    BOOL SetColumnWidth(int nCol, int width);
    int GetColumnWidth(int nCol) const;
    BOOL SetRowHeight(int nRow, int height);
    int GetRowHeight(int nRow) const;

    // Colours (COLORREF 0x00BBGGRR): the area outside the cells, the lines
    // between cells, the text of fixed cells and the background of ordinary
    // cells; a cell's own background (SetItemBkColour, GVIF_BKCLR) wins over
    // the last. CLR_DEFAULT: the platform's colour.
    void SetGridBkColor(COLORREF clr);
    COLORREF GetGridBkColor() const { return m_crGridBk; }
    void SetGridLineColor(COLORREF clr);
    COLORREF GetGridLineColor() const { return m_crGridLine; }
    void SetFixedTextColor(COLORREF clr);
    COLORREF GetFixedTextColor() const { return m_crFixedText; }
    void SetTextBkColor(COLORREF clr);
    COLORREF GetTextBkColor() const { return m_crTextBk; }
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF clr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;  // CLR_DEFAULT when the cell has none

    // A row with the heading text in column 0, at nRow (the rows from nRow
    // on move down) or at the end for -1; answers its index, -1 when nRow
    // is outside the grid. Its cells are empty, without data or colour.
    int InsertRow(LPCTSTR strHeading, int nRow = -1);
    BOOL DeleteRow(int nRow);

    // The smallest block holding every selected cell (invalid when none is).
    CCellRange GetSelectedCellRange() const;
    BOOL IsCellSelected(int nRow, int nCol) const;
    BOOL IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);

    CCellID GetFocusCell() const;
    void SetFocusCell(int nRow, int nCol);
    void EnsureVisible(int nRow, int nCol);
    void Refresh();

    // The user's edit of a cell (FALSE when the cell cannot be edited):
    // the text is stored and GVN_ENDLABELEDIT sent, as an editor would.
    BOOL FwUserEdit(int nRow, int nCol, LPCTSTR lpszText);
    // The user's click on a cell (the focus moves there; bAdd keeps the
    // cells already selected, as Ctrl does) and double click (NM_DBLCLK
    // with the cell, NM_GRIDVIEW, to the parent). FALSE outside the grid.
    BOOL FwUserClick(int nRow, int nCol, BOOL bAdd = FALSE);
    BOOL FwUserDoubleClick(int nRow, int nCol);

    void PreSubclassWindow() override;

private:
    void ApplyFlags(int nRow, int nCol);
    void ApplyAllFlags();
    void ApplyGridColors();
    int m_nRows, m_nCols, m_nFixedRows, m_nFixedCols;
    BOOL m_bEditable;
    COLORREF m_crGridBk = CLR_DEFAULT, m_crGridLine = CLR_DEFAULT, m_crFixedText = CLR_DEFAULT,
             m_crTextBk = CLR_DEFAULT;
};

// A user's edit of a grid cell of the dialog pParent.
KIT_API BOOL AfxUserEditGridCell(CWnd* pParent, int nID, int nRow, int nCol, const char* pszText);

// The grid kit's exchange: rGrid takes the place of the template's grid nIDC.
KIT_API void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rGrid);

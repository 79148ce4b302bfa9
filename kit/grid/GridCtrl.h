#pragma once
// CGridCtrl: the grid kit's editable grid (a QTableWidget), with fixed rows
// and columns, cell texts and formats, autosize and editable cells.
//
// Templates name it "CGridCtrl" (ctrlId as for any control). Cells the user
// edits send GVN_ENDLABELEDIT (NM_GRIDVIEW) to the parent; texts set by code
// notify nobody. Fixed cells are never editable.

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
    void AutoSizeColumns();
    void AutoSizeRows();
    BOOL SetColumnWidth(int nCol, int width);
    int GetColumnWidth(int nCol) const;
    BOOL SetRowHeight(int nRow, int height);
    int GetRowHeight(int nRow) const;

    CCellID GetFocusCell() const;
    void SetFocusCell(int nRow, int nCol);
    void EnsureVisible(int nRow, int nCol);
    void Refresh();

    // The user's edit of a cell (FALSE when the cell cannot be edited):
    // the text is stored and GVN_ENDLABELEDIT sent, as an editor would.
    BOOL FwUserEdit(int nRow, int nCol, LPCTSTR lpszText);

    void PreSubclassWindow() override;

private:
    void ApplyFlags(int nRow, int nCol);
    int m_nRows, m_nCols, m_nFixedRows, m_nFixedCols;
    BOOL m_bEditable;
};

// A user's edit of a grid cell of the dialog pParent.
KIT_API BOOL AfxUserEditGridCell(CWnd* pParent, int nID, int nRow, int nCol, const char* pszText);

// The grid kit's exchange: rGrid takes the place of the template's grid nIDC.
KIT_API void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rGrid);

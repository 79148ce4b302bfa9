#pragma once
// The six material library dialogs: the document's table of one material
// kind as an editable grid (row 0 the header, row r record r - 1), with
// rows added, inserted and deleted, the table rebuilt from the grid on OK,
// a draw button, and for four kinds the exchange with library files.
//
// One implementation serves every kind; what differs (columns, formats,
// texts, ids, the table, the role list) is one row of a table of kinds.
// The document changes only on OK: until then the dialog works on the
// grid, its used-index list and its own copies of the counters.
#include <set>
#include <string>
#include <vector>

#include "fw_coll.h"
#include "fw_dialog.h"
#include "GridCtrl.h"

#include "SkarvelExport.h"

class CSkarvelDoc;
class CQVDrwGeneral;
struct SkarvelMaterialKindInfo;

class CSKARVEL_API CQVMaterialDlg : public CDialog
{
    DECLARE_DYNAMIC(CQVMaterialDlg)

public:
    CSkarvelDoc* m_pSlopeDoc;
    CGridCtrl m_Grid;
    int m_nNameCounter;
    // The material index of every object of the kind, in role-list order.
    CArray<int, int> m_aUsedIndex;

    // The kind (0-5, numbered as the material kinds) and its table row.
    int GetKind() const;
    const SkarvelMaterialKindInfo& GetKindInfo() const { return m_info; }
    // The kind's current type as the dialog will store it on OK (-1 for
    // soil layers, which have none); insert and delete shift it.
    int GetCurrentType() const { return m_nCurType; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void InitGrid();
    void DeleteMaterialRow(int nIndex);
    void ShiftUsedIndexes(int nFirst);

    afx_msg void OnAdd();
    afx_msg void OnInsert();
    afx_msg void OnDelete();
    afx_msg void OnDraw();
    afx_msg void OnImport();
    afx_msg void OnExport();

protected:
    explicit CQVMaterialDlg(int nKind);
    void DoDataExchange(CDataExchange* pDX) override;

    // The value of a value cell: the exact value behind an untouched text,
    // else the text read strictly (empty: 0). FALSE for a text that is no
    // finite number; the prompt is then shown and the focus put on the cell.
    BOOL ReadValueCell(int nRow, int nCol, double* pValue);
    // Every value cell of every row read (row-major, columns in order);
    // FALSE after the first refusal.
    BOOL ReadAllValues(std::vector<double>& values);
    void SetValueCell(int nRow, int nCol, double value);
    // The new row's name, and for soil layers its random colour.
    void FillNewRow(int nRow);
    // Recolours the soil areas of one record to the colour (soil layers).
    void RecolourAreas(int nIndex, COLORREF color);

    const SkarvelMaterialKindInfo& m_info;
    int m_nCurType;
    std::vector<CQVDrwGeneral*> m_aObjects; // the role list's objects, as m_aUsedIndex
    std::set<CQVDrwGeneral*> m_recoloured;  // soil areas a double click recoloured
    BOOL m_bAccepted;

    DECLARE_MESSAGE_MAP()
};

class CSKARVEL_API CQVDefineSoilLayerDlg : public CQVMaterialDlg
{
    DECLARE_DYNAMIC(CQVDefineSoilLayerDlg)
public:
    CQVDefineSoilLayerDlg();
    afx_msg void OnGridDblClk(NMHDR* pNotifyStruct, LRESULT* pResult);

protected:
    DECLARE_MESSAGE_MAP()
};

#define SKARVEL_DECLARE_MATERIAL_DLG(CLASS)                                                                  \
    class CSKARVEL_API CLASS : public CQVMaterialDlg                                                         \
    {                                                                                                        \
        DECLARE_DYNAMIC(CLASS)                                                                               \
    public:                                                                                                  \
        CLASS();                                                                                             \
                                                                                                             \
    protected:                                                                                               \
        DECLARE_MESSAGE_MAP()                                                                                \
    };

SKARVEL_DECLARE_MATERIAL_DLG(CQVDefineSoilNailDlg)
SKARVEL_DECLARE_MATERIAL_DLG(CQVDefineSoilAnchorDlg)
SKARVEL_DECLARE_MATERIAL_DLG(CQVDefineAntiSlidePileDlg)
SKARVEL_DECLARE_MATERIAL_DLG(CQVDefineRetainingWallDlg)
SKARVEL_DECLARE_MATERIAL_DLG(CQVDefineGeoTextileDlg)
#undef SKARVEL_DECLARE_MATERIAL_DLG

// Runs the material dialog of the kind (0-5) on the document, as the
// document's material commands and the define buttons do; one undo
// snapshot when it ended with OK. Answers the dialog's result (IDCANCEL
// for a kind outside 0-5).
CSKARVEL_API INT_PTR SkarvelRunMaterialDialog(CSkarvelDoc& doc, int nKind);

// One record of a library file: the values of the kind's value columns in
// column order, the name as UTF-8, the colour for soil layers.
struct SkarvelLibraryRecord
{
    int red = 0, green = 0, blue = 0;
    CString name;
    std::vector<double> values;
};

// The library file's bytes (CP936, CR LF) for the records of the kind.
CSKARVEL_API std::string SkarvelFormatLibrary(int nKind, const std::vector<SkarvelLibraryRecord>& records);
// Parses a whole library file of the kind (LF or CR LF). FALSE for a
// damaged, truncated or unreadable file; records is then left empty.
CSKARVEL_API BOOL SkarvelParseLibrary(int nKind, const std::string& bytes, std::vector<SkarvelLibraryRecord>& records);

#pragma once
// The quick-select dialog: builds a selection by one condition on one
// property of an object family (all objects, or one class of the drawing).
//
// The caller sets m_pDoc and runs the dialog. It works on its own selection
// list, taken from the document's selected objects when it opens; Apply
// changes that list by the matches and highlights it. After the dialog the
// caller owns m_pSelection (it highlights it on IDOK) and deletes it, on OK
// and on Cancel alike.

#include <vector>

#include "fw_commctrl.h"
#include "fw_core.h"
#include "fw_dialog.h"

#include "QVQuickSelect.h"
#include "QVViewMath.h"
#include "VorlaneExport.h"

class CQVDoc;

enum
{
    IDD_QV_QUICKSELECT_DLG = 264
};

class VORLANE_API CQVQuickSelectDlg : public CDialog
{
public:
    explicit CQVQuickSelectDlg(CWnd* pParent = nullptr);

    CQVDoc* m_pDoc = nullptr;
    CQVDrwList* m_pSelection = nullptr; // the working selection; the caller deletes it

    CComboBox m_cbFamily;     // 1063
    CListBox m_lbProperty;    // 1000
    CComboBox m_cbOperator;   // 1001
    CEdit m_edValue;          // 1015: integer, real and text values
    CComboBox m_cbValue;      // 1072: choices
    CComboBoxEx m_cbValueEx;  // 1073: choices with images
    CString m_strCount;       // 1075
    int m_nSource = -1;       // 1068 "所有的图形对象" 0, 1069 "当前选择集" 1
    int m_bIncludeHidden = 0; // 1064
    int m_nOperation = -1;    // 1065 new 0, 1066 remove 1, 1067 add 2

    // Copies of the families the document handed over, in order.
    std::vector<tagQV_QS_ITEM> m_Families;

    BOOL OnInitDialog() override;
    void OnOK() override;

    void FillFamilies();
    // The document's family callback; lUser is the dialog.
    static int AddFamilyCallBack(const tagQV_QS_ITEM* pFamily, long lUser);
    static CString GetOperatorName(int nOperator);
    // The condition of the chosen family, property, operator and value;
    // FALSE (and nothing filled) unless all three are chosen.
    BOOL GetSelectedItem(tagQV_QS_SELECTED_ITEM* pItem);
    // String 42130 with the number of objects in the selection and how many
    // of them are hidden.
    CString FormatCount() const;
    void EnableApply(BOOL bEnable);
    BOOL IsApplyEnabled();

    afx_msg void OnSelchangeComboFamily();
    afx_msg void OnSelchangeListProperty();
    afx_msg void OnButtonApply();
    afx_msg void OnChangeValue();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The chosen property, or NULL.
    const tagQV_QS_PROPERTY* SelectedProperty();

    DECLARE_MESSAGE_MAP()
};

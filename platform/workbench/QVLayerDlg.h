#pragma once
// The layer dialog: new, delete and rename layers, and switch their
// visibility and colour, on a copy of the document's layer manager. On OK
// the copy replaces the document's manager and the document is told of
// every rename, visibility change and colour change; Cancel discards the
// copy.

#include "fw_commctrl.h"
#include "fw_core.h"
#include "fw_dialog.h"

#include "VorlaneExport.h"

class CQVDoc;
class CQVLayer;
class CQVLayerManager;

enum
{
    IDD_QV_LAYER_DLG = 278,
    IDB_QV_LAYER_BULBS = 200 // four 16 x 16 images: 0 off, 1 on
};

class VORLANE_API CQVLayerDlg : public CDialog
{
public:
    explicit CQVLayerDlg(CWnd* pParent = nullptr);
    ~CQVLayerDlg() override;

    // Copies the document's layers and remembers its current layer's name.
    void SetDocument(CQVDoc* pDoc);

    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnClickListLayer(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnButtonNew();
    afx_msg void OnButtonDelete();
    afx_msg void OnBeginLabelEditListLayer(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEditListLayer(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChangedListLayer(NMHDR* pNMHDR, LRESULT* pResult);

    CQVLayerManager* GetLayerCopy() const { return m_pLayerManager; }

    CListCtrl m_ListLayer; // 1014

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // A rename made in the dialog; a chain (A to B, then B to C) stays one pair.
    void RecordRename(const CString& strOld, const CString& strNew);
    void RecordVisibilityChange(const CString& strName);
    void RecordColorChange(const CString& strName);
    // The name the document knows the layer now called strName by: renames
    // reach the document only on OK.
    CString OriginalName(const CString& strName) const;
    // "Layer%d" from nFirst up, naming no layer of the copy and no layer
    // the document still knows under a name renamed away.
    CString FreeLayerName(int nFirst) const;

    CQVDoc* m_pDoc = nullptr;
    CQVLayerManager* m_pLayerManager = nullptr; // the copy
    CString m_strCurLayer;                      // the document's current layer when the dialog opened
    CImageList m_ImageList;
    int m_bDeleteLayerManager = 1;              // the dialog still owns the copy
    CStringArray m_arOldNames, m_arNewNames;    // renames, in order
    CStringArray m_arVisibilityChanged;
    CStringArray m_arColorChanged;

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CBCGColorButton: a dialog button that shows a colour and, when pressed,
// offers a palette in columns, an automatic entry and other colours (through
// CColorDialog). After a choice the parent gets BN_CLICKED and GetColor()
// answers the chosen colour (the automatic entry answers its own colour,
// and IsAutomatic() is TRUE). Templates name it "CBCGColorButton".
//
// The palette is a modal question (QVMODAL_COLORPOPUP: m_nID the control's
// id, m_crInitial the colour shown) answered with one of BCGCOLOR_CHOSE_*;
// for BCGCOLOR_CHOSE_COLOR the colour is m_crResult. The default palette is
// the twenty colours of the system palette.

#include "bcg_toolbar.h"
#include "fw_controls.h"
#include "fw_modal.h"
#include "kit_export.h"

#include <vector>

enum {
    BCGCOLOR_CHOSE_NONE = 0,       // closed without a choice
    BCGCOLOR_CHOSE_COLOR = 1,      // a colour of the palette (m_crResult)
    BCGCOLOR_CHOSE_AUTOMATIC = 2,  // the automatic entry
    BCGCOLOR_CHOSE_OTHER = 3,      // "other colours": the colour dialog follows
};

// What the palette popup shows (the colour button's and the colour menu's).
struct FwColorPopupSpec {
    std::vector<COLORREF> colors;
    std::vector<CString> names;  // a tip per colour (empty: none)
    int nColumns = 5;
    bool bAuto = false;
    CString strAuto;
    bool bOther = false;
    CString strOther;
    bool bDocColors = false;
    CString strDocColors;  // the label of the document-colours section
};
// Asks the modal answerer (QVMODAL_COLORPOPUP, m_nID nID, m_crInitial
// crInitial, m_pObject pObject); the real popup opens below pAnchor. Answers
// a BCGCOLOR_CHOSE_ code, with the colour in *pResult for BCGCOLOR_CHOSE_COLOR.
KIT_API int FwRunColorPopup(CWnd* pAnchor, UINT nID, COLORREF crInitial, void* pObject,
                            const FwColorPopupSpec& spec, COLORREF* pResult);

class KIT_API CBCGColorButton : public CButton {
    DECLARE_DYNAMIC(CBCGColorButton)
public:
    CBCGColorButton();
    ~CBCGColorButton() override;

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF color);
    BOOL IsAutomatic() const { return m_bAutomatic; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void SetColumnsNumber(int nColumns);
    int GetColumnsNumber() const { return m_nColumns; }
    void SetPalette(const std::vector<COLORREF>& colors);
    const std::vector<COLORREF>& GetPalette() const { return m_Colors; }
    CString GetAutomaticLabel() const { return m_strAutoColorText; }
    CString GetOtherLabel() const { return m_strOtherText; }

    // The press: the palette, then (for "other") the colour dialog.
    void FwPress();
    void PreSubclassWindow() override;

protected:
    void UpdateSwatch();

    COLORREF m_Color;
    COLORREF m_ColorAutomatic;
    BOOL m_bAutomatic;
    BOOL m_bAutoEnabled;
    BOOL m_bOtherEnabled;
    CString m_strAutoColorText;
    CString m_strOtherText;
    int m_nColumns;
    std::vector<COLORREF> m_Colors;
};

// CBCGColorMenuButton: a bar button showing a colour that, when pressed,
// offers the same palette popup: a grid of named colours, an automatic
// entry, other colours (through CColorDialog) and a document-colours label.
// After a choice GetColor() answers it (the automatic entry its own colour,
// IsAutomatic() TRUE) and the bar's frame gets WM_COMMAND (MAKEWPARAM(id, 0),
// lParam 0). Colour names come from one registry for the whole process.
class KIT_API CBCGColorMenuButton : public CBCGToolbarMenuButton {
    DECLARE_DYNCREATE(CBCGColorMenuButton)
public:
    CBCGColorMenuButton();
    // An empty palette stands for the system palette's twenty colours.
    CBCGColorMenuButton(UINT uiCmdID, const CString& strText, const std::vector<COLORREF>& palette = {});
    ~CBCGColorMenuButton() override;
    void CopyFrom(const CBCGToolbarButton& src) override;

    COLORREF GetColor() const { return m_Color; }
    BOOL IsAutomatic() const { return m_bAutomatic; }
    // bNotify: every colour menu button of the same command, on any bar, shows it too.
    void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void SetColumnsNumber(int nColumns);
    int GetColumnsNumber() const { return m_nColumns; }
    const std::vector<COLORREF>& GetPalette() const { return m_Colors; }
    CString GetAutomaticLabel() const { return m_strAutoColorText; }
    CString GetOtherLabel() const { return m_strOtherText; }
    CString GetDocumentColorsLabel() const { return m_strDocColorsText; }
    BOOL IsDocumentColorsEnabled() const { return m_bDocColorsEnabled; }
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }

    // The colour-name registry (names are the popup's tips).
    static void SetColorName(COLORREF color, const CString& strName);
    static BOOL FwGetColorName(COLORREF color, CString& strName);

    // The press on a bar: the palette, then (for "other") the colour dialog.
    BOOL FwOnClick(CBCGToolBar* pBar) override;

protected:
    void FwRefreshBars(BOOL bSameCommand);

    COLORREF m_Color;
    COLORREF m_ColorAutomatic;
    BOOL m_bAutomatic;
    BOOL m_bAutoEnabled;
    BOOL m_bOtherEnabled;
    BOOL m_bDocColorsEnabled;
    CString m_strAutoColorText;
    CString m_strOtherText;
    CString m_strDocColorsText;
    int m_nColumns;
    std::vector<COLORREF> m_Colors;
};

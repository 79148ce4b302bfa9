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

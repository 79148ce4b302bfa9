#pragma once
// The property bar of the main frame (toolbar 236, docked at the top or the
// bottom): the layer, colour, stage and type that new objects receive, shown
// for the active view's document. A change in a control sends its command
// to the active view.

#include "bcgcb.h"
#include "bcg_colorbutton.h"
#include "VorlaneExport.h"

#include <vector>

class CQVView;
class CQVDoc;
class CQVDrwGeneral;
class CQVLayerComboBox;
class CQVStageComboBox;
class CQVTypeComboBox;
class CBCGColorMenuButton;

// One colour of the property bar's colour menu.
struct QVPALETTECOLOR
{
    const char* pszName;
    COLORREF color;
};

// The 40 colours of the colour menu, in menu order.
VORLANE_API const QVPALETTECOLOR* QVGetPropertyBarPalette(int* pCount);

// The bar's combo buttons: each copy the kit keeps makes its own combo
// class. Made by class when the kit re-creates a bar's buttons.
class VORLANE_API CQVLayerComboBoxButton : public CBCGToolbarComboBoxButton
{
    DECLARE_DYNCREATE(CQVLayerComboBoxButton)

public:
    CQVLayerComboBoxButton();
    CQVLayerComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
};

class VORLANE_API CQVStageComboBoxButton : public CBCGToolbarComboBoxButton
{
    DECLARE_DYNCREATE(CQVStageComboBoxButton)

public:
    CQVStageComboBoxButton();
    CQVStageComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
};

class VORLANE_API CQVTypeComboBoxButton : public CBCGToolbarComboBoxButton
{
    DECLARE_DYNCREATE(CQVTypeComboBoxButton)

public:
    CQVTypeComboBoxButton();
    CQVTypeComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
};

class VORLANE_API CQVPropertyBar : public CBCGToolBar
{
    DECLARE_DYNCREATE(CQVPropertyBar)

public:
    CQVPropertyBar();
    virtual ~CQVPropertyBar();

    // The kit's step when the bar's buttons come from toolbar 236: the four
    // controls take the places of their buttons.
    void OnReset() override;

    // ------------------------------------------------ virtual operations, in this order
    // Binds the view and its document (both NULL for no view) and refills
    // the controls; the colour shows the document's current colour, white
    // without a view.
    virtual void SetCurrentView(CQVView* pView);
    // Stamps the layer, stage, type and colour shown on a new object. TRUE.
    virtual BOOL AssignProperty(CQVDrwGeneral* pObj);

    // The bar's controls; NULL without a window or without the button.
    CBCGColorMenuButton* GetColorMenuButton();
    CQVLayerComboBox* GetLayerComboBox();
    CQVStageComboBox* GetStageComboBox();
    CQVTypeComboBox* GetTypeComboBox();

    // New buttons for the bar (the caller deletes them; the kit keeps copies).
    CQVLayerComboBoxButton* CreateLayerButton();
    CBCGColorMenuButton* CreateColorButton();
    CQVStageComboBoxButton* CreateStageButton();
    CQVTypeComboBoxButton* CreateTypeButton();

    CQVView* GetCurrentView() const { return m_pView; }
    // A document being destroyed: a bar bound to it is unbound.
    void ForgetDocument(CQVDoc* pDoc);

protected:
    // The combo of the first button of command nID, or NULL.
    CComboBox* ComboOf(UINT nID) const;
    // The image the bar's resource gives command nID (-1: none).
    int ImageOf(UINT nID) const;

    CQVView* m_pView; // NULL when none
    CQVDoc* m_pDoc;   // the view's document
    // The colour menu's palette, made on first use. The client images are
    // true colour, so a list of colours stands for the logical palette.
    std::vector<COLORREF> m_Palette;
    int m_nColors;
};

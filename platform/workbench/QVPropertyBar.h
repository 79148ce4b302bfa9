#pragma once
// The property bar of the main frame (toolbar 236, docked at the top or the
// bottom). For now a bar without controls: it remembers the view it is
// pointed at, and new objects keep the document's current properties.

#include "bcgcb.h"
#include "VorlaneExport.h"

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

class VORLANE_API CQVPropertyBar : public CBCGToolBar
{
    DECLARE_DYNCREATE(CQVPropertyBar)

public:
    CQVPropertyBar();
    virtual ~CQVPropertyBar();

    // Stores the view and its document (both NULL for no view).
    virtual void SetCurrentView(CQVView* pView);
    // A bar without controls changes nothing and answers TRUE.
    virtual BOOL AssignProperty(CQVDrwGeneral* pObj);

    // The bar's controls; NULL while it has none.
    CBCGColorMenuButton* GetColorMenuButton();
    CQVLayerComboBox* GetLayerComboBox();
    CQVStageComboBox* GetStageComboBox();
    CQVTypeComboBox* GetTypeComboBox();

    CQVView* GetCurrentView() const { return m_pView; }

protected:
    CQVView* m_pView; // NULL when none
    CQVDoc* m_pDoc;   // the view's document
    // Not built yet: the layer, stage, colour and type controls and their palette
};

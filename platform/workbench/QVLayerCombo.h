#pragma once
// The property bar's combos.
//
// CQVLayerComboBox: the layer combo. Each item is a layer of
// the bound document, drawn with its on/off bulb, its colour swatch and its
// name; a click on the closed box's bulb switches the layer, a click on its
// swatch recolours it, without opening the list.
#include "fw_core.h"
#include "fw_ui.h"
#include "fw_controls.h"
#include "fw_commctrl.h"

#include "VorlaneExport.h"

class CQVView;
class CQVDoc;
class CQVDrwGeneral;
class CQVLayer;

class VORLANE_API CQVLayerComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CQVLayerComboBox)

public:
    CQVLayerComboBox();
    ~CQVLayerComboBox() override;

    // An owner-drawn drop-down list.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ------------------------------------------------ virtual operations, in this order
    // Binds the view and its document and refills the list, selecting the
    // document's current layer; empty without a view.
    virtual void SetCurrentView(CQVView* pView);
    // Gives the object the selected layer's name; without a selection the
    // object keeps its layer. TRUE.
    virtual BOOL AssignProperty(CQVDrwGeneral* pObj);
    // Selects the first visible layer, or index 0 when none is.
    virtual void SetToVisibleLayer();

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // A left click on the closed box at a client point. TRUE when the bulb
    // or the swatch took it; FALSE for the default handling (the list opens).
    BOOL HandleClick(CPoint point);

    CQVView* GetCurrentView() const { return m_pView; }

protected:
    // The layer at the current selection, or NULL.
    CQVLayer* SelectedLayer() const;
    // A layer edit is document content: saved and undoable.
    void LayerEdited();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CQVView* m_pView;
    CQVDoc* m_pDoc;
};

// The stage combo (one item per flat stage index) and the type combo, both
// extended combos filled by the bound document.
class VORLANE_API CQVStageComboBox : public CComboBoxEx
{
    DECLARE_DYNAMIC(CQVStageComboBox)

public:
    CQVStageComboBox();
    ~CQVStageComboBox() override;

    // Binds the view and its document and refills the list, selecting the
    // document's current stage index; empty without a view.
    virtual void SetCurrentView(CQVView* pView);
    // Gives the object the selected index's stage pair as its add stage;
    // without a selection the object keeps its stage. TRUE.
    virtual BOOL AssignProperty(CQVDrwGeneral* pObj);

protected:
    CQVView* m_pView;
    CQVDoc* m_pDoc;
};

class VORLANE_API CQVTypeComboBox : public CComboBoxEx
{
    DECLARE_DYNAMIC(CQVTypeComboBox)

public:
    CQVTypeComboBox();
    ~CQVTypeComboBox() override;

    // As the stage combo, with the document's types and current type.
    virtual void SetCurrentView(CQVView* pView);
    // Gives the object the selected type; without a selection it keeps its
    // type. TRUE.
    virtual BOOL AssignProperty(CQVDrwGeneral* pObj);

protected:
    CQVView* m_pView;
    CQVDoc* m_pDoc;
};

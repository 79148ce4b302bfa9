#pragma once
// CSkarvelView: the view of slope documents. Everything that makes a view
// work is the platform's; this class adds the first show of a new slope
// document (its chart frame, a view of the whole frame, and the module's
// snap, colour and load-coordinate defaults) and the handlers that start
// the module's commands.
#include "QVView.h"
#include "SkarvelExport.h"

class CSkarvelDoc;

class CSKARVEL_API CSkarvelView : public CQVView
{
    DECLARE_DYNCREATE(CSkarvelView)

protected:
    CSkarvelView();

public:
    ~CSkarvelView() override;

    // A document read from a file or a snapshot keeps what it holds; a new
    // one gets its chart frame and the module's defaults.
    void OnInitialUpdate() override;

    CSkarvelDoc* GetSlopeDocument() const;

    // The analysis-settings command made current and its dialog run,
    // unless it is current already.
    void OnAnalysisSetting();

    // The draw commands (SkarvelViewDraw.cpp). A kind without materials
    // shows the material-undefined dialog and starts nothing; a cancelled
    // choice starts nothing either.
    void OnDrawOutLine();
    void OnDrawWaterLevelLine();
    void OnDrawSoilNail();
    void OnDrawSoilAnchor();
    void OnDrawAntiSlidePile();
    void OnDrawRetainingWall();
    void OnDrawGeoTextile();
    void OnDrawConcentrationLoad();
    // The platform's strip-load command, in the document's first view.
    void OnDrawDistributedLoad();
    void OnDrawCustomSlipSurface();

protected:
    // The first show's zoom to the extents ran at the size the child frame
    // had then, which is not yet the size it is shown at (the frame is
    // shown and maximised afterwards): each resize the user has not seen
    // yet zooms again, so the model fits the window it first appears in.
    // The first paint of the visible view ends that; a user's resize then
    // leaves the window as it is.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();

    BOOL m_bFirstZoomPending = FALSE;

    DECLARE_MESSAGE_MAP()
};

enum
{
    ID_SKARVEL_DRAW_OUTLINE = 62001,
    ID_SKARVEL_DRAW_WATERLEVEL = 62002,
    ID_SKARVEL_DRAW_SOILNAIL = 62004,
    ID_SKARVEL_DRAW_SOILANCHOR = 62005,
    ID_SKARVEL_DRAW_ANTISLIDEPILE = 62006,
    ID_SKARVEL_DRAW_RETAININGWALL = 62007,
    ID_SKARVEL_DRAW_GEOTEXTILE = 62008,
    ID_SKARVEL_DRAW_LOAD = 62009,
    ID_SKARVEL_DRAW_STRIPLOAD = 62010,
    ID_SKARVEL_DRAW_CUSTOM_SURFACE = 62012,
    ID_SKARVEL_ANALYSIS_SETTING = 65002
};

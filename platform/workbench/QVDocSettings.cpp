// The document's settings commands. Each copies its records into the
// dialog, opens it under the platform's resources (a module may use the same
// template ids), and on OK writes the records back. What follows the write
// is part of the behaviour: the limits and the snapping settings are model
// content (modified flag, undo snapshot); the display options are not.
#include "QVDoc.h"

#include "fw_string.h"

#include "QVElement.h"
#include "QVLocalResource.h"
#include "QVNode.h"
#include "QVPosition.h"
#include "QVSettingsDlgs.h"
#include "QVSimpleText.h"

namespace
{
// Update hints of the views.
constexpr LPARAM kHintRedraw = 0;
constexpr LPARAM kHintRebuildLists = 1;
constexpr LPARAM kHintRegenerate = 2;

// Opens the dialog with the platform's templates current.
INT_PTR RunDialog(CDialog& dlg)
{
    CQVLocalResource guard;
    return dlg.DoModal();
}

// The check boxes of the object-snap dialog and the mode bits they stand for.
struct OSnapBit
{
    int CQVOSnapDlg::*member;
    DWORD bit;
};
const OSnapBit kOSnapBits[] = {
    {&CQVOSnapDlg::m_bEndPoint, OSNAP_ENDPOINT},   {&CQVOSnapDlg::m_bMidPoint, OSNAP_MIDPOINT},
    {&CQVOSnapDlg::m_bQuarter, OSNAP_QUARTER},     {&CQVOSnapDlg::m_bNearest, OSNAP_NEAREST},
    {&CQVOSnapDlg::m_bCenter, OSNAP_CENTER},       {&CQVOSnapDlg::m_bNode, OSNAP_NODE},
    {&CQVOSnapDlg::m_bIntersection, OSNAP_INTERSECTION}, {&CQVOSnapDlg::m_bPoint, OSNAP_POINT},
};

// 1: drawing objects shown, finite-element objects hidden; 0 the reverse.
// One flag for every document of the process.
int g_bShowDrawingObjects = 1;
} // namespace

void CQVDoc::OnOptionLimits()
{
    const tagQVWINDOWRECT& window = GetUserDefinedWindowRect();
    CQVLimitsDlg dlg;
    dlg.m_dX1 = window.xmin;
    dlg.m_dY1 = window.ymin;
    dlg.m_dX2 = window.xmax;
    dlg.m_dY2 = window.ymax;
    if (RunDialog(dlg) != IDOK)
        return;
    tagQVWINDOWRECT rect = window;
    rect.xmin = dlg.m_dX1;
    rect.ymin = dlg.m_dY1;
    rect.xmax = dlg.m_dX2;
    rect.ymax = dlg.m_dY2;
    SetUserDefinedWindowRect(rect);
    UpdateAllViews(NULL, kHintRedraw);
    SetModifiedFlag();
    TakeUndoSnapshot();
}

void CQVDoc::OnToolsGridAndSnap()
{
    tagQVGRIDINFO grid = GetGridInfo();
    tagQVSNAPINFO snap = GetSnapInfo();
    CQVGridAndSnapDlg dlg;
    dlg.m_bShowGrid = grid.bShowGrid;
    dlg.m_dGridX = grid.dGridX;
    dlg.m_dGridY = grid.dGridY;
    dlg.m_bGridSnap = grid.bGridSnap;
    dlg.m_bAngleSnap = snap.bAngleSnap;
    dlg.m_dSnapAngle = snap.dSnapAngle;
    dlg.m_bOrtho = IsOrthoMode();
    if (RunDialog(dlg) != IDOK)
        return;
    grid.bShowGrid = dlg.m_bShowGrid;
    grid.dGridX = dlg.m_dGridX;
    grid.dGridY = dlg.m_dGridY;
    grid.bGridSnap = dlg.m_bGridSnap;
    snap.bAngleSnap = dlg.m_bAngleSnap;
    snap.dSnapAngle = dlg.m_dSnapAngle;
    SetGridInfo(grid);
    SetSnapInfo(snap);
    SetOrthoMode(dlg.m_bOrtho);
    UpdateAllViews(NULL, kHintRedraw);
    SetModifiedFlag();
    TakeUndoSnapshot();
}

void CQVDoc::OnToolsOSnap()
{
    tagQVSNAPINFO snap = GetSnapInfo();
    tagQVSIZEINFO size = GetSizeInfo();
    tagQVCOLORINFO color = GetColorInfo();
    CQVOSnapDlg dlg;
    for (const OSnapBit& b : kOSnapBits)
        dlg.*b.member = (snap.dwOSnapMode & b.bit) ? 1 : 0;
    dlg.m_nAperture = size.nAperturePixels;
    dlg.m_nMarkerSize = size.nMarkerPixels;
    dlg.m_color = QVFloatToColorref(color.fSnapMarker);
    if (RunDialog(dlg) != IDOK)
        return;
    // The other bits of the mode word are not the dialog's.
    for (const OSnapBit& b : kOSnapBits)
        snap.dwOSnapMode = (dlg.*b.member) ? (snap.dwOSnapMode | b.bit) : (snap.dwOSnapMode & ~b.bit);
    size.nAperturePixels = dlg.m_nAperture;
    size.nMarkerPixels = dlg.m_nMarkerSize;
    QVColorrefToFloat(dlg.m_color, color.fSnapMarker);
    SetSnapInfo(snap);
    SetSizeInfo(size);
    SetColorInfo(color);
    SetModifiedFlag();
    TakeUndoSnapshot();
}

void CQVDoc::OnOptionSetting()
{
    tagQVUNITINFO unit = GetUnitInfo();
    tagQVCOLORINFO color = GetColorInfo();
    tagQVFONTINFO font = GetFontInfo();
    CQVOptionSettingDlg dlg;
    dlg.m_nDecimals = unit.nDecimals;
    dlg.m_crBackground = QVFloatToColorref(color.fBackground);
    dlg.m_strFontName = FwCP936ToUtf8(font.szFaceName).c_str();
    dlg.m_bShowTip = IsTipOn();
    if (RunDialog(dlg) != IDOK)
        return;
    unit.nDecimals = dlg.m_nDecimals;
    QVColorrefToFloat(dlg.m_crBackground, color.fBackground);
    QVSetFontFaceName(font, dlg.m_strFontName);
    SetUnitInfo(unit);
    SetColorInfo(color);
    SetFontInfo(font);
    ShowTip(dlg.m_bShowTip);
    // New texts take the face as stored, cut where the record cut it.
    CQVSimpleText::SetDefaultTextFontName(FwCP936ToUtf8(font.szFaceName).c_str());
    UpdateAllViews(NULL, kHintRebuildLists);
}

void CQVDoc::OnOptionBoundary()
{
    tagQVSIZEINFO size = GetSizeInfo();
    CQVOptionBndDlg dlg;
    dlg.m_dDspSymbolSize = size.dDspSymbolSize;
    dlg.m_dUnitLoadSize = size.dUnitLoadSize;
    dlg.m_dSpringSymbolSize = size.dSpringSymbolSize;
    dlg.m_dPrpSymbolSize = size.dPrpSymbolSize;
    if (RunDialog(dlg) != IDOK)
        return;
    size.dDspSymbolSize = dlg.m_dDspSymbolSize;
    size.dUnitLoadSize = dlg.m_dUnitLoadSize;
    size.dSpringSymbolSize = dlg.m_dSpringSymbolSize;
    size.dPrpSymbolSize = dlg.m_dPrpSymbolSize;
    SetSizeInfo(size);
    UpdateAllViews(NULL, kHintRegenerate);
}

void CQVDoc::OnOptionPoint()
{
    CPointFormatDlg dlg;
    dlg.m_dPointSize = m_DrawSetting.dPointSize;
    if (RunDialog(dlg) != IDOK)
        return;
    m_DrawSetting.dPointSize = dlg.m_dPointSize;
    CQVPosition::SetSize(dlg.m_dPointSize);
    UpdateAllViews(NULL, kHintRegenerate);
}

void CQVDoc::OnOptionElementAndNode()
{
    CQVNodeElementFormatDlg dlg;
    dlg.m_bShowNodeNumber = m_DrawSetting.bShowNodeNumber;
    dlg.m_bShowElementNumber = m_DrawSetting.bShowElementNumber;
    dlg.m_bHideElementBorderWhenFill = m_DrawSetting.bHideElementBorderWhenFill;
    if (RunDialog(dlg) != IDOK)
        return;
    m_DrawSetting.bShowNodeNumber = dlg.m_bShowNodeNumber;
    m_DrawSetting.bShowElementNumber = dlg.m_bShowElementNumber;
    m_DrawSetting.bHideElementBorderWhenFill = dlg.m_bHideElementBorderWhenFill;
    CQVElement::ShowEleNum(dlg.m_bShowElementNumber);
    CQVElement::HideEleBorderWhenFill(dlg.m_bHideElementBorderWhenFill);
    CQVNode::ShowNodeNumber(dlg.m_bShowNodeNumber);
    UpdateAllViews(NULL, kHintRebuildLists);
}

void CQVDoc::OnToolsSwitchDrwFem()
{
    g_bShowDrawingObjects = !g_bShowDrawingObjects;
    ShowAllOjbects(g_bShowDrawingObjects, !g_bShowDrawingObjects, NULL);
    UpdateAllViews(NULL, kHintRebuildLists);
}

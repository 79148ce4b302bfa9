#pragma once
// CSkarvelGraphicSetting: a slope document's drawing defaults: the chart
// frame record and sixteen line styles. Made, it takes its values from the
// two defaults files (and writes them with the built-in values where they
// are missing); stored in the .slp file right after the graphic data, so a
// document keeps its own.
#include <cstddef>

#include "fw_archive.h"
#include "fw_object.h"
#include "fw_string.h"
#include "fw_types.h"

#include "QVGeometry.h"
#include "QVDrawStyle.h"
#include "SkarvelExport.h"

#define SKARVEL_GRAPH_TEXT_SIZE 128

// The chart-frame record, stored byte for byte (a sized record). Texts are
// code page 936, at most 127 bytes and their NUL.
struct GraphSetting
{
    int nSize;
    char szName[SKARVEL_GRAPH_TEXT_SIZE];
    BYTE reserved0[4];
    double dLowerLeftX;
    double dLowerLeftY;
    double dUpperRightX;
    double dUpperRightY;
    double dXMajorTickInterval;
    double dYMajorTickInterval;
    double dXMinorTickInterval;
    double dYMinorTickInterval;
    double dTitleHeight;
    double dTitleOffset;
    double dTickLabelHeight;
    double dTickLabelOffset;
    COLORREF crFrameColor;
    BYTE reserved1[4];
    double dMajorTickLength;
    double dMinorTickLength;
    int bShowMajorTicks;
    int bShowMinorTicks;
    int bShowMajorTickLabels;
    int bShowMinorTickLabels;
    char szXTitle[SKARVEL_GRAPH_TEXT_SIZE];
    char szYTitle[SKARVEL_GRAPH_TEXT_SIZE];
};

static_assert(sizeof(GraphSetting) == 528, "GraphSetting is stored byte for byte");
static_assert(offsetof(GraphSetting, szName) == 4 && offsetof(GraphSetting, dLowerLeftX) == 136 &&
                  offsetof(GraphSetting, dLowerLeftY) == 144 && offsetof(GraphSetting, dUpperRightX) == 152 &&
                  offsetof(GraphSetting, dUpperRightY) == 160 && offsetof(GraphSetting, dXMajorTickInterval) == 168 &&
                  offsetof(GraphSetting, dYMajorTickInterval) == 176 &&
                  offsetof(GraphSetting, dXMinorTickInterval) == 184 &&
                  offsetof(GraphSetting, dYMinorTickInterval) == 192 && offsetof(GraphSetting, dTitleHeight) == 200 &&
                  offsetof(GraphSetting, dTitleOffset) == 208 && offsetof(GraphSetting, dTickLabelHeight) == 216 &&
                  offsetof(GraphSetting, dTickLabelOffset) == 224 && offsetof(GraphSetting, crFrameColor) == 232 &&
                  offsetof(GraphSetting, dMajorTickLength) == 240 && offsetof(GraphSetting, dMinorTickLength) == 248 &&
                  offsetof(GraphSetting, bShowMajorTicks) == 256 && offsetof(GraphSetting, bShowMinorTicks) == 260 &&
                  offsetof(GraphSetting, bShowMajorTickLabels) == 264 &&
                  offsetof(GraphSetting, bShowMinorTickLabels) == 268 && offsetof(GraphSetting, szXTitle) == 272 &&
                  offsetof(GraphSetting, szYTitle) == 400,
              "GraphSetting field offsets");

// The built-in chart-frame record.
CSKARVEL_API GraphSetting SkarvelDefaultGraphSetting();

// Indexes of the sixteen line styles.
enum
{
    SKARVEL_STYLE_OUTLINE = 0,
    SKARVEL_STYLE_WATERLEVEL = 1,
    SKARVEL_STYLE_SOILNAIL = 3,
    SKARVEL_STYLE_ANCHOR_FREE = 4,
    SKARVEL_STYLE_ANCHOR_ANCHORED = 5,
    SKARVEL_STYLE_ANTISLIDEPILE = 6,
    SKARVEL_STYLE_RETAININGWALL = 7,
    SKARVEL_STYLE_GEOTEXTILE = 8,
    SKARVEL_STYLE_SLIDEARC = 11,
    SKARVEL_STYLE_PLINE = 12,
    SKARVEL_STYLE_DANGEROUS_ARC = 13,
    SKARVEL_STYLE_DANGEROUS_PLINE = 14,
    SKARVEL_STYLE_JOINTPLINE = 15,
    SKARVEL_STYLE_COUNT = 16
};

// The built-in style of an index (0 to 15).
CSKARVEL_API CQVDrawStyle SkarvelDefaultDrawStyle(int index);

class CSKARVEL_API CSkarvelGraphicSetting : public CObject
{
    DECLARE_SERIAL(CSkarvelGraphicSetting)

public:
    // The built-in values, then the two defaults files ("d:\Graph.set",
    // "d:\Graphic.set", through the drive resolver).
    CSkarvelGraphicSetting();
    ~CSkarvelGraphicSetting() override;

    void Serialize(CArchive& ar) override;

    COLORREF GetOutLineColor() const { return m_DrawStyle[SKARVEL_STYLE_OUTLINE].m_crColor; }
    void SetOutLineColor(COLORREF c) { m_DrawStyle[SKARVEL_STYLE_OUTLINE].m_crColor = c; }
    float GetOutLineThickness() const { return m_DrawStyle[SKARVEL_STYLE_OUTLINE].m_fWidth; }
    void SetOutLineThickness(float w) { m_DrawStyle[SKARVEL_STYLE_OUTLINE].m_fWidth = w; }
    COLORREF GetWaterLevelLineColor() const { return m_DrawStyle[SKARVEL_STYLE_WATERLEVEL].m_crColor; }
    void SetWaterLevelLineColor(COLORREF c) { m_DrawStyle[SKARVEL_STYLE_WATERLEVEL].m_crColor = c; }
    float GetWaterLevelLineThickness() const { return m_DrawStyle[SKARVEL_STYLE_WATERLEVEL].m_fWidth; }
    void SetWaterLevelLineThickness(float w) { m_DrawStyle[SKARVEL_STYLE_WATERLEVEL].m_fWidth = w; }

    QVPoint2<double> GetFrameLowerLeft() const;
    QVPoint2<double> GetFrameUpperRight() const;
    // The whole record, by value.
    GraphSetting GetGraphSetting() const { return m_GraphSetting; }

    // The defaults files. The paths may name a drive ("d:\Graph.set"): they
    // go through the drive resolver. A missing file is written with the
    // values in memory. A line changes the values in memory only when all
    // of it reads; corners out of order keep the previous corners. Writers
    // replace the file whole, never leaving half of one, and answer whether
    // they wrote it.
    void LoadGraphSettings(CString path);
    BOOL SaveGraphSettings(CString path);
    void LoadGraphicSettings(CString path);
    BOOL SaveGraphicSettings(CString path);

    // Read and written directly by their users, by field and index.
    GraphSetting m_GraphSetting;
    CQVDrawStyle m_DrawStyle[SKARVEL_STYLE_COUNT];
};

#define SKARVEL_GRAPH_SET_PATH "d:\\Graph.set"
#define SKARVEL_GRAPHIC_SET_PATH "d:\\Graphic.set"

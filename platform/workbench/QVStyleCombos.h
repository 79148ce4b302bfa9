#pragma once
// The font chooser and the owner-drawn line-style and marker-style choosers
// of the property pages and settings dialogs.
#include "fw_core.h"
#include "fw_ui.h"
#include "fw_controls.h"
#include "fw_gdi.h"

#include "VorlaneExport.h"

// The installed TrueType families, enumerated once per process and cached.
class VORLANE_API CQVFontComboBox : public CComboBox
{
public:
    CQVFontComboBox() = default;

    void BuildFonts();
    static int CALLBACK EnumTruetypeFontCallBackEx(const LOGFONT* lpelfe, const TEXTMETRIC* lpntme, DWORD FontType,
                                                   LPARAM lParam);

    static CStringArray m_arFontsName;
    static int m_bInit;
};

// Items 0 to 4: the pen styles solid, dash, dot, dash-dot, dash-dot-dot.
class VORLANE_API CQVLineStyleComboBox : public CComboBox
{
public:
    CQVLineStyleComboBox() = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    // Adds the style items, then attaches as any control.
    void PreSubclassWindow() override;
};

// Items 0 to 10: the marker styles of a point.
class VORLANE_API CQVPointStyleComboBox : public CComboBox
{
public:
    CQVPointStyleComboBox() = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    // Adds the style items, then attaches as any control.
    void PreSubclassWindow() override;
};

#pragma once
// The analysis-settings dialog's logic without its window: what its lists
// hold and select when it opens, when the user switches between searching
// and verifying or picks another surface, and what OK stores in the graphic
// data. The dialog shows these members in its controls and reads them back;
// keeping the rules here lets them be checked without a window.
//
// The dialog can stay open (hidden) while the user works in the view, and
// undo or redo then replaces the graphic data. The form therefore keeps no
// pointer to it: every operation takes the document's current graphic data,
// and OK stores only into the surfaces the lists showed.
#include <vector>

#include "fw_string.h"
#include "fw_types.h"

#include "SkarvelExport.h"

class CSkarvelGraphicData;
class CQVDrwGeneral;

class CSKARVEL_API CQVAnalysisSettingForm
{
public:
    enum Mode
    {
        MODE_SEARCH = 0, // radio 4154
        MODE_VERIFY = 1  // radio 4155
    };
    enum StoreResult
    {
        STORED,   // the graphic data holds the form's values
        REFUSED,  // a value is out of range: the refusal's string id is given
        REFILLED  // the document's surfaces changed meanwhile: the form shows them afresh, nothing stored
    };

    CQVAnalysisSettingForm();

    // Opening: the lists and values of the stored settings.
    void Open(const CSkarvelGraphicData& gd);
    // Showing the hidden dialog again: refills it when the document's
    // surfaces no longer match what the lists show. TRUE when it refilled.
    BOOL Reshow(const CSkarvelGraphicData& gd);
    // "搜索最危险滑动面".
    void OnSearch();
    // "验算指定滑动面", with the stored settings of the graphic data.
    void OnVerify(const CSkarvelGraphicData& gd);
    // A new selection of the surface list.
    void OnSurfaceChanged(int index);
    // Earthquake on or off: the seismic coefficient follows.
    void OnEarthquake(BOOL on);
    // OK: the values into the graphic data, in the dialog's order.
    StoreResult Store(CSkarvelGraphicData& gd, UINT* refusal);

    // The method names of the lists, by method number (empty when none).
    static const char* MethodName(int method);
    // The method a list text stands for, -1 for another text.
    static int MethodOfName(const CString& name);

    // ---------------------------------------------------------------- what the controls show
    int m_nMode;
    std::vector<CString> m_Surfaces; // combo 4032
    int m_nSurface;                  // its selection, -1 none
    std::vector<CString> m_Methods;  // combo 4033
    int m_nMethod;                   // its selection, -1 none
    std::vector<CString> m_SearchMethods; // combo 4038
    int m_nSearchMethod;                  // its selection, -1 none
    BOOL m_bSearchControlsEnabled;        // 4038 and 4169
    int m_nSlices;     // 4089
    int m_nSegments;   // 4094
    int m_nStressMode; // radio group 4135
    BOOL m_bSeepage;   // 4167
    BOOL m_bEarthquake;        // 4021
    double m_dSeismicCoefficient; // 4025
    BOOL m_bSeismicEnabled;       // 4025 and its label 4168
    BOOL m_bDynamicDisplay;       // 4022

private:
    enum MethodList
    {
        LIST_CIRCLE,
        LIST_PLINE,
        LIST_PLANE
    };
    void ShowSearchList(int selected);
    void ShowVerifyList(int selected);
    void ShowMethods(MethodList list, int method);
    void SelectSurfaceNamed(const CString& name);
    void TakeSurfaces(const CSkarvelGraphicData& gd);
    BOOL SurfacesMatch(const CSkarvelGraphicData& gd) const;
    int Planes() const { return (int)m_Planes.size(); }
    int Arcs() const { return (int)m_Arcs.size(); }
    int PLines() const { return (int)m_PLines.size(); }
    BOOL HasSurfaces() const { return !m_Planes.empty() || !m_Arcs.empty() || !m_PLines.empty(); }

    // The user's surfaces as the verify list shows them, with their names.
    std::vector<CQVDrwGeneral*> m_Planes, m_Arcs, m_PLines;
    std::vector<CString> m_Names;
};

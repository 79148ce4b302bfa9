#pragma once
// CSkarvelDoc: the slope document (.slp). Over the platform document it owns
// the graphic data (role lists, material tables, analysis parameters) and
// the graphic setting (chart-frame defaults, line styles), and it answers
// the platform's hooks so that the platform's own commands keep the slope
// model consistent: a deleted object leaves its role list and every
// reference that names it, and trim pieces replace the trimmed object where
// the model can take pieces.
//
// The snapshot undo of the platform serialises the whole document through
// Serialize, so every snapshot holds the graphic data and setting too.
#include <vector>

#include "QVDoc.h"
#include "SkarvelExport.h"

class CSkarvelGraphicData;
class CSkarvelGraphicSetting;
class CQVSlopeOutlookBar;
class CQVResultDlg;

class CSKARVEL_API CSkarvelDoc : public CQVDoc
{
    DECLARE_DYNCREATE(CSkarvelDoc)

public:
    CSkarvelDoc();
    ~CSkarvelDoc() override;

    // ---------------------------------------------------------------- overrides, in the platform's order
    // Also the content of every undo snapshot (it overrides CUndo's too).
    void Serialize(CArchive& ar) override;
    // Empties the graphic data (objects are freed by the platform only),
    // then the platform document. Also CUndo's.
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // A file that named no chart frame got the default one while it was
    // read: it opens marked modified, so the repair is offered for saving.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    UINT GetDocIconID() override;
    BOOL CustomizeMainFrame(int bActivate, CQVMainFrame* pFrame) override;
    // The slope document has no types of its own: the box stays empty.
    BOOL RegisterTypes(CComboBox* pCombo) override;
    // A soil area takes the display colour of its soil type.
    void AdjustProperty(CQVDrwGeneral* pObj) override;
    // The veto hook: see SkarvelDocHook.cpp.
    BOOL OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther) override;

    // ---------------------------------------------------------------- module operations
    CSkarvelGraphicData* GetGraphicData() const { return m_pGraphicData; }
    CSkarvelGraphicSetting* GetGraphicSetting() const { return m_pGraphicSetting; }
    // 0 for a new document, 1 once it was read from a file or a snapshot.
    BOOL IsLoaded() const { return m_bLoaded; }

    // The platform's zoom command sent to the first view and answered with
    // "e" and Enter through the command window: zoom to the extents.
    void ZoomToExtents();

    // The strip loads of the analysis, rebuilt from the draw list.
    void UpdateDistributedLoads();
    // Each outline segment takes the soil type of the first soil area that
    // holds the point 0.2 below its midpoint; otherwise it keeps its own.
    void AssignOutlineSoilTypes();

    // The standard insertion of a new model object: a copy of the template
    // under the next id in the draw list, the views updated, the copy
    // appended to its role list (when one is given).
    CQVDrwGeneral* InsertModelObject(const CQVDrwGeneral& templ, CQVDrwList* pRole);

    // The results windows of this document's runs that are still open. A
    // window joins at its creation and leaves when it is destroyed; the
    // document destroys those still open when it goes.
    void AddResultWindow(CQVResultDlg* pDlg);
    void ForgetResultWindow(CQVResultDlg* pDlg);
    int GetResultWindowCount() const { return (int)m_ResultWindows.size(); }

    // The text the results window of the last run ended with.
    const CString& GetLastRunText() const { return m_strLastRunText; }

    BOOL CreateOutlookBar(CQVMainFrame* pFrame, int nUnused);
    void RemoveOutlookBar(CQVMainFrame* pFrame);

    // Takes every object marked deleted out of every role list and clears
    // every reference that names one, as the hook's code 0 would. Storing
    // runs it first: the platform's part purges deleted objects before the
    // graphic data writes its ids.
    void ForgetDeletedObjects();

    // ---------------------------------------------------------------- command handlers
    void OnBasicSetting();
    void OnStageSetting();
    void OnGridAndSnap();
    void OnObjectSnap();
    void OnDefineSoilLayer();
    void OnDefineSoilNail();
    void OnDefineSoilAnchor();
    void OnDefineAntiSlidePile();
    void OnDefineRetainingWall();
    void OnDefineGeoTextile();
    void OnConvertToOutLine();
    void OnConvertToWaterLevelLine();
    void OnConvertToSoilNail();
    void OnConvertToSoilAnchor();
    void OnConvertToAntiSlidePile();
    void OnConvertToRetainingWall();
    void OnConvertToGeoTextile();
    void OnNothing();
    void OnStabilityAnalysis();
    void OnPushForce();
    void OnCalculationReport();

protected:
    // ---------------------------------------------------------------- members, in declaration order
    CQVSlopeOutlookBar* m_pOutlookBar;          // owned; only while the frame is active
    CSkarvelGraphicSetting* m_pGraphicSetting;  // owned; replaced when the document is read
    CSkarvelGraphicData* m_pGraphicData;        // owned; replaced when the document is read
    BOOL m_bLoaded;
    BOOL m_bFrameRebuilt; // the last read built the default chart frame
    CString m_strLastRunText;
    std::vector<CQVResultDlg*> m_ResultWindows; // not owned: each deletes itself

    // Sends a platform command to the first view.
    void ForwardToFirstView(UINT nCommandID);

    DECLARE_MESSAGE_MAP()
};

// Command ids of the slope document.
enum
{
    ID_SKARVEL_BASIC_SETTING = 60001,
    ID_SKARVEL_GRID_AND_SNAP = 60002,
    ID_SKARVEL_OBJECT_SNAP = 60003,
    ID_SKARVEL_STAGE_SETTING = 60004,
    ID_SKARVEL_DEFINE_SOIL = 61001,
    ID_SKARVEL_DEFINE_SOILNAIL = 61002,
    ID_SKARVEL_DEFINE_SOILANCHOR = 61003,
    ID_SKARVEL_DEFINE_ANTISLIDEPILE = 61004,
    ID_SKARVEL_DEFINE_RETAININGWALL = 61005,
    ID_SKARVEL_DEFINE_GEOTEXTILE = 61006,
    ID_SKARVEL_CONVERT_OUTLINE = 64001,
    ID_SKARVEL_CONVERT_WATERLEVEL = 64002,
    ID_SKARVEL_CONVERT_SOILNAIL = 64003,
    ID_SKARVEL_CONVERT_SOILANCHOR = 64004,
    ID_SKARVEL_CONVERT_ANTISLIDEPILE = 64005,
    ID_SKARVEL_CONVERT_RETAININGWALL = 64006,
    ID_SKARVEL_CONVERT_GEOTEXTILE = 64007,
    ID_SKARVEL_NOTHING = 65001,
    ID_SKARVEL_STABILITY = 65003,
    ID_SKARVEL_PUSHFORCE = 65004,
    // The report button's id 66003 arrives in the 16-bit command field.
    ID_SKARVEL_REPORT = 66003 - 65536
};

// The choices the analysis commands ask of the user before a run: the
// stage choice (IDOK and whether the whole process runs) and the thrust
// dialog (IDOK once the surface and factor are stored). Setting null
// restores the built-in answer; the previous chooser is returned.
typedef int (*SkarvelStageChooser)(CSkarvelDoc& doc, BOOL* pWholeProcess);
typedef int (*SkarvelPushForceChooser)(CSkarvelDoc& doc);
CSKARVEL_API SkarvelStageChooser SkarvelSetStageChooser(SkarvelStageChooser pfn);
CSKARVEL_API SkarvelPushForceChooser SkarvelSetPushForceChooser(SkarvelPushForceChooser pfn);

// The profile group of the slope document's bar layout.
#define SKARVEL_BAR_STATE_SECTION "Skarvel/ControlBar"

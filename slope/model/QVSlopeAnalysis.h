#pragma once
// CQVSlopeAnalysis: one stability run of a slope document. It writes the
// solver's input file for a construction stage, drives the solver, turns
// its answer into a result object in the drawing (or the factor stored in
// the user's own slip surface) and reports the text of the run.
//
// Everything runs on the user-interface thread. The solver's drawing
// callbacks update the result object and flush the views to the screen
// synchronously (CView::FwFlushNow), at most about 30 times a second; they
// never run the event loop, so no user input, closing or second run can
// happen inside a solver call. The results window is on the screen with its
// waiting text before the solver starts.
#include <cstdio>

#include "fw_string.h"
#include "fw_types.h"

#include "QVDrwGeneral.h"
#include "QVGeometry.h"
#include "SkarvelExport.h"

class CSkarvelDoc;
class CSkarvelGraphicData;
class CQVResultDlg;
class CQVStabilityInterface;

class CSKARVEL_API CQVSlopeAnalysis
{
public:
    CQVSlopeAnalysis();
    virtual ~CQVSlopeAnalysis();
    CQVSlopeAnalysis(const CQVSlopeAnalysis&) = delete;
    CQVSlopeAnalysis& operator=(const CQVSlopeAnalysis&) = delete;

    void SetDocument(CSkarvelDoc* pDoc);

    // 0: every stage in turn, 1: the current stage.
    void Run(int nChoice);
    int RunSearchArc(WORD wStage, WORD wIncrement);
    int RunSearchPLine(WORD wStage, WORD wIncrement);
    int RunReserved(WORD wStage, WORD wIncrement);
    // 1 done (or refused with a text), 0 no surface to verify.
    int RunArcFactor();
    int RunPLineFactor();
    int RunJointPLineFactor();
    void RunPushForce();

    // The solver's drawing callbacks: the surface's variables, its factor,
    // the runner and the address of the int stage index of the run.
    static void DrawMostDangerousArc(double* x, double f, void* pUser1, void* pUser2);
    static void DrawMostDangerousPLine(double* x, double f, void* pUser1, void* pUser2);

    // ------------------------------------------------ writers of "stability.txt"
    int PrepareOutline(WORD wStage, WORD wIncrement);
    void WriteOutlineToFile(FILE* stream, WORD wStage, WORD wIncrement);
    void WriteReinforcementToFile(FILE* stream, WORD wStage, WORD wIncrement);
    void WriteOverloadToFile(FILE* stream, WORD wStage, WORD wIncrement);
    void WriteWaterLevelToFile(FILE* stream, WORD wStage, WORD wIncrement);
    void WriteOtherParaToFile(FILE* stream);
    void WriteOptInfoToFile(FILE* stream);
    void WritePushForcePositionToFile(FILE* stream);

    // What the results window shows at the end of the run (also while no
    // window could be made, headless).
    const CString& GetShownText() const { return m_strShownText; }
    CQVResultDlg* GetResultWindow() const { return m_pResultDlg; }
    const CString& GetResultText() const { return m_strResultText; }
    const QVPoint2<double>& GetCentre() const { return m_ptCentre; }
    CQVDrwList* GetOrderedOutlineList() const { return m_pOutLineList; }
    CQVDrwList* GetInnerBoundaryList() const { return m_pInnerBoundaryList; }

    // The clock of the throttled flushes, in milliseconds (SkarvelTickCount
    // unless a test sets its own).
    static long long (*s_pfnFlushClock)();
    // Shortest time between two flushes of the views during a run.
    static constexpr long long kFlushIntervalMs = 33;

protected:
    CSkarvelDoc* m_pDocument;
    CSkarvelGraphicData* m_pGraphicData;
    CQVResultDlg* m_pResultDlg; // not owned: the window deletes itself
    CString m_strMethodText;
    CString m_strResultText;
    CString m_strCentreText;
    QVPoint2<double> m_ptCentre;
    CQVDrwList* m_pOutLineList;       // owned copies, ground surface left to right
    CQVDrwList* m_pInnerBoundaryList; // owned copies, segments between soil areas
    CString m_strShownText;
    BOOL m_bStageRefused; // the last stage run was refused before the solver
    long long m_llLastFlush; // when the views were last flushed to the screen

    // The views to the screen now, or (bThrottled) only when the last flush
    // is at least kFlushIntervalMs old; the change is marked either way.
    void FlushViews(BOOL bThrottled);

    void OpenResultWindow();
    void ShowText(const CString& text);
    void CloseResultWindow();

    // The checks a stage must pass before the solver sees it, then the file
    // written and read back into the interface. FALSE with the refusal's
    // line in *pRefusal: the solver must not be called.
    BOOL PrepareSolver(CQVStabilityInterface& solver, WORD wStage, WORD wIncrement, BOOL bPushForce,
                       CString* pRefusal);
    // A search's start: the stage prepared (FALSE, refusal text kept and the
    // stage marked refused), its index in *pStageIndex and the drawing
    // callback given to the solver when the run shows its trials.
    BOOL BeginSearch(CQVStabilityInterface& solver, WORD wStage, WORD wIncrement,
                     void (*pDraw)(double*, double, void*, void*), int* pStageIndex);
    // The three verifications of a given surface: the surface gone, the run
    // refused, the solver's factor and its texts, the result stored on the
    // surface. factor(solver) computes; zeroStrength(surface) gives the hint.
    template <class Surface, class Factor, class Hint>
    int VerifyGivenSurface(Surface* surface, const char* goneText, int kind, Factor factor, Hint zeroStrength,
                           double notComputed);
    // The first object of the stage whose material index lies outside its
    // table, or whose load direction is no known code: its refusal line.
    BOOL CheckStageObjects(WORD wStage, WORD wIncrement, CString* pRefusal);
    // Both ends of an arc lie on the ordered outline.
    BOOL ArcEndsOnOutline(CQVDrwGeneral* pArc);
    // The stage's earlier most dangerous surface of the list leaves the
    // model: a failed search must not leave an old result in place.
    void DeleteStageResult(CQVDrwList* pList, int iStageIndex);

    BOOL InStage(CQVDrwGeneral* pObj, int iStageIndex) const;
    void ClearLists();
};

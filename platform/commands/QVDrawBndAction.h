#pragma once
// The boundary-condition commands of the drawing view: displacement
// constraint, concentrated load, distributed load, concentrated spring,
// distributed spring and pore water pressure. Each collects picked objects
// (filtered to what it accepts) until an empty Enter, asks for the values in
// its input dialog and creates one condition per picked object: node
// conditions on nodes, conditions that refer to the object on lines, arcs
// and points. The two distributed commands lay one chain of node
// conditions along a straight run of picked nodes.

#include "QVAction.h"
#include "QVGeometry.h"

class CQVNode;
class CQVDrwGeneral;
typedef CTypedPtrList<CObList, CQVDrwGeneral*> CQVDrwList;

// What a boundary command's input dialog answers, field by field of the
// dialog (the command turns them into values as each dialog means them).
struct tagQVBNDINPUT
{
    BOOL bFixX = FALSE;    // "X方向" 1120
    BOOL bFixY = FALSE;    // "Y方向" 1121
    BOOL bFixRot = FALSE;  // "转动" 1122
    int nConstraint = 0;   // 0 "固定约束" 1118, 1 "柔性约束" 1119
    double dStart[3] = {0, 0, 0}; // 1051/1052/1125 (displacement), 1110-1112 (loads, springs)
    double dEnd[3] = {0, 0, 0};   // 1113-1115
    double dPressure = 0.0;       // 1133
    int nCoordOption = 0;         // 1083
    int nSpringOption = 0;        // 1088
};

// Input dialog ids.
enum
{
    IDD_QV_ADD_DSP = 274,
    IDD_QV_ADD_FORCE = 273,
    IDD_QV_ADD_PRP = 277,
    IDD_QV_ADD_SPRING1 = 276,
    IDD_QV_ADD_TRACTION = 280,
    IDD_QV_ADD_SPRING2 = 281
};

// The red line of a distributed run longer than a chain may be.
#define QV_TOO_MANY_NODES "*指定的结点太多，无法完成操作*"

// The steps every boundary command shares (not a command itself).
class VORLANE_API CQVBndActionBase : public CQVAction
{
    DECLARE_DYNAMIC(CQVBndActionBase)

public:
    CQVBndActionBase();

    // The input dialog (modal, through the modal answerer): the values and
    // IDOK, or IDCANCEL with nothing.
    static int AskInput(UINT nDialogID, tagQVBNDINPUT& input);

protected:
    // Init of every boundary command: keyword and first prompt.
    int InitBnd(CQVView* pView, CQVAction* pPrev, UINT nKeyword, UINT nFirstPrompt);
    // A pick through a select command filtered by pfn.
    void PickBnd(UINT nFlags, const QVPoint2<double>& pt, int (*pfn)(CQVDrwList*, CQVDoc*), BOOL bAutoBox);
    // A new object's last steps: into the document's finite-element tree
    // (a node condition, bFemTree) or drawing tree (a condition on a drawing
    // object), then the document's consent (code 11); a refusal is reported
    // in red and the object is marked deleted.
    BOOL AskDocument(CQVDrwGeneral* pObj, BOOL bFemTree);
    // The class's message when nothing picked qualified.
    static int FilterResult(CQVDrwList* pList, CQVDoc* pDoc, UINT nMessage, BOOL bRed);
    static CString NextName(UINT nPrefix, int& counter);
    // Whether picked nodes can carry a distributed chain: not too many and
    // on one straight line (then sorted along it); otherwise says why.
    BOOL ChainReady(CQVDrwList* pNodes);
};

class VORLANE_API CQVDrawBndDspAction : public CQVBndActionBase
{
    DECLARE_DYNAMIC(CQVDrawBndDspAction)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual int ApplyBoundary(CQVDrwList* pList);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    // Creates the conditions from dialog values (the part after the dialog).
    int CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& input);

    static int s_nCounter;
};

class VORLANE_API CQVDrawBndFrcAction : public CQVBndActionBase
{
    DECLARE_DYNAMIC(CQVDrawBndFrcAction)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual int ApplyBoundary(CQVDrwList* pList);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    int CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& input);

    static int s_nCounter;
};

class VORLANE_API CQVDrawBndPrpAction : public CQVBndActionBase
{
    DECLARE_DYNAMIC(CQVDrawBndPrpAction)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual int ApplyBoundary(CQVDrwList* pList);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    int CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& input);

    static int s_nCounter;
};

class VORLANE_API CQVDrawBndSpring1Action : public CQVBndActionBase
{
    DECLARE_DYNAMIC(CQVDrawBndSpring1Action)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual int ApplyBoundary(CQVDrwList* pList);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    int CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& input);

    static int s_nCounter;
};

class VORLANE_API CQVDrawBndTractionAction : public CQVBndActionBase
{
    DECLARE_DYNAMIC(CQVDrawBndTractionAction)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual int ApplyBoundaryOnDraw(CQVDrwList* pList, const double* pStart, const double* pEnd, int nCoordOption);
    virtual int ApplyBoundaryOnNode(CQVDrwList* pNodes, const double* pStart, const double* pEnd, int nCoordOption);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    // Whether the nodes lie on one straight line (within 0.01 rad).
    static int IsNodeOnLine(CQVDrwList* pNodes);
    // Orders the nodes along their line.
    static void SortNodes(CQVDrwList* pNodes);
    // The dialog's OK part of OnDefault: conditions on the objects, then the
    // chain along the nodes when they make a straight run.
    void ApplyInput(CQVDrwList* pList, CQVDrwList* pNodes, const tagQVBNDINPUT& input);

    static int s_nCounterOnDraw;
    static int s_nCounterOnNode;
};

class VORLANE_API CQVDrawBndSpring2Action : public CQVBndActionBase
{
    DECLARE_DYNAMIC(CQVDrawBndSpring2Action)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual int ApplyBoundaryOnDraw(CQVDrwList* pList, const double* pStart, const double* pEnd, int nCoordOption,
                                    int nDirectionOption);
    virtual int ApplyBoundaryOnNode(CQVDrwList* pNodes, const double* pStart, const double* pEnd, int nCoordOption,
                                    int nDirectionOption);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    void ApplyInput(CQVDrwList* pList, CQVDrwList* pNodes, const tagQVBNDINPUT& input);

    static int s_nCounterOnDraw;
    static int s_nCounterOnNode;
};

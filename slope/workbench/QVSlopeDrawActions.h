#pragma once
// The slope view's draw commands: clicks in the view become slope-model
// objects. They reuse the platform's line and arc commands for the rubber
// line, prompts, snapping and typed points; only the object each makes, the
// two frame tests and when the command ends are their own.
//
//   command                        object                 style  frame test  AddLine answers
//   CQVDrawOutLineAction           outline + soil areas   (builder)  yes     the builder's segment
//   CQVDrawWaterLevelLineAction    CQVWaterLevelLine      1      yes         the new line (goes on)
//   CQVDrawSoilNailAction          CQVSoilNail            3      yes         none (ends)
//   CQVDrawSoilAnchorAction        CQVSoilAnchor          4, 5   no          none (ends)
//   CQVDrawAntiSlidePileAction     CQVAntiSlidePile       6      yes         none (ends)
//   CQVDrawRetainingWallAction     CQVRetainingWall       7      yes         none (ends)
//   CQVDrawGeoTextileAction        CQVGeoTextile          8      yes         none (ends)
//   CQVDrawPLineAction             CQVPLine               12     no          a temporary segment
//   CQVDrawJointPLineAction        CQVJointPLine          15     no          a temporary segment
//   CQVDrawConcentrationLoadAction CQVConcentrationLoad   red    no          (one click, ends)
//   CQVDrawSlideArcAction          CQVSlideArc            11     no          (platform arc, one arc)
//
// A line command ends when AddLine answers no line, or when the clicked
// end point lies outside the frame record of the graphic setting; a segment
// not longer than g_zero makes nothing and the rubber line goes on.
//
// Like every command these are function-local singletons of the view's
// handlers; the view sets the document before Init. The order of the
// virtual operations is an interface between libraries.
#include "QVDrawArcAction.h"
#include "QVDrawLineAction.h"
#include "QVDrwGeneral.h"
#include "SkarvelExport.h"

class CSkarvelDoc;
class CQVLine;

class CSKARVEL_API CQVSlopeDrawLineAction : public CQVDrawLineAction
{
public:
    CQVSlopeDrawLineAction();
    ~CQVSlopeDrawLineAction() override;

    void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt) override;

    // ------------------------------------------------ virtual operations added, in this order
    // TRUE when the line may be kept; it has then been cut to the chart frame.
    virtual BOOL IsInsideFrame(CQVLine* pLine);
    // Bounds included.
    virtual BOOL IsPointInRect(const QVPoint2<double>& pt, const QVPoint2<double>& lowerLeft,
                               const QVPoint2<double>& upperRight);

    void SetDocument(CSkarvelDoc* pDoc) { m_pSlopeDoc = pDoc; }
    CSkarvelDoc* GetSlopeDocument() const { return m_pSlopeDoc; }

protected:
    // Enters a finished object into the document: a copy of the template
    // under the next id, the drawing tree, drawn at once into the view's
    // screen list, and the role list. Answers the copy.
    CQVDrwGeneral* InsertObject(const CQVDrwGeneral& templ, CQVDrwList* pRole);
    // The property bar's current properties, when there is a view.
    void TakeBarProperties(CQVDrwGeneral* pObj);
    // A click's rubber line, shared by the line and polyline actions. The
    // first click starts it and is taken whole (TRUE); a later one ends it
    // at pt and answers the segment in a and b.
    BOOL TakeFirstPoint(UINT nFlags, const QVPoint2<double>& pt);
    void EndSegment(UINT nFlags, const QVPoint2<double>& pt, QVPoint2<double>* a, QVPoint2<double>* b);
    // The next segment's rubber line from pt.
    void StartNextSegment(UINT nFlags, const QVPoint2<double>& pt);

    CSkarvelDoc* m_pSlopeDoc; // not owned
};

class CSKARVEL_API CQVDrawOutLineAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawOutLineAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

class CSKARVEL_API CQVDrawWaterLevelLineAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawWaterLevelLineAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

class CSKARVEL_API CQVDrawSoilNailAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawSoilNailAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

// The anchor's length comes from its material: the clicks give only the
// direction. A current type that names no material, or material lengths
// that add up to nothing, make no anchor and say so in red.
class CSKARVEL_API CQVDrawSoilAnchorAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawSoilAnchorAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

class CSKARVEL_API CQVDrawAntiSlidePileAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawAntiSlidePileAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

class CSKARVEL_API CQVDrawRetainingWallAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawRetainingWallAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

class CSKARVEL_API CQVDrawGeoTextileAction : public CQVSlopeDrawLineAction
{
public:
    ~CQVDrawGeoTextileAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

// A polyline slip surface, one vertex per click. While it is drawn, each
// segment is also a temporary platform line in the view's screen list (so
// it can be snapped to); Finish takes those out and frees them.
class CSKARVEL_API CQVDrawPLineAction : public CQVSlopeDrawLineAction
{
public:
    CQVDrawPLineAction();
    ~CQVDrawPLineAction() override;

    void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt) override;

protected:
    void Finish() override;

public:
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;

    // 1: the next segment starts a new slip surface.
    int m_nFirstSegment;
    CObList m_TempLines; // CQVLine*, owned

protected:
    // The surface kind's part of AddLine: a new surface of the list (the
    // first segment) or one more vertex of the last one.
    CQVLine* AddSegment(const QVPoint2<double>& from, const QVPoint2<double>& to, BOOL bJoint);
};

// A rock structural plane: a polyline with one cohesion and one friction
// value (0.0 at first) per segment.
class CSKARVEL_API CQVDrawJointPLineAction : public CQVDrawPLineAction
{
public:
    ~CQVDrawJointPLineAction() override;
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
};

// One concentrated load per start: the click is its application point.
class CSKARVEL_API CQVDrawConcentrationLoadAction : public CQVDrawLineAction
{
public:
    CQVDrawConcentrationLoadAction();
    ~CQVDrawConcentrationLoadAction() override;

    void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt) override;
    // The load is no rubber line.
    CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to) override;

    void SetLoad(int nDirection, double dMagnitude)
    {
        m_nDirection = nDirection;
        m_dMagnitude = dMagnitude;
    }
    void SetDocument(CSkarvelDoc* pDoc) { m_pSlopeDoc = pDoc; }

    int m_nDirection;    // SKARVEL_LOAD_*
    double m_dMagnitude; // kN
    CSkarvelDoc* m_pSlopeDoc; // not owned
};

// The platform's arc command with every method and keyword; the arc it
// makes is a custom slide arc of the document.
class CSKARVEL_API CQVDrawSlideArcAction : public CQVDrawArcAction
{
public:
    ~CQVDrawSlideArcAction() override;
    CQVArc* _NewArc() override;
};

// The module string of the refused anchor (red in the command window).
enum
{
    IDS_SKARVEL_ANCHOR_REFUSED = 960
};

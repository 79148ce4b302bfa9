#pragma once
// CQVArc: the circular arc of the drawing model (class id 5). Angles are in
// radians, counter-clockwise from +x, and the arc runs counter-clockwise from
// its start angle to its end angle; the setters keep the values as given. A
// full arc runs from 0 to 2pi. The slope module derives its circular slip
// surface from this class.
#include "QVDrwGeneral.h"

class CQVCircle;
class CQVArcPropertyPage;

enum
{
    IDS_QV_ARC = 42032,          // "圆弧"
    IDS_QV_ARC_TIP = 41003,      // "圆心:(%g,%g), 半径:%g, 起始角:%g, 终止角:%g"
    IDS_QV_QS_ARCLENGTH = 42205, // "弧长"
    IDS_QV_QS_STARTANGLE = 42151, // "起始角"
    IDS_QV_QS_ENDANGLE = 42152   // "终止角"
};

class VORLANE_API CQVArc : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVArc)

public:
    CQVArc();
    CQVArc(const CQVArc& other);
    explicit CQVArc(const CQVCircle& circle);
    CQVArc& operator=(const CQVArc& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVArc() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    BOOL CanHasBoundary() const override;
    BOOL GetStartPoint(QVPoint2<double>* out) override;
    BOOL GetEndPoint(QVPoint2<double>* out) override;
    BOOL GetMidPoint(QVPoint2<double>* out) override;
    void Move(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
    CQVDrwGeneral* Offset(double distance, const QVPoint2<double>& side) override;
    CQVDrwGeneral* Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b) override;
    CQVDrwList* Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick,
                     const tagQVDRAWSETTING& settings) override;
    void Scale(double factor) override;
    int IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max) override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    int ConvertToPoints(CQVPointArray& points, int n) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    CQVDrwList* Divide(int n) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    BOOL Filter(DWORD mask) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual const QVPoint2<double>& GetCenter() const;
    virtual double GetRadius() const;
    virtual double GetStartAngle() const;
    virtual double GetEndAngle() const;
    virtual double GetIncludeAngle() const;
    virtual int GetSegment() const;
    virtual void SetCenter(const QVPoint2<double>& centre);
    virtual void SetRadius(double radius);
    virtual void SetStartAngle(double angle);
    virtual void SetEndAngle(double angle);
    virtual void SetSegment(int segments);
    // The points at one and three quarters of the sweep.
    virtual void GetQuadPoints(QVPoint2<double>* points);

    // ---------------------------------------------------------------- non-virtual
    // The arc through p1, p2 and p3 whose counter-clockwise sweep from start
    // to end passes p2, angles in [0, 2pi); FALSE (outputs untouched) when the
    // points are collinear.
    static int PPPtoArc(const QVPoint2<double>& p1, const QVPoint2<double>& p2, const QVPoint2<double>& p3,
                        QVPoint2<double>& centre, double& radius, double& start, double& end);
    // Emits the arc in OpenGL: fill >= 0 a circular segment stippled with
    // pattern fill, -1 a solid segment, other values the line strip. Leaves
    // the GL state as found.
    static void Arc(double cx, double cy, double r, double start, double end, int segments, int fill);
    // The rubber figure of the commands (see CQVCircle::DrawRubber).
    void DrawRubber(const tagQVDRAWSETTING& settings);

    static int m_iClassID;
    static int m_nImage;
    static CQVArcPropertyPage* m_pArcPropertyPage;

protected:
    double Distance(const QVPoint2<double>& p) const;

    QVPoint2<double> m_ptCenter;
    double m_dRadius;
    double m_dStartAngle;
    double m_dEndAngle;
    int m_iSegment;
    int m_bListValid;
    int m_iListID;

private:
    static void EmitList(const void* self);
    QVPoint2<double> PointAt(double angle) const;
};

#pragma once
// CQVCircle: the full circle of the drawing model (class id 4). It shares its
// geometry rules with the arc (QVArc.h) without deriving from it; trimming
// turns it into an arc. The static Circle draws a circle or disc in OpenGL
// for other objects' symbols as well.
#include "QVDrwGeneral.h"

class CQVCirclePropertyPage;

enum
{
    IDS_QV_CIRCLE = 42022,      // "圆"
    IDS_QV_CIRCLE_TIP = 41002,  // "圆心:(%g,%g), 半径:%g"
    IDS_QV_QS_CENTERX = 42148,  // "圆心X坐标"
    IDS_QV_QS_CENTERY = 42149,  // "圆心Y坐标"
    IDS_QV_QS_RADIUS = 42150    // "半径"
};

class VORLANE_API CQVCircle : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVCircle)

public:
    CQVCircle();
    CQVCircle(const CQVCircle& other);
    CQVCircle& operator=(const CQVCircle& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVCircle() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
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
    virtual int GetSegment() const;
    virtual void SetCenter(const QVPoint2<double>& centre);
    virtual void SetRadius(double radius);
    virtual void SetSegment(int segments);

    // ---------------------------------------------------------------- non-virtual
    // The circle through three points; FALSE (nothing written) when they are
    // collinear or two coincide.
    static int PPPtoCircle(const QVPoint2<double>& p1, const QVPoint2<double>& p2, const QVPoint2<double>& p3,
                           QVPoint2<double>& centre, double& radius);
    // Emits the circle in OpenGL: fill >= 0 a disc stippled with pattern fill,
    // -1 a solid disc, other values the outline. Leaves the GL state as found.
    static void Circle(double cx, double cy, double r, int segments, int fill);
    // The rubber figure of the commands: drawn with GDI_Draw in the background
    // colour XOR the circle's colour under R2_XORPEN, so drawing it twice
    // gives the picture back.
    void DrawRubber(const tagQVDRAWSETTING& settings);

    static int m_iClassID;
    static int m_nImage;
    static CQVCirclePropertyPage* m_pCirclePropertyPage;

protected:
    double Distance(const QVPoint2<double>& p) const;

    QVPoint2<double> m_ptCenter;
    double m_dRadius;
    int m_iSegment;
    int m_bListValid;
    int m_iListID;

private:
    static void EmitList(const void* self);
};

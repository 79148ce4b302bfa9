/*
 * Gives both objects their place among the platform's drawing classes by overriding storing,
 * drawing, picking and snapping. The anchor descends from the general object and borrows line
 * behaviour through MakeParts and MakeWhole, while the load inherits its two points from CQVLine.
 * Setters store a value and do nothing else, so for the load UpdateTail must follow them before
 * the points are used. The anchor holds only the number of its type; the record is fetched from
 * the active document on request.
 */
#pragma once
// The two slope objects with a geometry of their own: the soil anchor, a
// straight reinforcement of a free part and an anchored part, and the
// concentrated load, an arrow that ends at its application point.
#include "QVLine.h"
#include "SkarvelExport.h"
#include "SkarvelMaterials.h"

// Three independent points describe the anchor: the free part runs from start to intersect, the
// anchored part from intersect to end. Nothing in the class forces them onto one line.
class CSKARVEL_API CQVSoilAnchor : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVSoilAnchor)

public:
    CQVSoilAnchor();
    CQVSoilAnchor(const CQVSoilAnchor& other);
    CQVSoilAnchor& operator=(const CQVSoilAnchor& other);
    CQVSoilAnchor& operator=(const CQVLine& other);

    ~CQVSoilAnchor() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    int IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max) override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL IsSame(const CQVDrwGeneral* other, double tolerance) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    QVPoint2<double> GetStartPt() const { return m_ptStart; }
    QVPoint2<double> GetIntersectPt() const { return m_ptIntersect; }
    QVPoint2<double> GetEndPt() const { return m_ptEnd; }
    // Moving one point leaves the other two alone. With start (0,0), intersect (6,0) and end
    // (10,0), moving the end to (20,0) stretches the anchored part from 4 to 14, and the free part
    // stays 6.
    void SetStartPt(const QVPoint2<double>& p) { m_ptStart = p; }
    void SetIntersectPt(const QVPoint2<double>& p) { m_ptIntersect = p; }
    void SetEndPt(const QVPoint2<double>& p) { m_ptEnd = p; }
    COLORREF GetFreeLineColor() const { return m_crFree; }
    // The part colours take effect in Draw only; GDI_Draw paints both parts in the object's own
    // colour.
    void SetFreeLineColor(COLORREF c) { m_crFree = c; }
    float GetFreeLineThickness() const { return m_fFreeWidth; }
    // The part widths take effect in both Draw and GDI_Draw.
    void SetFreeLineThickness(float w) { m_fFreeWidth = w; }
    COLORREF GetAnchorLineColor() const { return m_crAnchored; }
    void SetAnchorLineColor(COLORREF c) { m_crAnchored = c; }
    float GetAnchorLineThickness() const { return m_fAnchoredWidth; }
    void SetAnchorLineThickness(float w) { m_fAnchoredWidth = w; }
    int GetSoilAnchorTypeNo() const { return m_nType; }
    // The number is stored with the anchor and resolved on each request, so it must still mean the
    // same record if the document's table changes.
    void SetSoilAnchorTypeNo(int n) { m_nType = n; }
    // Returns a copy of the record; changing it does not change the table.
    SoilAnchorType GetSoilAnchorType() const;
    // Taken from start to end; the intersect point plays no part.
    double GetDirectionAngle() const;

    // The ID, the image number and the page pointer exist once per class and are shared by its
    // objects.
    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage;

protected:
    // The two parts as temporary platform lines, in their colours and widths.
    void MakeParts(CQVLine& freePart, CQVLine& anchoredPart) const;
    // Sets the end points only, for operations where the division into parts does not matter.
    void MakeWhole(CQVLine& whole) const;

    QVPoint2<double> m_ptStart;
    QVPoint2<double> m_ptIntersect;
    QVPoint2<double> m_ptEnd;
    // -1 until a type is set.
    int m_nType;
    COLORREF m_crFree;
    float m_fFreeWidth;
    COLORREF m_crAnchored;
    float m_fAnchoredWidth;
};

// A line whose to point is the application point and whose from point is derived. Setting the from
// point directly does not last, since the next UpdateTail with a direction from 0 to 3 overwrites
// it.
class CSKARVEL_API CQVConcentrationLoad : public CQVLine
{
    DECLARE_SERIAL(CQVConcentrationLoad)

public:
    CQVConcentrationLoad();
    CQVConcentrationLoad(const CQVConcentrationLoad& other);
    CQVConcentrationLoad& operator=(const CQVConcentrationLoad& other);

    ~CQVConcentrationLoad() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    // After the line's own operations: the box of the from and to points.
    virtual void GetLoadBoundingBox(QVRect2<double>* box);

    // The tail from the application point, the direction and the drawn
    // length. Drawing calls it; so do the creator, the load page and
    // reading, so that stored bytes never depend on whether it was drawn.
    void UpdateTail();

    double GetHeadLength() const { return m_dHeadLength; }
    // Head length and width go unchanged to the arrow in Draw, GDI_Draw and IsPointOn; both are
    // 0.0 in a new load.
    void SetHeadLength(double v) { m_dHeadLength = v; }
    double GetHeadWidth() const { return m_dHeadWidth; }
    void SetHeadWidth(double v) { m_dHeadWidth = v; }
    double GetDisplayLength() const { return m_dDisplayLength; }
    // Zero or a negative value hands the choice of length to the magnitude.
    void SetDisplayLength(double v) { m_dDisplayLength = v; }
    double GetArrowRatio() const { return m_dArrowRatio; }
    void SetArrowRatio(double v) { m_dArrowRatio = v; }
    int GetDirection() const { return m_nDirection; }
    // Call UpdateTail afterwards. Draw does so itself, but GDI_Draw and IsPointOn use the points
    // as they are.
    void SetDirection(int d) { m_nDirection = d; }
    double GetMagnitude() const { return m_dMagnitude; }
    // Also changes the drawn length while the display length is not positive: going from 10 to 25
    // makes the arrow 25 long after UpdateTail.
    void SetMagnitude(double v) { m_dMagnitude = v; }

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage;

protected:
    double m_dHeadLength;
    double m_dHeadWidth;
    double m_dDisplayLength;
    double m_dArrowRatio;
    int m_nDirection;   // 0 up, 1 down, 2 left, 3 right
    double m_dMagnitude; // kN
};

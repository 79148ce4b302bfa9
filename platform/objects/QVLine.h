/*
 * Declares a serializable drawing object defined by a from point and a to point, along with the
 * string ids for its texts. Code working on general drawing objects reaches it through the base
 * overrides, while code that knows the type reads and sets the ends through the FromPoint and
 * ToPoint overloads. Changes should go through those setters, because they also flag the bounding
 * box.
 */
#pragma once
// CQVLine: the straight segment of the drawing model (class id 2). The slope
// module derives its water level line, outline and reinforcements from it.
#include "QVDrwGeneral.h"

class CLinePropertyPage;

// String table ids passed to LoadString and Format. The tip takes four doubles in the order from
// x, from y, to x, to y.
enum
{
    IDS_QV_LINE = 42016,     // "直线"
    IDS_QV_LINE_TIP = 41000, // "起点:(%g,%g),  终点:(%g,%g)"
    IDS_QV_QS_FROMX = 42143, // "起点X坐标"
    IDS_QV_QS_FROMY = 42144, // "起点Y坐标"
    IDS_QV_QS_TOX = 42145,   // "终点X坐标"
    IDS_QV_QS_TOY = 42146,   // "终点Y坐标"
    IDS_QV_QS_LENGTH = 42147 // "长度"
};

class VORLANE_API CQVLine : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVLine)

public:
    // DECLARE_SERIAL needs this constructor to create a line before Serialize fills it.
    CQVLine();
    CQVLine(const CQVLine& other);
    CQVLine& operator=(const CQVLine& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVLine() override;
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
    // Returns NULL when nothing was cut; otherwise the caller takes the list and this line is
    // deleted.
    CQVDrwList* Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick,
                     const tagQVDRAWSETTING& settings) override;
    BOOL Extend(CQVDrwGeneral* target) override;
    void Scale(double factor) override;
    int IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max) override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    int ConvertToPoints(CQVPointArray& points, int n) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    CQVDrwList* Divide(int n) override;
    BOOL IsSame(const CQVDrwGeneral* other, double tolerance) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    BOOL Filter(DWORD mask) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual void FromPoint(const QVPoint2<double>& p);
    // The order of these virtuals fixes their vtable slots, so modules built against the class
    // depend on it. A derived class that overrides one overload hides the others of that name.
    virtual void FromPoint(double x, double y);
    // Refers to the member itself, so a later change of the line shows through a kept reference.
    virtual const QVPoint2<double>& FromPoint() const;
    virtual void ToPoint(const QVPoint2<double>& p);
    virtual void ToPoint(double x, double y);
    virtual const QVPoint2<double>& ToPoint() const;

    static int m_iClassID;
    static int m_nImage;
    // Shared by all lines, so only one property dialog can be prepared at a time.
    static CLinePropertyPage* m_pLinePropertyPage;

protected:
    // Distance from p to the unbounded line through the segment.
    double Distance(const QVPoint2<double>& p);

    // Either order of the two ends is valid; no code may assume that from lies left of or below
    // to.
    QVPoint2<double> m_ptFrom;
    QVPoint2<double> m_ptTo;
};

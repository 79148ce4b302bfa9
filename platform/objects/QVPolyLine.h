#pragma once
// CQVPolyLine: an ordered list of vertices, open or closed (class id 3). A
// closed polyline with a fill mode other than "no fill" is a filled polygon and
// is hit anywhere inside. The slope module derives its polyline slip surfaces
// from it. Most geometric operations work edge by edge through a temporary
// CQVLine.
//
// The stored vertex count and the size of the point array are both kept (a
// file may disagree with itself, or a module may edit through GetPoints());
// every operation works on the smaller of the two, and storing writes both as
// they are, so a round trip is byte-identical.
#include "QVDrwGeneral.h"

class CQVPLinePropertyPage;

enum
{
    IDS_QV_PLINE = 42018,        // "多边形"
    IDS_QV_PLINE_TIP = 41001,    // "顶点数: %d, 坐标:"
    IDS_QV_QS_VERTICES = 42185,  // "顶点数"
    IDS_QV_QS_CLOSED = 42186,    // "闭合"
    IDS_QV_QS_YES = 42190,       // "是"
    IDS_QV_QS_NO = 42191         // "否"
};

// The vertex count and the stored array count are 16-bit.
inline constexpr int QV_PLINE_MAX_POINTS = 65535;

class VORLANE_API CQVPolyLine : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVPolyLine)

public:
    CQVPolyLine();
    CQVPolyLine(const CQVPolyLine& other);
    CQVPolyLine& operator=(const CQVPolyLine& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVPolyLine() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    BOOL GetStartPoint(QVPoint2<double>* out) override;
    BOOL GetEndPoint(QVPoint2<double>* out) override;
    void Move(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
    CQVDrwGeneral* Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b) override;
    CQVDrwList* Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick,
                     const tagQVDRAWSETTING& settings) override;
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
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    BOOL Filter(DWORD mask) override;
    BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual int GetNumPoints() const;
    virtual BOOL IsClosed() const;
    virtual CQVPointArray& GetPoints();
    virtual const CQVPointArray& GetPoints() const;
    virtual void SetClosed(BOOL closed);
    virtual void SetPoints(const CQVPointArray& points);
    virtual void AddPoint(const QVPoint2<double>& p);

    // The walk of Trim over the edges. points: the working vertices (the first
    // again at the end when closed), n of them; edgeLists: one list per edge,
    // its start vertex, its cuts in ascending distance, its end vertex. The
    // kept parts go to before and after as chains of point pairs (start, end
    // of each kept segment). Answers 0 when cuts lie on both sides of the
    // pick, 1 when only the part after the pick is kept, 2 when only the part
    // before it.
    static int PolyTrim(const QVPoint2<double>* points, int n, const QVPoint2<double>* cuts, int nCuts,
                        const CQVPointArray* edgeLists, const QVPoint2<double>& pick,
                        const tagQVDRAWSETTING& settings, CQVPointArray& before, CQVPointArray& after);

    static int m_iClassID;
    static int m_nImage;
    static CQVPLinePropertyPage* m_pPLinePropertyPage;

protected:
    void _AddPolyTrimResult(const CQVPointArray& pairs, CQVDrwList* list);
    // min(vertex count, array size): what every operation may read.
    int UsablePoints() const;

    WORD m_wNumPoints;
    int m_bClosed;
    CQVPointArray m_Points;
};

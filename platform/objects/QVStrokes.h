#pragma once
// Strokes: light, serialisable drawing primitives that are not document
// objects (a segment, an open polyline, an arc, a straight arrow, an arc
// arrow), in world coordinates, with no colour or attributes of their own.
// CQVStrokes is an owning list of them that objects use as their symbol: the
// owner sets colour, width and stipple, then asks the list to draw, and
// stores the list inside its own archive.
#include "QVDrwGeneral.h"

class VORLANE_API CQVStroke : public CObject
{
    DECLARE_SERIAL(CQVStroke)

public:
    CQVStroke();
    ~CQVStroke() override;
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // A new stroke of the same class with the same fields, owned by the caller.
    virtual CQVStroke* Copy() const;
    virtual void Draw();
    // Converted through the settings' view (its window while there is none)
    // onto settings.pDC, with the pen the owner selected.
    virtual void GDI_Draw(const tagQVDRAWSETTING& settings);
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual void GetBoundingBox(QVRect2<double>* box);
};

class VORLANE_API CQVStrokeLine : public CQVStroke
{
    DECLARE_SERIAL(CQVStrokeLine)

public:
    CQVStrokeLine();
    CQVStrokeLine(const QVPoint2<double>& from, const QVPoint2<double>& to);
    void Serialize(CArchive& ar) override;
    CQVStroke* Copy() const override;
    void Draw() override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    void GetBoundingBox(QVRect2<double>* box) override;

    QVPoint2<double> m_ptFrom;
    QVPoint2<double> m_ptTo;
};

class VORLANE_API CQVStrokeContinousLine : public CQVStroke
{
    DECLARE_SERIAL(CQVStrokeContinousLine)

public:
    CQVStrokeContinousLine();
    CQVStrokeContinousLine(int count, const QVPoint2<double>* points);
    void Serialize(CArchive& ar) override;
    CQVStroke* Copy() const override;
    void Draw() override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    // No points: an all-zero box.
    void GetBoundingBox(QVRect2<double>* box) override;

    CQVPointArray m_Points;
};

class VORLANE_API CQVStrokeArc : public CQVStroke
{
    DECLARE_SERIAL(CQVStrokeArc)

public:
    CQVStrokeArc();
    CQVStrokeArc(const QVPoint2<double>& centre, double radius, double start, double end);
    void Serialize(CArchive& ar) override;
    CQVStroke* Copy() const override;
    void Draw() override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    void GetBoundingBox(QVRect2<double>* box) override;

    QVPoint2<double> m_ptCenter;
    double m_dRadius;
    double m_dStartAngle; // radians
    double m_dEndAngle;
};

class VORLANE_API CQVStrokeLineArrow : public CQVStroke
{
    DECLARE_SERIAL(CQVStrokeLineArrow)

public:
    CQVStrokeLineArrow();
    CQVStrokeLineArrow(const QVPoint2<double>& tail, const QVPoint2<double>& tip, double headLength,
                       double headWidth);
    void Serialize(CArchive& ar) override;
    CQVStroke* Copy() const override;
    void Draw() override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    void GetBoundingBox(QVRect2<double>* box) override;

    QVPoint2<double> m_ptTail;
    QVPoint2<double> m_ptTip;
    double m_dHeadLength; // 0: the arrow's automatic head at each draw, while 0 stays stored
    double m_dHeadWidth;
};

class VORLANE_API CQVStrokeArcArrow : public CQVStroke
{
    DECLARE_SERIAL(CQVStrokeArcArrow)

public:
    CQVStrokeArcArrow();
    CQVStrokeArcArrow(const QVPoint2<double>& centre, double radius, int direction, double headLength,
                      double headWidth);
    void Serialize(CArchive& ar) override;
    CQVStroke* Copy() const override;
    void Draw() override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    void GetBoundingBox(QVRect2<double>* box) override;

    QVPoint2<double> m_ptCenter;
    double m_dRadius;
    double m_dHeadLength;
    double m_dHeadWidth;
    int m_iDirection;
};

typedef CTypedPtrList<CObList, CQVStroke*> CQVStrokeList;

class VORLANE_API CQVStrokes : public CObject
{
    DECLARE_SERIAL(CQVStrokes)

public:
    CQVStrokes();
    CQVStrokes(const CQVStrokes& other);
    CQVStrokes& operator=(const CQVStrokes& other);
    ~CQVStrokes() override;
    void Serialize(CArchive& ar) override;

    virtual BOOL RemoveAllStrokes();
    virtual void AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to);
    virtual void AddContinousLine(int count, const QVPoint2<double>* points);
    virtual void AddArc(const QVPoint2<double>& centre, double radius, double start, double end);
    virtual void AddLineArrow(const QVPoint2<double>& tail, const QVPoint2<double>& tip, double headLength,
                              double headWidth);
    virtual void AddArcArrow(const QVPoint2<double>& centre, double radius, int direction, double headLength,
                             double headWidth);
    virtual void Draw();
    virtual void GDI_Draw(const tagQVDRAWSETTING& settings);
    // The union of the strokes' boxes; all zero for an empty list.
    virtual void GetBoundingBox(QVRect2<double>* box);

    const CQVStrokeList& GetStrokeList() const { return m_Strokes; }
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);

protected:
    CQVStrokeList m_Strokes;
};

#pragma once
// CQVArrow: an arrow symbol built on the stack whenever a stroke or a module's
// symbol draws or hit-tests one, never stored. Straight (a shaft from tail to
// tip and a filled triangular head) or arc (the right half circle with a head
// at its lower or upper end, the symbol of a moment). It draws in OpenGL, or
// emits equivalent drawing objects into a list, or draws through GDI.
#include "QVDrwGeneral.h"

class CQVView;

class VORLANE_API CQVArrow
{
public:
    // Straight. A head length of (about) 0 gets the automatic head: a quarter
    // of the arrow's length, a quarter of that wide.
    CQVArrow(const QVPoint2<double>& tail, const QVPoint2<double>& tip, double headLength, double headWidth);
    // Arc: direction 0 puts the head at the bottom of the half circle, any
    // other at its top.
    CQVArrow(const QVPoint2<double>& centre, double radius, int direction, double headLength, double headWidth);
    CQVArrow(const CQVArrow& other);
    CQVArrow& operator=(const CQVArrow& other);

    virtual ~CQVArrow();
    // list NULL: OpenGL with the current colour; else new objects appended
    // (the caller owns them). Only when the head fits.
    virtual void Draw(CQVDrwList* list);
    // With the pen and brush selected in settings.pDC; the view converts.
    virtual void GDI_Draw(const tagQVDRAWSETTING& settings);
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);

    int GetKind() const { return m_iKind; }
    double GetHeadLength() const { return m_dHeadLength; }
    double GetHeadWidth() const { return m_dHeadWidth; }

protected:
    BOOL HeadFits() const;
    void DrawLineArrow(CQVDrwList* list);
    void DrawArcArrow(CQVDrwList* list);
    void GDI_DrawLineArrow(const tagQVDRAWSETTING& settings);
    void GDI_DrawArcArrow(const tagQVDRAWSETTING& settings);
    BOOL IsPointOn_LineArrow(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    BOOL IsPointOn_ArcArrow(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    void LineArrowCoord(double xs[3], double ys[3]) const;
    void ArcArrowCoord(double xs[3], double ys[3]) const;

    int m_iKind;      // 0 straight, 1 arc
    int m_iDirection; // arc: 0 head at the bottom, else at the top
    QVPoint2<double> m_ptA; // straight: tail; arc: centre
    QVPoint2<double> m_ptB; // straight: tip; arc: the head's tip
    double m_dHeadLength;
    double m_dHeadWidth; // distance of each barb from the axis
    double m_dRadius;    // arc: the radius; 0 when straight
};

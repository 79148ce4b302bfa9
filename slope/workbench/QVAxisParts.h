#pragma once
// The parts an axis of the chart frame is assembled from: the axis line
// with its value scale, the major and minor tick sets, the labels of each
// tick set, the title, and the axis strokes. Parts hold plain links to the
// axis line and tick sets they use; the owning axis sets them after
// construction and after every copy, and a part is never drawn unlinked.
//
// Ticks, labels and the title are laid out anew at every GDI drawing of the
// axis; what the last drawing built (strokes, texts) is what hit tests and
// boxes see. Highlight flags, links, the derived spacing and the label
// texts are never stored.
#include "fw_archive.h"
#include "fw_coll.h"
#include "fw_object.h"
#include "fw_string.h"

#include "QVDrwGeneral.h"
#include "QVSimpleText.h"
#include "QVStrokes.h"
#include "QVDrawStyle.h"
#include "SkarvelExport.h"

class CDC;
class CQVView;

// The drawing settings of the axis being drawn. The line and tick parts
// get only the device context and the view; without a view (pictures and
// documents drawn headless) they need the settings' window to map their
// points, so the axis publishes its settings for the length of its drawing.
class CSKARVEL_API CAxisDrawScope
{
public:
    explicit CAxisDrawScope(const tagQVDRAWSETTING& settings);
    ~CAxisDrawScope();
    CAxisDrawScope(const CAxisDrawScope&) = delete;
    CAxisDrawScope& operator=(const CAxisDrawScope&) = delete;
    // The innermost settings in scope, or NULL.
    static const tagQVDRAWSETTING* Current();

private:
    const tagQVDRAWSETTING* m_pPrevious;
};

// Layout limits of the tick and label sets: a set whose spacing is not a
// finite positive length, or that would make more positions than this, lays
// out nothing (a damaged file must neither hang nor exhaust memory).
enum
{
    AXIS_MAX_POSITIONS = 10000
};

// ---------------------------------------------------------------- texts

// The texts labels and titles make: the platform's text under a class of
// their own, with no behaviour added.
class CSKARVEL_API CAxisText : public CQVSimpleText
{
public:
    CAxisText() = default;
};

// ---------------------------------------------------------------- axis line

class CSKARVEL_API CAxisLine : public CObject
{
    DECLARE_SERIAL(CAxisLine)

public:
    CAxisLine();
    CAxisLine(const CAxisLine& other);
    CAxisLine& operator=(const CAxisLine& other);
    ~CAxisLine() override;
    void Serialize(CArchive& ar) override;

    // A new line with the same geometry, style and values.
    virtual CAxisLine* Copy() const;
    virtual void Draw();
    virtual void GDI_Draw(CDC* dc, CQVView* view);
    // On the segment, within the settings' pick size.
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual void GetBoundingBox(QVRect2<double>* box);

    const QVPoint2<double>& GetStartPt() const { return m_ptStart; }
    void SetStartPt(const QVPoint2<double>& p) { m_ptStart = p; }
    const QVPoint2<double>& GetEndPt() const { return m_ptEnd; }
    void SetEndPt(const QVPoint2<double>& p) { m_ptEnd = p; }
    double GetStartValue() const { return m_dStartValue; }
    void SetStartValue(double v) { m_dStartValue = v; }
    double GetEndValue() const { return m_dEndValue; }
    void SetEndValue(double v) { m_dEndValue = v; }
    COLORREF& GetColor() { return m_Style.m_crColor; }
    void SetColor(const COLORREF& c) { m_Style.m_crColor = c; }
    // Direction of start -> end in [0, 2pi).
    double GetAngle() const;
    double GetLength() const;

    QVPoint2<double> m_ptStart;
    QVPoint2<double> m_ptEnd;
    CQVDrawStyle m_Style;
    double m_dStartValue;
    double m_dEndValue;
    BOOL m_bHighlighted; // not stored, not copied
};

// ---------------------------------------------------------------- ticks

class CSKARVEL_API CTick : public CObject
{
    DECLARE_SERIAL(CTick)

public:
    CTick();
    CTick(const CTick& other);
    CTick& operator=(const CTick& other);
    ~CTick() override;
    void Serialize(CArchive& ar) override;

    virtual void Draw();
    virtual void GDI_Draw(CDC* dc, CQVView* view);
    // A hit on the strokes of the last drawing.
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual void GetBoundingBox(QVRect2<double>* box);

    void SetAxisLine(CAxisLine* line) { m_pAxisLine = line; }
    CAxisLine* GetAxisLine() const { return m_pAxisLine; }
    double GetInterval() const { return m_dInterval; }
    void SetInterval(double v) { m_dInterval = v; }
    double GetLength() const { return m_dLength; }
    void SetLength(double v) { m_dLength = v; }
    void SetColor(COLORREF c) { m_Style.m_crColor = c; }
    COLORREF GetColor() const { return m_Style.m_crColor; }
    void SetSide(int side) { m_iSide = side; }
    int GetSide() const { return m_iSide; }
    BOOL IsShown() const { return m_bShown; }
    void Show(BOOL show) { m_bShown = show; }
    // World distance along the axis that covers v axis units.
    double ValueToLength(double v) const;

    CQVStrokes m_Strokes;
    CAxisLine* m_pAxisLine; // link
    double m_dLength;       // sign set from the side at each layout
    CQVDrawStyle m_Style;
    int m_iSide;            // 1 left of the axis direction, 0 right
    BOOL m_bShown;
    double m_dInterval;     // in axis values
    double m_dSpacing;      // in world units, derived at each layout
    BOOL m_bHighlighted;    // not stored, not copied
};

class CSKARVEL_API CMajorTick : public CTick
{
public:
    CMajorTick();
    CMajorTick(const CMajorTick& other);
    CMajorTick& operator=(const CMajorTick& other);

    // Lays the ticks out anew and draws them.
    void GDI_Draw(CDC* dc, CQVView* view) override;
    void GetBoundingBox(QVRect2<double>* box) override;
    virtual CTick* Clone() const;
};

class CSKARVEL_API CMinorTick : public CTick
{
public:
    CMinorTick();
    CMinorTick(const CMinorTick& other);
    CMinorTick& operator=(const CMinorTick& other);

    // Lays the ticks out anew and draws them.
    void GDI_Draw(CDC* dc, CQVView* view) override;
    void GetBoundingBox(QVRect2<double>* box) override;
    virtual CTick* Clone() const;

    CTick* GetMajorTick() const { return m_pMajorTick; }
    void SetMajorTick(CTick* tick) { m_pMajorTick = tick; }

    CTick* m_pMajorTick; // link
};

// ---------------------------------------------------------------- tick labels

class CSKARVEL_API CTickLabel : public CObject
{
public:
    CTickLabel();
    CTickLabel(const CTickLabel& other);
    CTickLabel& operator=(const CTickLabel& other);
    ~CTickLabel() override;
    void Serialize(CArchive& ar) override;

    virtual void Draw();
    virtual void GDI_Draw(const tagQVDRAWSETTING& settings);
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual QVRect2<double> GetBoundingBox(const tagQVDRAWSETTING& settings);
    virtual BOOL IsPureGDIObject() const;

    void SetAxisLine(CAxisLine* line) { m_pAxisLine = line; }
    CAxisLine* GetAxisLine() const { return m_pAxisLine; }
    void SetTick(CTick* tick) { m_pTick = tick; }
    CTick* GetTick() const { return m_pTick; }
    double GetOffset() const { return m_dOffset; }
    void SetOffset(double v) { m_dOffset = v; }
    double GetHeight() const { return m_TextStyle.m_dHeight; }
    void SetHeight(double v) { m_TextStyle.m_dHeight = v; }
    void SetColor(COLORREF c) { m_TextStyle.m_crColor = c; }
    COLORREF GetColor() const { return m_TextStyle.m_crColor; }
    void SetSide(int side) { m_iSide = side; }
    int GetSide() const { return m_iSide; }
    BOOL IsShown() const { return m_bShown; }
    void Show(BOOL show) { m_bShown = show; }
    int GetPrecision() const { return m_iPrecision; }
    void SetPrecision(int p) { m_iPrecision = p; }
    // Deletes the texts of the last drawing.
    void RemoveTexts();

    CQVTextStyle m_TextStyle;
    int m_iSide;          // 1 right of the axis direction, 0 left
    double m_dOffset;
    CAxisLine* m_pAxisLine; // link
    BOOL m_bShown;
    CObList m_Texts;      // the CAxisText labels of the last drawing (owned)
    int m_iPrecision;     // decimals of the labels
    BOOL m_bHighlighted;  // not stored, not copied
    CTick* m_pTick;       // link: the ticks whose positions are labelled
};

class CSKARVEL_API CMajorTickLabel : public CTickLabel
{
public:
    CMajorTickLabel();
    CMajorTickLabel(const CMajorTickLabel& other);
    CMajorTickLabel& operator=(const CMajorTickLabel& other);

    // Lays the labels out anew and draws them; hits and box are those of
    // the texts of the last drawing.
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    QVRect2<double> GetBoundingBox(const tagQVDRAWSETTING& settings) override;
    virtual CTickLabel* Clone() const;
};

class CSKARVEL_API CMinorTickLabel : public CTickLabel
{
public:
    CMinorTickLabel();
    CMinorTickLabel(const CMinorTickLabel& other);
    CMinorTickLabel& operator=(const CMinorTickLabel& other);

    // Lays the labels out anew and draws them; hits and box are those of
    // the texts of the last drawing.
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    QVRect2<double> GetBoundingBox(const tagQVDRAWSETTING& settings) override;
    virtual CTickLabel* Clone() const;
};

// ---------------------------------------------------------------- axis strokes

// Lines across the axis at a regular spacing. Nothing sets the mode from 0,
// so they are stored and hit-tested but never built.
class CSKARVEL_API CAxisStrokes : public CObject
{
public:
    CAxisStrokes();
    CAxisStrokes(const CAxisStrokes& other);
    CAxisStrokes& operator=(const CAxisStrokes& other);
    ~CAxisStrokes() override;
    void Serialize(CArchive& ar) override;

    // OpenGL layout and drawing; nothing in mode 0.
    virtual void Draw();
    virtual void GDI_Draw(CDC* dc, CQVView* view);
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual void GetBoundingBox(QVRect2<double>* box);

    void SetAxisLine(CAxisLine* line) { m_pAxisLine = line; }
    void SetMajorTick(CTick* tick) { m_pMajorTick = tick; }
    void SetMinorTick(CTick* tick) { m_pMinorTick = tick; }

    CAxisLine* m_pAxisLine; // links
    CTick* m_pMajorTick;
    CTick* m_pMinorTick;
    double m_dOffset;  // length of each line; sign from the side
    CQVDrawStyle m_Style;
    int m_iMode;       // 0 off, 1 major spacing, 2 minor spacing, other: own spacing
    double m_dSpacing; // own spacing in world units
    int m_iSide;
    CQVStrokes m_Strokes;
    BOOL m_bHighlighted;
};

// ---------------------------------------------------------------- title

class CSKARVEL_API CAxisTitle : public CObject
{
public:
    CAxisTitle();
    CAxisTitle(const CAxisTitle& other);
    CAxisTitle& operator=(const CAxisTitle& other);
    ~CAxisTitle() override;
    // The title's text in the platform's text record, written inline, then
    // the title's own fields.
    void Serialize(CArchive& ar) override;

    virtual void Draw();
    // Lays the title out and draws it; hit and box are its text's.
    virtual void GDI_Draw(const tagQVDRAWSETTING& settings);
    virtual BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p);
    virtual QVRect2<double> GetBoundingBox(const tagQVDRAWSETTING& settings);

    void SetAxisLine(CAxisLine* line) { m_pAxisLine = line; }
    CAxisLine* GetAxisLine() const { return m_pAxisLine; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(CString title) { m_strTitle = title; }
    void SetSide(int side) { m_iSide = side; }
    int GetSide() const { return m_iSide; }
    void SetColor(COLORREF c) { m_TextStyle.m_crColor = c; }
    COLORREF GetColor() const { return m_TextStyle.m_crColor; }
    double GetHeight() const { return m_TextStyle.m_dHeight; }
    void SetHeight(double v) { m_TextStyle.m_dHeight = v; }
    double GetOffset() const { return m_dOffset; }
    void SetOffset(const double& v) { m_dOffset = v; }
    BOOL IsShown() const { return m_bShown; }
    void Show(BOOL show) { m_bShown = show; }

    CAxisLine* m_pAxisLine; // link
    CQVTextStyle m_TextStyle;
    int m_iSide;      // 1 right of the axis direction, 0 left
    BOOL m_bShown;
    int m_iReserved;  // stored, never used
    CString m_strTitle;
    double m_dOffset;
    QVPoint2<double> m_ptAnchor; // working value of the last layout
    CAxisText* m_pText;          // owned; laid out at each drawing
    BOOL m_bHighlighted;
};

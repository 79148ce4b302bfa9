#pragma once
// CQVAxis: one scaled axis of the chart frame, a complete drawing object
// (stored, drawn through GDI, hit-tested, with a tooltip) that bundles the
// axis line, both tick sets, both label sets, the title and the axis
// strokes. The chart frame holds four of them as members; an axis is never
// an entry of the draw list of its own.
#include "QVDrwGeneral.h"
#include "QVAxisParts.h"
#include "SkarvelExport.h"

class CSKARVEL_API CQVAxis : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVAxis)

public:
    CQVAxis();
    CQVAxis(const CQVAxis& other);
    CQVAxis& operator=(const CQVAxis& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVAxis() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Highlight(BOOL on, BOOL syncTree) override;
    // The base's general page, then the axis page (for the selection when
    // the sheet has one).
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    // ---------------------------------------------------------------- forwarding operations
    void SetStartValue(double v) { m_AxisLine.SetStartValue(v); }
    void SetEndValue(double v) { m_AxisLine.SetEndValue(v); }
    const QVPoint2<double>& GetStartPt() const { return m_AxisLine.GetStartPt(); }
    void SetStartPt(const QVPoint2<double>& p) { m_AxisLine.SetStartPt(p); }
    const QVPoint2<double>& GetEndPt() const { return m_AxisLine.GetEndPt(); }
    void SetEndPt(const QVPoint2<double>& p) { m_AxisLine.SetEndPt(p); }
    COLORREF GetAxisLineColor() { return m_AxisLine.GetColor(); }
    void SetAxisLineColor(COLORREF c) { m_AxisLine.SetColor(c); }

    CString GetTitle() const { return m_Title.GetTitle(); }
    void SetTitle(CString t) { m_Title.SetTitle(t); }
    void SetTitleSide(int s) { m_Title.SetSide(s); }
    void SetTitleColor(COLORREF c) { m_Title.SetColor(c); }
    double GetTitleHeight() const { return m_Title.GetHeight(); }
    void SetTitleHeight(double h) { m_Title.SetHeight(h); }
    double GetTitleOffset() const { return m_Title.GetOffset(); }
    void SetTitleOffset(double o) { m_Title.SetOffset(o); }
    BOOL IsTitleShown() const { return m_Title.IsShown(); }
    void ShowTitle(BOOL show) { m_Title.Show(show); }

    void SetMajorTickSide(int s) { m_MajorTick.SetSide(s); }
    BOOL IsMajorTickShown() const { return m_MajorTick.IsShown(); }
    void ShowMajorTicks(BOOL b) { m_MajorTick.Show(b); }
    void SetMajorTickInterval(double v) { m_MajorTick.SetInterval(v); }
    double GetMajorTickLength() const { return m_MajorTick.GetLength(); }
    void SetMajorTickLength(double v) { m_MajorTick.SetLength(v); }
    void SetMajorTickColor(COLORREF c) { m_MajorTick.SetColor(c); }

    void SetMinorTickSide(int s) { m_MinorTick.SetSide(s); }
    BOOL IsMinorTickShown() const { return m_MinorTick.IsShown(); }
    void ShowMinorTicks(BOOL b) { m_MinorTick.Show(b); }
    void SetMinorTickInterval(double v) { m_MinorTick.SetInterval(v); }
    double GetMinorTickLength() const { return m_MinorTick.GetLength(); }
    void SetMinorTickLength(double v) { m_MinorTick.SetLength(v); }
    void SetMinorTickColor(COLORREF c) { m_MinorTick.SetColor(c); }

    void SetMajorTickLabelSide(int s) { m_MajorLabel.SetSide(s); }
    double GetMajorTickLabelOffset() const { return m_MajorLabel.GetOffset(); }
    void SetMajorTickLabelOffset(double v) { m_MajorLabel.SetOffset(v); }
    void SetMajorTickLabelColor(COLORREF c) { m_MajorLabel.SetColor(c); }
    double GetMajorTickLabelHeight() const { return m_MajorLabel.GetHeight(); }
    void SetMajorTickLabelHeight(double v) { m_MajorLabel.SetHeight(v); }
    BOOL IsMajorTickLabelShown() const { return m_MajorLabel.IsShown(); }
    void ShowMajorTickLabels(BOOL b) { m_MajorLabel.Show(b); }

    void SetMinorTickLabelSide(int s) { m_MinorLabel.SetSide(s); }
    void SetMinorTickLabelOffset(double v) { m_MinorLabel.SetOffset(v); }
    void SetMinorTickLabelColor(COLORREF c) { m_MinorLabel.SetColor(c); }
    void SetMinorTickLabelHeight(double v) { m_MinorLabel.SetHeight(v); }
    BOOL IsMinorTickLabelShown() const { return m_MinorLabel.IsShown(); }
    void ShowMinorTickLabels(BOOL b) { m_MinorLabel.Show(b); }

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage; // the axis page while a sheet is open

    // ---------------------------------------------------------------- members, in declaration order
    CAxisLine m_AxisLine;
    CMajorTick m_MajorTick;
    CMinorTick m_MinorTick;
    CAxisStrokes m_AxisStrokes;
    CAxisTitle m_Title;
    CMajorTickLabel m_MajorLabel;
    CMinorTickLabel m_MinorLabel;

private:
    // Points every part at this axis's own line and tick sets.
    void SetLinks();
};

#define SKARVEL_AXIS_SCHEMA 9

#pragma once
// CSkarvelGraph: the chart frame around the slope model, four scaled axes
// on the sides of a rectangle, so that every picture of the model carries
// its coordinate scale. It is an object of the draw list drawn through GDI
// only; the document refuses its deletion, and its rectangle bounds where
// the module's commands accept geometry.
//
// All four axes run in the positive direction of their coordinate, so the
// left of an axis means into the frame for the bottom and right axes and
// out of it for the left and top axes. Setters only store: the caller
// redraws. SetUpperRightPt reads the start points that SetLowerLeftPt
// wrote, so the lower-left corner is set first.
#include "QVDrwGeneral.h"
#include "QVAxis.h"
#include "SkarvelExport.h"

class CSkarvelDoc;
struct GraphSetting;

class CSKARVEL_API CSkarvelGraph : public CQVDrwGeneral
{
    DECLARE_SERIAL(CSkarvelGraph)

public:
    CSkarvelGraph();
    CSkarvelGraph(const CSkarvelGraph& other);
    CSkarvelGraph& operator=(const CSkarvelGraph& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CSkarvelGraph() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Highlight(BOOL on, BOOL syncTree) override;
    BOOL IsPureGDIObject() const override;
    // The base's general page, then the frame's own page. Ending the
    // sheet, OK or not, redraws the views and zooms to the extents.
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    // ---------------------------------------------------------------- frame operations
    void SetDocument(CSkarvelDoc* doc) { m_pDocument = doc; }
    CSkarvelDoc* GetDocument() const { return m_pDocument; }

    QVPoint2<double> GetLowerLeftPt() const;
    void SetLowerLeftPt(QVPoint2<double> ll);
    QVPoint2<double> GetUpperRightPt() const;
    void SetUpperRightPt(QVPoint2<double> ur);
    COLORREF GetFrameColor();
    void SetFrameColor(COLORREF c);
    void SetXStartValue(double v);
    void SetYStartValue(double v);
    void SetXEndValue(double v);
    void SetYEndValue(double v);
    void SetXMajorTickInterval(double v);
    void SetYMajorTickInterval(double v);
    void SetXMinorTickInterval(double v);
    void SetYMinorTickInterval(double v);
    void SetXTickSide(int s);
    void SetYTickSide(int s);
    void SetXTickLabelSide(int s);
    void SetYTickLabelSide(int s);
    CString GetXTitle() const { return m_BottomAxis.GetTitle(); }
    void SetXTitle(CString t) { m_BottomAxis.SetTitle(t); }
    CString GetYTitle() const { return m_LeftAxis.GetTitle(); }
    void SetYTitle(CString t) { m_LeftAxis.SetTitle(t); }
    void SetXTitleSide(int s) { m_BottomAxis.SetTitleSide(s); }
    void SetYTitleSide(int s) { m_LeftAxis.SetTitleSide(s); }
    double GetTitleHeight() const { return m_BottomAxis.GetTitleHeight(); }
    void SetTitleHeight(double h);
    double GetTitleOffset() const { return m_BottomAxis.GetTitleOffset(); }
    void SetTitleOffset(double o);
    double GetMajorTickLength() const { return m_BottomAxis.GetMajorTickLength(); }
    void SetMajorTickLength(double v);
    double GetMinorTickLength() const { return m_BottomAxis.GetMinorTickLength(); }
    void SetMinorTickLength(double v);
    double GetTickLabelHeight() const { return m_BottomAxis.GetMajorTickLabelHeight(); }
    void SetTickLabelHeight(double h);
    double GetTickLabelOffset() const { return m_BottomAxis.GetMajorTickLabelOffset(); }
    void SetTickLabelOffset(double o);
    BOOL GetShowMajorTicks() const { return m_BottomAxis.IsMajorTickShown(); }
    void ShowMajorTicks(BOOL b);
    BOOL GetShowMinorTicks() const { return m_BottomAxis.IsMinorTickShown(); }
    void ShowMinorTicks(BOOL b);
    BOOL GetShowMajorTickLabels() const { return m_BottomAxis.IsMajorTickLabelShown(); }
    void ShowMajorTickLabels(BOOL b);
    BOOL GetShowMinorTickLabels() const { return m_BottomAxis.IsMinorTickLabelShown(); }
    void ShowMinorTickLabels(BOOL b);

    // The values of a chart-frame record: name and colours, corners, text
    // sizes and offsets, tick lengths and intervals, scales equal to the
    // corner coordinates, the fixed sides (X ticks, labels and title 1, Y
    // ones 0), both tick sets shown, titles, and the label switches.
    void ApplyGraphSetting(const GraphSetting& record);

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage; // the frame's page while a sheet is open

    // ---------------------------------------------------------------- members, in declaration order
    CQVAxis m_BottomAxis;
    CQVAxis m_LeftAxis;
    CQVAxis m_TopAxis;
    CQVAxis m_RightAxis;
    CSkarvelDoc* m_pDocument; // not owned, not stored

private:
    CQVAxis* Axes(int i);
};

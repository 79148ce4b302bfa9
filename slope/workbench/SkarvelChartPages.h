#pragma once
// The property pages of the chart objects: the chart frame's page (its
// corners, titles, text sizes, tick lengths, offsets and show switches)
// and the axis page (the end points of one or several axes).
#include "fw_controls.h"
#include "fw_propsheet.h"

#include "QVDrwGeneral.h"
#include "SkarvelExport.h"

class CSkarvelGraph;
class CSkarvelGraphicSetting;
class CQVAxis;

// 4008. Corners out of order are refused with their message and keep the
// sheet open on the page with what was typed.
class CSKARVEL_API CQVSlopeGraphPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVSlopeGraphPropertyPage)

public:
    enum
    {
        IDD = 4008
    };
    CQVSlopeGraphPropertyPage();

    void SetObject(CSkarvelGraph* pFrame) { m_pFrame = pFrame; }
    // Writes the page into the frame and the corners into the document's
    // chart-frame defaults. FALSE when the corners were refused; a locked
    // frame changes nothing (its message once per sheet) and answers TRUE.
    BOOL UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    double m_dLowerLeftY, m_dLowerLeftX, m_dUpperRightX, m_dUpperRightY;
    CString m_strXTitle, m_strYTitle;
    double m_dTitleHeight, m_dTickLabelHeight, m_dMajorTickLength, m_dMinorTickLength, m_dTitleOffset,
        m_dTickLabelOffset;
    CButton m_ShowMajorTicks, m_ShowMinorTicks, m_ShowMajorLabels, m_ShowMinorLabels;
    BOOL m_bShowMajorTicks, m_bShowMinorTicks, m_bShowMajorLabels, m_bShowMinorLabels;
    CSkarvelGraph* m_pFrame;
    CSkarvelGraphicSetting* m_pGraphicSetting;
    BOOL m_bInitialised;
    BOOL m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnModified();
    DECLARE_MESSAGE_MAP()
};

// 1002: start and end point of one axis, or of several (a coordinate left
// empty keeps each axis's own).
class CSKARVEL_API CQVAxisPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVAxisPropertyPage)

public:
    enum
    {
        IDD = 1002
    };
    enum
    {
        B_SX,
        B_SY,
        B_EX,
        B_EY,
        B_COUNT
    };
    CQVAxisPropertyPage();

    void SetObject(CQVAxis* pAxis);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    double m_dStartX, m_dStartY, m_dEndX, m_dEndY;
    CQVAxis* m_pAxis;
    CQVDrwList* m_pList;
    BOOL m_bInitialised;
    BOOL m_bMany;
    int m_bBlank[B_COUNT];
    BOOL m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnModified();
    DECLARE_MESSAGE_MAP()
};

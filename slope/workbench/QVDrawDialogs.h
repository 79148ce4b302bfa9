#pragma once
// The two questions two draw commands ask first: the kind of the slip
// surface the user is about to draw, and the direction and magnitude of the
// next concentrated load. Both store their answer in the graphic data on OK.
#include "fw_dialog.h"

#include "SkarvelExport.h"

class CSkarvelDoc;

enum
{
    IDD_SKARVEL_CUSTOM_SURFACE = 4025,
    IDC_SKARVEL_CUSTOM_ARC = 4054,
    IDC_SKARVEL_CUSTOM_PLINE = 4055,
    IDC_SKARVEL_CUSTOM_JOINT = 4056,
    IDD_SKARVEL_LOAD = 4026,
    IDC_SKARVEL_LOAD_UP = 4057,
    IDC_SKARVEL_LOAD_DOWN = 4016,
    IDC_SKARVEL_LOAD_LEFT = 4019,
    IDC_SKARVEL_LOAD_RIGHT = 4056,
    IDC_SKARVEL_LOAD_MAGNITUDE = 4055
};

// The document is the caller's (the view's); without one, the active
// document's.
class CSKARVEL_API CQVCustomSlipSurfaceDlg : public CDialog
{
public:
    explicit CQVCustomSlipSurfaceDlg(CWnd* pParent = nullptr);
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }

    void OnOK() override;

    int m_nChoice; // 0 arc, 1 polyline, 2 structural plane

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CSkarvelDoc* Document() const;

    CSkarvelDoc* m_pDocument;
};

// Opens with "下" and 10.0 whatever was chosen before.
class CSKARVEL_API CQVConcentrationLoadDlg : public CDialog
{
public:
    explicit CQVConcentrationLoadDlg(CWnd* pParent = nullptr);
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }

    void OnOK() override;

    int m_nDirection;    // 0 up, 1 down, 2 left, 3 right
    double m_dMagnitude; // kN

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CSkarvelDoc* Document() const;

    CSkarvelDoc* m_pDocument;
};

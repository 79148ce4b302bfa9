#pragma once
// The property pages of the boundary conditions: displacement constraint
// (272), concentrated load (282), distributed load (285), pore pressure
// (284), concentrated spring (283) and distributed spring (286). Each edits
// one object or a list of objects of its class; in list mode a field whose
// values differ, or that is left blank or untouched, is not written.
// None of them tests the object's lock.
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

class CQVBndDsp;
class CQVBndFrc;
class CQVBndPrp;
class CQVBndSpr;

class VORLANE_API CQVDspPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVDspPropertyPage)

public:
    enum { IDD = 272 };
    enum { M_FIXX, M_FIXY, M_FIXR, M_VALX, M_VALY, M_VALR, M_MODE, M_COUNT };

    CQVDspPropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVBndDsp* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    int m_bFix[3];      // X, Y, rotation: BST_ states
    double m_dValue[3]; // X, Y, rotation
    int m_nMode;        // 0 fixed, 1 flexible, -1 none chosen
    int m_bMulti[M_COUNT];

    afx_msg void OnRadioFixed();
    afx_msg void OnRadioFlexible();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClickFixed();
    DECLARE_MESSAGE_MAP()
};

class VORLANE_API CQVFrcPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVFrcPropertyPage)

public:
    enum { IDD = 282 };
    enum { M_FX, M_FY, M_M, M_ARROW, M_LENGTH, M_COUNT };

    CQVFrcPropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVBndFrc* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dValue[3]; // Fx, Fy, M
    double m_dArrowPercent;
    double m_dFrcLength;
    int m_bMulti[M_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeModified();
    DECLARE_MESSAGE_MAP()
};

class VORLANE_API CQVTractionPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVTractionPropertyPage)

public:
    enum { IDD = 285 };
    enum { M_COORD, M_N1A, M_N1B, M_N1C, M_N2A, M_N2B, M_N2C, M_SPACING, M_ARROW, M_LENGTH, M_COUNT };

    CQVTractionPropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVBndFrc* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dNode1[3], m_dNode2[3];
    double m_dFrcLength;
    double m_dArrowPercent;
    double m_dSpacing;
    int m_nCoordOption;
    int m_bMulti[M_COUNT];

    afx_msg void OnSelchangeComboCoord();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeModified();
    DECLARE_MESSAGE_MAP()
};

// The pore pressure writes only through its object's EndPropertyDlg (on OK).
class VORLANE_API CQVPrpPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVPrpPropertyPage)

public:
    enum { IDD = 284 };

    CQVPrpPropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;

    CQVBndPrp* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dValue;
    int m_bMulti;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class VORLANE_API CQVSpr1PropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVSpr1PropertyPage)

public:
    enum { IDD = 283 };
    enum { M_OPTION, M_KX, M_KY, M_KR, M_COUNT };

    CQVSpr1PropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVBndSpr* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dValue[3]; // Kx, Ky, Kθ
    int m_nDirectionOption;
    int m_bMulti[M_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeModified();
    DECLARE_MESSAGE_MAP()
};

class VORLANE_API CQVSpr2PropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVSpr2PropertyPage)

public:
    enum { IDD = 286 };
    enum { M_OPTION, M_COORD, M_N1A, M_N1B, M_N1C, M_N2A, M_N2B, M_N2C, M_SPACING, M_COUNT };

    CQVSpr2PropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVBndSpr* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dNode1[3], m_dNode2[3];
    double m_dSpacing;
    int m_nCoordOption;
    int m_nDirectionOption;
    int m_bMulti[M_COUNT];

    afx_msg void OnSelchangeComboCoord();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeModified();
    DECLARE_MESSAGE_MAP()
};

// The objects' hooks: a new page bound to the list when one is given (else
// to the object), added to the sheet as its active page; and at the end,
// on OK, one more write before the page goes.
template <class Page>
void QVOpenBndPage(Page*& page, CPropertySheet* sheet, CQVDrwList* list, CQVDrwGeneral* self)
{
    delete page;
    page = new Page;
    if (list)
        page->SetObject(list);
    else
        page->SetObject(self);
    if (sheet)
    {
        sheet->AddPage(page);
        sheet->SetActivePage(page);
    }
}

template <class Page>
void QVCloseBndPage(Page*& page, BOOL ok)
{
    if (!page)
        return;
    if (ok)
        page->UpdateObject();
    delete page;
    page = NULL;
}

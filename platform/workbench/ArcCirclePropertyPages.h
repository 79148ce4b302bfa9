#pragma once
// The arc's and the circle's pages: centre, radius and (arc) the angles, for
// one object or a list. Angles are shown in degrees, kept in radians.
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

class CQVArc;
class CQVCircle;

class VORLANE_API CQVArcPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVArcPropertyPage)

public:
    enum { IDD = 270 };
    enum { M_CX, M_CY, M_RADIUS, M_START, M_END, M_COUNT };

    CQVArcPropertyPage();
    ~CQVArcPropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVArc* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    // centre X, centre Y, radius, start and end angle (degrees)
    double m_dValue[M_COUNT];
    int m_bMulti[M_COUNT];
    int m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeEdit();
    DECLARE_MESSAGE_MAP()

private:
    // The angles as loaded, so an untouched angle is written back exactly.
    double m_dLoadedDeg[2];
    double m_dLoadedRad[2];
};

class VORLANE_API CQVCirclePropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVCirclePropertyPage)

public:
    enum { IDD = 269 };
    enum { M_CX, M_CY, M_RADIUS, M_COUNT };

    CQVCirclePropertyPage();
    ~CQVCirclePropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVCircle* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dValue[M_COUNT];
    int m_bMulti[M_COUNT];
    int m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeEdit();
    DECLARE_MESSAGE_MAP()
};

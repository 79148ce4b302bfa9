#pragma once
// The point's page: position and marker style, for one point or a list.
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

class CQVPosition;

class VORLANE_API CQVPositionPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVPositionPropertyPage)

public:
    enum { IDD = 165 };
    enum { M_X, M_Y, M_STYLE, M_COUNT };
    // The marker styles the point draws (0 to 10).
    enum { STYLE_COUNT = 11 };

    CQVPositionPropertyPage();
    ~CQVPositionPropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVPosition* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dX, m_dY;
    int m_iStyle; // selection index; -1 none
    int m_bMulti[M_COUNT];
    int m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()
};

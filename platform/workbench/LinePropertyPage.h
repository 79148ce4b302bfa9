#pragma once
// The line's page: start and end point, for one line or a list (a coordinate
// given for a list is written with each line's own other coordinate).
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

class CQVLine;

class VORLANE_API CLinePropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CLinePropertyPage)

public:
    enum { IDD = 267 };
    enum { M_SX, M_SY, M_EX, M_EY, M_COUNT };

    CLinePropertyPage();
    ~CLinePropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVLine* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    double m_dStartX, m_dStartY, m_dEndX, m_dEndY;
    int m_bMulti[M_COUNT];
    int m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeEdit();
    DECLARE_MESSAGE_MAP()
};

#pragma once
// The text's page: text, font, position, height, rotation and the three
// options, for one text or a list. Texts have no lock test.
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

class CQVSimpleText;

class VORLANE_API CQVSimpleTextPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVSimpleTextPropertyPage)

public:
    enum { IDD = 271 };
    // The mixed-value flags, in their order.
    enum { M_TEXT, M_X, M_Y, M_FONT, M_HEIGHT, M_ANGLE, M_ITALIC, M_HOLLOW, M_AUTODELETE, M_COUNT };

    CQVSimpleTextPropertyPage();
    ~CQVSimpleTextPropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    CQVSimpleText* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    CString m_strText;
    CString m_strFont;
    double m_dX, m_dY, m_dHeight, m_dAngle;
    int m_iItalic, m_iHollow, m_iAutoDelete; // BST_ states
    int m_bMulti[M_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()
};

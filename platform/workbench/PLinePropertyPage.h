#pragma once
// The polyline's page: the closed flag, and (one polyline) its vertices,
// edited one at a time in the page's own copy and handed over whole.
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "QVGeometry.h"
#include "VorlaneExport.h"

class CQVPolyLine;

class VORLANE_API CQVPLinePropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVPLinePropertyPage)

public:
    enum { IDD = 268 };

    CQVPLinePropertyPage();
    ~CQVPLinePropertyPage() override;

    void SetObject(CQVPolyLine* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;
    void OnOK() override;

    CQVPolyLine* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bListMode;
    int m_iClosed; // BST_ state of the three-state box
    int m_bMultiClosed;
    CString m_strVertex;
    double m_dX, m_dY;
    CQVPointArray m_points;
    int m_iCurVertex;
    int m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeEdit();
    afx_msg void OnDeltaposSpinVertex(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The typed X and Y into the current vertex of the copy (range-checked).
    void StoreCurrent();
    void ShowCurrent();
    BOOL EditsVertices() const { return !m_bListMode && m_points.GetSize() > 0; }
};

/*
 * Edits a polyline's closed flag and, for a single polyline, its vertices one at a time. SetObject
 * takes a copy of the points and must run before the dialog is created, so that OnInitDialog can
 * show them. Each spin step stores the typed X and Y in the copy and moves to another vertex;
 * UpdateObject then hands the whole copy back. A list uses only the closed flag, and
 * m_bMultiClosed records that the flag is mixed.
 */
#include "PLinePropertyPage.h"

#include "QVDoc.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "QVPolyLine.h"
#include "fw_commctrl.h"
#include "fw_msgbox.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CQVPLinePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVPLinePropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1051, &CQVPLinePropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1052, &CQVPLinePropertyPage::OnChangeEdit)
    ON_CONTROL(BN_CLICKED, 1048, &CQVPLinePropertyPage::OnChangeEdit)
    ON_NOTIFY(UDN_DELTAPOS, 1050, &CQVPLinePropertyPage::OnDeltaposSpinVertex)
END_MESSAGE_MAP()

CQVPLinePropertyPage::CQVPLinePropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_iClosed(0),
      m_bMultiClosed(0), m_dX(0), m_dY(0), m_iCurVertex(0), m_bLockWarned(0)
{
}

CQVPLinePropertyPage::~CQVPLinePropertyPage() {}

void CQVPLinePropertyPage::SetObject(CQVPolyLine* pObject)
{
    m_bListMode = 0;
    m_pList = NULL;
    m_pObject = pObject;
    // Emptied first, so a null object leaves no vertices and EditsVertices turns the vertex
    // controls off.
    m_points.RemoveAll();
    if (pObject)
        m_points.Copy(pObject->GetPoints());
    m_iCurVertex = 0;
}

void CQVPLinePropertyPage::SetObject(CQVDrwList* pList)
{
    // List mode edits only the closed flag: the copy stays empty.
    m_bListMode = 1;
    m_pList = pList;
    m_bMultiClosed = 0;
    m_points.RemoveAll();
    m_pObject = NULL;
    if (!pList || pList->IsEmpty())
        return;
    POSITION pos = pList->GetHeadPosition();
    m_pObject = (CQVPolyLine*)pList->GetNext(pos);
    // Comparing each later polyline with the first is enough: if all equal the first, they equal
    // one another.
    while (pos)
    {
        CQVPolyLine* o = (CQVPolyLine*)pList->GetNext(pos);
        SetMultiIntFlag(m_bMultiClosed, m_pObject->IsClosed() ? 1 : 0, o->IsClosed() ? 1 : 0);
    }
}

void CQVPLinePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, 1048, m_iClosed);
    // The vertex number only goes out to the dialog; m_iCurVertex holds the index, so text in 1049
    // cannot move it.
    if (!pDX->m_bSaveAndValidate)
        DDX_Text(pDX, 1049, m_strVertex);
    if (EditsVertices())
    {
        DDX_Text_Fix(pDX, 1051, m_dX);
        DDX_Text_Fix(pDX, 1052, m_dY);
    }
}

void CQVPLinePropertyPage::StoreCurrent()
{
    if (EditsVertices() && m_iCurVertex >= 0 && m_iCurVertex < (int)m_points.GetSize())
        m_points[m_iCurVertex] = QVPoint2<double>(m_dX, m_dY);
}

void CQVPLinePropertyPage::ShowCurrent()
{
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and a
    // terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", m_iCurVertex + 1);
    m_strVertex = buf;
    if (m_iCurVertex >= 0 && m_iCurVertex < (int)m_points.GetSize())
    {
        m_dX = m_points[m_iCurVertex].x;
        m_dY = m_points[m_iCurVertex].y;
    }
}

BOOL CQVPLinePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    m_iClosed = m_bMultiClosed ? BST_INDETERMINATE : (m_pObject->IsClosed() ? BST_CHECKED : BST_UNCHECKED);
    m_iCurVertex = 0;
    ShowCurrent();
    if (CSpinButtonCtrl* spin = (CSpinButtonCtrl*)GetDlgItem(1050))
    {
        spin->SetRange32(UD_MINVAL, UD_MAXVAL);
        spin->SetPos32(0);
    }
    // Exchanged before the blanking below, because this writes the number 1 into 1049 even when
    // there is no vertex.
    UpdateData(FALSE);
    if (!EditsVertices())
    {
        // A list, or a polyline without vertices: nothing to edit but the flag.
        for (int id : {1049, 1051, 1052})
            SetWindow_Text(this, id, "");
        for (int id : {1050, 1051, 1052})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
    }
    return TRUE;
}

void CQVPLinePropertyPage::OnDeltaposSpinVertex(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!EditsVertices())
        return;
    // A refused number stops the step, so the current vertex stays on screen for correction.
    if (!UpdateData(TRUE))
        return;
    StoreCurrent();
    const int n = (int)m_points.GetSize();
    // A positive delta goes back. With 4 vertices, index 0 and delta 1 give -1, which wraps to 3;
    // index 3 and delta -1 give 4, which wraps to 0.
    m_iCurVertex -= reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    if (m_iCurVertex < 0)
        m_iCurVertex = n - 1;
    else if (m_iCurVertex > n - 1)
        m_iCurVertex = 0;
    ShowCurrent();
    UpdateData(FALSE);
}

void CQVPLinePropertyPage::OnOK()
{
    StoreCurrent();
    CPropertyPage::OnOK();
}

BOOL CQVPLinePropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    CButton* box = (CButton*)GetDlgItem(1048);
    // A missing box counts as indeterminate, so UpdateObject writes nothing.
    const int state = box ? box->GetCheck() : BST_INDETERMINATE;
    m_bMultiClosed = state == BST_INDETERMINATE;
    if (!m_bMultiClosed)
        m_iClosed = state;
    return TRUE;
}

BOOL CQVPLinePropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVPLinePropertyPage::UpdateObject()
{
    // A closed state left mixed in list mode writes nothing.
    if (m_bListMode && m_bMultiClosed)
        return;
    QVPageUpdate(
        *this,
        [this](CQVPolyLine* o) {
            // Apply writes before the framework's OK step: take the typed vertex now.
            StoreCurrent();
            if (m_iClosed != BST_INDETERMINATE)
                o->SetClosed(m_iClosed == BST_CHECKED);
            // The whole copy goes over, including vertices changed on earlier spin steps.
            o->SetPoints(m_points);
        },
        [this](CQVPolyLine* o) { o->SetClosed(m_iClosed == BST_CHECKED); });
}

BOOL CQVPLinePropertyPage::OnApply() { return QVPageApply(*this); }

void CQVPLinePropertyPage::OnChangeEdit() { SetModified(TRUE); }

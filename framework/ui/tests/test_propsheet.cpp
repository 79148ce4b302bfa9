// The property sheet's protocol, with pages that record what the sheet asks.
#include "fw_propsheet.h"

#include "fw_wnd_qt.h"
#include "qt_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

class CRecPage : public CPropertyPage {
public:
    CRecPage(UINT nID, const char* pszName) : CPropertyPage(nID), m_strName(pszName) {}
    std::string m_strName;
    int m_nValue = 1;
    BOOL m_bKill = TRUE;
    BOOL m_bApply = TRUE;

    BOOL OnInitDialog() override
    {
        g_log.push_back("init " + m_strName);
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        g_log.push_back("set " + m_strName);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        g_log.push_back("kill " + m_strName);
        return m_bKill && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        g_log.push_back("apply " + m_strName);
        if (!m_bApply) return FALSE;
        SetModified(FALSE);
        return CPropertyPage::OnApply();
    }
    afx_msg void OnChange() { SetModified(TRUE); }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_nValue); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1001, &CRecPage::OnChange)
END_MESSAGE_MAP()

class Sheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::EnsureQtApp();
        g_log.clear();
        AfxGetMessageBoxRecorder().Clear();
        m_sheet.AddPage(&m_a);
        m_sheet.AddPage(&m_b);
        m_sheet.AddPage(&m_c);
    }
    // Runs the sheet with one step; answers DoModal's result.
    INT_PTR Run(const std::function<void()>& step)
    {
        CQVScriptedAnswerer answerer;
        answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
            EXPECT_EQ(AfxGetRequestSheet(r), &m_sheet);
            step();
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&answerer);
        return m_sheet.DoModal();
    }
    BOOL Tab(int i) { return AfxUserSelect(&m_sheet, AFX_IDC_TAB_CONTROL, i); }
    CRecPage m_a{9002, "A"}, m_b{9003, "B"}, m_c{9004, "C"};
    CPropertySheet m_sheet{"修改属性"};
};

typedef std::vector<std::string> Log;

}  // namespace

TEST_F(Sheet, APageIsMadeOnItsFirstActivationAndANeverShownPageWritesNothing)
{
    std::string tabs;
    EXPECT_EQ(Run([&] {
        EXPECT_NE(m_a.m_hWnd, nullptr);
        EXPECT_EQ(m_b.m_hWnd, nullptr);
        tabs = ((QTabWidget*)FwWidgetOf(m_sheet.GetDlgItem(AFX_IDC_TAB_CONTROL)))->tabText(0).toStdString();
        AfxUserClick(&m_sheet, IDOK);
    }), IDOK);
    EXPECT_EQ(g_log, (Log{"init A", "set A", "kill A", "apply A"}));
    EXPECT_EQ(tabs, "甲页") << "the tab reads the page template's caption";
    EXPECT_EQ(m_a.m_hWnd, nullptr) << "the pages' windows go with the sheet";
}

TEST_F(Sheet, ATabSwitchKillsTheOldPageAndSetsTheNewOneAndFalseKeepsTheOldPage)
{
    Run([&] {
        Tab(1);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        Tab(0);
        m_a.m_bKill = FALSE;
        Tab(2);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        EXPECT_EQ(((QTabWidget*)FwWidgetOf(m_sheet.GetDlgItem(AFX_IDC_TAB_CONTROL)))->currentIndex(), 0);
        EXPECT_EQ(m_c.m_hWnd, nullptr);
        AfxUserClick(&m_sheet, IDCANCEL);
    });
    EXPECT_EQ(g_log, (Log{"init A", "set A", "kill A", "init B", "set B", "kill B", "set A", "kill A"}));
}

TEST_F(Sheet, OkKillsTheActivePageThenAppliesEveryMadePageInOrderAndARefusalStopsThere)
{
    // Refusals: none, the second page's apply, the first page's apply.
    for (int refuse = 0; refuse < 3; refuse++) {
        g_log.clear();
        m_a.m_bApply = refuse != 2;
        m_b.m_bApply = refuse != 1;
        bool bStillOpen = false;
        const INT_PTR r = Run([&] {
            Tab(1);
            EXPECT_NE(m_a.m_hWnd, nullptr) << "after the switch";
            g_log.clear();
            AfxUserClick(&m_sheet, IDOK);
            bStillOpen = m_sheet.IsWindowVisible() || m_sheet.m_hWnd != nullptr;
            if (refuse) {
                EXPECT_EQ(m_sheet.GetActiveIndex(), refuse == 1 ? 1 : 0) << "the refusing page is shown";
            }
        });
        if (refuse == 0) {
            EXPECT_EQ(r, IDOK);
            EXPECT_EQ(g_log, (Log{"kill B", "apply A", "apply B"}));
        } else {
            EXPECT_EQ(r, IDCANCEL) << refuse;
            EXPECT_TRUE(bStillOpen);
            const Log expected = refuse == 1 ? Log{"kill B", "apply A", "apply B"} : Log{"kill B", "apply A", "kill B", "set A"};
            EXPECT_EQ(g_log, expected) << refuse;
        }
    }
}

TEST_F(Sheet, ApplyIsEnabledByAModifiedPageWritesWithoutClosingAndCancelKeepsWhatWasApplied)
{
    const INT_PTR r = Run([&] {
        EXPECT_FALSE(m_sheet.IsApplyEnabled());
        EXPECT_FALSE(AfxUserClick(&m_sheet, ID_APPLY_NOW)) << "a disabled Apply cannot be pressed";
        AfxUserSetText(&m_a, 1001, "5");
        EXPECT_TRUE(m_sheet.IsApplyEnabled());
        EXPECT_TRUE(AfxUserClick(&m_sheet, ID_APPLY_NOW));
        EXPECT_FALSE(m_sheet.IsApplyEnabled());
        EXPECT_EQ(m_a.m_nValue, 5);
        EXPECT_NE(m_sheet.m_hWnd, nullptr);
        AfxUserSetText(&m_a, 1001, "6");
        AfxUserClick(&m_sheet, IDCANCEL);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(m_a.m_nValue, 5) << "Cancel writes nothing more";
}

TEST_F(Sheet, InvalidInputOnTheActivePageKeepsTheSheetOpenWithThePrompt)
{
    Run([&] {
        AfxUserSetText(&m_a, 1001, "x");
        AfxUserClick(&m_sheet, IDOK);
        EXPECT_NE(m_sheet.m_hWnd, nullptr);
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_FALSE(Tab(1) && m_sheet.GetActiveIndex() == 1) << "nor can the page be left";
        AfxUserClick(&m_sheet, IDCANCEL);
    });
    EXPECT_EQ(m_a.m_nValue, 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "apply A"), 0);
}

// Esc and the close box answer IDCANCEL as Cancel does, and write nothing.
TEST_F(Sheet, EscAndTheCloseBoxCancel)
{
    for (int how = 0; how < 2; how++) {
        g_log.clear();
        m_a.m_nValue = 1;
        CQVScriptedAnswerer answerer;
        answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
            AfxUserSetText(&m_a, 1001, "5");
            QWidget* w = FwWidgetOf(&m_sheet);
            EXPECT_NE(w, nullptr);
            if (!w) return IDCANCEL;
            if (how == 0) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &esc);
            } else {
                w->show();  // the close box of a sheet on screen
                w->close();
            }
            return IDOK;  // what DoModal would answer had the sheet not ended
        });
        CQVModalAnswererScope scope(&answerer);
        EXPECT_EQ(m_sheet.DoModal(), IDCANCEL) << how;
        EXPECT_EQ(m_a.m_nValue, 1) << how;
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "apply A"), 0) << how;
    }
}

// Pages are made when first shown, yet the sheet looks whole from the start:
// every tab has its template's caption and the sheet is as tall as its
// tallest page, so showing that page later does not resize it.
TEST(SheetLayout, EveryTabHasItsCaptionAndTheSheetKeepsItsSizeWhenATallerPageShows)
{
    qvtest::EnsureQtApp();
    CRecPage shortPage{9002, "short"}, tallPage{9006, "tall"};
    CPropertySheet sheet{"修改属性"};
    sheet.AddPage(&shortPage);
    sheet.AddPage(&tallPage);
    std::vector<std::string> captions;
    QSize before, after;
    CQVScriptedAnswerer answerer;
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        auto* tabs = (QTabWidget*)FwWidgetOf(sheet.GetDlgItem(AFX_IDC_TAB_CONTROL));
        for (int i = 0; i < tabs->count(); i++) captions.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(tallPage.m_hWnd, nullptr) << "the taller page is not made yet";
        QWidget* w = FwWidgetOf(&sheet);
        w->show();
        QCoreApplication::processEvents();
        before = w->size();
        AfxUserSelect(&sheet, AFX_IDC_TAB_CONTROL, 1);
        QCoreApplication::processEvents();
        // A window system grows a window to its content's minimum; the
        // offscreen platform does not, so ask for that size.
        after = w->size().expandedTo(w->minimumSizeHint());
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&answerer);
    sheet.DoModal();
    EXPECT_EQ(captions, (std::vector<std::string>{"甲页", "高页"}));
    EXPECT_EQ(after, before);
}

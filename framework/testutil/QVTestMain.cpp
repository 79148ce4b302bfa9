// The main of every test executable that needs the window system: one Qt
// application for the whole run, made before the first test and kept until
// the process ends, so that tests pass whole, shuffled and repeated as well
// as one per process. Application objects (CWinApp) belong to one test: a
// test or fixture makes its own, or borrows one through ScopedTestApp, and
// whatever is left at the end of a test is destroyed before the next starts.
#include "QVTestApp.h"

#include "fw_winapp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CWinApp>>& TestApps()
{
    static std::vector<std::unique_ptr<CWinApp>> apps;
    return apps;
}

std::vector<void (*)()>& RunEndSteps()
{
    static std::vector<void (*)()> steps;
    return steps;
}

class QtEnvironment : public ::testing::Environment
{
public:
    QtEnvironment(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    void SetUp() override
    {
        // Headless unless the run asks for a real display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // A numeric locale other than "C" first, so that start-up has
        // something to put right, as a user's environment would.
        if (std::setlocale(LC_NUMERIC, "C.UTF-8")) setenv("LC_NUMERIC", "C.UTF-8", 1);
        // Made here rather than by AfxWinInit, so that a test's AfxWinTerm
        // never takes the run's toolkit away; AfxWinInit then keeps it and
        // puts numbers back into the C locale.
        m_app = new QApplication(m_argc, m_argv);
        AfxWinInit(m_argc, m_argv);
    }
    void TearDown() override
    {
        for (auto it = RunEndSteps().rbegin(); it != RunEndSteps().rend(); ++it) (*it)();
        RunEndSteps().clear();
    }

private:
    int m_argc;
    char** m_argv;
    QApplication* m_app = nullptr;  // lives until the process ends
};

// Application objects a test left behind go before the next test, so one
// test's leftover never trips the one-application rule of the next.
class TestAppJanitor : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        TestApps().clear();
        // Every later test would fail for this one's fault: name it and stop.
        if (!QCoreApplication::instance()) {
            std::fprintf(stderr, "%s.%s destroyed the run's Qt application\n", info.test_suite_name(),
                         info.name());
            std::abort();
        }
    }
};

}  // namespace

namespace qvtest {

CWinApp* TestApp(const char* pszName)
{
    if (CWinApp* app = AfxGetApp()) return app;
    TestApps().push_back(std::make_unique<CWinApp>(pszName));
    static int argc = 1;
    static char arg0[] = "qvtest";
    static char* argv[] = {arg0, nullptr};
    AfxWinInit(argc, argv);
    return TestApps().back().get();
}

void AtRunEnd(void (*fn)())
{
    for (auto f : RunEndSteps())
        if (f == fn) return;
    RunEndSteps().push_back(fn);
}

}  // namespace qvtest

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestAppJanitor);
    return RUN_ALL_TESTS();
}

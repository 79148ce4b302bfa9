// The real message-box sink: a QMessageBox, answered through the modal answerer.
#include "fw_winapp.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

struct ShownBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
};

ShownBox Inspect(const CQVModalRequest& r)
{
    ShownBox shown;
    auto* pBox = static_cast<QMessageBox*>(r.m_pWidget);
    if (!pBox) return shown;
    shown.title = pBox->windowTitle();
    shown.text = pBox->text();
    shown.icon = pBox->icon();
    for (QAbstractButton* b : pBox->buttons()) shown.buttons << b->text();
    shown.buttons.sort();
    if (pBox->defaultButton()) shown.defaultButton = pBox->defaultButton()->text();
    if (pBox->escapeButton()) shown.escapeButton = pBox->escapeButton()->text();
    return shown;
}

QAbstractButton* ButtonWithId(QMessageBox* pBox, int nID)
{
    for (QAbstractButton* b : pBox->buttons())
        if (b->property("ctrlId").toInt() == nID) return b;
    return nullptr;
}

class QtSink : public ::testing::Test {
protected:
    void SetUp() override { qvtest::EnsureQtApp(); }
    CWinApp m_app{"璟峦平台"};
    CQVScriptedAnswerer m_answerer;
    CQVModalAnswererScope m_scope{&m_answerer};
};

}  // namespace

TEST_F(QtSink, TheBoxShowsTextTitleIconButtonsAndDefault)
{
    ShownBox shown;
    m_answerer.Answer(QVMODAL_MESSAGEBOX, [&](CQVModalRequest& r) {
        shown = Inspect(r);
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox("当前阶段还是全过程?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(shown.title, QString::fromUtf8("璟峦平台"));  // the application's title
    EXPECT_EQ(shown.text, QString::fromUtf8("当前阶段还是全过程?"));
    EXPECT_EQ(shown.icon, QMessageBox::Question);
    QStringList expected = {QString::fromUtf8("是(&Y)"), QString::fromUtf8("否(&N)"), QString::fromUtf8("取消")};
    expected.sort();
    EXPECT_EQ(shown.buttons, expected);
    EXPECT_EQ(shown.defaultButton, QString::fromUtf8("否(&N)"));
    EXPECT_EQ(shown.escapeButton, QString::fromUtf8("取消"));

    const CQVModalRequest* pAsked = m_answerer.GetLastAsked();
    ASSERT_NE(pAsked, nullptr);
    EXPECT_EQ(pAsked->m_nKind, QVMODAL_MESSAGEBOX);
    EXPECT_EQ(pAsked->m_strText, "当前阶段还是全过程?");
    EXPECT_EQ(pAsked->m_nType, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(pAsked->m_nCancelResult, IDCANCEL);
}

TEST_F(QtSink, IconsFollowTheType)
{
    struct Case {
        UINT nType;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::NoIcon},
        {MB_ICONSTOP, QMessageBox::Critical},
        {MB_ICONEXCLAMATION, QMessageBox::Warning},
        {MB_ICONINFORMATION, QMessageBox::Information},
        {MB_ICONQUESTION | MB_YESNO, QMessageBox::Question},
    };
    for (const Case& c : cases) {
        ShownBox shown;
        m_answerer.Answer(QVMODAL_MESSAGEBOX, [&](CQVModalRequest& r) {
            shown = Inspect(r);
            return r.m_nCancelResult;
        });
        AfxMessageBox("x", c.nType);
        EXPECT_EQ(shown.icon, c.icon) << std::hex << c.nType;
    }
}

TEST_F(QtSink, MessageBoxUsesItsOwnCaption)
{
    ShownBox shown;
    m_answerer.Answer(QVMODAL_MESSAGEBOX, [&](CQVModalRequest& r) {
        shown = Inspect(r);
        return IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Can't find KWDxf.dll!", "KWDxf", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(shown.title, QStringLiteral("KWDxf"));
    EXPECT_EQ(shown.buttons, QStringList{QString::fromUtf8("确定")});
    EXPECT_EQ(shown.escapeButton, QString::fromUtf8("确定"));  // Escape closes an OK box with OK
}

TEST_F(QtSink, TheRealLoopAnswersTheButtonThatWasClicked)
{
    m_answerer.Answer(QVMODAL_MESSAGEBOX, [&](CQVModalRequest& r) {
        auto* pBox = static_cast<QMessageBox*>(r.m_pWidget);
        QTimer::singleShot(0, pBox, [pBox] { ButtonWithId(pBox, IDRETRY)->click(); });
        return r.RunReal();
    });
    EXPECT_EQ(AfxMessageBox("单纯形法迭代100次仍未收敛到最小值", MB_ABORTRETRYIGNORE), IDRETRY);
}

TEST_F(QtSink, ClosingTheBoxAnswersItsCancelButton)
{
    m_answerer.Answer(QVMODAL_MESSAGEBOX, [&](CQVModalRequest& r) {
        auto* pBox = static_cast<QMessageBox*>(r.m_pWidget);
        QTimer::singleShot(0, pBox, [pBox] { pBox->escapeButton()->click(); });
        return r.RunReal();
    });
    EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL), IDCANCEL);
}

TEST_F(QtSink, WithoutAnAnswerTheOffscreenProgramDoesNotWait)
{
    CQVModalAnswererScope real(nullptr);  // the program's answerer
    EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("x", MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO | MB_DEFBUTTON2), IDNO);  // no Cancel: the default button
}

TEST_F(QtSink, AnUnscriptedBoxIsCountedAsUnexpected)
{
    EXPECT_EQ(AfxMessageBox("surprise", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 1);
    EXPECT_EQ(m_answerer.GetAskedCount(), 1);
    EXPECT_EQ(m_answerer.GetAsked(0).m_strText, "surprise");
}

TEST_F(QtSink, ScriptedAnswersAreUsedInOrder)
{
    m_answerer.AnswerMessageBox(IDYES);
    m_answerer.AnswerMessageBox(IDNO);
    EXPECT_EQ(AfxMessageBox("1", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("2", MB_YESNO), IDNO);
    EXPECT_TRUE(m_answerer.IsFinished());
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

// The file and colour dialogs: filters, answers from the scripted answerer,
// and the real Qt dialogs driven under the offscreen platform.
#include "fw_dlgs.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

namespace {

// The two filters differ in their ending on purpose: this one closes with "||", the next with a
// single "|". Both endings have to be accepted.
const char* const kBmpFilter = "Windows Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";
const char* const kSoilFilter = "土层参数数据文件(*.sMat)|*.sMat|所有文件(*.*)|*.*|";

// Every test gets its own folder and leaves the current directory as it found it.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::EnsureQtApp();
        ASSERT_TRUE(m_dir.isValid());
        m_strPreviousDir = QDir::currentPath();
    }
    // Runs before m_dir is destroyed and removes the folder, so the process has already left it by
    // then.
    void TearDown() override { QDir::setCurrent(m_strPreviousDir); }
    // Gives the test folder, or a path inside it, as UTF-8. The string is a temporary at the call
    // sites, so its c_str() may be used only within the same full expression.
    std::string Dir(const char* pszName = nullptr) const
    {
        QString s = m_dir.path();
        if (pszName) s += QLatin1Char('/') + QString::fromUtf8(pszName);
        return s.toUtf8().toStdString();
    }
    // Creates an empty file, which the QFile destructor closes. A failed ASSERT leaves only this
    // helper and not the calling test, though the test is still marked as failed.
    void Touch(const char* pszName) const
    {
        QFile f(QString::fromStdString(Dir(pszName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir m_dir;
    QString m_strPreviousDir;
    // Each test that needs it installs it through a local scope object, which ends before the
    // fixture and this member are destroyed.
    CQVScriptedAnswerer m_answerer;
};

}  // namespace

TEST(FileFilter, TheFrameworksFilterStringGivesDescriptionAndPatternPairs)
{
    struct Case {
        const char* pszFilter;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const Case cases[] = {
        {"Text (*.txt)|*.txt|All Files (*.*)|*.*||", {{"Text (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}},
        // the slope module's filters end with a single '|'
        {kSoilFilter, {{"土层参数数据文件(*.sMat)", "*.sMat"}, {"所有文件(*.*)", "*.*"}}},
        // no terminator at all
        {"Text|*.txt", {{"Text", "*.txt"}}},
        // several patterns in one filter
        {"Drawings|*.pre;*.slp||", {{"Drawings", "*.pre;*.slp"}}},
        // an incomplete last pair is dropped; text after "||" is ignored
        {"A|*.a|B", {{"A", "*.a"}}},
        {"A|*.a||B|*.b||", {{"A", "*.a"}}},
        {"", {}},
        {"||", {}},
    };
    for (const Case& c : cases) {
        std::vector<QVFILEFILTER> filters;
        // The return value is the number of pairs and has to agree with the size of the vector.
        // The ASSERT on the size also guards the indexing below.
        EXPECT_EQ(AfxParseFileFilter(c.pszFilter, filters), (int)c.expected.size()) << c.pszFilter;
        ASSERT_EQ(filters.size(), c.expected.size()) << c.pszFilter;
        for (size_t i = 0; i < filters.size(); i++) {
            EXPECT_EQ(filters[i].strDescription, c.expected[i].first.c_str()) << c.pszFilter;
            EXPECT_EQ(filters[i].strPatterns, c.expected[i].second.c_str()) << c.pszFilter;
        }
    }
    // The blank after the semicolon is not part of the second pattern: "*.pre; *.slp" splits into
    // "*.pre" and "*.slp".
    std::vector<QVFILEFILTER> filters;
    AfxParseFileFilter("Drawings|*.pre; *.slp||", filters);
    ASSERT_EQ(filters.size(), 1u);
    ASSERT_EQ(filters[0].patterns.size(), 2u);
    EXPECT_EQ(filters[0].patterns[0], "*.pre");
    EXPECT_EQ(filters[0].patterns[1], "*.slp");
    // A null filter string is allowed and counts as no filters.
    EXPECT_EQ(AfxParseFileFilter(nullptr, filters), 0);
}

// The Win32 form is one buffer of NUL-terminated strings, description and pattern in turn, closed
// by an empty string.
TEST(FileFilter, TheDialogKeepsTheFilterInWin32Form)
{
    CFileDialog dlg(TRUE, "sMat", nullptr, OFN_FILEMUSTEXIST, kSoilFilter);
    const char* p = dlg.m_ofn.lpstrFilter;
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "土层参数数据文件(*.sMat)");
    // Steps over the current string and its NUL to the start of the next one.
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "*.sMat");
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "所有文件(*.*)");
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "*.*");
    p += std::strlen(p) + 1;
    // The empty string ends the list. It has to be there even though this filter closes with a
    // single "|", or a reader of the buffer would run past its end.
    EXPECT_STREQ(p, "");
    EXPECT_EQ(dlg.GetFilters().size(), 2u);
}

TEST_F(Dialogs, TheAnswerersPathIsTheChosenFile)
{
    CQVModalAnswererScope scope(&m_answerer);
    // Steps are queued before DoModal, which takes its answer from the script and not from a user.
    m_answerer.AnswerFileDialog(IDOK, Dir("picture.bmp").c_str());
    CFileDialog dlg(FALSE, "bmp", "*.bmp", OFN_HIDEREADONLY, kBmpFilter);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Dir("picture.bmp").c_str());
    EXPECT_EQ(dlg.GetFileName(), "picture.bmp");
    EXPECT_EQ(dlg.GetFileExt(), "bmp");
    EXPECT_EQ(dlg.GetFileTitle(), "picture");
    EXPECT_EQ(dlg.GetFolderPath(), Dir().c_str());
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, Dir("picture.bmp").c_str());
    EXPECT_STREQ(dlg.m_ofn.lpstrFileTitle, "picture.bmp");
    // Both fields are offsets into lpstrFile. For "/t/picture.bmp" the name starts at 3 and the
    // extension, without its dot, at 11.
    EXPECT_STREQ(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileExtension, "bmp");
    EXPECT_STREQ(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileOffset, "picture.bmp");

    // what the dialog asked
    ASSERT_EQ(m_answerer.GetAskedCount(), 1);
    const CQVModalRequest& asked = m_answerer.GetAsked(0);
    EXPECT_EQ(asked.m_nKind, QVMODAL_FILEDIALOG);
    EXPECT_FALSE(asked.m_bOpenFileDialog);
    EXPECT_EQ(asked.m_strDefExt, "bmp");
    // The request keeps the name the dialog was constructed with, although the answer has since
    // replaced it in the dialog itself.
    EXPECT_EQ(asked.m_strFileName, "*.bmp");
    EXPECT_EQ(asked.m_strFilter, kBmpFilter);
    EXPECT_EQ(asked.m_dwFlags, (DWORD)OFN_HIDEREADONLY);
    // Filter indexes count from 1, so a dialog that was given no index asks with its first filter.
    EXPECT_EQ(asked.m_nFilterIndex, 1);
    EXPECT_TRUE(m_answerer.IsFinished());
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

TEST_F(Dialogs, ASaveDialogAddsTheDefaultExtensionToANameWithoutOne)
{
    CQVModalAnswererScope scope(&m_answerer);
    // The two steps are used in order, one for each DoModal: "soils" becomes "soils.sMat", while
    // "soils.txt" is left alone although the default extension is sMat.
    m_answerer.AnswerFileDialog(IDOK, Dir("soils").c_str());
    m_answerer.AnswerFileDialog(IDOK, Dir("soils.txt").c_str());
    CFileDialog first(FALSE, "sMat", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSoilFilter);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.GetFileName(), "soils.sMat");
    CFileDialog second(FALSE, "sMat", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSoilFilter);
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetFileName(), "soils.txt");  // a name with an extension keeps it
    EXPECT_EQ(second.GetFileExt(), "txt");
}

TEST_F(Dialogs, AnOpenDialogAddsTheDefaultExtensionOnlyWhenThatFileExists)
{
    // Only "clay.sMat" exists, so the answer "clay" gains the extension. "plain" exists as it is
    // and "plain.sMat" does not, so that answer stays without one.
    Touch("clay.sMat");
    Touch("plain");
    CQVModalAnswererScope scope(&m_answerer);
    m_answerer.AnswerFileDialog(IDOK, Dir("clay").c_str());
    m_answerer.AnswerFileDialog(IDOK, Dir("plain").c_str());
    CFileDialog a(TRUE, "sMat", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kSoilFilter);
    EXPECT_EQ(a.DoModal(), IDOK);
    EXPECT_EQ(a.GetFileName(), "clay.sMat");
    CFileDialog b(TRUE, "sMat", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kSoilFilter);
    EXPECT_EQ(b.DoModal(), IDOK);
    EXPECT_EQ(b.GetFileName(), "plain");
    EXPECT_EQ(b.GetFileExt(), "");
}

TEST_F(Dialogs, OkMovesTheCurrentDirectoryToTheFilesFolderUnlessTold)
{
    // The material library dialogs open the chosen file by its name alone.
    QDir(m_dir.path()).mkdir(QStringLiteral("lib"));
    CQVModalAnswererScope scope(&m_answerer);
    m_answerer.AnswerFileDialog(IDOK, Dir("lib/nails.snMat").c_str());
    // This file lies in the parent of "lib". If OFN_NOCHANGEDIR were ignored, the current
    // directory would visibly move up.
    m_answerer.AnswerFileDialog(IDOK, Dir("other.snMat").c_str());
    m_answerer.AnswerFileDialog(IDCANCEL);

    CFileDialog dlg(FALSE, "snMat", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSoilFilter);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(QDir::currentPath().toStdString(), Dir("lib"));

    CFileDialog keep(FALSE, "snMat", nullptr, OFN_NOCHANGEDIR, kSoilFilter);
    ASSERT_EQ(keep.DoModal(), IDOK);
    EXPECT_EQ(QDir::currentPath().toStdString(), Dir("lib"));

    CFileDialog cancelled(FALSE, "snMat", nullptr, 0, kSoilFilter);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // Cancelling must not touch the directory either, so it is still the one set by the first
    // dialog.
    EXPECT_EQ(QDir::currentPath().toStdString(), Dir("lib"));
}

TEST_F(Dialogs, ARelativeAnswerIsTakenInTheFolderTheDialogShows)
{
    // The dialog is given no folder of its own, so it shows the current directory, and "model.pre"
    // resolves against that.
    QDir::setCurrent(m_dir.path());
    CQVModalAnswererScope scope(&m_answerer);
    m_answerer.AnswerFileDialog(IDOK, "model.pre");
    CFileDialog dlg(TRUE, "pre", nullptr, OFN_HIDEREADONLY, "Models (*.pre)|*.pre||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Dir("model.pre").c_str());
}

TEST_F(Dialogs, CancelOrAnEmptyPathLeavesTheDialogWithoutAFile)
{
    CQVModalAnswererScope scope(&m_answerer);
    // A path is supplied along with Cancel to show that it is discarded and GetPathName stays
    // empty.
    m_answerer.AnswerFileDialog(IDCANCEL, Dir("ignored.bmp").c_str());
    // OK without a path names no file, so DoModal turns it into IDCANCEL.
    m_answerer.AnswerFileDialog(IDOK, "");
    CFileDialog a(FALSE, "bmp", nullptr, OFN_HIDEREADONLY, kBmpFilter);
    EXPECT_EQ(a.DoModal(), IDCANCEL);
    EXPECT_EQ(a.GetPathName(), "");
    CFileDialog b(FALSE, "bmp", nullptr, OFN_HIDEREADONLY, kBmpFilter);
    EXPECT_EQ(b.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, TheChosenFilterIndexIsKept)
{
    CQVModalAnswererScope scope(&m_answerer);
    // The last argument picks the second filter, counted from 1. DoModal has to write it back to
    // m_ofn, where callers read it.
    m_answerer.AnswerFileDialog(IDOK, Dir("x.any").c_str(), 2);
    CFileDialog dlg(TRUE, nullptr, nullptr, 0, kBmpFilter);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
}

TEST_F(Dialogs, TheRealFileDialogIsBuiltFromTheRequest)
{
    CQVModalAnswererScope scope(&m_answerer);
    QDir::setCurrent(m_dir.path());
    QStringList nameFilters;
    QString suffix;
    bool bSave = false;
    bool bConfirmOverwrite = false;
    // The request already carries the built QFileDialog when the answer runs. Its settings are
    // copied out here and compared after DoModal, and returning IDCANCEL without RunReal means its
    // loop never starts.
    m_answerer.Answer(QVMODAL_FILEDIALOG, [&](CQVModalRequest& r) {
        auto* pDlg = static_cast<QFileDialog*>(r.m_pWidget);
        EXPECT_NE(pDlg, nullptr);
        // EXPECT does not stop the function, and ASSERT cannot be used in a lambda that returns a
        // value, so a null widget needs its own way out.
        if (!pDlg) return IDCANCEL;
        nameFilters = pDlg->nameFilters();
        suffix = pDlg->defaultSuffix();
        bSave = pDlg->acceptMode() == QFileDialog::AcceptSave;
        // Qt's option is the reverse of OFN_OVERWRITEPROMPT: the prompt is on when
        // DontConfirmOverwrite is off.
        bConfirmOverwrite = !pDlg->testOption(QFileDialog::DontConfirmOverwrite);
        return IDCANCEL;
    });
    CFileDialog dlg(FALSE, "sMat", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSoilFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Windows' "*.*" means every file: Qt's "*"
    EXPECT_EQ(nameFilters, QStringList({QString::fromUtf8("土层参数数据文件 (*.sMat)"),
                                        QString::fromUtf8("所有文件 (*)")}));
    EXPECT_EQ(suffix, QStringLiteral("sMat"));
    EXPECT_TRUE(bSave);
    EXPECT_TRUE(bConfirmOverwrite);
}

TEST_F(Dialogs, TheRealFileDialogsLoopCanBeDrivenAndAnswers)
{
    Touch("clay.sMat");
    CQVModalAnswererScope scope(&m_answerer);
    const QString target = QString::fromStdString(Dir("clay.sMat"));
    m_answerer.Answer(QVMODAL_FILEDIALOG, [&](CQVModalRequest& r) {
        auto* pDlg = static_cast<QFileDialog*>(r.m_pWidget);
        // Queued before RunReal, which blocks until the dialog closes. The timer fires once the
        // dialog's loop is running, and with pDlg as its context it is dropped if the dialog goes
        // first.
        QTimer::singleShot(0, pDlg, [pDlg, target] {
            pDlg->selectFile(target);
            // Called by name because QFileDialog declares accept as protected.
            QMetaObject::invokeMethod(pDlg, "accept");  // as the Open button does
        });
        return r.RunReal();
    });
    CFileDialog dlg(TRUE, "sMat", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kSoilFilter);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Dir("clay.sMat").c_str());
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
}

TEST_F(Dialogs, AFileDialogWithNoScriptStepIsUnexpectedAndCancelled)
{
    CQVModalAnswererScope scope(&m_answerer);
    // A step answers only a request of its own kind. The file dialog is counted as unexpected and
    // cancelled, and the message box step stays pending.
    m_answerer.AnswerMessageBox(IDOK);  // the script expects something else
    CFileDialog dlg(TRUE, nullptr, nullptr, 0, kBmpFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 1);
    EXPECT_EQ(m_answerer.GetPendingCount(), 1);  // the step is still there
}

TEST_F(Dialogs, TheRealAnswererNeverWaitsUnderTheOffscreenPlatform)
{
    // no answerer installed: the real one answers Cancel instead of hanging
    AfxSetModalAnswerer(nullptr);
    CFileDialog dlg(TRUE, nullptr, nullptr, 0, kBmpFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// ---------------------------------------------------------------------------
// Colour dialog

TEST_F(Dialogs, AColourDialogStartsAtItsColourAndTakesTheAnswer)
{
    CQVModalAnswererScope scope(&m_answerer);
    // The answer differs from the initial colour in every component, so the starting colour and
    // the chosen one cannot be confused.
    m_answerer.AnswerColorDialog(IDOK, RGB(10, 20, 30));
    CColorDialog dlg(RGB(255, 0, 0));
    EXPECT_TRUE(dlg.m_cc.Flags & CC_RGBINIT);  // a non-zero colour sets it, as the framework does
    EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    ASSERT_EQ(m_answerer.GetAskedCount(), 1);
    EXPECT_EQ(m_answerer.GetAsked(0).m_crInitial, RGB(255, 0, 0));
}

TEST_F(Dialogs, CancelLeavesTheColourUnchanged)
{
    CQVModalAnswererScope scope(&m_answerer);
    // A colour is given with Cancel on purpose: it has to be ignored, and GetColor still returns
    // the colour from the constructor.
    m_answerer.AnswerColorDialog(IDCANCEL, RGB(1, 2, 3));
    CColorDialog dlg(RGB(0, 128, 255), CC_RGBINIT | CC_FULLOPEN);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetColor(), RGB(0, 128, 255));
    EXPECT_EQ(m_answerer.GetAsked(0).m_dwFlags, (DWORD)(CC_RGBINIT | CC_FULLOPEN));
}

TEST_F(Dialogs, BlackNeedsNoInitFlagAndAnswersBlack)
{
    CColorDialog dlg;
    EXPECT_FALSE(dlg.m_cc.Flags & CC_RGBINIT);
    EXPECT_EQ(dlg.GetColor(), 0u);
    EXPECT_NE(dlg.m_cc.lpCustColors, nullptr);
    // The dialog points at the array that the static function returns and not at a copy, so custom
    // colours carry over from one dialog to the next.
    EXPECT_EQ(dlg.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
}

TEST_F(Dialogs, TheRealColourDialogStartsAtTheColourAndItsLoopAnswers)
{
    CQVModalAnswererScope scope(&m_answerer);
    QColor shown;
    m_answerer.Answer(QVMODAL_COLORDIALOG, [&](CQVModalRequest& r) {
        auto* pDlg = static_cast<QColorDialog*>(r.m_pWidget);
        // Read before the timer can change it, so this is the colour the dialog was opened with.
        shown = pDlg->currentColor();
        QTimer::singleShot(0, pDlg, [pDlg] {
            pDlg->setCurrentColor(QColor(40, 50, 60));
            pDlg->accept();
        });
        return r.RunReal();
    });
    CColorDialog dlg(RGB(200, 100, 0));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // A COLORREF keeps red in its low byte, so RGB(200, 100, 0) is 0x000064C8, while QColor takes
    // red, green and blue in turn. Unequal components reveal a swap on the way in, and RGB(40, 50,
    // 60) does the same on the way out.
    EXPECT_EQ(shown, QColor(200, 100, 0));
    EXPECT_EQ(dlg.GetColor(), RGB(40, 50, 60));
}

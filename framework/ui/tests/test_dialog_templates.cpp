// Dialog templates: the form built from a .ui file, the control objects the
// dialog attaches by id, and the search along the resource chain.
#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_resource.h"

#include "FrameworkTests_resources.h"
#include "qt_app.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Uses the same id as the template the other tests build, 9001, but carries a different caption,
// so the caption alone tells which module supplied the form.
const char kOtherTemplate[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><widget class="QDialog" name="d">
 <property name="windowTitle"><string>模块的模板</string></property>
 <layout class="QVBoxLayout" name="l"><item>
  <widget class="QLineEdit" name="e"><property name="ctrlId" stdset="0"><number>1001</number></property></widget>
 </item></layout></widget></ui>)";

// sizeof counts the literal's closing NUL, so one is taken off and the entry covers only the XML
// text.
const AFX_RESOURCE_ENTRY kOtherResources[] = {{"DIALOG", 9001, kOtherTemplate, (UINT)sizeof kOtherTemplate - 1}};
// Registration takes this object's address, so it has static storage and outlives every use made
// through the resource chain.
AFX_RESOURCE_MODULE g_other = {"OtherModule", nullptr, 0, kOtherResources, 1, nullptr, FALSE};

class Templates : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is constructed, and each test here
    // builds widgets.
    void SetUp() override { qvtest::EnsureQtApp(); }
};

// Runs the dialog modally with a one-step script that copies the caption out of the request and
// cancels. The result is therefore the caption of the template that this particular DoModal call
// found.
CString CaptionOf(CDialog& dlg)
{
    CString s;
    CQVScriptedAnswerer answerer;
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        s = r.m_strCaption;
        return IDCANCEL;
    });
    // Declared after the answerer and so destroyed before it, which keeps an installed answerer
    // from dangling.
    CQVModalAnswererScope scope(&answerer);
    dlg.DoModal();
    return s;
}

}  // namespace

TEST_F(Templates, TheFormHasEveryControlOfTheTemplateByIdWithItsClassTextAndItems)
{
    QString error;
    FwDialogForm f = FwBuildDialogForm(9001, nullptr, &error);
    ASSERT_NE(f.form, nullptr) << error.toStdString();
    // The caller owns the returned form. Deleting it deletes the child controls as well, so the
    // pointers found below are good only while this owner lives.
    std::unique_ptr<QWidget> owner(f.form);
    EXPECT_EQ(f.caption.toStdString(), "交换测试");
    struct Case {
        int nID;
        const char* pszClass;
        const char* pszText;
    };
    // A null text means the text is not compared. The empty strings of the edit and the combo box
    // are not compared either, because the loop skips those two classes.
    const Case cases[] = {
        {1001, "QLineEdit", ""},      {1003, "QCheckBox", "三态"}, {1004, "QRadioButton", "甲"},
        {1007, "QComboBox", ""},      {1009, "QFrame", nullptr},  {1013, "QListWidget", nullptr},
        {1, "QPushButton", "确定"},   {2, "QPushButton", "取消"},
    };
    for (const Case& c : cases) {
        QWidget* w = FwFindControl(f.form, c.nID);
        ASSERT_NE(w, nullptr) << c.nID;
        EXPECT_STREQ(w->metaObject()->className(), c.pszClass) << c.nID;
        // strcmp is non-zero for different strings, so the condition reads: a text is given and
        // the class is neither QLineEdit nor QComboBox. The null test has to come first, since
        // strcmp decides nothing about the text and comparing a std::string with a null pointer is
        // undefined.
        if (c.pszText && std::strcmp(c.pszClass, "QLineEdit") && std::strcmp(c.pszClass, "QComboBox")) {
            EXPECT_EQ(w->property("text").toString().toStdString(), c.pszText) << c.nID;
        }
    }
    auto* combo = qobject_cast<QComboBox*>(FwFindControl(f.form, 1007));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1).toStdString(), "Arial");
    EXPECT_EQ(combo->currentIndex(), -1) << "a list starts without a selection, as Windows' does";
    EXPECT_TRUE(qobject_cast<QCheckBox*>(FwFindControl(f.form, 1003))->isTristate());
    // A class the layer does not know keeps its name for its factory.
    EXPECT_EQ(FwFindControl(f.form, 1014)->property("templateClass").toString().toStdString(), "CGridCtrl");
    // Ids are unique within the template.
    std::set<int> ids;
    // insert reports false in second when the id is already in the set, so a repeated id fails
    // here and is printed.
    for (auto& c : f.controls) EXPECT_TRUE(ids.insert(c.first).second) << c.first;
}

// The first group holds 1004, 1005 and 1006, the second starts at 1010 and includes 1011. Both the
// QButtonGroup pointers and the effect of clicks are checked.
TEST_F(Templates, RadiosFormOneExclusiveGroupPerGroupStart)
{
    FwDialogForm f = FwBuildDialogForm(9001, nullptr);
    std::unique_ptr<QWidget> owner(f.form);
    auto radio = [&](int id) { return qobject_cast<QRadioButton*>(FwFindControl(f.form, id)); };
    // The lookup yields null for a missing id or another class, so both are checked before they
    // are dereferenced.
    ASSERT_TRUE(radio(1004) && radio(1010));
    EXPECT_EQ(radio(1004)->group(), radio(1006)->group());
    EXPECT_NE(radio(1004)->group(), radio(1010)->group());
    EXPECT_EQ(radio(1004)->group()->buttons().size(), 3);
    // Qt makes radio buttons under one parent exclusive by default. Separate button groups are
    // what let 1005 and 1011 stay checked together.
    radio(1005)->click();
    radio(1011)->click();
    EXPECT_TRUE(radio(1005)->isChecked()) << "a click in the second group leaves the first alone";
    radio(1006)->click();
    EXPECT_FALSE(radio(1005)->isChecked());
}

TEST_F(Templates, MalformedTemplatesAreReportedNotBuilt)
{
    // Three different failures: XML that breaks off, well-formed XML with another root element,
    // and the right root with no widget inside.
    const char* const bad[] = {"<ui><widget class=\"QDialog\">", "<html/>", "<ui version=\"4.0\"></ui>"};
    for (const char* b : bad) {
        QString error;
        FwDialogForm f = FwBuildDialogFormFromBytes(b, (UINT)std::strlen(b), nullptr, &error);
        EXPECT_EQ(f.form, nullptr) << b;
        EXPECT_FALSE(error.isEmpty()) << b;
    }
    QString error;
    // For an id without a template the message has to name the id, so that a failed lookup can be
    // traced from the text.
    EXPECT_EQ(FwBuildDialogForm(9999, nullptr, &error).form, nullptr);
    EXPECT_NE(error.indexOf(QLatin1String("9999")), -1);
    CDialog dlg(9999);
    // A missing template gives -1, which callers can tell apart from a user's IDCANCEL.
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(Templates, TheCurrentModulesTemplateWinsOverTheChain)
{
    const HINSTANCE hOther = AfxRegisterResourceModule(&g_other);
    const HINSTANCE hPrevious = AfxGetResourceHandle();
    // One dialog object serves all three lookups, which shows that the template is searched for on
    // each DoModal and not fixed in the constructor.
    CDialog dlg(9001);
    // The newest module of the chain comes first ...
    AfxSetResourceHandle(nullptr);
    EXPECT_STREQ(CaptionOf(dlg), "模块的模板");
    // ... unless another module is current, as under its CQVLocalResource.
    AfxSetResourceHandle(QVGetResourceModule_FrameworkTests());
    EXPECT_STREQ(CaptionOf(dlg), "交换测试");
    AfxSetResourceHandle(hOther);
    EXPECT_STREQ(CaptionOf(dlg), "模块的模板");
    // The previous handle goes back before the module is unregistered, so the current handle does
    // not name a module that has left the chain.
    AfxSetResourceHandle(hPrevious);
    AfxUnregisterResourceModule(hOther);
}

TEST_F(Templates, GetDlgItemAnswersAnObjectOfTheControlsClass)
{
    CDialog dlg(9001);
    CQVScriptedAnswerer answerer;
    // The checks run inside the answer because the form and its controls exist only while DoModal
    // is running.
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        EXPECT_EQ(AfxGetRequestDialog(r), &dlg);
        EXPECT_EQ(r.m_nID, 9001u);
        EXPECT_NE(r.m_pWidget, nullptr);
        EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(1001)), nullptr);
        // The check box 1003 and the push button 1 both answer as CButton, and the plain frame
        // 1009 answers as CStatic.
        EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(1003)), nullptr);
        EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(1)), nullptr);
        EXPECT_NE(dynamic_cast<CComboBox*>(dlg.GetDlgItem(1007)), nullptr);
        EXPECT_NE(dynamic_cast<CListBox*>(dlg.GetDlgItem(1013)), nullptr);
        EXPECT_NE(dynamic_cast<CStatic*>(dlg.GetDlgItem(1009)), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(1001)->GetParent(), &dlg);
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&answerer);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the form goes with DoModal";
    // Proves that the scripted step was used up. If it never ran, the expectations inside it would
    // be skipped without a failure.
    EXPECT_TRUE(answerer.IsFinished());
}

// A static's mnemonic belongs to the next control that takes the focus, in
// template order; Qt shows a label's "&" as it is unless the label has a
// buddy, so one without any such control loses its marks.
TEST_F(Templates, ALabelsMnemonicGoesToTheNextFocusableControlOrIsDropped)
{
    // Once the XML is decoded the labels read "&X:", "A && B", "&Y:" and "末&Z && W". Edit 1001
    // sits inside the group box and 1002 outside it, and no focusable control follows the last
    // label.
    const char ui[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><widget class="QWidget" name="p"><layout class="QVBoxLayout" name="l">
 <item><widget class="QLabel" name="x"><property name="text"><string>&amp;X:</string></property></widget></item>
 <item><widget class="QGroupBox" name="g"><layout class="QVBoxLayout" name="gl">
  <item><widget class="QLabel" name="plain"><property name="text"><string>A &amp;&amp; B</string></property></widget></item>
  <item><widget class="QLineEdit" name="ex"><property name="ctrlId" stdset="0"><number>1001</number></property></widget></item>
 </layout></widget></item>
 <item><widget class="QLabel" name="y"><property name="text"><string>&amp;Y:</string></property></widget></item>
 <item><widget class="QLineEdit" name="ey"><property name="ctrlId" stdset="0"><number>1002</number></property></widget></item>
 <item><widget class="QLabel" name="last"><property name="text"><string>末&amp;Z &amp;&amp; W</string></property></widget></item>
</layout></widget></ui>)";
    FwDialogForm f = FwBuildDialogFormFromBytes(ui, (UINT)sizeof ui - 1, nullptr);
    ASSERT_NE(f.form, nullptr);
    std::unique_ptr<QWidget> owner(f.form);
    auto label = [&](const char* name) { return f.form->findChild<QLabel*>(name); };
    // The search from "x" goes past the group box and the "plain" label, neither of which counts
    // as a target, and stops at edit 1001.
    EXPECT_EQ(label("x")->buddy(), FwFindControl(f.form, 1001)) << "past the group box into it";
    EXPECT_EQ(label("y")->buddy(), FwFindControl(f.form, 1002));
    EXPECT_EQ(label("plain")->buddy(), nullptr) << "\"&&\" marks no mnemonic";
    EXPECT_EQ(label("last")->buddy(), nullptr);
    // The single mark before Z is dropped and the doubled one shrinks to one "&", because a label
    // without a buddy shows its text literally.
    EXPECT_EQ(label("last")->text().toStdString(), "末Z & W");
}

// What the user reads: no label of any library's templates shows an "&"
// that was meant as a mnemonic.
TEST_F(Templates, NoLabelOfAnyTemplateShowsAMnemonicMark)
{
    // QV_SOURCE_DIR must be a string literal set by the build, since it is joined to the path at
    // compile time. The templates are read from the source tree, one subfolder per library,
    // without going through the resource chain.
    const QDir resources(QStringLiteral(QV_SOURCE_DIR "/resources"));
    int nTemplates = 0;
    for (const QString& library : resources.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dialogs(resources.filePath(library + QStringLiteral("/dialogs")));
        for (const QString& name : dialogs.entryList({QStringLiteral("*.ui")}, QDir::Files)) {
            QFile file(dialogs.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            QString error;
            FwDialogForm f = FwBuildDialogFormFromBytes(bytes.constData(), (UINT)bytes.size(), nullptr, &error);
            ASSERT_NE(f.form, nullptr) << library.toStdString() << "/" << name.toStdString() << ": " << error.toStdString();
            // Declared inside the loop, so each form is deleted before the next file is read.
            std::unique_ptr<QWidget> owner(f.form);
            nTemplates++;
            // The check is for any "&" at all. A label meant to show a literal one, such as "A &&
            // B" with no buddy, would end up as "A & B" and fail here too.
            for (QLabel* l : f.form->findChildren<QLabel*>()) {
                // With a buddy Qt draws the mnemonic underlined; without one, as text.
                if (!l->buddy())
                    EXPECT_FALSE(l->text().contains(QLatin1Char('&')))
                        << library.toStdString() << "/" << name.toStdString() << ": " << l->text().toStdString();
            }
        }
    }
    // With a wrong path both loops would run zero times and the test would pass without checking
    // anything.
    EXPECT_GT(nTemplates, 0) << "the templates were found";
}

// The point fields of the object pages: each "&X:"/"&Y:" leads to its edit.
TEST_F(Templates, ThePointLabelsOfTheLinePageLeadToTheirEdits)
{
    QFile file(QStringLiteral(QV_SOURCE_DIR "/resources/Vorlane/dialogs/267.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    FwDialogForm f = FwBuildDialogFormFromBytes(bytes.constData(), (UINT)bytes.size(), nullptr);
    ASSERT_NE(f.form, nullptr);
    std::unique_ptr<QWidget> owner(f.form);
    std::vector<int> buddies;
    // ctrlId is a dynamic property set by the template. toInt gives 0 when it is absent, so a
    // buddy without an id would appear in the list as 0.
    for (QLabel* l : f.form->findChildren<QLabel*>())
        if (l->buddy()) buddies.push_back(l->buddy()->property("ctrlId").toInt());
    // Start X, start Y, end X, end Y, as the template lists them.
    EXPECT_EQ(buddies, (std::vector<int>{1033, 1030, 1034, 1031}));
}

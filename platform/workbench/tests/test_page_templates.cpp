// The object pages' templates: each loads, its ids are unique, and the
// controls, captions, labels and groups the pages use are there.
#include "test_view_fixture.h"

#include "QVLocalResource.h"
#include "fw_dlgtemplate_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The expectations for one dialog template. The table below is a lower bound: a control or text
// listed here must exist on the form, while extra ones on the form pass unnoticed.
struct Row
{
    UINT id;
    const char* caption;
    // The class is compared as text with the widget's "templateClass" property, not with its C++
    // type, so the names must be spelled as that property holds them.
    std::vector<std::pair<int, const char*>> controls; // id, template class
    std::vector<const char*> texts;                     // labels, groups and check boxes
};

// Collects captions from the whole widget tree, because findChildren descends into group boxes
// too. Being a set, it answers whether a caption is present, not how often: the "&X:" labels for
// the start and end point of page 267 become one entry. Qt returns the raw text, so the "&" of a
// shortcut key stays in and the table has to spell it.
std::set<std::string> TextsOf(QWidget* form)
{
    std::set<std::string> texts;
    for (QLabel* l : form->findChildren<QLabel*>())
        texts.insert(l->text().toStdString());
    for (QGroupBox* g : form->findChildren<QGroupBox*>())
        texts.insert(g->title().toStdString());
    for (QCheckBox* c : form->findChildren<QCheckBox*>())
        texts.insert(c->text().toStdString());
    return texts;
}
} // namespace

TEST(PageTemplates, EachLoadsWithTheControlsThePagesUse)
{
    // Qt needs an application object before the first widget is created, so this comes ahead of
    // every form.
    viewtest::EnsureApp();
    CQVLocalResource guard;
    const Row rows[] = {
        {279, "通用",
         {{1041, "QLineEdit"}, {1042, "QComboBox"}, {1043, "QComboBox"}, {1044, "QComboBox"}, {1045, "QComboBox"},
          {1021, "CBCGColorButton"}, {1046, "QLineEdit"}, {1047, "QLineEdit"}, {1048, "QLineEdit"}, {1049, "QComboBox"}},
         {"名称:", "层:", "类型:", "起始步:", "终止步:", "颜色:", "线形:", "线形比例:", "线宽:", "填充模式:"}},
        {267, "直线", {{1033, "QLineEdit"}, {1030, "QLineEdit"}, {1034, "QLineEdit"}, {1031, "QLineEdit"}},
         {"起点", "终点", "&X:", "&Y:"}},
        {270, "圆弧",
         {{1051, "QLineEdit"}, {1052, "QLineEdit"}, {1054, "QLineEdit"}, {1056, "QLineEdit"}, {1057, "QLineEdit"}},
         {"圆心", "&X:", "&Y:", "半径:", "起始角:", "终止角:"}},
        {269, "圆", {{1051, "QLineEdit"}, {1052, "QLineEdit"}, {1054, "QLineEdit"}}, {"圆心", "半径:"}},
        {268, "多义线",
         {{1048, "QCheckBox"}, {1049, "QLineEdit"}, {1050, "CSpinButtonCtrl"}, {1051, "QLineEdit"}, {1052, "QLineEdit"}},
         {"顶点:", "坐标", "闭合", "&X:", "&Y:"}},
        {165, "点", {{1051, "QLineEdit"}, {1052, "QLineEdit"}, {1082, "QComboBox"}}, {"坐标", "样式:", "&X:", "&Y:"}},
        {271, "文字",
         {{1059, "QLineEdit"}, {1056, "QComboBox"}, {1051, "QLineEdit"}, {1052, "QLineEdit"}, {1053, "QLineEdit"},
          {1055, "QLineEdit"}, {1057, "QCheckBox"}, {1058, "QCheckBox"}, {1060, "QCheckBox"}},
         {"坐标", "字体:", "高度:", "斜体", "空心字", "文字:", "转角:", "自动删除"}},
    };
    for (const Row& r : rows)
    {
        QString error;
        FwDialogForm f = FwBuildDialogForm(r.id, nullptr, &error);
        // A missing form ends the test here, since the lines below dereference it. The softer
        // checks further down let the remaining controls and rows report as well.
        ASSERT_NE(f.form, nullptr) << r.id << " " << error.toStdString();
        EXPECT_EQ(f.caption.toStdString(), r.caption) << r.id;
        // Ids have to be unique within one form only, so the set starts empty for each row: 1049
        // is a combo box on page 279 and a line edit on page 268. An insert that finds the id
        // already there answers false.
        std::set<int> ids;
        for (const auto& c : f.controls)
            EXPECT_TRUE(ids.insert(c.first).second) << r.id << ": id " << c.first << " twice";
        for (const auto& c : r.controls)
        {
            QWidget* w = FwFindControl(f.form, c.first);
            ASSERT_NE(w, nullptr) << r.id << ": " << c.first;
            // A widget without this property gives an empty string here, which matches no class in
            // the table and so fails.
            const QVariant cls = w->property("templateClass");
            EXPECT_EQ(cls.toString().toStdString(), c.second) << r.id << ": " << c.first;
        }
        const std::set<std::string> texts = TextsOf(f.form);
        for (const char* t : r.texts)
            EXPECT_TRUE(texts.count(t)) << r.id << ": " << t;
        // The form was built without a parent, so nothing else in Qt's ownership tree deletes it;
        // its child controls go with it.
        delete f.form;
    }
}

// The decisions taken where the pages' text is silent: the general page's
// choices are drop-down lists, the polyline's vertex number is read-only, and
// the coordinates of the point, polyline and text pages sit in "坐标".
TEST(PageTemplates, DecisionsWhereThePagesAreSilent)
{
    viewtest::EnsureApp();
    CQVLocalResource guard;
    // The lambda returns a value, and ASSERT macros work only in functions returning void, so it
    // merely expects a form. The callers assert on the returned pointer, which owns the form until
    // the end of their block.
    auto build = [](UINT id) {
        QString error;
        FwDialogForm f = FwBuildDialogForm(id, nullptr, &error);
        EXPECT_NE(f.form, nullptr) << id << " " << error.toStdString();
        return std::unique_ptr<QWidget>(f.form);
    };
    {
        auto form = build(279);
        ASSERT_TRUE(form);
        for (int id : {1042, 1043, 1044, 1045, 1049})
        {
            // The cast gives null both for a missing id and for a control of another class, so one
            // assertion covers the two.
            auto* combo = qobject_cast<QComboBox*>(FwFindControl(form.get(), id));
            ASSERT_NE(combo, nullptr) << id;
            EXPECT_FALSE(combo->isEditable()) << id;
        }
    }
    {
        auto form = build(268);
        ASSERT_TRUE(form);
        auto* vertex = qobject_cast<QLineEdit*>(FwFindControl(form.get(), 1049));
        ASSERT_NE(vertex, nullptr);
        EXPECT_TRUE(vertex->isReadOnly());
    }
    for (UINT id : {165u, 268u, 271u})
    {
        auto form = build(id);
        ASSERT_TRUE(form);
        for (int ctrl : {1051, 1052})
        {
            QWidget* w = FwFindControl(form.get(), ctrl);
            ASSERT_NE(w, nullptr) << id << ": " << ctrl;
            QGroupBox* group = nullptr;
            // Walks up from the edit and stops at the nearest group box. Plain containers in
            // between cast to null and are passed over; reaching the top without a group leaves
            // null, which the assertion reports.
            for (QWidget* p = w->parentWidget(); p && !group; p = p->parentWidget())
                group = qobject_cast<QGroupBox*>(p);
            ASSERT_NE(group, nullptr) << id << ": " << ctrl;
            EXPECT_EQ(group->title().toStdString(), "坐标") << id << ": " << ctrl;
        }
    }
}

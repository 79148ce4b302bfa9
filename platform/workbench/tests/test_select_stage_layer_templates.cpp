// The templates of the layer, stage and quick-select dialogs: each loads
// under its caption with unique ids, and holds the controls the dialogs
// use, of their class and text, inside the groups the dialogs show.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QStackedLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"
#include "test_template_form.h"
#include "test_view_fixture.h"

namespace
{
// An id is unique only within its template: 1016 is a push button in template 278 and a line edit
// in 266. The expected class and text therefore belong to the row, not to the id.
struct Control
{
    int id;
    const char* cls;        // the template's class
    const char* text;       // nullptr: not checked
    const char* group;      // the enclosing group's title; "" outside any group
};
struct Template
{
    UINT id;
    const char* caption;
    std::vector<Control> controls;
};

// Climbs from the control's parent, so the nearest enclosing group box decides when boxes are
// nested. Reaching the top without finding one gives "", which is what the table writes for
// ungrouped controls.
std::string GroupOf(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* box = qobject_cast<QGroupBox*>(p))
            return box->title().toStdString();
    return "";
}
} // namespace

TEST(SelectStageLayerTemplates, HoldTheControlsTheDialogsUse)
{
    // Qt needs its application object before any widget is created, so this comes before the first
    // form is built.
    viewtest::EnsureApp();
    // Shared by all three templates, which also pins both buttons outside any group.
    const Control ok{1, "QPushButton", "确定", ""}, cancel{2, "QPushButton", "取消", ""};
    const std::vector<Template> table = {
        {278, "设置层",
         {{1014, "CListCtrl", nullptr, ""}, {1015, "QPushButton", "新建", ""}, {1016, "QPushButton", "删除", ""}, ok,
          cancel}},
        {266, "设置施工步/增量步",
         {{1017, "QLineEdit", nullptr, ""},
          {1019, "CSpinButtonCtrl", nullptr, ""},
          {1016, "QLineEdit", nullptr, ""},
          {1020, "CSpinButtonCtrl", nullptr, ""},
          {1018, "QLineEdit", nullptr, "详细信息"},
          {1031, "QLineEdit", nullptr, "详细信息"},
          {1030, "QLineEdit", nullptr, "详细信息"},
          {1032, "QLineEdit", nullptr, "详细信息"},
          {1139, "QCheckBox", "只显示当前施工步内容", ""},
          {1145, "CGridCtrl", nullptr, ""},
          ok,
          cancel}},
        {264, "快速选择",
         {{1063, "QComboBox", nullptr, "目标选项"},
          {1000, "QListWidget", nullptr, "目标选项"},
          {1001, "QComboBox", nullptr, "目标选项"},
          {1015, "QLineEdit", nullptr, "目标选项"},
          {1072, "QComboBox", nullptr, "目标选项"},
          {1073, "CComboBoxEx", nullptr, "目标选项"},
          {1068, "QRadioButton", "所有的图形对象", "选择源"},
          {1069, "QRadioButton", "当前选择集", "选择源"},
          {1065, "QRadioButton", "新建选择集", "选择操作"},
          {1066, "QRadioButton", "从当前选择集中去除", "选择操作"},
          {1067, "QRadioButton", "添加到当前选择集", "选择操作"},
          {1064, "QCheckBox", "允许选择隐藏的对象", ""},
          {1074, "QPushButton", "应用(&A)", ""},
          {1075, "QLabel", nullptr, ""},
          ok,
          cancel}},
    };
    for (const Template& t : table)
    {
        SCOPED_TRACE(t.id);
        FwDialogForm form = BuildCheckedForm(t.id, t.caption);
        ASSERT_NE(form.form, nullptr);
        for (const Control& c : t.controls)
        {
            SCOPED_TRACE(c.id);
            QWidget* w = CheckedControl(form.form, c.id, c.text);
            // Stops the test here, because the next lines would dereference a missing control.
            ASSERT_NE(w, nullptr);
            // The template's class name is kept as a property because the widget that stands in
            // for a class such as CListCtrl or CGridCtrl need not carry that name as its Qt class.
            EXPECT_EQ(w->property("templateClass").toString().toStdString(), c.cls);
            EXPECT_EQ(GroupOf(w), c.group);
        }
        if (t.id == 278)
        {
            QWidget* list = FwFindControl(form.form, 1014);
            // A property that was never set reads as false, so a flag missing from the template
            // fails here as well.
            for (const char* flag : {"report", "ownerDraw", "editLabels", "showSelAlways"})
                EXPECT_TRUE(list->property(flag).toBool()) << flag;
        }
        if (t.id == 266)
        {
            const QSize min = FwFindControl(form.form, 1145)->minimumSize();
            // A lower bound only: the grid may ask for more room, but must not shrink below 200 by
            // 150.
            EXPECT_GE(min.width(), 200);
            EXPECT_GE(min.height(), 150);
        }
        if (t.id == 264)
        {
            // The three value controls share one place.
            QWidget* edit = FwFindControl(form.form, 1015);
            // The line edit's parent must be laid out as a stack; indexOf gives -1 for a widget
            // that is not one of its pages, hence the test for 0 or more.
            auto* stack = qobject_cast<QStackedLayout*>(edit->parentWidget()->layout());
            ASSERT_NE(stack, nullptr);
            for (int id : {1015, 1072, 1073})
                EXPECT_GE(stack->indexOf(FwFindControl(form.form, id)), 0) << id;
            // Whichever the dialog shows has the place's size, not only the first.
            form.form->resize(400, 400);
            // The form is never shown, so the new size has to be pushed through the layouts by
            // hand before any geometry is read.
            FwActivateLayouts(form.form);
            const QRect place = edit->geometry();
            // Guards the comparison below: three empty rectangles would be equal too and prove
            // nothing.
            EXPECT_FALSE(place.isEmpty());
            // A stacked layout normally sizes just its current page, so the other two could keep a
            // stale size until they are shown; each must already fill the same rectangle.
            for (int id : {1072, 1073})
                EXPECT_EQ(FwFindControl(form.form, id)->geometry(), place) << id;
        }
        // The built form has no parent to free it, so every pass of the loop deletes its own.
        delete form.form;
    }
}

// The document's settings commands on real dialogs, driven by control id
// through the scripted answerer: the templates, what each command writes on
// OK and what follows (update hint, modified flag, undo snapshot), that
// Cancel and refused input change nothing, and the drawing/element switch.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QWidget>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bcg_colorbutton.h"
#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_resource.h"
#include "fw_string.h"
#include "fw_wnd_qt.h"
#include "QVElement.h"
#include "QVLayer.h"
#include "QVLocalResource.h"
#include "QVNode.h"
#include "QVPosition.h"
#include "QVSettingsDlgs.h"
#include "QVSimpleText.h"
#include "QVSystemSettings.h"
#include "test_template_form.h"
#include "test_view_fixture.h"
#include "VorlaneTestUtil.h"

namespace
{
using qvtest::CHintView;
using CSettingsDoc = qvtest::CUndoCountDoc;

using qvtest::ArchiveOf;

std::string Text(CDialog* d, int id)
{
    CString s;
    if (CWnd* w = d->GetDlgItem(id))
        w->GetWindowText(s);
    return s.GetString();
}

int Selection(CDialog* d, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(d->GetDlgItem(id));
    return combo ? combo->GetCurSel() : -2;
}

typedef std::function<void(CDialog*)> Drive;

class SettingsCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewtest::EnsureApp(); // before the sink: the application installs its own
        m_savedSystem = m_gSystemSettings; // process-wide: later tests expect it as it was
        m_sink = std::make_unique<CQVMessageBoxSinkScope>(&m_boxes);
        m_doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc.OnNewDocument());
        m_doc.SetModifiedFlag(FALSE);
        m_doc.AddView(&m_view);
    }
    void TearDown() override
    {
        m_doc.RemoveView(&m_view);
        m_sink.reset();
        m_gSystemSettings = m_savedSystem;
    }
    CQVSystemSettings m_savedSystem;

    // Runs the command; drive sees the open dialog (it presses OK or
    // Cancel). The questions the dialog asks in turn are answered by the
    // steps that more queues behind the dialog's own.
    void Run(UINT nID, const Drive& drive, const std::function<void(CQVScriptedAnswerer&)>& more = nullptr)
    {
        m_answerer.Answer(QVMODAL_DIALOG, [drive](CQVModalRequest& r) {
            CDialog* d = AfxGetRequestDialog(r);
            EXPECT_NE(d, nullptr);
            if (d)
                drive(d);
            return IDCANCEL;
        });
        if (more)
            more(m_answerer);
        m_view.hints.clear();
        CQVModalAnswererScope scope(&m_answerer);
        EXPECT_TRUE(m_doc.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr));
        EXPECT_TRUE(m_answerer.IsFinished());
        EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
    }

    CSettingsDoc m_doc;
    CHintView m_view;
    CQVScriptedAnswerer m_answerer;
    CQVMessageBoxRecorder m_boxes;
    std::unique_ptr<CQVMessageBoxSinkScope> m_sink;
};

struct Control
{
    int id;
    const char* cls; // the template's class
    const char* text; // nullptr: not checked
};
struct Template
{
    UINT id;
    const char* caption;
    std::vector<Control> controls;
    std::vector<std::string> labels; // statics and group titles
};

std::set<std::string> LabelsOf(QWidget* form)
{
    std::set<std::string> texts;
    for (QObject* o : form->findChildren<QObject*>())
    {
        if (o->inherits("QLabel"))
            texts.insert(o->property("text").toString().toStdString());
        else if (o->inherits("QGroupBox"))
            texts.insert(o->property("title").toString().toStdString());
    }
    return texts;
}

// The group box a control sits in ("" for none).
std::string GroupOf(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->inherits("QGroupBox"))
            return p->property("title").toString().toStdString();
    return "";
}
} // namespace

// Every template loads under its caption with unique ids and the controls
// the dialogs use, of their class and text; the choices made where the design
// left room (the swatch's size, the groups of 289) hold.
TEST(SettingsTemplates, EachLoadsWithTheControlsTheDialogsUse)
{
    viewtest::EnsureApp();
    CQVLocalResource guard;
    const Control ok{1, "QPushButton", "确定"}, cancel{2, "QPushButton", "取消"};
    auto edit = [](int id) { return Control{id, "QLineEdit", nullptr}; };
    auto check = [](int id, const char* text) { return Control{id, "QCheckBox", text}; };
    const std::vector<Template> table = {
        {261, "图形范围", {edit(1081), edit(1027), edit(1028), edit(1029), ok, cancel},
         {"图形范围", "x1 = ", "y1 = ", "x2 = ", "y2 = "}},
        {262, "捕捉和栅格",
         {check(1002, "显示"), edit(1004), edit(1007), check(1003, "打开"), check(1005, "打开"), edit(1006),
          check(1140, "正交绘图模式"), ok, cancel},
         {"栅格格点", "X间距:", "Y间距:", "栅格捕捉", "角度捕捉", "捕捉角度:"}},
        {263, "物体捕捉设置",
         {check(1005, "端点"), check(1006, "中点"), check(1008, "四分之一点"), check(1015, "最近点"),
          check(1009, "圆心"), check(1010, "结点"), check(1007, "交点"), check(1016, "点"), edit(1013), edit(1014),
          {1012, "QFrame", nullptr}, {1011, "QPushButton", "改变..."}, ok, cancel},
         {"捕捉设置", "捕捉范围：", "标记大小：", "点", "标记颜色"}},
        {265, "设置",
         {{1041, "QComboBox", nullptr}, {1021, "CBCGColorButton", nullptr}, check(1040, "允许光标处内容即时提示"),
          {1031, "QComboBox", nullptr}, check(1093, "在窗口中显示滚动条"), ok, cancel},
         {"数字精度:", "背景颜色:", "默认字体类型:", "显示"}},
        {275, "设置边界条件显示", {edit(1129), edit(1128), edit(1131), edit(1133), ok, cancel},
         {"位移约束显示大小:", "单位荷载显示大小:", "弹簧边界条件显示大小:", "孔隙水压力边界条件显示大小:"}},
        {289, "单元和结点",
         {check(1042, "显示结点编号"), check(1043, "显示单元编号"), check(1079, "单元填充时不画边界"), ok, cancel},
         {"结点", "单元"}},
        {288, "点的大小", {edit(1077), ok, cancel}, {"输入点的大小(逻辑坐标):"}},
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
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->property("templateClass").toString().toStdString(), c.cls);
        }
        const std::set<std::string> labels = LabelsOf(form.form);
        for (const std::string& l : t.labels)
            EXPECT_TRUE(labels.count(l)) << l;
        if (t.id == 263)
        {
            QWidget* swatch = FwFindControl(form.form, 1012);
            EXPECT_EQ(swatch->minimumSize(), QSize(40, 16));
            EXPECT_EQ(swatch->maximumSize(), QSize(40, 16));
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1016)), "捕捉设置");
        }
        if (t.id == 289)
        {
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1042)), "结点");
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1043)), "单元");
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1079)), "单元");
        }
        if (t.id == 262)
        {
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1004)), "栅格格点");
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1003)), "栅格捕捉");
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1006)), "角度捕捉");
        }
        if (t.id == 265)
        {
            EXPECT_EQ(GroupOf(FwFindControl(form.form, 1093)), "显示");
            auto* combo = FwFindControl(form.form, 1041);
            QStringList items;
            for (int i = 0; i < combo->property("count").toInt(); ++i)
                items << qobject_cast<QComboBox*>(combo)->itemText(i);
            EXPECT_EQ(items.join(' ').toStdString(),
                      "0 0.0 0.00 0.000 0.0000 0.00000 0.000000 0.0000000 0.00000000");
        }
        delete form.form;
    }
}

// Each command on OK: the values shown, the record written, and what
// follows: the limits and snapping are model content (modified, one
// snapshot), the display options set neither. A snapshot purges deleted
// objects and so sends hint 1 itself, after the command's own redraw.
TEST_F(SettingsCommands, OKWritesTheRecordsAndWhatFollowsDependsOnTheCommand)
{
    struct Row
    {
        const char* name;
        UINT nID;
        Drive drive;
        std::function<void(const CQVDoc&)> check;
        std::vector<LPARAM> hints; // an undo snapshot that removes nothing sends none
        BOOL modified;
        int snapshots;
    };
    const std::vector<Row> rows = {
        {"limits", 42755,
         [](CDialog* d) {
             EXPECT_EQ(Text(d, 1028), "420");
             // x1 > x2 is taken as typed
             for (auto [id, text] : {std::pair{1081, "100"}, {1027, "-5"}, {1028, "0"}, {1029, "50"}})
                 EXPECT_TRUE(AfxUserSetText(d, id, text));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             const tagQVWINDOWRECT& w = doc.GetUserDefinedWindowRect();
             EXPECT_EQ(w.xmin, 100.0);
             EXPECT_EQ(w.ymin, -5.0);
             EXPECT_EQ(w.xmax, 0.0);
             EXPECT_EQ(w.ymax, 50.0);
             EXPECT_EQ(w.dwSize, 40u);
         },
         {0}, TRUE, 1},
        {"grid and snap", 42861,
         [](CDialog* d) {
             EXPECT_EQ(Text(d, 1006), "30");
             EXPECT_TRUE(AfxUserSetCheck(d, 1002, BST_CHECKED));
             EXPECT_TRUE(AfxUserSetText(d, 1004, "5"));
             EXPECT_TRUE(AfxUserSetText(d, 1007, "2.5"));
             EXPECT_TRUE(AfxUserSetCheck(d, 1003, BST_CHECKED));
             EXPECT_TRUE(AfxUserSetCheck(d, 1005, BST_CHECKED));
             EXPECT_TRUE(AfxUserSetText(d, 1006, "360")); // the top of the range is accepted
             EXPECT_TRUE(AfxUserSetCheck(d, 1140, BST_CHECKED));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             const tagQVGRIDINFO& g = doc.GetGridInfo();
             EXPECT_TRUE(g.bShowGrid && g.bGridSnap);
             EXPECT_EQ(g.dGridX, 5.0);
             EXPECT_EQ(g.dGridY, 2.5);
             const tagQVSNAPINFO& s = doc.GetSnapInfo();
             EXPECT_TRUE(s.bAngleSnap);
             EXPECT_EQ(s.dSnapAngle, 360.0);
             EXPECT_TRUE(doc.IsOrthoMode());
             // the object-snap fields of the same record went back unchanged
             EXPECT_EQ(s.dwOSnapMode, 0x461u);
             EXPECT_EQ(s.bOSnapOn, 1);
         },
         {0}, TRUE, 1},
        {"object snap", 42862,
         [](CDialog* d) {
             // the default modes 0x461: end, node, intersection, point
             for (int id : {1005, 1010, 1007, 1016})
                 EXPECT_EQ(d->IsDlgButtonChecked(id), (UINT)BST_CHECKED) << id;
             for (int id : {1006, 1008, 1015, 1009})
                 EXPECT_EQ(d->IsDlgButtonChecked(id), (UINT)BST_UNCHECKED) << id;
             EXPECT_EQ(Text(d, 1013), "12");
             EXPECT_TRUE(AfxUserSetCheck(d, 1005, BST_UNCHECKED));
             EXPECT_TRUE(AfxUserSetText(d, 1013, "20"));
             EXPECT_TRUE(AfxUserSetText(d, 1014, "8"));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             EXPECT_EQ(doc.GetSnapInfo().dwOSnapMode, 0x460u);
             EXPECT_EQ(doc.GetSizeInfo().nAperturePixels, 20);
             EXPECT_EQ(doc.GetSizeInfo().nMarkerPixels, 8);
         },
         {}, TRUE, 1},
        {"system settings", 42751,
         [](CDialog* d) {
             EXPECT_EQ(Selection(d, 1041), 4); // "0.0000" for the default 4 decimals
             EXPECT_EQ(d->IsDlgButtonChecked(1040), (UINT)BST_CHECKED);
             EXPECT_TRUE(AfxUserSelect(d, 1041, 2));
             EXPECT_TRUE(AfxUserSetCheck(d, 1040, BST_UNCHECKED));
             EXPECT_TRUE(AfxUserSetCheck(d, 1093, BST_CHECKED));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             EXPECT_EQ(doc.GetUnitInfo().nDecimals, 2);
             EXPECT_FALSE(doc.IsTipOn());
             EXPECT_EQ(m_gSystemSettings.m_bShowScrollBar, 1);
         },
         {1}, FALSE, 0},
        {"boundary display", 42756,
         [](CDialog* d) {
             EXPECT_EQ(Text(d, 1129), "6");
             for (auto [id, text] : {std::pair{1129, "3"}, {1128, "0.5"}, {1131, "12"}, {1133, "4"}})
                 EXPECT_TRUE(AfxUserSetText(d, id, text));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             const tagQVSIZEINFO& s = doc.GetSizeInfo();
             EXPECT_EQ(s.dDspSymbolSize, 3.0);
             EXPECT_EQ(s.dUnitLoadSize, 0.5);
             EXPECT_EQ(s.dSpringSymbolSize, 12.0);
             EXPECT_EQ(s.dPrpSymbolSize, 4.0);
         },
         {2}, FALSE, 0},
        {"point size", 32832,
         [](CDialog* d) {
             EXPECT_EQ(Text(d, 1077), "5");
             EXPECT_TRUE(AfxUserSetText(d, 1077, "2.5"));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             EXPECT_EQ(doc.GetDrawSetting().dPointSize, 2.5);
             EXPECT_EQ(CQVPosition::GetSize(), 2.5);
         },
         {2}, FALSE, 0},
        {"node and element format", 42758,
         [](CDialog* d) {
             EXPECT_EQ(d->IsDlgButtonChecked(1079), (UINT)BST_CHECKED);
             EXPECT_TRUE(AfxUserSetCheck(d, 1042, BST_CHECKED));
             EXPECT_TRUE(AfxUserSetCheck(d, 1043, BST_CHECKED));
             EXPECT_TRUE(AfxUserSetCheck(d, 1079, BST_UNCHECKED));
             AfxUserClick(d, IDOK);
         },
         [](const CQVDoc& doc) {
             const tagQVDRAWSETTING& s = doc.GetDrawSetting();
             EXPECT_EQ(s.bShowNodeNumber, 1);
             EXPECT_EQ(s.bShowElementNumber, 1);
             EXPECT_EQ(s.bHideElementBorderWhenFill, 0);
             EXPECT_EQ(CQVNode::m_bShowNodeNumber, 1);
             EXPECT_EQ(CQVElement::m_bShowElementNumber, 1);
             EXPECT_EQ(CQVElement::m_bHideElementBorderWhenFill, 0);
         },
         {1}, FALSE, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_doc.SetModifiedFlag(FALSE);
        const int snapshots = m_doc.UndoCount();
        Run(row.nID, row.drive);
        row.check(m_doc);
        EXPECT_EQ(m_view.hints, row.hints);
        EXPECT_EQ(!!m_doc.IsModified(), !!row.modified);
        EXPECT_EQ(m_doc.UndoCount(), snapshots + row.snapshots);
    }
    EXPECT_EQ(m_boxes.GetCount(), 0);
}

// Cancel after editing leaves the document's archive, its modified flag,
// its undo list and the scroll-bar option as they were, and sends no hint.
TEST_F(SettingsCommands, CancelChangesNothing)
{
    struct Row
    {
        UINT nID;
        int ctrl;
        const char* text; // typed, or a check box toggled when null
    };
    const Row rows[] = {{42755, 1081, "7"},  {42861, 1004, "3"},  {42861, 1140, nullptr}, {42862, 1005, nullptr},
                        {42862, 1013, "4"},  {42751, 1093, nullptr}, {42751, 1040, nullptr}, {42756, 1128, "9"},
                        {32832, 1077, "9"},  {42758, 1042, nullptr}};
    const std::string before = ArchiveOf(m_doc);
    const int scrollBars = m_gSystemSettings.m_bShowScrollBar;
    const double pointSize = CQVPosition::GetSize();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.nID);
        SCOPED_TRACE(row.ctrl);
        const int snapshots = m_doc.UndoCount();
        Run(row.nID, [&row](CDialog* d) {
            if (row.text)
                EXPECT_TRUE(AfxUserSetText(d, row.ctrl, row.text));
            else
                AfxUserClick(d, row.ctrl);
            AfxUserClick(d, IDCANCEL);
        });
        EXPECT_TRUE(m_view.hints.empty());
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_EQ(m_doc.UndoCount(), snapshots);
        EXPECT_EQ(m_gSystemSettings.m_bShowScrollBar, scrollBars);
        EXPECT_EQ(CQVPosition::GetSize(), pointSize);
    }
    EXPECT_EQ(ArchiveOf(m_doc), before);
}

// Bad input shows its prompt and keeps the dialog open; after Cancel the
// document is byte for byte as it was. A grid spacing must be finite and
// above 0 (the grid divides by it); the snap angle stays within 0 to 360.
TEST_F(SettingsCommands, BadInputIsRefusedWithAPromptAndNothingChanges)
{
    const char* kNumber = "请输入一个数。";
    const char* kInteger = "请输入一个整数。";
    const char* kPositive = "请输入 0 到 1e+308 之间的数。";
    struct Row
    {
        UINT nID;
        int ctrl;
        const char* text;
        const char* prompt;
    };
    const Row rows[] = {
        {42755, 1081, "abc", kNumber},    {42755, 1029, "1,5", kNumber},
        {42861, 1004, "0", kPositive},    {42861, 1007, "-1", kPositive},
        {42861, 1004, "x", kNumber},      {42861, 1006, "360.5", "请输入 0 到 360 之间的数。"},
        {42861, 1006, "-0.5", "请输入 0 到 360 之间的数。"},
        {42862, 1013, "x", kInteger},     {42862, 1014, "2.5", kInteger},
        {42756, 1129, "inf", kNumber},    {32832, 1077, "1e999", kNumber},
    };
    const std::string before = ArchiveOf(m_doc);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        const int boxes = m_boxes.GetCount();
        const int snapshots = m_doc.UndoCount();
        Run(row.nID, [&](CDialog* d) {
            EXPECT_TRUE(AfxUserSetText(d, row.ctrl, row.text));
            AfxUserClick(d, IDOK);
            EXPECT_TRUE(d->IsModal());
            AfxUserClick(d, IDCANCEL);
        });
        ASSERT_EQ(m_boxes.GetCount(), boxes + 1);
        EXPECT_EQ(std::string(m_boxes.GetRecord(boxes).strText), row.prompt);
        EXPECT_TRUE(m_view.hints.empty());
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_EQ(m_doc.UndoCount(), snapshots);
    }
    EXPECT_EQ(ArchiveOf(m_doc), before);
}

// The mode bits the dialog does not show stay as they were; each box
// clears exactly its own bit.
TEST_F(SettingsCommands, ObjectSnapBoxesMapToTheirBitsOnly)
{
    tagQVSNAPINFO snap = m_doc.GetSnapInfo();
    snap.dwOSnapMode = 0x461 | 0x1000 | 0x80;
    m_doc.SetSnapInfo(snap);
    const struct
    {
        int ctrl;
        DWORD bit;
    } boxes[] = {{1005, 0x1}, {1006, 0x2}, {1008, 0x4}, {1015, 0x8}, {1009, 0x10}, {1010, 0x20}, {1007, 0x40},
                 {1016, 0x400}};
    for (const auto& b : boxes)
    {
        SCOPED_TRACE(b.ctrl);
        const DWORD was = m_doc.GetSnapInfo().dwOSnapMode;
        Run(42862, [&](CDialog* d) {
            AfxUserClick(d, b.ctrl);
            AfxUserClick(d, IDOK);
        });
        EXPECT_EQ(m_doc.GetSnapInfo().dwOSnapMode, was ^ b.bit);
    }
    // every shown bit toggled once; the hidden ones untouched
    EXPECT_EQ(m_doc.GetSnapInfo().dwOSnapMode, (0x461u ^ 0x47Fu) | 0x1000u | 0x80u);
    EXPECT_EQ(m_doc.GetSnapInfo().bOSnapOn, 1);
}

// The swatch shows the marker colour: blue (0, 0, 1) as COLORREF 0xFF0000;
// a colour chosen in the colour dialog is shown and stored as floats, a
// cancelled colour dialog changes nothing.
TEST_F(SettingsCommands, ObjectSnapSwatchShowsAndStoresTheMarkerColour)
{
    auto swatchPixel = [](CDialog* d) {
        auto* form = static_cast<QWidget*>(FwWidgetOf(d));
        const QImage shot = form->grab().toImage();
        QWidget* swatch = FwFindControl(form, 1012);
        const QColor c = shot.pixelColor(swatch->mapTo(form, swatch->rect().center()));
        return RGB(c.red(), c.green(), c.blue());
    };
    Run(
        42862,
        [&](CDialog* d) {
            EXPECT_EQ(swatchPixel(d), (COLORREF)0xFF0000);
            AfxUserClick(d, 1011); // cancelled
            EXPECT_EQ(swatchPixel(d), (COLORREF)0xFF0000);
            AfxUserClick(d, 1011);
            EXPECT_EQ(swatchPixel(d), RGB(0, 255, 0));
            AfxUserClick(d, IDOK);
        },
        [](CQVScriptedAnswerer& a) {
            a.AnswerColorDialog(IDCANCEL, RGB(255, 0, 255));
            a.AnswerColorDialog(IDOK, RGB(0, 255, 0));
        });
    ASSERT_GE(m_answerer.GetAskedCount(), 2);
    EXPECT_EQ(m_answerer.GetAsked(1).m_crInitial, (COLORREF)0xFF0000); // the dialog opens on the current colour
    const float* f = m_doc.GetColorInfo().fSnapMarker;
    EXPECT_EQ(f[0], 0.0f);
    EXPECT_EQ(f[1], 1.0f);
    EXPECT_EQ(f[2], 0.0f);
}

// The background comes from the colour button as floats (byte / 255); the
// face chosen in the font combo goes into the record as CP936 and becomes the
// default face of new texts; a stored decimal count the combo does not list
// is kept, not replaced by -1.
TEST_F(SettingsCommands, SystemSettingsBackgroundFontAndAnUnlistedPrecision)
{
    tagQVUNITINFO unit = m_doc.GetUnitInfo();
    unit.nDecimals = 12;
    m_doc.SetUnitInfo(unit);
    std::string face;
    Run(
        42751,
        [&](CDialog* d) {
            EXPECT_EQ(Selection(d, 1041), -1);
            auto* fonts = dynamic_cast<CComboBox*>(d->GetDlgItem(1031));
            ASSERT_NE(fonts, nullptr);
            ASSERT_GT(fonts->GetCount(), 0);
            EXPECT_TRUE(AfxUserSelect(d, 1031, fonts->GetCount() - 1));
            face = Text(d, 1031);
            AfxUserClick(d, 1021);
            AfxUserClick(d, IDOK);
        },
        [](CQVScriptedAnswerer& a) {
            a.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest& r) {
                r.m_crResult = RGB(0, 0, 51);
                return BCGCOLOR_CHOSE_COLOR;
            });
        });
    EXPECT_EQ(m_doc.GetUnitInfo().nDecimals, 12);
    const float* bg = m_doc.GetColorInfo().fBackground;
    EXPECT_EQ(bg[0], 0.0f);
    EXPECT_EQ(bg[1], 0.0f);
    EXPECT_EQ(bg[2], 51 / 255.0f);
    ASSERT_FALSE(face.empty());
    EXPECT_EQ(FwCP936ToUtf8(m_doc.GetFontInfo().szFaceName), face);
    EXPECT_EQ(std::string(CQVSimpleText::m_pszDefaultFontName), face);
}

// The switch flag is one for the process, 1 at load: the first use shows
// the finite-element objects and hides the drawing objects, and a use in a
// second document turns the shared flag back, over the layers' visibility.
// Views rebuild their lists; no snapshot.
TEST_F(SettingsCommands, DrawingElementSwitchSharesOneFlagBetweenDocuments)
{
    CQVLine* line = qvtest::AddTestLine(m_doc, 0, 0, 10, 0);
    CQVNode* node = nullptr;
    m_doc.NewObject(node);
    m_doc.SetModifiedFlag(FALSE);
    const int snapshots = m_doc.UndoCount();
    m_view.hints.clear();
    ASSERT_TRUE(m_doc.OnCmdMsg(42910, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(line->IsVisible());
    EXPECT_TRUE(node->IsVisible());
    EXPECT_EQ(m_view.hints, std::vector<LPARAM>{1});
    EXPECT_EQ(m_doc.UndoCount(), snapshots);

    CQVDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    // on a hidden layer: the switch shows it all the same
    CQVLine* otherLine = qvtest::AddTestLine(other, 0, 0, 10, 0, "off");
    other.OnLayerVisibilityChanged("off", 0);
    ASSERT_FALSE(otherLine->IsVisible());
    CQVNode* otherNode = nullptr;
    other.NewObject(otherNode);
    ASSERT_TRUE(other.OnCmdMsg(42910, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(otherLine->IsVisible());
    EXPECT_FALSE(otherNode->IsVisible());
    // the first document keeps what its own use made
    EXPECT_FALSE(line->IsVisible());
}

namespace
{
// Stages 0, 1 and 2 of one increment each, the last one current, and a
// line added in each.
struct StageModel
{
    std::vector<CQVLine*> lines;
    explicit StageModel(CQVDoc& doc)
    {
        CWordArray steps;
        for (int i = 0; i < 3; ++i)
            steps.Add(1);
        doc.SetStepNumberArray(steps);
        tagQVSTAGEINFO info = doc.GetStageInfo();
        info.wStageCount = 2;
        doc.SetStageInfo(info);
        for (WORD s = 0; s < 3; ++s)
        {
            lines.push_back(qvtest::AddTestLine(doc, 0, s, 10, s));
            lines.back()->SetAddStage(s, 1);
        }
        doc.SetCurStage(2);
        doc.ValidateList(NULL);
    }
};

std::vector<int> Steps(const CQVDoc& doc)
{
    std::vector<int> out;
    for (INT_PTR i = 0; i < doc.GetStepNumberArray().GetSize(); ++i)
        out.push_back(doc.GetStepNumberArray()[i]);
    return out;
}
} // namespace

// The stage command writes the stage record and the table, keeps the
// current stage inside the new table (the objects of a dropped stage then
// vanish), rebuilds the views' lists and takes one snapshot; the table is
// model content, so the document is marked modified as well.
TEST_F(SettingsCommands, StageCommandAppliesTheNewTable)
{
    StageModel model(m_doc);
    ASSERT_TRUE(model.lines[2]->IsStageValid());
    m_doc.SetModifiedFlag(FALSE);
    int snapshots = m_doc.UndoCount();
    Run(42753, [](CDialog* d) {
        EXPECT_EQ(Text(d, 1017), "2");
        EXPECT_TRUE(AfxUserSetText(d, 1016, "3")); // stages 1 and 2 take it, stage 0 keeps 1
        EXPECT_TRUE(AfxUserSetText(d, 1017, "4")); // stages 3 and 4 come with the default
        EXPECT_TRUE(AfxUserSetCheck(d, 1139, BST_CHECKED));
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(Steps(m_doc), (std::vector<int>{1, 3, 3, 3, 3}));
    const tagQVSTAGEINFO& info = m_doc.GetStageInfo();
    EXPECT_EQ(info.dwSize, 12u);
    EXPECT_EQ(info.wStageCount, 4);
    EXPECT_EQ(info.wDefaultIncrements, 3);
    EXPECT_EQ(info.bCurrentStageOnly, 1);
    // The command's; the snapshot removes nothing and sends none.
    EXPECT_EQ(m_view.hints, (std::vector<LPARAM>{1}));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.UndoCount(), snapshots + 1);

    // Down to one stage: index 2 no longer exists, the last one is current.
    Run(42753, [](CDialog* d) {
        EXPECT_TRUE(AfxUserSetCheck(d, 1139, BST_UNCHECKED));
        EXPECT_TRUE(AfxUserSetText(d, 1017, "1"));
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(Steps(m_doc), (std::vector<int>{1, 3}));
    EXPECT_EQ(m_doc.GetTotalStages(), 4);
    EXPECT_EQ(m_doc.GetCurStage(), 2); // (1, 2) still exists

    Run(42753, [](CDialog* d) {
        EXPECT_TRUE(AfxUserSetText(d, 1017, "0"));
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(Steps(m_doc), (std::vector<int>{1}));
    EXPECT_EQ(m_doc.GetCurStage(), 0);
    WORD stage = 9, increment = 9;
    m_doc.GetCurStage(&stage, &increment);
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(increment, 1);
    EXPECT_TRUE(model.lines[0]->IsStageValid());
    EXPECT_FALSE(model.lines[1]->IsStageValid());
    EXPECT_FALSE(model.lines[2]->IsStageValid());

    // Cancel changes nothing.
    const std::string before = ArchiveOf(m_doc);
    m_doc.SetModifiedFlag(FALSE);
    snapshots = m_doc.UndoCount();
    Run(42753, [](CDialog* d) {
        EXPECT_TRUE(AfxUserSetText(d, 1017, "5"));
        AfxUserClick(d, IDCANCEL);
    });
    EXPECT_TRUE(m_view.hints.empty());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.UndoCount(), snapshots);
    EXPECT_EQ(ArchiveOf(m_doc), before);
}

// Quick select: on OK the old highlight goes and the dialog's selection is
// highlighted, then the views rebuild their lists; Cancel after Apply keeps
// what Apply highlighted. Neither takes a snapshot.
TEST_F(SettingsCommands, QuickSelectHighlightsTheDialogsSelection)
{
    m_doc.GetLayerManager()->AddLayer("A", TRUE, 0xFFFFFF);
    CQVLine* onZero = qvtest::AddTestLine(m_doc, 0, 0, 10, 0, "0");
    CQVLine* onA = qvtest::AddTestLine(m_doc, 0, 1, 10, 1, "A");
    CQVLine* selected = qvtest::AddTestLine(m_doc, 0, 2, 10, 2, "0");
    m_doc.HighlightObject(selected, TRUE);
    const int snapshots = m_doc.UndoCount();
    auto chooseLayerA = [](CDialog* d) {
        AfxUserClick(d, 1068); // the whole drawing
        auto* props = dynamic_cast<CListBox*>(d->GetDlgItem(1000));
        ASSERT_NE(props, nullptr);
        for (int i = 0; i < props->GetCount(); ++i)
        {
            CString name;
            props->GetText(i, name);
            if (name == "层") {
                EXPECT_TRUE(AfxUserSelect(d, 1000, i));
            }
        }
        EXPECT_TRUE(AfxUserSelect(d, 1072, 1)); // "A"
    };
    Run(42863, [&](CDialog* d) {
        chooseLayerA(d);
        AfxUserClick(d, IDOK); // applies the pending condition first
    });
    EXPECT_TRUE(onA->IsHighlighted());
    EXPECT_FALSE(onZero->IsHighlighted());
    EXPECT_FALSE(selected->IsHighlighted());
    ASSERT_FALSE(m_view.hints.empty());
    EXPECT_EQ(m_view.hints.back(), 1);
    EXPECT_EQ(m_doc.UndoCount(), snapshots);

    m_doc.SelectAll(0);
    m_doc.HighlightObject(selected, TRUE);
    Run(42863, [&](CDialog* d) {
        chooseLayerA(d);
        AfxUserClick(d, 1074);
        AfxUserClick(d, IDCANCEL);
    });
    EXPECT_TRUE(onA->IsHighlighted());
    EXPECT_FALSE(selected->IsHighlighted()); // the new selection replaced it
    EXPECT_EQ(m_doc.UndoCount(), snapshots);
}

// A module of its own with a template of the same id is current when the
// command runs: the dialog still comes from the platform, and the module is
// current again afterwards.
TEST_F(SettingsCommands, DialogsComeFromThePlatformWhileAModuleIsCurrent)
{
    static const char kForeign[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ui version=\"4.0\">"
                                   "<widget class=\"QDialog\" name=\"D\"><property name=\"windowTitle\">"
                                   "<string>foreign</string></property></widget></ui>";
    static const AFX_RESOURCE_ENTRY kEntries[] = {{"DIALOG", 261, kForeign, sizeof kForeign - 1}};
    static AFX_RESOURCE_MODULE module = {"ForeignModule", nullptr, 0, kEntries, 1, nullptr, FALSE};
    HINSTANCE hModule = AfxRegisterResourceModule(&module);
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(hModule);
    Run(42755, [](CDialog* d) { AfxUserClick(d, IDCANCEL); });
    ASSERT_GE(m_answerer.GetAskedCount(), 1);
    EXPECT_EQ(std::string(m_answerer.GetAsked(0).m_strCaption), "图形范围");
    EXPECT_EQ(AfxGetResourceHandle(), hModule);
    AfxSetResourceHandle(previous);
    AfxUnregisterResourceModule(hModule);
}

// The aperture and marker sizes count at once: the views derive their
// world sizes from the new pixel counts without waiting for a zoom.
TEST(SettingsInView, ObjectSnapSizesReachTheViewsWorldSizes)
{
    viewtest::ViewScene scene(800, 600);
    viewtest::SetWindows(scene.Doc(), 0, 0, 800, 600);
    viewtest::CTestView* view = scene.AddView();
    view->UpdateUnits();
    const double aperture = scene.Doc()->GetSizeInfo().dApertureSize;
    const double marker = scene.Doc()->GetSizeInfo().dMarkerSize;
    ASSERT_GT(aperture, 0.0);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        CDialog* d = AfxGetRequestDialog(r);
        EXPECT_TRUE(AfxUserSetText(d, 1013, "24")); // twice the default 12
        EXPECT_TRUE(AfxUserSetText(d, 1014, "6"));  // half of it
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    ASSERT_TRUE(scene.Doc()->OnCmdMsg(42862, CN_COMMAND, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(scene.Doc()->GetSizeInfo().dApertureSize, 2 * aperture);
    EXPECT_DOUBLE_EQ(scene.Doc()->GetSizeInfo().dMarkerSize, marker / 2);
}

// The common controls in a dialog: spin deltas, the report list's owner-drawn
// rows, hit tests, states and label edits, the tree's notifications, and
// image lists from bitmap resources.
#include "fw_commctrl.h"
#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QStyleHints>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

// One received notification, kept in order of arrival. For UDN_DELTAPOS the text holds the delta
// in decimal, and for codes without a text it stays empty.
struct Note {
    int id;
    UINT code;
    std::string text;  // the label of an end-of-edit ("<null>" when cancelled)
};

// Dialog 9005, which records each notification and answers it with m_nAnswer. Tests change
// m_nAnswer between two steps to allow the one and refuse the other, so the moment of the
// assignment matters. It also paints the rows of list 1014.
class CCtlDlg : public CDialog {
public:
    CCtlDlg() : CDialog(9005) {}
    std::vector<Note> m_notes;
    std::vector<DRAWITEMSTRUCT> m_drawn;
    LRESULT m_nAnswer = 0;  // what every notification answers
    std::function<void(CCtlDlg&)> m_fnStep;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* h = (NMHDR*)lParam;
        Note n{(int)h->idFrom, h->code, ""};
        if (h->code == LVN_ENDLABELEDIT) {
            // A cancelled edit carries a null text, from which no std::string may be built, hence
            // the marker.
            const char* t = ((NMLVDISPINFO*)h)->item.pszText;
            n.text = t ? t : "<null>";
        }
        if (h->code == TVN_ENDLABELEDIT) {
            const char* t = ((NMTVDISPINFO*)h)->item.pszText;
            n.text = t ? t : "<null>";
        }
        if (h->code == UDN_DELTAPOS) n.text = std::to_string(((NMUPDOWN*)h)->iDelta);
        m_notes.push_back(n);
        // What the answer means depends on the code: non-zero refuses a spin step, a begin of an
        // edit, a selection or an expansion, but accepts the end of a label edit.
        if (pResult) *pResult = m_nAnswer;
        (void)wParam;
        return TRUE;
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT p)
    {
        EXPECT_EQ(nIDCtl, 1014);
        // Copied because the tests look at the rows after the painting is over. The hDC in the
        // copy is of no use by then.
        m_drawn.push_back(*p);
        CDC* pDC = CDC::FromHandle(p->hDC);
        // Row 0 is red and the others blue, so a single pixel of a screenshot tells which row was
        // painted there.
        CBrush br(p->itemID == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        pDC->FillRect(&p->rcItem, &br);
    }
    DECLARE_MESSAGE_MAP()
};

// Only the drawing goes through the map; notifications are caught earlier, in the OnNotify
// override.
BEGIN_MESSAGE_MAP(CCtlDlg, CDialog)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

void RunDialog(CCtlDlg& dlg, const std::function<void(CCtlDlg&, QWidget*)>& step)
{
    // Runs the step from inside DoModal: the answerer is called in place of the modal loop, when
    // the controls exist and can be fetched with GetDlgItem. After the step the dialog is gone, so
    // control pointers must not leave it.
    CQVScriptedAnswerer answerer;
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        auto* form = (QWidget*)r.m_pWidget;
        // The steps read rectangles and take screenshots, so the form gets a fixed size and its
        // layouts run at once instead of waiting for the form to be shown.
        form->resize(300, 500);
        FwActivateLayouts(form);
        step(dlg, form);
        return IDCANCEL;
    });
    // The scope has to be open before DoModal asks its question, and it ends with this function,
    // so no answerer leaks into the next test.
    CQVModalAnswererScope scope(&answerer);
    dlg.DoModal();
}

// Makes the application object first, since no QWidget may be created without one.
class CommonControls : public ::testing::Test {
protected:
    void SetUp() override { qvtest::EnsureQtApp(); }
};

}  // namespace

TEST_F(CommonControls, TheSpinsUpArrowGivesDeltaMinusOneAndARefusalKeepsThePosition)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget*) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(1020));
        ASSERT_NE(spin, nullptr);
        spin->SetRange32(0, 10);
        spin->SetPos32(5);
        // Up lowers the position because the delta is -1: 5 becomes 4. The two Down steps that
        // follow give 5 and then 6.
        EXPECT_TRUE(AfxUserSpin(&d, 1020, TRUE));
        EXPECT_EQ(spin->GetPos32(), 4);
        EXPECT_TRUE(AfxUserSpin(&d, 1020, FALSE));
        EXPECT_TRUE(AfxUserSpin(&d, 1020, FALSE));
        EXPECT_EQ(spin->GetPos32(), 6);
        d.m_nAnswer = 1;
        AfxUserSpin(&d, 1020, TRUE);
        EXPECT_EQ(spin->GetPos32(), 6) << "a non-zero result refuses the step";
        d.m_nAnswer = 0;
        spin->SetPos32(0);
        // At the lower end the parent is still asked, with its answer back at 0, and the range
        // alone keeps the position at 0.
        AfxUserSpin(&d, 1020, TRUE);
        EXPECT_EQ(spin->GetPos32(), 0) << "within the range";
        // Up, Down, Down, the refused Up and the Up at the limit make five. SetRange32 and
        // SetPos32 add none.
        ASSERT_EQ(d.m_notes.size(), 5u);
        EXPECT_EQ(d.m_notes[0].code, (UINT)UDN_DELTAPOS);
        EXPECT_EQ(d.m_notes[0].text, "-1");
        EXPECT_EQ(d.m_notes[1].text, "1");
    });
}

// A real user's click on an arrow, and the Up and Down keys of a spin whose
// template asks for arrow keys, step it as AfxUserSpin does; a disabled spin
// does not move.
TEST_F(CommonControls, TheSpinsArrowsAndArrowKeysStepItForARealUser)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget* form) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(1020));
        ASSERT_NE(spin, nullptr);
        QWidget* w = nullptr;
        // The toolkit widget is found by its control id, which is kept in a dynamic property.
        for (QWidget* c : form->findChildren<QWidget*>())
            if (c->property("ctrlId").toInt() == 1020) w = c;
        ASSERT_NE(w, nullptr);
        // The indexes below rely on the up arrow being created before the down arrow, as
        // findChildren lists children in that order.
        const QList<QToolButton*> arrows = w->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        spin->SetRange32(0, 10);
        spin->SetPos32(5);
        arrows[0]->click(); // up
        EXPECT_EQ(spin->GetPos32(), 4);
        arrows[1]->click(); // down
        arrows[1]->click();
        EXPECT_EQ(spin->GetPos32(), 6);

        // Sent straight to the widget, so the key arrives whether or not the spin has the focus.
        auto key = [w](int k) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        };
        key(Qt::Key_Up);
        EXPECT_EQ(spin->GetPos32(), 6) << "no arrow keys unless the template asks";
        // Switches the arrow keys on after creation. The widget has to react to the property
        // itself, as the focus policy shows: without a focus a user's keys would not reach it.
        w->setProperty("arrowKeys", true);
        EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);
        key(Qt::Key_Up);
        EXPECT_EQ(spin->GetPos32(), 5);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        EXPECT_EQ(spin->GetPos32(), 7);
        // Three clicks and three keys. The first Up, pressed before the property was set, left no
        // note.
        ASSERT_EQ(d.m_notes.size(), 6u);
        EXPECT_EQ(d.m_notes[0].code, (UINT)UDN_DELTAPOS);

        spin->EnableWindow(FALSE);
        key(Qt::Key_Up);
        EXPECT_EQ(spin->GetPos32(), 7);
    });
}

TEST_F(CommonControls, ReportListRowsAreOwnerDrawnByTheParentAndHitTestsFindTheSubItem)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget* form) {
        auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(1014));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->InsertColumn(0, "名称", LVCFMT_CENTER, 100), 0);
        EXPECT_EQ(list->InsertColumn(1, "开/关", LVCFMT_CENTER, 50), 1);
        EXPECT_EQ(list->InsertColumn(2, "颜色", LVCFMT_CENTER, 40), 2);
        list->InsertItem(0, "0");
        list->InsertItem(1, "Layer1");
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_STREQ(list->GetItemText(1, 0), "Layer1");
        // The first argument pair gives the new states and the second the mask of states to
        // change. Both flags are in both, so row 1 is selected and focused at once.
        list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(list->GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(list->GetItemState(0, LVIS_SELECTED), 0u);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_TRUE(d.m_notes.empty()) << "code notifies nobody";

        QWidget* w = FwWidgetOf(list);
        // grab paints the widget before it returns, so the WM_DRAWITEM messages have already
        // filled m_drawn on the next line.
        const QImage shot = w->grab().toImage();
        // At least two, one for each row; a row that is painted again adds another entry.
        ASSERT_GE(d.m_drawn.size(), 2u);
        for (const DRAWITEMSTRUCT& di : d.m_drawn) {
            EXPECT_EQ(di.CtlType, (UINT)ODT_LISTVIEW);
            CRect r;
            list->GetItemRect((int)di.itemID, &r, LVIR_BOUNDS);
            // The row's bounds reach the parent in the control's client coordinates.
            QTreeWidget* tv = qobject_cast<QTreeWidget*>(w);
            // rcItem.top counts from the top of the viewport and GetItemRect from the top of the
            // whole widget. The header lies between them, so the viewport's offset is added before
            // comparing.
            const QPoint off = tv->viewport()->pos();
            EXPECT_EQ(di.rcItem.top + off.y(), r.top) << di.itemID;
            if (di.itemID == 1) { EXPECT_TRUE(di.itemState & ODS_SELECTED); }
        }
        CRect r1;
        list->GetSubItemRect(1, 1, LVIR_BOUNDS, r1);
        // Row 1 is filled blue. The point lies in column 1, so the fill must reach beyond the
        // first column.
        EXPECT_EQ(shot.pixelColor(r1.CenterPoint().x, r1.CenterPoint().y), QColor(0, 0, 255));
        // Hit tests by column; nothing outside the rows.
        struct Case {
            int item, sub;
        };
        // The points are the middles of the cells. With columns 100, 50 and 40 wide, the middle of
        // column 2 is near x = 170, past the 150 that the first two take.
        for (Case c : {Case{0, 0}, Case{0, 2}, Case{1, 1}}) {
            CRect r;
            list->GetSubItemRect(c.item, c.sub, LVIR_BOUNDS, r);
            LVHITTESTINFO info{};
            info.pt = r.CenterPoint();
            EXPECT_EQ(list->SubItemHitTest(&info), c.item);
            EXPECT_EQ(info.iSubItem, c.sub);
        }
        LVHITTESTINFO below{};
        // Inside the control, three pixels above its lower edge, where two rows do not reach.
        below.pt = CPoint(10, w->height() - 3);
        EXPECT_EQ(list->SubItemHitTest(&below), -1);
        (void)form;
    });
}

TEST_F(CommonControls, LabelEditsEndWithTheTypedTextOrNullAndOnlyAnAcceptedEditRenames)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget*) {
        auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(1014));
        list->InsertColumn(0, "名称", LVCFMT_LEFT, 100);
        list->InsertItem(0, "Layer0");
        // Accepted (TRUE), refused (FALSE), cancelled; the begin is allowed (0).
        d.m_nAnswer = 0;
        // The answer must be 0 here, as it lets the edit begin. It becomes TRUE only afterwards,
        // because the same variable then has to accept the end.
        ASSERT_NE(list->EditLabel(0), nullptr);
        EXPECT_NE(list->GetEditControl(), nullptr);
        d.m_nAnswer = TRUE;
        EXPECT_TRUE(AfxUserEndLabelEdit(list, "地层"));
        EXPECT_STREQ(list->GetItemText(0, 0), "地层");
        EXPECT_EQ(list->GetEditControl(), nullptr);
        d.m_nAnswer = 0;
        list->EditLabel(0);
        // The answer is still 0, which allowed the begin and now refuses the typed text, so the
        // label from the first edit stays.
        AfxUserEndLabelEdit(list, "拒绝");
        EXPECT_STREQ(list->GetItemText(0, 0), "地层");
        list->EditLabel(0);
        // Even a parent that answers TRUE must not rename after a cancelled edit, as there is no
        // text to take.
        d.m_nAnswer = TRUE;
        AfxUserEndLabelEdit(list, nullptr);
        EXPECT_STREQ(list->GetItemText(0, 0), "地层");
        d.m_nAnswer = TRUE;
        EXPECT_EQ(list->EditLabel(0), nullptr) << "a refused begin starts no edit";
        std::vector<std::string> ends;
        for (const Note& n : d.m_notes)
            if (n.code == LVN_ENDLABELEDIT) ends.push_back(n.text);
        // Four edits were asked for but only three ended: the one refused at its begin sends no
        // end.
        EXPECT_EQ(ends, (std::vector<std::string>{"地层", "拒绝", "<null>"}));

        auto* tree = dynamic_cast<CTreeCtrl*>(d.GetDlgItem(1030));
        HTREEITEM h = tree->InsertItem("应力步1");
        // The tree follows the same protocol as the list: 0 lets the edit begin, TRUE accepts its
        // end.
        d.m_nAnswer = 0;
        tree->EditLabel(h);
        d.m_nAnswer = TRUE;
        AfxUserEndLabelEdit(tree, "改名");
        EXPECT_STREQ(tree->GetItemText(h), "改名");
        // The accepted rename sends nothing after the end-of-edit note.
        EXPECT_EQ(d.m_notes.back().code, (UINT)TVN_ENDLABELEDIT);
    });
}

// With editable labels, a plain click on the label of the row that already
// had the focus and the selection starts an edit after the double-click
// time; a double click, a click on another column and a click that selects
// the row start none.
TEST_F(CommonControls, AClickOnTheFocusedRowsLabelStartsItsEdit)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget*) {
        auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(1014));
        list->InsertColumn(0, "名称", LVCFMT_LEFT, 100);
        list->InsertColumn(1, "开/关", LVCFMT_LEFT, 50);
        list->InsertItem(0, "Layer0");
        list->InsertItem(1, "Layer1");
        auto* view = qobject_cast<QTreeWidget*>(FwWidgetOf(list));
        QWidget* port = view->viewport();
        // Sends one mouse event to the middle of a cell. GetSubItemRect counts from the control
        // and the events from the viewport, so the viewport's position is subtracted.
        auto press = [&](QEvent::Type type, int row, int col) {
            CRect r;
            list->GetSubItemRect(row, col, LVIR_BOUNDS, r);
            const QPoint at = QPoint(r.CenterPoint().x, r.CenterPoint().y) - port->pos();
            // The button argument names the one that changed. The buttons argument holds those
            // still down, which is none after a release.
            QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &e);
        };
        auto click = [&](int row, int col) {
            press(QEvent::MouseButtonPress, row, col);
            press(QEvent::MouseButtonRelease, row, col);
        };
        // Waits past the double-click time (no time is asserted).
        auto waitPastDoubleClick = [] {
            QElapsedTimer t;
            t.start();
            // The extra 150 ms lets a timer of exactly the double-click time fire. Events are
            // processed meanwhile, since a timer fires only while the loop runs.
            while (t.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        // Gives row 0 the focus, so that the first click on row 1 is one that selects and not one
        // on an already focused row.
        list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

        click(1, 0); // selects row 1
        waitPastDoubleClick();
        EXPECT_EQ(list->GetEditControl(), nullptr);
        click(1, 1); // another column
        waitPastDoubleClick();
        EXPECT_EQ(list->GetEditControl(), nullptr);
        // The four events a real double click produces: press, release, double click, release. Row
        // 1 already has the focus, so the first pair alone would start an edit; the double click
        // has to call it off.
        click(1, 0);
        press(QEvent::MouseButtonDblClick, 1, 0);
        press(QEvent::MouseButtonRelease, 1, 0);
        waitPastDoubleClick();
        EXPECT_EQ(list->GetEditControl(), nullptr);

        // The same click once more, this time with nothing following it, so the edit opens when
        // the time has passed.
        click(1, 0);
        waitPastDoubleClick();
        ASSERT_NE(list->GetEditControl(), nullptr);
        // Set only after the edit has opened, for a TRUE answer to its begin would have refused
        // it.
        d.m_nAnswer = TRUE;
        EXPECT_TRUE(AfxUserEndLabelEdit(list, "Layer9"));
        EXPECT_STREQ(list->GetItemText(1, 0), "Layer9");
    });
}

TEST_F(CommonControls, TheTreeNotifiesSelectionAndExpansionAndTheParentCanRefuseThem)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget*) {
        auto* tree = dynamic_cast<CTreeCtrl*>(d.GetDlgItem(1030));
        ASSERT_NE(tree, nullptr);
        HTREEITEM root = tree->InsertItem("全部", 0, 0);
        HTREEITEM a = tree->InsertItem("甲", 1, 1, root);
        HTREEITEM b = tree->InsertItem("乙", 1, 1, root);
        tree->SetItemData(b, 42);
        EXPECT_EQ(tree->GetChildItem(root), a);
        EXPECT_EQ(tree->GetNextSiblingItem(a), b);
        EXPECT_EQ(tree->GetParentItem(b), root);
        EXPECT_EQ(tree->GetCount(), 3u);
        EXPECT_TRUE(d.m_notes.empty());

        // Unlike inserting items, Expand and SelectItem notify the parent even when code calls
        // them.
        EXPECT_TRUE(tree->Expand(root, TVE_EXPAND));
        EXPECT_TRUE(tree->GetItemState(root, TVIS_EXPANDED));
        EXPECT_TRUE(tree->SelectItem(b));
        EXPECT_EQ(tree->GetSelectedItem(), b);
        EXPECT_TRUE(tree->GetItemState(b, TVIS_SELECTED));
        // Each change is a pair: a question the parent can refuse, then a report once the change
        // is made.
        const std::vector<UINT> expected = {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_SELCHANGING, TVN_SELCHANGED};
        std::vector<UINT> got;
        for (const Note& n : d.m_notes) got.push_back(n.code);
        EXPECT_EQ(got, expected);

        // Refused at the question, both calls answer FALSE and the old selection and expansion
        // stay.
        d.m_nAnswer = TRUE;
        EXPECT_FALSE(tree->SelectItem(a));
        EXPECT_EQ(tree->GetSelectedItem(), b);
        EXPECT_FALSE(tree->Expand(root, TVE_COLLAPSE));
        EXPECT_TRUE(tree->GetItemState(root, TVIS_EXPANDED));
        // Without this the click further down would be refused as well.
        d.m_nAnswer = 0;

        // Several items may carry the selected flag; the caret is one.
        tree->SetItemState(a, TVIS_SELECTED, TVIS_SELECTED);
        EXPECT_TRUE(tree->GetItemState(a, TVIS_SELECTED));
        EXPECT_TRUE(tree->GetItemState(b, TVIS_SELECTED));

        // A click on an item's label selects it, then NM_CLICK.
        CRect r;
        // TRUE asks for the label's rectangle alone, so its centre is a point on the text.
        ASSERT_TRUE(tree->GetItemRect(a, &r, TRUE));
        d.m_notes.clear();
        // SendMessage returns when the click has been handled, so the selection and its notes can
        // be checked at once. NM_CLICK has to be the last of them.
        tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
        EXPECT_EQ(tree->GetSelectedItem(), a);
        ASSERT_FALSE(d.m_notes.empty());
        EXPECT_EQ(d.m_notes.back().code, (UINT)NM_CLICK);
        UINT flags = 0;
        EXPECT_EQ(tree->HitTest(r.CenterPoint(), &flags), a);
        EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    });
}

TEST_F(CommonControls, AnImageListFromABitmapResourceCutsItsImagesAndMasksTheColour)
{
    CImageList list;
    // Cuts the bitmap into images 16 wide, taking their height from the bitmap, with pure green as
    // the mask colour.
    ASSERT_TRUE(list.Create(9100, 16, 1, RGB(0, 255, 0)));
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.GetImageSize(), CSize(16, 16));
    // White occurs in none of the expected image colours, so a pixel that is still white was left
    // out by the mask.
    CClientImage img(40, 20, RGB(255, 255, 255));
    {
        // The block ends the DC before the pixels are read back from the image.
        CDC dc;
        dc.AttachImage(&img);
        EXPECT_TRUE(list.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
        EXPECT_TRUE(list.Draw(&dc, 1, CPoint(20, 0), ILD_TRANSPARENT));
        // Indexes run from 0 to 1, so 2 is one past the last image.
        EXPECT_FALSE(list.Draw(&dc, 2, CPoint(0, 0), ILD_TRANSPARENT));
    }
    EXPECT_EQ(img.GetPixel(0, 5), RGB(255, 255, 255)) << "the mask colour is transparent";
    EXPECT_EQ(img.GetPixel(5, 5), RGB(255, 0, 0));
    // Image 1 was drawn at x = 20, so x = 25 is its column 5, the same column that is red in image
    // 0.
    EXPECT_EQ(img.GetPixel(25, 5), RGB(0, 0, 255));
    EXPECT_FALSE(CImageList().Create(9999, 16, 1, 0));
}

TEST_F(CommonControls, AComboBoxExKeepsEachItemsImageAndData)
{
    CCtlDlg dlg;
    RunDialog(dlg, [](CCtlDlg& d, QWidget*) {
        auto* combo = dynamic_cast<CComboBoxEx*>(d.GetDlgItem(1040));
        ASSERT_NE(combo, nullptr);
        CImageList images;
        images.Create(9100, 16, 1, RGB(0, 255, 0));
        combo->SetImageList(&images);
        char text[] = "类型1";
        COMBOBOXEXITEM item{};
        // The mask tells which fields count, both when inserting and when reading back.
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
        item.iItem = 0;
        item.pszText = text;
        // Neither 1 nor 7 is the zero that back starts with, so a field that was not kept or not
        // returned would show.
        item.iImage = 1;
        item.lParam = 7;
        EXPECT_EQ(combo->InsertItem(&item), 0);
        char buf[32] = {};
        COMBOBOXEXITEM back{};
        back.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
        back.iItem = 0;
        // For reading, the caller provides the buffer and its size; the text is copied into it.
        back.pszText = buf;
        back.cchTextMax = sizeof buf;
        ASSERT_TRUE(combo->GetItem(&back));
        EXPECT_STREQ(buf, "类型1");
        EXPECT_EQ(back.iImage, 1);
        EXPECT_EQ(back.lParam, 7);
        EXPECT_EQ(combo->GetCount(), 1);
        // The image list is destroyed at the end of this step while the combo lives until the
        // dialog closes, so it is taken away first.
        combo->SetImageList(nullptr);
    });
}

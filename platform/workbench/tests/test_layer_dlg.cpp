// The layer dialog on real widgets over a document of lines on its layers:
// new, delete and rename on the copy, bulbs and colours, what OK tells the
// document (renames applied so that swapped names keep each layer's
// objects), what it refuses with a message, and the view's layers command.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "fw_commctrl.h"
#include "fw_dialog.h"
#include "fw_gdi.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_wnd_qt.h"
#include "QVDoc.h"
#include "QVLayer.h"
#include "QVLayerDlg.h"
#include "QVLine.h"
#include "test_view_fixture.h"
#include "VorlaneTestUtil.h"

namespace
{
struct Call
{
    std::string what, name;
    int value;
    bool operator==(const Call& o) const { return what == o.what && name == o.name && value == o.value; }
};

// Records what the dialog tells it, then does what the platform does.
class CRecordingDoc : public CQVDoc
{
public:
    std::vector<Call> calls;
    void OnLayerVisibilityChanged(const CString& strName, int bVisible) override
    {
        calls.push_back({"visibility", strName.GetString(), bVisible});
        CQVDoc::OnLayerVisibilityChanged(strName, bVisible);
    }
    void OnLayerColorChanged(const CString& strName, COLORREF color) override
    {
        calls.push_back({"colour", strName.GetString(), (int)color});
        CQVDoc::OnLayerColorChanged(strName, color);
    }
    int UndoCount() const { return m_UndoList.GetCount(); }
};

// A document with the layers given (the first is "0" of a new document) and
// one line on each of those named in withObjects.
struct Model
{
    CRecordingDoc doc;
    std::vector<CQVLine*> lines;

    Model(std::vector<const char*> layers, std::vector<const char*> withObjects, int current = 0)
    {
        viewtest::EnsureApp();
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        for (const char* name : layers)
            if (std::string(name) != "0")
                doc.GetLayerManager()->AddLayer(name, TRUE, 0xFFFFFF);
        for (const char* name : withObjects)
        {
            CQVLine* line = nullptr;
            doc.NewObject(line);
            line->FromPoint(0, 0);
            line->ToPoint(1, 0);
            line->SetLayerName(name);
            line->SetColor((COLORREF)0xFFFFFF, TRUE);
            lines.push_back(line);
        }
        doc.SetCurLayer(current);
    }
    std::vector<std::string> LayerNames()
    {
        std::vector<std::string> out;
        for (int i = 0; i < doc.GetLayerManager()->GetNumLayers(); ++i)
            out.push_back(doc.GetLayerManager()->GetLayer(i)->GetName().GetString());
        return out;
    }
};

using qvtest::CHintView;

std::vector<std::string> Rows(CQVLayerDlg* d)
{
    std::vector<std::string> out;
    for (int i = 0; i < d->m_ListLayer.GetItemCount(); ++i)
        out.push_back(d->m_ListLayer.GetItemText(i, 0).GetString());
    return out;
}

// A click on a cell of the list: the cursor there, then the list's NM_CLICK.
void ClickCell(CQVLayerDlg* d, int row, int col)
{
    CRect r;
    ASSERT_TRUE(d->m_ListLayer.GetSubItemRect(row, col, LVIR_BOUNDS, r));
    CPoint p = r.CenterPoint();
    d->m_ListLayer.ClientToScreen(&p);
    SetCursorPos(p.x, p.y);
    NMHDR hdr = {};
    hdr.hwndFrom = d->m_ListLayer.m_hWnd;
    hdr.idFrom = 1014;
    hdr.code = NM_CLICK;
    d->SendMessage(WM_NOTIFY, 1014, (LPARAM)&hdr);
}

void Select(CQVLayerDlg* d, std::vector<int> rows)
{
    d->m_ListLayer.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int r : rows)
        d->m_ListLayer.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

// Renames a row as the user does: edit its label, type, end the edit.
void Rename(CQVLayerDlg* d, int row, const char* text)
{
    ASSERT_NE(d->m_ListLayer.EditLabel(row), nullptr);
    ASSERT_TRUE(AfxUserEndLabelEdit(&d->m_ListLayer, text));
}

INT_PTR RunLayerDlg(CQVLayerDlg& dlg, CQVScriptedAnswerer& answerer, std::function<void(CQVLayerDlg*)> step)
{
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&dlg, step](CQVModalRequest&) {
        step(&dlg);
        return IDCANCEL;
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(answerer.IsFinished());
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    return result;
}

INT_PTR RunLayerDlg(CQVLayerDlg& dlg, std::function<void(CQVLayerDlg*)> step)
{
    CQVScriptedAnswerer answerer;
    return RunLayerDlg(dlg, answerer, step);
}

using qvtest::ArchiveOf;

std::string LoadedString(UINT id)
{
    CString s;
    AfxLoadString(id, s);
    return s.GetString();
}
} // namespace

// The list shows the copy's layers under three centred columns, the current
// layer selected and focused; New takes the first free "Layer%d" from the
// row count up (never a name already there) and opens it for editing.
TEST(LayerDialog, OpensOnTheLayersAndNewPicksAFreeName)
{
    Model m({"0", "Layer1", "Layer2"}, {}, 2);
    CQVLayerDlg dlg;
    dlg.SetDocument(&m.doc);
    const INT_PTR result = RunLayerDlg(dlg, [&](CQVLayerDlg* d) {
        EXPECT_EQ(d->m_ListLayer.GetColumnCount(), 3);
        EXPECT_EQ(d->m_ListLayer.GetColumnWidth(0), 100);
        EXPECT_EQ(d->m_ListLayer.GetColumnWidth(1), 50);
        EXPECT_EQ(d->m_ListLayer.GetColumnWidth(2), 40);
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0", "Layer1", "Layer2"}));
        EXPECT_EQ(d->m_ListLayer.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(d->m_ListLayer.GetItemState(1, LVIS_SELECTED), 0u);

        // delete Layer1: two rows, and "Layer2" is taken
        Select(d, {1});
        AfxUserClick(d, 1016);
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0", "Layer2"}));
        AfxUserClick(d, 1015);
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0", "Layer2", "Layer3"}));
        EXPECT_EQ(d->m_ListLayer.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(d->m_ListLayer.GetItemState(0, LVIS_SELECTED), 0u);
        EXPECT_NE(d->m_ListLayer.GetEditControl(), nullptr);
        EXPECT_TRUE(AfxUserEndLabelEdit(&d->m_ListLayer, nullptr)); // keeps the name
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m.LayerNames(), (std::vector<std::string>{"0", "Layer2", "Layer3"}));
    EXPECT_EQ(m.doc.GetCurLayer(), 1); // still Layer2
}

// What OK tells the document, as a table of edits: chains collapse, a bulb
// clicked twice is told once with its final state, a toggled then deleted
// layer is told nothing, and swapped names keep each layer's own objects.
TEST(LayerDialog, OkAppliesRenamesVisibilityAndColours)
{
    struct Row
    {
        const char* what;
        std::function<void(CQVLayerDlg*)> edit;
        std::vector<std::string> layers;         // after OK
        std::vector<std::string> objectLayers;   // of the lines on "0", "A", "B"
        std::vector<Call> calls;
    };
    const std::vector<Row> rows = {
        {"chain with a bulb",
         [](CQVLayerDlg* d) {
             Rename(d, 1, "X");
             ClickCell(d, 1, 1);
             Rename(d, 1, "Y");
         },
         {"0", "Y", "B"}, {"0", "Y", "B"}, {{"visibility", "Y", 0}}},
        {"bulb twice",
         [](CQVLayerDlg* d) {
             ClickCell(d, 2, 1);
             ClickCell(d, 2, 1);
         },
         {"0", "A", "B"}, {"0", "A", "B"}, {{"visibility", "B", 1}}},
        {"toggle then delete",
         [](CQVLayerDlg* d) {
             AfxUserClick(d, 1015); // Layer3, empty
             ClickCell(d, 3, 1);
             Select(d, {3});
             AfxUserClick(d, 1016);
         },
         {"0", "A", "B"}, {"0", "A", "B"}, {}},
        {"swap A and B",
         [](CQVLayerDlg* d) {
             Rename(d, 2, "T");
             Rename(d, 1, "B");
             Rename(d, 2, "A");
         },
         {"0", "B", "A"}, {"0", "B", "A"}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Model m({"0", "A", "B"}, {"0", "A", "B"});
        CQVLayerDlg dlg;
        dlg.SetDocument(&m.doc);
        EXPECT_EQ(RunLayerDlg(dlg,
                              [&](CQVLayerDlg* d) {
                                  row.edit(d);
                                  AfxUserClick(d, IDOK);
                              }),
                  IDOK);
        EXPECT_EQ(m.LayerNames(), row.layers);
        std::vector<std::string> objectLayers;
        for (CQVLine* line : m.lines)
            objectLayers.push_back(line->GetLayerName().GetString());
        EXPECT_EQ(objectLayers, row.objectLayers);
        EXPECT_EQ(m.doc.calls, row.calls);
    }
}

// The colour cell opens the colour dialog on the layer's colour: OK
// recolours the layer and its by-layer objects, Cancel changes nothing.
TEST(LayerDialog, ColourCellOpensTheColourDialog)
{
    for (int answer : {IDOK, IDCANCEL})
    {
        SCOPED_TRACE(answer);
        Model m({"0", "A"}, {"A"});
        CQVLayerDlg dlg;
        dlg.SetDocument(&m.doc);
        CQVScriptedAnswerer answerer;
        const INT_PTR result = RunLayerDlg(dlg, answerer, [&](CQVLayerDlg* d) {
            answerer.AnswerColorDialog(answer, RGB(255, 0, 0));
            ClickCell(d, 1, 2);
            EXPECT_EQ(d->m_ListLayer.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), (UINT)LVIS_FOCUSED);
            AfxUserClick(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        ASSERT_GE(answerer.GetAskedCount(), 2);
        // questions are recorded as they end: the colour dialog first
        EXPECT_EQ(answerer.GetAsked(0).m_nKind, QVMODAL_COLORDIALOG);
        EXPECT_EQ(answerer.GetAsked(0).m_crInitial, (COLORREF)0xFFFFFF);
        const COLORREF expected = answer == IDOK ? RGB(255, 0, 0) : 0xFFFFFF;
        EXPECT_EQ(m.doc.GetLayerManager()->GetLayer(1)->GetColor(), expected);
        EXPECT_EQ(m.lines[0]->GetColor(), expected);
        EXPECT_EQ(m.doc.calls.size(), answer == IDOK ? 1u : 0u);
    }
}

// Refusals, each with its message and nothing changed: an empty or
// duplicate name reverts the label; a layer holding objects (under the
// name the document knows, even after a rename) and the current layer
// (renamed too) are not deleted while the other selected layers are; and
// Cancel leaves the document's layers and objects as they were.
TEST(LayerDialog, RefusesWhatWouldCorruptTheLayers)
{
    viewtest::EnsureApp();
    CQVMessageBoxRecorder boxes;
    CQVMessageBoxSinkScope sink(&boxes);
    Model m({"0", "A", "B", "C", "D"}, {"A"}, 4); // D current
    const std::string before = ArchiveOf(m.doc);
    CQVLayerDlg dlg;
    dlg.SetDocument(&m.doc);
    const INT_PTR result = RunLayerDlg(dlg, [&](CQVLayerDlg* d) {
        Rename(d, 1, "");
        Rename(d, 2, "C");
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0", "A", "B", "C", "D"}));
        ASSERT_EQ(boxes.GetCount(), 2);
        EXPECT_EQ(std::string(boxes.GetRecord(0).strText), LoadedString(40020));
        CString duplicate;
        duplicate.Format(LoadedString(40021).c_str(), "C");
        EXPECT_EQ(std::string(boxes.GetRecord(1).strText), std::string(duplicate));

        Rename(d, 1, "A2"); // holds objects under "A"
        Rename(d, 4, "D2"); // the current layer
        boxes.Clear();
        Select(d, {1, 2, 3, 4});
        AfxUserClick(d, 1016);
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0", "A2", "D2"}));
        ASSERT_EQ(boxes.GetCount(), 2);
        EXPECT_EQ(std::string(boxes.GetRecord(0).strText), LoadedString(40002));
        EXPECT_EQ(std::string(boxes.GetRecord(1).strText), LoadedString(40003));
        AfxUserClick(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(ArchiveOf(m.doc), before);
    EXPECT_TRUE(m.doc.calls.empty());
}

// Deleting layers before the current one keeps the document's current
// layer on the same (renamed) layer.
TEST(LayerDialog, CurrentLayerFollowsDeletionsAndRenames)
{
    Model m({"0", "A", "B", "C"}, {}, 3); // C current
    CQVLayerDlg dlg;
    dlg.SetDocument(&m.doc);
    RunLayerDlg(dlg, [&](CQVLayerDlg* d) {
        Select(d, {1, 2});
        AfxUserClick(d, 1016);
        Rename(d, 1, "C2");
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(m.LayerNames(), (std::vector<std::string>{"0", "C2"}));
    EXPECT_EQ(m.doc.GetCurLayer(), 1);
}

// A row is drawn as its three cells: the name on the caption colour when
// selected, the bulb of its state, and a swatch of the layer's colour.
TEST(LayerDialog, RowsDrawTheirCells)
{
    Model m({"0", "A"}, {});
    m.doc.GetLayerManager()->GetLayer(1)->SetColor(RGB(255, 0, 0));
    CQVLayerDlg dlg;
    dlg.SetDocument(&m.doc);
    RunLayerDlg(dlg, [&](CQVLayerDlg* d) {
        CClientImage img(190, 16, RGB(1, 2, 3));
        CDC dc;
        dc.AttachImage(&img);
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_LISTVIEW;
        dis.CtlID = 1014;
        dis.itemID = 1;
        dis.itemState = ODS_SELECTED;
        dis.hDC = dc.m_hDC;
        dis.rcItem = {0, 0, 190, 16};
        d->SendMessage(WM_DRAWITEM, 1014, (LPARAM)&dis);
        EXPECT_EQ(img.GetPixel(90, 2), GetSysColor(COLOR_ACTIVECAPTION)); // name cell, away from the text
        EXPECT_EQ(img.GetPixel(125, 0), GetSysColor(COLOR_WINDOW));       // on/off cell, beside the bulb
        EXPECT_NE(img.GetPixel(125, 8), GetSysColor(COLOR_WINDOW));       // the bulb
        EXPECT_EQ(img.GetPixel(170, 8), RGB(255, 0, 0));                  // swatch inside
        EXPECT_EQ(img.GetPixel(162, 8), RGB(0, 0, 0));                    // its outline
        EXPECT_EQ(img.GetPixel(152, 8), GetSysColor(COLOR_WINDOW));

        // The list paints its rows the same way on screen.
        QWidget* form = FwWidgetOf(d);
        form->resize(400, 300);
        FwActivateLayouts(form);
        const QImage shot = FwWidgetOf(&d->m_ListLayer)->grab().toImage();
        CRect swatch;
        ASSERT_TRUE(d->m_ListLayer.GetSubItemRect(1, 2, LVIR_BOUNDS, swatch));
        EXPECT_EQ(shot.pixelColor(swatch.CenterPoint().x, swatch.CenterPoint().y), QColor(255, 0, 0));
    });
}

// The view's command: on OK the layers are the dialog's, the views rebuild
// their lists (hint 1), the document is modified and one undo snapshot is
// taken; Cancel changes nothing.
TEST(LayerDialog, ViewCommandMarksModifiedAndTakesOneSnapshot)
{
    for (int answer : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(answer);
        CRecordingDoc* doc = new CRecordingDoc;
        {
            viewtest::EnsureApp();
            doc->m_bAutoDelete = FALSE;
            doc->OnNewDocument();
            doc->SetModifiedFlag(FALSE);
            viewtest::ViewScene scene(200, 150, doc);
            viewtest::CTestView* view = scene.AddView();
            CHintView hints;
            doc->AddView(&hints);
            const int snapshots = doc->UndoCount();
            CQVScriptedAnswerer answerer;
            CQVModalAnswererScope scope(&answerer);
            answerer.Answer(QVMODAL_DIALOG, [answer](CQVModalRequest& r) {
                CDialog* d = AfxGetRequestDialog(r);
                AfxUserClick(d, 1015);
                AfxUserEndLabelEdit(d->GetDlgItem(1014), "Walls");
                AfxUserClick(d, answer);
                return answer;
            });
            view->SendMessage(WM_COMMAND, 42752, 0);
            EXPECT_TRUE(answerer.IsFinished());
            EXPECT_EQ(doc->GetLayerManager()->GetNumLayers(), answer == IDOK ? 2 : 1);
            EXPECT_EQ(doc->IsModified(), answer == IDOK);
            EXPECT_EQ(doc->UndoCount(), snapshots + (answer == IDOK ? 1 : 0));
            // (the snapshot's own clean-up of deleted objects sends hint 1 too)
            EXPECT_EQ(hints.hints.empty(), answer != IDOK);
            for (LPARAM hint : hints.hints)
                EXPECT_EQ(hint, 1);
            doc->RemoveView(&hints);
        }
        delete doc;
    }
}

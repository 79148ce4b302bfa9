#pragma once
// One drawing document with its command window and one initialised view of
// 840 x 594 on the limits (0, 0)-(420, 297), for the command tests.
#include <memory>
#include <string>

#include "../../workbench/tests/test_view_fixture.h"
#include "windowed_doc_fixture.h"

#include "QVAction.h"
#include "QVCmdLines.h"
#include "QVCmdView.h"

namespace viewtest
{
using CWindowedDoc = TWindowedDoc<CQVDoc>;

struct Scene
{
    std::unique_ptr<CWindowedDoc> owner; // outlives the views
    CWindowedDoc* doc;
    ViewScene scene;
    CTestView* view;
    CQVCmdView* cmd;

    Scene() : owner(NewDoc()), doc(owner.get()), scene(840, 594, doc)
    {
        SetWindows(doc, 0, 0, 420, 297);
        view = scene.AddView(FALSE);
        cmd = doc->Attach(view);
        view->OnInitialUpdate();
    }
    static CWindowedDoc* NewDoc()
    {
        EnsureApp();
        CWindowedDoc* d = new CWindowedDoc;
        d->OnNewDocument();
        return d;
    }

    // Types text and, unless it is empty, Enter; "" is a lone Enter.
    void Type(const char* text, bool enter = true)
    {
        for (const char* p = text; *p; ++p)
            cmd->OnChar((unsigned char)*p, 1, 0);
        if (enter)
            cmd->OnChar(13, 1, 0);
    }
    void Click(double x, double y) { view->m_pCurAction->OnLButtonDown(0, QVPoint2<double>(x, y)); }
    std::string Line(int fromEnd) const
    {
        const CQVCmdLines& lines = cmd->GetLines();
        return lines.GetLineText(lines.GetLineCount() - 1 - fromEnd).GetString();
    }
    QVRect2<double> Visible() const { return view->GetVisibleWindow(); }
    int Objects() const { return doc->GetDrawList()->GetCount(); }
};
} // namespace viewtest

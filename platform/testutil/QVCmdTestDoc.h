#pragma once
// A platform document with its command window as its first activation makes
// it, without a pane: for tests, benchmarks and fuzz targets that drive the
// view's commands.
#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVView.h"

namespace viewtest
{
class CCmdDoc : public CQVDoc
{
public:
    CQVCmdView* Attach(CQVView* pView)
    {
        if (!m_pCommandView)
        {
            m_pCommandView = new CQVCmdView;
            m_pCommandView->SetDocument(this);
            RegisterCommands(m_pCommandView);
            m_pCommandView->ReparseCommand();
            m_pCommandView->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 400, 40), pView, 220);
        }
        m_pCommandView->SetActiveView(pView);
        return m_pCommandView;
    }
    ~CCmdDoc() override
    {
        if (m_pCommandView)
            m_pCommandView->DestroyWindow();
        delete m_pCommandView;
        m_pCommandView = nullptr;
    }
};
} // namespace viewtest

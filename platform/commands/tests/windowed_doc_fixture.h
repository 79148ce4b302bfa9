#pragma once
// A document given its command window as its first activation gives it,
// without a pane: for tests that type into the command window of a view.
#include "QVCmdView.h"
#include "QVView.h"

template <class Doc>
class TWindowedDoc : public Doc
{
public:
    CQVCmdView* Attach(CQVView* pView)
    {
        if (!this->m_pCommandView)
        {
            this->m_pCommandView = new CQVCmdView;
            this->m_pCommandView->SetDocument(this);
            this->RegisterCommands(this->m_pCommandView);
            this->m_pCommandView->ReparseCommand();
        }
        this->m_pCommandView->SetActiveView(pView);
        return this->m_pCommandView;
    }
    int UndoCount() const { return this->m_UndoList.GetCount(); }
};

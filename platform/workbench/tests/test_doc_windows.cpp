// The document's window members that need no frame: the keyword records its
// command window gets, g_doc never naming a destroyed document, and a
// document that owns a command window freeing it exactly once.
#include <gtest/gtest.h>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVModule.h"

namespace
{
// A document given a command window as its first activation would give it.
class CWindowedDoc : public CQVDoc
{
public:
    CQVCmdView* Attach()
    {
        m_pCommandView = new CQVCmdView;
        m_pCommandView->SetDocument(this);
        return m_pCommandView;
    }
};
} // namespace

TEST(DocWindows, RegisterCommandsGivesThe32KeywordsAndAnswers28)
{
    CQVDoc doc;
    EXPECT_EQ(doc.RegisterCommands(nullptr), -1);
    CQVCmdView window;
    EXPECT_EQ(doc.RegisterCommands(&window), 28);
    EXPECT_EQ(window.GetCommandItemCount(), 32);
}

TEST(DocWindows, WithoutACommandWindowPromptsAndColoursDoNothing)
{
    CQVDoc doc;
    EXPECT_EQ(doc.GetCommandView(), nullptr);
    doc.Prompt(CString("x"));
    doc.Prompt(41209u);
    doc.SetPromptTextColor(0x0000FF);
    // No frame: the bars are not there to be had.
    EXPECT_EQ(doc.GetCommandPane(), nullptr);
    EXPECT_EQ(doc.GetWorkspaceBar(), nullptr);
    EXPECT_EQ(doc.GetPropertyBar(), nullptr);
    // The platform document names no menu, so there is nothing to merge.
    EXPECT_EQ(doc.GetMenu(), nullptr);
    EXPECT_FALSE(doc.CustomizeMenuBar(TRUE, nullptr));
}

TEST(DocWindows, GDocIsClearedWhenItsDocumentGoes)
{
    CDocument other;
    {
        CWindowedDoc doc;
        doc.Attach();
        g_doc = &doc;
    }
    EXPECT_EQ(g_doc, nullptr);
    // A document that is not the one named leaves g_doc alone.
    g_doc = &other;
    {
        CQVDoc doc;
    }
    EXPECT_EQ(g_doc, &other);
    g_doc = nullptr;
}

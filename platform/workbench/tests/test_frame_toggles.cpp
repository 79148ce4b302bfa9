// The status-bar toggles of the document: each command inverts exactly its
// own flag, can be undone, leaves the modified flag alone, and its update
// handler checks the item while the flag is set.
#include <gtest/gtest.h>

#include "QVDoc.h"

namespace
{
// Derived to reach the undo list, whose length shows how many snapshots a command added.
class CToggleDoc : public CQVDoc
{
public:
    int UndoCount() const { return m_UndoList.GetCount(); }
};

// Pairs a command with a reader for its flag. The readers capture nothing, so they convert to
// plain function pointers and work on whichever document is passed.
struct Toggle
{
    UINT nID;
    const char* name;
    BOOL (*flag)(const CQVDoc&);
};

const Toggle kToggles[] = {
    {43020, "grid", [](const CQVDoc& d) -> BOOL { return d.GetGridInfo().bShowGrid; }},
    {43021, "grid snap", [](const CQVDoc& d) -> BOOL { return d.GetGridInfo().bGridSnap; }},
    {43022, "angle snap", [](const CQVDoc& d) -> BOOL { return d.GetSnapInfo().bAngleSnap; }},
    {43023, "ortho", [](const CQVDoc& d) -> BOOL { return d.IsOrthoMode(); }},
    {43024, "object snap", [](const CQVDoc& d) -> BOOL { return d.GetSnapInfo().bOSnapOn; }},
};

// Runs the update through the document's own handler; DoUpdate must report that one was found. The
// result is the check state, 1 or 0.
int UpdateCheck(CQVDoc& doc, UINT nID)
{
    CCmdUI ui;
    ui.m_nID = nID;
    EXPECT_TRUE(ui.DoUpdate(&doc, TRUE));
    return ui.m_nCheck;
}
} // namespace

TEST(FrameToggles, EachCommandInvertsItsOwnFlagAndIsUndoable)
{
    for (const Toggle& t : kToggles)
    {
        SCOPED_TRACE(t.name);
        CToggleDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Cleared first, so that IsModified after the command tells about the command alone.
        doc.SetModifiedFlag(FALSE);
        const tagQVDRAWSETTING before = doc.GetDrawSetting();
        const BOOL was = t.flag(doc);
        const int snapshots = doc.UndoCount();

        ASSERT_TRUE(doc.OnCmdMsg(t.nID, CN_COMMAND, nullptr, nullptr));
        // Both sides are reduced to 0 or 1, since a BOOL may hold another nonzero value.
        EXPECT_EQ(!t.flag(doc), !!was);
        EXPECT_EQ(UpdateCheck(doc, t.nID), t.flag(doc) ? 1 : 0);
        EXPECT_EQ(doc.UndoCount(), snapshots + 1);
        EXPECT_FALSE(doc.IsModified());
        // Only the one flag moved: the other four are as before.
        for (const Toggle& other : kToggles)
            if (other.nID != t.nID)
            {
                // A second document is given the settings saved before the command, so the same
                // readers can be applied to the old state.
                CQVDoc ref;
                ref.SetDrawSetting(before);
                EXPECT_EQ(!!other.flag(doc), !!other.flag(ref)) << other.name;
            }

        // Undo has to bring back the menu check as well as the flag.
        doc.UndoSnapshot();
        EXPECT_EQ(!!t.flag(doc), !!was);
        EXPECT_EQ(UpdateCheck(doc, t.nID), was ? 1 : 0);
    }
}

TEST(FrameToggles, TwiceAddsTwoSnapshotsAndRestoresTheFlag)
{
    CToggleDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const BOOL was = doc.GetSnapInfo().bOSnapOn;
    const int snapshots = doc.UndoCount();
    // Two inversions cancel out in the flag but not in the history: each still adds its own
    // snapshot.
    doc.OnSwitchOsnap();
    doc.OnSwitchOsnap();
    EXPECT_EQ(doc.GetSnapInfo().bOSnapOn, was);
    EXPECT_EQ(doc.UndoCount(), snapshots + 2);
}

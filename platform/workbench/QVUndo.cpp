/*
 * Serialises the whole object into memory files and steps between them through two lists.
 * RecordSnapshot is the way in for a new state: it refuses under a hold, only notes the request
 * inside a batch, and otherwise pushes the file on the undo list and empties the redo list. Undo
 * moves the head to the redo list and loads the file below it, and redo moves it back. Both settle
 * a due snapshot first, so the head matches the document before its contents are replaced.
 */
#include "QVUndo.h"

#include <cstring>
#include <memory>

#include "fw_document.h"

namespace
{
// Objects may reach their document through the archive while they are read
// or written; the undo part of a document knows it only by cross-cast.
CDocument* DocumentOf(CUndo* undo)
{
    return dynamic_cast<CDocument*>(undo);
}
} // namespace

CUndo::CUndo(LONG nGrowSize, LONG nUndoLevels)
    : m_iGrowSize(nGrowSize), m_iUndoLevels(nUndoLevels), m_iCheckPointHold(0)
{
}

CUndo::~CUndo()
{
    FreeList(m_UndoList);
    FreeList(m_RedoList);
}

void CUndo::FreeList(CTypedPtrList<CObList, CMemFile*>& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

void CUndo::TakeUndoSnapshot()
{
    RecordSnapshot(FALSE);
}

BOOL CUndo::TakeChangedUndoSnapshot()
{
    return RecordSnapshot(TRUE);
}

BOOL CUndo::RecordSnapshot(BOOL bSkipUnchanged)
{
    if (m_iCheckPointHold > 0)
        return FALSE;
    if (m_nBatchDepth > 0)
    {
        // The stronger request wins and is not lowered again: a conditional one followed by a
        // plain one gives DUE_ALWAYS, and a later conditional one leaves it so.
        if (!bSkipUnchanged)
            m_nDue = DUE_ALWAYS;
        else if (m_nDue == DUE_NONE)
            m_nDue = DUE_IF_CHANGED;
        return TRUE;
    }

    // Owned here until it is in the list, so a failed serialisation leaks nothing.
    std::unique_ptr<CMemFile> snapshot(new CMemFile((UINT)m_iGrowSize));
    snapshot->SeekToBegin();
    {
        CArchive ar(snapshot.get(), CArchive::store, 4096);
        ar.m_pDocument = DocumentOf(this);
        Serialize(ar);
        // Closing flushes the archive's buffer into the file; the comparison below needs the full
        // length and bytes.
        ar.Close();
    }

    if (bSkipUnchanged && !m_UndoList.IsEmpty())
    {
        const CMemFile* head = m_UndoList.GetHead();
        const DWORD n = snapshot->GetLength();
        if (head->GetLength() == n && (n == 0 || std::memcmp(head->GetBuffer(), snapshot->GetBuffer(), n) == 0))
            return FALSE;
    }

    // The list includes the current state and is trimmed before the push: with 10 levels, a list
    // of 11 loses its oldest and ends at 11 again.
    if (m_UndoList.GetCount() > m_iUndoLevels)
        delete m_UndoList.RemoveTail();
    m_UndoList.AddHead(snapshot.release());
    FreeList(m_RedoList);
    return TRUE;
}

void CUndo::BeginSnapshotBatch()
{
    ++m_nBatchDepth;
}

void CUndo::EndSnapshotBatch()
{
    if (m_nBatchDepth > 0 && --m_nBatchDepth == 0)
        TakeDueSnapshot();
}

void CUndo::TakeDueSnapshot()
{
    const Due due = m_nDue;
    m_nDue = DUE_NONE;
    if (due == DUE_NONE)
        return;
    // Taken outside the batch, so it is recorded now.
    const int depth = m_nBatchDepth;
    m_nBatchDepth = 0;
    RecordSnapshot(due == DUE_IF_CHANGED);
    // Put back so that an undo in the middle of a batch leaves the batch open.
    m_nBatchDepth = depth;
}

BOOL CUndo::CanUndoSnapshot() const
{
    return m_UndoList.GetCount() + (m_nDue != DUE_NONE ? 1 : 0) > 1;
}

BOOL CUndo::CanRedoSnapshot() const
{
    // A conditional due snapshot does not block redo, since it may prove equal to the head and
    // then leaves the redo list alone.
    return m_nDue != DUE_ALWAYS && m_RedoList.GetCount() > 0;
}

void CUndo::UndoSnapshot()
{
    TakeDueSnapshot();
    // Tested after the due snapshot is settled: a conditional one counts as a step beforehand but
    // may not have been recorded.
    if (!CanUndoSnapshot())
        return;
    m_RedoList.AddHead(m_UndoList.RemoveHead());
    LoadSnapshot(m_UndoList.GetHead());
}

void CUndo::RedoSnapshot()
{
    TakeDueSnapshot();
    if (!CanRedoSnapshot())
        return;
    CMemFile* snapshot = m_RedoList.RemoveHead();
    if (m_UndoList.GetCount() > m_iUndoLevels)
        delete m_UndoList.RemoveTail();
    m_UndoList.AddHead(snapshot);
    LoadSnapshot(snapshot);
}

void CUndo::LoadSnapshot(CMemFile* pSnapshot)
{
    if (!pSnapshot)
        return;
    DeleteContents();
    // Writing or an earlier load left the file position at the end.
    pSnapshot->SeekToBegin();
    CArchive ar(pSnapshot, CArchive::load, 4096);
    ar.m_pDocument = DocumentOf(this);
    Serialize(ar);
    ar.Close();
}

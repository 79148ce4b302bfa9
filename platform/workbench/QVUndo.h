#pragma once
// CUndo: undo and redo from whole-document snapshots.
//
// After every change worth undoing the whole document is serialised, in the
// format of its archive, into a memory file; undo and redo replace the whole
// document by the previous or next snapshot. The document answers the two
// virtual operations with its own Serialize and DeleteContents, so a derived
// document's data is in every snapshot.
//
// The head of the undo list is the current state; the list holds at most
// m_iUndoLevels earlier states besides it.
//
// A batch (a played command file) makes its changes one undo step: inside
// it a snapshot is only noted as due and taken once, when the batch ends or
// just before an undo or redo. Each snapshot serialises every object, so one
// per command would make a file of N commands cost N times the drawing.

#include "fw_core.h"

#include "VorlaneExport.h"

class VORLANE_API CUndo
{
public:
    CUndo(LONG nGrowSize = 0x8000, LONG nUndoLevels = 10);

    // In this order (the order binds derived documents).
    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents() = 0;

    // Records the current state; skipped while the hold count is above 0,
    // noted as due inside a batch.
    void TakeUndoSnapshot();
    // The same, except that a state equal byte for byte to the undo head is
    // not recorded and leaves both lists alone, so a command that changed
    // nothing keeps the redo steps. TRUE when a snapshot was recorded (or
    // noted as due).
    BOOL TakeChangedUndoSnapshot();
    BOOL CanUndoSnapshot() const;  // more than one snapshot in the undo list (a due one counts)
    BOOL CanRedoSnapshot() const;  // at least one in the redo list, and no due one to clear it
    void UndoSnapshot();           // nothing unless CanUndoSnapshot; takes a due snapshot first
    void RedoSnapshot();           // nothing unless CanRedoSnapshot; takes a due snapshot first

    // Batches nest; the outermost end takes the due snapshot.
    void BeginSnapshotBatch();
    void EndSnapshotBatch();
    BOOL IsSnapshotDue() const { return m_nDue != DUE_NONE; }
    // Replaces the document's contents by one snapshot; the snapshot stays
    // in its list.
    void LoadSnapshot(CMemFile* pSnapshot);

    CUndo(const CUndo&) = delete;
    CUndo& operator=(const CUndo&) = delete;

protected:
    // Destroys every snapshot of both lists. Not virtual: a CUndo is always
    // destroyed as part of its document.
    ~CUndo();

    CTypedPtrList<CObList, CMemFile*> m_UndoList;  // newest at the head; the head is the current state
    CTypedPtrList<CObList, CMemFile*> m_RedoList;  // most recently undone at the head
    LONG m_iGrowSize;        // grow step of each snapshot's memory file
    LONG m_iUndoLevels;      // earlier states kept besides the current one
    LONG m_iCheckPointHold;  // snapshots are skipped while above 0

private:
    enum Due
    {
        DUE_NONE,
        DUE_IF_CHANGED, // only TakeChangedUndoSnapshot asked
        DUE_ALWAYS
    };
    BOOL RecordSnapshot(BOOL bSkipUnchanged);
    void TakeDueSnapshot();
    int m_nBatchDepth = 0;
    Due m_nDue = DUE_NONE;
    static void FreeList(CTypedPtrList<CObList, CMemFile*>& list);
};

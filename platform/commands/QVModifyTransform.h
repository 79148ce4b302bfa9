#pragma once
// The geometric modify commands.
//
// Copy, move and mirror work on the selection: objects selected before the
// command starts are taken at once, otherwise picks collect them until an
// empty Enter. Then two points (base and second point, or the mirror line),
// with XOR ghost copies following the mouse, and the change.
//
//   copy    0 pick --Enter--> 1 base point --click--> 2 second point --click--> done
//           ("multiple" at 1: every click at 2 copies again, Enter ends)
//   move    0 pick --Enter--> 1 base point --click--> 2 second point --click--> done
//           (Enter at 2: the displacement is the base point's coordinates)
//   mirror  0 pick --Enter--> 1 first point --click--> 2 second point --click-->
//           3 "删除原来的对象?[Yes/No]<N>:" --yes/no/Enter--> done
//   offset  0 distance, "through" or a first point --> (1 second point) -->
//           2 object <--> 3 side point, until an empty Enter at 2
//
// Every change is offered to the document's hook with its code (1 move,
// 2 copy, 3 mirror, 4 offset, 0 for a deleted mirror source); a refused new
// object is marked deleted, a refused move leaves the object in place.

#include "QVAction.h"

class CQVDrwGeneral;

class VORLANE_API CQVModifyCopyAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyCopyAction)

public:
    CQVModifyCopyAction();
    virtual ~CQVModifyCopyAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnInput(const CString& str);

protected:
    virtual void OnDefault();
    virtual void ClearRubber();
    virtual void Finish();

public:
    BOOL EstablishTempList();
    void DoCopy(const QVPoint2<double>& from, const QVPoint2<double>& to);
    // Removes finite-element objects and boundary conditions, which cannot
    // be copied; 0 (with a red message) when nothing is left.
    static int FilterSeleted(CTypedPtrList<CObList, CQVDrwGeneral*>* pList, CQVDoc* pDoc);

    int m_nStep; // 0 selection, 1 base point, 2 second point
    CObList* m_pGhosts;
    CObList* m_pSelected;
    QVPoint2<double> m_ptGhost;
    BOOL m_bMultiple;
};

class VORLANE_API CQVModifyMoveAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyMoveAction)

public:
    CQVModifyMoveAction();
    virtual ~CQVModifyMoveAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();
    virtual void ClearRubber();
    virtual void Finish();

public:
    BOOL EstablishTempList();
    void DoMove(const QVPoint2<double>& from, const QVPoint2<double>& to);

    int m_nStep; // 0 selection, 1 base point, 2 second point
    CObList* m_pGhosts;
    CObList* m_pSelected;
    QVPoint2<double> m_ptGhost;
};

class VORLANE_API CQVModifyMirrorAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyMirrorAction)

public:
    CQVModifyMirrorAction();
    virtual ~CQVModifyMirrorAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnInput(const CString& str);

protected:
    virtual void OnDefault();
    virtual void ClearRubber();
    virtual void Finish();

public:
    BOOL EstablishTempList();
    void DoMirror();

    int m_nStep; // 0 selection, 1 first point, 2 second point, 3 delete the sources?
    CObList* m_pGhosts;
    CObList* m_pSelected;
    BOOL m_bDeleteSource;
};

class VORLANE_API CQVModifyOffsetAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyOffsetAction)

public:
    CQVModifyOffsetAction();
    virtual ~CQVModifyOffsetAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnInput(int n);
    virtual void OnInput(double d);
    virtual void OnInput(const CString& str);

protected:
    virtual void OnDefault();

public:
    void DoOffset(const QVPoint2<double>& pt);

    int m_nStep; // 0 distance or option, 1 second point of a distance, 2 object, 3 side point
    BOOL m_bThrough;
    QVPoint2<double> m_ptFirst;
    CQVDrwGeneral* m_pObject;

    // The offset distance, for the life of the process.
    static double m_dDistance;

protected:
    // The object prompt and the pick-box cursor of step 2.
    void AskForObject();
};

// The name suffixes of copied, mirrored and offset objects, as the commands
// write them (no separator).
inline constexpr const char* QV_COPY_SUFFIX = "Copy";
inline constexpr const char* QV_MIRROR_SUFFIX = "Mirror";
inline constexpr const char* QV_OFFSET_SUFFIX = "Offset";

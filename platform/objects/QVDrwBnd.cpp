/*
 * Shows boundary conditions attached to drawing objects and turns them into node conditions for
 * the finite element model. Each class keeps a list of symbols, copies of its base class laid on
 * points taken from its carrier. Draw builds them when they are missing, the box, overlay and hit
 * test read the same list, and Update empties it so that changed values show at the next Draw.
 * ApplyToFemModel makes similar copies with node numbers and returns them in a new list.
 * Displacements and pore pressures stay separate copies, while loads and springs are linked into a
 * chain.
 */
#include "QVDrwBnd.h"

#include <algorithm>

#include "fw_msgbox.h"
#include "QVFemShared.h"
#include "QVPostedMessage.h"

// The archive stores the class name, so renaming a class makes existing files unreadable.
// VERSIONABLE_SCHEMA lets an object with another schema number through and leaves the difference
// to Serialize.
IMPLEMENT_SERIAL(CQVDrwBndDsp, CQVBndDsp, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVDrwBndFrc, CQVBndFrc, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVDrwBndSpr, CQVBndSpr, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVDrwBndPrp, CQVBndPrp, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVDrwBndDsp::m_iClassID = 9;
int CQVDrwBndFrc::m_iClassID = 10;
int CQVDrwBndSpr::m_iClassID = 11;
int CQVDrwBndPrp::m_iClassID = 12;

namespace
{
// Points taken from the carrier for display.
const int kPointsDspPrp = 10;
// This is only the number asked for; LayOnCarrier goes by what the carrier really delivers.
const int kPointsFrcSpr = 20;

// The list owns its symbols, so they are deleted as well as unlinked. Each pointer leaves the list
// before its object is deleted.
template <class T>
void FreeSymbols(CTypedPtrList<CObList, T*>& symbols)
{
    while (!symbols.IsEmpty())
        delete symbols.RemoveHead();
}

// The box is the union of the symbols' boxes. With no symbols the old box and the dirty flag are
// left alone, so the box is still due for calculation once Draw has built some.
template <class T>
void SymbolsBox(CTypedPtrList<CObList, T*>& symbols, const tagQVDRAWSETTING& settings, QVRect2<double>& box,
                BOOL& dirty)
{
    if (symbols.IsEmpty())
        return;
    box = QVRect2<double>();
    POSITION pos = symbols.GetHeadPosition();
    while (pos != NULL)
        qv_fem::Grow(box, symbols.GetNext(pos)->GetBoundingBox(settings));
    dirty = 0;
}

template <class T>
void DrawSymbols(CTypedPtrList<CObList, T*>& symbols, const tagQVDRAWSETTING& settings)
{
    POSITION pos = symbols.GetHeadPosition();
    while (pos != NULL)
        symbols.GetNext(pos)->Draw(settings);
}

// The symbols were copied at some earlier moment, so the owner's present highlight state is passed
// to each one before it is drawn.
template <class T>
void GdiSymbols(CTypedPtrList<CObList, T*>& symbols, const tagQVDRAWSETTING& settings, BOOL highlighted)
{
    POSITION pos = symbols.GetHeadPosition();
    while (pos != NULL)
    {
        T* symbol = symbols.GetNext(pos);
        symbol->Highlight(highlighted, TRUE);
        symbol->GDI_Draw(settings);
    }
}

// With no symbols there is no hit, so a condition cannot be picked until Draw has built them, nor
// between an Update and the next Draw.
template <class T>
BOOL HitSymbols(CTypedPtrList<CObList, T*>& symbols, const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    POSITION pos = symbols.GetHeadPosition();
    while (pos != NULL)
        if (symbols.GetNext(pos)->IsPointOn(settings, p))
            return 1;
    return 0;
}

// Node conditions of class Base at each point (displacement, pore pressure).
template <class Base>
void PlaceCopies(const Base& self, const CQVPointArray& points, int m, const CArray<int, int>* nodes,
                 CTypedPtrList<CObList, Base*>* symbols, CQVDrwList* out)
{
    for (int i = 0; i < m; ++i)
    {
        // The copy is of the base class even though self is a drawing object, so it carries no
        // symbol list of its own.
        Base* copy = new Base(self);
        copy->SetPosition(points[i]);
        if (nodes != NULL)
        {
            // A copy for the model is tied to its node and gives up the carrier. A display copy,
            // made without node numbers, keeps what the copy constructor gave it.
            copy->SetNodeNum((*nodes)[i]);
            copy->SetObject(NULL);
        }
        // The callers pass exactly one of the two lists, and that list becomes the owner of the
        // copy. Passing both would give each copy two owners.
        if (symbols != NULL)
            symbols->AddTail(copy);
        if (out != NULL)
            out->AddTail(copy);
    }
}

// The chain a load or spring lays along m points: the end-value holder
// (the one link of the drawing object) gives the values at the end, the
// values in between go by index. `self` is the drawing object with its
// holder detached; NULL when there are fewer than one point, or several
// points and no holder.
template <class Base, class Traits>
Base* BuildChain(const Base& self, const Base* holder, const CQVPointArray& points, int m,
                 const CArray<int, int>* nodes, BOOL clearLink)
{
    if (m <= 0 || (m > 1 && holder == NULL))
        return NULL;
    const double* start = Traits::Values(self);
    // The fallback to start matters only for a single point, where a holder is not required; the
    // interpolation below is then skipped.
    const double* end = holder != NULL ? Traits::Values(*holder) : start;
    Base* head = NULL;
    Base* tail = NULL;
    for (int i = 0; i < m; ++i)
    {
        Base* copy = new Base(self);
        copy->SetPosition(points[i]);
        if (nodes != NULL)
            copy->SetNodeNum((*nodes)[i]);
        if (clearLink)
            copy->SetObject(NULL);
        // A single point keeps the values copied from self, which also keeps the division by m - 1
        // away from zero.
        if (m > 1)
        {
            double v[3];
            // Five points with 10 at the start and 30 at the end get 10, 15, 20, 25 and 30.
            // Distances play no part, so unevenly spaced points get the same steps.
            for (int k = 0; k < 3; ++k)
                v[k] = start[k] + i * (end[k] - start[k]) / (m - 1);
            Traits::SetValues(*copy, v);
        }
        // Only the head is returned. The later copies can be reached solely through the links set
        // here, so losing the head loses the chain.
        if (head == NULL)
            head = copy;
        else
            Traits::SetNext(*tail, copy);
        tail = copy;
    }
    return head;
}

struct FrcTraits
{
    static const double* Values(const CQVBndFrc& o) { return o.GetFrcValue(); }
    static void SetValues(CQVBndFrc& o, const double* v) { o.SetFrcValue(v); }
    static void SetNext(CQVBndFrc& o, CQVBndFrc* n) { o.SetNextFrc(n); }
};

struct SprTraits
{
    static const double* Values(const CQVBndSpr& o) { return o.GetSprValue(); }
    static void SetValues(CQVBndSpr& o, const double* v) { o.SetSprValue(v); }
    static void SetNext(CQVBndSpr& o, CQVBndSpr* n) { o.SetNextSpr(n); }
};

// Detaches a chained link for a scope and puts it back at its end, so that
// copies made meanwhile carry no chain.
template <class T>
struct Detached
{
    // This refers to the owner's own pointer member, so clearing it changes the owner. The owner
    // must therefore outlive this object, and its link must not be reassigned meanwhile, since the
    // destructor would overwrite the new value.
    T*& slot;
    T* link;
    explicit Detached(T*& s) : slot(s), link(s) { slot = NULL; }
    ~Detached() { slot = link; }
};

CQVDrwList* NewList() { return new CQVDrwList(10); }

// The smaller count wins: five points with three node numbers give three conditions, and the last
// two points get none.
int PointCount(const CQVPointArray& points, const CArray<int, int>& nodes)
{
    // An exported caller may hand fewer node numbers than points.
    return std::min(points.GetSize(), nodes.GetSize());
}

// Lays symbols on the display points of a carrier (lay(points, m), m no
// more than it filled in); false without a carrier or points.
template <class Lay>
bool LayOnCarrier(CQVDrwGeneral* carrier, int wanted, Lay lay)
{
    if (carrier == NULL)
        return false;
    CQVPointArray points;
    const int got = carrier->ConvertToPoints(points, wanted);
    // The count the carrier answers and the size of the array need not agree, so the smaller one
    // bounds all indexing in lay.
    const int m = std::min(got, points.GetSize());
    if (m <= 0)
        return false;
    lay(points, m);
    return true;
}

// The end values of a two-end load or spring go to its end-value holder.
template <class Traits, class Self, class Base>
void SetEndValues(Self& self, Base* holder, const double* values)
{
    if (holder == NULL)
        return;
    // The new values go into the holder, not into self. Update then drops the symbols, whose
    // values were worked out from the old ones. Without a holder the call changes nothing.
    Traits::SetValues(*holder, values);
    self.Update();
}

// Lays the chain with the object's own link detached, so that the copies
// carry no chain, and adds its head (if any) to `list`.
template <class Base, class Traits, class List>
void AddChain(const Base& self, Base*& link, const CQVPointArray& points, int m, const CArray<int, int>* nodes,
              BOOL clearLink, List& list)
{
    Base* head;
    {
        // While holder lives, self's link is NULL and the copies are made from that state; the end
        // values are reached through holder.link instead. The inner block ends before the list is
        // touched, so the link is back in place by then, even if building throws.
        Detached<Base> holder(link);
        head = BuildChain<Base, Traits>(self, holder.link, points, m, nodes, clearLink);
    }
    if (head != NULL)
        list.AddTail(head);
}

// Builds the symbols once (`build` says whether it laid any) and draws them.
template <class T, class Build>
void DrawBuilt(CTypedPtrList<CObList, T*>& symbols, int& built, BOOL& boxDirty, const tagQVDRAWSETTING& settings,
               Build build)
{
    // Only a successful build sets the flag. If there is no carrier or it yields no points,
    // nothing is drawn and the next Draw tries again.
    if (!built)
    {
        FreeSymbols(symbols);
        if (!build())
            return;
        built = 1;
        // The box was worked out from earlier symbols or from none, so it has to be calculated
        // again from the new ones.
        boxDirty = 1;
    }
    DrawSymbols(symbols, settings);
}
} // namespace

// The members every drawing-object condition defines alike: its symbols
// are node conditions of its base class, freed and rebuilt on Update, and
// stand for it in the box, the overlay and the hit test.
#define QV_DRW_BND_SYMBOL_MEMBERS(Cls, Base, NameId)                                                               \
    Cls& Cls::operator=(const Cls& other)                                                                          \
    {                                                                                                              \
        Base::operator=(other);                                                                                    \
        return *this;                                                                                              \
    }                                                                                                              \
    Cls::~Cls() { FreeSymbols(m_Symbols); }                                                                        \
    void Cls::Serialize(CArchive& ar)                                                                              \
    {                                                                                                              \
        Base::Serialize(ar);                                                                                       \
        if (ar.IsLoading())                                                                                        \
            Update();                                                                                              \
    }                                                                                                              \
    CQVDrwGeneral* Cls::Copy() const { return new Cls(*this); }                                                    \
    int Cls::GetClassID() const { return m_iClassID; }                                                             \
    void Cls::GetClassNameA(CString& out) const { out.LoadString(NameId); }                                        \
    BOOL Cls::IsFEMObject() const { return 0; }                                                                    \
    void Cls::CalcBoundingBox(const tagQVDRAWSETTING& settings)                                                    \
    {                                                                                                              \
        SymbolsBox(m_Symbols, settings, m_rcBoundingBox, m_bBoxDirty);                                             \
    }                                                                                                              \
    void Cls::Update()                                                                                             \
    {                                                                                                              \
        FreeSymbols(m_Symbols);                                                                                    \
        m_bSymbolsBuilt = 0;                                                                                       \
        Base::Update();                                                                                            \
    }                                                                                                              \
    void Cls::GDI_Draw(const tagQVDRAWSETTING& settings) { GdiSymbols(m_Symbols, settings, m_bHighlighted); }      \
    BOOL Cls::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)                               \
    {                                                                                                              \
        return HitSymbols(m_Symbols, settings, p);                                                                 \
    }

// ================================================================ displacement

CQVDrwBndDsp::CQVDrwBndDsp() : m_bSymbolsBuilt(0) {}
// Symbols are not shared or copied. The new object starts with an empty list and a cleared flag,
// and its first Draw lays its own.
CQVDrwBndDsp::CQVDrwBndDsp(const CQVDrwBndDsp& other) : CQVBndDsp(other), m_bSymbolsBuilt(0) {}

// In the members this expands to, Update empties the list and clears m_bSymbolsBuilt together.
// They must stay in step, because DrawBuilt looks only at the flag. Loading also ends in Update,
// so symbols are built afresh from what was read.
QV_DRW_BND_SYMBOL_MEMBERS(CQVDrwBndDsp, CQVBndDsp, IDS_QV_DRW_BND_DSP)

void CQVDrwBndDsp::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    DrawBuilt(m_Symbols, m_bSymbolsBuilt, m_bBoxDirty, settings, [&] {
        // Passing NULL for the nodes makes these display copies. They go straight into m_Symbols,
        // which frees them at the next Update or in the destructor.
        return LayOnCarrier(m_pObject, kPointsDspPrp, [&](const CQVPointArray& points, int m) {
            PlaceCopies<CQVBndDsp>(*this, points, m, NULL, &m_Symbols, NULL);
        });
    });
}

BOOL CQVDrwBndDsp::GetTipText(const tagQVDRAWSETTING& settings, CString* text)
{
    // Naming CQVDrwGeneral passes over any tip text that CQVBndDsp defines.
    return CQVDrwGeneral::GetTipText(settings, text);
}

// The result is a new list for the caller to take over, never NULL. It is empty when there are no
// points or no node numbers, and otherwise has one entry for each pair.
CQVDrwList* CQVDrwBndDsp::ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes)
{
    CQVDrwList* out = NewList();
    CQVDrwList* list = out;
    PlaceCopies<CQVBndDsp>(*this, points, PointCount(points, nodes), &nodes, NULL, list);
    return out;
}

// ================================================================ load

CQVDrwBndFrc::CQVDrwBndFrc() : m_bSymbolsBuilt(0) {}
CQVDrwBndFrc::CQVDrwBndFrc(const CQVDrwBndFrc& other) : CQVBndFrc(other), m_bSymbolsBuilt(0) {}

QV_DRW_BND_SYMBOL_MEMBERS(CQVDrwBndFrc, CQVBndFrc, IDS_QV_DRW_BND_FRC)

void CQVDrwBndFrc::SetNode2FrcValue(const double* values)
{
    // A load of type 1 takes no end values, so the call is ignored and the symbols stay as they
    // are.
    if (m_iFrcType == 1 || values == NULL)
        return;
    SetEndValues<FrcTraits>(*this, GetNode2Frc(), values);
}

void CQVDrwBndFrc::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    DrawBuilt(m_Symbols, m_bSymbolsBuilt, m_bBoxDirty, settings, [&] {
        // This comes before LayOnCarrier, which tests only for NULL and would still read points
        // from a carrier marked as deleted.
        if (m_pObject == NULL || m_pObject->IsDeleted())
        {
            // The carrier is gone: the load goes at once, and the warning
            // waits for the event queue, since nothing modal may run inside
            // the drawing pass (repaints would stack boxes).
            SetObject(NULL);
            // The pointer and the id are cleared directly too, so that neither leads back to the
            // old carrier, whatever SetObject does with NULL.
            m_pObject = NULL;
            m_iObjectID = 0;
            Delete();
            QVPostMessageBox(CString(QV_DRW_FRC_CARRIER_GONE), MB_OK);
            // Answering false leaves the symbols unbuilt and ends this Draw without drawing
            // anything.
            return false;
        }
        return LayOnCarrier(m_pObject, kPointsFrcSpr, [&](const CQVPointArray& points, int m) {
            AddChain<CQVBndFrc, FrcTraits>(*this, m_pNextFrc, points, m, NULL, TRUE, m_Symbols);
        });
    });
}

CQVDrwList* CQVDrwBndFrc::ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes)
{
    CQVDrwList* out = NewList();
    // At most one entry is added, the head of the chain: for five nodes the other four loads hang
    // behind it through their next links. Several nodes without an end-value holder give an empty
    // list.
    AddChain<CQVBndFrc, FrcTraits>(*this, m_pNextFrc, points, PointCount(points, nodes), &nodes, TRUE, *out);
    return out;
}

// ================================================================ spring

CQVDrwBndSpr::CQVDrwBndSpr() : m_bSymbolsBuilt(0) {}

// With its carrier cleared the copy draws nothing at first, since LayOnCarrier refuses NULL and
// the flag stays 0. Once a carrier is set, the next Draw builds the symbols.
CQVDrwBndSpr::CQVDrwBndSpr(const CQVDrwBndSpr& other) : CQVBndSpr(other), m_bSymbolsBuilt(0)
{
    m_pObject = NULL; // the copy finds its carrier by id at the next Regenerate
}

QV_DRW_BND_SYMBOL_MEMBERS(CQVDrwBndSpr, CQVBndSpr, IDS_QV_DRW_BND_SPR)

void CQVDrwBndSpr::SetNode2SprValue(const double* values)
{
    if (m_iSprType == 1 || values == NULL)
        return;
    // The holder is the spring's one link, the same object that AddChain detaches while copying,
    // so these values become the far end of the next chain built.
    SetEndValues<SprTraits>(*this, GetNode2Spr(), values);
}

void CQVDrwBndSpr::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    DrawBuilt(m_Symbols, m_bSymbolsBuilt, m_bBoxDirty, settings, [&] {
        return LayOnCarrier(m_pObject, kPointsFrcSpr, [&](const CQVPointArray& points, int m) {
            // Spring symbols keep the carrier pointer their copy constructor gives them, hence
            // FALSE, where load symbols have it cleared. The copies made for the model below do
            // clear it.
            AddChain<CQVBndSpr, SprTraits>(*this, m_pNextSpr, points, m, NULL, FALSE, m_Symbols);
        });
    });
}

CQVDrwList* CQVDrwBndSpr::ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes)
{
    CQVDrwList* out = NewList();
    // The spring's own link is restored after this call, so applying it to the model leaves the
    // drawing object unchanged and it can be applied again.
    AddChain<CQVBndSpr, SprTraits>(*this, m_pNextSpr, points, PointCount(points, nodes), &nodes, TRUE, *out);
    return out;
}

// ================================================================ pore pressure

CQVDrwBndPrp::CQVDrwBndPrp() : m_bSymbolsBuilt(0) {}

CQVDrwBndPrp::CQVDrwBndPrp(const CQVDrwBndPrp& other) : CQVBndPrp(other), m_bSymbolsBuilt(0)
{
    m_pObject = NULL; // the copy finds its carrier by id at the next Regenerate
}

QV_DRW_BND_SYMBOL_MEMBERS(CQVDrwBndPrp, CQVBndPrp, IDS_QV_DRW_BND_PRP)

void CQVDrwBndPrp::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    // All the symbols show the same pressure, since nothing is interpolated along the carrier, and
    // no end-value holder is needed.
    DrawBuilt(m_Symbols, m_bSymbolsBuilt, m_bBoxDirty, settings, [&] {
        return LayOnCarrier(m_pObject, kPointsDspPrp, [&](const CQVPointArray& points, int m) {
            PlaceCopies<CQVBndPrp>(*this, points, m, NULL, &m_Symbols, NULL);
        });
    });
}

CQVDrwList* CQVDrwBndPrp::ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes)
{
    CQVDrwList* out = NewList();
    // Eight points with six node numbers give six separate conditions, each with its own node
    // number and no carrier. The display symbols are not touched.
    PlaceCopies<CQVBndPrp>(*this, points, PointCount(points, nodes), &nodes, NULL, out);
    return out;
}

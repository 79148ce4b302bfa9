// The stored form of the graphic data inside a .slp file and every undo
// snapshot: one walk over the fields serves both directions, so storing
// and loading cannot drift apart.
#include <cstring>

#include "QVDrwBnd.h"
#include "QVGeometry.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"

namespace
{
// The first schema that stores the most-dangerous-polyline list.
const UINT kSchemaDangerousPLines = 15;

// Binds one archive and one document for a single pass. Each method holds both directions of one
// kind of field, so a caller lists its fields once and the order of those calls is the stored
// layout.
class Walker
{
public:
    Walker(CArchive& ar, CSkarvelDoc* doc) : m_ar(ar), m_doc(doc), m_storing(ar.IsStoring()) {}

    void Int(int& v)
    {
        // Integers travel as LONG in both directions, so the stored width is that of LONG and not
        // of int.
        if (m_storing)
            m_ar << (LONG)v;
        else
        {
            LONG x;
            m_ar >> x;
            v = (int)x;
        }
    }
    void Dbl(double& v)
    {
        if (m_storing)
            m_ar << v;
        else
            m_ar >> v;
    }

    // A live object of the document with that id and of that class, or null.
    CQVDrwGeneral* Resolve(int id, const CRuntimeClass* cls)
    {
        // Ref stores a null reference as -1, which ends here without a lookup. With no document
        // every id resolves to null.
        if (id <= 0 || !m_doc)
            return nullptr;
        CQVDrwGeneral* o = m_doc->GetObjectByID(id);
        // IsKindOf also accepts derived classes. An id that names an object of another kind counts
        // as not found, which keeps typed lists and references from holding the wrong class.
        return o && o->IsKindOf(cls) ? o : nullptr;
    }

    void List(CQVDrwList* list, const CRuntimeClass* cls)
    {
        if (m_storing)
        {
            // Only the count and the ids are written, not the objects. On loading, the document
            // must therefore already know the objects by id.
            m_ar << (LONG)list->GetCount();
            for (POSITION pos = list->GetHeadPosition(); pos;)
                m_ar << (LONG)list->GetNext(pos)->GetID();
            return;
        }
        list->RemoveAll();
        LONG count;
        m_ar >> count;
        // One id at a time: a damaged count ends at the end of the file.
        for (LONG i = 0; i < count; ++i)
        {
            LONG id;
            m_ar >> id;
            // An unresolved id has still been read, so the archive position stays right and only
            // the entry is dropped: ids 4, 9, 12 with no object 9 give a list of 4 and 12.
            if (CQVDrwGeneral* o = Resolve((int)id, cls))
                list->AddTail(o);
        }
    }

    template <class T>
    void Ref(T*& ref, std::initializer_list<const CRuntimeClass*> classes)
    {
        if (m_storing)
        {
            CQVDrwGeneral* o = SkarvelAsObject(ref);
            m_ar << (LONG)(o ? o->GetID() : -1);
            return;
        }
        LONG id;
        m_ar >> id;
        CQVDrwGeneral* found = nullptr;
        // The classes are tried in the order given and the first match wins; later ones are
        // skipped once found is set.
        for (const CRuntimeClass* cls : classes)
            if (!found)
                found = Resolve((int)id, cls);
        // Called with null as well, so an id that resolves to nothing is passed on instead of
        // being skipped.
        SkarvelSetReference(ref, found);
    }

    // Each record is read over the one read before it (the first over the
    // kind's default), so a shorter stored record keeps the earlier tail.
    template <class R>
    void Table(CArray<R, R&>* table, R (*makeDefault)())
    {
        if (m_storing)
        {
            m_ar << (LONG)table->GetSize();
            for (int i = 0; i < table->GetSize(); ++i)
                SkarvelStoreRecord(m_ar, (*table)[i]);
            return;
        }
        table->RemoveAll();
        LONG count;
        m_ar >> count;
        // Declared outside the loop on purpose, since the carry-over lives in this variable. If
        // every soil record were stored with only its first 160 bytes, crColor at offset 160 would
        // stay at the default 255 in all of them.
        R record = makeDefault();
        for (LONG i = 0; i < count; ++i)
        {
            SkarvelLoadRecord(m_ar, record);
            table->Add(record);
        }
    }

    template <class R>
    void Sized(R& record)
    {
        // The record is handed over as it stands: unlike the material records, its size word is
        // not set here first.
        if (m_storing)
            WriteSizedStructure(m_ar, reinterpret_cast<BYTE*>(&record));
        else
            ReadSizedStructure(m_ar, reinterpret_cast<BYTE*>(&record));
    }

    BOOL Storing() const { return m_storing; }

private:
    CArchive& m_ar;
    CSkarvelDoc* m_doc;
    BOOL m_storing;
};
} // namespace

// The sequence of calls below is the file format. Moving, removing or inserting one shifts
// everything read after it, so a new field belongs at the end behind a new schema number, as the
// last list shows.
void CSkarvelGraphicData::Serialize(CArchive& ar)
{
    // While storing there is no schema to ask for, so the constant makes the test at the end true
    // and the newest layout is written.
    const UINT schema = ar.IsLoading() ? ar.GetObjectSchema() : kSchemaDangerousPLines;
    // Must come before the Walker is built, because it copies the pointer. An archive without a
    // CSkarvelDoc leaves null here, and all lists and references then load empty.
    if (ar.IsLoading())
        m_pDocument = dynamic_cast<CSkarvelDoc*>(ar.m_pDocument);
    Walker w(ar, m_pDocument);

    w.Ref(m_pGraph, {RUNTIME_CLASS(CSkarvelGraph)});
    if (ar.IsLoading() && m_pGraph)
        m_pGraph->SetDocument(m_pDocument);

    w.List(m_pOutLineList, RUNTIME_CLASS(CQVOutLine));
    w.List(m_pWaterLevelLineList, RUNTIME_CLASS(CQVWaterLevelLine));
    w.List(m_pBoundaryLineList, RUNTIME_CLASS(CQVLine));
    w.List(m_pSoilAreaList, RUNTIME_CLASS(CQVSoilArea));
    w.List(m_pSoilNailList, RUNTIME_CLASS(CQVSoilNail));
    w.List(m_pSoilAnchorList, RUNTIME_CLASS(CQVSoilAnchor));
    w.List(m_pAntiSlidePileList, RUNTIME_CLASS(CQVAntiSlidePile));
    w.List(m_pRetainingWallList, RUNTIME_CLASS(CQVRetainingWall));
    w.List(m_pGeoTextileList, RUNTIME_CLASS(CQVGeoTextile));
    w.List(m_pConcentrationLoadList, RUNTIME_CLASS(CQVConcentrationLoad));
    w.List(m_pDistributedLoadList, RUNTIME_CLASS(CQVDrwBndFrc));
    w.List(m_pCustomArcList, RUNTIME_CLASS(CQVSlideArc));
    w.List(m_pCustomPLineList, RUNTIME_CLASS(CQVPLine));
    w.List(m_pDangerousArcList, RUNTIME_CLASS(CQVSlideArc));

    // The counters are stored beside the lists and not recomputed from them, so an entry dropped
    // while loading does not change its counter.
    for (int* counter : {&m_nOutLineCount, &m_nWaterLevelLineCount, &m_nSoilNailCount, &m_nSoilAnchorCount,
                         &m_nAntiSlidePileCount, &m_nRetainingWallCount, &m_nGeoTextileCount,
                         &m_nConcentrationLoadCount, &m_nReservedCount1, &m_nReservedCount2, &m_nCustomArcCount,
                         &m_nCustomPLineCount})
        w.Int(*counter);

    // The reserved references still hold a place in the stream.
    w.Ref(m_pReservedPLine1, {RUNTIME_CLASS(CQVPLine)});
    w.Ref(m_pGivenPLine, {RUNTIME_CLASS(CQVPLine)});
    w.Ref(m_pReservedArc, {RUNTIME_CLASS(CQVSlideArc)});
    w.Ref(m_pGivenArc, {RUNTIME_CLASS(CQVSlideArc)});
    w.Ref(m_pReservedPLine2, {RUNTIME_CLASS(CQVPLine)});
    w.Ref(m_pJointPLine, {RUNTIME_CLASS(CQVJointPLine)});

    // Each table is followed by its own integers; the soil types have no current index, the other
    // five do. The index is stored as it stands, and the bounds check sits in SkarvelLookup.
    w.Table(m_pSoilTypes, &SkarvelDefaultSoilType);
    w.Int(m_nSoilTypeNameCount);
    w.Table(m_pSoilNailTypes, &SkarvelDefaultSoilNailType);
    w.Int(m_nCurSoilNailType);
    w.Int(m_nSoilNailTypeNameCount);
    w.Table(m_pSoilAnchorTypes, &SkarvelDefaultSoilAnchorType);
    w.Int(m_nCurSoilAnchorType);
    w.Int(m_nSoilAnchorTypeNameCount);
    w.Table(m_pGeoTextileTypes, &SkarvelDefaultGeoTextileType);
    w.Int(m_nCurGeoTextileType);
    w.Int(m_nGeoTextileTypeNameCount);
    w.Table(m_pAntiSlidePileTypes, &SkarvelDefaultAntiSlidePileType);
    w.Int(m_nCurAntiSlidePileType);
    w.Int(m_nAntiSlidePileTypeNameCount);
    w.Table(m_pRetainingWallTypes, &SkarvelDefaultRetainingWallType);
    w.Int(m_nCurRetainingWallType);
    w.Int(m_nRetainingWallTypeNameCount);

    w.Int(m_nSlipDirection);
    w.Int(m_nMethod);
    w.Int(m_nSlipSurfaceKind);
    w.Int(m_nStressMode);
    w.Dbl(m_dSeismicCoefficient);
    w.Dbl(m_dReserved);
    w.Int(m_nSlices);
    w.Int(m_bEarthquake);
    w.Int(m_bSeepage);
    w.Int(m_nPLineSegments);
    w.Int(m_bDynamicDisplay);
    w.Int(m_nSearchMethod);
    w.Sized(m_GAParameter);
    w.Sized(m_SimplexParameter);
    w.Int(m_nJointPLineCount);
    w.List(m_pJointPLineList, RUNTIME_CLASS(CQVJointPLine));
    w.Int(m_nCustomSurfaceKind);
    w.Int(m_nLoadDirection);
    w.Dbl(m_dLoadMagnitude);
    // This reference may point to any of three classes, so all three are offered to Resolve.
    w.Ref(m_pThrustSurface, {RUNTIME_CLASS(CQVSlideArc), RUNTIME_CLASS(CQVPLine), RUNTIME_CLASS(CQVJointPLine)});
    w.Dbl(m_dSpecifiedSafetyFactor);
    // A schema 14 record ends before this list, and reading on would consume bytes that belong to
    // whatever follows. The list is emptied instead, so no entries from before the load remain.
    if (schema >= kSchemaDangerousPLines)
        w.List(m_pDangerousPLineList, RUNTIME_CLASS(CQVPLine));
    else
        m_pDangerousPLineList->RemoveAll();
}

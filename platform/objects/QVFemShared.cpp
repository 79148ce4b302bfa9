/*
 * Helpers shared by the finite-element drawing classes: view lookup and size conversion,
 * highlighted GDI strokes, display list cleanup, quick-select properties and the guarded reading
 * of linked chains. Quick-select properties are built and recognised by the text of a string
 * resource, so offering and matching must use the same id. Chain reading counts its nesting per
 * thread and throws when an archive nests too deep.
 */
#include "QVFemShared.h"
#include "fw_controls.h"
#include "QVStrokes.h"

#include "QVDoc.h"
#include "QVView.h"
#include "QVOwnedRead.h"

namespace qv_fem
{
const std::initializer_list<tagQV_QS_OPERATOR> kAllOperators = {QV_QS_EQUAL, QV_QS_NOT_EQUAL,   QV_QS_LESS,
                                                                QV_QS_LESS_EQUAL, QV_QS_GREATER, QV_QS_GREATER_EQUAL};

// The view in the settings wins; otherwise the document's first view of type CQVView is taken and
// other kinds are skipped. Callers must expect NULL.
CQVView* ViewOf(const tagQVDRAWSETTING& settings)
{
    if (settings.pView != NULL)
        return settings.pView;
    if (settings.pDocument == NULL)
        return NULL;
    POSITION pos = settings.pDocument->GetFirstViewPosition();
    while (pos != NULL)
    {
        CQVView* view = dynamic_cast<CQVView*>(settings.pDocument->GetNextView(pos));
        if (view != NULL)
            return view;
    }
    return NULL;
}

// Gives 0.0 when no view can be found, so a caller must not divide by the result unchecked.
double PixelsToWorldX(const tagQVDRAWSETTING& settings, double pixels)
{
    CQVView* view = ViewOf(settings);
    if (view == NULL)
        return 0.0;
    view->GL_DPtoLP_SizeX(&pixels, 1);
    return pixels;
}

// Unlike PixelsToWorldX, this does not search the document for a view; without one in the settings
// it converts from the settings alone.
double WorldToPixelsX(const tagQVDRAWSETTING& settings, double length)
{
    if (settings.pView != NULL)
        settings.pView->GL_LPtoDP_SizeX(&length, 1);
    else
        QVWorldToDeviceSizeX(settings, &length, 1);
    return length;
}

COLORREF Background(const tagQVDRAWSETTING& settings) { return QVFloatToColorref(settings.ColorInfo.fBackground); }

void GdiDrawStrokes(const tagQVDRAWSETTING& settings, COLORREF color, BOOL highlighted, CQVStrokes& strokes)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    // This suits a device context already in R2_XORPEN mode, which the caller must set. On white,
    // red becomes a cyan pen, and white ^ cyan shows red again.
    if (highlighted)
        color ^= Background(settings);
    CPen solid(PS_SOLID, 0, color);
    CPen dotted(PS_DOT, 1, color);
    CPen* oldPen = pDC->SelectObject(highlighted ? &dotted : &solid);
    strokes.GDI_Draw(settings);
    pDC->SelectObject(oldPen);
}

// Both values are reset even if the list no longer exists, so a repeated call skips the GL calls
// and the owner knows to build again.
void DeleteList(unsigned int& list, int& built)
{
    // The shared context stays current, so the list can go at once.
    if (list != 0 && glIsList(list))
        glDeleteLists(list, 1);
    list = 0;
    built = 0;
}

void Grow(QVRect2<double>& box, const QVRect2<double>& add) { UnionBlock(box, add); }

// Adds a square around the point: (2,3) with half 0.5 covers (1.5,2.5) to (2.5,3.5).
void Grow(QVRect2<double>& box, const QVPoint2<double>& p, double half)
{
    UnionBlock(box, QVRect2<double>(p.x - half, p.y - half, p.x + half, p.y + half));
}

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

bool IsProperty(const tagQV_QS_SELECTED_ITEM* query, UINT id)
{
    const CString name = Text(id);
    // The empty check keeps a string that failed to load from matching a query without a name.
    return query != NULL && !name.IsEmpty() && query->strPropertyName == name;
}

tagQV_QS_PROPERTY Property(UINT id, int kind, std::initializer_list<tagQV_QS_OPERATOR> ops)
{
    tagQV_QS_PROPERTY p;
    p.strName = Text(id);
    p.nValueType = kind;
    p.Operators.assign(ops.begin(), ops.end());
    return p;
}

// end is read only for type 2, so it may be NULL for other types. The resource formats must take
// three and six doubles.
void TwoTypeTip(CString& text, int type, UINT tip1, UINT tip2, const double* values, const double* end)
{
    if (type == 1)
        text.Format(tip1, values[0], values[1], values[2]);
    else if (type == 2)
        text.Format(tip2, values[0], values[1], values[2], end[0], end[1], end[2]);
    else
        text.Empty();
}

// The lowest bit wins: 1 and 3 give 0, 2 gives 1, and 0 or 4 give -1.
int TwoTypeIndex(int type) { return (type & 0x1) ? 0 : (type & 0x2) ? 1 : -1; }

bool AddTypeChoices(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo, UINT typeId,
                    std::initializer_list<UINT> choices)
{
    if (query == NULL || combo == NULL || !IsProperty(query, typeId))
        return false;
    for (UINT id : choices)
        combo->AddString(Text(id));
    return true;
}

void AddTypeAndValues(tagQV_QS_ITEM& family, UINT typeId, const UINT (&valueIds)[3])
{
    family.Properties.push_back(Property(typeId, QV_QS_VALUE_LIST, {QV_QS_EQUAL, QV_QS_NOT_EQUAL}));
    for (UINT id : valueIds)
        family.Properties.push_back(Property(id, QV_QS_VALUE_DOUBLE, kAllOperators));
}

// The return value says whether the property was recognised, and result holds the answer; on
// false, result is untouched. A negative index equals no choice, so only "not equal" matches it.
bool MatchTypeOrValue(const tagQV_QS_SELECTED_ITEM* query, UINT typeId, int index, const UINT (&valueIds)[3],
                      const double* values, BOOL& result)
{
    if (IsProperty(query, typeId))
    {
        if (index < 0)
            result = query->nOperator == QV_QS_NOT_EQUAL ? 1 : 0;
        else
            result = QVCompareInt(query->nOperator, index, query->nValue) ? 1 : 0;
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (IsProperty(query, valueIds[i]))
        {
            result = QVCompareDouble(query->nOperator, values[i], query->dValue) ? 1 : 0;
            return true;
        }
    return false;
}
} // namespace qv_fem

#include <cmath>

#include "QVBndFrc.h"

namespace qv_fem
{
namespace
{
thread_local int t_iChainDepth = 0;
}

ChainReadGuard::ChainReadGuard(CArchive& ar)
{
    // Link k of a chain reads its next link at depth k; the last allowed
    // link (k = N - 1) may still read its null reference.
    if (t_iChainDepth >= QV_CHAIN_MAX_NODES)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // Counted only after the check: if the constructor throws, the destructor does not run, and an
    // earlier increment would never be undone.
    ++t_iChainDepth;
}

ChainReadGuard::~ChainReadGuard() { --t_iChainDepth; }

CObject* ReadChainLink(CArchive& ar, const CRuntimeClass* cls)
{
    // The guard lives until the link is fully read, so links read from within that call count one
    // level deeper.
    ChainReadGuard guard(ar);
    // A link read before (the head itself, or any earlier object) belongs to
    // someone else: taking it would make a cycle or a double owner.
    return QVReadOwnedObject(ar, cls);
}

double SegmentSpacing(double spacing, double length)
{
    // Spacing is checked for being positive before the division. Spacing 2 over length 10 makes 5
    // steps and is kept if the limit allows 5; otherwise the length is split into the maximum
    // number of steps.
    if (std::isfinite(spacing) && spacing > 0.0 && !(length / spacing > QV_CHAIN_MAX_SYMBOLS_PER_SEGMENT))
        return spacing;
    return length / QV_CHAIN_MAX_SYMBOLS_PER_SEGMENT;
}
} // namespace qv_fem

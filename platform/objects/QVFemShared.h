#pragma once
// Helpers the finite-element objects and the boundary conditions share
// (internal to the library).
#include "QVDrwGeneral.h"
#include "QVGeometry.h"

class CQVDoc;
class CQVStrokes;
class CComboBox;

namespace qv_fem
{
// The settings' own view when set, else the first view of the settings'
// document; NULL when neither exists (headless documents, module calls).
CQVView* ViewOf(const tagQVDRAWSETTING& settings);

// Pixels along x to world units through that view; 0 without a view.
double PixelsToWorldX(const tagQVDRAWSETTING& settings, double pixels);
// World length along x to pixels, through the view or the settings' window.
double WorldToPixelsX(const tagQVDRAWSETTING& settings, double length);

// The background as a COLORREF (channels times 255, truncated).
COLORREF Background(const tagQVDRAWSETTING& settings);

// The GDI overlay of a symbol drawn as strokes: a solid pen in `color`, or,
// highlighted, a dotted one in `color` XOR the background.
void GdiDrawStrokes(const tagQVDRAWSETTING& settings, COLORREF color, BOOL highlighted, CQVStrokes& strokes);

// Compiles body() into the display list `list` unless it is already built,
// then calls the list. Inside a list being compiled (the view's screen
// list) a nested list would fail and close the outer one, so body() is then
// emitted directly; so it is when no list name can be had.
template <class Body>
void CompileOrCall(unsigned int& list, int& built, Body body);

void DeleteList(unsigned int& list, int& built);

// Bounding-box growth by UnionBlock rules: an all-zero box counts as empty.
void Grow(QVRect2<double>& box, const QVRect2<double>& add);
void Grow(QVRect2<double>& box, const QVPoint2<double>& p, double half);

// Text of a string-table entry.
CString Text(UINT id);
bool IsProperty(const tagQV_QS_SELECTED_ITEM* query, UINT id);
tagQV_QS_PROPERTY Property(UINT id, int kind, std::initializer_list<tagQV_QS_OPERATOR> ops);
extern const std::initializer_list<tagQV_QS_OPERATOR> kAllOperators;

// Conditions with a type chosen from a list and three values.
// Loads and springs: a type of two choices (bit 1 the first, bit 2 the
// second). The tip shows the values, for the second type also the end
// values `end`; it is empty for any other type.
void TwoTypeTip(CString& text, int type, UINT tip1, UINT tip2, const double* values, const double* end);
// The choice a two-choice type stands for (0 or 1), -1 for neither.
int TwoTypeIndex(int type);
// Adds the choices when the query is on the type; false otherwise.
bool AddTypeChoices(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo, UINT typeId,
                    std::initializer_list<UINT> choices);
// The type property, then the three value properties.
void AddTypeAndValues(tagQV_QS_ITEM& family, UINT typeId, const UINT (&valueIds)[3]);
// Matches a query on the type (an object of choice `index`; outside every
// choice, -1, it fails = and passes <>) or on one of the values into
// `result`; false when the query is on neither.
bool MatchTypeOrValue(const tagQV_QS_SELECTED_ITEM* query, UINT typeId, int index, const UINT (&valueIds)[3],
                      const double* values, BOOL& result);
} // namespace qv_fem

#include <GL/gl.h>

template <class Body>
void qv_fem::CompileOrCall(unsigned int& list, int& built, Body body)
{
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0)
    {
        if (!built)
            body();
        else if (list != 0)
            glCallList(list);
        else
            body();
        return;
    }
    if (!built || list == 0 || !glIsList(list))
    {
        if (list != 0 && glIsList(list))
            glDeleteLists(list, 1);
        list = glGenLists(1);
        if (list == 0)
        {
            built = 0;
            body(); // no list to be had: draw once directly
            return;
        }
        glNewList(list, GL_COMPILE);
        body();
        glEndList();
        built = 1;
    }
    glCallList(list);
}

namespace qv_fem
{
// A condition's symbol drawn as strokes: build() lays them, and they are
// drawn solid, one pixel wide, in `color`, compiled once into `list`.
template <class Strokes, class Build>
void DrawStrokeSymbol(unsigned int& list, int& built, const float* color, Strokes& strokes, Build build)
{
    CompileOrCall(list, built, [&] {
        build();
        glLineWidth(1.0f);
        glDisable(GL_LINE_STIPPLE);
        glColor3fv(color);
        strokes.Draw();
        glEnable(GL_LINE_STIPPLE);
    });
}

// Held while the next link of a chain is read: the chain's nesting depth
// is counted, and a link beyond the bound raises the archive's badIndex.
class ChainReadGuard
{
public:
    explicit ChainReadGuard(CArchive& ar);
    ~ChainReadGuard();
    ChainReadGuard(const ChainReadGuard&) = delete;
    ChainReadGuard& operator=(const ChainReadGuard&) = delete;
};

// Reads the next link of a chain: an object of class cls (badClass else)
// that is new in the archive (a back reference raises badIndex), or NULL.
CObject* ReadChainLink(CArchive& ar, const CRuntimeClass* cls);

// The effective spacing of one segment of length J (see QVBndFrc.h).
double SegmentSpacing(double spacing, double length);
} // namespace qv_fem

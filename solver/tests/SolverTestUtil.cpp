/*
 * Writes slope models as the text that the solver reads, and runs that text through the solver to
 * get one number back. Sections1to5 gives the first part; a string from one of the Given, Search
 * or Thrust functions must follow it. Each number ends with a space and each section with a line
 * break, so the parts can simply be joined. ArcFactorOf and its siblings do this with a new
 * Interface per call, so no result depends on an earlier one. Mirror, Ground and SimpleSlope only
 * build models, while TempDir changes the current folder of the whole process.
 */
#include "SolverTestUtil.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace soltest {

namespace {
// fmt must take exactly one double. The longest "%.17g " result is 25 characters, so 64 bytes
// leave room.
void Add(std::string& s, const char* fmt, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    s += buf;
}
void Num(std::string& s, double v)
{
    Add(s, "%.17g ", v);
}
void Int(std::string& s, int v)
{
    s += std::to_string(v);
    s += ' ';
}
// The count stands on its own line, then all coordinates share one: (5, 10), (20, 0) gives "2",
// then "5 10 20 0".
std::string Points(const std::vector<QVSolverPoint>& p)
{
    std::string s;
    Int(s, static_cast<int>(p.size()));
    s += "\n";
    for (const auto& q : p) {
        Num(s, q.x);
        Num(s, q.y);
    }
    s += "\n";
    return s;
}
// No count is written here. The tests pass one c and one phi per segment, so a plane of 3 points
// needs 2 of each.
std::string PlaneValues(const std::vector<double>& c, const std::vector<double>& phi)
{
    std::string s;
    for (double v : c)
        Num(s, v);
    s += "\n";
    for (double v : phi)
        Num(s, v);
    s += "\n";
    return s;
}
FILE* Open(const std::string& text)
{
    // fmemopen needs a writable buffer that outlives the stream.
    static thread_local std::string keep;
    // This overwrites the buffer of the previous stream, so a thread may have only one stream from
    // Open in use at a time. Read and ReadPushForce close theirs before they return.
    keep = text;
    FILE* f = fmemopen(keep.data(), keep.size(), "r");
    if (!f)
        throw std::runtime_error("fmemopen");
    return f;
}
}  // namespace

double Model::OutlineLength() const
{
    double L = 0.0;
    // Writing i + 1 < size() rather than i < size() - 1 keeps an empty outline from wrapping the
    // unsigned size; it gives length 0.
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        L += std::hypot(outline[i + 1].x - outline[i].x, outline[i + 1].y - outline[i].y);
    return L;
}

namespace {
// A list section: its count on a line, then one line per item.
template <class Record, class Write>
void Records(std::string& s, const std::vector<Record>& list, Write write)
{
    // An empty list still writes its 0, because the text has no section names and the reader goes
    // by position alone.
    Int(s, static_cast<int>(list.size()));
    s += "\n";
    for (const Record& e : list) {
        write(e);
        s += "\n";
    }
}
void Nums(std::string& s, std::initializer_list<double> values)
{
    for (double v : values)
        Num(s, v);
}
}  // namespace

std::string Model::Sections1to5() const
{
    std::string s;
    // 1
    Int(s, static_cast<int>(outline.size()));
    s += "\n";
    if (!outline.empty()) {
        Num(s, outline[0].x);
        Num(s, outline[0].y);
        s += "\n";
    }
    // The first point has no soil. Point i carries the soil of the segment that ends there, so
    // soils must hold one entry fewer than outline.
    for (size_t i = 1; i < outline.size(); ++i) {
        Nums(s, {outline[i].x, outline[i].y, soils[i - 1].gamma, soils[i - 1].c, soils[i - 1].phi});
        s += "\n";
    }
    Records(s, inner, [&](const InnerLine& l) {
        Nums(s, {l.x1, l.y1, l.x2, l.y2, l.soil.gamma, l.soil.c, l.soil.phi});
    });
    // 2
    Records(s, nails, [&](const SoilNailRecord& e) {
        Nums(s, {e.x1, e.y1, e.x2, e.y2, e.dDiameter, e.dArea, e.dTensile, e.dBond, e.dSpacing});
    });
    Records(s, anchors, [&](const SoilAnchorRecord& e) {
        Nums(s, {e.x1, e.y1, e.xj, e.yj, e.x3, e.y3, e.dFreeArea, e.dFreeTensile, e.dBond, e.dDiameter,
                 e.dPrestress, e.dSpacing});
    });
    Records(s, piles, [&](const AntiSlidePileRecord& e) {
        Nums(s, {e.x1, e.y1, e.x2, e.y2, e.dArea, e.dShear, e.dTensile, e.dSpacing});
    });
    Records(s, walls, [&](const RetainingWallRecord& e) { Nums(s, {e.x1, e.y1, e.x2, e.y2, e.dThickness, e.dShear}); });
    Records(s, geotextiles, [&](const GeoTextileRecord& e) { Nums(s, {e.x1, e.y1, e.x2, e.y2, e.dTensile}); });
    // 3
    Records(s, strips, [&](const StripLoadRecord& q) {
        Int(s, q.nKind);
        Nums(s, {q.x1, q.y1, q.x2, q.y2, q.p1, q.p2, q.t1, q.t2});
    });
    Records(s, pointLoads, [&](const PointLoadRecord& f) {
        Nums(s, {f.x, f.y});
        Int(s, f.nDirection);
        Num(s, f.dMagnitude);
    });
    // 4
    Records(s, water, [&](const WaterSegment& w) { Nums(s, {w.x1, w.y1, w.x2, w.y2}); });
    // 5
    Int(s, slices);
    Int(s, method);
    Int(s, stress);
    Num(s, seismic);
    Int(s, waterFlag);
    Num(s, lowest);
    Int(s, facing);
    s += "\n";
    return s;
}

std::vector<QVSolverPoint> MirrorPoints(const std::vector<QVSolverPoint>& p)
{
    // Negating x alone would make the points run right to left, hence the reversal: (-20, 10), (0,
    // 10), (20, 0) becomes (-20, 0), (0, 10), (20, 10).
    std::vector<QVSolverPoint> r(p.rbegin(), p.rend());
    for (auto& q : r)
        q.x = -q.x;
    return r;
}

// Goes with MirrorPoints: values given per segment change their order but not their sign.
std::vector<double> Reversed(std::vector<double> v)
{
    return std::vector<double>(v.rbegin(), v.rend());
}

namespace {
// x → −x for every record with the end points x1 and x2.
template <class Record>
void FlipX(std::vector<Record>& list)
{
    // The ends keep their roles, so a line from x = -20 to 50 becomes one from 20 to -50.
    for (auto& e : list) {
        e.x1 = -e.x1;
        e.x2 = -e.x2;
    }
}
}  // namespace

Model Mirror(const Model& m)
{
    Model r = m;
    r.outline = MirrorPoints(m.outline);
    // The outline's segments now run in the opposite order, and their soils must follow.
    r.soils.assign(m.soils.rbegin(), m.soils.rend());
    FlipX(r.inner);
    FlipX(r.nails);
    for (auto& e : r.anchors) {
        e.x1 = -e.x1;
        e.xj = -e.xj;
        e.x3 = -e.x3;
    }
    FlipX(r.piles);
    FlipX(r.walls);
    FlipX(r.geotextiles);
    for (auto& q : r.strips) {
        if (q.nKind == 0) {
            // Reversed, so the pressure stays on the right of the direction;
            // the traction follows the reversed direction.
            const StripLoadRecord o = q;
            // Read from the copy, since q is overwritten field by field. A strip from x = -4 to -1
            // with pressures 20, 30 and tractions 2, 3 becomes one from 1 to 4 with 30, 20 and -3,
            // -2.
            q.x1 = -o.x2;
            q.y1 = o.y2;
            q.x2 = -o.x1;
            q.y2 = o.y1;
            q.p1 = o.p2;
            q.p2 = o.p1;
            q.t1 = -o.t2;
            q.t2 = -o.t1;
        } else {
            q.x1 = -q.x1;
            q.x2 = -q.x2;
            q.p1 = -q.p1;  // horizontal pressure
            q.p2 = -q.p2;
        }
    }
    for (auto& f : r.pointLoads) {
        f.x = -f.x;
        // The else matters: with two separate ifs, a 2 would become 3 and then 2 again.
        if (f.nDirection == 2)
            f.nDirection = 3;
        else if (f.nDirection == 3)
            f.nDirection = 2;
    }
    FlipX(r.water);
    r.facing = m.facing == 0 ? 1 : 0;
    return r;
}

// s1 and s2 are distances along the outline from its left end, not x values. On SimpleSlope(10),
// which starts at x = -20, s1 = 15 is the point (-5, 10).
std::string GivenCircle(double s1, double s2, double r)
{
    std::string s = "2\n";
    Num(s, s1);
    Num(s, s2);
    Num(s, r);
    return s + "\n";
}

std::string GivenPolyline(const std::vector<QVSolverPoint>& p)
{
    return "3\n" + Points(p);
}

std::string GivenPlane(const std::vector<QVSolverPoint>& p, const std::vector<double>& c,
                       const std::vector<double>& phi)
{
    return "4\n" + Points(p) + PlaneValues(c, phi);
}

std::string CircleSearchSimplex(double step, int limit)
{
    std::string s = "0\n0\n";
    Num(s, step);
    Int(s, limit);
    return s + "\n";
}

std::string CircleSearchGA(int length, double pc, double pm, int gens, int pop)
{
    std::string s = "0\n1\n3 3 ";
    Int(s, length);
    Num(s, pc);
    Num(s, pm);
    // Generations come before population. Both are plain ints, so the compiler would not notice a
    // swap.
    Int(s, gens);
    Int(s, pop);
    return s + "\n";
}

std::string PolylineSearchSimplex(int segments, double step, int limit)
{
    std::string s = "1 ";
    Int(s, segments);
    s += "\n0\n";
    Num(s, step);
    Int(s, limit);
    return s + "\n";
}

std::string PolylineSearchGA(int segments, int length, double pc, double pm, int gens, int pop)
{
    std::string s = "1 ";
    Int(s, segments);
    s += "\n1\n3 3 ";
    Int(s, length);
    Num(s, pc);
    Num(s, pm);
    Int(s, gens);
    Int(s, pop);
    return s + "\n";
}

// The thrust kinds are the given-surface kinds plus 10, with K written before the surface.
std::string ThrustCircle(double K, double s1, double s2, double r)
{
    std::string s = "12 ";
    Num(s, K);
    s += "\n";
    Num(s, s1);
    Num(s, s2);
    Num(s, r);
    return s + "\n";
}

std::string ThrustPolyline(double K, const std::vector<QVSolverPoint>& p)
{
    std::string s = "13 ";
    Num(s, K);
    return s + "\n" + Points(p);
}

std::string ThrustPlane(double K, const std::vector<QVSolverPoint>& p, const std::vector<double>& c,
                        const std::vector<double>& phi)
{
    std::string s = "14 ";
    Num(s, K);
    return s + "\n" + Points(p) + PlaneValues(c, phi);
}

TempDir::TempDir(const std::string& tag)
{
    namespace fs = std::filesystem;
    m_old = fs::current_path().string();
    // The process id keeps test programs that run side by side apart. Within one process, the tag
    // has to differ.
    m_dir = (fs::temp_directory_path() / ("qv_solver_" + tag + "_" + std::to_string(::getpid()))).string();
    fs::create_directories(m_dir);
    fs::current_path(m_dir);
}

TempDir::~TempDir()
{
    namespace fs = std::filesystem;
    // Errors go into ec and are dropped, because an exception leaving a destructor would end the
    // program. The old folder is restored first, so that the one being removed is no longer
    // current.
    std::error_code ec;
    fs::current_path(m_old, ec);
    fs::remove_all(m_dir, ec);
}

void Interface::Read(const std::string& text)
{
    FILE* f = Open(text);
    ReadFile(f);
    std::fclose(f);
}

// PushForce needs this reader; after ReadFile it returns 10000.0.
void Interface::ReadPushForce(const std::string& text)
{
    FILE* f = Open(text);
    ReadFile_PushForce(f);
    std::fclose(f);
}

double ArcFactorOf(const Model& m, double s1, double s2, double r)
{
    Interface i;
    i.Read(m.Sections1to5() + GivenCircle(s1, s2, r));
    return i.ArcFactor();
}

double PLineFactorOf(const Model& m, const std::vector<QVSolverPoint>& p)
{
    Interface i;
    i.Read(m.Sections1to5() + GivenPolyline(p));
    return i.PLineFactor();
}

double JointFactorOf(const Model& m, const std::vector<QVSolverPoint>& p, const std::vector<double>& c,
                     const std::vector<double>& phi)
{
    Interface i;
    i.Read(m.Sections1to5() + GivenPlane(p, c, phi));
    return i.JointPLineFactor();
}

// section7 must come from one of the Thrust functions.
double ThrustOf(const Model& m, const std::string& section7)
{
    Interface i;
    i.ReadPushForce(m.Sections1to5() + section7);
    return i.PushForce();
}

Model Ground(const std::vector<QVSolverPoint>& outline, Soil soil, int slices)
{
    Model m;
    m.outline = outline;
    // The test for an empty outline keeps size() - 1 from wrapping to a huge count. Four points
    // give three soils.
    m.soils.assign(outline.empty() ? 0 : outline.size() - 1, soil);
    m.slices = slices;
    return m;
}

Model SimpleSlope(double h, Soil soil, int slices)
{
    // For h = 10 the points are (-20, 10), (0, 10), (20, 0) and (50, 0), and lowest becomes -10.
    Model m = Ground({{-20.0, h}, {0.0, h}, {2.0 * h, 0.0}, {2.0 * h + 30.0, 0.0}}, soil, slices);
    m.lowest = -h;
    return m;
}

}  // namespace soltest

#include "SolverTestUtil.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace soltest {

namespace {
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
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        L += std::hypot(outline[i + 1].x - outline[i].x, outline[i + 1].y - outline[i].y);
    return L;
}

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
    for (size_t i = 1; i < outline.size(); ++i) {
        Num(s, outline[i].x);
        Num(s, outline[i].y);
        Num(s, soils[i - 1].gamma);
        Num(s, soils[i - 1].c);
        Num(s, soils[i - 1].phi);
        s += "\n";
    }
    Int(s, static_cast<int>(inner.size()));
    s += "\n";
    for (const auto& l : inner) {
        for (double v : {l.x1, l.y1, l.x2, l.y2, l.soil.gamma, l.soil.c, l.soil.phi})
            Num(s, v);
        s += "\n";
    }
    // 2
    Int(s, static_cast<int>(nails.size()));
    s += "\n";
    for (const auto& e : nails) {
        for (double v : {e.x1, e.y1, e.x2, e.y2, e.dDiameter, e.dArea, e.dTensile, e.dBond, e.dSpacing})
            Num(s, v);
        s += "\n";
    }
    Int(s, static_cast<int>(anchors.size()));
    s += "\n";
    for (const auto& e : anchors) {
        for (double v : {e.x1, e.y1, e.xj, e.yj, e.x3, e.y3, e.dFreeArea, e.dFreeTensile, e.dBond,
                         e.dDiameter, e.dPrestress, e.dSpacing})
            Num(s, v);
        s += "\n";
    }
    Int(s, static_cast<int>(piles.size()));
    s += "\n";
    for (const auto& e : piles) {
        for (double v : {e.x1, e.y1, e.x2, e.y2, e.dArea, e.dShear, e.dTensile, e.dSpacing})
            Num(s, v);
        s += "\n";
    }
    Int(s, static_cast<int>(walls.size()));
    s += "\n";
    for (const auto& e : walls) {
        for (double v : {e.x1, e.y1, e.x2, e.y2, e.dThickness, e.dShear})
            Num(s, v);
        s += "\n";
    }
    Int(s, static_cast<int>(geotextiles.size()));
    s += "\n";
    for (const auto& e : geotextiles) {
        for (double v : {e.x1, e.y1, e.x2, e.y2, e.dTensile})
            Num(s, v);
        s += "\n";
    }
    // 3
    Int(s, static_cast<int>(strips.size()));
    s += "\n";
    for (const auto& q : strips) {
        Int(s, q.nKind);
        for (double v : {q.x1, q.y1, q.x2, q.y2, q.p1, q.p2, q.t1, q.t2})
            Num(s, v);
        s += "\n";
    }
    Int(s, static_cast<int>(pointLoads.size()));
    s += "\n";
    for (const auto& f : pointLoads) {
        Num(s, f.x);
        Num(s, f.y);
        Int(s, f.nDirection);
        Num(s, f.dMagnitude);
        s += "\n";
    }
    // 4
    Int(s, static_cast<int>(water.size()));
    s += "\n";
    for (const auto& w : water) {
        for (double v : {w.x1, w.y1, w.x2, w.y2})
            Num(s, v);
        s += "\n";
    }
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
    std::vector<QVSolverPoint> r(p.rbegin(), p.rend());
    for (auto& q : r)
        q.x = -q.x;
    return r;
}

std::vector<double> Reversed(std::vector<double> v)
{
    return std::vector<double>(v.rbegin(), v.rend());
}

Model Mirror(const Model& m)
{
    Model r = m;
    r.outline = MirrorPoints(m.outline);
    r.soils.assign(m.soils.rbegin(), m.soils.rend());
    for (auto& l : r.inner) {
        l.x1 = -l.x1;
        l.x2 = -l.x2;
    }
    for (auto& e : r.nails) {
        e.x1 = -e.x1;
        e.x2 = -e.x2;
    }
    for (auto& e : r.anchors) {
        e.x1 = -e.x1;
        e.xj = -e.xj;
        e.x3 = -e.x3;
    }
    for (auto& e : r.piles) {
        e.x1 = -e.x1;
        e.x2 = -e.x2;
    }
    for (auto& e : r.walls) {
        e.x1 = -e.x1;
        e.x2 = -e.x2;
    }
    for (auto& e : r.geotextiles) {
        e.x1 = -e.x1;
        e.x2 = -e.x2;
    }
    for (auto& q : r.strips) {
        if (q.nKind == 0) {
            // Reversed, so the pressure stays on the right of the direction;
            // the traction follows the reversed direction.
            const StripLoadRecord o = q;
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
        if (f.nDirection == 2)
            f.nDirection = 3;
        else if (f.nDirection == 3)
            f.nDirection = 2;
    }
    for (auto& w : r.water) {
        w.x1 = -w.x1;
        w.x2 = -w.x2;
    }
    r.facing = m.facing == 0 ? 1 : 0;
    return r;
}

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
    m_dir = (fs::temp_directory_path() / ("qv_solver_" + tag + "_" + std::to_string(::getpid()))).string();
    fs::create_directories(m_dir);
    fs::current_path(m_dir);
}

TempDir::~TempDir()
{
    namespace fs = std::filesystem;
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

double ThrustOf(const Model& m, const std::string& section7)
{
    Interface i;
    i.ReadPushForce(m.Sections1to5() + section7);
    return i.PushForce();
}

Model SimpleSlope(double h, Soil soil, int slices)
{
    Model m;
    m.outline = {{-20.0, h}, {0.0, h}, {2.0 * h, 0.0}, {2.0 * h + 30.0, 0.0}};
    m.soils = {soil, soil, soil};
    m.slices = slices;
    m.lowest = -h;
    return m;
}

}  // namespace soltest

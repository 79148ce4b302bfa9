// PushForceModel.h — CQVPushForceModel, the residual sliding thrust.
// Internal to CBrennik.
#pragma once

#include "StabilityModel.h"

#include <vector>

struct ForceItem
{
    double x, y;  // crossing point
    int nIndex;   // index of the reinforcement in its model list
};

struct SliceForce
{
    int nKind;    // 1 nail, 2 anchor, 3 retaining wall, 4 anti-slide pile, 5 geotextile, 6 none
    double x, y;  // crossing point
    int nIndex;
};

class CQVPushForceModel : public CQVStabilityModel
{
public:
    CQVPushForceModel() = default;
    ~CQVPushForceModel() override = default;

    // Thrusts in force per metre of section (the module labels them kN);
    // 10000.0, the solver's "no valid surface", for a surface that cannot be
    // sliced.
    double CalcArcThrust(double x1, double x2, double r);
    double CalcPLineThrust(const std::vector<QVSolverPoint>& pts);
    double CalcJointPLineThrust(const std::vector<QVSolverPoint>& pts, const std::vector<double>& c,
                                const std::vector<double>& phi);

    double m_dSpecifiedFs = 0.0;
    std::vector<ForceItem> m_NailItems;
    std::vector<ForceItem> m_AnchorItems;
    std::vector<ForceItem> m_PileItems;
    std::vector<ForceItem> m_WallItems;
    std::vector<ForceItem> m_GeoTextileItems;
    std::vector<SliceForce> m_pSliceForces;

    // Steps of CalcArcThrust, public for the tests.
    void CollectArcCrossings(double x1, double x2, double r);
    void AdjustSliceCount();
    void AssignForcesToSlices();
    // Transfer from the head (the upslope end in the sliding sense) to the
    // toe, for either facing; with circle true the nails and
    // anchors of the slices reduce the thrust.
    double TransferThrust(bool circle);
    // Reduction of the thrust at a slice by the nail or anchor it holds.
    double Reduction(int slice) const;
};

// SolverConstants.h — the solver's stored constants, kept as the stored
// values (not the exact π) so results match those of earlier releases.
#pragma once

namespace qvsolver {
constexpr double kPi = 3.1415926;
constexpr double kTwoPi = 6.2831852;
constexpr double kDegToRad = 0.017453292222222222;
constexpr double kNoSurface = 10000.0;   // "no valid surface"
constexpr double kNoWater = -10000.0;    // no water at a slice
}  // namespace qvsolver

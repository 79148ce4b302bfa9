// SolverConstants.h — the solver's stored constants, kept as the stored
// values (not the exact π) so results match those of earlier releases.
#pragma once

namespace qvsolver {
constexpr double kPi = 3.1415926;
constexpr double kTwoPi = 6.2831852;
constexpr double kDegToRad = 0.017453292222222222;
constexpr double kNoSurface = 10000.0;   // "no valid surface"
constexpr double kNoWater = -10000.0;    // no water at a slice

// An iteration has converged when the relative change of a factor between
// two steps, or the spread of the simplex's values about their mean, falls
// below this.
constexpr double kConvergence = 0.0001;
// The simplex polish of the genetic algorithm's best individual: its start
// step and iteration limit.
constexpr double kPolishStep = 4.0;
constexpr int kPolishIterations = 100;
}  // namespace qvsolver

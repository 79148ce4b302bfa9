// SolverPoint.h — the solver's own plane point.
//
// In place of the framework's QVPoint2<double>: the solver is standard C++
// only, so it carries this small value type. It is internal: the public
// header only forward-declares it.
#pragma once

struct QVSolverPoint
{
    double x = 0.0;
    double y = 0.0;
};

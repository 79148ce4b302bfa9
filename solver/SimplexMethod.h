// SimplexMethod.h — CQVSimplexMethod, the Nelder-Mead simplex minimiser.
#pragma once

#include "QVStabilityInterface.h"  // DrawFunction

class CQVSimplexMethod
{
public:
    CQVSimplexMethod();
    virtual ~CQVSimplexMethod();
    CQVSimplexMethod(const CQVSimplexMethod&) = delete;
    CQVSimplexMethod& operator=(const CQVSimplexMethod&) = delete;

    // Minimises m_pObjective over n variables from the n values in x with the
    // start step `step` and the iteration limit `limit`. Writes the result
    // point to x and returns its objective value: the pair is consistent, so a
    // search's reported factor is the factor of its reported surface. Passing
    // the limit is reported through SolverMessage.
    // n < 1 or no objective: returns 10000.0 and leaves x as it is. Throws nothing.
    double Minimize(int n, double step, double* x, int limit);

    // Objective of x with m_pContext; a value that is not finite counts as
    // 10000.0, "no valid surface" (a NaN would break the high/low choice). Calls m_pDrawFunction (when set) with
    // (x, value, m_pUser1, m_pUser2) before returning.
    double Evaluate(double* x);

    // The owner fills the fields before Minimize.
    double (*m_pObjective)(double* x, void* context);
    DrawFunction m_pDrawFunction;   // null after construction
    void* m_pContext;
    void* m_pUser1;
    void* m_pUser2;
};

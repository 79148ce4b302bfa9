// SimplexMethod.h — CQVSimplexMethod, the Nelder-Mead simplex minimiser (Part 1.104).
#pragma once

// The solver's drawing callback (Part 1.101). The same typedef appears in the
// public interface header; identical typedefs may be repeated in C++.
// x is the optimiser's own work vector: the callee may read it during the call
// only, must not write it and must not keep the pointer (issue 3 reading 30).
typedef void (*DrawFunction)(double* x, double f, void* user1, void* user2);

class CQVSimplexMethod
{
public:
    CQVSimplexMethod();
    virtual ~CQVSimplexMethod();
    CQVSimplexMethod(const CQVSimplexMethod&) = delete;
    CQVSimplexMethod& operator=(const CQVSimplexMethod&) = delete;

    // Minimises m_pObjective over n variables from the n values in x with the
    // start step `step` and the iteration limit `limit` (Part 1.104). Writes the
    // result point to x and returns its objective value: the pair is consistent
    // (issue 3 mend B12), i.e. the return value is the objective of the point
    // left in x. Passing the limit is reported through SolverMessage.
    // n < 1 or no objective: returns 10000.0 and leaves x as it is. Throws nothing.
    double Minimize(int n, double step, double* x, int limit);

    // Objective of x with m_pContext; a value that is not finite counts as
    // 10000.0 (issue 3 mend A3). Calls m_pDrawFunction (when set) with
    // (x, value, m_pUser1, m_pUser2) before returning.
    double Evaluate(double* x);

    // Fields in the Part's order. The owner fills them before Minimize.
    double (*m_pObjective)(double* x, void* context);
    DrawFunction m_pDrawFunction;   // null after construction
    void* m_pContext;
    void* m_pUser1;
    void* m_pUser2;
};

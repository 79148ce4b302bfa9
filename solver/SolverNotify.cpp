#include "SolverNotify.h"

namespace {
// One receiver per process; the solver runs on the caller's single thread.
SolverMessageFunction g_solverMessage = nullptr;
}

void SetSolverMessageFunction(SolverMessageFunction f)
{
    g_solverMessage = f;
}

void SolverMessage(const char* text, const char* caption)
{
    if (g_solverMessage)
        g_solverMessage(text ? text : "", caption ? caption : "");
}

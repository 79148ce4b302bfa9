// SolverNotify.h — the solver's message notifier.
//
// The solver shows no window of its own: every message box it would show (the
// simplex iteration limit, the genetic algorithm's allocation failures and its
// result box) goes through SolverMessage with its text in UTF-8. The host (the
// slope module) installs a receiver once per process with
// SetSolverMessageFunction (public header) and routes it to its own message
// box; tests install a recorder. With no receiver installed the message is
// dropped. SolverMessage is internal to the library.
#pragma once

#include "QVStabilityInterface.h"

// Passes one message to the installed receiver, if any. The solver's messages
// have no caption of their own, so it passes "" and the receiver uses its own
// title. Null text or caption is passed on as "".
void SolverMessage(const char* text, const char* caption);

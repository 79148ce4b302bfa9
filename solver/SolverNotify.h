// SolverNotify.h — the solver's message notifier.
//
// The solver shows no window of its own (ARCHITECTURE.md, issue 3 reading 6).
// Every message box of the solver Parts (the simplex iteration limit, the
// genetic algorithm's allocation failures, the genetic algorithm's result box)
// goes through SolverMessage with its text exactly as the Part gives it, in
// UTF-8. The host (the slope module) installs a receiver once per process and
// routes it to its own message box; tests install a recorder. With no
// receiver installed the message is dropped.
#pragma once

#if defined(__GNUC__)
#define CBRENNIK_NOTIFY_API __attribute__((visibility("default")))
#else
#define CBRENNIK_NOTIFY_API
#endif

// text: the message in UTF-8. caption: the Parts give no caption, so the
// solver passes "" (never null); the receiver uses its own title then.
typedef void (*SolverMessageFunction)(const char* text, const char* caption);

// Installs f as the process-wide receiver; null removes it (messages are then dropped).
CBRENNIK_NOTIFY_API void SetSolverMessageFunction(SolverMessageFunction f);

// Passes one message to the installed receiver, if any. Null text or caption
// is passed on as "".
CBRENNIK_NOTIFY_API void SolverMessage(const char* text, const char* caption);

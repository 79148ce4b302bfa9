#pragma once
// The host's run: the application object and profile, the platform library
// and the analysis modules, the main frame, the document templates, the
// files of the command line, the automation steps and the event loop.

#include "QVKWArgs.h"

// The exit status: 0, 1 when loading failed or a step failed.
int QVKWRun(int argc, char** argv, const QVKWArgs& args);

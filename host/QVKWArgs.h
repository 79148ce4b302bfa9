#pragma once
// The host's command line: files to open, then automation steps in the order given.

#include <string>
#include <vector>

struct QVKWStep
{
    enum Kind { Command, Play, Save, Snapshot, Quit };
    Kind kind = Quit;
    unsigned id = 0;  // Command: 1..65535
    std::string path; // Play, Save, Snapshot
};

struct QVKWArgs
{
    std::vector<std::string> files; // opened first, in order
    std::vector<QVKWStep> steps;
};

// FALSE with a one-line reason in *pError for an unknown option, a missing
// argument or a command id outside 1..65535.
bool QVKWParseArgs(int argc, char** argv, QVKWArgs* pArgs, std::string* pError);

// The usage text (ends with a line feed).
const char* QVKWUsage();

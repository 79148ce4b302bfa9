// qvkw: the host program. Loads the platform library and the analysis
// modules by name, makes the main frame and the document templates from their
// entry points, opens the files of the command line and runs the automation
// steps, then the event loop.
#include "QVKWArgs.h"
#include "QVKWHost.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QVKWArgs args;
    std::string error;
    if (!QVKWParseArgs(argc, argv, &args, &error))
    {
        std::fprintf(stderr, "qvkw: %s\n%s", error.c_str(), QVKWUsage());
        return 2;
    }
    return QVKWRun(argc, argv, args);
}

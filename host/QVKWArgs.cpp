/*
 * Sorts the command line into a list of files and a list of steps in one pass from left to right.
 * Files and options may be mixed: each list keeps its own order, but not how the two were
 * interleaved. Only the form of arguments is checked here, not whether a file exists. After a
 * failure the result still holds what was read before the bad argument.
 */
#include "QVKWArgs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* QVKWUsage()
{
    return "usage: qvkw [FILE.pre ...] [STEP ...]\n"
           "  Opens the files in order (with none, a new drawing), then runs the steps in order,\n"
           "  each once the one before has finished and the program is idle:\n"
           "    --command ID       send menu command ID (1-65535) to the main window\n"
           "    --play FILE        type the command file FILE into the active drawing\n"
           "    --save FILE        save the active drawing as FILE\n"
           "    --snapshot FILE    write a PNG picture of the main window to FILE\n"
           "    --quit             end without asking about unsaved changes\n"
           "  Exit status: 0, 1 when a step failed, 2 for a bad command line.\n"
           "  Without a display, run with QT_QPA_PLATFORM=offscreen.\n";
}

namespace {

bool ParseId(const char* text, unsigned* pId)
{
    if (!*text)
        return false;
    // Digits only, because strtoul itself would also take leading spaces and a sign; "007" passes
    // as 7.
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    // strtoul does not clear errno, so an old ERANGE would reject a good id.
    errno = 0;
    const unsigned long value = std::strtoul(text, nullptr, 10);
    if (errno == ERANGE || value < 1 || value > 65535)
        return false;
    *pId = static_cast<unsigned>(value);
    return true;
}

} // namespace

bool QVKWParseArgs(int argc, char** argv, QVKWArgs* pArgs, std::string* pError)
{
    *pArgs = QVKWArgs();
    bool bOptionsEnd = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An empty argument and a lone "-" count as files, as does everything after "--".
        if (bOptionsEnd || arg.empty() || arg[0] != '-' || arg == "-")
        {
            pArgs->files.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            bOptionsEnd = true;
            continue;
        }
        QVKWStep step;
        // A new step already has the kind Quit, so it is added unchanged.
        if (arg == "--quit")
        {
            pArgs->steps.push_back(step);
            continue;
        }
        if (arg == "--command")
            step.kind = QVKWStep::Command;
        else if (arg == "--play")
            step.kind = QVKWStep::Play;
        else if (arg == "--save")
            step.kind = QVKWStep::Save;
        else if (arg == "--snapshot")
            step.kind = QVKWStep::Snapshot;
        else
        {
            *pError = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc)
        {
            *pError = arg + " needs an argument";
            return false;
        }
        // The next argument is taken whatever it looks like: "--save --quit" saves to a file named
        // "--quit".
        const char* value = argv[++i];
        if (step.kind == QVKWStep::Command)
        {
            if (!ParseId(value, &step.id))
            {
                *pError = std::string("--command needs an id from 1 to 65535, not \"") + value + "\"";
                return false;
            }
        }
        else
        {
            if (!*value)
            {
                *pError = arg + " needs a file name";
                return false;
            }
            step.path = value;
        }
        pArgs->steps.push_back(step);
    }
    return true;
}

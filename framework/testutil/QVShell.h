#pragma once
// The output of a shell command, for tests that ask an independent program
// (Debian's own python3 readers, the office converter) about a file the
// system wrote.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qvtest {

// Debian's python3, where Debian's python3-* packages live, whatever comes
// first on PATH.
constexpr const char* kPython = "/usr/bin/python3";

// Standard output of cmd; *status, when asked for, its exit status (-1 when it
// did not start or did not exit).
inline std::string ShellOutput(const std::string& cmd, int* status = nullptr)
{
    std::string out;
    if (status) *status = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

}  // namespace qvtest

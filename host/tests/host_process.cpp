/*
 * Runs a program in a forked child whose output goes to files in a temporary folder, then waits
 * and reads them into a Result. With files instead of pipes, the child cannot block on a full pipe
 * while the parent waits. The folder doubles as the child's default home and is removed when Run
 * returns.
 */
#include "host_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qvhost {

TempDir::TempDir()
{
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/qvkwtestXXXXXX";
    m_path = mkdtemp(tmpl);
}

TempDir::~TempDir()
{
    const std::string cmd = "rm -rf '" + m_path + "'";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", m_path.c_str());
}

std::string Program()
{
    return QVKW_PROGRAM;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

Result Run(const std::vector<std::string>& args, const std::string& program, const std::vector<std::string>& env)
{
    TempDir home;
    const std::string outPath = home.File("stdout"), errPath = home.File("stderr");
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        setenv("HOME", home.Path().c_str(), 1);
        // Applied after the defaults, so an entry such as HOME=/x replaces them; putenv keeps the
        // pointer, hence the copy.
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails; 127 then becomes the Result's status.
        _exit(127);
    }
    Result r;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal leaves r.status at -1.
    if (WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

} // namespace qvhost

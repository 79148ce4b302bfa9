#pragma once
// Runs the built host program as a child process, headless, with its own
// profile folder, and collects its exit status and output.
#include <string>
#include <vector>

namespace qvhost {

struct Result
{
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out, err;
};

// A fresh folder under /tmp, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The program's path (a compile definition of the test).
std::string Program();

// Runs the program (or another one copied elsewhere) with the arguments;
// the profile goes to a fresh folder unless env names one.
Result Run(const std::vector<std::string>& args, const std::string& program = Program(),
           const std::vector<std::string>& env = {});

std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);

} // namespace qvhost

// The batch road end to end: the program, headless, plays a command file of
// N separate lines, saves the drawing and quits. Time and the child's peak
// memory (maximum resident set) per N; time and memory should both grow
// linearly with N.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A fresh folder for the file, the drawing and the program's profile.
fs::path MakeFolder()
{
    std::string pattern = (fs::temp_directory_path() / "qv_play_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// N lines of two points each, over a grid, each input ended by a blank and
// the command by a second blank.
void WriteLines(const fs::path& path, int n)
{
    std::ofstream out(path);
    for (int i = 0; i < n; ++i)
    {
        const int x = (i % 100) * 3, y = (i / 100) * 2;
        out << "line " << x << ',' << y << ' ' << x + 2 << ',' << y + 1 << "  \n";
    }
}

// Runs the program; the exit status, or -1; the child's peak memory in KB.
int Run(const fs::path& folder, const fs::path& commands, const fs::path& drawing, long* pMaxRssKb)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        freopen("/dev/null", "w", stdout);
        execl(QVKW_PATH, QVKW_PATH, "--play", commands.c_str(), "--save", drawing.c_str(), "--quit",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return -1;
    *pMaxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_PlayLines(benchmark::State& state)
{
    const int n = (int)state.range(0);
    const fs::path folder = MakeFolder();
    if (folder.empty())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path commands = folder / "lines.txt";
    const fs::path drawing = folder / "lines.pre";
    WriteLines(commands, n);
    long maxRss = 0;
    for (auto _ : state)
    {
        fs::remove(drawing);
        if (Run(folder, commands, drawing, &maxRss) != 0 || !fs::exists(drawing))
        {
            state.SkipWithError("the program failed or saved nothing");
            break;
        }
    }
    state.counters["maxrss_MB"] = maxRss / 1024.0;
    state.counters["pre_MB"] = fs::exists(drawing) ? fs::file_size(drawing) / 1048576.0 : 0.0;
    state.counters["lines"] = n;
    fs::remove_all(folder);
}
// One run each: the largest takes minutes before the work scales.
BENCHMARK(BM_PlayLines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
} // namespace

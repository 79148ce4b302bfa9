#pragma once
// What every loader's fuzz target shares: one application object on the
// offscreen platform for the whole process (windows and fonts need the
// toolkit), drive folders and the profile in a fresh temporary folder so
// that nothing of the user's is read or written, message boxes recorded,
// modal loops answered with their cancel result, and each input handed over
// as a file, as the program gets it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

namespace qvfuzz
{
class CCancelEveryLoop : public CQVModalAnswerer
{
public:
    int RunModal(CQVModalRequest& request) override { return request.m_nCancelResult; }
};

class Process
{
public:
    static Process& Get(const char* name)
    {
        static Process* p = new Process(name); // lives until exit, as the program's application does
        return *p;
    }

    // Writes one input to this process's input file (its own folder: several
    // fuzz jobs run side by side) and answers the path.
    const std::string& Write(const uint8_t* data, size_t size)
    {
        if (FILE* f = std::fopen(m_input.c_str(), "wb"))
        {
            if (size && std::fwrite(data, 1, size, f) != size)
                Fail("could not write the input file");
            std::fclose(f);
        }
        else
            Fail("could not open the input file");
        return m_input;
    }
    const std::string& Folder() const { return m_dir; }

    // Ends the input as a finding: libFuzzer keeps it as a crash.
    [[noreturn]] static void Fail(const char* what)
    {
        std::fprintf(stderr, "fuzz finding: %s\n", what);
        std::fflush(stderr);
        __builtin_trap();
    }

private:
    explicit Process(const char* name)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Under TMPDIR when set: an input that crashes leaves its folder, and
        // the script points TMPDIR at a folder it clears.
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qvfuzz-XXXXXX";
        const char* dir = mkdtemp(tmpl.data());
        if (!dir)
            Fail("no temporary folder");
        m_dir = dir;
        m_input = m_dir + "/input";
        std::snprintf(m_arg0, sizeof m_arg0, "%s", name);
        m_argv[0] = m_arg0;
        m_argv[1] = nullptr;
        m_app = new CWinApp(name);
        AfxWinInit(m_argc, m_argv);
        AfxSetNumericLocaleC();
        AfxSetDriveFolder('c', m_dir.c_str());
        AfxSetDriveFolder('d', m_dir.c_str());
        std::free((void*)m_app->m_pszProfileName);
        m_app->m_pszProfileName = strdup((m_dir + "/profile.ini").c_str());
        AfxSetModalAnswerer(&m_answerer);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Get(nullptr).m_dir, ec);
        });
    }

    std::string m_dir, m_input;
    int m_argc = 1;
    char m_arg0[64];
    char* m_argv[2];
    CWinApp* m_app = nullptr;
    CCancelEveryLoop m_answerer;
};
} // namespace qvfuzz

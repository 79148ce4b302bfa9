// ShellExecute: what it refuses, and that a headless run starts nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include "fw_shell.h"

TEST(ShellExecute, RefusalsAndHeadlessOpen)
{
    char tmpl[] = "/tmp/fw-shell-XXXXXX";
    const int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    std::fclose(fdopen(fd, "w"));
    EXPECT_EQ((intptr_t)ShellExecute(nullptr, "print", tmpl, nullptr, nullptr, 1), 31);
    EXPECT_EQ((intptr_t)ShellExecute(nullptr, "open", "/nonexistent/Report.docx", nullptr, nullptr, 1), 2);
    // No application object here: handed on is answered, nothing is started.
    EXPECT_GT((intptr_t)ShellExecute(nullptr, "open", tmpl, nullptr, nullptr, 1), 32);
    std::remove(tmpl);
}

// The opener's answer decides: a failure at once is "no program", a success
// or an opener still running (the viewer in the foreground) is "opened".
TEST(ShellExecute, TheOpenersAnswerDecides)
{
    char dir[] = "/tmp/fw-opener-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string file = std::string(dir) + "/Report.docx";
    std::fclose(std::fopen(file.c_str(), "w"));
    struct Case
    {
        const char* script;
        bool opened;
    } cases[] = {{"exit 3", false}, {"exit 0", true}, {"sleep 3", true}};
    for (const Case& c : cases)
    {
        const std::string opener = std::string(dir) + "/opener";
        FILE* f = std::fopen(opener.c_str(), "w");
        std::fprintf(f, "#!/bin/sh\n%s\n", c.script);
        std::fclose(f);
        chmod(opener.c_str(), 0755);
        EXPECT_EQ((intptr_t)FwShellOpenWith(opener.c_str(), file.c_str()) > 32, c.opened) << c.script;
    }
    EXPECT_EQ((intptr_t)FwShellOpenWith((std::string(dir) + "/missing").c_str(), file.c_str()), 31);
    const std::string cmd = std::string("rm -rf '") + dir + "'";
    (void)std::system(cmd.c_str());
}

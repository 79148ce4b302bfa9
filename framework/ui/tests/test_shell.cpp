// ShellExecute: what it refuses, and that a headless run starts nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

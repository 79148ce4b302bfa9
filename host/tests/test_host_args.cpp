// The host's command line as a user or a script types it: a bad one gets the
// usage text and status 2 before anything is loaded or opened.
#include <gtest/gtest.h>

#include "host_process.h"

TEST(HostArgs, BadCommandLinesGetTheUsageAndStatusTwo)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* reason; // part of the first line on stderr
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--play"}, "--play needs an argument"},
        {{"--save"}, "--save needs an argument"},
        {{"--snapshot"}, "--snapshot needs an argument"},
        {{"--command"}, "--command needs an argument"},
        {{"--command", "0"}, "1 to 65535"},
        {{"--command", "65536"}, "1 to 65535"},
        {{"--command", "-3"}, "1 to 65535"},
        {{"--command", "12x"}, "1 to 65535"},
        {{"--command", "99999999999999999999"}, "1 to 65535"},
        {{"--play", ""}, "needs a file name"},
        {{"drawing.pre", "--quit", "-x"}, "unknown option -x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const qvhost::Result r = qvhost::Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: qvkw"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

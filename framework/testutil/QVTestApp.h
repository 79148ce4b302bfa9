#pragma once
// The application object of the current test, for tests that need one but
// do not test it: the one that lives, else one made now that lasts until the
// test ends (the test executable's main destroys it then).
class CWinApp;

namespace qvtest {
CWinApp* TestApp(const char* pszName);
// Runs fn once, after the last test of the run, while the Qt application
// still lives: for a library's unload step, which a test process takes once,
// as a program does.
void AtRunEnd(void (*fn)());
}

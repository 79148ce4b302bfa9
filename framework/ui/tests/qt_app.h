#pragma once
// The one Qt application object of a test process (offscreen platform).
#include "fw_winapp.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>

namespace qvtest {

// Made once through AfxWinInit, as a program makes it. The environment asks
// for a numeric locale other than "C" first, so that the start-up has
// something to put right.
inline void EnsureQtApp()
{
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (std::setlocale(LC_NUMERIC, "C.UTF-8")) setenv("LC_NUMERIC", "C.UTF-8", 1);
    static int argc = 1;
    static char arg0[] = "FrameworkTests";
    static char* argv[] = {arg0, nullptr};
    AfxWinInit(argc, argv);
}

}  // namespace qvtest

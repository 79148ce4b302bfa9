"""The main frame's bars: their context menu, the window menu, cascade."""

import time

import xt

# Places in the main window of a fresh profile on a 1400 x 900 screen.
TOOLBAR_Y = 35
TOOL_BUTTONS = (24, 48, 163, 188, 511, 536)


def scenario_bar_menu_escape_repeatedly(app):
    """Right-click on a tool bar button shows the bars' menu; Escape closes it.

    Repeating it used to free the popup while its own loop still ran
    (heap use after free, or an abort in the Release build)."""
    app.start()
    for i in range(5):
        x = TOOL_BUTTONS[i % len(TOOL_BUTTONS)]
        app.click(x, TOOLBAR_Y, button=3)
        menu = app.wait_window(lambda w: w.id != app.main.id, 5, "the bars' menu")
        xt.check(menu.h > 100, "the bars' menu is too small: %r" % menu)
        app.key("Escape")
        app.wait_gone(menu)
        app.idle(settle=0.1)
        app.check_healthy()

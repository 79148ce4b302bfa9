"""Several documents: the window menu, cascade, which child is active."""

import os
import shutil
import time

import xt

MENU_WINDOW = (462, 8)      # 窗口 of a drawing's menu bar
PARK = (1250, 35)
MDI_AREA = (210, 52, 1395, 722)


def open_two_copies(app, example, what):
    """Opens first.EXT and second.EXT, two copies of an example; the second
    is the active one."""
    src = os.path.join(xt.EXAMPLES, example)
    ext = os.path.splitext(example)[1]
    a = os.path.join(app.work, "first" + ext)
    b = os.path.join(app.work, "second" + ext)
    shutil.copy(src, a)
    shutil.copy(src, b)
    app.start(a, b)
    app.refresh_main()
    xt.check("second" in app.main.name, "the last %s opened is not active: %r" % (what, app.main.name))


def two_drawings(app):
    open_two_copies(app, "slope-outline.pre", "drawing")


def scenario_window_menu_lists_and_activates(app):
    two_drawings(app)
    app.click(*MENU_WINDOW)
    app.wait_window(lambda w: w.id != app.main.id, 5, "the window menu")
    # The list of open windows numbers them: "1" chooses the first.
    app.key("1")
    app.move(*PARK)
    app.idle()
    for w in app.popups():
        app.key("Escape")
        break
    app.idle()
    app.refresh_main()
    if "first" not in app.main.name:
        # Without numbers: the list ends the menu, the active window last.
        app.click(*MENU_WINDOW)
        app.wait_window(lambda w: w.id != app.main.id, 5, "the window menu")
        app.key("Up", "Up", "Return")
        app.move(*PARK)
        app.idle()
        app.refresh_main()
    xt.check("first" in app.main.name,
             "choosing the first window in 窗口 did not activate the first drawing (title %r): "
             "the menu has no list of open windows" % app.main.name)


def scenario_cascade_keeps_children_usable(app):
    two_drawings(app)
    app.click(*MENU_WINDOW)
    app.wait_window(lambda w: w.id != app.main.id, 5, "the window menu")
    app.key("c")
    app.move(*PARK)
    app.idle(settle=0.5)
    x0, y0, x1, y1 = MDI_AREA
    img = app.grab(x0, y0, x1 - x0, y1 - y0)
    white = img.count(lambda c: c == (255, 255, 255))
    share = white / float(img.w * img.h)
    # Two cascaded children with their white views cover most of the area.
    app.check_picture(share > 0.4, img, "cascade",
                      "after 层叠 the children's views cover %.0f%% of the area" % (share * 100))


# The slope module's Outlook bar with its first page open.
BUTTON_DRAW_SETTINGS = (46, 111)    # 绘图设定 on 基本设置
PAGE_HEADERS = ((30, 753), (30, 783), (30, 81))   # 定义材料, 模型绘制, back to 基本设置


def scenario_dialog_and_bar_keep_the_active_slope(app):
    """Closing a dialog of the bar and clicking page headers of the bar leave
    the active child as it was."""
    open_two_copies(app, "two-layer-water.slp", "model")
    for attempt in range(3):
        app.click(*BUTTON_DRAW_SETTINGS)
        dlg = app.dialog(None, 10)
        app.idle(settle=0.2)
        app.key("Escape")
        app.wait_gone(dlg)
        app.idle(settle=0.2)
        for h in PAGE_HEADERS[:2]:
            app.click(*h)
            app.idle(settle=0.2)
        app.click(*PAGE_HEADERS[2])
        app.move(*PARK)
        app.idle(settle=0.2)
        app.refresh_main()
        xt.check("second" in app.main.name,
                 "try %d: after a dialog of the bar and two page headers the active model is %r"
                 % (attempt + 1, app.main.name))

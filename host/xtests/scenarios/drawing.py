"""A new drawing in a real window: drawing, selecting, the view, properties, files."""

import os
import time

import xt

# Places in the main window of a fresh profile on a 1400 x 900 screen.
MENU_FILE = (46, 8)
MENU_EDIT = (100, 8)
MENU_MODIFY = (275, 8)
BUTTON_LINE = (511, 35)
BUTTON_PAN = (338, 35)
PARK = (1250, 35)          # over the tool bar's empty end: no crosshair in the view
VIEW = (210, 76, 1395, 722)   # below the logo at the top right
CORNER = (240, 110)           # the view's top left, away from the scenarios' line


def typed(app, *inputs):
    """Types inputs into the command window, each ended with a blank (Enter)."""
    for s in inputs:
        app.type(s + " ")
        app.idle(settle=0.1)


def menu(app, where, *keys):
    """Opens a menu of the menu bar by a click and chooses by mnemonic keys."""
    app.click(*where)
    app.wait_window(lambda w: w.id != app.main.id, 5, "the menu")
    app.key(*keys)
    app.move(*PARK)
    app.idle()


def draw_line(app, pointer_visits_view=True):
    """A new drawing with one line from (0,0) to (100,60), zoomed to it.

    Returns the line's ends on the screen, found from its pixels. Unless told
    not to, the pointer then passes through the view's empty top left corner,
    as a user's does, so that scenarios about other things do not hang on
    whether a typed command alone brings the view up to date (the typing
    scenario checks that)."""
    app.start()
    typed(app, "line", "0,0", "100,60")
    app.key("Escape")
    typed(app, "zoom", "e")
    app.move(*PARK)
    app.idle()
    if pointer_visits_view:
        app.move(*CORNER)
        app.idle(settle=0.1)
        app.move(*PARK)
        app.idle()
    img = app.grab()
    ink = ink_points(img, VIEW)
    xt.check(len(ink) > 300, "the typed line is not drawn after 'zoom e' (%d dark pixels)" % len(ink))
    # The ends: left in the lower half, right in the upper half (a crosshair
    # left in the top left corner lies in neither place).
    mid = (VIEW[1] + VIEW[3]) // 2
    a = min(p for p in ink if p[1] > mid)
    b = max(p for p in ink if p[1] < mid)
    return a, b


def ink_points(img, box):
    x0, y0, x1, y1 = box
    pts = []
    for y in range(y0, y1):
        row = img.data[(y * img.w + x0) * 4:(y * img.w + x1) * 4]
        for i in range(0, len(row), 4):
            if row[i] < 100 and row[i + 1] < 100 and row[i + 2] < 100:
                pts.append((x0 + i // 4, y))
    return pts


def along(a, b, t):
    return int(a[0] + (b[0] - a[0]) * t), int(a[1] + (b[1] - a[1]) * t)


def band(a, b, t0, t1, pad=6):
    p, q = along(a, b, t0), along(a, b, t1)
    return (min(p[0], q[0]) - pad, min(p[1], q[1]) - pad, max(p[0], q[0]) + pad, max(p[1], q[1]) + pad)


def scenario_draw_by_typing_and_by_clicks(app):
    a, b = draw_line(app, pointer_visits_view=False)
    # By clicks: the line button, two points, Escape.
    before = app.grab()
    app.click(*BUTTON_LINE)
    app.idle()
    app.click(400, 150)
    app.click(700, 300)
    app.key("Escape")
    app.move(*PARK)
    app.idle()
    after = app.grab()
    n = len(ink_points(after, (450, 170, 650, 280)))
    app.check_picture(n > 100, after, "clicked-line", "the line drawn by clicks is not there (%d dark pixels)" % n,
                      before=before)


def scenario_undo_and_redo(app):
    a, b = draw_line(app)
    box = band(a, b, 0.2, 0.8)
    n0 = len(ink_points(app.grab(), box))
    # Through the menu: 编辑 -> 撤消(&U), 重做(&R).
    menu(app, MENU_EDIT, "u")
    img = app.grab()
    n1 = len(ink_points(img, box))
    app.check_picture(n1 < n0 // 10, img, "undone", "undo left the line (%d of %d pixels)" % (n1, n0))
    menu(app, MENU_EDIT, "r")
    img = app.grab()
    n2 = len(ink_points(img, box))
    app.check_picture(n2 > n0 * 8 // 10, img, "redone", "redo did not bring the line back (%d of %d)" % (n2, n0))


def check_selected_line_shows(app, a, b, how):
    # The far part of the line, away from the grips and the pointer.
    box = band(a, b, 0.55, 0.8, pad=3)
    app.move(*PARK)
    app.idle()
    img = app.grab()
    n = len(ink_points(img, box))
    return n, img


def scenario_selected_line_stays_visible(app):
    """A selected line shows dotted, not in the background colour."""
    a, b = draw_line(app)
    box = band(a, b, 0.55, 0.8, pad=3)
    n0 = len(ink_points(app.grab(), box))
    # By a click on the line.
    app.click(*along(a, b, 0.25))
    n, img = check_selected_line_shows(app, a, b, "click")
    app.check_picture(n > n0 // 4, img, "selected-by-click",
                      "the line selected by a click disappeared (%d of %d pixels)" % (n, n0))
    app.key("Escape")
    app.idle()
    # By a box around the whole line: a click at each corner, left to right.
    app.click(a[0] - 10, b[1] - 10)
    app.move(b[0] - 100, a[1] - 100)
    app.click(b[0] + 10, a[1] + 10)
    n, img = check_selected_line_shows(app, a, b, "box")
    app.check_picture(n > n0 // 4, img, "selected-by-box",
                      "the line selected by a box disappeared (%d of %d pixels)" % (n, n0))


def view_follows(app, start_command, label):
    a, b = draw_line(app)
    # A short level line away from the view's centre (the long one passes
    # through it, so a zoom about the centre leaves that one in place).
    typed(app, "line", "10,45", "30,45")
    app.key("Escape")
    app.move(*CORNER)
    app.idle(settle=0.1)
    app.move(*PARK)
    app.idle()
    sx = lambda wx: int(a[0] + (b[0] - a[0]) * wx / 100.0)
    sy = lambda wy: int(a[1] + (b[1] - a[1]) * wy / 60.0)
    level = (sx(10) - 3, sy(45) - 4, sx(30) + 3, sy(45) + 4)
    start_command()
    before = app.grab()
    placed = set(ink_points(before, level))
    xt.check(len(placed) > 50, "the level line is not drawn (%d pixels)" % len(placed))
    moved = []

    def during(i):
        if i in (4, 8):
            moved.append(app.grab())

    app.drag(800, 400, 650, 300, steps=10, pause=0.08, during=during)
    time.sleep(0.3)

    def still(img):
        return sum(1 for (x, y) in placed if max(img.pixel(x, y)) < 100)

    worst = max(still(m) for m in moved)
    app.check_picture(worst < len(placed) // 2, moved[-1], label,
                      "the view did not follow the drag (%d of %d pixels of a line still in place)"
                      % (worst, len(placed)), before=before)
    app.key("Escape")
    app.idle()


def scenario_pan_follows_the_drag(app):
    view_follows(app, lambda: (app.click(*BUTTON_PAN), app.idle()), "pan-drag")


def scenario_realtime_zoom_follows_the_drag(app):
    view_follows(app, lambda: (typed(app, "zoom", ""), app.idle()), "zoom-drag")


def open_properties(app):
    app.click(*MENU_MODIFY)
    app.idle(settle=0.2)
    app.key("Down", "Return")
    return app.dialog("修改属性")


def scenario_properties_sheet_captions_and_size(app):
    """The property sheet of a selected line: every tab has its caption from
    the start and the sheet keeps one size for all its pages."""
    a, b = draw_line(app)
    app.click(*along(a, b, 0.25))
    app.idle()
    dlg = open_properties(app)
    app.idle(settle=0.5)
    # The first tab's place (the active tab may carry a focus frame later).
    tabs0 = app.grab(4, 8, 32, 30, win=dlg)
    h0 = dlg.h
    # The first tab, then back to the line's (the next one).
    first_tab = (20, 22)
    app.click(*first_tab, win=dlg)
    app.idle(settle=0.3)
    d1 = app.wait_window(lambda w: w.id == dlg.id, 5, "the sheet")
    xt.check(d1.h == h0, "the sheet changed its height from %d to %d when its first page showed" % (h0, d1.h))
    app.key("ctrl+Tab")
    app.idle(settle=0.3)
    d2 = app.wait_window(lambda w: w.id == dlg.id, 5, "the sheet")
    tabs2 = app.grab(4, 8, 32, 30, win=d2)
    xt.check(d2.h == h0, "the sheet changed its height from %d to %d" % (h0, d2.h))
    app.check_picture(tabs2.differing(tabs0) < 10, tabs0, "tabs-at-open",
                      "the tabs at open differ from the tabs once every page was shown "
                      "(a caption appears only after a click)", before=tabs2)
    app.key("Escape")
    app.wait_gone(dlg)


def label_ink_ratio(img):
    """Width over height of the ink of the label left of the first edit box."""
    w = img.w
    def px(x, y):
        return img.pixel(x, y)
    # The first edit: a row with a long white run.
    for y in range(30, img.h - 10):
        run = 0
        for x in range(20, w - 10):
            if px(x, y) == (255, 255, 255):
                run += 1
                if run > 80:
                    left = x - run + 1
                    break
            else:
                run = 0
        else:
            continue
        # The edit spans about 18 px from here; the label sits left of it.
        xs, ys = [], []
        for yy in range(y - 2, y + 16):
            for xx in range(8, left - 4):
                if max(px(xx, yy)) < 110:
                    xs.append(xx)
                    ys.append(yy)
        if not xs:
            return None
        return (max(xs) - min(xs) + 1) / float(max(ys) - min(ys) + 1)
    return None


def scenario_properties_labels_show_no_ampersand(app):
    """The point fields of the line's page read "X:" and "Y:", not "&X:"."""
    a, b = draw_line(app)
    app.click(*along(a, b, 0.25))
    app.idle()
    dlg = open_properties(app)
    app.idle(settle=0.5)
    img = app.grab(win=dlg)
    r = label_ink_ratio(img)
    xt.check(r is not None, "no label found left of the first point field")
    # "X:" is about as wide as high (1.1-1.3 in the program's font); "&X:" twice that.
    app.check_picture(r < 1.7, img, "point-labels", "the point labels are too wide for \"X:\" "
                      "(width/height %.2f): a lone '&' shows" % r)
    app.key("Escape")
    app.wait_gone(dlg)


def file_dialog(app, keys):
    menu(app, MENU_FILE, keys)
    dlg = app.dialog(None, 10)
    app.idle(settle=0.3)
    return dlg


def scenario_save_as_and_reopen_through_the_file_dialog(app):
    a, b = draw_line(app)
    box = band(a, b, 0.2, 0.8)
    n0 = len(ink_points(app.grab(), box))
    path = os.path.join(app.work, "kept.pre")
    dlg = file_dialog(app, "a")                    # 另存为(&A)...
    app.type(path)
    app.key("Return")
    app.wait_gone(dlg)
    app.idle()
    xt.check(os.path.getsize(path) > 0, "save as wrote nothing")
    app.refresh_main()
    xt.check("kept.pre" in app.main.name, "the title does not name the saved file: %r" % app.main.name)
    menu(app, MENU_FILE, "c")                      # 关闭(&C)
    app.idle()
    img = app.grab()
    xt.check(len(ink_points(img, box)) < n0 // 10, "the drawing did not close")
    dlg = file_dialog(app, "o")                    # 打开(&O)...
    app.type(path)
    app.key("Return")
    app.wait_gone(dlg)
    app.move(*PARK)
    app.idle()
    app.refresh_main()
    xt.check("kept.pre" in app.main.name, "the reopened drawing is not active: %r" % app.main.name)
    img = app.grab()
    n = len(ink_points(img, box))
    app.check_picture(n > n0 * 8 // 10, img, "reopened", "the reopened drawing lacks its line (%d of %d)" % (n, n0))


def scenario_standard_dialogs_speak_the_programs_language(app):
    """The file dialog's own texts come from Qt's Chinese translation."""
    app.start()
    dlg = file_dialog(app, "o")
    name = dlg.name
    img = app.grab(win=dlg)
    app.key("Escape")
    app.wait_gone(dlg)
    english = [w for w in ("Open", "Save", "Look in", "File name", "Cancel") if w in name]
    app.check_picture(not english, img, "file-dialog", "the file dialog is titled in English: %r" % name)
    # The New dialog's buttons: "Cancel" is a long word, "取消" two square glyphs.
    menu(app, MENU_FILE, "n")
    dlg = app.dialog("新建")
    app.idle(settle=0.3)
    img = app.grab(win=dlg)
    app.key("Escape")
    app.wait_gone(dlg)
    xs, ys = [], []
    for y in range(img.h - 40, img.h - 4):
        for x in range(img.w * 2 // 3 + 20, img.w - 6):
            if max(img.pixel(x, y)) < 100:
                xs.append(x)
                ys.append(y)
    xt.check(xs, "no text on the New dialog's last button")
    ratio = (max(xs) - min(xs) + 1) / float(max(ys) - min(ys) + 1)
    app.check_picture(ratio < 3.0, img, "new-dialog", "the New dialog's last button reads like "
                      "\"Cancel\" (text %.1f times as wide as high), not \"取消\"" % ratio)


def scenario_properties_change_a_line(app):
    a, b = draw_line(app)
    box = band(a, b, 0.55, 0.8)
    app.click(*along(a, b, 0.25))
    app.idle()
    dlg = open_properties(app)
    app.idle(settle=0.5)
    # The line's page shows: its first field is the start's X. A new value
    # there moves the line's start, so the old line's far part is gone.
    img = app.grab(win=dlg)
    edit = None
    for y in range(30, img.h - 10):
        run = 0
        for x in range(20, img.w - 10):
            run = run + 1 if img.pixel(x, y) == (255, 255, 255) else 0
            if run > 80:
                edit = (x - 40, y + 4)
                break
        if edit:
            break
    xt.check(edit is not None, "no point field on the sheet")
    app.click(*edit, win=dlg, count=3)
    app.key("ctrl+a")
    app.type("-300")
    app.key("Return")
    app.wait_gone(dlg)
    app.key("Escape")             # unselected, the line shows whole
    app.move(*PARK)
    app.idle()
    img = app.grab()
    n = len(ink_points(img, box))
    app.check_picture(n < 20, img, "changed-line", "the line did not move after its start was changed (%d pixels left)" % n)
    moved = len(ink_points(img, VIEW))
    app.check_picture(moved > 200, img, "changed-line", "the changed line is not drawn (%d pixels)" % moved)

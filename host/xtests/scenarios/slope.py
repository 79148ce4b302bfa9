"""The slope model in a real window: the analysis, soils, the report."""

import time
import zlib

import xt

# The Outlook bar of a fresh profile: page headers when the first page is open.
PAGE_ANALYSIS = (30, 840)
PAGE_REPORT = (30, 869)
# With the analysis page open, its second button is the stability analysis.
BUTTON_ANALYSE = (46, 252)
VIEW = (160, 52, 1230, 820)


def open_example(app):
    app.start(app.copy_example("two-layer-water.slp"))
    xt.check("two-layer-water" in app.main.name, "title: %r" % app.main.name)


def results_window(app):
    for w in app.windows():
        if w.id != app.main.id and "计算结果" in w.name:
            return w
    return None


def scenario_analysis_paints_while_it_runs(app):
    """The results window and its waiting text are painted before the solver
    ends, and trial surfaces reach the screen during the run."""
    open_example(app)
    full = xt.Win(app.root, "", "", 0, 0, 1400, 900)
    app.click(*PAGE_ANALYSIS)
    app.idle()
    before = app.grab(win=full)
    app.move(*BUTTON_ANALYSE)
    app.xdo("click", "1")
    shots = []  # (time, picture, results window or None)
    t0 = time.time()
    stable_since = None
    # Until the results window has shown one unchanged picture for a second
    # and the program answers: the run is over then, whether it ran on the
    # interface thread or beside it.
    while time.time() - t0 < 20:
        res = results_window(app)
        img = app.grab(win=full)
        if shots and res is not None and img.data == shots[-1][1].data:
            stable_since = stable_since or time.time()
        else:
            stable_since = None
        shots.append((time.time() - t0, img, res))
        if stable_since and time.time() - stable_since > 1.0 and app.ping(0.05):
            break
    app.idle()
    res = app.wait_window(lambda w: "计算结果" in w.name, 10, "the results window")
    final = app.grab(win=full)
    fin_res = final.crop(res.x, res.y, res.w, res.h)
    behind = before.crop(res.x, res.y, res.w, res.h)
    xt.check(fin_res.differing(behind) > res.w * res.h // 4, "the results window is not painted at the end")

    # Once mapped, the window is painted: a window that shows what is behind
    # it for longer than a frame or two is the fault. Its first pictures
    # show the waiting text, unless the whole run fits between two shots.
    mapped = [s for s in shots if s[2] is not None]
    xt.check(mapped, "the results window never appeared during the run")
    t_map = mapped[0][0]

    def painted(s):
        return s[1].crop(res.x, res.y, res.w, res.h).differing(behind) > res.w * res.h // 4

    unpainted = [s for s in mapped if s[0] - t_map > 0.1 and not painted(s)]
    if unpainted:
        app.check_picture(False, unpainted[0][1], "results-unpainted",
                          "the results window was mapped but unpainted for %.1f s of the run "
                          "(%d of %d shots with it mapped)"
                          % (unpainted[-1][0] - t_map, len(unpainted), len(mapped)), before=before)
    final_at = next((s[0] for s in mapped
                     if s[1].crop(res.x, res.y, res.w, res.h).differing(fin_res) <= 50), None)
    waiting = [s for s in mapped if painted(s) and s[1].crop(res.x, res.y, res.w, res.h).differing(fin_res) > 50]
    long_run = final_at is not None and final_at - t_map > 0.3
    if long_run and not waiting:
        app.check_picture(False, mapped[0][1], "results-no-waiting-text",
                          "the results window showed no waiting text during a run of %.1f s"
                          % (final_at - t_map), before=before)

    # Trial surfaces: the view shows pictures other than the first and the last.
    x0, y0, x1, y1 = VIEW
    def view_key(img):
        v = img.crop(x0, y0, min(x1, res.x) - x0, y1 - y0)
        return zlib.crc32(v.data)
    first, last = view_key(before), view_key(final)
    middle = {view_key(s[1]) for s in shots} - {first, last}
    if long_run and not middle:
        app.check_picture(False, shots[len(shots) // 2][1], "no-trial-surface",
                          "no trial surface reached the screen during the run (%d shots)" % len(shots),
                          before=before)


PAGE_SOILS = (30, 110)            # 定义材料, with the analysis page open
PAGE_SOILS_FIRST = (30, 753)      # 定义材料, with the first page open
BUTTON_SOILS = (35, 141)          # 土层
BUTTON_REPORT = (80, 256)         # 计算报告(WORD格式), with the report page open
PAGE_REPORT_FIRST = (30, 869)
SOIL_ADD = (78, 248)              # 增加 in 定义土层
SOIL_OK = (150, 306)              # 确定
SOIL_ROW3 = (200, 75)             # a cell of the third row
RESULTS_OK = (40, 270)            # 确定 of the results window


def define_a_soil(app):
    app.click(*PAGE_SOILS_FIRST)
    app.idle()
    app.click(*BUTTON_SOILS)
    dlg = app.dialog("定义土层")
    app.idle(settle=0.3)
    empty = app.grab(win=dlg).pixel(*SOIL_ROW3)
    app.click(*SOIL_ADD, win=dlg)
    app.idle(settle=0.2)
    app.click(*SOIL_OK, win=dlg)
    app.wait_gone(dlg)
    app.idle()
    # The new soil is kept: the dialog shows a third row.
    app.click(*BUTTON_SOILS)
    dlg = app.dialog("定义土层")
    app.idle(settle=0.3)
    img = app.grab(win=dlg)
    app.check_picture(img.pixel(*SOIL_ROW3) != empty, img, "soils", "the added soil is not in the table")
    app.key("Escape")
    app.wait_gone(dlg)
    app.idle()


def analyse(app):
    app.click(*PAGE_ANALYSIS)
    app.idle()
    app.click(*BUTTON_ANALYSE)
    res = app.wait_window(lambda w: "计算结果" in w.name, 30, "the results window")
    app.idle(settle=0.5)
    return res


def make_report(app):
    app.click(*PAGE_REPORT_FIRST)
    app.idle()
    app.click(*BUTTON_REPORT)
    end = time.time() + 30
    path = None
    while time.time() < end and path is None:
        path = app.find_file("Report.docx")
        time.sleep(0.2)
    xt.check(path is not None, "no Report.docx was written")
    app.idle(settle=0.5)
    return path


def scenario_soil_analysis_and_report(app):
    open_example(app)
    define_a_soil(app)
    res = analyse(app)
    img = app.grab(win=res)
    dark = img.count(xt.is_dark)
    app.check_picture(dark > 200, img, "results", "the results window shows no text")
    app.click(*RESULTS_OK, win=res)
    app.wait_gone(res)
    app.idle()
    path = make_report(app)
    with open(path, "rb") as f:
        head = f.read(4)
    xt.check(head == b"PK\x03\x04", "Report.docx is not an Office Open XML package")
    for w in app.popups():        # a message about opening it, if any
        app.focus(w)
        app.key("Return")


def scenario_report_says_where_it_is_when_nothing_opens_it(app):
    """With no program for .docx the user learns where the report was written."""
    open_example(app)
    res = analyse(app)
    app.click(*RESULTS_OK, win=res)
    app.wait_gone(res)
    app.idle()
    before = [w.id for w in app.windows()]
    make_report(app)
    end = time.time() + 5
    told = None
    while time.time() < end and told is None:
        told = next((w for w in app.windows() if w.id not in before), None)
        time.sleep(0.2)
    xt.check(told is not None, "the report was written and nothing opened it, silently "
             "(the desktop was asked to open %r)" % [o for o in app.opened() if o])
    app.focus(told)
    app.key("Return")
    app.wait_gone(told)


def scenario_outlook_pages_have_no_horizontal_scroll_bar(app):
    open_example(app)
    # With page k open, the headers after it sit at the bottom, 29 px apart,
    # the last one centred at y 869; the page's buttons end above them.
    for k in range(6):
        if k > 0:
            app.click(30, 869 - 29 * (5 - k))
            app.move(700, 880)
            app.idle(settle=0.3)
        bottom = 869 - 29 * (5 - k) - 14 if k < 5 else 882
        strip = app.grab(0, bottom - 18, 146, 16)
        hist = strip.colours()
        app.check_picture(max(hist.values()) > strip.w * strip.h * 0.9, strip, "page-%d-bottom" % (k + 1),
                          "page %d of the bar shows something along its bottom edge (a scroll bar)" % (k + 1))


def new_document(app, kind_downs):
    """文件 -> 新建, then the kind of document by the arrow keys, Enter."""
    app.click(46, 8)
    app.wait_window(lambda w: w.id != app.main.id, 5, "the file menu")
    app.key("n")
    dlg = app.dialog("新建")
    app.idle(settle=0.3)
    return dlg


def scenario_new_slope_view_has_no_stale_crosshair(app):
    """With the pointer outside the view, a new slope view shows no crosshair."""
    app.xdo("mousemove", 1250, 35)
    app.start()
    dlg = new_document(app, 1)
    app.move(1250, 35)
    app.key("Down", "Return")
    app.wait_gone(dlg)
    app.idle(settle=0.5)
    app.refresh_main()
    xt.check("SLP" in app.main.name, "no new slope model: %r" % app.main.name)
    # The strip above the chart frame holds nothing but the crosshair's pieces, if any.
    img = app.grab(155, 52, 1140, 38)
    n = img.count(xt.is_dark)
    app.check_picture(n < 5, img, "stale-crosshair",
                      "the new slope view shows crosshair pieces (%d dark pixels) with the pointer outside it" % n)

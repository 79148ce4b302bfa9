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
    while time.time() - t0 < 8:
        res = results_window(app)
        shots.append((time.time() - t0, app.grab(win=full), res))
        if res is not None and len(shots) > 3 and app.ping(0.05):
            break
    app.idle()
    res = app.wait_window(lambda w: "计算结果" in w.name, 10, "the results window")
    final = app.grab(win=full)
    fin_res = final.crop(res.x, res.y, res.w, res.h)
    behind = before.crop(res.x, res.y, res.w, res.h)
    xt.check(fin_res.differing(behind) > res.w * res.h // 4, "the results window is not painted at the end")

    # The window's first painted picture must come before its final one: the
    # waiting text shows while the solver runs.
    painted = [s for s in shots if s[2] is not None
               and s[1].crop(res.x, res.y, res.w, res.h).differing(behind) > res.w * res.h // 4]
    mapped = [s for s in shots if s[2] is not None]
    xt.check(mapped, "the results window never appeared during the run")
    early = [s for s in painted if s[1].crop(res.x, res.y, res.w, res.h).differing(fin_res) > 50]
    if not early:
        app.check_picture(False, mapped[0][1], "results-unpainted",
                          "the results window was never painted with its waiting text during the run "
                          "(%d shots with it mapped, %d painted, none before the result)"
                          % (len(mapped), len(painted)), before=before)

    # Trial surfaces: the view shows pictures other than the first and the last.
    x0, y0, x1, y1 = VIEW
    def view_key(img):
        v = img.crop(x0, y0, min(x1, res.x) - x0, y1 - y0)
        return zlib.crc32(v.data)
    first, last = view_key(before), view_key(final)
    middle = {view_key(s[1]) for s in shots} - {first, last}
    if not middle:
        app.check_picture(False, shots[len(shots) // 2][1], "no-trial-surface",
                          "no trial surface reached the screen during the run (%d shots)" % len(shots),
                          before=before)

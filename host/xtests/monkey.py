#!/usr/bin/python3
"""A seeded random-input run against the program in a real window.

    monkey.py BUILD_DIR OUT_DIR --target slope|drawing [--seed N] [--seconds S]
    monkey.py BUILD_DIR OUT_DIR --replay LOG

Clicks and drags are weighted towards the menu bar, the tool bars and the
docked bars; keys, typed commands and Escape come often; dialogs are answered.
Every input stays inside the program's own windows. The run fails on a crash,
a sanitizer report, or an event loop that does not answer a _NET_WM_PING for
30 s; it then leaves its event log (seed and events, one JSON object a line),
which --replay plays again. A clean exit of the program (its own quit) is
logged and the program is started again.
"""

import argparse
import json
import os
import random
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import xt  # noqa: E402

ANSWER_TIMEOUT = 30

# Regions of the main window on a 1400 x 900 screen, with their weights.
REGIONS = (
    ("menubar", 22, (0, 0, 560, 18)),
    ("toolbar", 22, (0, 24, 1240, 46)),
    ("leftbar", 18, (0, 50, 200, 720)),
    ("cmdwin", 6, (0, 725, 1400, 880)),
    ("view", 12, (205, 52, 1395, 720)),
)
TYPED = ("line", "0,0", "10,10", "20,5", "circle", "5,5", "3", "zoom", "e", "a", "p",
         "rectangle", "move", "copy", "erase", "undo", "redo", "select", "pan", "arc",
         "point", "text", "offset", "trim", "extend", "mirror", "all", "1,1", "@5,0", "u")
KEYS = ("Return", "Tab", "Delete", "BackSpace", "Up", "Down", "Left", "Right", "space",
        "a", "e", "l", "c", "1", "2", "ctrl+z", "ctrl+y", "ctrl+a", "ctrl+c", "alt+0", "alt+1")
# Dialogs whose answer may open something that never ends by itself.
FILE_DIALOG_WORDS = ("打开", "保存", "另存", "导入", "导出", "Open", "Save", "打印", "Print", "选择", "浏览")


def pick_region(rng):
    total = sum(w for _, w, _ in REGIONS)
    r = rng.uniform(0, total)
    for name, w, box in REGIONS:
        r -= w
        if r <= 0:
            return name, box
    return REGIONS[-1][0], REGIONS[-1][2]


def make_event(rng):
    """One random input, as data, so a log can be played again."""
    r = rng.random()
    if r < 0.14:
        return {"k": "key", "keys": ["Escape"]}
    if r < 0.26:
        return {"k": "key", "keys": [rng.choice(KEYS)]}
    if r < 0.36:
        return {"k": "type", "text": rng.choice(TYPED) + " "}
    name, (x0, y0, x1, y1) = pick_region(rng)
    x, y = rng.randint(x0, x1), rng.randint(y0, y1)
    if r < 0.46 and name in ("view", "leftbar"):
        return {"k": "drag", "at": name, "p": [x, y, rng.randint(x0, x1), rng.randint(y0, y1)]}
    if r < 0.50:
        return {"k": "wheel", "at": name, "p": [x, y], "up": rng.random() < 0.5}
    button = 1 if rng.random() < 0.8 else 3
    return {"k": "click", "at": name, "p": [x, y], "b": button}


def popup_event(rng, w):
    """An input inside a popup (menu) or dialog window."""
    r = rng.random()
    if r < 0.5 and w.w > 4 and w.h > 4:
        return {"k": "click_in", "win": "popup", "p": [rng.randint(2, w.w - 3), rng.randint(2, w.h - 3)], "b": 1}
    if r < 0.8:
        return {"k": "key", "keys": [rng.choice(("Down", "Up", "Return", "Right", "Left"))]}
    return {"k": "key", "keys": ["Escape"]}


class Run:
    def __init__(self, build, out, target, log_path):
        self.build, self.out, self.target = build, out, target
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.app = None
        self.starts = 0

    def record(self, ev):
        self.log.write(json.dumps(ev, ensure_ascii=False) + "\n")
        self.log.flush()

    def start(self):
        if self.app is not None:
            self.app.cleanup()
        self.starts += 1
        self.app = xt.App(self.build, self.out, "random-%s-%d" % (self.target, self.starts))
        # Out of the view, so the first picture has no crosshair in it.
        self.app.xdo("mousemove", 1250, 35)
        if self.target == "slope":
            self.app.start(self.app.copy_example("two-layer-water.slp"))
        else:
            self.app.start()

    def popups(self):
        """(menus, dialogs): override-redirect windows are menus and lists."""
        menus, dialogs = [], []
        for w in self.app.popups():
            try:
                redirect = w.xwin.get_attributes().override_redirect
            except Exception:
                continue
            (menus if redirect else dialogs).append(w)
        return menus, dialogs

    def apply(self, ev):
        app = self.app
        k = ev["k"]
        if k == "key":
            app.key(*ev["keys"])
        elif k == "type":
            app.type(ev["text"])
        elif k == "click":
            app.click(ev["p"][0], ev["p"][1], button=ev["b"])
        elif k == "drag":
            x0, y0, x1, y1 = ev["p"]
            app.drag(x0, y0, x1, y1, steps=5, pause=0.01)
        elif k == "wheel":
            app.wheel(ev["p"][0], ev["p"][1], up=ev["up"])
        elif k == "click_in":
            menus, dialogs = self.popups()
            wins = menus or dialogs
            if wins:
                w = wins[-1]
                x, y = min(ev["p"][0], w.w - 2), min(ev["p"][1], w.h - 2)
                app.click(x, y, win=w)
        elif k == "answer":
            menus, dialogs = self.popups()
            for w in dialogs:
                app.focus(w)
                app.key(*ev["keys"])
                break

    def healthy(self):
        """None while all is well, else why the run fails. Restarts after a clean exit."""
        app = self.app
        rep = app.sanitizer_report()
        if rep:
            return "the program reported:\n" + rep
        if not app.alive():
            if app.proc.returncode == 0:
                self.record({"k": "restart", "why": "the program ended cleanly"})
                self.start()
                return None
            return "the program ended with status %s" % app.proc.returncode
        if not app.ping(ANSWER_TIMEOUT):
            if not app.alive() or app.sanitizer_report():
                return self.healthy()
            return "the event loop did not answer for %ss" % ANSWER_TIMEOUT
        return None

    def finish(self):
        app = self.app
        try:
            status = app.quit()
        except xt.Failure as e:
            return str(e)
        rep = app.sanitizer_report()
        if rep:
            return "the program reported on exit:\n" + rep
        if status != 0:
            return "the program ended with status %s" % status
        return None


def dialog_answer(rng, w):
    if any(word in (w.name or "") for word in FILE_DIALOG_WORDS):
        return {"k": "answer", "keys": ["Escape"], "dialog": w.name}
    return {"k": "answer", "keys": [rng.choice(("Escape", "Escape", "Return", "Tab", "space"))], "dialog": w.name}


def run(build, out, target, seed, seconds):
    log_path = os.path.join(out, "random-%s.log" % target)
    r = Run(build, out, target, log_path)
    rng = random.Random(seed)
    r.record({"k": "seed", "seed": seed, "target": target, "seconds": seconds})
    n = 0
    dialog_age = 0
    try:
        r.start()
        end = time.time() + seconds
        while time.time() < end:
            menus, dialogs = r.popups()
            if dialogs:
                dialog_age += 1
            else:
                dialog_age = 0
            if dialogs and (dialog_age > 3 or any(
                    word in (d.name or "") for d in dialogs for word in FILE_DIALOG_WORDS)):
                ev = dialog_answer(rng, dialogs[-1])
                if dialog_age > 8:
                    ev["keys"] = ["Escape"]
            elif menus or dialogs:
                ev = popup_event(rng, (menus or dialogs)[-1])
            else:
                ev = make_event(rng)
            r.record(ev)
            r.apply(ev)
            n += 1
            if n % 5 == 0:
                why = r.healthy()
                if why:
                    return False, why, log_path, n
        why = r.healthy() or r.finish()
        return why is None, why, log_path, n
    except xt.Failure as e:
        return False, str(e), log_path, n
    finally:
        if r.app is not None:
            r.app.cleanup()
        r.log.close()


def replay(build, out, log_path):
    with open(log_path) as f:
        events = [json.loads(line) for line in f if line.strip()]
    head = events[0]
    r = Run(build, out, head["target"], log_path + ".replayed")
    r.record(head)
    i = 0
    try:
        r.start()
        for i, ev in enumerate(events[1:]):
            if ev["k"] == "restart":
                if r.app.alive():
                    r.app.kill()
                r.start()
                continue
            r.record(ev)
            r.apply(ev)
            if i % 5 == 4:
                why = r.healthy()
                if why:
                    return False, why, log_path, i
        why = r.healthy() or r.finish()
        return why is None, why, log_path, len(events)
    except xt.Failure as e:
        return False, str(e), log_path, i
    finally:
        if r.app is not None:
            r.app.cleanup()
        r.log.close()


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("out")
    p.add_argument("--target", choices=("slope", "drawing"), default="slope")
    p.add_argument("--seed", type=int, default=None)
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--replay")
    a = p.parse_args(argv[1:])
    os.makedirs(a.out, exist_ok=True)
    if a.replay:
        ok, why, log, n = replay(a.build, a.out, a.replay)
    else:
        seed = a.seed if a.seed is not None else random.randrange(1 << 30)
        ok, why, log, n = run(a.build, a.out, a.target, seed, a.seconds)
    print("%s random input (%d events; log %s)%s" % ("PASS" if ok else "FAIL", n, log,
                                                      "" if ok else "\n    " + why.replace("\n", "\n    ")))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

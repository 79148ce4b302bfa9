#!/usr/bin/python3
"""Runs the real-window scenarios against a build: run.py BUILD_DIR OUT_DIR [NAME...]

Each scenario gets a fresh program on a fresh working folder and profile. A
scenario passes when its checks hold, the program answered throughout, it ended
cleanly when its window was closed and printed no sanitizer report.
"""

import importlib.util
import os
import random
import signal
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import xt  # noqa: E402

SCENARIO_TIMEOUT = 120


def load_scenarios():
    found = []
    folder = os.path.join(HERE, "scenarios")
    for fn in sorted(os.listdir(folder)):
        if not fn.endswith(".py") or fn.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location(fn[:-3], os.path.join(folder, fn))
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        for name in sorted(dir(mod)):
            if name.startswith("scenario_"):
                found.append((name[len("scenario_"):], getattr(mod, name)))
    return found


class Timeout(Exception):
    pass


def on_alarm(signum, frame):
    raise Timeout("the scenario took longer than %ss" % SCENARIO_TIMEOUT)


def run_one(build, out, name, fn):
    app = xt.App(build, out, name)
    t0 = time.time()
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(SCENARIO_TIMEOUT)
    try:
        fn(app)
        end_picture(app, out, name)
        app.check_healthy()
        status = app.quit()
        rep = app.sanitizer_report()
        if rep:
            raise xt.Failure("the program reported on exit:\n" + rep)
        if status != 0:
            raise xt.Failure("the program ended with status %s" % status)
        return True, "%.1fs" % (time.time() - t0)
    except (xt.Failure, Timeout) as e:
        end_picture(app, out, name)
        msg = str(e)
        rep = app.sanitizer_report()
        if rep and "the program reported" not in msg:
            msg += "\nthe program reported:\n" + rep
        return False, msg
    except Exception:
        return False, traceback.format_exc()
    finally:
        signal.alarm(0)
        app.cleanup()


def end_picture(app, out, name):
    """The screen as the scenario left it, for whoever reads a failure."""
    if not app.alive():
        return
    try:
        img = app.grab(0, 0, 1400, 900, win=xt.Win(app.root, "", "", 0, 0, 1400, 900))
        img.save_png(os.path.join(out, name + "-end.png"))
    except Exception:
        pass


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    build, out = argv[1], argv[2]
    only = set(argv[3:])
    os.makedirs(out, exist_ok=True)
    failed = []
    scenarios = load_scenarios()
    for name, fn in scenarios:
        if only and name not in only:
            continue
        ok, info = run_one(build, out, name, fn)
        print("%s %s %s" % ("PASS" if ok else "FAIL", name, info if ok else ""), flush=True)
        if not ok:
            failed.append(name)
            for line in info.splitlines():
                print("    " + line, flush=True)
    seconds = float(os.environ.get("XTEST_MONKEY_SECONDS", "0") or 0)
    if seconds > 0 and not only.difference({"random_input"}):
        import monkey
        seed = int(os.environ.get("XTEST_SEED") or random.randrange(1 << 30))
        for target in ("slope", "drawing"):
            signal.alarm(0)
            ok, why, log, n = monkey.run(build, out, target, seed, seconds)
            name = "random_input_%s" % target
            print("%s %s seed %d, %d events%s" % ("PASS" if ok else "FAIL", name, seed, n,
                                                 "" if ok else "; replay: scripts/xtest %s --replay %s"
                                                 % (build, log)), flush=True)
            if not ok:
                failed.append(name)
                for line in why.splitlines():
                    print("    " + line, flush=True)
    print("xtests: %d failed%s" % (len(failed), (": " + " ".join(failed)) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

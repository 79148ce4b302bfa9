"""Drives the host program through a real X server, as a user does.

The program runs on a fresh working folder with a fresh profile (HOME and the
XDG folders point into it), so every scenario starts from the same layout.
Input goes through the X server (xdotool, i.e. XTEST); pictures come from the
screen with Xlib get_image. Checks on pictures are loose on purpose: fonts and
anti-aliasing differ between machines, so a check asks whether some pixels of
a colour are there or whether a region changed, never for exact pixels.
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

from Xlib import X, Xatom, display, error as xerror
from Xlib.protocol import event as xevent

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
EXAMPLES = os.path.join(SOURCE_ROOT, "examples")

# What a sanitizer prints when it finds something; any of these in the
# program's output fails the scenario.
SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "runtime error:",
    "SUMMARY: UndefinedBehaviorSanitizer",
    "malloc(): ",
    "free(): ",
    "double free",
    "corrupted ",
)


class Failure(Exception):
    """A check of a scenario did not hold."""


def check(cond, message):
    if not cond:
        raise Failure(message)


# ---------------------------------------------------------------- pictures

class Image:
    """A screen picture, 4 bytes a pixel in the server's order (B, G, R, x)."""

    def __init__(self, w, h, data):
        self.w, self.h, self.data = w, h, bytes(data)

    def pixel(self, x, y):
        i = (y * self.w + x) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)

    def crop(self, x, y, w, h):
        x = max(0, x); y = max(0, y)
        w = min(w, self.w - x); h = min(h, self.h - y)
        rows = [self.data[((y + j) * self.w + x) * 4:((y + j) * self.w + x + w) * 4] for j in range(h)]
        return Image(w, h, b"".join(rows))

    def count(self, pred):
        """The number of pixels whose (r, g, b) satisfies pred."""
        n = 0
        d = self.data
        cache = {}
        for i in range(0, len(d), 4):
            key = d[i:i + 3]
            v = cache.get(key)
            if v is None:
                v = cache[key] = bool(pred((key[2], key[1], key[0])))
            if v:
                n += 1
        return n

    def colours(self):
        """A histogram {(r, g, b): count}."""
        hist = {}
        d = self.data
        for i in range(0, len(d), 4):
            key = d[i:i + 3]
            hist[key] = hist.get(key, 0) + 1
        return {(k[2], k[1], k[0]): v for k, v in hist.items()}

    def differing(self, other, tol=24):
        """How many pixels differ by more than tol in some channel."""
        check(self.w == other.w and self.h == other.h, "pictures of different sizes")
        a, b = self.data, other.data
        if a == b:
            return 0
        n = 0
        for i in range(0, len(a), 4):
            if a[i:i + 3] != b[i:i + 3]:
                if (abs(a[i] - b[i]) > tol or abs(a[i + 1] - b[i + 1]) > tol
                        or abs(a[i + 2] - b[i + 2]) > tol):
                    n += 1
        return n

    def diff_image(self, other):
        """Red where the pictures differ, a faded copy of self elsewhere."""
        out = bytearray(len(self.data))
        a, b = self.data, other.data
        for i in range(0, len(a), 4):
            if a[i:i + 3] != b[i:i + 3]:
                out[i:i + 4] = b"\x00\x00\xff\x00"
            else:
                g = (a[i] + a[i + 1] + a[i + 2]) // 6 + 128
                out[i:i + 4] = bytes((g, g, g, 0))
        return Image(self.w, self.h, out)

    def save_png(self, path):
        raw = bytearray()
        d = self.data
        for y in range(self.h):
            raw.append(0)
            row = d[y * self.w * 4:(y + 1) * self.w * 4]
            rgb = bytearray(self.w * 3)
            rgb[0::3] = row[2::4]
            rgb[1::3] = row[1::4]
            rgb[2::3] = row[0::4]
            raw += rgb

        def chunk(tag, body):
            c = struct.pack(">I", len(body)) + tag + body
            return c + struct.pack(">I", zlib.crc32(tag + body) & 0xffffffff)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 6))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def is_dark(c, limit=90):
    return max(c) < limit


# ---------------------------------------------------------------- windows

class Win:
    """A top-level X window of the program, as the server knows it."""

    def __init__(self, xwin, name, cls, x, y, w, h):
        self.xwin, self.name, self.cls = xwin, name, cls
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def id(self):
        return self.xwin.id

    def __repr__(self):
        return "Win(0x%x %r %r %dx%d+%d+%d)" % (self.id, self.name, self.cls, self.w, self.h, self.x, self.y)


class App:
    """One run of the program on a fresh working folder and profile."""

    def __init__(self, build_dir, out_dir, name):
        self.build_dir = os.path.abspath(build_dir)
        self.exe = os.path.join(self.build_dir, "bin", "qvkw")
        self.out_dir = out_dir
        self.name = name
        self.work = tempfile.mkdtemp(prefix="qvkw-xt-%s-" % name)
        self.proc = None
        self.log_path = os.path.join(out_dir, name + ".log")
        self.d = display.Display()
        # Windows of the program come and go; errors about gone ones are expected.
        self.d.set_error_handler(lambda *a: None)
        self.root = self.d.screen().root
        self._atoms = {}
        self.pictures = 0
        self.main = None

    # -- atoms and properties
    def atom(self, name):
        a = self._atoms.get(name)
        if a is None:
            a = self._atoms[name] = self.d.intern_atom(name)
        return a

    def _prop(self, w, name, kind=X.AnyPropertyType):
        try:
            p = w.get_full_property(self.atom(name), kind)
        except xerror.XError:
            return None
        return p.value if p else None

    # -- life
    def copy_example(self, name):
        dst = os.path.join(self.work, name)
        shutil.copy(os.path.join(EXAMPLES, name), dst)
        return dst

    def start(self, *args, env=None, wait=True):
        e = dict(os.environ)
        home = os.path.join(self.work, "home")
        os.makedirs(home, exist_ok=True)
        # No desktop program may open a document during a test: the desktop's
        # opener finds no program for anything, as on a bare machine.
        fake_bin = os.path.join(self.work, "bin")
        os.makedirs(fake_bin, exist_ok=True)
        opener = os.path.join(fake_bin, "xdg-open")
        with open(opener, "w") as f:
            f.write("#!/bin/sh\necho \"$@\" >> \"%s\"\nexit 3\n" % os.path.join(self.work, "opened.txt"))
        os.chmod(opener, 0o755)
        e["PATH"] = fake_bin + os.pathsep + e.get("PATH", "/usr/bin:/bin")
        e["XDG_DATA_DIRS"] = os.path.join(self.work, "no-desktop-data")
        e.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": self.work,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": e.get("LANG") or "C.UTF-8",
            "BROWSER": "true",
        })
        if env:
            e.update(env)
        self.log = open(self.log_path, "ab")
        self.proc = subprocess.Popen([self.exe] + list(args), cwd=self.work, env=e,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        if wait:
            self.main = self.wait_main()
            self.idle()
        return self

    def opened(self):
        """What the program asked the desktop to open."""
        try:
            with open(os.path.join(self.work, "opened.txt")) as f:
                return f.read().split("\n")
        except OSError:
            return []

    def find_file(self, name):
        for folder, _, files in os.walk(self.work):
            if name in files:
                return os.path.join(folder, name)
        return None

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def output(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def sanitizer_report(self):
        out = self.output()
        for mark in SANITIZER_MARKS:
            i = out.find(mark)
            if i >= 0:
                return out[max(0, i - 200):i + 3000]
        return None

    def check_healthy(self):
        rep = self.sanitizer_report()
        check(rep is None, "the program reported:\n" + (rep or ""))
        if not self.alive():
            check(False, "the program ended (status %s)" % self.proc.returncode)

    def quit(self, timeout=20):
        """Close the main window as a user does and answer 'do not save'."""
        if not self.alive():
            return self.proc.returncode if self.proc else None
        if self.main is not None:
            self.close_window(self.main)
        end = time.time() + timeout
        tries = {}
        last_close = time.time()
        while time.time() < end and self.alive():
            time.sleep(0.3)
            popups = self.popups()
            if self.main is not None and time.time() - last_close > 5:
                # Still running: close once more, as a user would (a window
                # under a modal question ignores it).
                self.close_window(self.main)
                last_close = time.time()
            for w in popups:
                try:
                    menu = w.xwin.get_attributes().override_redirect
                except xerror.XError:
                    continue
                n = tries[w.id] = tries.get(w.id, 0) + 1
                self.focus(w)
                # A question on exit (save changes?): 'N' answers no; a menu
                # or anything that ignores 'N' gets Escape.
                self.key("Escape" if menu or n > 2 else "n")
        if self.alive():
            try:
                pic = self.save_picture(self.grab(0, 0, 1400, 900, win=Win(self.root, "", "", 0, 0, 1400, 900)),
                                        "not-ending")
            except Exception:
                pic = "none"
            self.kill()
            raise Failure("the program did not end within %ss of its window being closed (picture: %s)"
                          % (timeout, pic))
        return self.proc.returncode

    def kill(self):
        if self.proc and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except OSError:
                pass
            self.proc.wait()

    def cleanup(self):
        self.kill()
        try:
            self.log.close()
        except Exception:
            pass
        shutil.rmtree(self.work, ignore_errors=True)
        try:
            self.d.close()
        except Exception:
            pass

    # -- windows
    def windows(self, mapped=True):
        """The program's top-level windows (by its process id)."""
        out = []
        if not self.proc:
            return out
        try:
            children = self.root.query_tree().children
        except xerror.XError:
            return out
        for w in children:
            try:
                pid = self._prop(w, "_NET_WM_PID", Xatom.CARDINAL)
                if not pid or pid[0] != self.proc.pid:
                    continue
                attrs = w.get_attributes()
                if mapped and attrs.map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
                name = self._prop(w, "_NET_WM_NAME") or self._prop(w, "WM_NAME") or b""
                if isinstance(name, bytes):
                    name = name.decode("utf-8", "replace")
                cls = self._prop(w, "WM_CLASS", Xatom.STRING) or b""
                if isinstance(cls, bytes):
                    cls = cls.decode("latin-1", "replace")
                tr = w.translate_coords(self.root, 0, 0)
                out.append(Win(w, name, cls.replace("\0", " ").strip(), -tr.x, -tr.y, g.width, g.height))
            except xerror.XError:
                continue
        return out

    def wait_window(self, pred, timeout=15, what="a window"):
        end = time.time() + timeout
        while time.time() < end:
            for w in self.windows():
                if pred(w):
                    return w
            if not self.alive() or self.sanitizer_report():
                break
            time.sleep(0.1)
        self.check_healthy()
        raise Failure("no %s within %ss; windows: %r" % (what, timeout, self.windows()))

    def wait_gone(self, win, timeout=10):
        end = time.time() + timeout
        while time.time() < end:
            if all(w.id != win.id for w in self.windows()):
                return
            time.sleep(0.1)
        raise Failure("%r still open after %ss" % (win, timeout))

    def wait_main(self, timeout=30):
        # The main window is the biggest window with the program's title;
        # it is the first large one mapped.
        return self.wait_window(lambda w: w.w >= 600 and w.h >= 400, timeout, "main window")

    def dialog(self, name_re=None, timeout=10, exclude_main=True):
        """The dialog (a mapped window other than the main one) whose title matches."""
        rx = re.compile(name_re) if name_re else None

        def ok(w):
            if exclude_main and self.main is not None and w.id == self.main.id:
                return False
            if w.w < 30 or w.h < 30:
                return False
            return rx is None or rx.search(w.name or "")

        return self.wait_window(ok, timeout, "dialog %r" % name_re)

    def popups(self):
        return [w for w in self.windows() if self.main is None or w.id != self.main.id]

    def close_window(self, win):
        """Sends WM_DELETE_WINDOW, as a window manager's close button does."""
        ev = xevent.ClientMessage(window=win.xwin, client_type=self.atom("WM_PROTOCOLS"),
                                  data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        try:
            win.xwin.send_event(ev, event_mask=0)
            self.d.flush()
        except xerror.XError:
            pass

    def focus(self, win):
        try:
            win.xwin.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.d.sync()
        except xerror.XError:
            pass

    def refresh_main(self):
        for w in self.windows():
            if self.main is not None and w.id == self.main.id:
                self.main = w
        return self.main

    # -- liveness: _NET_WM_PING, answered by Qt's xcb platform from its event loop
    def ping(self, timeout=30):
        """True when the program's event loop answered a _NET_WM_PING in time."""
        if self.main is None:
            return self.alive()
        d = display.Display()
        d.set_error_handler(lambda *a: None)
        try:
            root = d.screen().root
            # Qt replies to the root with StructureNotify | SubstructureRedirect.
            root.change_attributes(event_mask=X.StructureNotifyMask)
            win = d.create_resource_object("window", self.main.id)
            stamp = int(time.time() * 1000) & 0x7fffffff
            protos = d.intern_atom("WM_PROTOCOLS")
            ping = d.intern_atom("_NET_WM_PING")
            ev = xevent.ClientMessage(window=win, client_type=protos, data=(32, [ping, stamp, win.id, 0, 0]))
            win.send_event(ev, event_mask=0, onerror=lambda *a: None)
            d.flush()
            end = time.time() + timeout
            while time.time() < end:
                while d.pending_events():
                    e = d.next_event()
                    if (e.type == X.ClientMessage and e.client_type == protos
                            and e.data[1][0] == ping and e.data[1][1] == stamp):
                        return True
                if not self.alive() or self.sanitizer_report():
                    return False
                time.sleep(0.02)
            return False
        finally:
            d.close()

    def idle(self, settle=0.3, timeout=30):
        """Waits until the event loop answers, then a little for painting."""
        if not self.ping(timeout):
            self.check_healthy()
            raise Failure("the program did not answer within %ss" % timeout)
        time.sleep(settle)

    # -- input (coordinates relative to a window, the main one by default)
    def _abs(self, x, y, win=None):
        win = win or self.main
        return win.x + int(x), win.y + int(y)

    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], check=False)

    def move(self, x, y, win=None):
        ax, ay = self._abs(x, y, win)
        # Not --sync: it waits for ever when the pointer is already there.
        self.xdo("mousemove", ax, ay)
        time.sleep(0.03)

    def click(self, x, y, button=1, win=None, count=1):
        self.move(x, y, win)
        time.sleep(0.05)
        self.xdo("click", "--repeat", count, "--delay", 80, button)
        time.sleep(0.1)

    def drag(self, x0, y0, x1, y1, button=1, steps=12, win=None, pause=0.02, during=None):
        self.move(x0, y0, win)
        self.xdo("mousedown", button)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, win)
            time.sleep(pause)
            if during:
                during(i)
        self.xdo("mouseup", button)
        time.sleep(0.1)

    def wheel(self, x, y, up=True, count=1, win=None):
        self.move(x, y, win)
        self.xdo("click", "--repeat", count, "--delay", 50, 4 if up else 5)

    def key(self, *keys):
        self.xdo("key", "--delay", 60, *keys)
        time.sleep(0.05)

    def type(self, text):
        self.xdo("type", "--delay", 30, "--", text)
        time.sleep(0.05)

    # -- pictures
    def grab(self, x=0, y=0, w=None, h=None, win=None):
        win = win or self.main
        if w is None:
            w = win.w - x
        if h is None:
            h = win.h - y
        ax, ay = win.x + x, win.y + y
        raw = self.root.get_image(ax, ay, w, h, X.ZPixmap, 0xffffffff)
        return Image(w, h, raw.data)

    def save_picture(self, img, label):
        self.pictures += 1
        path = os.path.join(self.out_dir, "%s-%02d-%s.png" % (self.name, self.pictures, label))
        img.save_png(path)
        return path

    def check_picture(self, cond, img, label, message, before=None):
        """On a failed check, writes the picture got (and a difference picture)."""
        if cond:
            return
        got = self.save_picture(img, label + "-got")
        extra = ""
        if before is not None and before.w == img.w and before.h == img.h:
            self.save_picture(before, label + "-before")
            extra = ", " + self.save_picture(img.diff_image(before), label + "-diff")
        raise Failure("%s (picture: %s%s)" % (message, got, extra))

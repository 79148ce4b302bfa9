"""The Qt Designer writer shared by the libraries' template generators
(resources/<library>/generators/*_templates.py and the like).

A generator imports it by adding this folder to sys.path (see `path_here`).
Its table is a list of rows laid out top to bottom; a row is a list of
controls side by side, or a box: ("box", title, rows[, ctrlId]), a group box
with rows of its own (the title left out when empty, the id given when the
page sets the title itself).

A control is (kind, id, text[, options]). The kind names the widget's class
through the writer's class table and starts the widget's object name; the id
is the Windows control id, written as the dynamic property ctrlId (-1 for a
static without one). The options are written in the order given; those in
AFTER_ID follow ctrlId, the rest come before it:
  tristate, readOnly    bool Qt properties
  frameShape            "Box" etc., the QFrame shape
  minimumSize, maximumSize  (width, height)
  iconId                the icon resource an icon static shows (dynamic)
  group                 the first radio of a group (dynamic)
  wrap, arrowKeys       a spin button's styles (dynamic)
  items                 a combo box's entries
"""
import os
from xml.sax.saxutils import escape

CLASSES = {"label": "QLabel", "edit": "QLineEdit", "combo": "QComboBox", "check": "QCheckBox",
           "radio": "QRadioButton", "button": "QPushButton", "frame": "QFrame",
           "spin": "CSpinButtonCtrl", "colorbutton": "CBCGColorButton"}

AFTER_ID = ("group", "wrap", "arrowKeys", "items")

OK = ("button", 1, "确定")
CANCEL = ("button", 2, "取消")


def path_here(file):
    """The generator's folder and its library's dialogs folder."""
    here = os.path.dirname(os.path.abspath(file))
    return here, os.path.normpath(os.path.join(here, "..", "dialogs"))


def label(text, cid=-1):
    return ("label", cid, text)


def _size(w, h):
    return f"<size><width>{w}</width><height>{h}</height></size>"


def _option(key, value):
    if key in ("tristate", "readOnly"):
        return [f'<property name="{key}"><bool>true</bool></property>'] if value else []
    if key == "frameShape":
        return [f'<property name="frameShape"><enum>QFrame::{value}</enum></property>']
    if key in ("minimumSize", "maximumSize"):
        return [f'<property name="{key}">{_size(*value)}</property>']
    if key == "iconId":
        return [f'<property name="iconId" stdset="0"><number>{value}</number></property>']
    if key in ("group", "wrap", "arrowKeys"):
        return [f'<property name="{key}" stdset="0"><bool>true</bool></property>'] if value else []
    if key == "items":
        return [f'<item><property name="text"><string>{escape(item)}</string></property></item>'
                for item in value]
    raise KeyError(f"unknown control option {key!r}")


class Writer:
    def __init__(self, classes=CLASSES):
        self.classes = classes
        self.lines = []
        self.names = {}

    def name(self, kind, cid):
        base = f"{kind}{cid if cid >= 0 else 'Static'}"
        n = self.names.get(base, 0)
        self.names[base] = n + 1
        return base if n == 0 else f"{base}_{n}"

    def put(self, depth, text):
        self.lines.append(" " * depth + text)

    def control(self, depth, c):
        kind, cid, text = c[0], c[1], c[2]
        opts = c[3] if len(c) > 3 else {}
        self.put(depth, f'<widget class="{self.classes[kind]}" name="{self.name(kind, cid)}">')
        if text:
            self.put(depth + 1, f'<property name="text"><string>{escape(text)}</string></property>')
        for key, value in opts.items():
            if key not in AFTER_ID:
                for line in _option(key, value):
                    self.put(depth + 1, line)
        self.put(depth + 1, f'<property name="ctrlId" stdset="0"><number>{cid}</number></property>')
        for key, value in opts.items():
            if key in AFTER_ID:
                for line in _option(key, value):
                    self.put(depth + 1, line)
        self.put(depth, "</widget>")

    def rows(self, depth, rows):
        self.put(depth, f'<layout class="QVBoxLayout" name="{self.name("column", -1)}">')
        for row in rows:
            self.put(depth + 1, "<item>")
            if isinstance(row, tuple) and row[0] == "box":
                cid = row[3] if len(row) > 3 else -1
                self.put(depth + 2, f'<widget class="QGroupBox" name="{self.name("box", cid)}">')
                if row[1]:
                    self.put(depth + 3, f'<property name="title"><string>{escape(row[1])}</string></property>')
                if cid >= 0:
                    self.put(depth + 3, f'<property name="ctrlId" stdset="0"><number>{cid}</number></property>')
                self.rows(depth + 3, row[2])
                self.put(depth + 2, "</widget>")
            else:
                self.put(depth + 2, f'<layout class="QHBoxLayout" name="{self.name("row", -1)}">')
                for c in row:
                    self.put(depth + 3, "<item>")
                    self.control(depth + 4, c)
                    self.put(depth + 3, "</item>")
                self.put(depth + 2, "</layout>")
            self.put(depth + 1, "</item>")
        self.put(depth, "</layout>")


def _document(cls, top, caption, rows, classes, dialog_id=None):
    w = Writer(classes)
    w.put(0, '<?xml version="1.0" encoding="UTF-8"?>')
    w.put(0, '<ui version="4.0">')
    w.put(1, f"<class>{cls}</class>")
    w.put(1, f'<widget class="{top}" name="{cls}">')
    w.put(2, f'<property name="windowTitle"><string>{escape(caption)}</string></property>')
    if dialog_id is not None:
        w.put(2, f'<property name="dialogId" stdset="0"><number>{dialog_id}</number></property>')
    w.rows(2, rows)
    w.put(1, "</widget>")
    w.put(1, "<resources/>")
    w.put(1, "<connections/>")
    w.put(0, "</ui>")
    return "\n".join(w.lines) + "\n"


def dialog(did, caption, rows, classes=CLASSES):
    """A dialog template (also a property page the dialog code loads by id)."""
    return _document(f"Dialog{did}", "QDialog", caption, rows, classes, did)


def page(pid, caption, rows, classes=CLASSES):
    """A plain page widget without an id property, its caption the tab's text."""
    return _document(f"Page{pid}", "QWidget", caption, rows, classes)


def id_page(pid, caption, rows, classes=CLASSES):
    """A page widget that carries its id as dialogId, as a dialog does."""
    return _document(f"Page{pid}", "QWidget", caption, rows, classes, pid)


def write_all(out, table, make=dialog, classes=CLASSES):
    """Writes <id>.ui into out for every (caption, rows) of the table."""
    os.makedirs(out, exist_ok=True)
    for tid, (caption, rows) in table.items():
        with open(os.path.join(out, f"{tid}.ui"), "w", encoding="utf-8") as f:
            f.write(make(tid, caption, rows, classes))

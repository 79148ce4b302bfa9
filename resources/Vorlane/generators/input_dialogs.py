#!/usr/bin/env python3
"""Writes the Qt Designer templates of the boundary-condition input dialogs
from the table below: resources/Vorlane/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 input_dialogs.py
Each control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id); the first radio of a group carries the
dynamic property group. A control is (kind, id, text[, options]) where the
options may hold "group", "tristate" or "items" (the combo's entries). Rows
are laid out top to bottom; a box is a group box with rows of its own.
"""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "dialogs"))

OK = ("button", 1, "确定")
CANCEL = ("button", 2, "取消")
SPRING_OPTIONS = ["双向弹簧", "单向弹簧"]
SPRING_COORD = ["与局部坐标系一致", "与整体坐标系一致"]


def label(text, cid=-1):
    return ("label", cid, text)


def edit(cid):
    return ("edit", cid, "")


def node_box(title, labels, ids):
    return ("box", title, [[label(t, lid), edit(cid)] for (t, lid), cid in zip(labels, ids)])


DIALOGS = {
    274: ("施加位移约束", [
        ("box", "固定", [[("check", 1120, "X方向", {"tristate": True}),
                          ("check", 1121, "Y方向", {"tristate": True}),
                          ("check", 1122, "转动", {"tristate": True})]]),
        ("box", "指定位移", [[label("X位移= "), edit(1051)],
                             [label("Y位移 = "), edit(1052)],
                             [label("转动位移= "), edit(1125)]]),
        [("radio", 1118, "固定约束", {"group": True}), ("radio", 1119, "柔性约束")],
        [OK, CANCEL],
    ]),
    273: ("施加集中荷载", [
        [label("Fx="), edit(1110)],
        [label("Fy="), edit(1111)],
        [label("M="), edit(1112)],
        [OK, CANCEL],
    ]),
    277: ("添加孔压边界条件", [
        [label("孔隙水压力值："), edit(1133)],
        [OK, CANCEL],
    ]),
    276: ("施加集中弹簧", [
        [label("Kx="), edit(1110)],
        [label("Ky="), edit(1111)],
        [label("Kθ="), edit(1112)],
        [label("弹簧选项:"), ("combo", 1088, "", {"items": SPRING_OPTIONS})],
        [OK, CANCEL],
    ]),
    281: ("施加均布弹簧", [
        node_box("起点(结点1)", [("Kn=", 1089), ("Ks=", 1090), ("Kθ=", -1)], [1110, 1111, 1112]),
        node_box("终点(结点2)", [("Kn=", 1091), ("Ks=", 1092), ("Kθ=", -1)], [1113, 1114, 1115]),
        [label("坐标系选项:"), ("combo", 1083, "", {"items": SPRING_COORD})],
        [label("弹簧选项:"), ("combo", 1088, "", {"items": SPRING_OPTIONS})],
        [OK, CANCEL],
    ]),
    280: ("施加均布荷载", [
        node_box("起点(结点1)", [("Fn=", 1084), ("Fs=", 1085), ("M=", -1)], [1110, 1111, 1112]),
        node_box("终点(结点2)", [("Fn=", 1086), ("Fs=", 1087), ("M=", -1)], [1113, 1114, 1115]),
        # filled at run time (the global load-coordinate option decides the entries)
        [label("均布荷载坐标系选项:"), ("combo", 1083, "")],
        [OK, CANCEL],
    ]),
}

CLASSES = {"label": "QLabel", "edit": "QLineEdit", "combo": "QComboBox", "check": "QCheckBox",
           "radio": "QRadioButton", "button": "QPushButton"}


class Writer:
    def __init__(self):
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
        self.put(depth, f'<widget class="{CLASSES[kind]}" name="{self.name(kind, cid)}">')
        if text:
            self.put(depth + 1, f'<property name="text"><string>{escape(text)}</string></property>')
        if opts.get("tristate"):
            self.put(depth + 1, '<property name="tristate"><bool>true</bool></property>')
        self.put(depth + 1, f'<property name="ctrlId" stdset="0"><number>{cid}</number></property>')
        if opts.get("group"):
            self.put(depth + 1, '<property name="group" stdset="0"><bool>true</bool></property>')
        for item in opts.get("items", []):
            self.put(depth + 1, f'<item><property name="text"><string>{escape(item)}</string></property></item>')
        self.put(depth, "</widget>")

    def rows(self, depth, rows):
        self.put(depth, f'<layout class="QVBoxLayout" name="{self.name("column", -1)}">')
        for row in rows:
            self.put(depth + 1, "<item>")
            if isinstance(row, tuple) and row[0] == "box":
                self.put(depth + 2, f'<widget class="QGroupBox" name="{self.name("box", -1)}">')
                self.put(depth + 3, f'<property name="title"><string>{escape(row[1])}</string></property>')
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


def template(did, caption, rows):
    w = Writer()
    w.put(0, '<?xml version="1.0" encoding="UTF-8"?>')
    w.put(0, '<ui version="4.0">')
    w.put(1, f"<class>Dialog{did}</class>")
    w.put(1, f'<widget class="QDialog" name="Dialog{did}">')
    w.put(2, f'<property name="windowTitle"><string>{escape(caption)}</string></property>')
    w.put(2, f'<property name="dialogId" stdset="0"><number>{did}</number></property>')
    w.rows(2, rows)
    w.put(1, "</widget>")
    w.put(1, "<resources/>")
    w.put(1, "<connections/>")
    w.put(0, "</ui>")
    return "\n".join(w.lines) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for did, (caption, rows) in DIALOGS.items():
        with open(os.path.join(OUT, f"{did}.ui"), "w", encoding="utf-8") as f:
            f.write(template(did, caption, rows))


if __name__ == "__main__":
    main()

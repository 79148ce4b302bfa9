#!/usr/bin/env python3
"""Writes the Qt Designer templates of the boundary-condition input dialogs
from the table below: resources/Vorlane/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 input_dialogs.py
Each control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id); the first radio of a group carries the
dynamic property group. A control is (kind, id, text[, options]) where the
options may hold "group", "tristate" or "items" (the combo's entries). The
layout rules and the writer are those of resources/generators/ui_templates.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
from ui_templates import CANCEL, OK, label, path_here, write_all  # noqa: E402

HERE, OUT = path_here(__file__)

SPRING_OPTIONS = ["双向弹簧", "单向弹簧"]
SPRING_COORD = ["与局部坐标系一致", "与整体坐标系一致"]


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

def main():
    write_all(OUT, DIALOGS)


if __name__ == "__main__":
    main()

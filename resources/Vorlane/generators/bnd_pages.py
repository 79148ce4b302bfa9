#!/usr/bin/env python3
"""Writes the Qt Designer templates of the boundary-condition property pages
from the table below: resources/Vorlane/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 bnd_pages.py
The controls are written as the input dialogs' (input_dialogs.py); a page
is a plain widget without buttons, its caption the tab's text.
"""
import os
from xml.sax.saxutils import escape

from input_dialogs import OUT, SPRING_OPTIONS, SPRING_COORD, Writer, edit, label, node_box

DSP_FIXED = ("box", "固定", [[("check", 1120, "X方向", {"tristate": True}),
                             ("check", 1121, "Y方向", {"tristate": True}),
                             ("check", 1122, "转动", {"tristate": True})]])
DSP_VALUES = ("box", "指定位移", [[label("X位移= "), edit(1051)],
                                 [label("Y位移 = "), edit(1052)],
                                 [label("转动位移= "), edit(1125)]])

PAGES = {
    272: ("位移约束", [
        DSP_FIXED,
        DSP_VALUES,
        [("radio", 1118, "固定约束", {"group": True}), ("radio", 1119, "柔性约束")],
    ]),
    282: ("集中荷载", [
        [label("Fx="), edit(1110)],
        [label("Fy="), edit(1111)],
        [label("M="), edit(1112)],
        [label("指定显示长度："), edit(1060)],
        [label("箭头比例："), edit(1061)],
        [label("说明：集中荷载的方向与整体坐标一致。")],
    ]),
    284: ("孔隙水压力", [
        [label("孔隙水压力值："), edit(1080)],
    ]),
    283: ("集中弹簧", [
        [label("Kx="), edit(1110)],
        [label("Ky="), edit(1111)],
        [label("Kθ="), edit(1112)],
        [label("弹簧选项:"), ("combo", 1088, "", {"items": SPRING_OPTIONS})],
        [label("说明：集中弹簧的方向与整体坐标一致。")],
    ]),
    286: ("分布弹簧", [
        node_box("起点(结点1)", [("Kn=", 1089), ("Ks=", 1090), ("Kθ=", -1)], [1110, 1111, 1112]),
        node_box("终点(结点2)", [("Kn=", 1091), ("Ks=", 1092), ("Kθ=", -1)], [1113, 1114, 1115]),
        [label("间距："), edit(1062)],
        [label("坐标系选项:"), ("combo", 1083, "", {"items": SPRING_COORD})],
        [label("弹簧选项:"), ("combo", 1088, "", {"items": SPRING_OPTIONS})],
    ]),
    285: ("分布荷载", [
        node_box("起点(结点1)", [("Fn=", 1084), ("Fs=", 1085), ("M=", -1)], [1110, 1111, 1112]),
        node_box("终点(结点2)", [("Fn=", 1086), ("Fs=", 1087), ("M=", -1)], [1113, 1114, 1115]),
        [label("指定显示长度："), edit(1060)],
        [label("箭头比例："), edit(1061)],
        [label("间距："), edit(1062)],
        # filled at run time (the global load-coordinate option decides the entries)
        [label("均布荷载坐标系选项:"), ("combo", 1083, "")],
    ]),
}


def template(pid, caption, rows):
    w = Writer()
    w.put(0, '<?xml version="1.0" encoding="UTF-8"?>')
    w.put(0, '<ui version="4.0">')
    w.put(1, f"<class>Page{pid}</class>")
    w.put(1, f'<widget class="QWidget" name="Page{pid}">')
    w.put(2, f'<property name="windowTitle"><string>{escape(caption)}</string></property>')
    w.rows(2, rows)
    w.put(1, "</widget>")
    w.put(1, "<resources/>")
    w.put(1, "<connections/>")
    w.put(0, "</ui>")
    return "\n".join(w.lines) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for pid, (caption, rows) in PAGES.items():
        with open(os.path.join(OUT, f"{pid}.ui"), "w", encoding="utf-8") as f:
            f.write(template(pid, caption, rows))


if __name__ == "__main__":
    main()

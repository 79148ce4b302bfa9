#!/usr/bin/env python3
"""Writes the Qt Designer templates of the boundary-condition property pages
from the table below: resources/Vorlane/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 bnd_pages.py
The controls are written as the input dialogs' (input_dialogs.py); a page
is a plain widget without buttons, its caption the tab's text.
"""
from input_dialogs import OUT, SPRING_OPTIONS, SPRING_COORD, edit, label, node_box
from ui_templates import page, write_all  # on the path through input_dialogs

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


def main():
    write_all(OUT, PAGES, make=page)


if __name__ == "__main__":
    main()

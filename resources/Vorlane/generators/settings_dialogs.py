#!/usr/bin/env python3
"""Writes the Qt Designer templates of the settings dialogs from the table
below: resources/Vorlane/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 settings_dialogs.py
The table's shape is that of input_dialogs.py; a control may also be a
colour button ("colorbutton") or a boxed frame of a fixed size (`swatch`).
"""
from input_dialogs import CANCEL, OK, OUT, label, edit
from ui_templates import write_all

DECIMALS = ["0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000"]


def check(cid, text):
    return ("check", cid, text)


def swatch(cid, w, h):
    # A fixed frame: the swatch a dialog paints over.
    return ("frame", cid, "", {"minimumSize": (w, h), "maximumSize": (w, h), "frameShape": "Box"})


DIALOGS = {
    261: ("图形范围", [
        ("box", "图形范围", [[label("x1 = "), edit(1081)],
                            [label("y1 = "), edit(1027)],
                            [label("x2 = "), edit(1028)],
                            [label("y2 = "), edit(1029)]]),
        [OK, CANCEL],
    ]),
    262: ("捕捉和栅格", [
        ("box", "栅格格点", [[check(1002, "显示")],
                            [label("X间距:"), edit(1004)],
                            [label("Y间距:"), edit(1007)]]),
        ("box", "栅格捕捉", [[check(1003, "打开")]]),
        ("box", "角度捕捉", [[check(1005, "打开")],
                            [label("捕捉角度:"), edit(1006)]]),
        [check(1140, "正交绘图模式")],
        [OK, CANCEL],
    ]),
    263: ("物体捕捉设置", [
        ("box", "捕捉设置", [[check(1005, "端点"), check(1006, "中点")],
                            [check(1008, "四分之一点"), check(1015, "最近点")],
                            [check(1009, "圆心"), check(1010, "结点")],
                            [check(1007, "交点"), check(1016, "点")]]),
        [label("捕捉范围："), edit(1013), label("点")],
        [label("标记大小："), edit(1014), label("点")],
        [label("标记颜色"), swatch(1012, 40, 16), ("button", 1011, "改变...")],
        [OK, CANCEL],
    ]),
    265: ("设置", [
        [label("数字精度:"), ("combo", 1041, "", {"items": DECIMALS})],
        [label("背景颜色:"), ("colorbutton", 1021, "")],
        [check(1040, "允许光标处内容即时提示")],
        [label("默认字体类型:"), ("combo", 1031, "")],
        ("box", "显示", [[check(1093, "在窗口中显示滚动条")]]),
        [OK, CANCEL],
    ]),
    275: ("设置边界条件显示", [
        [label("位移约束显示大小:"), edit(1129)],
        [label("单位荷载显示大小:"), edit(1128)],
        [label("弹簧边界条件显示大小:"), edit(1131)],
        [label("孔隙水压力边界条件显示大小:"), edit(1133)],
        [OK, CANCEL],
    ]),
    289: ("单元和结点", [
        ("box", "结点", [[check(1042, "显示结点编号")]]),
        ("box", "单元", [[check(1043, "显示单元编号")],
                        [check(1079, "单元填充时不画边界")]]),
        [OK, CANCEL],
    ]),
    288: ("点的大小", [
        [label("输入点的大小(逻辑坐标):"), edit(1077)],
        [OK, CANCEL],
    ]),
}


def main():
    write_all(OUT, DIALOGS)


if __name__ == "__main__":
    main()

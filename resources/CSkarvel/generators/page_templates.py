#!/usr/bin/env python3
"""Writes the Qt Designer templates of the slope module's property pages
(the slope objects' pages and the two chart pages) from the table below:
resources/CSkarvel/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 page_templates.py
The layout rules and the writer are those of resources/generators/
ui_templates.py; a box may carry a control id of its own (its title is then
set by the page).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
from ui_templates import label, path_here, write_all  # noqa: E402

HERE, OUT = path_here(__file__)


def ro(cid):
    return ("edit", cid, "", {"readOnly": True})


def ed(cid):
    return ("edit", cid, "")


def combo(cid):
    return ("combo", cid, "")


def spin(cid):
    # Wraps and takes the arrow keys (UDS_WRAP | UDS_ARROWKEYS).
    return ("spin", cid, "", {"wrap": True, "arrowKeys": True})


def point(title, xid, yid, read_only=False):
    make = ro if read_only else ed
    return ("box", title, [[label("X:"), make(xid)], [label("Y:"), make(yid)]])


PAGES = {
    4029: ("圆弧滑动面计算结果", [
        [label("安全系数:"), ro(4095)],
        [label("分析方法:"), ro(4096)],
    ]),
    4030: ("折线滑动面计算结果", [
        [label("安全系数:"), ro(4097)],
        [label("分析方法:"), ro(4098)],
    ]),
    4031: ("土层力学参数", [
        [label("土体类型:"), combo(4104)],
        [label("容重(kN/m3):"), ro(4101)],
        [label("粘聚力(kPa):"), ro(4102)],
        [label("内摩擦角(°):"), ro(4103)],
    ]),
    4032: ("土钉属性", [
        [label("土钉类型:"), combo(4107)],
        [label("周长(m):"), ro(4110)],
        [label("截面积(m2):"), ro(4111)],
        [label("抗剪强度(kPa):"), ro(4109)],
        [label("抗拉强度(kPa):"), ro(4105)],
        [label("与岩土介质粘结力(kPa):"), ro(4106)],
        point("起点", 4112, 4198),
        [label("长度(m):"), ed(4199)],
        [label("方向角(°):"), ed(4200)],
    ]),
    4033: ("土锚属性", [
        [label("土锚类型:"), combo(4116)],
        [label("非锚固段长度(m):"), ro(4117)],
        [label("锚固段长度(m):"), ro(4106)],
        [label("非锚固段钢筋截面积(m2):"), ro(4107)],
        [label("非锚固段钢筋抗剪强度(kPa):"), ro(4119)],
        [label("非锚固段钢筋抗拉强度(kPa):"), ro(4108)],
        [label("锚固段周边土体抗剪强度(kPa):"), ro(4105)],
        [label("锚固体直径(m):"), ro(4109)],
        point("起点", 4110, 4113),
        [label("方向角(°):"), ed(4120)],
    ]),
    4034: ("抗滑桩属性", [
        [label("抗滑桩类型:"), combo(4120)],
        [label("截面积(m2):"), ro(4122)],
        [label("抗剪强度(kPa):"), ro(4123)],
        [label("抗拉强度(kPa):"), ro(4105)],
    ]),
    4035: ("挡土墙属性", [
        [label("挡土墙类型:"), combo(4124)],
        [label("厚度(m):"), ro(4125)],
        [label("抗剪强度(kPa):"), ro(4127)],
    ]),
    4036: ("土工布属性", [
        [label("土工布类型:"), combo(4128)],
        [label("抗拉强度(kPa):"), ro(4129)],
    ]),
    4037: ("集中荷载", [
        point("荷载作用点", 4131, 4132),
        [label("荷载方向:"), combo(4133)],
        [label("荷载大小(kN):"), ed(4134)],
        [label("指定显示长度:"), ed(4135)],
        [label("箭头比例:"), ed(4136)],
    ]),
    4042: ("结构面信息", [
        ("box", "", [
            [spin(4190)],
            point("起点", 4175, 4176, True),
            point("终点", 4177, 4178, True),
            [label("粘聚力c(KPa):"), ed(4179)],
            [label("内摩擦角(°):"), ed(4180)],
        ], 4183),
        [label("安全系数:"), ro(4181)],
        [label("分析方法:"), ro(4182)],
    ]),
    4008: ("图框属性", [
        [label("左下角坐标: X"), ed(4000), label("Y"), ed(4002)],
        [label("右上角坐标: X"), ed(4001), label("Y"), ed(4003)],
        [label("X轴标题:"), ed(4036)],
        [label("Y轴标题:"), ed(4037)],
        [label("标题文字高度:"), ed(4038), label("刻度文字高度:"), ed(4039)],
        [label("主刻度线长度:"), ed(4040), label("次刻度线长度:"), ed(4041)],
        [label("标题文字轴距:"), ed(4043), label("刻度文字轴距:"), ed(4042)],
        [("check", 4044, "显示主刻度线"), ("check", 4021, "显示次刻度线")],
        [("check", 4031, "显示主刻度文字"), ("check", 4045, "显示次刻度文字")],
    ]),
    1002: ("坐标轴", [
        point("起点", 1053, 1055),
        point("终点", 1054, 1056),
    ]),
}


def main():
    write_all(OUT, PAGES)


if __name__ == "__main__":
    main()

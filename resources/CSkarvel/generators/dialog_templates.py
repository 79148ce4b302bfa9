#!/usr/bin/env python3
"""Writes the Qt Designer templates of the slope module's analysis dialogs
from the table below: resources/CSkarvel/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 dialog_templates.py
Each control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id) and the first control of a radio group the
dynamic property group. The layout rules and the writer are those of
resources/generators/ui_templates.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
from ui_templates import CANCEL, OK, label, path_here, write_all  # noqa: E402

HERE, OUT = path_here(__file__)


DIALOGS = {
    4013: ("分析设定", [
        [("radio", 4154, "搜索最危险滑动面", {"group": True}), ("radio", 4155, "验算指定滑动面")],
        [label("滑动面类型:"), ("combo", 4032, "")],
        [label("分析方法:"), ("combo", 4033, "")],
        [label("土条数:"), ("edit", 4089, "")],
        ("box", "计算应力模式", [[("radio", 4135, "总应力法", {"group": True}), ("radio", 4016, "有效应力法")]]),
        [("check", 4167, "考虑渗流力")],
        [("check", 4021, "考虑地震力"), label("水平地震系数:", 4168), ("edit", 4025, "")],
        ("box", "搜索方法", [[("combo", 4038, ""), ("button", 4169, "参数设定")]]),
        [label("折线段数:", 4160), ("edit", 4094, "")],
        [("check", 4022, "动态显示计算的滑动面")],
        [("button", 3, "开始分析"), OK, CANCEL],
    ]),
    4038: ("单纯形法－参数设定", [
        [label("初始步长:"), ("edit", 4170, "")],
        [label("最大迭代次数:"), ("edit", 4171, "")],
        [OK, CANCEL],
    ]),
    4040: ("遗传算法－参数设定", [
        [label("种群规模:"), ("edit", 4171, "")],
        [label("交叉概率:"), ("edit", 4172, "")],
        [label("变异概率:"), ("edit", 4173, "")],
        [label("最大遗传代数:"), ("edit", 4174, "")],
        [label("单变量对应二进制码位数:"), ("edit", 4175, "")],
        [label("连续几代最优个体无变化终止计算:"), ("edit", 4176, "")],
        [OK, CANCEL],
    ]),
    4044: ("选择需要分析的工况", [
        [("radio", 4200, "全过程分析", {"group": True})],
        [("radio", 4016, "当前工况分析")],
        [OK, CANCEL],
    ]),
    4025: ("自定义滑动面", [
        [("radio", 4054, "自定义圆弧滑动面", {"group": True})],
        [("radio", 4055, "自定义折线滑动面")],
        [("radio", 4056, "自定义岩层结构面")],
        [OK, CANCEL],
    ]),
    4043: ("剩余下滑力计算设定", [
        [label("计算滑动面:"), ("combo", 4191, "")],
        [label("指定安全系数:"), ("edit", 4192, "")],
        [OK, CANCEL],
    ]),
    4026: ("集中荷载", [
        ("box", "荷载方向", [[("radio", 4057, "上", {"group": True}), ("radio", 4016, "下"),
                              ("radio", 4019, "左"), ("radio", 4056, "右")]]),
        [label("荷载大小(kN):"), ("edit", 4055, "")],
        [OK, CANCEL],
    ]),
    4039: ("计算结果", [
        [("frame", 4152, "", {"frameShape": "Box", "minimumSize": (240, 160)})],
        [("label", 4139, "")],
        [OK, ("button", 4141, "计算报告"), ("button", 4140, "分析设定")],
    ]),
}


def main():
    write_all(OUT, DIALOGS)


if __name__ == "__main__":
    main()

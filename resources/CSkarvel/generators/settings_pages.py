#!/usr/bin/env python3
"""Writes the Qt Designer templates of the basic-settings pages (chart frame
4009, line styles 4024): resources/CSkarvel/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 settings_pages.py
Each control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id); colour buttons are the kit's
CBCGColorButton. The layout rules and the writer are those of
resources/generators/ui_templates.py; a page carries its id as dialogId.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
from ui_templates import id_page, label, path_here, write_all  # noqa: E402

HERE, OUT = path_here(__file__)


def edit(i):
    return ("edit", i, "")


def color(i):
    return ("colorbutton", i, "")


def check(i, t):
    return ("check", i, t)


def button(i, t):
    return ("button", i, t)


def style(w, c, lw="线宽:", lc="颜色:"):
    return [label(lw), edit(w), label(lc), color(c)]


PAGES = {
    4009: ("图框", [
        [label("左下角坐标: X"), edit(4000), label("Y"), edit(4002)],
        [label("右上角坐标: X"), edit(4001), label("Y"), edit(4003)],
        [label("X轴标题:"), edit(4036)],
        [label("Y轴标题:"), edit(4037)],
        [label("标题文字高度:"), edit(4038), label("标题文字轴距:"), edit(4043)],
        [label("刻度文字高度:"), edit(4039), label("刻度文字轴距:"), edit(4042)],
        [label("主刻度线长度:"), edit(4040), label("次刻度线长度:"), edit(4041)],
        [label("图表框颜色:"), color(4069)],
        [check(4044, "显示主刻度线"), check(4021, "显示次刻度线")],
        [check(4031, "显示主刻度文字"), check(4045, "显示次刻度文字")],
        [button(4067, "保存为默认设置(&S)"), button(4068, "恢复为默认设置(&R)")],
    ]),
    4024: ("绘图", [
        ("box", "边坡轮廓线", [style(4061, 4060)]),
        ("box", "土钉", [style(4070, 4071)]),
        ("box", "土工布", [style(4072, 4073)]),
        ("box", "土锚", [style(4062, 4063, "自由段线宽:", "自由段颜色:"), style(4078, 4079, "锚固段线宽:", "锚固段颜色:")]),
        ("box", "抗滑桩", [style(4068, 4069)]),
        ("box", "圆弧滑裂面", [style(4080, 4081)]),
        ("box", "挡土墙", [style(4064, 4065)]),
        ("box", "地下水位线", [style(4066, 4067)]),
        ("box", "折线滑裂面", [style(4082, 4083)]),
        [button(4074, "保存为默认设置(&S)"), button(4075, "恢复为默认设置(&R)")],
    ]),
}


def main():
    write_all(OUT, PAGES, make=id_page)


if __name__ == "__main__":
    main()

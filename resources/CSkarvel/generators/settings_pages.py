#!/usr/bin/env python3
"""Writes the Qt Designer templates of the basic-settings pages (chart frame
4009, line styles 4024): resources/CSkarvel/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 settings_pages.py
Each control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id); colour buttons are the kit's
CBCGColorButton.
"""
import html
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "dialogs"))

_n = [0]


def esc(s):
    return html.escape(s, quote=False)


def nm(p):
    _n[0] += 1
    return f"{p}{_n[0]}"


def label(t):
    return (f'<item><widget class="QLabel" name="{nm("w")}"><property name="text"><string>{esc(t)}</string>'
            f'</property><property name="ctrlId" stdset="0"><number>-1</number></property></widget></item>')


def control(cls, prefix, i, text=None):
    t = f'<property name="text"><string>{esc(text)}</string></property>' if text is not None else ""
    return (f'<item><widget class="{cls}" name="{prefix}{i}">{t}<property name="ctrlId" stdset="0">'
            f'<number>{i}</number></property></widget></item>')


def edit(i):
    return control("QLineEdit", "edit", i)


def color(i):
    return control("CBCGColorButton", "color", i)


def check(i, t):
    return control("QCheckBox", "check", i, t)


def button(i, t):
    return control("QPushButton", "button", i, t)


def row(*items):
    return f'<item><layout class="QHBoxLayout" name="{nm("row")}">' + "".join(items) + "</layout></item>"


def group(t, *rows):
    return (f'<item><widget class="QGroupBox" name="{nm("box")}"><property name="title"><string>{esc(t)}</string>'
            f'</property><layout class="QVBoxLayout" name="{nm("col")}">' + "".join(rows) + "</layout></widget></item>")


def page(pid, title, body):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n <widget class="QWidget" name="Page{pid}">\n'
            f'  <property name="windowTitle"><string>{esc(title)}</string></property>\n'
            f'  <property name="dialogId" stdset="0"><number>{pid}</number></property>\n'
            '  <layout class="QVBoxLayout" name="column">\n' + "\n".join("   " + b for b in body) +
            "\n  </layout>\n </widget>\n <resources/>\n <connections/>\n</ui>\n")


def style(w, c, lw="线宽:", lc="颜色:"):
    return row(label(lw), edit(w), label(lc), color(c))


PAGES = {
    4009: ("图框", [
        row(label("左下角坐标: X"), edit(4000), label("Y"), edit(4002)),
        row(label("右上角坐标: X"), edit(4001), label("Y"), edit(4003)),
        row(label("X轴标题:"), edit(4036)),
        row(label("Y轴标题:"), edit(4037)),
        row(label("标题文字高度:"), edit(4038), label("标题文字轴距:"), edit(4043)),
        row(label("刻度文字高度:"), edit(4039), label("刻度文字轴距:"), edit(4042)),
        row(label("主刻度线长度:"), edit(4040), label("次刻度线长度:"), edit(4041)),
        row(label("图表框颜色:"), color(4069)),
        row(check(4044, "显示主刻度线"), check(4021, "显示次刻度线")),
        row(check(4031, "显示主刻度文字"), check(4045, "显示次刻度文字")),
        row(button(4067, "保存为默认设置(&S)"), button(4068, "恢复为默认设置(&R)")),
    ]),
    4024: ("绘图", [
        group("边坡轮廓线", style(4061, 4060)),
        group("土钉", style(4070, 4071)),
        group("土工布", style(4072, 4073)),
        group("土锚", style(4062, 4063, "自由段线宽:", "自由段颜色:"), style(4078, 4079, "锚固段线宽:", "锚固段颜色:")),
        group("抗滑桩", style(4068, 4069)),
        group("圆弧滑裂面", style(4080, 4081)),
        group("挡土墙", style(4064, 4065)),
        group("地下水位线", style(4066, 4067)),
        group("折线滑裂面", style(4082, 4083)),
        row(button(4074, "保存为默认设置(&S)"), button(4075, "恢复为默认设置(&R)")),
    ]),
}

if __name__ == "__main__":
    for pid, (title, body) in PAGES.items():
        _n[0] = 0
        with open(os.path.join(OUT, f"{pid}.ui"), "w", encoding="utf-8") as f:
            f.write(page(pid, title, body))

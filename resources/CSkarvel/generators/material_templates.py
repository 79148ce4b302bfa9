#!/usr/bin/env python3
"""Writes the Qt Designer templates of the slope module's material dialogs
(the six material libraries, the type choice and the material-undefined
warning) and the warning's icon 4032: resources/CSkarvel/dialogs/<id>.ui,
resources/CSkarvel/icons/4032.png.

Run by hand from this folder; the output is committed:
  python3 material_templates.py
Every control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id). The grid 4004 is the grid kit's widget.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
from pixel_art import Image, write_png  # noqa: E402
from ui_templates import path_here, write_all  # noqa: E402

HERE, OUT = path_here(__file__)
ICONS = os.path.normpath(os.path.join(HERE, "..", "icons"))

# The kinds are the class names' own (the object names start with them).
CLASSES = {"pushbutton": "QPushButton", "gridctrl": "CGridCtrl", "label": "QLabel", "combobox": "QComboBox"}

OK = ("pushbutton", 1, "确定")
CANCEL = ("pushbutton", 2, "取消")


def button(cid, text):
    return ("pushbutton", cid, text)


def library(caption, draw, files):
    """A material library: the grid above, the row buttons, the draw button,
    the file buttons (when the kind has files), OK and Cancel."""
    rows = [[("gridctrl", 4004, "", {"minimumSize": (560, 220)})],
            [button(4005, "增加"), button(4007, "插入"), button(4006, "删除"), button(draw, "绘制")]]
    if files:
        rows.append([button(files[0], "从文件导入"), button(files[1], "导出至文件")])
    rows.append([OK, CANCEL])
    return (caption, rows)


DIALOGS = {
    4010: library("定义土层", 4086, (4087, 4088)),
    4014: library("定义土钉", 4085, (4161, 4162)),
    4016: library("定义土锚", 4084, (4163, 4164)),
    4020: library("定义抗滑桩", 4081, (4165, 4166)),
    4021: library("定义挡土墙", 4083, None),
    4018: library("定义土工布", 4082, None),
    4027: ("警告", [[("label", -1, "", {"iconId": 4032}), ("label", 4087, "")],
                   [button(4088, "定义"), OK]]),
    4028: ("", [[("combobox", 4090, "", {"minimumSize": (200, 0)})],
               [button(4091, "定义"), OK, CANCEL]]),
}


def warning_icon():
    """32 x 32: a yellow triangle with a black rim and a black mark."""
    rim, fill, mark = (0, 0, 0, 255), (255, 210, 0, 255), (0, 0, 0, 255)
    img = Image(32, 32)
    top, bottom = 2, 29
    for y in range(top, bottom + 1):
        half = (y - top) * 15 / (bottom - top)
        x0, x1 = round(15.5 - half), round(15.5 + half)
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y == bottom
            img.set(x, y, rim if edge else fill)
    for y in list(range(10, 21)) + [23, 24, 25]:
        for x in (15, 16):
            img.set(x, y, mark)
    return img


def main():
    write_all(OUT, DIALOGS, classes=CLASSES)
    os.makedirs(ICONS, exist_ok=True)
    write_png(os.path.join(ICONS, "4032.png"), warning_icon())


if __name__ == "__main__":
    main()

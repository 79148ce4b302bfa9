#!/usr/bin/env python3
"""Writes the Qt Designer templates of the slope module's analysis dialogs
from the table below: resources/CSkarvel/dialogs/<id>.ui.

Run by hand from this folder; the output is committed:
  python3 dialog_templates.py
Each control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id) and the first control of a radio group the
dynamic property group. Rows are laid out top to bottom; a row is one or
more controls side by side; a box is a group box with rows of its own.
"""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "dialogs"))

OK = ("button", 1, "确定")
CANCEL = ("button", 2, "取消")


def label(text, cid=-1):
    return ("label", cid, text)


DIALOGS = {
    4013: ("分析设定", [
        [("radio", 4154, "搜索最危险滑动面", "group"), ("radio", 4155, "验算指定滑动面")],
        [label("滑动面类型:"), ("combo", 4032, "")],
        [label("分析方法:"), ("combo", 4033, "")],
        [label("土条数:"), ("edit", 4089, "")],
        ("box", "计算应力模式", [[("radio", 4135, "总应力法", "group"), ("radio", 4016, "有效应力法")]]),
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
        [("radio", 4200, "全过程分析", "group")],
        [("radio", 4016, "当前工况分析")],
        [OK, CANCEL],
    ]),
    4025: ("自定义滑动面", [
        [("radio", 4054, "自定义圆弧滑动面", "group")],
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
        ("box", "荷载方向", [[("radio", 4057, "上", "group"), ("radio", 4016, "下"),
                              ("radio", 4019, "左"), ("radio", 4056, "右")]]),
        [label("荷载大小(kN):"), ("edit", 4055, "")],
        [OK, CANCEL],
    ]),
    4039: ("计算结果", [
        [("frame", 4152, "")],
        [("label", 4139, "")],
        [OK, ("button", 4141, "计算报告"), ("button", 4140, "分析设定")],
    ]),
}

CLASSES = {"label": "QLabel", "edit": "QLineEdit", "combo": "QComboBox", "check": "QCheckBox",
           "radio": "QRadioButton", "button": "QPushButton", "frame": "QFrame"}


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
        self.put(depth, f'<widget class="{CLASSES[kind]}" name="{self.name(kind, cid)}">')
        if text and kind != "frame":
            self.put(depth + 1, f'<property name="text"><string>{escape(text)}</string></property>')
        if kind == "frame":
            self.put(depth + 1, '<property name="frameShape"><enum>QFrame::Box</enum></property>')
            self.put(depth + 1, '<property name="minimumSize"><size><width>240</width><height>160</height></size></property>')
        self.put(depth + 1, f'<property name="ctrlId" stdset="0"><number>{cid}</number></property>')
        if len(c) > 3 and c[3] == "group":
            self.put(depth + 1, '<property name="group" stdset="0"><bool>true</bool></property>')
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

#!/bin/bash
# Real-window check (xcb under Xvfb, input through the X server): with two
# slope models open, a modal dialog opened from the Outlook bar and closed,
# then clicks on two page headers of the bar, the active document stays the
# one that was active (the frame's title names it).
#
# usage: mdi_activation_after_dialog.sh <qvkw> <example .slp>
# Starts its own X server (1400x900x24, no window manager); exit 0 on pass.
# The coordinates are those of the default layout at that screen size: the
# bar's first page item (绘图设定) and the headers 定义材料 and 模型绘制.
set -u
if [ -z "${QV_INSIDE_XVFB:-}" ]; then
  export QV_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi
QVKW=$(readlink -f "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$2" "$WORK/a.slp"
cp "$2" "$WORK/b.slp"
export QT_QPA_PLATFORM=xcb HOME="$WORK/home"
mkdir -p "$HOME"
cd "$WORK"
"$QVKW" a.slp b.slp >app.log 2>&1 &
APP=$!
title() { xdotool search --name '璟峦软件' getwindowname 2>/dev/null | head -1; }
for _ in $(seq 30); do [ -n "$(title)" ] && break; sleep 0.5; done
sleep 2
BEFORE=$(title)
xdotool mousemove 47 113 click 1   # 绘图设定: a modal property sheet
sleep 2
xdotool key Escape
sleep 1
xdotool mousemove 27 753 click 1   # page header 定义材料
sleep 1
xdotool mousemove 27 783 click 1   # page header 模型绘制
sleep 1
AFTER=$(title)
kill "$APP" 2>/dev/null
wait "$APP" 2>/dev/null
echo "before: $BEFORE"
echo "after:  $AFTER"
[ -n "$BEFORE" ] && [ "$BEFORE" = "$AFTER" ]

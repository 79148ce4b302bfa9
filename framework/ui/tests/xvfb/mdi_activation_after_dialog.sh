#!/bin/bash
# Real-window check (xcb under Xvfb, input through the X server): with two
# slope models open, a modal dialog opened from the Outlook bar and closed,
# then clicks on two page headers of the bar, the active document stays the
# one that was active (the frame's title names it). The user's own switches
# still work: Ctrl+Tab in the view, and a click on a cascaded child's title
# bar.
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
xdotool mousemove 700 400 click 1  # into the view
sleep 0.5
xdotool key ctrl+Tab
sleep 1
TABBED=$(title)
xdotool mousemove 214 8 click 1    # 窗口(&W)
sleep 0.5
xdotool key c                      # 层叠(&C)
sleep 1
CASCADED=$(title)
xdotool mousemove 300 70 click 1   # the title bar of the child behind
sleep 1
CLICKED=$(title)
kill "$APP" 2>/dev/null
wait "$APP" 2>/dev/null
echo "before:        $BEFORE"
echo "after dialog:  $AFTER"
echo "ctrl+tab:      $TABBED"
echo "cascaded:      $CASCADED"
echo "title clicked: $CLICKED"
[ -n "$BEFORE" ] && [ "$BEFORE" = "$AFTER" ] || exit 1
[ "${TABBED%% - \[*}" != "${AFTER%% - \[*}" ] || exit 1
[ "${CLICKED%% - \[*}" != "${CASCADED%% - \[*}" ] || exit 1

#!/usr/bin/env bash
# Takes the user manual's pictures from the real program: starts zorvex on the
# sample school under its own Xvfb display, opens each screen the way a user
# does (keyboard through the menus) and photographs the window that opens.
# The timetables themselves are drawn by zorvex-cli, exactly as printed.
#
# Usage: scripts/manual-pictures.sh [ZORVEX [OUT_DIR]]
#   ZORVEX   the program to photograph (default build/src/app/zorvex; zorvex-cli beside it in ../cli)
#   OUT_DIR  where the PNG files go (default build/manual-pictures)
# A screen that does not open (say a menu was reordered) fails the script and names it.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/src/app/zorvex}")
out=$(realpath -m "${2:-build/manual-pictures}")
cli=$(realpath "$(dirname "$program")/../cli/zorvex-cli")
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "manual-pictures: $tool is missing (scripts/install-deps.sh xvfb xdotool imagemagick)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, on a free number.
source scripts/lib/xvfb.sh
start_xvfb "$work/display" || exit 1
# A first-time user: no settings, a Chinese locale, no stray Qt platform.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$out"
school="$work/澄川市第一中学.edu"
cp examples/sample-school.edu "$school"

fail() {
  import -window root "$out/failed-screen.png" 2>/dev/null || true
  echo "manual-pictures: $* (the screen at that moment: $out/failed-screen.png)" >&2
  [[ -s "$work/program.log" ]] && { echo "what the program printed:" >&2; tail -20 "$work/program.log" >&2; }
  exit 1
}
wait_window() { # PATTERN (a bash regular expression on the title); prints the window id
  # Titles are compared here rather than by xdotool's --name, whose patterns
  # do not match Chinese titles without an X locale for them.
  local id
  for _ in $(seq 60); do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [[ "$(xdotool getwindowname "$id" 2>/dev/null)" =~ $1 ]] && { echo "$id"; return; }
    done
    sleep 0.25
  done
}
main_window() { wait_window ' - www\.'; }
start_program() {
  env -u LC_ALL LANG=zh_CN.UTF-8 LANGUAGE=zh_CN "$program" "$@" >>"$work/program.log" 2>&1 &
  app_pid=$!
  [[ -n "$(main_window)" ]] || fail "the main window did not appear"
  sleep 1
}
stop_program() { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true; app_pid=""; }
# The menu bar's titles in order, read from the program's own menu table, so
# a menu added before another does not send the keyboard to the wrong one.
# Without the Alt letter "(&F)", as the manual names them.
menu_titles=$(grep -oP '^\s*\{ "\K[^"]+(?=",)' src/app/frame_actions.cpp | sed 's/(&.)$//')
# Opens the menu titled TITLE (as in the table, e.g. 课程安排) and presses its
# item number ITEM (0 = first, separators skipped) with the keyboard, as a user
# without a mouse would.
press_menu() {
  local main index
  index=$(grep -nxF "$1" <<<"$menu_titles" | cut -d: -f1)
  [[ -n "$index" ]] || fail "no menu titled “$1” in src/app/frame_actions.cpp"
  main=$(main_window)
  xdotool windowfocus --sync "$main"
  xdotool key alt+f
  sleep 0.3
  for ((k = 1; k < index; k++)); do xdotool key Right; sleep 0.1; done
  for ((k = 0; k < $2; k++)); do xdotool key Down; sleep 0.1; done
  xdotool key Return
}
shoot() { # WINDOW_ID NAME
  sleep 0.8
  import -window "$1" "$out/$2.png"
}
# Opens a screen from the menus, photographs it as NAME and closes it with Escape.
dialog_picture() { # MENU_TITLE ITEM WINDOW_TITLE NAME
  press_menu "$1" "$2"
  local id
  id=$(wait_window "^$3")
  [[ -n "$id" ]] || fail "item $2 of the menu “$1” did not open “$3”"
  shoot "$id" "$4"
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key Escape
  sleep 0.5
}

# The empty window a new user meets first.
start_program
shoot "$(main_window)" empty-window
stop_program

start_program "$school"
main=$(main_window)
shoot "$main" main-window
dialog_picture 学校基本情况 0 '学校概要' school-summary
dialog_picture 学校基本情况 1 '录入本校教师' basic-data
dialog_picture 课程安排 0 '分配课程' allocate-courses
dialog_picture 课程安排 2 '编排课程' arrange-courses
dialog_picture 课程安排 3 '查改课程' view-modify
# The help menu, open, as the manual's own way in.
xdotool windowfocus --sync "$main"
xdotool key alt+h
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/help-menu.png"
xdotool key Escape
stop_program

# The sample school with the rules of the manual's page on them: two 连堂, a
# 体育 of two classes taught together in the 体育馆 (2 classes at a time), a
# teacher with at most 4 periods a day and the 数学 group's 教研活动 on Wednesday
# afternoon.
rules_school="$work/澄川市第一中学（排课规则）.edu"
"$cli" dump "$school" >"$work/sample.json"
python3 - "$work/sample.json" >"$work/rules.json" <<'EOF'
import json, sys
school = json.load(open(sys.argv[1], encoding="utf-8"))
for allocation in school["allocations"]:
    if (allocation["class"], allocation["subject"]) in (("初一(1)班", "语文"), ("初二(1)班", "物理")):
        allocation["doubles"] = 1
school["venues"] = [{"name": "体育馆", "capacity": 2}]
school["together"] = [{"members": [{"teacher": "林小琴", "class": "初一(3)班", "subject": "体育"},
                                   {"teacher": "高峰", "class": "初一(4)班", "subject": "体育"}],
                       "venue": "体育馆"}]
school["teacherLimits"] = [{"teacher": "王丽华", "maxPerDay": 4}]
school["meetings"] = [{"subject": "数学", "cells": [[5, 3], [6, 3]]}]
json.dump(school, sys.stdout, ensure_ascii=False)
EOF
"$cli" import "$work/rules.json" -o "$rules_school" >/dev/null || fail "the school with rules did not import"
start_program "$rules_school"
dialog_picture 课程安排 1 '排课规则' rules-screen
dialog_picture 课程安排 0 '分配课程' allocate-rules
stop_program

# The printed pages, drawn by the same renderer the printer gets.
"$cli" export "$school" --page master --png "$out/master-timetable.png" --size 1400x990 >/dev/null
"$cli" export "$school" --page teacher:1 --png "$out/teacher-timetable.png" --size 990x700 >/dev/null
"$cli" export "$school" --page class:1 --png "$out/class-timetable.png" --size 990x700 >/dev/null
ls "$out"

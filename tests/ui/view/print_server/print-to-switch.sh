#!/usr/bin/env bash
# zorvex --print-to QUEUE FILE prints FILE's master timetable through the print
# server as landscape pages, a grade each (the sample school has two), holding the title. Exit 77 (skipped) without a server,
# a failure under CI.
# Usage: print-to-switch.sh ZORVEX FILE OUT_DIR STATUS_FILE
set -uo pipefail
source "$(dirname "$0")/../../../support/skip.sh"
zorvex=$1 file=$2 out_dir=$3 status_file=$4
status=$(cat "$status_file" 2>/dev/null || echo "unavailable: the print server set-up did not run")
[[ $status == ready ]] || skip "$status"

# The program keeps its recent files and recovery files as any start does: in
# a home of its own here, not the developer's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
before=$(ls "$out_dir")
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$zorvex" --print-to zorvex-pdf "$file" \
  || { echo "zorvex --print-to exited with $?"; exit 1; }
for _ in $(seq 300); do
  new=$(comm -13 <(echo "$before") <(ls "$out_dir") | grep '\.pdf$' | head -1)
  [[ -n $new ]] && break
  sleep 0.1
done
[[ -n ${new:-} ]] || { echo "the queue delivered no PDF within 30 s"; exit 1; }
sleep 0.3
pages=$(pdfinfo "$out_dir/$new" | awk '/^Pages:/ {print $2}')
[[ $pages == 2 ]] || { echo "expected a page for each of the two grades, got $pages"; exit 1; }
# Exactly the characters drawn: no radical look-alike (⼀ for 一). The queue's
# own conversion (cairo to PostScript, Ghostscript back to PDF) drops the text
# of digits in Latin runs, so the year is not looked for.
text=$(pdftotext "$out_dir/$new" - | tr -d '[:space:]')
[[ $text == *澄川市第一中学* && $text == *学年度初一课程总表* && $text == *星期一* ]] || { echo "title or grid missing: $text"; exit 1; }
radical=$(python3 -c 'import sys; print("".join(c for c in sys.stdin.read() if 0x2E80 <= ord(c) <= 0x2FDF))' <<<"$text")
[[ -z $radical ]] || { echo "radicals in the text: $radical"; exit 1; }
# Landscape: the queue turns the page to lie along the paper, so the title's
# words run down the sheet, taller than they are wide.
turned=$(pdftotext -bbox "$out_dir/$new" - 2>/dev/null | python3 -c '
import re, sys
box = re.search(r"<word xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"([\d.]+)\" yMax=\"([\d.]+)\">澄川市", sys.stdin.read())
x0, y0, x1, y1 = map(float, box.groups()) if box else (0, 0, 0, 0)
print("turned" if y1 - y0 > x1 - x0 else "upright")')
[[ $turned == turned ]] || { echo "the master was not printed landscape (its title is $turned)"; exit 1; }
echo "one landscape page with the master timetable: $new"

#!/usr/bin/env bash
# Makes the .xls seeds of fuzz_xls_reader: the workbook zorvex-cli exports for
# small-school.json, the teaching-task template, and cells.csv (numbers,
# dates and times), each saved as Excel 97 by LibreOffice Calc headless
# (package libreoffice-calc-nogui).
# Usage: make_xls_seeds.sh ZORVEX_CLI
set -euo pipefail
cli=$(realpath "$1")
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" schedule small-school.json -o "$work/small.edu" >/dev/null
"$cli" export "$work/small.edu" --xlsx "$work/small-timetables.xlsx" >/dev/null
cp ../../../examples/teaching-tasks-template.xlsx "$work"/
soffice -env:UserInstallation=file://"$work/profile" --headless --convert-to "xls:MS Excel 97" --outdir . \
  "$work/small-timetables.xlsx" "$work/teaching-tasks-template.xlsx" >/dev/null
soffice -env:UserInstallation=file://"$work/profile" --headless --infilter="CSV:44,34,76,1" \
  --convert-to "xls:MS Excel 97" --outdir . cells.csv >/dev/null

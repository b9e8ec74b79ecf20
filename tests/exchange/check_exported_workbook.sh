#!/usr/bin/env bash
# Opens the workbook and the CSV files zorvex-cli exports with real third
# parties: LibreOffice Calc (headless) converts the workbook to CSV, one file
# per sheet, and to PDF; check_exported_workbook.py compares those cells with
# ours and reads merges, sheet names and print settings with openpyxl.
# Usage: check_exported_workbook.sh ZORVEX_CLI SCHOOL.edu|SCHOOL.json...
set -euo pipefail
cli=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/skip.sh"

missing=()
command -v soffice >/dev/null || missing+=(libreoffice-calc-nogui)
/usr/bin/python3 -c "import openpyxl" 2>/dev/null || missing+=(python3-openpyxl)
command -v pdfinfo >/dev/null || missing+=(poppler-utils)
if [[ ${#missing[@]} -gt 0 ]]; then
  "$here/../../scripts/install-deps.sh" "${missing[@]}" >/dev/null || skip "needs ${missing[*]} and could not install them"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for school in "$@"; do
  name=$(basename "${school%.*}")
  mkdir -p "$work/$name/lo"
  if [[ $school == *.json ]]; then # a school to schedule first, so its pages have lessons
    "$cli" schedule "$school" -o "$work/$name/school.edu" --allow-refused >/dev/null 2>&1 \
      || "$cli" schedule "$school" -o "$work/$name/school.edu" >/dev/null 2>&1
    school=$work/$name/school.edu
  fi
  "$cli" export "$school" --xlsx "$work/$name/book.xlsx" >/dev/null
  "$cli" export "$school" --csv "$work/$name/csv" >/dev/null
  # Each conversion gets its own profile, so a test run never meets the user's.
  for target in 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' pdf; do
    soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$target" \
      --outdir "$work/$name/lo" "$work/$name/book.xlsx" >/dev/null 2>&1
  done
  /usr/bin/python3 "$here/check_exported_workbook.py" "$work/$name"
done

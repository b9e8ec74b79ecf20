#!/usr/bin/env bash
# Opens the shipped teaching-task template in LibreOffice Calc (headless): the
# 教学任务 sheet, as Calc reads it, has the 连堂, 合班 and 场地 columns and the
# 填写说明 sheet explains them; the workbook Calc saves again imports with the
# rules its rows show.
# Usage: check_template_in_libreoffice.sh ZORVEX_CLI TEMPLATE.xlsx
set -euo pipefail
cli=$1
template=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/skip.sh"

if ! command -v soffice >/dev/null; then
  "$here/../../scripts/install-deps.sh" libreoffice-calc-nogui >/dev/null || skip "needs libreoffice-calc-nogui and could not install it"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$template" "$work/template.xlsx"
calc() { # Each conversion gets its own profile, so a test run never meets the user's.
  soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$1" --outdir "$work/$2" \
    "$work/template.xlsx" >/dev/null 2>&1
}
calc 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' csv
calc xlsx calc

failures=0
fail() { echo "$1"; failures=$((failures + 1)); }
header=$(head -1 "$work/csv/template-教学任务.csv" | sed $'s/^\xef\xbb\xbf//; s/\r$//')
[[ $header == 教师,班级,科目,周课时,连堂,合班,场地 ]] || fail "教学任务 header as Calc reads it: $header"
for word in 连堂 合班 场地 '操场(3)'; do
  grep -qF "$word" "$work/csv/template-填写说明.csv" || fail "填写说明 does not explain $word"
done

if ! "$cli" import-sheet "$work/calc/template.xlsx" -o "$work/school.edu" >"$work/out" 2>"$work/err"; then
  fail "the template saved by Calc does not import: $(cat "$work/err")"
else
  "$cli" dump "$work/school.edu" >"$work/school.json"
  /usr/bin/python3 - "$work/school.json" <<'PY' || failures=$((failures + 1))
import json, sys
school = json.load(open(sys.argv[1], encoding="utf-8"))
doubles = sorted((a["class"], a.get("doubles", 0)) for a in school["allocations"] if a.get("doubles"))
together = [sorted(m["class"] for m in g["members"]) + [g.get("venue", "")] for g in school.get("together", [])]
venues = sorted((v["name"], v["capacity"]) for v in school.get("venues", []))
expected = ([("初一(1)班", 1), ("初一(2)班", 1)], [["初一(1)班", "初一(2)班", "操场"]], [("操场", 2), ("音乐室", 1)])
if (doubles, together, venues) != expected:
    print("rules of the template as imported:", doubles, together, venues)
    sys.exit(1)
PY
fi
exit $((failures > 0))

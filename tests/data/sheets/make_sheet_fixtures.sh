#!/usr/bin/env bash
# Makes the spreadsheet fixtures from tasks.csv with iconv and LibreOffice Calc
# (package libreoffice-calc-nogui). See README.md.
set -euo pipefail
cd "$(dirname "$0")"
iconv -f UTF-8 -t GBK tasks.csv > tasks-gbk.csv
printf '\xEF\xBB\xBF' | cat - tasks.csv > tasks-bom.csv
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
for format in xlsx xls; do
  filter=$([[ $format == xlsx ]] && echo "Calc MS Excel 2007 XML" || echo "MS Excel 97")
  soffice -env:UserInstallation=file://"$profile" --headless --infilter="CSV:44,34,76,1" \
    --convert-to "$format:$filter" --outdir . tasks.csv >/dev/null
done

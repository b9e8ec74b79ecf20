#!/usr/bin/env bash
# Brings up a local print server for the printing tests: installs CUPS and the
# PDF printer driver when missing, starts cupsd when it is not answering, and
# adds the queue "zorvex-pdf" whose jobs land as PDF files in OUT_DIR.
#
# Usage: start-print-server.sh OUT_DIR STATUS_FILE
# Writes "ready" to STATUS_FILE, or "unavailable: <reason>" when the server
# cannot be had here (the tests then skip with that reason). Always exits 0 so
# the tests themselves decide.
set -uo pipefail

out_dir=${1:?output folder}
status_file=${2:?status file}
queue=zorvex-pdf
# cups-pdf reads /etc/cups/cups-pdf-NAME.conf for the URI cups-pdf:/NAME, so
# our queue gets its own output folder without touching the default queue.
conf_name=zorvex

unavailable() { echo "unavailable: $*" >"$status_file"; exit 0; }

mkdir -p "$(dirname "$status_file")"

"$(dirname "$0")"/../../../../scripts/install-deps.sh cups cups-client printer-driver-cups-pdf poppler-utils \
  >/dev/null 2>&1 || unavailable "could not install CUPS, its PDF printer and poppler-utils"

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  [[ $(id -u) -eq 0 ]] || unavailable "cupsd is not running and starting it needs root"
  mkdir -p /run/cups
  /usr/sbin/cupsd >/dev/null 2>&1 || unavailable "cupsd did not start"
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
  lpstat -r 2>/dev/null | grep -q "is running" || unavailable "cupsd started but does not answer"
fi

mkdir -p "$out_dir"
chmod 0777 "$out_dir"
if [[ $(id -u) -eq 0 ]]; then
  cat >/etc/cups/cups-pdf-$conf_name.conf <<EOF
Out $out_dir
AnonDirName $out_dir
UserUMask 0000
AnonUMask 0000
Label 1
EOF
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [[ -f $ppd ]] || unavailable "the cups-pdf driver file $ppd is missing"
  lpadmin -p "$queue" -E -v "cups-pdf:/$conf_name" -P "$ppd" >/dev/null 2>&1 \
    || unavailable "lpadmin could not add the queue $queue"
fi
# Poppler's cairo renderer keeps the text of the page findable in the PDF that
# comes out (the default PostScript path loses the Chinese text's encoding).
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo >/dev/null 2>&1 || true
cupsenable "$queue" >/dev/null 2>&1 || true
cupsaccept "$queue" >/dev/null 2>&1 || true
lpadmin -d "$queue" >/dev/null 2>&1 || true
echo ready >"$status_file"

#!/usr/bin/env bash
# Builds the Debian package and tries it as a school would meet it:
#  1. lintian, appstreamcli and desktop-file-validate on the package;
#  2. a fresh minimal Debian 12 root (debootstrap), the .deb installed there by
#     apt, which must find every dependency from the package's own fields;
#  3. zorvex-cli info and export (a PDF, and a workbook read back by
#     import-sheet) on the installed sample school, zorvex printing it
#     (offscreen) to a PDF printer, and zorvex started from its desktop entry's
#     Exec line under Xvfb, where F1 must hand the manual's start page to the
#     desktop's browser opener (recorded, not run);
#  4. apt purge, after which nothing of the package may be left.
# Pictures of the try-out land in build-package/tryout/.
#
# Making the root needs root privileges: without them the root's part is skipped
# with a line saying so, except on CI (CI set), where that is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
say() { echo "test-package [$((SECONDS - started)) s]: $*"; }
fail() { echo "test-package: FAILED: $*" >&2; exit 1; }

scripts/install-deps.sh lintian appstream desktop-file-utils debootstrap xdotool imagemagick poppler-utils
scripts/package.sh
deb=$(realpath build-package/zorvex_*_amd64.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
[[ "$(basename "$deb")" == "zorvex_${version}_amd64.deb" ]] || fail "package $deb does not carry version $version"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "control Version is not $version"

# 1. The package's own checks.
say "lintian"
# Errors fail; what lintian still warns about is printed and explained in the issue note.
lintian --fail-on error --display-level '>=warning' "$deb" || fail "lintian reports errors"
unpacked=build-package/unpacked
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
desktop-file-validate "$unpacked"/usr/share/applications/zorvex.desktop || fail "desktop-file-validate"
expected=(
  usr/bin/zorvex usr/bin/zorvex-cli
  usr/share/applications/zorvex.desktop usr/share/mime/packages/zorvex.xml
  usr/share/man/man1/zorvex.1.gz usr/share/man/man1/zorvex-cli.1.gz
  usr/share/doc/zorvex/copyright usr/share/doc/zorvex/changelog.gz
  usr/share/zorvex/sample-school.edu usr/share/zorvex/manual/index.html
)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zorvex.png")
done
# zorvex-cli's modules: drawing (export --pdf/--png) and workbooks (import-sheet, export --xlsx/--csv).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' build-package/CMakeCache.txt)
expected+=("usr/$libdir/zorvex/zorvex-cli-drawing.so" "usr/$libdir/zorvex/zorvex-cli-sheets.so")
for path in "${expected[@]}"; do
  [[ -e "$unpacked/$path" ]] || fail "the package lacks /$path"
done
python3 scripts/check-manual-links.py "$unpacked/usr/share/zorvex/manual" || fail "the manual has broken links or pictures"

# 2. A fresh Debian 12 root.
if [[ $(id -u) -ne 0 ]]; then
  [[ -n "${CI:-}" ]] && fail "making a Debian root needs root privileges, and CI must run this part"
  say "SKIPPED the fresh-root part: debootstrap and chroot need root privileges (run as root to try the package)"
  exit 0
fi
mirror=$(grep -rhoE '^(deb|URIs:) +(\[[^]]*\] +)?https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null \
  | grep -oE 'https?://[^ ]+' | head -1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
root=$(realpath -m build-package/root)
base=build-package/bookworm-minbase.tar
mounted=()
helper_pids=()
cleanup() {
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
# A run killed half-way may have left its mounts (the host's /run/cups among
# them): undo those before removing the old root, and never cross into one.
{ grep -oE " $root/[^ ]*" /proc/mounts || true; } | sort -r | while read -r mount_point; do umount -l "$mount_point"; done
rm -rf --one-file-system "$root"
if [[ -f "$base" ]]; then
  mkdir -p "$root" && tar -xf "$base" -C "$root"
else
  say "debootstrap bookworm from $mirror"
  mkdir -p build-package/debootstrap-cache
  debootstrap --variant=minbase --cache-dir="$(realpath build-package/debootstrap-cache)" bookworm "$root" "$mirror" \
    >build-package/debootstrap.log 2>&1 || { tail -20 build-package/debootstrap.log; fail "debootstrap"; }
  tar -cf "$base" -C "$root" .
fi
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 "$@"; }
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)

# apt resolves the package's Depends and installs its own Recommends (first
# choices: the Chinese fonts, the browser opener), but not the Recommends of
# every library below it, which a desktop has anyway and which would triple the download.
recommends=$(dpkg-deb -f "$deb" Recommends | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/ //g' | grep . | tr '\n' ' ')
say "apt install ./$(basename "$deb") $recommends in the fresh root"
cp "$deb" "$root/tmp/"
in_root apt-get -o DPkg::Lock::Timeout=600 update -qq
# shellcheck disable=SC2086 # one word per package
in_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends \
  "/tmp/$(basename "$deb")" $recommends >build-package/root-install.log 2>&1 \
  || { tail -20 build-package/root-install.log; fail "apt could not install the package"; }
grep -E '^(Need to get|After this operation)' build-package/root-install.log || true

# 3. The installed programs.
sample=/usr/share/zorvex/sample-school.edu
[[ "$(in_root zorvex-cli --version)" == "zorvex-cli $version" ]] || fail "zorvex-cli --version"
[[ "$(in_root zorvex --version)" == "zorvex $version" ]] || fail "zorvex --version"
in_root zorvex-cli info "$sample" | tee build-package/root-info.txt | head -3
grep -q '澄川市第一中学' build-package/root-info.txt || fail "zorvex-cli info does not name the sample school"
in_root zorvex-cli export "$sample" --page all --pdf /tmp/all.pdf
pages=$(pdfinfo "$root/tmp/all.pdf" | sed -n 's/^Pages: *//p')
[[ "${pages:-0}" -gt 2 ]] || fail "export --page all gave ${pages:-no} pages"
pdffonts "$root/tmp/all.pdf" | grep -qi 'cjk\|zenhei\|ukai' || fail "the exported PDF embeds no Chinese font"
say "zorvex-cli export --page all: $pages pages"
# The workbook module and the libraries it needs, which the package's dependencies must bring.
in_root zorvex-cli export "$sample" --xlsx /tmp/all.xlsx || fail "zorvex-cli export --xlsx"
imported=$(in_root zorvex-cli import-sheet /tmp/all.xlsx -o /tmp/from-sheet.edu) \
  || fail "zorvex-cli import-sheet of the exported workbook"
classes=$(sed -n 's/^classes: //p' build-package/root-info.txt)
[[ "$imported" == *" $classes classes,"* ]] || fail "import-sheet of the exported workbook: $imported"
say "zorvex-cli export --xlsx, then import-sheet of it: $imported"

# zorvex prints offscreen through CUPS; the print server (the printing tests'
# own, with its PDF queue) is the host's, reached through its socket.
print_out=$(realpath -m build-package/print-out)
rm -rf "$print_out"
tests/ui/view/print_server/start-print-server.sh "$print_out" build-package/print-status
if [[ "$(cat build-package/print-status)" != ready ]]; then
  [[ -n "${CI:-}" ]] && fail "no print server: $(cat build-package/print-status)"
  say "SKIPPED printing from the root: $(cat build-package/print-status)"
else
  mkdir -p "$root/run/cups" && mount --bind /run/cups "$root/run/cups" && mounted+=("$root/run/cups")
  in_root env QT_QPA_PLATFORM=offscreen zorvex --print-to zorvex-pdf "$sample" || fail "zorvex --print-to"
  for _ in $(seq 60); do compgen -G "$print_out/*.pdf" >/dev/null && break; sleep 0.5; done
  printed=$(compgen -G "$print_out/*.pdf" | head -1 || true)
  [[ -n "$printed" ]] || fail "zorvex printed nothing"
  say "zorvex --print-to: $(pdfinfo "$printed" | sed -n 's/^Pages: *//p') page(s) in $(basename "$printed")"
fi

# The desktop entry's Exec line under Xvfb; F1 opens the manual in the browser.
tryout=build-package/tryout
rm -rf "$tryout" && mkdir -p "$tryout"
source scripts/lib/xvfb.sh
start_xvfb build-package/display || fail "Xvfb"
helper_pids+=("$xvfb_pid")
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")
cat >"$root/usr/local/bin/xdg-open" <<'RECORDER'
#!/bin/sh
echo "$@" >>/tmp/opened
RECORDER
chmod +x "$root/usr/local/bin/xdg-open"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/zorvex.desktop")
read -r -a command <<<"${exec_line//%f/$sample}"
in_root env DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp LANG=zh_CN.UTF-8 "${command[@]}" >build-package/root-zorvex.log 2>&1 &
helper_pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name ' - www\.' 2>/dev/null | head -1 || true)
[[ -n "$window" ]] || { cat build-package/root-zorvex.log; fail "the installed zorvex showed no window"; }
sleep 1.5
import -window root "$tryout/window.png"
xdotool windowfocus --sync "$window" && xdotool key F1
for _ in $(seq 40); do [[ -s "$root/tmp/opened" ]] && break; sleep 0.25; done
opened=$(cat "$root/tmp/opened" 2>/dev/null || true)
[[ "$opened" == "file:///usr/share/zorvex/manual/index.html" ]] || fail "F1 opened “$opened”, not the manual's start page"
[[ -f "$root/usr/share/zorvex/manual/index.html" ]] || fail "the manual's start page is missing in the root"
say "F1 handed $opened to the browser"
# And from the menu, as a user who does not know F1: 帮助, then its last item 使用教程.
xdotool windowfocus --sync "$window" && xdotool key alt+h && sleep 0.5 && xdotool key Up && sleep 0.5
import -window root "$tryout/help-menu.png"
xdotool key Return
for _ in $(seq 40); do [[ $(wc -l <"$root/tmp/opened") -ge 2 ]] && break; sleep 0.25; done
[[ "$(sed -n 2p "$root/tmp/opened")" == "$opened" ]] || fail "帮助 → 使用教程 did not open the manual's start page"
say "帮助 → 使用教程 handed it to the browser too"
kill "${helper_pids[-1]}" 2>/dev/null || true
wait "${helper_pids[-1]}" 2>/dev/null || true
for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
  [[ "${mounted[i]}" == "$root/proc" ]] || umount -l "${mounted[i]}"
done
mounted=("$root/proc")

# 4. Purge: nothing of the package may remain.
# Then what came only for it: the recommended fonts were asked for by name, so
# autoremove may take what nothing installed before still needs.
in_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q zorvex $recommends \
  >build-package/root-purge.log 2>&1 || { tail -20 build-package/root-purge.log; fail "apt purge"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 autoremove --purge -y -q \
  >>build-package/root-purge.log 2>&1 || { tail -20 build-package/root-purge.log; fail "apt autoremove"; }
in_root dpkg-query -W zorvex >/dev/null 2>&1 && fail "dpkg still knows zorvex after purge"
after=$(in_root dpkg-query -W -f='${Package}\n' | sort)
[[ "$before" == "$after" ]] || fail "packages left after purge: $(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')"
leftovers=$(cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./root \) -prune -o \
  \( -iname '*zorvex*' -o -name '朗序排课王*' -o -iname 'example.chengfeng_paike*' \) -print)
[[ -z "$leftovers" ]] || fail "left after purge: $leftovers"
while read -r path; do
  path=${path#.}
  [[ -z "$path" || -d "$unpacked$path" ]] && continue
  [[ -e "$root$path" || -L "$root$path" ]] && fail "left after purge: $path"
done < <(cd "$unpacked" && find . ! -type d)
say "purged; nothing of zorvex left"
umount -l "$root/proc" && mounted=()
say "passed in $((SECONDS - started)) s"

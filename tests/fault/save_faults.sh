#!/usr/bin/env bash
# Saving onto a full disk and into a read-only folder: the save fails with a
# message naming the file, and the file already there stays byte for byte.
# Needs a small tmpfs of its own: as root, or in a user namespace of its own;
# exits 77 (skipped) where the machine allows neither.
# Usage: save_faults.sh ZORVEX_CLI SAMPLE.edu
set -uo pipefail
source "$(dirname "$0")/../support/skip.sh"
if [[ $(id -u) -ne 0 && -z ${ZORVEX_OWN_NAMESPACE:-} ]] && unshare --user --map-root-user --mount true 2>/dev/null; then
  ZORVEX_OWN_NAMESPACE=1 exec unshare --user --map-root-user --mount "$0" "$@"
fi
cli=$1 sample=$2
work=$(mktemp -d)
disk=$work/disk
mkdir -p "$disk"
cleanup() { umount "$disk" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null || skip_sandboxed "cannot mount a tmpfs here"

fail() { echo "FAIL: $*"; exit 1; }
"$cli" roundtrip "$sample" -o "$disk/school.edu" || fail "the first save failed"
cp "$disk/school.edu" "$work/before.edu"

dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null  # until the disk is full

check_refused() {
  local what=$1 err
  err=$("$cli" roundtrip "$sample" -o "$disk/school.edu" 2>&1 >/dev/null) && fail "$what: the save claimed success"
  [[ $err == *school.edu* ]] || fail "$what: the message does not name the file: $err"
  cmp -s "$disk/school.edu" "$work/before.edu" || fail "$what: the previous file changed"
  ls -a "$disk" | grep -q '^\.zorvex-save' && fail "$what: a temporary file was left behind"
  echo "$what: refused with: $err"
}
check_refused "full disk"
rm -f "$disk/filler"
mount -o remount,ro,size=256k tmpfs "$disk" || skip_sandboxed "cannot remount read-only"
check_refused "read-only folder"
echo "both saves refused, previous file intact"

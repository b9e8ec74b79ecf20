#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and
# only those that are missing, so a machine that has them is left alone.
# Extra package names given as arguments (for packaging, say) are added.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  libicu-dev nlohmann-json3-dev libcli11-dev libqpdf-dev libcups2-dev
  libzip-dev libpugixml-dev libfreexl-dev libxlsxwriter-dev python3-openpyxl
  qt6-base-dev qt6-translations-l10n libxkbcommon-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-wqy-zenhei fonts-arphic-uming
  xvfb xauth
  cups cups-client printer-driver-cups-pdf poppler-utils
  python3 python3-jsonschema
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "需要 root 权限安装：${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

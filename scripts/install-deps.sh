#!/usr/bin/env bash
# Installs the Debian packages Kvorlan needs to build, test and run, if any are missing.
# Uses apt-get as root, sudo otherwise; says what to install when it can do neither.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libsqlite3-dev                # the journal: SQLite's C library
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools  # the window's translations: lupdate, lrelease and their CMake support
  libqt6svg6                    # draws the window's SVG icon at run time
  fonts-dejavu-core
  locales
  # The installed files' checks and the Debian package: validators, man, completion, CPack's tools.
  desktop-file-utils appstream man-db bash-completion dpkg-dev file
  hyperfine  # bench/answers.sh: kvorlan-cli query timed as a whole process
  lintian                       # checks the Debian package as Debian's archive would
  python3 jq                    # read kvorlan-cli's JSON back as scripts would
)
# The window under a real window manager on a headless X server (ui.WindowManagerFrames), and
# the window's screenshots.
PACKAGES+=(xvfb xauth openbox xdotool x11-utils)
# The window for a screen reader: Qt's platform headers for ui.AccessibilityTest, and the AT-SPI
# bus with pyatspi for ui.AtSpiBoard.
PACKAGES+=(qt6-base-private-dev at-spi2-core python3-pyatspi dbus-x11)
# The libFuzzer runs of scripts/fuzz.sh (the test suite replays the fuzz targets without them).
if [ "${KVORLAN_WITH_FUZZ:-0}" = 1 ]; then PACKAGES+=(clang libfuzzer-14-dev); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all required packages are installed."
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: cannot install packages: not root and no sudo." >&2
  echo "install-deps: ask an administrator to run: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh.
# qt6-base-dev carries Core, Gui, Widgets, Network and PrintSupport.
MV_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins
  # QtMultimedia plays through GStreamer: without its base plugins a player
  # cannot even be made; the good plugins and libav read AVI, QuickTime and MPEG.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgtest-dev libbenchmark-dev
  # Where the X server has the keyboard is asked of it directly.
  libxcb1-dev
)

# The tests of what only a real desktop shows run on an X server of their
# own with a window manager.
MV_TEST_PACKAGES=(xvfb openbox)

# The packages named that are not installed, one per line.
mv_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# apt-get install, as root or through sudo; fails where neither can be had.
mv_apt_install() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "Neither root nor sudo: cannot install $*"; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}

mv_install_packages() {
  local missing
  mapfile -t missing < <(mv_missing_packages "${MV_PACKAGES[@]}" "$@")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    mv_apt_install "${missing[@]}"
  fi
}

# The desktop tests' X server and window manager. A machine where they
# cannot be had still builds and tests everything else; the desktop tests
# then report themselves skipped, except under CI, where they fail.
mv_install_desktop_tools() {
  local missing
  mapfile -t missing < <(mv_missing_packages "${MV_TEST_PACKAGES[@]}")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    mv_apt_install "${missing[@]}" ||
      echo "Could not install ${missing[*]}: the desktop tests will be skipped (under CI they fail)"
  fi
}

# The browser tests of the web test: Debian's Chromium, Node.js and npm, and
# playwright-core from npm in tests/web/node_modules. A machine where they
# cannot be had still builds and tests everything else; the browser tests
# then report themselves skipped, except under CI (CI set), where a missing
# Node.js fails the configure step and a missing browser fails its tests.
mv_install_web_tools() {
  local missing=()
  [ -x /usr/bin/chromium ] || missing+=(chromium)
  # Node.js may come with its own npm from elsewhere; Debian's npm would
  # clash with it.
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || command -v node >/dev/null 2>&1 || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    mv_apt_install "${missing[@]}" ||
      echo "Could not install ${missing[*]}: the browser tests will be skipped (under CI they fail)"
  fi
  if command -v npm >/dev/null 2>&1 && [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) ||
      echo "Could not install playwright-core: the browser tests will be skipped (under CI they fail)"
  fi
}

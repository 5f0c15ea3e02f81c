# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh.
# qt6-base-dev carries Core, Gui, Widgets, Network and PrintSupport.
MV_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimediawidgets6 qt6-image-formats-plugins
  # QtMultimedia plays through GStreamer: without its base plugins a player
  # cannot even be made; the good plugins and libav read AVI, QuickTime and MPEG.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgtest-dev libbenchmark-dev
)

mv_install_packages() {
  local missing=()
  local p
  for p in "${MV_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

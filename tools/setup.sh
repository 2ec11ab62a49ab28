#!/usr/bin/env bash
# Installs the Debian packages the build needs (only when one is missing) and builds in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  # desktop: window, GL loader, maths, text, sound
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  # physics and soldiers' paths
  libbullet-dev librecast-dev
  # web, pictures, the tests' web server
  libcurl4-openssl-dev libpng-dev libcpp-httplib-dev
  # windowed checks: a virtual X server with Mesa's software OpenGL
  xvfb xauth libgl1-mesa-dri
  # real X input for the windowed tests, and reading the HUD's text back from screenshots
  xdotool tesseract-ocr
  # installing and packaging: the desktop's validators, dpkg-shlibdeps for the .deb
  desktop-file-utils appstream dpkg-dev
  # fonts found at run time; asset tools
  fonts-dejavu-core fonts-noto-core fonts-roboto fonts-open-sans fonts-bebas-neue librsvg2-bin sox
  # the kill test
  python3
  # fuzz targets (tools/fuzz.sh, not part of the build)
  clang-14 libclang-rt-14-dev
  # the source format (tools/format.sh, tools/check_format.sh)
  clang-format-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
fi

jobs=$(nproc 2>/dev/null || echo 2)
# In CI every warning is an error.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRIKELINE_WERROR=$werror >/dev/null
cmake --build build -j "$jobs" >&2

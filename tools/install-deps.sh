#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the window need, when they are missing.
# Idempotent: a machine that has them all does nothing. As root it runs apt-get; otherwise it prints the line.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config git
  clang-14 libclang-rt-14-dev           # sanitizer and libFuzzer builds
  libgtest-dev libgmock-dev libbenchmark-dev
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri   # window, GLU, Mesa's software renderer
  libimgui-dev                          # control panel (GLUT and OpenGL2 backends, stb)
  libglpk-dev                           # exact access point placement (integer programming)
  xvfb xauth xdotool x11-utils          # GUI tests and running without a screen
  imagemagick                           # the README screenshot tool
  libcairo2-dev libfontconfig-dev fonts-dejavu-core   # coverage map PNG: drawing, fonts, a font
  nlohmann-json3-dev                    # plan files (JSON)
  libstb-dev                            # floor plan images (PNG and JPEG)
  dpkg-dev                              # make deb: dpkg-shlibdeps finds the package's dependencies
  desktop-file-utils xdg-user-dirs      # the desktop entry's check; the menu's documents folder
  man-db groff-base                     # the manual pages, rendered in the tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}"
  echo "Run as root: apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

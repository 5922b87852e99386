#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the tests, benchmarks, fuzz targets
# and checks need and the machine lacks: the one list of the project's tools.
# Every step that needs a tool runs this first; on a machine that has them all
# it installs nothing and needs no root. Debian 12 (bookworm) and later.
#
# Each entry is "package" (present when dpkg knows it as installed) or
# "package:command" (present when the command is on PATH, from wherever it
# came: a Node.js installed some other way also does).
set -euo pipefail

tools=(
  cmake:cmake
  g++:g++
  make:make
  git:git
  libgtest-dev        # unit, stress and program tests
  libgmock-dev
  libbenchmark-dev    # core benchmarks
  clang:clang++       # fuzz targets: libFuzzer and the sanitizer runtimes
  libclang-rt-14-dev
  clang-format:clang-format
  clang-tidy:clang-tidy
  nodejs:node         # the viewer page's tests
  npm:npm
  chromium:chromium
  firefox-esr:firefox-esr            # the page in Firefox, over WebDriver BiDi
  webkit2gtk-driver:WebKitWebDriver  # the page in WebKitGTK's MiniBrowser, over WebDriver
  xvfb:Xvfb                          # the display that WebKitGTK needs
  graphviz:dot        # the viewer's DOT export is checked with dot
  poppler-utils:pdftotext  # the viewer's worksheet and key are read back from Chromium's PDF
  python3-networkx    # the viewer's GraphML, GEXF and JSON exports are read back (by /usr/bin/python3)
  groff-base:groff    # checks the manual page
  time                # peak memory in bench/run.sh
  dpkg-dev:dpkg-shlibdeps  # the Debian package's library dependencies
  file:file
  lintian:lintian     # checks the Debian package
  devscripts:hardening-check
)

missing=()
for entry in "${tools[@]}"; do
  package=${entry%%:*}
  if [[ $entry == *:* ]]; then
    command -v "${entry#*:}" >/dev/null 2>&1 && continue
  else
    [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] && continue
  fi
  missing+=("$package")
done
((${#missing[@]})) || exit 0

if [[ $(id -u) != 0 ]]; then
  echo "missing packages: ${missing[*]} (run as root, or install them with apt-get first)" >&2
  exit 1
fi
echo "installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

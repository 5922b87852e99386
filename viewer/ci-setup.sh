#!/usr/bin/env bash
# Installs what the viewer's tests need on a fresh machine: Debian's chromium
# (when none is on PATH) and the npm packages of package-lock.json (when
# node_modules does not match it). Safe to run again; does nothing then.
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v chromium >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "viewer: chromium is not on PATH; install it (apt-get install -y chromium) as root" >&2
    exit 1
  fi
  echo "viewer: installing chromium"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null
fi

# npm records the installed tree in node_modules/.package-lock.json; when it
# is newer than package-lock.json and every locked package is there, the
# install is current.
installed=node_modules/.package-lock.json
if [ ! -f "$installed" ] || [ package-lock.json -nt "$installed" ] ||
   [ ! -d node_modules/cytoscape ] || [ ! -d node_modules/playwright-core ]; then
  echo "viewer: npm ci"
  npm ci --no-audit --no-fund --loglevel=error
fi

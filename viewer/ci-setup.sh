#!/usr/bin/env bash
# Installs what the viewer's tests need on a fresh machine: Node.js, npm,
# chromium, firefox-esr, WebKitGTK's WebDriver and Xvfb from Debian's
# packages (through the project's one list of tools), then the npm packages
# of package-lock.json (when node_modules does not match it). Safe to run
# again; does nothing then.
set -euo pipefail
cd "$(dirname "$0")"
bash ../.ci/install-tools.sh

# npm records the installed tree in node_modules/.package-lock.json; when it
# is newer than package-lock.json and every locked package is there, the
# install is current.
installed=node_modules/.package-lock.json
if [ ! -f "$installed" ] || [ package-lock.json -nt "$installed" ] ||
   [ ! -d node_modules/cytoscape ] || [ ! -d node_modules/playwright-core ] ||
   [ ! -d node_modules/typescript ] || [ ! -d node_modules/ws ]; then
  echo "viewer: npm ci"
  npm ci --no-audit --no-fund --loglevel=error
fi

#!/usr/bin/env bash
# Runs Debian's package checker on the package that package.sh made in
# SCRATCH: any error or warning fails. The package's own overrides, each with
# its reason, are in doc/lintian-overrides.
#   lintian.sh SCRATCH
set -euo pipefail
debs=("$1"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "no single .deb in $1/out" >&2; exit 1; }
# Informational tags are shown too; only errors and warnings fail.
lintian --display-info --fail-on error,warning "${debs[0]}"
echo "lintian: no error and no warning on $(basename "${debs[0]}")"

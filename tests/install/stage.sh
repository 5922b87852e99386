#!/usr/bin/env bash
# Installs the whole build into PREFIX, a fresh folder, as `cmake --install`
# does for a user, and checks that the program, its page and its manual are
# all there.
#   stage.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1 prefix=$2

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/kruskal share/kruskal/viewer/index.html share/kruskal/viewer/vendor/cytoscape.min.js \
  share/kruskal/viewer/tools/scorm-package.js \
  share/man/man1/kruskal.1.gz share/doc/kruskal/copyright share/doc/kruskal/changelog.gz; do
  [[ -f $prefix/$file ]] || { echo "the install lacks $file" >&2; exit 1; }
done
[[ -x $prefix/bin/kruskal ]] || { echo "the installed program is not executable" >&2; exit 1; }
echo "installed into $prefix"

#!/usr/bin/env bash
# Builds the Debian package with cpack and unpacks it into ROOT (a scratch
# folder, with dpkg -x, as no install touches this machine), then checks what
# a user gets: the program, the page and a manual that renders without
# warnings, and the package's fields.
#   package.sh BUILD_DIR SCRATCH
set -euo pipefail
build=$1 scratch=$2
root=$scratch/root

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "cpack made no single .deb" >&2; exit 1; }
deb=${debs[0]}

fail=0
field() { dpkg-deb --field "$deb" "$1"; }
expect() { # <what> <actual> <pattern>
  [[ $2 =~ $3 ]] || { echo "$1: \"$2\" does not match $3" >&2; fail=1; }
}
expect Package "$(field Package)" '^kruskal$'
expect Architecture "$(field Architecture)" "^$(dpkg --print-architecture)$"
expect Depends "$(field Depends)" 'libc6'
expect Suggests "$(field Suggests)" '^nodejs$'
expect Description "$(field Description)" 'minimum spanning tree'

dpkg -x "$deb" "$root"
doc=usr/share/doc/kruskal
for file in usr/bin/kruskal usr/share/kruskal/viewer/index.html \
  usr/share/kruskal/viewer/vendor/cytoscape.min.js usr/share/kruskal/viewer/tools/scorm-package.js \
  usr/share/man/man1/kruskal.1.gz \
  $doc/copyright $doc/changelog.gz usr/share/lintian/overrides/kruskal; do
  [[ -f $root/$file ]] || { echo "the package lacks /$file" >&2; fail=1; }
done

# The version is the project's in the package, the manual's header and the
# changelog's newest entry alike.
version=$(field Version)
manual=$(zcat "$root/usr/share/man/man1/kruskal.1.gz")
expect "the manual's header" "$(head -1 <<<"$manual")" "^\.TH KRUSKAL 1 [-0-9]+ \"kruskal $version\" "
expect "the changelog's newest entry" "$(zcat "$root/$doc/changelog.gz" | head -1)" "^kruskal \($version\) "

# The manual renders, and groff has nothing to warn about in it.
warnings=$(groff -ww -man -z <<<"$manual" 2>&1) || fail=1
[[ -z $warnings ]] || { echo "groff warns about the manual:" >&2; echo "$warnings" >&2; fail=1; }
page=$(groff -man -Tutf8 -P-cbou <<<"$manual" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION 'INPUT FORMAT' 'THE LINKS' 'EXIT STATUS'; do
  grep -q "^$section" <<<"$page" || { echo "the manual has no $section section" >&2; fail=1; }
done

out=$(echo "4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1" | "$root/usr/bin/kruskal")
grep -qx 'Total weight = 29' <<<"$out" || { echo "the packaged program printed:" >&2; echo "$out" >&2; fail=1; }
((fail == 0)) && echo "$(basename "$deb") unpacked into $root"
exit "$fail"

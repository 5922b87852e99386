#!/usr/bin/env bash
# Runs clang-tidy, with the checks in .clang-tidy, over the program's own
# sources (app/, graph/, mst/ and the headers they include); any finding fails.
# It reads the compile commands of build-ci/, and configures it first when
# they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/install-tools.sh
if [ ! -f build-ci/compile_commands.json ]; then
  cmake --preset ci >/dev/null
fi

# GCC builds C++17 by default, so the compile commands name no standard;
# clang-tidy must be told.
git ls-files -z 'app/*.cpp' 'graph/*.cpp' 'mst/*.cpp' |
  xargs -0 -r -n 1 -P "$(nproc)" clang-tidy -p build-ci --quiet --extra-arg=-std=c++17
echo "clang-tidy: no findings"

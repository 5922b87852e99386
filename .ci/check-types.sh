#!/usr/bin/env bash
# Checks the viewer page's JavaScript with the TypeScript compiler, as the
# C++ is checked by clang-tidy: strict mode (null checks, no implicit any:
# every function says its types), unused names, and the shapes the JSDoc
# comments give. It only reads: the page ships the files as
# written (viewer/tsconfig.json says which; no build step, nothing emitted).
set -euo pipefail
cd "$(dirname "$0")/../viewer"
bash ./ci-setup.sh >/dev/null
./node_modules/.bin/tsc --version
./node_modules/.bin/tsc --noEmit -p tsconfig.json
echo "tsc: no error"

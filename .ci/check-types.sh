#!/usr/bin/env bash
# Checks the viewer page's JavaScript with the TypeScript compiler, as the
# C++ is checked by clang-tidy: strict null checks, unused names, and the
# shapes the JSDoc comments give. It only reads: the page ships the files as
# written (viewer/tsconfig.json says which; no build step, nothing emitted).
set -euo pipefail
cd "$(dirname "$0")/../viewer"
bash ./ci-setup.sh >/dev/null
./node_modules/.bin/tsc --version
./node_modules/.bin/tsc --noEmit -p tsconfig.json
# The scripts tsconfig.typed.json lists are checked with noImplicitAny as
# part of the whole page: a panel takes its types from the namespace, which
# names every module, so a program of the listed scripts alone would not
# find them. Only the listed scripts' errors count.
all=$(mktemp)
trap 'rm -f "$all"' EXIT
./node_modules/.bin/tsc --noEmit -p tsconfig.json --noImplicitAny --pretty false >"$all" || true
./node_modules/.bin/tsc --showConfig -p tsconfig.typed.json | node -e '
  const fs = require("fs");
  const typed = new Set(JSON.parse(fs.readFileSync(0, "utf8")).files.map((f) => f.replace(/^\.\//, "")));
  const errors = fs.readFileSync(process.argv[1], "utf8").split("\n")
    .filter((line) => typed.has(line.split("(")[0]));
  for (const line of errors) console.log(line);
  process.exit(errors.length > 0 ? 1 : 0);
' "$all"
echo "tsc: no error"

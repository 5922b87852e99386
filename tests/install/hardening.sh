#!/usr/bin/env bash
# Checks the packaged program, unpacked by package.sh into SCRATCH/root, for
# the hardening that Debian's build flags give: PIE, stack protector,
# fortified libc calls, read-only relocations and immediate binding.
# Control-flow protection is not required: the program links the C++ runtime
# statically, and Debian builds that archive without the protection notes, so
# the linker leaves them out of the program although its own code has them.
#   hardening.sh SCRATCH
set -euo pipefail
hardening-check --nocfprotection "$1/root/usr/bin/kruskal"

#!/usr/bin/env bash
# Checks the packaged program, unpacked by package.sh into SCRATCH/root, for
# the hardening that Debian's build flags give: PIE, stack protector,
# fortified libc calls, read-only relocations and immediate binding.
# Control-flow protection is not required: Debian 12's C start-up files
# (Scrt1.o, crti.o, crtn.o) carry no IBT or SHSTK notes, so the linker leaves
# them out of every program built there, although the program's own code and
# the C++ runtime have them.
#   hardening.sh SCRATCH
set -euo pipefail
hardening-check --nocfprotection "$1/root/usr/bin/kruskal"

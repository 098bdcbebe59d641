#!/usr/bin/env bash
# A short drill under valgrind's memcheck, in the ordinary build: offscreen,
# and on a real X server. Any error, or a definite leak not listed in
# tools/sanitizers/valgrind.supp as a library's own, fails the stage.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tools/setup build run test valgrind
cmake --preset dev >/dev/null
cmake --build --preset dev --target keyboard_soak_test
memcheck=(valgrind --error-exitcode=1 --leak-check=full --show-leak-kinds=definite
  --errors-for-leak-kinds=definite --num-callers=40 --child-silent-after-fork=yes
  --suppressions=tools/sanitizers/valgrind.supp)
# On X, libdbus forks to look for a session bus: a forked copy that ends
# without running anything is not the drill.
# PCRE2's just-in-time code (behind QRegularExpression) confuses memcheck.
export QT_ENABLE_REGEXP_JIT=0
QT_QPA_PLATFORM=offscreen MIRVALDE_SOAK_CYCLES=100 \
  "${memcheck[@]}" build/dev/tests/window/keyboard_soak_test
QT_QPA_PLATFORM=xcb MIRVALDE_SOAK_CYCLES=50 xvfb-run -a -s "-screen 0 640x480x24" \
  "${memcheck[@]}" build/dev/tests/window/keyboard_soak_test

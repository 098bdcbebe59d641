#!/usr/bin/env bash
# Every test under AddressSanitizer (with leak checking) and
# UndefinedBehaviorSanitizer, the keyboard soak at its full length among them.
# Any report ends the test that made it, and so fails this stage.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tools/setup build run test sanitizers
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan
MIRVALDE_SOAK_CYCLES=20000 ctest --preset asan-ubsan

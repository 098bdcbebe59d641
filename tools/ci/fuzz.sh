#!/usr/bin/env bash
# Fuzzes answer reading and judging for a bounded time, from the committed
# seeds, under the sanitizers. Any finding fails the stage; the input that
# found it is left in build/fuzz/ to reproduce with the judge_fuzzer program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=${MIRVALDE_FUZZ_SECONDS:-90}
tools/setup build run test sanitizers
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan --target judge_fuzzer
rm -rf build/fuzz && mkdir -p build/fuzz/corpus
build/asan-ubsan/tests/engine/judge_fuzzer -max_total_time="$seconds" -max_len=4096 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/ \
  build/fuzz/corpus tests/engine/judge_fuzzer_seeds

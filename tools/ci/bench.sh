#!/usr/bin/env bash
# The benchmark's build: bench/run --build installs what it needs and builds
# the release tree with the probe and its harnesses, so the benchmark cannot
# rot unnoticed. Its figures are taken by hand (docs/performance.md); CI never
# times anything.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
bench/run --build

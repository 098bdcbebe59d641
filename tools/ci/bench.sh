#!/usr/bin/env bash
# The benchmarks kept from rotting unnoticed: bench/run --build installs what
# it needs and builds the release tree with the probe and its harnesses; the
# web page's benchmark builds the page for size and runs once, briefly (one
# pair, two rounds). Their figures are taken by hand (docs/performance.md);
# CI prints what it gets and never judges a time.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
bench/run --build
bench/web/run 1 2

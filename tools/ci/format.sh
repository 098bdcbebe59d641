#!/usr/bin/env bash
# Every C++ file as .clang-format writes it (tools/format formats them).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tools/format --check

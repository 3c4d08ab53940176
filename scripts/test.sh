#!/usr/bin/env bash
# Installs what is missing, builds Kestrin and runs every test (extra arguments go to CMake).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KESTRIN_BUILD_DIR:-build}
scripts/install-deps.sh build run test
scripts/build.sh "$build_dir" "$@"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"

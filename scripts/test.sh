#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Zenthara and runs the whole test suite three times: in a normal build, in a build
# with the address and undefined-behaviour sanitizers and in a build without the windows;
# then builds the fuzzers with clang and runs each briefly. Compiler warnings are errors
# here (ZENTHARA_WARNINGS_AS_ERRORS), so the code stays free of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
strict=-DZENTHARA_WARNINGS_AS_ERRORS=ON

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $strict
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DZENTHARA_BUILD_BENCH=OFF $strict
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The model and the command-line program alone, as a headless install builds them; in
# the Release build type, whose optimiser warns where the others do not.
echo "== build without windows"
cmake -S . -B build-nogui -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTHARA_BUILD_GUI=OFF \
  -DZENTHARA_BUILD_BENCH=OFF $strict
cmake --build build-nogui -j "$jobs"
ctest --test-dir build-nogui --output-on-failure -j "$jobs"

# The fuzzers, briefly: a hundred to a few thousand inputs each (the project harness runs
# a whole calculation per input under the sanitizers, the weather-file harness a year of
# hours).
echo "== fuzzers"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTHARA_BUILD_FUZZ=ON -DZENTHARA_BUILD_GUI=OFF -DZENTHARA_BUILD_BENCH=OFF $strict
cmake --build build-fuzz -j "$jobs" --target project_load_fuzz climate_database_fuzz \
  zone_map_fuzz language_file_fuzz epw_file_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for run in project_load:100 climate_database:3000 zone_map:1000 language_file:3000 epw_file:300; do
  name=${run%%:*}
  cp -r "fuzz/corpus/$name" "$corpus/$name"
  if ! build-fuzz/fuzz/"${name}_fuzz" -runs="${run##*:}" -max_len=4096 \
    -artifact_prefix="$corpus/" "$corpus/$name" >"$corpus/$name.log" 2>&1; then
    tail -40 "$corpus/$name.log"
    echo "fuzzer $name found a fault"
    exit 1
  fi
  echo "$name: $(grep -E "DONE" "$corpus/$name.log")"
done

#!/usr/bin/env bash
# Builds Zenthara and runs the whole test suite twice: in a normal build and in a build
# with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DZENTHARA_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The fuzzers, briefly, when clang is there: a hundred to a few thousand inputs each
# (the project harness runs a whole calculation per input under the sanitizers, the
# weather-file harness a year of hours).
if command -v clang++ >/dev/null; then
  echo "== fuzzers"
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTHARA_BUILD_FUZZ=ON -DZENTHARA_BUILD_GUI=OFF -DZENTHARA_BUILD_BENCH=OFF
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
else
  echo "== fuzzers skipped: clang++ is not installed"
fi

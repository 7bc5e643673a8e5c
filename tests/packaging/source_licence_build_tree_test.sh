#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence check passes over a build inside the source tree, whatever its folder is
# called (Debian's tools build in obj-<triplet>/), and still finds a source file without
# its licence line in any other folder.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
tag="// SPDX-License-Identifier: GPL-3.0-or-later"
mkdir -p "$tree/calc" "$tree/obj-x86_64-linux-gnu/generated" "$tree/out/tests"
echo "$tag" >"$tree/calc/kept.cpp"
# Two build trees: CMake marks each with its cache.
touch "$tree/obj-x86_64-linux-gnu/CMakeCache.txt" "$tree/out/CMakeCache.txt"
echo "// generated" >"$tree/obj-x86_64-linux-gnu/generated/moc_window.cpp"
echo "// generated" >"$tree/out/tests/test_main.cpp"
bash "$check" "$tree" || { echo "a build tree inside the source tree fails the check"; exit 1; }

echo "// no licence" >"$tree/calc/forgotten.cpp"
if bash "$check" "$tree" >/dev/null; then
  echo "a source file without its licence line passed the check"
  exit 1
fi
echo "licence check: build trees skipped, sources checked"

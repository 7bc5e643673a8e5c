#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# compare.sh BEFORE AFTER: compares two folders written by zenthara-snapshot file by file,
# byte for byte. Lists every file that differs, is missing from AFTER or is new in it, and
# exits 1 when there is any such file (0 when the snapshots are identical, 2 on misuse).
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 BEFORE AFTER (two folders written by zenthara-snapshot)" >&2
  exit 2
fi
before=$1
after=$2

list() { (cd "$1" && find . -type f ! -name .zenthara-snapshot | LC_ALL=C sort); }

differing=0 missing=0 new=0 same=0
while IFS= read -r file; do
  name=${file#./}
  if [ ! -e "$after/$name" ]; then
    echo "missing: $name"
    missing=$((missing + 1))
  elif cmp -s "$before/$name" "$after/$name"; then
    same=$((same + 1))
  else
    echo "differs: $name"
    differing=$((differing + 1))
  fi
done < <(list "$before")
while IFS= read -r file; do
  name=${file#./}
  if [ ! -e "$before/$name" ]; then
    echo "new: $name"
    new=$((new + 1))
  fi
done < <(list "$after")

echo "$same identical, $differing differ, $missing missing, $new new"
[ $((differing + missing + new)) -eq 0 ]

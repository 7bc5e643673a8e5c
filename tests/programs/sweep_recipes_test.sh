#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's recipes for a sweep on a cluster, run as the README gives them: the GNU
# parallel command with this machine (:) standing in for the SSH hosts, the Slurm job
# script once per array task with the variables Slurm sets, and the merge script. Their
# parts make the very sweep one run writes; a shard that failed, a part missing or short
# of rows stops the merge before it writes anything.
set -euo pipefail
readme=$1
cli_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$cli_dir:$PATH"

# The first indented block after the README's marker line of a recipe.
recipe() {
  awk -v marker="<!-- sweep recipe: $1 -->" '
    $0 == marker { found = 1; next }
    found && /^    / { inside = 1; print substr($0, 5); next }
    found && inside && !/^$/ { exit }
    found && inside && /^$/ { print ""; next }
  ' "$readme"
}
fail() { echo "$*" >&2; exit 1; }

recipe parallel >"$work/parallel.sh"
recipe slurm >"$work/sweep.sh"
recipe merge >"$work/merge.sh"
for file in parallel.sh sweep.sh merge.sh; do
  [ -s "$work/$file" ] || fail "the README has no recipe for $file"
done
grep -q -- '--sshlogin 1/host1,1/host2,1/:' "$work/parallel.sh" || fail "the hosts moved"
sed -i 's|--sshlogin 1/host1,1/host2,1/:|--sshlogin 1/:|' "$work/parallel.sh"
variation="--vary shapeCompactness=0.2:1:9 --vary skinKDay=0.3:2:8"
for file in parallel.sh sweep.sh; do
  grep -q -- "$variation" "$work/$file" || fail "$file sweeps something else"
done

cd "$work"
cp "$(dirname "$readme")/data/DEFAULT" project.znt
zenthara-cli sweep project.znt $variation >whole.csv
[ "$(wc -l <whole.csv)" -eq 73 ] || fail "the sweep has 72 variants"

clean() { rm -f part*.csv part*.csv.partial sweep.csv; }

# GNU parallel: every shard, then the merge.
bash parallel.sh 2>parallel.err || { cat parallel.err; fail "the parallel recipe failed"; }
cmp -s sweep.csv whole.csv || fail "the parallel recipe's sweep differs from one run's"

# Slurm: each array task runs the job script with its task id.
clean
for task in $(seq 0 11); do
  SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_COUNT=12 bash sweep.sh
done
bash merge.sh 12 72
cmp -s sweep.csv whole.csv || fail "the Slurm recipe's sweep differs from one run's"

# A shard cut short (its sweep ended by a signal after a cut row) leaves no part, and the
# merge writes nothing.
clean
mkdir stand-in
cat >stand-in/zenthara-cli <<'CUT'
#!/bin/bash
echo "variant,shapeCompactness"
printf "0,0.2"
kill -TERM $$
CUT
chmod +x stand-in/zenthara-cli
for task in $(seq 0 11); do
  if [ "$task" -eq 4 ]; then
    PATH="$work/stand-in:$PATH" SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_COUNT=12 \
      bash sweep.sh 2>/dev/null && fail "a cut shard ended well"
  else
    SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_COUNT=12 bash sweep.sh
  fi
done
[ ! -e part5.csv ] || fail "a cut shard left its part"
bash merge.sh 12 72 2>merge.err && fail "the merge took a missing part"
grep -q "part5.csv is missing" merge.err || fail "the merge did not name the missing part"
[ ! -e sweep.csv ] || fail "the merge wrote a sweep without every part"

# A part short of a row is refused too.
SLURM_ARRAY_TASK_ID=4 SLURM_ARRAY_TASK_COUNT=12 bash sweep.sh
head -n -1 part2.csv >short.csv && mv short.csv part2.csv
bash merge.sh 12 72 2>merge.err && fail "the merge took a short part"
grep -q "part2.csv holds 5 rows, not 6" merge.err || fail "the merge did not name the short part"
[ ! -e sweep.csv ] || fail "the merge wrote a sweep from a short part"
echo "sweep recipes: parallel and Slurm parts merge into the whole sweep; failed parts stop the merge"

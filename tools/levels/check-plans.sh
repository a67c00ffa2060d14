#!/usr/bin/env bash
# Plays both plans of every level, the best one and the person's, through the gyrolane program
# itself, and checks that each prints the victory and the seconds left that the solver promised.
set -u
levels=$1
gyrolane=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$levels" --scripts "$dir" || { echo "not every plan wins"; exit 1; }
status=0
for n in $(seq 0 15); do
  for plan in best person; do
    script="$dir/$plan-$n.txt"
    want=$(head -n 1 "$script" | sed -n 's/.*deaths, \([0-9.]*\) s left/\1/p')
    got=$("$gyrolane" --headless --play-level "$n" --dt 0.0166667 --data-dir "$dir/data" --script "$script" 2>/dev/null)
    if [ "$got" != "result: victory $want" ]; then
      echo "level $n, $plan plan: expected 'result: victory $want', got '$got'"
      status=1
    fi
  done
done
exit $status

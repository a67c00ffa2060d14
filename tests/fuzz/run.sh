#!/usr/bin/env bash
# Runs every harness of a fuzz build for a bounded time, each from its seed corpus (read only)
# and a working corpus of its own in the build folder. A crash, a leak, a sanitizer report or a
# hang counts as a finding: its input is kept under BUILD/findings/NAME/ and the run fails.
# Usage: run.sh BUILD SECONDS NAME...
set -u
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
passed=0
failed=0
for name in "$@"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  log="$build/fuzz-$name.log"
  if "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$here/seeds/$name" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} inputs in ${seconds} s, no finding"
    passed=$((passed + 1))
  else
    echo "fuzz_$name: FINDING (see $log and $findings/)"
    grep -m 5 -E 'ERROR|runtime error|SUMMARY' "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

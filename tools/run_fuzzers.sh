#!/bin/sh
# Runs every fuzz target at once for SECONDS each, from the checked-in corpus
# (fuzz/corpus/TARGET, which holds the regression seeds too) and a working
# corpus in build/fuzz/corpus that keeps what a run found for the next one.
# A crash, leak, sanitizer report, timeout or memory blow-up fails the run and
# leaves the input in build/fuzz/.
# Usage: tools/run_fuzzers.sh SECONDS TARGET...
set -u
seconds=$1
shift
root=$(pwd)
pids=""
for target in "$@"; do
  mkdir -p "build/fuzz/corpus/$target" || exit 1
  dict=
  [ -f "fuzz/$target.dict" ] && dict="-dict=$root/fuzz/$target.dict"
  echo "fuzzing $target for $seconds s"
  # shellcheck disable=SC2086
  ./build/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    $dict -max_len=8192 -print_final_stats=1 -artifact_prefix="$root/build/fuzz/$target-" \
    "$root/build/fuzz/corpus/$target" "$root/fuzz/corpus/$target" \
    > "build/fuzz/$target.log" 2>&1 &
  pids="$pids $!:$target"
done
failed=0
for entry in $pids; do
  pid=${entry%%:*}
  target=${entry#*:}
  if wait "$pid"; then
    printf '%s: ' "$target"
    grep -E "stat::number_of_executed_units" "build/fuzz/$target.log" | head -n 1
  else
    echo "fuzz_$target failed; the end of its log:"
    tail -n 60 "build/fuzz/$target.log"
    failed=1
  fi
done
exit $failed

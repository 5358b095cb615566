#!/usr/bin/env bash
# bench/lfhours_run.sh: times whole runs of lfhours with hyperfine: a sweep of
# 2000 local times from 0 in steps of 0.01 hours (the single-precision sums
# stay just below the decimal values, so the limit 19.995 takes exactly 2000),
# answers from a file, table output, and the window copy to the default queue
# of a print spooler of the benchmark's own. Not a test; run it after ./test or
# ./run has built the release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%s\n' 10 100 35 139 35 100 2 2 2 1 6 135 0,19.995,0.01 1 N '' >"$work/answers"
cd "$work"
"$build/platform/with_private_printer" 2>/dev/null \
    hyperfine --warmup 3 --runs 30 --export-markdown "$work/result.md" \
    "'$build/lfhours/lfhours' < '$work/answers' > /dev/null"
cat "$work/result.md"

#!/usr/bin/env bash
# fuzz_run.sh TARGET CORPUS SECONDS MAX_LEN SEED...: copies the seeds into the corpus folder (kept
# between runs, so that each run goes on where the last one stopped), replays every file
# in tests/fuzz/regressions/<target>/, then fuzzes for SECONDS. Fails on any crash, leak,
# sanitizer report or broken property; the failing input lands in the corpus folder's
# parent as crash-* / leak-*. SKY_FUZZ_SECONDS, when set, overrides SECONDS.
set -euo pipefail
target=$(realpath "$1") corpus=$(realpath -m "$2") seconds=${SKY_FUZZ_SECONDS:-$3} max_len=$4
shift 4
mkdir -p "$corpus"
for s in "$@"; do cp -n "$s" "$corpus/" 2>/dev/null || true; done
name=$(basename "$target")
regressions="$(realpath "$(dirname "$0")")/regressions/$name"
if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
  "$target" -runs=0 "$regressions"/*
fi
cd "$(dirname "$corpus")"
exec "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"

#!/usr/bin/env bash
# fuzz_run.sh TARGET CORPUS SECONDS MAX_LEN SEED...: replays every file in
# tests/fuzz/regressions/<target>/, copies the seeds into the corpus folder and fuzzes for
# SECONDS. Fails on any crash, leak, sanitizer report or broken property; the failing input
# lands in the corpus folder's parent as crash-* / leak-*. The short run starts each time
# from the seeds alone (CORPUS-short), so its time stays bounded; the long run
# (SKY_FUZZ_SECONDS set, overriding SECONDS) keeps CORPUS and goes on where the last stopped.
set -euo pipefail
target=$(realpath "$1") corpus=$(realpath -m "$2") seconds=${SKY_FUZZ_SECONDS:-$3} max_len=$4
shift 4
if [ -z "${SKY_FUZZ_SECONDS:-}" ]; then
  corpus="$corpus-short"
  rm -rf "$corpus"
fi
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

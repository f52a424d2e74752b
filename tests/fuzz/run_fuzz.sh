#!/usr/bin/env bash
# Runs one fuzz target for SECONDS: new inputs go to CORPUS (kept between runs), the seeds are only read.
# A crash leaves its input next to the corpus as crash-<hash> and fails the run.
# Usage: run_fuzz.sh TARGET SECONDS CORPUS SEED_DIR...
set -euo pipefail
target=$1 seconds=$2 corpus=$3
shift 3
mkdir -p "$corpus"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$(dirname "$corpus")/" "$corpus" "$@"

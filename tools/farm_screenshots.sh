#!/bin/sh
# A headless screenshot of every farm at every farm level (1080 x 1920), each from a prepared store with that farm
# open and all the seats of that level bought.
#   tools/farm_screenshots.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/farmcore, build/farmcore/farm-shots)
#   FARMS="2 3" and FRAMES=600 pick the farms and the length of each run.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/farmcore}
OUT=${2:-$BUILD/farm-shots}
FRAMES=${FRAMES:-900}
mkdir -p "$OUT"
for farm in ${FARMS:-1 2 3 4 5}; do
  for level in 1 2 3 4; do
    data=$(mktemp -d)
    "$BUILD/tools/farmstore/farmstore" --config "$ROOT/content/config/config.json" --out "$data" \
      --farms "$farm" --seats $((level * 4)) --fish 60 > /dev/null
    "$BUILD/pondkeeper" --headless --size 1080x1920 --frames "$FRAMES" --seed 7 \
      --screenshot "$OUT/farm${farm}_level${level}.png" --data-dir "$data" --assets "$BUILD/StreamingAssets" \
      > /dev/null
    rm -rf "$data"
    echo "$OUT/farm${farm}_level${level}.png"
  done
done

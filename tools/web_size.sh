#!/usr/bin/env bash
# Prints the phone build's files with their gzip-compressed sizes and the total, and fails when
# the total is over the budget (1.5 MB by default; WEB_BUDGET_BYTES to change it).
# usage: tools/web_size.sh [BUILD_DIR]   (default build/web/dist, built by `cmake --build --preset web`)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/web/dist}"
budget="${WEB_BUDGET_BYTES:-1572864}"
if [ ! -f "$dir/stallstream.wasm" ]; then
  echo "web_size: $dir/stallstream.wasm not found; build it with: cmake --preset web && cmake --build --preset web" >&2
  exit 2
fi
total=0
files=(index.html manifest.webmanifest sw.js stallstream.js stallstream.wasm stallstream.data)
while IFS= read -r f; do files+=("$f"); done < <(cd "$dir" && find icons assets -type f 2>/dev/null | sort)
for f in "${files[@]}"; do
  [ -f "$dir/$f" ] || continue
  raw=$(stat -c %s "$dir/$f")
  gz=$(gzip -9 -c "$dir/$f" | wc -c)
  total=$((total + gz))
  case "$f" in assets/*) ;; *) printf '%10d %10d  %s\n' "$raw" "$gz" "$f" ;; esac
done
sprites=$(cd "$dir" && find assets -type f 2>/dev/null | wc -l || true)
sprite_gz=0
while IFS= read -r f; do sprite_gz=$((sprite_gz + $(gzip -9 -c "$dir/$f" | wc -c))); done < <(cd "$dir" && find assets -type f 2>/dev/null | sed "s|^|./|")
printf '%10s %10d  assets/sprites (%d files)\n' "" "$sprite_gz" "$sprites"
awk -v t="$total" -v b="$budget" 'BEGIN { printf "total gzip: %d bytes (%.2f MB), budget %d bytes\n", t, t / 1048576, b }'
if [ "$total" -gt "$budget" ]; then
  echo "web_size: over budget by $((total - budget)) bytes" >&2
  exit 1
fi

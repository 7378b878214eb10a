#!/usr/bin/env bash
# Lighthouse on the phone build as a host serves it (tools/serve_web.py on localhost), in Debian's
# Chromium, as a landscape phone with Lighthouse's default (simulated) mobile throttling.
# Prints the Performance, Accessibility and Best Practices scores and fails below 95, 90 and 100.
# Reports: build/lighthouse/report.report.{html,json}.
# usage: tools/lighthouse.sh [DIST_DIR]   (default build/web/dist, built by `cmake --build --preset web`)
set -euo pipefail
cd "$(dirname "$0")/.."
dist="${1:-build/web/dist}"
out=build/lighthouse
if [ ! -f "$dist/index.html" ]; then
  echo "lighthouse: $dist/index.html not found; build it with: cmake --preset web && cmake --build --preset web" >&2
  exit 2
fi
if [ ! -x node_modules/.bin/lighthouse ]; then
  echo "lighthouse: node_modules/.bin/lighthouse missing; install it with: npm ci --no-audit --no-fund" >&2
  exit 2
fi
chrome="${CHROME_PATH:-/usr/bin/chromium}"
mkdir -p "$out"

log=$(mktemp)
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3  # Debian's, with python3-brotli
"$python" tools/serve_web.py --dir "$dist" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 300); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$log" || true)
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 2; }
  sleep 0.1
done
[ -n "$url" ] || { echo "lighthouse: the server did not start" >&2; exit 2; }

flags="--headless=new --disable-gpu --disable-quic --no-first-run --no-default-browser-check"
flags+=" --disable-background-networking --disable-component-update --disable-sync"
[ "$(id -u)" -eq 0 ] && flags+=" --no-sandbox"
node_modules/.bin/lighthouse "$url" --quiet \
  --chrome-path="$chrome" --chrome-flags="$flags" \
  --only-categories=performance,accessibility,best-practices \
  --form-factor=mobile --screenEmulation.mobile --screenEmulation.width=844 \
  --screenEmulation.height=390 --screenEmulation.deviceScaleFactor=3 \
  --output=json --output=html --output-path="$out/report"

node --input-type=module - "$out/report.report.json" <<'EOF'
import { readFileSync } from 'node:fs';
const report = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const targets = { performance: 95, accessibility: 90, 'best-practices': 100 };
let failed = false;
for (const [id, target] of Object.entries(targets)) {
  const category = report.categories[id];
  const score = Math.round(category.score * 100);
  const ok = score >= target;
  failed ||= !ok;
  console.log(`${category.title.padEnd(15)} ${String(score).padStart(3)}  (target ${target})${ok ? '' : '  BELOW TARGET'}`);
  if (!ok) {
    for (const ref of category.auditRefs.filter((r) => r.weight > 0)) {
      const audit = report.audits[ref.id];
      if (audit.score !== null && audit.score < 1) console.log(`    ${audit.id}: ${audit.title} (${audit.displayValue ?? Math.round(audit.score * 100)})`);
    }
  }
}
for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index', 'cumulative-layout-shift']) {
  console.log(`  ${report.audits[id].title}: ${report.audits[id].displayValue}`);
}
process.exit(failed ? 1 : 0);
EOF

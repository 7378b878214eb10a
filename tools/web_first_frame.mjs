// Times the phone build's first drawn frame: loads the page in headless Chromium on localhost
// several times, each on a fresh profile (a first visit), plus one repeat visit on the last
// profile once its service worker holds the files, and reads the page's "stall-first-frame" mark
// (ms since the page load began). The touch-to-begin screen is touched the moment it shows. Prints machine-readable lines on stdout, details on stderr;
// exits 1 when the median is over the budget or the mark never shows. Must not change the page.
// usage: node tools/web_first_frame.mjs [BUILD_DIR]   (default build/web/dist)
//        env WEB_FIRST_FRAME_BUDGET_MS (default 1000), WEB_FIRST_FRAME_RUNS (default 5)
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';

const MARK = 'stall-first-frame';
const WAIT_MS = 20000;

const buildDir = resolve(process.argv[2] || new URL('../build/web/dist', import.meta.url).pathname);
const budget = Number(process.env.WEB_FIRST_FRAME_BUDGET_MS || 1000);
const runs = Math.max(1, Math.floor(Number(process.env.WEB_FIRST_FRAME_RUNS || 5)));

if (!existsSync(resolve(buildDir, 'stallstream.wasm'))) {
  console.error(`web_first_frame: ${buildDir}/stallstream.wasm not found; build it with: ` +
                'cmake --preset web && cmake --build --preset web');
  process.exit(2);
}
// The harness reads the folder to serve when it is loaded.
process.env.STALL_WEB_DIR = buildDir;
let h;
try {
  h = await import('../tests/web/harness.mjs');
} catch (e) {
  console.error(`web_first_frame: cannot load the web test harness (${e.message}); ` +
                'install playwright-core with: tests/web/prepare.sh');
  process.exit(2);
}

// Where the time went: the page's own files as the browser fetched them, ms since the load began.
function breakdown() {
  const out = {};
  const nav = performance.getEntriesByType('navigation')[0];
  if (nav) out.html = Math.round(nav.responseEnd);
  for (const r of performance.getEntriesByType('resource')) {
    const m = /stallstream\.(js|wasm|data)$/.exec(new URL(r.name).pathname);
    if (m) out[m[1]] = Math.round(r.responseEnd);
  }
  out.sprites = performance.getEntriesByType('resource').filter((r) => r.name.endsWith('.svg')).length;
  return out;
}

// A page with the touch-to-begin screen draws its first frame after that touch: the screen is
// touched as soon as it shows, as an eager player would. Resolves to when it showed (ms since the
// load began), or null for a page without it.
async function touchBegin(session) {
  const shown = await session.page.waitForFunction(() => {
    const begin = document.getElementById('begin');
    if (performance.getEntriesByName('stall-first-frame').length) return { ms: null };
    if (!begin || getComputedStyle(begin).display === 'none') return false;
    const r = begin.getBoundingClientRect();
    return { ms: performance.now(), x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, null, { timeout: WAIT_MS, polling: 'raf' }).then((handle) => handle.jsonValue());
  if (shown.ms === null) return null;
  await h.touch(session, 'touchStart', [shown]);
  await h.touch(session, 'touchEnd', []);
  return shown.ms;
}

// Navigates and resolves to { ms, beginMs, detail } once the mark is there.
async function timeLoad(session, url) {
  const { page } = session;
  await page.goto(url, { waitUntil: 'commit' });
  let beginMs;
  try {
    beginMs = await touchBegin(session);
  } catch {
    throw new Error(`the page showed neither its touch-to-begin screen nor a first frame within ${WAIT_MS / 1000} s ` +
                    `of loading ${url}`);
  }
  try {
    await page.waitForFunction((name) => performance.getEntriesByName(name).length > 0, MARK,
                               { timeout: WAIT_MS, polling: 50 });
  } catch {
    throw new Error(`the page never set the performance mark "${MARK}" (the first drawn frame) ` +
                    `within ${WAIT_MS / 1000} s of loading ${url}`);
  }
  const drawn = await page.evaluate(({ name, detail }) => ({
    ms: performance.getEntriesByName(name)[0].startTime,
    detail: new Function(`return (${detail})();`)(),
  }), { name: MARK, detail: breakdown.toString() });
  if (beginMs !== null) drawn.detail.begin = Math.round(beginMs);
  return drawn;
}

async function serviceWorkerReady(page) {
  return page.evaluate(() => ('serviceWorker' in navigator
    ? Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((ok) => setTimeout(() => ok(false), 15000))])
    : false));
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  const mid = Math.floor(s.length / 2);
  return s.length % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
}

const server = await h.serve();
const times = [];
let repeat = null;
let failure = null;
try {
  for (let i = 0; i < runs && !failure; ++i) {
    const profile = h.newProfile();
    const session = await h.launch(profile);
    try {
      const { ms, detail } = await timeLoad(session, server.url);
      times.push(ms);
      console.error(`first visit ${i + 1}: ${ms.toFixed(1)} ms  (files done at ms: ${JSON.stringify(detail)})`);
      if (i === runs - 1 && await serviceWorkerReady(session.page)) {
        // Give the worker time to finish caching before the page asks it for files.
        await session.page.waitForTimeout(1000);
        repeat = await timeLoad(session, server.url);
        console.error(`repeat visit: ${repeat.ms.toFixed(1)} ms  (files done at ms: ${JSON.stringify(repeat.detail)})`);
      }
    } catch (e) {
      failure = e;
    } finally {
      await session.close();
      h.dropProfile(profile);
    }
  }
} finally {
  await server.close();
}

if (failure) {
  console.error(`web_first_frame: ${failure.message}`);
  process.exit(1);
}
const mid = median(times);
console.log(`first_frame_ms median=${mid.toFixed(1)} max=${Math.max(...times).toFixed(1)} runs=${times.length}`);
if (repeat) console.log(`first_frame_repeat_ms value=${repeat.ms.toFixed(1)}`);
if (mid > budget) {
  console.error(`web_first_frame: median first frame ${mid.toFixed(1)} ms is over the budget of ${budget} ms`);
  process.exit(1);
}

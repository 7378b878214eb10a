// Measures the phone build's frames in headless Chromium on localhost, as a phone would run it:
// 844x390 landscape at a device pixel ratio of 3, touch, the CPU slowed down by DevTools throttling.
// Each scenario gets a fresh profile (a fresh save), is put in state by a script at full speed, and
// is then measured slowed down; frame intervals are the page's requestAnimationFrame timestamps.
//   stage1_idle       stage 1, nobody touching (also the main thread's busy share)
//   stage1_tapping    stage 1, ten real touches a second on an empty spot of the playfield
//   window_open       the level-up window sliding in and open, animated by the page's own frames
//   broadcast         the stage-6 broadcast countdown from the start press, tapping ten a second
//   switch            title to game scene: the longest main-thread task from the tap on 시작 (a trace)
// Every scenario runs with the default renderer and with ?redraw=whole (every frame drawn whole).
// Prints one machine-readable line per figure on stdout, details on stderr; exits 2 when it cannot
// measure (no build, no browser, a scenario that did not reach its state, figures that make no sense).
// usage: node tools/web_frames.mjs [BUILD_DIR]   (default build/web: its dist folder when it has one)
//   env WEB_FRAMES_RATES      CPU slow-down factors, comma-separated (default 4,6)
//       WEB_FRAMES_QUERY      page flags added to every visit, for experiments (e.g. tile=99999)
//       WEB_FRAMES_REDRAW     renderers: default,whole (default both)
//       WEB_FRAMES_SCENARIOS  a subset of the names above (default all)
//       WEB_FRAMES_SECONDS    seconds of each frame scenario (default 5; the window gets 3)
//       WEB_FRAMES_SHOTS      a folder for a PNG of each scenario's last frame, to see it reached its state
import { existsSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const VIEW = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
               screenOrientation: { type: 'landscapePrimary', angle: 90 } };
const ALL_SCENARIOS = ['stage1_idle', 'stage1_tapping', 'window_open', 'broadcast', 'switch'];

// A build folder serves its dist folder (the page's files only) when it has one.
const given = resolve(process.argv[2] || new URL('../build/web', import.meta.url).pathname);
const buildDir = existsSync(join(given, 'dist', 'index.html')) ? join(given, 'dist') : given;
const list = (text, fallback) => (text || fallback).split(',').map((s) => s.trim()).filter(Boolean);
const rates = list(process.env.WEB_FRAMES_RATES, '4,6').map(Number);
const redraws = list(process.env.WEB_FRAMES_REDRAW, 'default,whole');
const scenarios = list(process.env.WEB_FRAMES_SCENARIOS, ALL_SCENARIOS.join(','));
const seconds = Number(process.env.WEB_FRAMES_SECONDS || 5);
const shots = process.env.WEB_FRAMES_SHOTS ? resolve(process.env.WEB_FRAMES_SHOTS) : null;

function fail(message) {
  console.error(`web_frames: ${message}`);
  process.exit(2);
}
if (rates.some((r) => !(r >= 1))) fail(`WEB_FRAMES_RATES must list factors of 1 or more, not "${process.env.WEB_FRAMES_RATES}"`);
for (const s of scenarios) if (!ALL_SCENARIOS.includes(s)) fail(`unknown scenario "${s}" (known: ${ALL_SCENARIOS.join(', ')})`);
for (const r of redraws) if (!['default', 'whole'].includes(r)) fail(`unknown renderer "${r}" (known: default, whole)`);
if (!existsSync(join(buildDir, 'index.html')) || !readdirSync(buildDir).some((f) => f.endsWith('.wasm'))) {
  fail(`no built page (index.html and the game's .wasm) in ${buildDir}; build it with: ` +
       'cmake --preset web && cmake --build --preset web');
}
// The harness reads the folder to serve when it is loaded.
process.env.STALL_WEB_DIR = buildDir;
let h;
try {
  h = await import('../tests/web/harness.mjs');
} catch (e) {
  fail(`cannot load the web test harness (${e.message}); install playwright-core with: tests/web/prepare.sh`);
}

// Scripts of the simulator's language that put a fresh save in each state (as tools/screens.sh does).
const SEEN = 'store set is_char_script_done_st01_start bool true\nstore set is_short_cut_done_start bool true';
const INTO_STAGE = `${SEEN}\npress canvas/StartButton\nframes 10`;
const ON_AIR = ['store set db_curr_stage_id int 6', 'store set stage_main_level_6 int 30',
  'store set subscriber_count long 1234567', 'store set is_char_script_done_st06_start bool true',
  'store set streaming_coupon_count int 10', 'store set db_money_count long 100000000000',
  'store set guest_open_level int 4'].join('\n');
const STUDIO = `${ON_AIR}\n${INTO_STAGE}\npress canvas/HUD/OnAirButton\nframes 5\ncall gameController.OnInviteButtonClick 3`;

// --- in the page ---------------------------------------------------------------------------------

// Starts collecting requestAnimationFrame timestamps; stopFrames() returns them.
function startFrames() {
  const rec = { times: [], on: true };
  window.stallBenchFrames = rec;
  const frame = (t) => {
    if (!rec.on) return;
    rec.times.push(t);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}
function stopFrames() {
  const rec = window.stallBenchFrames;
  rec.on = false;
  return rec.times;
}

// --- here ----------------------------------------------------------------------------------------

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];
}

function intervalsOf(times) {
  const out = [];
  for (let i = 1; i < times.length; ++i) out.push(times[i] - times[i - 1]);
  return out;
}

function frameStats(times) {
  const iv = intervalsOf(times).sort((a, b) => a - b);
  return { p50: percentile(iv, 0.5), p95: percentile(iv, 0.95), max: iv.length ? iv[iv.length - 1] : NaN,
           count: iv.length };
}

const fmt = (v) => (Number.isFinite(v) ? v.toFixed(1) : 'nan');

async function runScript(page, text, what) {
  const result = await page.evaluate((t) => Module.stallRunScript(t), text);
  if (result.exit !== 0) throw new Error(`the script for ${what} failed (exit ${result.exit}): ${result.err.trim()}`);
  return result;
}

// The page opened with the flags, at full speed, its title scene drawn and its scripts on offer.
async function open(session, url, redraw) {
  await session.cdp.send('Emulation.setDeviceMetricsOverride', VIEW);
  await session.cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await session.cdp.send('Page.bringToFront');
  await session.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  // WEB_FRAMES_QUERY adds page flags for an experiment (e.g. "tile=99999" for one canvas).
  const extra = process.env.WEB_FRAMES_QUERY ? '&' + process.env.WEB_FRAMES_QUERY : '';
  await session.page.goto(url + '?windowed' + (redraw === 'whole' ? '&redraw=whole' : '') + extra);
  // Builds since the touch-to-begin screen start on it; older ones go straight to the title.
  await session.page.waitForFunction(() => {
    const begin = document.getElementById('begin');
    return (begin && getComputedStyle(begin).display !== 'none') || (window.Module && Module.stallRunScript);
  }, null, { timeout: 30000 });
  if (h.beginShown && await h.beginShown(session.page)) await h.beginGame(session);
  await session.page.waitForFunction(() => window.Module && Module.stallRunScript, null, { timeout: 30000 });
  await h.waitForText(session.page, (t) => t.length > 0, 'the title drawn');
  const state = await session.page.evaluate(() => ({ visible: document.visibilityState, dpr: devicePixelRatio }));
  if (state.visible !== 'visible') throw new Error(`the page is ${state.visible}, so its frames would be throttled`);
  if (state.dpr !== VIEW.deviceScaleFactor) throw new Error(`the page has a pixel ratio of ${state.dpr}, not ${VIEW.deviceScaleFactor}`);
}

async function throttle(session, rate) {
  await session.cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

// The main thread's time in tasks so far, in ms (DevTools' own counter).
async function taskMs(session) {
  const { metrics } = await session.cdp.send('Performance.getMetrics');
  const m = metrics.find((x) => x.name === 'TaskDuration');
  return m ? m.value * 1000 : NaN;
}

// A point given as fractions of the canvas, in CSS pixels of the view.
async function canvasPoint(session, fx, fy) {
  return h.at(await h.canvasBox(session.page), fx, fy);
}

// Touches the point ten times a second until the end (ms, Date.now()), as a finger would: on the
// clock, not waiting for the page to take each touch; returns the taps made.
async function tapTenASecond(session, point, end) {
  const sent = [];
  let taps = 0;
  for (let next = Date.now(); next < end; next += 100) {
    const wait = next - Date.now();
    if (wait > 0) await sleep(wait);
    sent.push(h.touch(session, 'touchStart', [point]));
    await sleep(40);
    sent.push(h.touch(session, 'touchEnd', []));
    ++taps;
  }
  await Promise.all(sent);
  return taps;
}

async function sleep(ms) { await new Promise((ok) => setTimeout(ok, ms)); }

// Records frames (and the main thread's busy share) while act(end) runs until the end of ms.
async function recordFrames(session, ms, act) {
  await session.page.evaluate(startFrames);
  const busy0 = await taskMs(session);
  const t0 = Date.now();
  const end = t0 + ms;
  const detail = act ? await act(end) : {};
  if (Date.now() < end) await sleep(end - Date.now());
  const busy1 = await taskMs(session);
  const wall = Date.now() - t0;
  const times = await session.page.evaluate(stopFrames);
  return { ...frameStats(times), busy: (100 * (busy1 - busy0)) / wall, wall, ...detail };
}

// The main thread's busy share (%) over ms, with no frame recorder running.
async function busyWithoutRecorder(session, ms) {
  const busy0 = await taskMs(session);
  const t0 = Date.now();
  await sleep(ms);
  return (100 * ((await taskMs(session)) - busy0)) / (Date.now() - t0);
}

async function saveShot(session, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  writeFileSync(join(shots, `${name}.png`), await h.screenshot(session));
}

// The money shown, once a frame has drawn it (null when none does within two seconds).
async function moneyOrNull(session) {
  for (let end = Date.now() + 2000; Date.now() < end; await sleep(100)) {
    const money = await h.moneyShown(session.page).catch(() => null);
    if (money !== null) return money;
  }
  return null;
}

// Waits, at full speed, until the stage has settled: its pictures loaded and the closed windows'
// pictures made ahead (the renderer does that in the first seconds of a scene). The figures are
// of the stage as a player meets it after those seconds; the settling time is printed beside them.
async function settle(session) {
  const start = Date.now();
  await session.page.waitForFunction(() => {
    const stats = window.stallFrameStats ? window.stallFrameStats() : {};
    const pending = window.stallSpritesPending ? window.stallSpritesPending() : 0;
    return !stats.warming && pending === 0;
  }, null, { timeout: 30000, polling: 100 });
  return Date.now() - start;
}

const FRAME_SCENARIOS = {
  async stage1_idle(session, rate) {
    await runScript(session.page, `${INTO_STAGE}\nframes 30`, 'stage 1');
    const settled = await settle(session);
    await throttle(session, rate);
    await sleep(300);
    const frames = await recordFrames(session, seconds * 1000);
    // The recorder's own requestAnimationFrame keeps the browser making display frames, which a
    // page at rest would not: the busy share is of a second span without it.
    const quiet = await busyWithoutRecorder(session, seconds * 1000);
    return { ...frames, busy: quiet, recorder_busy: frames.busy, settled_ms: settled };
  },
  async stage1_tapping(session, rate) {
    await runScript(session.page, `${INTO_STAGE}\nframes 30`, 'stage 1');
    const settled = await settle(session);
    const point = await canvasPoint(session, h.PLAYFIELD.fx, h.PLAYFIELD.fy);
    const before = await moneyOrNull(session);
    await throttle(session, rate);
    await sleep(300);
    const stats = await recordFrames(session, seconds * 1000, async (end) => ({ taps: await tapTenASecond(session, point, end) }));
    await throttle(session, 1);
    const after = await moneyOrNull(session);
    if (before === null || after === null || !(after > before)) {
      throw new Error(`the taps earned nothing (money ${before} -> ${after}): they missed the playfield`);
    }
    return { ...stats, settled_ms: settled, note: `money ${before} -> ${after}` };
  },
  async window_open(session, rate) {
    await runScript(session.page, `${INTO_STAGE}\nframes 30`, 'stage 1');
    const settled = await settle(session);
    await throttle(session, rate);
    await sleep(300);
    // The call runs no frame: the page's own frames slide the window in.
    const stats = await recordFrames(session, Math.min(seconds, 3) * 1000, async () => {
      await runScript(session.page, 'call levelupWindow.OpenWindow', 'the level-up window');
      return {};
    });
    return { ...stats, settled_ms: settled };
  },
  async broadcast(session, rate) {
    await runScript(session.page, STUDIO, 'the stage-6 studio');
    const settled = await settle(session);
    const point = await canvasPoint(session, h.PLAYFIELD.fx, h.PLAYFIELD.fy);
    await throttle(session, rate);
    await sleep(300);
    const stats = await recordFrames(session, seconds * 1000, async (end) => {
      await runScript(session.page, 'press canvas/MukbangScreen/StartButton', 'the broadcast start');
      return { taps: await tapTenASecond(session, point, end) };
    });
    return { ...stats, settled_ms: settled };
  },
};

// The text's centre in CSS pixels of the view, at the page's own pixel ratio.
async function textPoint(session, text) {
  const texts = await h.waitForText(session.page, (t) => t.includes(text), `"${text}" on screen`);
  const box = await h.canvasBox(session.page);
  const ratio = await session.page.evaluate(() => document.getElementById('canvas').width) / box.w;
  const t = texts.find((d) => d.text === text);
  return { x: box.x + (t.x + t.w / 2) / ratio, y: box.y + (t.y + t.h / 2) / ratio };
}

// The title's 시작 to the game scene: the longest main-thread task in a DevTools trace of it.
async function switchScenario(session, rate) {
  await runScript(session.page, SEEN, 'the title with the opening seen');
  const start = await textPoint(session, '시작');
  const events = [];
  session.cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  await session.cdp.send('Tracing.start', {
    categories: 'disabled-by-default-devtools.timeline,devtools.timeline,toplevel',
    transferMode: 'ReportEvents',
  });
  await throttle(session, rate);
  await sleep(300);
  const t0 = Date.now();
  await h.touch(session, 'touchStart', [start]);
  await sleep(40);
  await h.touch(session, 'touchEnd', []);
  await h.waitForText(session.page, (t) => t.includes('레벨업'), 'the game scene', 60000);
  const shownAfter = Date.now() - t0;
  await sleep(200);
  const complete = new Promise((ok) => session.cdp.once('Tracing.tracingComplete', ok));
  await session.cdp.send('Tracing.end');
  await complete;
  await throttle(session, 1);
  return { ...longestTask(events), shownAfter };
}

// The longest task on a page's main thread (the renderer's CrRendererMain) in the trace's events,
// with where its time went: the longest events inside it, by name (for the details on stderr).
function longestTask(events) {
  const mains = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const onMain = events.filter((e) => e.ph === 'X' && mains.has(`${e.pid}:${e.tid}`));
  let top = null;
  let tasks = 0;
  for (const e of onMain) {
    if (e.name !== 'RunTask') continue;
    ++tasks;
    if (!top || (e.dur || 0) > (top.dur || 0)) top = e;
  }
  if (!top) return { longest: 0, tasks, inside: '' };
  const within = onMain.filter((e) => e !== top && e.tid === top.tid && e.pid === top.pid &&
                                      e.ts >= top.ts && e.ts + (e.dur || 0) <= top.ts + top.dur &&
                                      !/RunTask$/.test(e.name))
    .sort((a, b) => (b.dur || 0) - (a.dur || 0)).slice(0, 6);
  const inside = within.map((e) => `${e.name} ${fmt((e.dur || 0) / 1000)}`).join(', ');
  return { longest: (top.dur || 0) / 1000, tasks, inside };
}

// Frame figures no working measurement gives: faster than the display, or hardly any frames.
function insane(s) {
  const want = (s.wall / 1000) * 60;
  if (!(s.count > 0)) return 'no frame was drawn';
  if (s.p50 < 15) return `a median interval of ${fmt(s.p50)} ms is faster than the display's 60 Hz`;
  // Few frames from a main thread with time to spare: the browser is holding the page's frames back.
  if (s.count < want * 0.8 && s.busy < 50) {
    return `only ${s.count} frames in ${fmt(s.wall / 1000)} s with the main thread ${fmt(s.busy)} % busy: ` +
           'the page\'s frames are being throttled';
  }
  return null;
}

const server = await h.serve().catch((e) => fail(`cannot serve ${buildDir}: ${e.message}`));
let broken = null;
try {
  for (const rate of rates) {
    for (const redraw of redraws) {
      for (const name of scenarios) {
        const profile = h.newProfile();
        let session;
        try {
          session = await h.launch(profile);
          await session.cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
          await open(session, server.url, redraw);
          const tag = `scenario=${name} redraw=${redraw} cpu=${rate}`;
          if (name === 'switch') {
            const s = await switchScenario(session, rate);
            if (!(s.tasks > 0)) throw new Error('the trace holds no task of the page\'s main thread');
            console.log(`web_switch ${tag} longest_task_ms=${fmt(s.longest)} tasks=${s.tasks} shown_after_ms=${s.shownAfter}`);
            console.error(`${name} ${redraw} ${rate}x: longest task ${fmt(s.longest)} ms of ${s.tasks} ` +
                          `(inside: ${s.inside}); game scene seen ${s.shownAfter} ms after the tap`);
          } else {
            const s = await FRAME_SCENARIOS[name](session, rate);
            await saveShot(session, `${name}-${redraw}-${rate}x`);
            const wrong = insane(s);
            if (wrong) throw new Error(wrong);
            console.log(`web_frames ${tag} p50_ms=${fmt(s.p50)} p95_ms=${fmt(s.p95)} max_ms=${fmt(s.max)} ` +
                        `frames=${s.count} busy_pct=${fmt(s.busy)}` +
                        (s.recorder_busy !== undefined ? ` recorder_busy_pct=${fmt(s.recorder_busy)}` : '') + (s.taps !== undefined ? ` taps=${s.taps}` : '') +
                        (s.settled_ms !== undefined ? ` settled_ms=${s.settled_ms}` : ''));
            console.error(`${name} ${redraw} ${rate}x: frame intervals p50 ${fmt(s.p50)} p95 ${fmt(s.p95)} max ${fmt(s.max)} ms, ` +
                          `${s.count} in ${s.wall} ms; main thread busy ${fmt(s.busy)} %` +
                          (s.recorder_busy !== undefined ? ` (${fmt(s.recorder_busy)} % with the frame recorder running)` : '') +
                          (s.taps !== undefined ? `; ${s.taps} taps` : '') + (s.note ? `; ${s.note}` : ''));
          }
        } catch (e) {
          broken = `${name} (${redraw} renderer, ${rate}x slower CPU): ${e.message}`;
          console.error(`web_frames: ${broken}`);
        } finally {
          if (session) await session.close();
          h.dropProfile(profile);
        }
      }
    }
  }
} finally {
  await server.close();
}
if (broken) process.exit(2);

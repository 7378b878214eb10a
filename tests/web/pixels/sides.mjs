// The two renderers drawing one script: the desktop game in a real SDL window under Xvfb, and the
// page in Chromium. Both draw the script's last frame, 1/60 s a frame, so the pictures can be compared.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { decodePng } from './png.mjs';

const ROOT = resolve(new URL('../../..', import.meta.url).pathname);

export function findDesktop() {
  const game = process.env.STALL_DESKTOP || join(ROOT, 'build/dev/stallstream');
  if (!existsSync(game)) throw new Error(`no desktop game at ${game}: build it (cmake --build --preset dev) or set STALL_DESKTOP`);
  return game;
}

export function findXvfbRun() {
  if (process.env.XVFB_RUN) return process.env.XVFB_RUN;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    if (existsSync(join(dir, 'xvfb-run'))) return join(dir, 'xvfb-run');
  }
  throw new Error('no xvfb-run on PATH: install xvfb (scripts/setup) or set XVFB_RUN');
}

function run(command, args, env) {
  return new Promise((ok, fail) => {
    const child = spawn(command, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let log = '';
    child.stdout.on('data', (chunk) => { log += chunk; });
    child.stderr.on('data', (chunk) => { log += chunk; });
    child.on('error', fail);
    child.on('exit', (code) => ok({ code, log }));
  });
}

// The desktop game's picture of the script's last frame (--still), from a fresh save.
// The game runs two frames before a script; the page's script starts with "frames 2" to match.
export async function desktopPicture(script, { size = '1280x720', keep } = {}) {
  const work = mkdtempSync(join(tmpdir(), 'stallstream-pixels-'));
  try {
    const file = join(work, 'case.sim');
    const shot = join(work, 'shot.png');
    writeFileSync(file, script + '\n');
    const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', ASAN_OPTIONS: `${process.env.ASAN_OPTIONS || ''}:detect_leaks=0` };
    const { code, log } = await run(findXvfbRun(), [
      '-a', '-s', '-screen 0 2560x1440x24', findDesktop(), '--save', join(work, 'save.db'), '--size', size,
      '--still', '--script', file, '--screenshot', shot, '--exit',
    ], env);
    if (code !== 0 || !existsSync(shot)) throw new Error(`desktop game failed (exit ${code}):\n${log.slice(-2000)}`);
    const png = readFileSync(shot);
    if (keep) writeFileSync(keep, png);
    return decodePng(png, 'desktop picture');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// Counts the page's pictures still loading, for a renderer that has no stallSpritesPending() of its own.
export const COUNT_IMAGE_LOADS = () => {
  window.__pixelsImagesPending = 0;
  const src = Object.getOwnPropertyDescriptor(HTMLImageElement.prototype, 'src');
  Object.defineProperty(HTMLImageElement.prototype, 'src', {
    configurable: true,
    get() { return src.get.call(this); },
    set(value) {
      ++window.__pixelsImagesPending;
      const done = () => { --window.__pixelsImagesPending; };
      this.addEventListener('load', done, { once: true });
      this.addEventListener('error', done, { once: true });
      src.set.call(this, value);
    },
  });
};

const PENDING = '(window.stallSpritesPending ? window.stallSpritesPending() : (window.__pixelsImagesPending || 0))';

export async function runScript(page, script) {
  const result = await page.evaluate((text) => Module.stallRunScript(text), script);
  if (result.exit !== 0) throw new Error(`script failed (exit ${result.exit}): ${result.err}\n${script}`);
  return result;
}

// Opens the page (?windowed&still) and waits until it takes scripts.
export async function openStill(session, url) {
  await session.page.goto(url + '?windowed&still');
  await session.page.waitForFunction(() => window.Module && Module.stallRunScript, null, { timeout: 30000 });
}

// Runs the script on a freshly opened page and then frames until one is shown whole: pictures load
// only between scripts, and after a scene change the renderer holds the old picture until the new
// one has all of its pictures. Runs at least `atLeast` frames; returns how many it ran after the
// script, for the other side to run as many.
export async function webFrame(session, script, atLeast = 1) {
  const { page } = session;
  await runScript(page, 'frames 2\n' + script);
  await page.waitForFunction(() => document.fonts.status === 'loaded', null, { timeout: 20000 });
  for (let frames = 1; frames <= Math.max(120, atLeast); ++frames) {
    await page.waitForFunction(`${PENDING} === 0`, null, { polling: 20, timeout: 20000 }).catch(() => {});
    const loading = await page.evaluate(PENDING);
    if (loading) throw new Error(`${loading} pictures still loading after 20 s`);
    await runScript(page, 'frames 1');
    const shown = await page.evaluate(`[${PENDING}, window.stallFrameStats ? stallFrameStats().presented : true]`);
    // A frame that asked for no picture it did not have, and was put on the canvas.
    if (shown[0] === 0 && shown[1] && frames >= atLeast) return frames;
  }
  throw new Error('no whole frame was shown within 120 frames after the script');
}

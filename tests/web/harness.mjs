// Shared by the web end-to-end tests: serves the built page, starts Debian's Chromium (found on
// PATH, or $CHROMIUM) with a profile of its own that survives a kill, and drives it through the
// DevTools protocol in a phone-sized landscape view with real touch events.
import { spawn } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { delimiter, extname, join, normalize, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const WEB_DIR = resolve(process.env.STALL_WEB_DIR || new URL('../../build/web/dist', import.meta.url).pathname);
export const PHONE = { width: 844, height: 390, deviceScaleFactor: 2 };

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};

// Serves WEB_DIR on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(WEB_DIR, path));
    if (!file.startsWith(WEB_DIR)) { res.writeHead(403).end(); return; }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => {
    ok({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) });
  }));
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium (scripts/setup) or set CHROMIUM');
}

export function newProfile() { return mkdtempSync(join(tmpdir(), 'stallstream-web-')); }
export function dropProfile(dir) { try { rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch { /* a leftover in the temporary folder */ } }

// Starts Chromium on the profile; resolves to a session { browser, page, cdp, kill(), close() }.
// autoplay: false gives a phone's rule that sound starts only within a touch.
export async function launch(profile, { autoplay = true } = {}) {
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-features=Translate,MediaRouter',
    `--autoplay-policy=${autoplay ? 'no-user-gesture-required' : 'user-gesture-required'}`,
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
  ];
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((ok, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error('Chromium did not start:\n' + text)), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); ok(m[1]); }
    });
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`Chromium exited (${code}):\n${text}`)); });
  });
  child.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { ...PHONE, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const exited = new Promise((ok) => child.on('exit', ok));
  return {
    browser, page, cdp,
    // Ends the browser at once, as a phone's system would: no chance to flush anything.
    kill: async () => { child.kill('SIGKILL'); await exited; },
    close: async () => { await browser.close().catch(() => {}); child.kill('SIGTERM'); await exited; },
  };
}

// Opens the game, passes its touch-to-begin screen with one touch and waits until its first scene has drawn.
export async function openGame(session, url, query = '?windowed') {
  await session.page.goto(url + query);
  await beginGame(session);
}

// Whether the touch-to-begin screen shows.
export async function beginShown(page) {
  return page.evaluate(() => {
    const begin = document.getElementById('begin');
    return !!begin && getComputedStyle(begin).display !== 'none';
  });
}

// Waits for the touch-to-begin screen of a loaded page, touches it and waits for the title.
export async function beginGame(session, timeout = 20000) {
  const { page } = session;
  await page.waitForFunction(() => {
    const begin = document.getElementById('begin');
    return begin && getComputedStyle(begin).display !== 'none';
  }, null, { timeout });
  const box = await page.evaluate(() => {
    const r = document.getElementById('begin').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await tap(session, box.x, box.y);
  await page.waitForFunction(() => window.Module && Module.stallPaused && !Module.stallPaused(), null, { timeout });
  await waitForText(page, (t) => t.length > 0, 'any text drawn');
}

export async function drawnTexts(page) {
  return page.evaluate(() => (window.stallDrawnTexts ? window.stallDrawnTexts() : []));
}

// Waits until the texts of the last frame satisfy the test; returns them.
export async function waitForText(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let texts = [];
  while (Date.now() < end) {
    texts = await drawnTexts(page);
    if (test(texts.map((t) => t.text), texts)) return texts;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; drawn: ${JSON.stringify(texts.map((t) => t.text))}`);
}

// Fingers in CSS pixels of the view. touchStart and touchMove list every finger that is down;
// touchEnd lists the fingers that lift (none: all of them).
export async function touch(session, type, points) {
  await session.cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

export async function tap(session, x, y) {
  await touch(session, 'touchStart', [{ x, y }]);
  await session.page.waitForTimeout(50);
  await touch(session, 'touchEnd', []);
}

// The canvas in CSS pixels, and a point given as fractions of it.
export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}
export function at(box, fx, fy) { return { x: box.x + box.w * fx, y: box.y + box.h * fy }; }

// A PNG of the view at the device's pixel ratio (Playwright's own screenshot would reset the emulation).
export async function screenshot(session) {
  const shot = await session.cdp.send('Page.captureScreenshot', { format: 'png' });
  return Buffer.from(shot.data, 'base64');
}

// One value of the save in IndexedDB, read by the page itself: { t, v } or null.
export async function savedValue(page, key) {
  return page.evaluate((k) => new Promise((ok, fail) => {
    const open = indexedDB.open('stallstream', 1);
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('save', 'readonly').objectStore('save').get(k);
      get.onsuccess = () => { ok(get.result ?? null); open.result.close(); };
      get.onerror = () => fail(get.error);
    };
  }), key);
}

// Every entry of an IndexedDB database's one object store, as { key: value }.
export function dumpStore(page, db = 'stallstream', store = 'save') {
  return page.evaluate(([name, storeName]) => new Promise((ok, fail) => {
    const open = indexedDB.open(name);
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(storeName, 'readonly');
      const keys = tx.objectStore(storeName).getAllKeys();
      const values = tx.objectStore(storeName).getAll();
      tx.oncomplete = () => {
        const out = {};
        keys.result.forEach((k, i) => { out[k] = values.result[i]; });
        open.result.close();
        ok(out);
      };
      tx.onerror = () => fail(tx.error);
    };
  }), [db, store]);
}

// Taps 저장 불러오기, answers the file picker with the file, and waits for the drawn text that follows.
export async function importFile(session, name, text, expectDrawn) {
  const chooser = session.page.waitForEvent('filechooser', { timeout: 10000 });
  await tapText(session, '저장 불러오기');
  await (await chooser).setFiles({ name, mimeType: 'text/plain', buffer: Buffer.from(text) });
  return waitForText(session.page, (t) => t.some((s) => s.includes(expectDrawn)), `"${expectDrawn}"`);
}

// The text's centre in CSS pixels of the view, for a text drawn last frame.
export async function textPoint(session, text) {
  const texts = await waitForText(session.page, (t) => t.includes(text), `"${text}" on screen`);
  const box = await canvasBox(session.page);
  const ratio = PHONE.deviceScaleFactor;
  const t = texts.find((d) => d.text === text);
  return { x: box.x + (t.x + t.w / 2) / ratio, y: box.y + (t.y + t.h / 2) / ratio };
}

export async function tapText(session, text) {
  const p = await textPoint(session, text);
  await tap(session, p.x, p.y);
}

// The money counter of the heads-up display: the grouped number in the top bar.
export async function moneyShown(page) {
  const texts = await drawnTexts(page);
  const height = await page.evaluate(() => document.getElementById('canvas').height);
  const money = texts.find((t) => /^\d{1,3}(,\d{3})*$/.test(t.text) && t.y < height * 0.1);
  return money ? Number(money.text.replace(/,/g, '')) : null;
}

// An empty spot of the playfield (no button, window or touchable character), as fractions of the canvas.
export const PLAYFIELD = { fx: 0.3, fy: 0.4 };

// From the title into the game scene with the opening lines read, ready for taps.
export async function enterGame(session, button = '시작') {
  await tapText(session, button);
  await waitForText(session.page, (t) => t.includes('레벨업'), 'the game scene');
  const box = await canvasBox(session.page);
  for (let i = 0; i < 20; ++i) {
    await session.page.waitForTimeout(300);
    const texts = (await drawnTexts(session.page)).map((t) => t.text);
    if (!texts.includes('▼')) return;
    const p = at(box, PLAYFIELD.fx, PLAYFIELD.fy);
    await tap(session, p.x, p.y);
  }
  throw new Error('the opening lines did not end');
}

// Taps an empty spot of the playfield count times.
export async function tapPlayfield(session, count) {
  const box = await canvasBox(session.page);
  const p = at(box, PLAYFIELD.fx, PLAYFIELD.fy);
  for (let i = 0; i < count; ++i) await tap(session, p.x, p.y);
}

// Resolves once every write handed to IndexedDB has completed.
export async function savesSettled(page) {
  await page.waitForFunction(() => window.Module && Module.stallSavePending && Module.stallSavePending() === 0);
}

export async function savedMoney(page) {
  const saved = await savedValue(page, 'db_money_count');
  return saved ? Number(saved.v) : null;
}

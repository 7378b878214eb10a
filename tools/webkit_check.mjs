// The phone build in WebKit (Debian's WebKitGTK MiniBrowser through WebKitWebDriver, on a virtual
// X screen of its own; tools/webkit_check.sh runs it): the touch-to-begin screen that turns on full screen, a first tap on 시작
// that starts the game, taps that raise the saved money, and a reload that continues.
// The pointer is a finger (WebDriver pointer actions of type touch); WebKitGTK on a desktop has no
// touch events, so the page sees that finger's presses as mouse events.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { after, before, test } from 'node:test';
import { Builder, Origin } from 'selenium-webdriver';
import input from 'selenium-webdriver/lib/input.js';
import * as h from '../tests/web/harness.mjs';

const DRIVER = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const BROWSER = process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const missing = [DRIVER, BROWSER].filter((f) => !existsSync(f));

let server;
let xvfb;
let driverProcess;
let web;

function freePort() {
  return new Promise((ok) => {
    const s = createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => ok(port)); });
  });
}

// A virtual screen on a free display number; resolves to ':N'.
function startXvfb() {
  xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
               { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((ok, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error('Xvfb did not start')), 15000);
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) { clearTimeout(timer); ok(':' + text.trim()); }
    });
    xvfb.on('exit', (code) => { clearTimeout(timer); fail(new Error(`Xvfb exited (${code})`)); });
  });
}

async function startDriver(display) {
  const port = await freePort();
  driverProcess = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
                        { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  const url = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(url + '/status')).ok) return url; } catch { /* not listening yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('WebKitWebDriver did not start');
}

before(async () => {
  if (missing.length) return;
  server = await h.serve();
  const display = await startXvfb();
  const url = await startDriver(display);
  web = await new Builder().usingServer(url).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: BROWSER, args: ['--automation'] },
  }).build();
  await web.manage().window().setRect({ x: 0, y: 0, width: 844, height: 390 });
});

after(async () => {
  await web?.quit().catch(() => {});
  driverProcess?.kill();
  xvfb?.kill();
  await server?.close();
});

const run = (fn, ...args) => web.executeScript(fn, ...args);
const texts = () => run('return window.stallDrawnTexts ? window.stallDrawnTexts() : [];');

// Polls until test() gives something truthy; a script caught in a page load counts as not yet.
async function until(what, test, timeout = 20000) {
  const end = Date.now() + timeout;
  let error = null;
  while (Date.now() < end) {
    try {
      const last = await test();
      if (last) return last;
    } catch (e) {
      error = e;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}${error ? ` (last error: ${error.message})` : ''}`);
}

// A finger's press and release at a point in CSS pixels of the view.
async function click(x, y) {
  const finger = new input.Pointer('finger', input.Pointer.Type.TOUCH);
  await web.actions({ bridge: true }).insert(finger,
    finger.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }), finger.press(),
    finger.release()).perform();
}

// The centre of a text drawn last frame, in CSS pixels of the view.
async function textPoint(text) {
  const found = await until(`"${text}" on screen`, async () => (await texts()).find((t) => t.text === text));
  const box = await run(`const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
                         return { x: r.left, y: r.top, scale: c.width / r.width };`);
  return { x: box.x + (found.x + found.w / 2) / box.scale, y: box.y + (found.y + found.h / 2) / box.scale };
}

async function moneyShown() {
  const height = await run('return document.getElementById("canvas").height;');
  const money = (await texts()).find((t) => /^\d{1,3}(,\d{3})*$/.test(t.text) && t.y < height * 0.1);
  return money ? Number(money.text.replace(/,/g, '')) : null;
}

async function savedMoney() {
  await until('saves settled', () => run('return window.Module && Module.stallSavePending && Module.stallSavePending() === 0;'));
  const saved = await web.executeAsyncScript(`const done = arguments[arguments.length - 1];
    const open = indexedDB.open('stallstream', 1);
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const get = open.result.transaction('save', 'readonly').objectStore('save').get('db_money_count');
      get.onsuccess = () => { done(get.result ?? null); open.result.close(); };
      get.onerror = () => done(null);
    };`);
  return saved ? Number(saved.v) : null;
}

async function playfield() {
  const r = await run('return document.getElementById("canvas").getBoundingClientRect().toJSON();');
  return { x: r.left + r.width * h.PLAYFIELD.fx, y: r.top + r.height * h.PLAYFIELD.fy };
}

// Through the touch-to-begin screen (one click) to the title.
async function begin() {
  await until('the touch-to-begin screen', () =>
    run('const b = document.getElementById("begin"); return b && getComputedStyle(b).display !== "none";'));
  // Right after a load WebKitGTK may refuse an action with an empty error; the screen stays, so click again.
  for (let i = 0; i < 3; ++i) {
    const r = await until('the screen\'s box', () => run('return document.getElementById("begin").getBoundingClientRect().toJSON();'));
    try {
      await click(r.left + r.width / 2, r.top + r.height / 2);
      break;
    } catch (e) {
      if (i === 2) throw e;
      await new Promise((done) => setTimeout(done, 500));
    }
  }
  await until('the game running', () => run('return !!(window.Module && Module.stallPaused && !Module.stallPaused());'));
  await textPoint('시작');
}

// The first click on 시작 starts the game; the opening lines are clicked through.
async function enterGame() {
  const p = await textPoint('시작');
  await click(p.x, p.y);
  await until('the game scene', async () => (await texts()).some((t) => t.text === '레벨업'), 10000);
  for (let i = 0; i < 20; ++i) {
    await new Promise((r) => setTimeout(r, 300));
    if (!(await texts()).some((t) => t.text === '▼')) return;
    const f = await playfield();
    await click(f.x, f.y);
  }
  throw new Error('the opening lines did not end');
}

test('WebKit: title, a first tap into the game, taps that save money, a reload that continues',
     { skip: missing.length ? `not installed: ${missing.join(', ')} (scripts/setup installs webkit2gtk-driver)` : false },
     async () => {
       await web.get(server.url);
       await run(`window.seen = new Set(); ['touchstart', 'pointerdown', 'mousedown'].forEach((type) =>
                    window.addEventListener(type, (e) => seen.add(type + ':' + (e.pointerType || '')), true));`);
       await begin();
       assert.ok(await run('return !!(document.fullscreenElement || document.webkitFullscreenElement);'),
                 'the touch-to-begin screen turned on full screen');
       console.log(`WebKit saw: ${await run('return [...seen].join(", ");')}`);
       const titled = (await texts()).map((t) => t.text);
       assert.ok(titled.includes('노점 스트리머'), `the title: ${JSON.stringify(titled)}`);
       await enterGame();
       const start = await moneyShown();
       assert.ok(start !== null, 'money is shown');
       const f = await playfield();
       for (let i = 0; i < 10; ++i) {
         await click(f.x, f.y);
         await new Promise((r) => setTimeout(r, 100));
       }
       await new Promise((r) => setTimeout(r, 300));
       const shown = await moneyShown();
       assert.ok(shown > start, `ten taps raise the money shown: ${start} -> ${shown}`);
       assert.equal(await savedMoney(), shown, 'IndexedDB holds the money shown');

       await web.get(server.url);
       await begin();
       await enterGame();
       assert.equal(await moneyShown(), shown, 'the game continues from the saved money');
     });

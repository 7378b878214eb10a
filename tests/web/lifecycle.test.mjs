// The page's life around the game on a phone whose browser plays sound only from a touch: the
// touch-to-begin screen first, a touch that survives a resize, the pause while the phone is held
// upright or the page is hidden, and the safe area kept clear.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let server;
let profile;
let session;

before(async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile, { autoplay: false });
});

after(async () => {
  await session?.close();
  await server?.close();
  h.dropProfile(profile);
});

const LANDSCAPE = { ...h.PHONE, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } };
const UPRIGHT = {
  width: h.PHONE.height, height: h.PHONE.width, deviceScaleFactor: h.PHONE.deviceScaleFactor, mobile: true,
  screenOrientation: { type: 'portraitPrimary', angle: 0 },
};

const state = async () => JSON.parse((await session.page.evaluate(() => Module.stallRunScript('state'))).out);
const audio = () => session.page.evaluate(() => window.stallAudioState());
const paused = () => session.page.evaluate(() => Module.stallPaused());
const shown = (id) => session.page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== 'none', id);

// While paused for a while the game's time and attack timer stand still and its sound is suspended.
async function assertStandsStill(what) {
  await session.page.waitForFunction(() => Module.stallPaused());
  const before = await state();
  await session.page.waitForTimeout(1200);
  const later = await state();
  assert.equal(later.time, before.time, `${what}: game time stands still`);
  assert.deepEqual(later.attackAvoidController, before.attackAvoidController, `${what}: the attack timer stands still`);
  assert.equal((await audio()).context, 'suspended', `${what}: sound is suspended`);
  return later.time;
}

// Once the pause ends the game goes on from where it stood: no jump over the paused time.
async function assertGoesOn(what, pausedAt) {
  await session.page.waitForFunction(() => !Module.stallPaused());
  const start = Date.now();
  await session.page.waitForTimeout(800);
  const time = (await state()).time;
  const real = (Date.now() - start) / 1000;
  assert.ok(time > pausedAt, `${what}: the game goes on (${pausedAt} -> ${time})`);
  assert.ok(time - pausedAt <= real + 0.1, `${what}: ${time - pausedAt} s of game time in ${real} s`);
  await session.page.waitForFunction(() => window.stallAudioState().context === 'running');
}

test('the touch-to-begin screen comes first, and its touch starts the title with its music', async () => {
  const { page } = session;
  await page.goto(server.url + '?windowed');
  await page.waitForFunction(() => getComputedStyle(document.getElementById('begin')).display !== 'none');
  assert.equal(await shown('loading'), false, 'the loading screen made way');
  assert.match(await page.evaluate(() => document.getElementById('begin').textContent), /화면을 터치해 시작하세요/);
  await h.waitForText(page, (t) => t.includes('시작'), 'the title drawn under it');
  assert.equal(await paused(), true, 'nothing runs before the touch');
  assert.notEqual((await audio()).context, 'running', 'the browser holds sound back until a touch');
  const still = (await state()).time;
  await page.waitForTimeout(500);
  assert.equal((await state()).time, still, 'the title waits for the touch');

  await h.beginGame(session);
  assert.equal(await h.beginShown(page), false, 'the screen goes with the touch');
  await page.waitForFunction(() => window.stallAudioState().context === 'running', null, { timeout: 5000 });
  const music = await audio();
  assert.ok(music.loops >= 1, `the title's music plays: ${JSON.stringify(music)}`);
  await page.waitForTimeout(300);
  assert.ok((await audio()).time > music.time, 'and is heard: the sound clock runs');
});

test('a resize between press and release still hits the button', async () => {
  const { cdp, page } = session;
  const p = await h.textPoint(session, '시작');
  const grow = 1.5;
  await h.touch(session, 'touchStart', [p]);
  // The view grows (full screen, a toolbar going) before the next frame reads the release.
  await Promise.all([
    cdp.send('Emulation.setDeviceMetricsOverride', { ...LANDSCAPE, width: h.PHONE.width * grow, height: h.PHONE.height * grow }),
    h.touch(session, 'touchMove', [{ x: p.x * grow, y: p.y * grow }]),
    h.touch(session, 'touchEnd', []),
  ]);
  await h.waitForText(page, (t) => t.includes('레벨업'), 'the game scene: the release hit 시작');
  await cdp.send('Emulation.setDeviceMetricsOverride', LANDSCAPE);
  await page.waitForFunction((w) => document.getElementById('canvas').width === w, h.PHONE.width * h.PHONE.deviceScaleFactor);
});

test('held upright, the game pauses behind the rotate prompt; turned back, it goes on', async () => {
  await session.cdp.send('Emulation.setDeviceMetricsOverride', UPRIGHT);
  await session.page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
  const at = await assertStandsStill('upright');
  await session.cdp.send('Emulation.setDeviceMetricsOverride', LANDSCAPE);
  assert.equal(await shown('rotate'), false);
  await assertGoesOn('landscape again', at);
});

// Headless Chromium keeps every tab visible, so the page's visibility is emulated in the page.
async function setHidden(hidden) {
  await session.page.evaluate((on) => {
    if (on) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page pauses the game and its sound; shown again, it goes on', async () => {
  await setHidden(true);
  const at = await assertStandsStill('hidden');
  await setHidden(false);
  await assertGoesOn('shown again', at);
});

test('the heads-up display keeps clear of a notch on the left', async () => {
  const { cdp, page } = session;
  const leftOf = async (text) => (await h.waitForText(page, (t) => t.includes(text), text)).find((d) => d.text === text).x;
  const plain = await leftOf('레벨업');
  const notch = 44;
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: notch, top: 0, right: 0, bottom: 0 } });
  const moved = h.PHONE.deviceScaleFactor * notch * 0.8;
  await page.waitForFunction(({ text, x }) => window.stallDrawnTexts().some((d) => d.text === text && d.x >= x),
                             { text: '레벨업', x: plain + moved }, { timeout: 5000 });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 0, top: 0, right: 0, bottom: 0 } });
  await page.waitForFunction(({ text, x }) => window.stallDrawnTexts().some((d) => d.text === text && Math.abs(d.x - x) < 1),
                             { text: '레벨업', x: plain }, { timeout: 5000 });
});

// The page must draw what the desktop game draws: the same script's last frame, taken from both
// renderers at 1280x720, compared pixel by pixel. Texts alone miss a panel that is not drawn, as
// when tinted nine-slices vanished on the web. Pictures and differences land in build/pixels/.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';
import { CASES, HUD, RESTART_WARNING, SHOP_WINDOW } from './pixels/cases.mjs';
import { barMismatches, comparePictures, inkLines } from './pixels/compare.mjs';
import { decodePng, encodePng } from './pixels/png.mjs';
import { COUNT_IMAGE_LOADS, desktopPicture, openStill, webFrame } from './pixels/sides.mjs';
import { emptyPicture, hidePanel, ringAround } from './pixels/faults.mjs';

// A pixel matches when one within RADIUS on the other side is within THRESHOLD in every channel.
// Measured (share of pixels differing at 32/2; at 16/1 the same frames differ in 1.8-6.5 %):
//                      page now   page before its rewrite   before it, without the single tint mask
//   stage1_hud           0.23 %        0.82 %                      3.07 %
//   shop_window          2.20 %        2.38 %                     20.55 %
//   restart_warning      0.61 %        0.67 %                      6.17 %
//   mukbang_countdown    0.36 %        2.80 %                      7.32 %
// What is left is glyph edges (SDL_ttf and Chromium draw NanumSquareRound Bold a little differently
// wide), nine-slice edges a pixel apart, and before the rewrite the broadcast screen, whose picture
// the page stretched where the desktop keeps its aspect. Flat areas agree within 16 levels (alpha
// blending and SVG rasterisers round differently), so 32 leaves them room. The limits are about twice
// what the working renderers leave, and below what a vanished plate costs each case.
const THRESHOLD = 32;
const RADIUS = 2;
const LIMITS = { stage1_hud: 0.02, shop_window: 0.04, restart_warning: 0.02, mukbang_countdown: 0.02, levelup_bars: 0.02, long_word: 0.03 };
// The gauge fill's yellow (UI/gauge_fill): levelup_bars' bars start and end at the same pixels
// (within 3) on both sides, row by row.
const BAR_YELLOW = [255, 200, 87];
// long_word: the error window's message (ink #3B2330 inside its box) has as many lines on both
// sides, each starting and ending within LINE_SLACK pixels: its lines broke at the same places.
const MESSAGE_BOX = { x: 296, y: 230, w: 688, h: 220 };
const MESSAGE_INK = [59, 35, 48];
const LINE_SLACK = 12;
const DESKTOP_VIEW = { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false };
const OUT = resolve(process.env.STALL_PIXELS_OUT || new URL('../../build/pixels', import.meta.url).pathname);

let server;

before(async () => {
  mkdirSync(OUT, { recursive: true });
  server = await h.serve();
});

after(async () => {
  await server?.close();
});

// A fresh browser and save for each picture, as the desktop game starts from a fresh save.
// fault: { beforeLoad(page), afterLoad(page) }, both optional.
async function onPage(view, fault, body) {
  const profile = h.newProfile();
  const session = await h.launch(profile);
  try {
    if (view) await session.cdp.send('Emulation.setDeviceMetricsOverride', view);
    await session.page.addInitScript(COUNT_IMAGE_LOADS);
    if (fault?.beforeLoad) await fault.beforeLoad(session.page);
    await openStill(session, server.url);
    if (fault?.afterLoad) await fault.afterLoad(session.page);
    return await body(session);
  } finally {
    await session.close();
    h.dropProfile(profile);
  }
}

async function webPicture(script, fault) {
  return onPage(DESKTOP_VIEW, fault, async (session) => {
    const frames = await webFrame(session, script);
    return { png: await h.screenshot(session), frames };
  });
}

// Both sides draw the same frame after the script; writes NAME.{desktop,web,diff}.png and returns the share.
async function compareCase(t, name, script, limit, fault) {
  const { png: webPng, frames } = await webPicture(script, fault);
  const desktop = await desktopPicture(`${script}\nframes ${frames}`, { keep: join(OUT, `${name}.desktop.png`) });
  writeFileSync(join(OUT, `${name}.web.png`), webPng);
  const result = comparePictures(desktop, decodePng(webPng, 'page picture'), { threshold: THRESHOLD, radius: RADIUS });
  writeFileSync(join(OUT, `${name}.diff.png`), encodePng(result.diff));
  if (name === 'levelup_bars') {
    const bars = barMismatches(desktop, decodePng(webPng, 'page picture'), BAR_YELLOW);
    t.diagnostic(`${name}: ${bars.rows} rows of bars, ${bars.mismatched.length} without a match on the other side`);
    assert.ok(bars.rows >= 8, `${name}: no bars found in the pictures (${bars.rows} rows of the gauge's yellow)`);
    assert.deepEqual(bars.mismatched, [], `${name}: bars drawn at other lengths on the page and the desktop; see ${join(OUT, name)}.*.png`);
  }
  if (name === 'long_word') {
    const desktopLines = inkLines(desktop, MESSAGE_BOX, MESSAGE_INK);
    const webLines = inkLines(decodePng(webPng, 'page picture'), MESSAGE_BOX, MESSAGE_INK);
    const spans = (lines) => JSON.stringify(lines.map((l) => [l.left, l.right]));
    t.diagnostic(`${name}: lines from x to x, desktop ${spans(desktopLines)}, page ${spans(webLines)}`);
    assert.ok(webLines.length >= 3, `${name}: the message shows ${webLines.length} lines on the page`);
    assert.equal(desktopLines.length, webLines.length, `${name}: the message breaks into other lines on the desktop and the page; see ${join(OUT, name)}.*.png`);
    desktopLines.forEach((l, i) => {
      const w = webLines[i];
      assert.ok(Math.abs(l.left - w.left) <= LINE_SLACK && Math.abs(l.right - w.right) <= LINE_SLACK,
        `${name}: line ${i + 1} spans ${l.left}-${l.right} on the desktop and ${w.left}-${w.right} on the page; see ${join(OUT, name)}.*.png`);
    });
  }
  const where = result.box ? ` within ${result.box.w}x${result.box.h} at ${result.box.x},${result.box.y}` : '';
  t.diagnostic(`${name} (${frames} frames after the script): ${(result.share * 100).toFixed(2)} % of pixels differ${where} (limit ${limit * 100} %); ${join(OUT, name)}.*.png`);
  return result.share;
}

test('the page draws each case as the desktop game does', async (t) => {
  for (const { name, script } of CASES) {
    await t.test(name, async (t) => {
      const share = await compareCase(t, name, script, LIMITS[name]);
      assert.ok(share < LIMITS[name], `${name}: ${(share * 100).toFixed(2)} % of pixels differ from the desktop's (limit ${LIMITS[name] * 100} %); see ${join(OUT, name)}.diff.png`);
    });
  }
});

test('a window drawn without its panel on the page fails the comparison', async (t) => {
  const share = await compareCase(t, 'fault_shop_without_panel', SHOP_WINDOW, LIMITS.shop_window, { beforeLoad: (page) => hidePanel(page, 'ShopWindow') });
  assert.ok(share > LIMITS.shop_window, `the shop window without its panel differs in only ${(share * 100).toFixed(2)} % of pixels`);
});

// On the phone view the plates and buttons must be there too: around the money counter (on the
// stage, not dimmed under a window) and the restart warning's "예" the picture must differ from the
// same frame drawn with that one picture empty (what the player saw while tinted nine-slices
// vanished). Both are drawn by the same page, so nothing else differs and a small threshold is enough.
const PHONE_CHECKS = [
  { name: 'money_plate', what: 'money plate', script: HUD, picture: 'UI/panel', text: (d, height) => /^\d{1,3}(,\d{3})*$/.test(d.text) && d.y < height * 0.1 },
  { name: 'yes_button', what: '"예" button', script: RESTART_WARNING, picture: 'UI/button_primary', text: (d) => d.text === '예' },
];

test('phone view: the money plate and the restart warning\'s "예" button are drawn', async (t) => {
  const take = (name, script, picture, atLeast) => onPage(null, picture && { afterLoad: (page) => emptyPicture(page, picture) }, async (session) => {
    const frames = await webFrame(session, script, atLeast);
    const texts = await h.drawnTexts(session.page);
    const box = await h.canvasBox(session.page);
    const png = await h.screenshot(session);
    writeFileSync(join(OUT, `phone_${name}.${picture ? picture.replace('/', '_') + '_empty' : 'web'}.png`), png);
    return { picture: decodePng(png, 'phone picture'), texts, box, frames };
  });
  const ratio = h.PHONE.deviceScaleFactor;
  for (const check of PHONE_CHECKS) {
    await t.test(check.what, async (t) => {
      const { name } = check;
      let drawn = await take(name, check.script, null, 1);
      const text = drawn.texts.find((d) => check.text(d, drawn.picture.height));
      assert.ok(text, `no text of the ${check.what} among ${JSON.stringify(drawn.texts.map((d) => d.text))}`);
      // The same frame on both pages, so nothing but the emptied picture can differ.
      let without = await take(name, check.script, check.picture, drawn.frames);
      for (let tries = 0; drawn.frames !== without.frames && tries < 3; ++tries) {
        const at = Math.max(drawn.frames, without.frames);
        if (drawn.frames < at) drawn = await take(name, check.script, null, at);
        if (without.frames < at) without = await take(name, check.script, check.picture, at);
      }
      assert.equal(drawn.frames, without.frames,
        `the two pages showed their first whole frame at different frames (${drawn.frames} and ${without.frames})`);
      const offset = { x: drawn.box.x * ratio, y: drawn.box.y * ratio };
      const ring = ringAround(drawn.picture, without.picture, text, offset, { inner: 2 * ratio, outer: 5 * ratio, threshold: 4 });
      t.diagnostic(`${check.what}: ${(ring.share * 100).toFixed(0)} % of ${ring.count} pixels around "${text.text}" differ from the frame with ${check.picture} empty`);
      assert.ok(ring.share > 0.5, `the ${check.what} is not drawn: only ${(ring.share * 100).toFixed(0)} % of the pixels around "${text.text}" differ from the frame with ${check.picture} empty; see ${OUT}/phone_${name}.*.png`);
    });
  }
});

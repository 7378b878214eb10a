// The phone view: the title, a touch into the game, ten touches on the stall that earn money on
// screen and in IndexedDB, a reload that continues from the save, and the portrait prompt.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let server;
let profile;
let session;

before(async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
});

after(async () => {
  await session?.close();
  await server?.close();
  h.dropProfile(profile);
});

test('title, ten touches, save, reload', async () => {
  const { page } = session;
  await h.openGame(session, server.url);
  await h.waitForText(page, (t) => t.includes('노점 스트리머') && t.includes('시작'), 'the title');
  assert.equal(await page.evaluate(() => performance.getEntriesByName('stall-first-frame').length), 1, 'the first drawn frame is marked once');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display), 'none');
  const box = await h.canvasBox(page);
  assert.deepEqual(box, { x: 0, y: 0, w: h.PHONE.width, h: h.PHONE.height }, 'the game fills the whole view, no bars');

  await h.enterGame(session);
  const before = await h.moneyShown(page);
  assert.ok(before !== null, 'money is shown');
  const p = h.at(box, h.PLAYFIELD.fx, h.PLAYFIELD.fy);
  for (let i = 0; i < 10; ++i) {
    await h.tap(session, p.x, p.y);
    await page.waitForTimeout(120);
  }
  await page.waitForTimeout(200);
  const shown = await h.moneyShown(page);
  assert.ok(shown > before, `ten touches raise the money shown: ${before} -> ${shown}`);
  await h.savesSettled(page);
  assert.equal(await h.savedMoney(page), shown, 'IndexedDB holds the money shown');
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop + window.scrollY), 0, 'the page never scrolls');

  mkdirSync(new URL('../../docs/screens/', import.meta.url), { recursive: true });
  writeFileSync(new URL('../../docs/screens/web_phone.png', import.meta.url), await h.screenshot(session));

  const saved = await h.savedMoney(page);
  await page.reload();
  await h.beginGame(session);
  await h.waitForText(page, (t) => t.includes('시작'), 'the title again');
  await h.enterGame(session);
  assert.equal(await h.moneyShown(page), saved, 'the game continues from the saved money');
});

test('held upright, the page asks to turn the phone', async () => {
  await session.cdp.send('Emulation.setDeviceMetricsOverride', {
    width: h.PHONE.height, height: h.PHONE.width, deviceScaleFactor: 2, mobile: true,
    screenOrientation: { type: 'portraitPrimary', angle: 0 },
  });
  await session.page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
});

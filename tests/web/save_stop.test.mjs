// A write the browser refuses stops the game until it is saved: the page is covered, taps do not
// count, IndexedDB keeps the save of the last whole operation, and the game goes on once it fits.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import * as h from './harness.mjs';

let server;
let profile;
let session;

after(async () => {
  await session?.close();
  await server?.close();
  h.dropProfile(profile);
});

test('a refused save stops the game until it is written', async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  const { page, cdp } = session;
  await h.openGame(session, server.url);
  await h.enterGame(session);
  const origin = server.url.replace(/\/$/, '');
  const box = await h.canvasBox(page);
  const p = h.at(box, h.PLAYFIELD.fx, h.PLAYFIELD.fy);
  await h.savesSettled(page);
  const savedBefore = await h.savedMoney(page);

  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await h.tap(session, p.x, p.y);
  // The first write that grows the save is refused (an overwrite of the same size may still fit).
  await page.waitForFunction(() => Module.stallSaveStopped(), null, { timeout: 30000 });
  assert.ok(await page.evaluate(() => document.getElementById('save-stopped') !== null), 'the page is covered');
  const shownWhileStopped = await h.moneyShown(page);
  await h.tap(session, p.x, p.y);
  await page.waitForTimeout(300);
  assert.equal(await h.moneyShown(page), shownWhileStopped, 'a stopped game counts no tap');
  // The taps whose overwrites fitted are saved; the refused write and what follows it wait.
  const savedWhileStopped = await h.savedMoney(page);
  assert.ok(savedWhileStopped >= savedBefore && savedWhileStopped <= shownWhileStopped, 'IndexedDB keeps a whole save');
  assert.ok(await page.evaluate(() => Module.stallSavePending()) > 0, 'the refused write waits to be written');

  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await page.waitForFunction(() => !Module.stallSaveStopped(), null, { timeout: 10000 });
  await h.savesSettled(page);
  assert.equal(await page.evaluate(() => document.getElementById('save-stopped')), null);
  assert.equal(await h.savedMoney(page), await h.moneyShown(page), 'the refused write reached IndexedDB');
});

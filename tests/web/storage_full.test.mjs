// A save that cannot be written is shown to the player, and written with the next save that can.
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

const noticeText = (page) => page.evaluate(() => {
  const line = document.querySelector('#notices .notice[data-topic="save-failed"]');
  return line ? line.textContent : '';
});

test('full storage is shown, and nothing is lost once there is room', async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  const { page, cdp } = session;
  await h.openGame(session, server.url);
  await h.enterGame(session);
  const origin = server.url.replace(/\/$/, '');
  const box = await h.canvasBox(page);
  const p = h.at(box, h.PLAYFIELD.fx, h.PLAYFIELD.fy);

  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await h.tap(session, p.x, p.y);
  await page.waitForFunction(() => document.querySelector('#notices .notice[data-topic="save-failed"]'));
  assert.match(await noticeText(page), /가득|저장하지 못했습니다/);
  // A write that grows the save was refused and waits to be written again (an overwrite of the
  // same size may still fit: the browser counts what a write adds).
  assert.ok(await page.evaluate(() => Module.stallSavePending()) > 0, 'the refused write is kept for later');

  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await page.waitForTimeout(300);
  await h.tap(session, p.x, p.y);
  await h.savesSettled(page);
  assert.equal(await noticeText(page), '', 'the notice goes once saving works again');
  assert.equal(await h.savedMoney(page), await h.moneyShown(page), 'every write reached IndexedDB');
});

// A browser killed one second after a tap keeps that tap's money: each save reaches IndexedDB at once.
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

test('a killed browser comes back with the last tap', async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  await h.openGame(session, server.url);
  await h.enterGame(session);
  const box = await h.canvasBox(session.page);
  const p = h.at(box, h.PLAYFIELD.fx, h.PLAYFIELD.fy);
  const before = await h.moneyShown(session.page);
  await h.tap(session, p.x, p.y);
  await session.page.waitForTimeout(1000);
  const shown = await h.moneyShown(session.page);
  assert.ok(shown > before, `the tap earned money: ${before} -> ${shown}`);
  await session.kill();

  session = await h.launch(profile);
  await h.openGame(session, server.url);
  assert.equal(await h.savedMoney(session.page), shown, 'IndexedDB kept the tap');
  await h.enterGame(session);
  assert.equal(await h.moneyShown(session.page), shown, 'the game shows it');
});

// Two fingers at once: whether a touch-down began over the interface is one flag for all fingers,
// set by the latest touch-down. A press earns money; a release frees the clicker for the next press.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let server;
let profile;
let session;
let field;   // two empty spots of the playfield
let field2;
let gui;     // the heads-up bar: interface, but no button

before(async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  await h.openGame(session, server.url);
  await h.enterGame(session);
  const box = await h.canvasBox(session.page);
  field = h.at(box, h.PLAYFIELD.fx, h.PLAYFIELD.fy);
  field2 = h.at(box, h.PLAYFIELD.fx + 0.06, h.PLAYFIELD.fy - 0.1);
  gui = h.at(box, 0.5, 0.025);
});

after(async () => {
  await session?.close();
  await server?.close();
  h.dropProfile(profile);
});

async function settle() { await session.page.waitForTimeout(150); }
async function money() { return h.moneyShown(session.page); }

// A lone tap on the playfield; returns what it earned.
async function lonePress() {
  const before = await money();
  await h.tap(session, field2.x, field2.y);
  await settle();
  return (await money()) - before;
}

test('finger A on the playfield, then B on the interface: A\'s release is dropped', async () => {
  assert.ok((await lonePress()) > 0, 'a lone tap earns');
  const start = await money();
  await h.touch(session, 'touchStart', [{ ...field, id: 1 }]);
  await settle();
  const afterA = await money();
  assert.ok(afterA > start, 'A\'s press earns');
  await h.touch(session, 'touchStart', [{ ...field, id: 1 }, { ...gui, id: 2 }]);
  await settle();
  await h.touch(session, 'touchEnd', [{ ...field, id: 1 }]);   // A lifts while B stays
  await settle();
  await h.touch(session, 'touchEnd', [{ ...gui, id: 2 }]);     // B lifts
  await settle();
  assert.equal(await money(), afterA, 'B on the interface earns nothing');
  assert.equal(await lonePress(), 0, 'the clicker missed A\'s release, so the next press is ignored');
  assert.ok((await lonePress()) > 0, 'that press\'s release freed it again');
});

test('finger B on the interface, then A on the playfield: B\'s release counts as the playfield\'s', async () => {
  await lonePress();
  await h.touch(session, 'touchStart', [{ ...gui, id: 1 }]);
  await settle();
  const start = await money();
  await h.touch(session, 'touchStart', [{ ...gui, id: 1 }, { ...field, id: 2 }]);
  await settle();
  const afterA = await money();
  assert.ok(afterA > start, 'A\'s press earns although B is on the interface');
  await h.touch(session, 'touchEnd', [{ ...gui, id: 1 }]);     // B lifts while A stays
  await settle();
  // B's release reached the clicker, so a third finger's press is taken while A is still down.
  await h.touch(session, 'touchStart', [{ ...field, id: 2 }, { ...field2, id: 3 }]);
  await settle();
  assert.ok((await money()) > afterA, 'the press after B\'s release earns while A is held');
  await h.touch(session, 'touchEnd', []);
  await settle();
});

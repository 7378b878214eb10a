// The page's comfort settings in Debian's Chromium: a system asking for reduced motion turns the
// game's reduced motion on until the player chooses, and a purchase asks navigator.vibrate for its
// buzz; a browser without vibrate plays on without an error.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import * as h from './harness.mjs';

let server;
let session;
const profiles = [];

after(async () => {
  await session?.close();
  await server?.close();
  for (const profile of profiles) h.dropProfile(profile);
});

const intoStage = [
  'store set is_char_script_done_st01_start bool true',
  'store set is_short_cut_done_start bool true',
  'store set db_money_count long 100000',
  'press canvas/StartButton',
  'frames 10',
  'call levelupWindow.OnMainUpgradeClick',
  'frames 2',
  'press canvas/HUD/OptionButton',
  'frames 3',
  'inspect canvas/Windows/OptionWindow/Window/Box/MotionButton/Switch/On',
].join('\n');

async function run(setUp) {
  await session?.close();
  const profile = h.newProfile();
  profiles.push(profile);
  session = await h.launch(profile);
  await setUp(session);
  await h.openGame(session, server.url);
  const r = await session.page.evaluate((s) => Module.stallRunScript(s), intoStage);
  assert.equal(r.exit, 0, r.err);
  const motionOn = JSON.parse(r.out.trim().split('\n').pop()).active;
  const buzzes = await session.page.evaluate(() => window.stallTestBuzzes ?? null);
  return { motionOn, buzzes };
}

test('reduced motion follows the system and a purchase buzzes', async () => {
  server = await h.serve();
  const asked = await run(async (s) => {
    await s.cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
    await s.page.addInitScript(() => {
      window.stallTestBuzzes = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value(ms) { window.stallTestBuzzes.push(ms); return true; },
      });
    });
  });
  assert.equal(asked.motionOn, true, 'the system asks for reduced motion: the switch shows on');
  assert.deepEqual(asked.buzzes, [15], 'the level-up bought buzzed once');

  const plain = await run(async (s) => {
    await s.page.addInitScript(() => { delete Navigator.prototype.vibrate; });
  });
  assert.equal(plain.motionOn, false, 'no preference: full motion');
  assert.equal(plain.buzzes, null, 'no vibrate, no buzz and no error');
});

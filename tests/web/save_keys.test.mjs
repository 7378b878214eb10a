// The phone build's save after a watched sponsor break, the switches and the statistics' flush:
// its own export is accepted by its import (the break's keys once made every later import and
// backup refused), the export leaves the device's own keys out, and the import keeps them.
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

const saved = (page) => h.dumpStore(page);

const run = async (page, script) => {
  const r = await page.evaluate((s) => Module.stallRunScript(s), script);
  assert.equal(r.exit, 0, r.err);
  return r;
};

const box = 'canvas/Windows/OptionWindow/Window/Box/';

test('a save that watched a sponsor break exports, imports and keeps its cool-down', async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  const { page } = session;
  await h.openGame(session, server.url);
  await h.enterGame(session);
  await h.tapPlayfield(session, 5);

  await run(page, 'press canvas/HUD/AdButton\nframes 2\npress canvas/OkMessageWindow/Window/Box/OkButton\nframes 2');
  await run(page, 'wait 16');
  await run(page, `call optionWindow.OpenWindow\nframes 3\npress ${box}MusicButton\npress ${box}MotionButton\n` +
                  `press ${box}HapticsButton\ncall optionWindow.CloseWindow\nwait 11`);
  await h.savesSettled(page);
  const before = await saved(page);
  for (const key of ['advert_day', 'advert_ready_at', 'stat_taps', 'is_music_off']) {
    assert.ok(key in before, `${key} saved: ${Object.keys(before).join(', ')}`);
  }

  await run(page, 'call optionWindow.OpenWindow\nframes 3');
  await h.tapText(session, '저장 내보내기');
  await page.waitForFunction(() => Module.stallLastOffered && Module.stallLastOffered());
  const offered = await page.evaluate(() => Module.stallLastOffered());
  assert.doesNotMatch(offered.text, /\nadvert_/, 'the device keeps its own sponsor-break keys');
  await h.waitForText(page, (t) => t.some((s) => s.includes('내보냈어요')), 'the export notice');
  await run(page, 'call noticeMessageWindow.CloseWindow\nframes 2');

  await h.importFile(session, offered.name, offered.text, '불러올까요?');
  await h.tapText(session, '예');
  await h.waitForText(page, (t) => t.includes('시작') || t.includes('이어하기'), 'the title after the import');
  await h.savesSettled(page);
  const afterImport = await saved(page);
  const exported = Object.fromEntries(offered.text.split('\n').filter((l) => /^\S+ (int64|int32|bool) \S+$/.test(l))
    .map((l) => l.split(' ')).map(([key, , value]) => [key, value]));
  const advertKeys = Object.keys(before).filter((k) => k.startsWith('advert_'));
  assert.deepEqual(Object.keys(afterImport).sort(), [...Object.keys(exported), ...advertKeys].sort());
  assert.equal(afterImport.db_money_count.v, exported.db_money_count);
  for (const key of advertKeys) assert.deepEqual(afterImport[key], before[key], `${key} kept through the import`);
});

// The save in the player's hands on the phone build: exported through the option window, wiped,
// brought back through the file picker into the real IndexedDB save; a damaged file is refused
// with nothing changed; the backups live in IndexedDB and survive a reload.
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

const dump = h.dumpStore;

const run = async (page, script) => {
  const r = await page.evaluate((s) => Module.stallRunScript(s), script);
  assert.equal(r.exit, 0, r.err);
  return r;
};

const openOptions = (page) => run(page, 'call optionWindow.OpenWindow\nframes 3');

const importFile = (name, text, expectDrawn) => h.importFile(session, name, text, expectDrawn);

test('export, wipe and import round-trip through IndexedDB; a damaged file changes nothing', async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  const { page } = session;
  await h.openGame(session, server.url);
  await h.enterGame(session);
  await h.tapPlayfield(session, 5);
  await h.savesSettled(page);
  const played = await dump(page, 'stallstream', 'save');
  assert.ok(Number(played.db_money_count.v) > 10000, 'the taps earned money');

  await openOptions(page);
  await h.tapText(session, '저장 내보내기');
  await page.waitForFunction(() => Module.stallLastOffered && Module.stallLastOffered());
  const offered = await page.evaluate(() => Module.stallLastOffered());
  assert.match(offered.name, /^stallstream-save-\d{8}-\d{6}\.txt$/);
  assert.equal(offered.how, 'download', 'headless Chromium shares no files, so the file is downloaded');
  assert.match(offered.text, /^stallstream-save 1\n/);
  assert.match(offered.text, new RegExp(`\\ndb_money_count int64 ${played.db_money_count.v}\\n`));
  await h.waitForText(page, (t) => t.some((s) => s.includes('내보냈어요')), 'the export notice');
  await run(page, 'call noticeMessageWindow.CloseWindow\nframes 2');

  // A file damaged on the way: refused, and neither the save nor the backups move.
  const backupsBefore = await dump(page, 'stallstream-backups', 'backups');
  const damaged = offered.text.replace(`db_money_count int64 ${played.db_money_count.v}`, 'db_money_count int64 999999999');
  await importFile('damaged.txt', damaged, '불러올 수 없어요');
  await h.savesSettled(page);
  assert.deepEqual(await dump(page, 'stallstream', 'save'), played);
  assert.deepEqual(await dump(page, 'stallstream-backups', 'backups'), backupsBefore);
  await run(page, 'call errorMessageWindow.CloseWindow\nframes 2');

  // Wiped (another phone's fresh game), then the file brought back in.
  await run(page, 'store clear\nstore set game_nth int 1\nstore set db_money_count long 7\nframes 1');
  await h.savesSettled(page);
  assert.equal((await dump(page, 'stallstream', 'save')).db_money_count.v, '7');
  await importFile(offered.name, offered.text, '불러올까요?');
  await h.tapText(session, '예');
  await h.waitForText(page, (t) => t.includes('시작') || t.includes('이어하기'), 'the title after the import');
  await h.savesSettled(page);
  assert.deepEqual(await dump(page, 'stallstream', 'save'), played, 'every entry came back as it was');

  // The wiped save was kept as a backup in IndexedDB, and a reload reads the backups back.
  const backups = await dump(page, 'stallstream-backups', 'backups');
  const imported = Object.keys(backups).filter((k) => k.endsWith('-import'));
  assert.equal(imported.length, 1, JSON.stringify(Object.keys(backups)));
  assert.match(backups[imported[0]], /\ndb_money_count int64 7\n/);
  await page.reload();
  await h.beginGame(session);
  await h.enterGame(session, (await h.drawnTexts(page)).some((t) => t.text === '이어하기') ? '이어하기' : '시작');
  assert.equal(await h.savedMoney(page), Number(played.db_money_count.v));
  await openOptions(page);
  await h.tapText(session, '백업 목록');
  await h.waitForText(page, (t) => t.some((s) => s.includes('불러오기 전')), 'the import backup in the list');
});

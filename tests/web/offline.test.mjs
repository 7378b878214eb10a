// After one visit the service worker holds every file: the game starts with the server gone.
// It is registered only once the first frame is drawn, so it never slows the first visit.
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

test('the game starts offline after the first visit', async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  const { page } = session;
  await page.addInitScript(() => {
    const container = navigator.serviceWorker;
    const register = container.register.bind(container);
    container.register = (...args) => {
      window.stallWorkerAfterFirstFrame = performance.getEntriesByName('stall-first-frame').length > 0;
      return register(...args);
    };
  });
  await h.openGame(session, server.url);
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active && registration.active.state === 'activated';
  }, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.stallWorkerAfterFirstFrame), true, 'registered after the first frame');

  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.id, 'an id that keeps the installed app the same app');
  for (const purpose of ['any', 'maskable']) {
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512' && icon.purpose === purpose), `a 512 px ${purpose} icon`);
  }
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => (await fetch(icon.src)).status)),
                                    manifest.icons);
  assert.deepEqual(icons, manifest.icons.map(() => 200), 'every icon of the manifest is served');

  await server.close();
  server = null;
  await page.reload();
  await h.waitForText(page, (t) => t.includes('노점 스트리머'), 'the title without a server');
});

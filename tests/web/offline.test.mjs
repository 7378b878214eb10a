// After one visit the service worker holds every file: the game starts with the server gone.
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
  await h.openGame(session, server.url);
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active && registration.active.state === 'activated';
  }, null, { timeout: 30000 });
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'), 'an installable icon');
  await server.close();
  server = null;
  await page.reload();
  await h.waitForText(page, (t) => t.includes('노점 스트리머'), 'the title without a server');
});

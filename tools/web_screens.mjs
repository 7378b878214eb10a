// Screenshots of the phone build in Debian's headless Chromium at phone and tablet view sizes:
// the title, stage 1 and a window, each reached by a script of the simulator's language on a
// cleared save, into docs/screens/web_<w>x<h>_<what>.png. Builds nothing.
// usage: node tools/web_screens.mjs [BUILD_DIR]   (default build/web/dist; ONLY="title stage1" for some)
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

const buildDir = resolve(process.argv[2] || new URL('../build/web/dist', import.meta.url).pathname);
process.env.STALL_WEB_DIR = buildDir;
const h = await import('../tests/web/harness.mjs');
const out = new URL('../docs/screens/', import.meta.url);

// CSS pixels and device pixel ratio: 19.5:9 and 20:9 phones, a small phone, a tablet.
const VIEWS = [
  { width: 844, height: 390, deviceScaleFactor: 3 },
  { width: 915, height: 412, deviceScaleFactor: 3 },
  { width: 740, height: 360, deviceScaleFactor: 3 },
  { width: 1180, height: 820, deviceScaleFactor: 2 },
];

const seen = 'store set is_char_script_done_st01_start bool true\nstore set is_short_cut_done_start bool true';
const intoStage = `${seen}\npress canvas/StartButton\nframes 10`;
const SHOTS = {
  title: 'frames 10',
  stage1: `${intoStage}\ntap 8\nframes 5`,
  window: `store set db_money_count long 100000000\n${intoStage}\ncall levelupWindow.OpenWindow\nframes 5`,
};
const only = (process.env.ONLY || '').split(/\s+/).filter(Boolean);

function script(page, text) {
  return page.evaluate((t) => Module.stallRunScript(t), text);
}

// Loads the page afresh, runs the setup on a cleared save, lets the pictures load and draws once
// more, then takes the shot.
async function shot(session, view, name, setup) {
  const { page } = session;
  await page.goto(session.url + '?still&windowed');
  await page.waitForFunction(() => window.Module && Module.stallRunScript, null, { timeout: 30000 });
  const result = await script(page, `store clear\nframes 2\n${setup}`);
  if (result.exit !== 0) throw new Error(`${name}: script failed: ${result.err}`);
  // Pictures load between frames: draw again until a frame is shown with none still loading.
  for (let i = 0; ; ++i) {
    await page.waitForFunction(() => window.stallSpritesPending() === 0, null, { timeout: 20000 });
    await script(page, 'frames 1');
    const done = await page.evaluate(() => window.stallFrameStats().presented && window.stallSpritesPending() === 0);
    if (done) break;
    if (i === 100) throw new Error(`${name}: the pictures never finished loading`);
    await page.waitForTimeout(50);
  }
  const file = `web_${view.width}x${view.height}_${name}.png`;
  writeFileSync(new URL(file, out), await h.screenshot(session));
  console.log(`docs/screens/${file}`);
}

mkdirSync(out, { recursive: true });
const server = await h.serve();
const profile = h.newProfile();
const session = await h.launch(profile);
session.url = server.url;
try {
  for (const view of VIEWS) {
    await session.cdp.send('Emulation.setDeviceMetricsOverride', {
      ...view, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 },
    });
    for (const [name, setup] of Object.entries(SHOTS)) {
      if (only.length === 0 || only.includes(name)) await shot(session, view, name, setup);
    }
  }
} finally {
  await session.close();
  await server.close();
  h.dropProfile(profile);
}

// The web renderer draws only what changed, and what it shows is what drawing every frame whole
// shows, pixel for pixel: the same script runs with ?redraw=whole and without, and the screenshots
// are compared in the page. An unchanged frame makes no canvas call; a resize draws everything; the
// pictures come from the preloaded package, never fetched one by one. The picture lies on tiles
// edge to edge over the canvas, on whole device pixels, and a tap draws on only some of them; the
// pictures of closed windows are made ahead, so opening one rasterises nothing.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let server;
let profile;
let session;
const fetchedSprites = [];

before(async () => {
  server = await h.serve();
  profile = h.newProfile();
  session = await h.launch(profile);
  session.page.on('request', (r) => { if (/\/sprites\/.*\.svg/.test(r.url())) fetchedSprites.push(r.url()); });
});

after(async () => {
  await session?.close();
  await server?.close();
  h.dropProfile(profile);
});

const SEEN = 'seed 7\nstore set is_char_script_done_st01_start bool true\nstore set is_short_cut_done_start bool true';

async function run(page, script) {
  const r = await page.evaluate((s) => Module.stallRunScript(s), script);
  assert.equal(r.exit, 0, `script failed: ${r.err}`);
}

async function picturesLoaded(page) {
  await page.waitForFunction(() => window.stallSpritesPending && window.stallSpritesPending() === 0);
}

// After a scene change the renderer holds the old picture until every new one is there, and new
// rasters get a few milliseconds a frame. Pictures load between frames, never during a script, so
// frames run one by one, each after the pictures asked for so far have loaded: a fixed number of
// them (the same in both runs, so both see the same game) shows the whole new picture.
async function settle(page) {
  for (let i = 0; i < 20; ++i) {
    await picturesLoaded(page);
    await run(page, 'frames 1');
  }
  assert.ok(await page.evaluate(() => window.stallFrameStats().presented), 'the frame is shown');
}

async function openStill(query) {
  await session.page.goto(`${server.url}?windowed&still${query}`);
  await session.page.waitForFunction(() => window.Module && Module.stallRunScript && window.stallFrameStats);
  await run(session.page, `${SEEN}\nframes 2`);
  await settle(session.page);
}

// The scripted sequence: stage 1 idle, taps, the level-up window sliding in and then open.
// Returns a screenshot after each step. Each run starts from a fresh save in a browser of its own,
// and random draws are seeded, so both runs see the same game.
async function sequence(query) {
  await session.close();
  h.dropProfile(profile);
  profile = h.newProfile();
  session = await h.launch(profile);
  session.page.on('request', (r) => { if (/\/sprites\/.*\.svg/.test(r.url())) fetchedSprites.push(r.url()); });
  const { page } = session;
  await openStill(query);
  await run(page, 'press canvas/StartButton\nframes 2');
  await settle(page);
  const shots = [];
  // Within a scene new pictures show as soon as they have loaded.
  const step = async (script) => {
    await run(page, script);
    await picturesLoaded(page);
    await run(page, 'frames 1');
    shots.push(await h.screenshot(session));
  };
  await step('frames 30');
  await step('tap 5\nframes 3');
  await step('call levelupWindow.OpenWindow\nframes 2');
  await step('frames 40');
  return shots;
}

// Pixels that differ between two PNGs, counted in the page.
async function differingPixels(page, a, b) {
  return page.evaluate(async ([pa, pb]) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, c.width, c.height);
    }
    const x = await pixels(pa);
    const y = await pixels(pb);
    if (x.width !== y.width || x.height !== y.height) return -1;
    let differ = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) ++differ;
    }
    return differ;
  }, [a.toString('base64'), b.toString('base64')]);
}

test('drawing only what changed shows what drawing every frame whole shows', async () => {
  const whole = await sequence('&redraw=whole');
  const retained = await sequence('');
  const names = ['stage 1 idle', 'after taps', 'window sliding in', 'window open'];
  const differ = {};
  for (let i = 0; i < names.length; ++i) differ[names[i]] = await differingPixels(session.page, whole[i], retained[i]);
  if (process.env.RENDERER_SHOTS) {
    for (let i = 0; i < names.length; ++i) {
      writeFileSync(`${process.env.RENDERER_SHOTS}/${i}-whole.png`, whole[i]);
      writeFileSync(`${process.env.RENDERER_SHOTS}/${i}-retained.png`, retained[i]);
    }
  }
  assert.deepEqual(differ, Object.fromEntries(names.map((n) => [n, 0])), 'pixels that differ from the whole redraw');
  assert.deepEqual(fetchedSprites, [], 'pictures come from the package, not from the server');
});

test('an unchanged frame makes no canvas call; a whole redraw and a resize draw everything', async () => {
  const { page } = session;
  await openStill('');
  await run(page, 'frames 3');
  const idle = await page.evaluate(() => window.stallFrameStats());
  assert.deepEqual({ draws: idle.draws, calls: idle.calls, dirtyPixels: idle.dirtyPixels }, { draws: 0, calls: 0, dirtyPixels: 0 },
    'the title standing still');

  await session.cdp.send('Emulation.setDeviceMetricsOverride', {
    ...h.PHONE, width: h.PHONE.width - 100, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 },
  });
  await page.waitForFunction((w) => window.innerWidth === w, h.PHONE.width - 100);
  await run(page, 'frames 1');
  const resized = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { stats: window.stallFrameStats(), area: c.width * c.height };
  });
  assert.equal(resized.stats.dirtyPixels, resized.area, 'a resized canvas is drawn whole');
  assert.ok(resized.stats.draws > 0);
  await session.cdp.send('Emulation.setDeviceMetricsOverride', { ...h.PHONE, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } });

  await openStill('&redraw=whole');
  await run(page, 'frames 3');
  const whole = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { stats: window.stallFrameStats(), area: c.width * c.height };
  });
  assert.equal(whole.stats.dirtyPixels, whole.area, '?redraw=whole draws every frame whole');
  assert.ok(whole.stats.draws > 0);
});

// Each tile in CSS pixels and canvas pixels, with the canvas's box and backing size.
async function tileLayout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    const tiles = [...document.querySelectorAll('#canvas-tiles canvas')].map((t) => {
      const r = t.getBoundingClientRect();
      return { left: r.left, top: r.top, w: r.width, h: r.height, pw: t.width, ph: t.height };
    });
    return { box: { left: box.left, top: box.top, w: box.width, h: box.height }, width: c.width, height: c.height,
             ratio: devicePixelRatio, canvasRatio: c.width / box.width, tiles };
  });
}

test('the tiles cover the canvas edge to edge on whole device pixels and leave its touches to it', async () => {
  const { page } = session;
  // A ratio with whole edges every CSS pixel, one with them every 8 CSS pixels, one with none near;
  // the canvas has at most 2 pixels a CSS pixel, so at 3 and 2.625 its tiles are scaled up to the screen.
  const cases = [{ ratio: 2, oneTile: false }, { ratio: 3, oneTile: false }, { ratio: 2.625, oneTile: false },
                 { ratio: 1.07, oneTile: true }];
  try {
    for (const { ratio, oneTile } of cases) {
      await session.cdp.send('Emulation.setDeviceMetricsOverride', {
        ...h.PHONE, deviceScaleFactor: ratio, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 },
      });
      await openStill('');
      await run(page, 'frames 1');
      const l = await tileLayout(page);
      assert.ok(Math.abs(l.ratio - ratio) < 1e-6, `a pixel ratio of ${l.ratio}`);
      const canvasRatio = Math.min(ratio, 2);
      assert.ok(Math.abs(l.canvasRatio - canvasRatio) < 0.01, `ratio ${ratio}: ${l.canvasRatio} canvas pixels a CSS pixel`);
      assert.equal(l.tiles.length === 1, oneTile, `ratio ${ratio}: ${l.tiles.length} tiles`);
      let area = 0;
      for (const t of l.tiles) {
        for (const v of [t.left - l.box.left, t.top - l.box.top]) {
          assert.ok(Math.abs(v * ratio - Math.round(v * ratio)) < 1e-3, `ratio ${ratio}: a tile edge at ${v} CSS px`);
        }
        assert.ok(Math.abs(t.w * canvasRatio - t.pw) < 0.01 && Math.abs(t.h * canvasRatio - t.ph) < 0.01,
          `ratio ${ratio}: a tile of ${t.pw}x${t.ph} pixels shown at ${t.w}x${t.h} CSS px`);
        area += t.pw * t.ph;
      }
      assert.equal(area, l.width * l.height, `ratio ${ratio}: the tiles hold the canvas's pixels once`);
      const right = Math.max(...l.tiles.map((t) => t.left + t.w));
      const bottom = Math.max(...l.tiles.map((t) => t.top + t.h));
      // The canvas's backing store is its box rounded to whole pixels: the tiles end within a pixel of it.
      assert.ok(Math.abs(right - (l.box.left + l.box.w)) * canvasRatio < 1 && Math.abs(bottom - (l.box.top + l.box.h)) * canvasRatio < 1,
        `ratio ${ratio}: the tiles end at ${right}x${bottom}, the canvas at ${l.box.w}x${l.box.h}`);
      const hit = await page.evaluate(() => document.elementFromPoint(innerWidth / 3, innerHeight / 2).id);
      assert.equal(hit, 'canvas', 'a touch lands on the canvas, not on a tile');
    }
  } finally {
    await session.cdp.send('Emulation.setDeviceMetricsOverride', { ...h.PHONE, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  }
});

test('a tap draws on some tiles only; a closed window\'s pictures are made before it opens', async () => {
  const { page } = session;
  await openStill('');
  await run(page, 'press canvas/StartButton\nframes 2');
  await settle(page);
  // Hidden windows' pictures are made a few milliseconds a frame, in frames with time to spare.
  for (let i = 0; i < 90; ++i) {
    await picturesLoaded(page);
    await run(page, 'frames 1');
  }
  const rasters = [];
  const textsBefore = (await page.evaluate(() => window.stallDrawnTexts())).length;
  await run(page, 'call levelupWindow.OpenWindow');
  for (let i = 0; i < 5; ++i) {
    await run(page, 'frames 1');
    const s = await page.evaluate(() => window.stallFrameStats());
    rasters.push(s.rasters);
  }
  assert.deepEqual(rasters, [0, 0, 0, 0, 0], 'SVG rasters made in the window\'s first frames');
  const textsAfter = (await page.evaluate(() => window.stallDrawnTexts())).length;
  assert.ok(textsAfter > textsBefore, `the window is open (texts ${textsBefore} -> ${textsAfter})`);

  await run(page, 'call levelupWindow.CloseWindow\nframes 60\ntap 1\nframes 1');
  const tapped = await page.evaluate(() => window.stallFrameStats());
  assert.ok(tapped.tiles > 0 && tapped.tiles < tapped.tileCount, `a tap drew on ${tapped.tiles} of ${tapped.tileCount} tiles`);
});

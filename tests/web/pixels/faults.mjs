// Faults put into the page on purpose, to show the picture checks notice them, and the sampling
// of a drawn text's surroundings. The page reads layouts and pictures from its packaged file system
// when a scene or picture is first needed, so a file replaced there before the script starts is the
// one the game sees.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const ASSETS = resolve(new URL('../../../assets', import.meta.url).pathname);

async function replaceFile(page, path, text) {
  await page.evaluate(([file, content]) => {
    const slash = file.lastIndexOf('/');
    Module.FS_unlink(file);
    Module.FS_createDataFile(file.slice(0, slash), file.slice(slash + 1), new TextEncoder().encode(content), true, true, true);
  }, [path, text]);
}

// The named window's panel (the first UI/panel picture after its name in the game scene's layout)
// is made fully transparent: its colour gets an alpha of 00.
export async function hidePanel(page, windowName) {
  const layout = readFileSync(resolve(ASSETS, 'layouts/GameScene.json'), 'utf8');
  const start = layout.indexOf(`"name": "${windowName}"`);
  const panel = /("path": "UI\/panel",\s+"color": "#[0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?"/g;
  panel.lastIndex = Math.max(0, start);
  const found = start < 0 ? null : panel.exec(layout);
  if (!found) throw new Error(`no UI/panel with a colour after "${windowName}" in assets/layouts/GameScene.json`);
  const hidden = layout.slice(0, found.index) + `${found[1]}00"` + layout.slice(found.index + found[0].length);
  await replaceFile(page, '/assets/layouts/GameScene.json', hidden);
}

// The sprite (e.g. "UI/panel") becomes an empty picture of its own size, so the page draws the
// frame as it would look with nothing there (a picture that cannot be read shows a hole instead).
export async function emptyPicture(page, sprite) {
  const svg = /<svg[^>]*>/.exec(readFileSync(resolve(ASSETS, `sprites/${sprite}.svg`), 'utf8'));
  if (!svg) throw new Error(`assets/sprites/${sprite}.svg has no <svg> element`);
  await replaceFile(page, `/assets/sprites/${sprite}.svg`, `${svg[0]}</svg>`);
}

// Share of the pixels in a ring around a drawn text (canvas pixels, shifted by `offset` into the
// picture) whose colour differs by more than `threshold` in some channel between pictures a and b.
export function ringAround(a, b, text, offset, { inner, outer, threshold }) {
  const x0 = Math.round(text.x + offset.x), y0 = Math.round(text.y + offset.y);
  const x1 = Math.round(x0 + text.w), y1 = Math.round(y0 + text.h);
  let count = 0, differing = 0;
  for (let y = Math.max(0, y0 - outer); y < Math.min(a.height, y1 + outer); ++y) {
    for (let x = Math.max(0, x0 - outer); x < Math.min(a.width, x1 + outer); ++x) {
      if (x >= x0 - inner && x < x1 + inner && y >= y0 - inner && y < y1 + inner) continue;
      const p = (y * a.width + x) * 4;
      const d = Math.max(Math.abs(a.data[p] - b.data[p]), Math.abs(a.data[p + 1] - b.data[p + 1]), Math.abs(a.data[p + 2] - b.data[p + 2]));
      ++count;
      if (d > threshold) ++differing;
    }
  }
  return { count, share: count ? differing / count : 0 };
}

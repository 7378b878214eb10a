// Faults put into the page on purpose, to show the picture checks notice them, and the sampling
// of a drawn text's surroundings.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

const ASSETS = resolve(new URL('../../../assets', import.meta.url).pathname);

// Before the page loads: the named window's panel (the first UI/panel picture after its name in
// the game scene's layout) turns fully transparent in the data package as the page fetches it. Its
// colour gets an alpha of 00 and two blanks before it go, so the package's file offsets still hold.
export async function hidePanel(page, windowName) {
  await page.route((url) => /\/stallstream[^/]*\.data$/.test(url.pathname), async (route) => {
    const response = await route.fetch();
    const body = await response.body();
    const start = body.indexOf(`"name": "${windowName}"`);
    const at = start < 0 ? -1 : body.indexOf('"path": "UI/panel",', start);
    const found = at < 0 ? null : /^("path": "UI\/panel",)(\s+)("color": "#)([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?"/.exec(body.toString('latin1', at, at + 200));
    if (!found || found[2].length < 3) {
      await route.abort();
      throw new Error(`no UI/panel with a colour after "${windowName}" in the packaged layouts`);
    }
    const [whole, path, blanks, colour, rgb, alpha] = found;
    const hidden = `${path}${alpha ? blanks : blanks.slice(2)}${colour}${rgb}00"`;
    if (hidden.length !== whole.length) throw new Error('the hidden panel would change the layout\'s length');
    body.write(hidden, at, 'latin1');
    await route.fulfill({ response, body });
  });
}

async function replaceFile(page, path, text) {
  await page.evaluate(([file, content]) => {
    const slash = file.lastIndexOf('/');
    Module.FS_unlink(file);
    Module.FS_createDataFile(file.slice(0, slash), file.slice(slash + 1), new TextEncoder().encode(content), true, true, true);
  }, [path, text]);
}

// Once the page has loaded, before a script: the sprite (e.g. "UI/panel") becomes an empty picture
// of its own size in the page's file system, where pictures are read when first drawn, so the page
// draws the frame as it would look with nothing there (a picture that cannot be read shows a hole).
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

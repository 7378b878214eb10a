// Compares two pictures of the same frame drawn by different rasterisers. A pixel matches when some
// pixel of the other picture within `radius` (a square) has every colour channel within `threshold`;
// it differs when it fails that in either direction, so a shape missing from either side counts.
function matchesNear(from, to, width, height, x, y, radius, threshold) {
  const p = (y * width + x) * 4;
  const r = from[p], g = from[p + 1], b = from[p + 2];
  const y0 = Math.max(0, y - radius), y1 = Math.min(height - 1, y + radius);
  const x0 = Math.max(0, x - radius), x1 = Math.min(width - 1, x + radius);
  for (let yy = y0; yy <= y1; ++yy) {
    for (let xx = x0; xx <= x1; ++xx) {
      const q = (yy * width + xx) * 4;
      if (Math.abs(to[q] - r) <= threshold && Math.abs(to[q + 1] - g) <= threshold && Math.abs(to[q + 2] - b) <= threshold) {
        return true;
      }
    }
  }
  return false;
}

// -> { differing, share, box: {x, y, w, h} of the differing pixels or null, diff: RGBA picture }.
// The diff shows `a` dimmed, with the differing pixels in red.
export function comparePictures(a, b, { threshold, radius }) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const { width, height } = a;
  const diff = new Uint8Array(width * height * 4);
  let differing = 0;
  let left = width, top = height, right = -1, bottom = -1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const p = (y * width + x) * 4;
      const same = matchesNear(a.data, b.data, width, height, x, y, radius, threshold) &&
                   matchesNear(b.data, a.data, width, height, x, y, radius, threshold);
      if (same) {
        const grey = (a.data[p] + a.data[p + 1] + a.data[p + 2]) / 9;
        diff[p] = diff[p + 1] = diff[p + 2] = grey;
      } else {
        ++differing;
        diff[p] = 255; diff[p + 1] = 0; diff[p + 2] = 0;
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
      diff[p + 3] = 255;
    }
  }
  const box = right < 0 ? null : { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
  return { differing, share: differing / (width * height), box, diff: { width, height, data: diff } };
}

function near(data, p, colour, threshold) {
  return Math.abs(data[p] - colour[0]) <= threshold && Math.abs(data[p + 1] - colour[1]) <= threshold &&
    Math.abs(data[p + 2] - colour[2]) <= threshold;
}

// Per row, the runs of at least minLength pixels of one colour: [{ y, start, end }].
function longRuns(picture, colour, threshold, minLength) {
  const runs = [];
  for (let y = 0; y < picture.height; ++y) {
    let start = -1;
    for (let x = 0; x <= picture.width; ++x) {
      const inside = x < picture.width && near(picture.data, (y * picture.width + x) * 4, colour, threshold);
      if (inside && start < 0) start = x;
      if (!inside && start >= 0) {
        if (x - start >= minLength) runs.push({ y, start, end: x });
        start = -1;
      }
    }
  }
  return runs;
}

// Bars of one colour drawn on both pictures (long runs of it along rows, which text never makes):
// the rows where a bar on one side has none on the other starting and ending within `slack`
// pixels, on that row or the next. -> { rows: bar rows seen, mismatched: [{ y, start, end }] }.
export function barMismatches(a, b, colour, { threshold = 16, minLength = 40, slack = 3 } = {}) {
  const mismatched = [];
  let rows = 0;
  for (const [from, to] of [[a, b], [b, a]]) {
    const other = longRuns(to, colour, threshold, minLength);
    for (const run of longRuns(from, colour, threshold, minLength)) {
      ++rows;
      const matched = other.some((o) => Math.abs(o.y - run.y) <= 1 && Math.abs(o.start - run.start) <= slack &&
        Math.abs(o.end - run.end) <= slack);
      if (!matched) mismatched.push(run);
    }
  }
  return { rows, mismatched };
}

// The bands of rows inside box that hold ink of the colour (within threshold), a text's lines, as
// { top, bottom, left, right }: rows without ink of it part two bands.
export function inkLines(picture, box, colour, { threshold = 48 } = {}) {
  const bands = [];
  let band = null;
  for (let y = box.y; y < box.y + box.h; ++y) {
    let left = -1, right = -1;
    for (let x = box.x; x < box.x + box.w; ++x) {
      const p = (y * picture.width + x) * 4;
      if (![0, 1, 2].every((c) => Math.abs(picture.data[p + c] - colour[c]) <= threshold)) continue;
      if (left < 0) left = x;
      right = x;
    }
    if (left >= 0) {
      if (!band) bands.push(band = { top: y, bottom: y, left, right });
      band.bottom = y;
      band.left = Math.min(band.left, left);
      band.right = Math.max(band.right, right);
    } else {
      band = null;
    }
  }
  return bands;
}

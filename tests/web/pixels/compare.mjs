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

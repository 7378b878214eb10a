// Canvas 2D drawing for WebRenderer. SVG sprites come from the preloaded package (the Emscripten
// file system) through a Blob, are rasterised once per pixel size (and tint) into offscreen
// canvases, and are copied 1:1; nine-slice panels and rich-text runs become canvases of their own.
// The picture is drawn on tiles: canvases of a few hundred pixels laid edge to edge over the page's
// #canvas (which keeps the game's box and takes the touches), each its own layer, because the
// browser copies a whole canvas to the screen whenever any pixel of it changed. Tile edges lie on
// whole device pixels and whole CSS pixels, so the tiles show what one canvas would; a pixel ratio
// with no such edges gets one tile. WebRenderer decides what to draw again and on which tile, and
// where texts' lines break (from widths this file measures); this file only draws what it is told.
// Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallGfx__deps: ['$StallPage'],
  $StallGfx: {
    canvas: null,   // the page's #canvas: the game's box and its touches; never drawn on
    box: null,      // holds the tiles, over the canvas
    tiles: [],      // {canvas, ctx, x, y, drawnIn}: x, y its corner in canvas pixels
    tileXs: [0],    // tile edges in canvas pixels
    tileYs: [0],
    laidOut: '',    // the canvas size and pixel ratio the tiles are laid out for
    ctx: null,      // the tile being drawn
    ox: 0,          // its corner
    oy: 0,
    sprites: [],    // sprite id -> {img, state (0 loading, 1 ready, -1 failed), w, h, path}
    surfaces: [],   // surface id -> {canvas, w, h, str}: rasters, panels and texts
    // Canvases of freed surfaces, emptied a few a frame: the browser takes their pixels back then
    // rather than when the objects are collected, and a scene change frees hundreds at once. Empty
    // ones are kept for new surfaces: a new canvas and its context cost more than a resize.
    retired: [],
    spare: [],
    nextSurface: 1,
    loading: 0,
    building: null,
    measure: null,
    measureFont: '',
    drawn: [],      // [{text, x, y, w, h}] the frame on screen shows, for tests and tools
    stats: { draws: 0, calls: 0, dirtyPixels: 0, rasters: 0, panels: 0, presented: false, tiles: 0 },
    frame: { draws: 0, calls: 0, rasters: 0, panels: 0, tiles: 0 },
    frameNumber: 0,
    rasterMs: 0,
    rasterBudget: -1,
    alpha: 1,
    drawnW: -1,     // the canvas size the picture on it was drawn for
    drawnH: -1,
    lost: false,
    firstFrameMarked: false,
    fontStack: '"NanumSquareRound", "Noto Sans KR", "Apple SD Gothic Neo", "Malgun Gothic", "NanumGothic", sans-serif',
    font: function(px) { return 'bold ' + Math.max(1, Math.round(px)) + 'px ' + StallGfx.fontStack; },
    colour: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    init: function() {
      if (StallGfx.box) return true;
      var canvas = Module['canvas'] || document.getElementById('canvas');
      if (!canvas || !canvas.parentNode) return false;
      StallGfx.canvas = canvas;
      var box = document.createElement('div');
      box.id = 'canvas-tiles';
      box.setAttribute('aria-hidden', 'true');
      // Touches go through to the canvas under it.
      box.style.cssText = 'position:absolute;overflow:hidden;pointer-events:none;';
      canvas.parentNode.insertBefore(box, canvas.nextSibling);
      StallGfx.box = box;
      StallGfx.measure = document.createElement('canvas').getContext('2d');
      return true;
    },
    // Canvas pixels in the smallest step of whole CSS pixels that is also whole canvas pixels and
    // whole device pixels (the canvas may have fewer pixels than the screen: StallPage.pixelRatio).
    pixelStep: function(ratio, deviceRatio) {
      var whole = function(v) { return Math.abs(v - Math.round(v)) < 1e-4; };
      for (var css = 1; css <= 16; ++css) {
        if (whole(css * ratio) && whole(css * deviceRatio)) return Math.round(css * ratio);
      }
      return 0;
    },
    // Edges cutting total pixels into pieces of about `target`, each edge on a whole step.
    edges: function(total, target, step) {
      var e = [0];
      var n = step > 0 ? Math.max(1, Math.round(total / target)) : 1;
      for (var i = 1; i < n; ++i) {
        var at = Math.round(i * total / n / step) * step;
        if (at > e[e.length - 1] && at < total) e.push(at);
      }
      e.push(total);
      return e;
    },
    // Lays tiles over the canvas for a picture of w x h canvas pixels; true when they changed
    // (new tiles are blank).
    layoutTiles: function(w, h) {
      var ratio = StallPage.pixelRatio();
      var key = w + 'x' + h + '@' + ratio;
      if (key === StallGfx.laidOut) return false;
      StallGfx.laidOut = key;
      var canvas = StallGfx.canvas, box = StallGfx.box;
      var rect = canvas.getBoundingClientRect();
      var parent = canvas.offsetParent ? canvas.offsetParent.getBoundingClientRect() : { left: 0, top: 0 };
      var left = rect.left - parent.left, top = rect.top - parent.top;
      // Tiles are placed on whole device pixels of the box's corner: a box off them gets one tile.
      var device = window.devicePixelRatio || 1;
      var step = StallGfx.pixelStep(ratio, device);
      if (Math.abs(left * device - Math.round(left * device)) > 1e-3 ||
          Math.abs(top * device - Math.round(top * device)) > 1e-3) step = 0;
      var target = Number(new URLSearchParams(location.search).get('tile')) || 384;
      StallGfx.tileXs = StallGfx.edges(w, target, step);
      StallGfx.tileYs = StallGfx.edges(h, target, step);
      box.style.left = left + 'px';
      box.style.top = top + 'px';
      box.style.width = rect.width + 'px';
      box.style.height = rect.height + 'px';
      StallGfx.tiles.forEach(function(t) {
        t.canvas.width = 0;
        t.canvas.height = 0;
        t.canvas.remove();
      });
      StallGfx.tiles = [];
      var lost = function() { StallGfx.lost = true; };
      var xs = StallGfx.tileXs, ys = StallGfx.tileYs;
      for (var row = 0; row + 1 < ys.length; ++row) {
        for (var col = 0; col + 1 < xs.length; ++col) {
          var c = StallGfx.newCanvas(xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
          c.style.cssText = 'position:absolute;display:block;left:' + xs[col] / ratio + 'px;top:' + ys[row] / ratio +
              'px;width:' + c.width / ratio + 'px;height:' + c.height / ratio + 'px;';
          // A lost context comes back blank: the next frame draws everything.
          c.addEventListener('contextlost', lost);
          c.addEventListener('contextrestored', lost);
          box.appendChild(c);
          // Desynchronised: a tile goes to the compositor when it is drawn, not with the page's
          // frame, so the frame has nothing to commit; on a slow phone the commit cost more than
          // drawing a small change. The compositor takes such tiles one by one, though: with every
          // tile drawn in every frame (?redraw=whole, the benchmarks' baseline) it holds the page
          // back, so that baseline keeps them in the page's frame, as ?synced does.
          // Opaque, as every pixel of a tile is drawn: a see-through desynchronised canvas may be
          // shown over the page's own overlays (the rotate prompt, the notices) on some devices.
          var synced = StallPage.flag('synced') || new URLSearchParams(location.search).get('redraw') === 'whole';
          var ctx = c.getContext('2d', { desynchronized: !synced, alpha: false });
          StallGfx.tiles.push({ canvas: c, ctx: ctx, x: xs[col], y: ys[row], drawnIn: 0 });
        }
      }
      StallGfx.ctx = null;
      return true;
    },
    // A full-screen picture takes one long task to rasterise on a phone (70 ms at a 4x slower CPU);
    // in strips of about a quarter megapixel it takes a few short ones, as much as the frame's
    // raster time allows, and the picture is ready once the last strip is in. Returns the canvas
    // when it is whole, null while strips are left.
    stripPixels: 250000,
    rasterInStrips: function(entry, w, h, drawW, drawH) {
      var strips = Math.max(1, Math.ceil(w * h / StallGfx.stripPixels));
      var key = w + 'x' + h + '@' + drawW + 'x' + drawH;
      var job = entry.partial;
      if (!job || job.key !== key) job = entry.partial = { key: key, canvas: StallGfx.newCanvas(w, h), next: 0 };
      var ctx = job.canvas.getContext('2d');
      var start = performance.now();
      do {
        // The strip's rows of the picture, drawn from the same rows of the source (a clip would
        // have some browsers draw the whole picture for every strip).
        var top = Math.floor(job.next * drawH / strips), bottom = Math.floor((job.next + 1) * drawH / strips);
        var sh = entry.img.naturalHeight || entry.h, sw = entry.img.naturalWidth || entry.w;
        ctx.drawImage(entry.img, 0, top * sh / drawH, sw, (bottom - top) * sh / drawH, 0, top, drawW, bottom - top);
        // The browser draws a canvas's commands when its pixels are needed: now, strip by strip.
        if (strips > 1) ctx.getImageData(0, 0, 1, 1);
        ++job.next;
      } while (job.next < strips &&
               (StallGfx.rasterBudget < 0 || StallGfx.rasterMs + performance.now() - start < StallGfx.rasterBudget));
      if (job.next < strips) return null;
      entry.partial = null;
      return job.canvas;
    },
    newCanvas: function(w, h) {
      var c = StallGfx.spare.pop() || document.createElement('canvas');
      c.width = Math.max(1, w);
      c.height = Math.max(1, h);
      return c;
    },
    addSurface: function(canvas, str, glyphs, w, h) {
      var id = StallGfx.nextSurface++;
      StallGfx.surfaces[id] = {
        canvas: canvas, glyphs: canvas ? null : glyphs, str: str || '',
        w: canvas ? canvas.width : w, h: canvas ? canvas.height : h,
      };
      return id;
    },
    // A surface's pixels as one canvas: glyph texts get one when first turned.
    canvasOf: function(s) {
      if (s.canvas) return s.canvas;
      var c = StallGfx.newCanvas(s.w, s.h);
      StallGfx.drawGlyphList(c.getContext('2d'), s.glyphs, 0, 0);
      s.canvas = c;
      return c;
    },
    drawGlyphList: function(ctx, g, x, y) {
      for (var i = 0; i < g.length; i += 7) {
        ctx.drawImage(g[i], g[i + 1], g[i + 2], g[i + 3], g[i + 4], x + g[i + 5], y + g[i + 6], g[i + 3], g[i + 4]);
      }
    },
    // Multiplies a raster by the colour, keeping its own transparency: one mask of the untinted picture.
    tint: function(source, r, g, b) {
      var c = StallGfx.newCanvas(source.width, source.height);
      var cc = c.getContext('2d');
      cc.drawImage(source, 0, 0);
      cc.globalCompositeOperation = 'multiply';
      cc.fillStyle = StallGfx.colour(r, g, b, 1);
      cc.fillRect(0, 0, c.width, c.height);
      cc.globalCompositeOperation = 'destination-in';
      cc.drawImage(source, 0, 0);
      return c;
    },
    setAlpha: function(a) {
      a = Math.max(0, Math.min(1, a));
      if (a !== StallGfx.alpha) {
        StallGfx.ctx.globalAlpha = a;
        StallGfx.alpha = a;
      }
    },
    // Counters (money, countdowns, "+N") change every tap or second, and a browser takes a few
    // milliseconds on a phone to lay out and draw even a short text: texts of digits and the signs
    // numbers use are put together from glyphs drawn once per size and colour.
    isGlyphText: function(text) { return /^[0-9,.+\-x% ]+$/.test(text); },
    glyphSets: {},
    glyphSetCount: 0,
    glyphSet: function(run) {
      var key = run.px + '|' + run.colour;
      var set = StallGfx.glyphSets[key];
      if (set) return set;
      // Sizes that animate could make sets without end: past a few hundred, start again.
      if (++StallGfx.glyphSetCount > 256) {
        StallGfx.glyphSets = {};
        StallGfx.glyphSetCount = 1;
      }
      return (StallGfx.glyphSets[key] = {});
    },
    glyph: function(set, ch, run) {
      var g = set[ch];
      if (g) return g;
      var advance = StallGfx.measureText(ch, run.px);
      // Room around the advance for a bold glyph's overhang.
      var pad = Math.ceil(run.px * 0.15);
      var h = Math.ceil(run.px * 1.25) + 2 * pad;
      var c = document.createElement('canvas');
      c.width = Math.max(1, Math.ceil(advance) + 2 * pad);
      c.height = h;
      var gc = c.getContext('2d');
      gc.font = StallGfx.font(run.px);
      gc.fillStyle = run.colour;
      gc.textBaseline = 'middle';
      gc.fillText(ch, pad, h / 2);
      return (set[ch] = { canvas: c, advance: advance, pad: pad, h: h });
    },
    drawGlyphs: function(ctx, text, run, x, middle) {
      if (!StallGfx.isGlyphText(text)) return false;
      var set = StallGfx.glyphSet(run);
      for (var i = 0; i < text.length; ++i) {
        var g = StallGfx.glyph(set, text[i], run);
        ctx.drawImage(g.canvas, Math.round(x) - g.pad, Math.round(middle - g.h / 2));
        x += g.advance;
      }
      return true;
    },
    // The width of text at px as this page draws it: a glyph text from its glyphs' advances.
    measureText: function(text, px) {
      var ctx = StallGfx.measure;
      var font = StallGfx.font(px);
      // Setting a font parses it: only when it changed (nothing else sets this context's font).
      if (font !== StallGfx.measureFont) {
        ctx.font = font;
        StallGfx.measureFont = font;
      }
      if (!StallGfx.isGlyphText(text)) return ctx.measureText(text).width;
      var w = 0;
      for (var i = 0; i < text.length; ++i) w += ctx.measureText(text[i]).width;
      return w;
    },
    // A text made only of glyphs gets no canvas: its glyphs are copied where the text lands, each
    // cut to the text's box as its own canvas would have cut it ([canvas, sx, sy, w, h, dx, dy] per
    // glyph, dx and dy from the box's corner). A counter then costs no new canvas, no drawing into
    // it and no copy of it for the compositor each time it changes.
    placeGlyphs: function(lines, w, h, t) {
      var placed = [], y = 0;
      for (var i = 0; i < lines.length; ++i) {
        var l = lines[i];
        for (var j = 0; j < l.pieces.length; ++j) {
          var p = l.pieces[j];
          if (!StallGfx.isGlyphText(p.text)) return null;
          var set = StallGfx.glyphSet(p.run), x = StallGfx.lineStart(l, w, t) + p.x;
          for (var k = 0; k < p.text.length; ++k) {
            var g = StallGfx.glyph(set, p.text[k], p.run);
            var gx = Math.round(x) - g.pad, gy = Math.round(y + l.height / 2 - g.h / 2);
            var sx = Math.max(0, -gx), sy = Math.max(0, -gy);
            var ex = Math.min(g.canvas.width, w - gx), ey = Math.min(g.canvas.height, h - gy);
            if (ex > sx && ey > sy) placed.push(g.canvas, sx, sy, ex - sx, ey - sy, gx + sx, gy + sy);
            x += g.advance;
          }
        }
        y += l.height;
      }
      return placed;
    },
    lineStart: function(l, w, t) { return t.align === 1 ? (w - l.width) / 2 : (t.align === 2 ? w - l.width : 0); },
    // The text's surface: {canvas} or {glyphs} (see placeGlyphs), with its size.
    render: function(t) {
      var lines = t.lines;
      var w = 1, h = 0;
      for (var i = 0; i < lines.length; ++i) {
        w = Math.max(w, Math.ceil(lines[i].width));
        h += lines[i].height;
      }
      h = Math.max(1, h);
      var glyphs = StallGfx.placeGlyphs(lines, w, h, t);
      if (glyphs) return { canvas: null, glyphs: glyphs, w: w, h: h };
      var c = StallGfx.newCanvas(w, h);
      var ctx = c.getContext('2d');
      ctx.textBaseline = 'middle';
      var y = 0;
      for (var i = 0; i < lines.length; ++i) {
        var l = lines[i];
        var x0 = StallGfx.lineStart(l, w, t);
        for (var j = 0; j < l.pieces.length; ++j) {
          var p = l.pieces[j];
          if (StallGfx.drawGlyphs(ctx, p.text, p.run, x0 + p.x, y + l.height / 2)) continue;
          ctx.font = StallGfx.font(p.run.px);
          ctx.fillStyle = p.run.colour;
          ctx.fillText(p.text, x0 + p.x, y + l.height / 2);
        }
        y += l.height;
      }
      return { canvas: c, glyphs: null, w: c.width, h: c.height };
    },
  },

  // Tools read what the frame on screen shows ([{text, x, y, w, h}] in canvas pixels), even before it.
  $StallGfx__postset:
    'window["stallDrawnTexts"] = function() { return StallGfx.drawn.slice(); };' +
    // Pixels held in rasters, panels and texts (tools weigh what pictures made ahead cost); with
    // `list`, each surface's [w, h, what] instead.
    'window["stallSurfacePixels"] = function(list) {' +
    '  var n = 0, all = [];' +
    '  StallGfx.surfaces.forEach(function(s) { if (s && s.canvas) { n += s.w * s.h; all.push([s.w, s.h, s.str]); } });' +
    '  return list ? all : n;' +
    '};' +
    // Tests wait until no picture is loading before they take a picture.
    'window["stallSpritesPending"] = function() { return StallGfx.loading; };' +
    // The last frame: canvas draws, all canvas calls, pixels drawn again, SVG rasters and nine-slice
    // panels made, shown at all, tiles drawn on (of tileCount).
    'window["stallFrameStats"] = function() {' +
    '  var s = StallGfx.stats;' +
    '  return { draws: s.draws, calls: s.calls, dirtyPixels: s.dirtyPixels, rasters: s.rasters, panels: s.panels,' +
    '           presented: s.presented,' +
    '           tiles: s.tiles, tileCount: StallGfx.tiles.length, warming: !!StallGfx.warming };' +
    '};',

  stall_gfx_whole_redraw: function() {
    return new URLSearchParams(location.search).get('redraw') === 'whole' ? 1 : 0;
  },

  // Starts a frame of w x h canvas pixels; returns 1 when the tiles were laid out again or lost
  // their pixels since they were drawn (stall_gfx_tile_edges then tells the new edges).
  stall_gfx_begin__deps: ['$StallGfx'],
  stall_gfx_begin: function(w, h, rasterBudgetMs) {
    if (!StallGfx.init()) return 0;
    var f = StallGfx.frame;
    f.draws = 0;
    f.calls = 0;
    f.rasters = 0;
    f.panels = 0;
    f.tiles = 0;
    ++StallGfx.frameNumber;
    for (var r = 0; r < 24 && StallGfx.retired.length; ++r) {
      var old = StallGfx.retired.pop();
      old.width = 0;
      old.height = 0;
      if (StallGfx.spare.length < 64) StallGfx.spare.push(old);
    }
    StallGfx.rasterMs = 0;
    StallGfx.rasterBudget = rasterBudgetMs;
    var relaid = StallGfx.layoutTiles(w, h);
    var lost = relaid || StallGfx.lost || w !== StallGfx.drawnW || h !== StallGfx.drawnH;
    if (lost) {
      StallGfx.drawnW = w;
      StallGfx.drawnH = h;
    }
    return lost ? 1 : 0;
  },

  // Writes the tiles' column edges then row edges (canvas pixels, each list from 0 to the size);
  // returns columns + 1 | (rows + 1) << 16, or 0 when they do not fit in capacity.
  stall_gfx_tile_edges__deps: ['$StallGfx'],
  stall_gfx_tile_edges: function(edgesPtr, capacity) {
    var xs = StallGfx.tileXs, ys = StallGfx.tileYs;
    if (xs.length + ys.length > capacity) return 0;
    var base = edgesPtr >> 2;
    for (var i = 0; i < xs.length; ++i) HEAP32[base + i] = xs[i];
    for (var j = 0; j < ys.length; ++j) HEAP32[base + xs.length + j] = ys[j];
    return xs.length | (ys.length << 16);
  },

  stall_gfx_end__deps: ['$StallGfx'],
  stall_gfx_end: function(dirtyPixels, presented) {
    var f = StallGfx.frame, s = StallGfx.stats;
    s.draws = f.draws;
    s.calls = f.calls;
    s.rasters = f.rasters;
    s.panels = f.panels;
    s.tiles = f.tiles;
    s.dirtyPixels = dirtyPixels;
    s.presented = !!presented;
    if (!presented || !StallGfx.box) return;
    StallGfx.lost = false;
    // Tools time the page load up to the first frame the player could see.
    if (!StallGfx.firstFrameMarked && f.draws > 0) {
      StallGfx.firstFrameMarked = true;
      performance.mark('stall-first-frame');
    }
  },

  // Draws go inside a region of one tile (in canvas pixels): clipped to it, cleared to black first
  // unless an opaque draw covers it.
  stall_gfx_region__deps: ['$StallGfx'],
  stall_gfx_region: function(tile, x, y, w, h, clear) {
    var t = StallGfx.tiles[tile];
    if (!t) {
      StallGfx.ctx = null;
      return;
    }
    var ctx = t.ctx;
    StallGfx.ctx = ctx;
    StallGfx.ox = t.x;
    StallGfx.oy = t.y;
    if (t.drawnIn !== StallGfx.frameNumber) {
      t.drawnIn = StallGfx.frameNumber;
      StallGfx.frame.tiles++;
    }
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, -t.x, -t.y);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    StallGfx.frame.calls += 2;
    if (clear) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(x, y, w, h);
      StallGfx.frame.calls++;
    }
    StallGfx.alpha = ctx.globalAlpha;
  },

  stall_gfx_region_clip__deps: ['$StallGfx'],
  stall_gfx_region_clip: function(x, y, w, h) {
    var ctx = StallGfx.ctx;
    if (!ctx) return;
    ctx.restore();
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, -StallGfx.ox, -StallGfx.oy);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    StallGfx.alpha = ctx.globalAlpha;
    StallGfx.frame.calls += 3;
  },

  stall_gfx_region_end__deps: ['$StallGfx'],
  stall_gfx_region_end: function() {
    var ctx = StallGfx.ctx;
    if (!ctx) return;
    ctx.restore();
    StallGfx.alpha = ctx.globalAlpha;
    StallGfx.frame.calls++;
  },

  stall_gfx_fill__deps: ['$StallGfx'],
  stall_gfx_fill: function(x, y, w, h, r, g, b, a) {
    var ctx = StallGfx.ctx;
    if (!ctx) return;
    StallGfx.setAlpha(1);
    ctx.fillStyle = StallGfx.colour(r, g, b, a);
    ctx.fillRect(x, y, w, h);
    StallGfx.frame.draws++;
    StallGfx.frame.calls++;
  },

  stall_gfx_copy__deps: ['$StallGfx'],
  stall_gfx_copy: function(id, x, y, alpha) {
    var s = StallGfx.surfaces[id];
    if (!StallGfx.ctx || !s) return;
    StallGfx.setAlpha(alpha);
    if (s.glyphs) StallGfx.drawGlyphList(StallGfx.ctx, s.glyphs, x, y);
    else StallGfx.ctx.drawImage(s.canvas, x, y);
    StallGfx.frame.draws++;
    StallGfx.frame.calls += s.glyphs ? s.glyphs.length / 7 : 1;
  },

  // A copy turned counter-clockwise about its centre and/or mirrored; (x, y) is its corner unturned.
  stall_gfx_turned__deps: ['$StallGfx'],
  stall_gfx_turned: function(id, x, y, degrees, flip, alpha) {
    var ctx = StallGfx.ctx, s = StallGfx.surfaces[id];
    if (!ctx || !s) return;
    StallGfx.setAlpha(alpha);
    ctx.setTransform(1, 0, 0, 1, x + s.w / 2 - StallGfx.ox, y + s.h / 2 - StallGfx.oy);
    if (degrees !== 0) ctx.rotate(-degrees * Math.PI / 180);
    if (flip) ctx.scale(-1, 1);
    ctx.drawImage(StallGfx.canvasOf(s), -s.w / 2, -s.h / 2);
    ctx.setTransform(1, 0, 0, 1, -StallGfx.ox, -StallGfx.oy);
    StallGfx.frame.draws++;
    StallGfx.frame.calls += 3;
  },

  stall_gfx_band__deps: ['$StallGfx'],
  stall_gfx_band: function(id, sx, sy, sw, sh, x, y, w, h, alpha) {
    var s = StallGfx.surfaces[id];
    if (!StallGfx.ctx || !s) return;
    StallGfx.setAlpha(alpha);
    StallGfx.ctx.drawImage(StallGfx.canvasOf(s), sx, sy, sw, sh, x, y, w, h);
    StallGfx.frame.draws++;
    StallGfx.frame.calls++;
  },

  stall_gfx_sprite_new__deps: ['$StallGfx', '$FS'],
  stall_gfx_sprite_new: function(id, pathPtr) {
    var path = UTF8ToString(pathPtr);
    var entry = { img: null, state: 0, w: 0, h: 0, path: path };
    StallGfx.sprites[id] = entry;
    var file = '/assets/sprites/' + path + '.svg';
    var bytes;
    try {
      bytes = FS.readFile(file);
    } catch (e) {
      entry.state = -1;
      console.warn('sprite ' + path + ' is not in the package (' + file + ')');
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    var img = new Image();
    StallGfx.loading++;
    img.onload = function() {
      entry.w = img.naturalWidth || img.width;
      entry.h = img.naturalHeight || img.height;
      entry.state = entry.w > 0 && entry.h > 0 ? 1 : -1;
      StallGfx.loading--;
      URL.revokeObjectURL(url);
    };
    img.onerror = function() {
      entry.state = -1;
      StallGfx.loading--;
      URL.revokeObjectURL(url);
      console.warn('sprite ' + path + ' could not be read (' + file + ')');
    };
    img.src = url;
    entry.img = img;
  },

  // 1 with the SVG's own size once loaded, 0 while loading, -1 when it cannot be drawn.
  stall_gfx_sprite_state__deps: ['$StallGfx'],
  stall_gfx_sprite_state: function(id, wPtr, hPtr) {
    var entry = StallGfx.sprites[id];
    if (!entry) return -1;
    if (entry.state === 1) {
      HEAP32[wPtr >> 2] = entry.w;
      HEAP32[hPtr >> 2] = entry.h;
    }
    return entry.state;
  },

  // A raster of w x h with the picture drawn at drawW x drawH from its corner, multiplied by the
  // colour when it is not white. Returns its surface id, 0 when this frame's time for rasters is
  // spent (or the picture is still loading), -1 when the picture cannot be drawn.
  stall_gfx_raster__deps: ['$StallGfx'],
  stall_gfx_raster: function(spriteId, w, h, drawW, drawH, r, g, b) {
    var entry = StallGfx.sprites[spriteId];
    if (!entry || entry.state < 0) return -1;
    if (entry.state === 0) return 0;
    if (StallGfx.rasterBudget >= 0 && StallGfx.rasterMs >= StallGfx.rasterBudget) return 0;
    var start = performance.now();
    var c = StallGfx.rasterInStrips(entry, w, h, drawW, drawH);
    StallGfx.rasterMs += performance.now() - start;
    if (!c) return 0;
    if (r < 0.999 || g < 0.999 || b < 0.999) c = StallGfx.tint(c, r, g, b);
    StallGfx.frame.rasters++;
    return StallGfx.addSurface(c, entry.path);
  },

  // A nine-slice raster put together at w x h: corners of `border` raster pixels keep their shape,
  // edges and centre stretch, band edges on whole pixels (as WebRenderer cuts bands).
  // From now on this frame, rasters and panels get ms more (pictures made ahead in spare time).
  stall_gfx_warming__deps: ['$StallGfx'],
  stall_gfx_warming: function(warming) { StallGfx.warming = !!warming; },

  stall_gfx_raster_budget__deps: ['$StallGfx'],
  stall_gfx_raster_budget: function(ms) { StallGfx.rasterBudget = StallGfx.rasterMs + ms; },

  stall_gfx_panel__deps: ['$StallGfx'],
  stall_gfx_panel: function(rasterId, w, h, border) {
    var s = StallGfx.surfaces[rasterId];
    if (!s) return 0;
    if (StallGfx.rasterBudget >= 0 && StallGfx.rasterMs >= StallGfx.rasterBudget) return 0;
    var start = performance.now();
    var rw = s.w, rh = s.h;
    var sb = Math.min(border, rw * 0.5, rh * 0.5);
    var db = Math.min(sb, w * 0.5, h * 0.5);
    var sx = [0, sb, rw - sb, rw], sy = [0, sb, rh - sb, rh];
    var dx = [0, db, w - db, w], dy = [0, db, h - db, h];
    var c = StallGfx.newCanvas(w, h);
    var cc = c.getContext('2d');
    for (var row = 0; row < 3; row++) {
      for (var col = 0; col < 3; col++) {
        var bx = Math.trunc(sx[col]), by = Math.trunc(sy[row]);
        var bw = Math.trunc(sx[col + 1] - sx[col]), bh = Math.trunc(sy[row + 1] - sy[row]);
        var tx = Math.round(dx[col]), ty = Math.round(dy[row]);
        var tw = Math.round(dx[col + 1]) - tx, th = Math.round(dy[row + 1]) - ty;
        if (bw > 0 && bh > 0 && tw > 0 && th > 0) cc.drawImage(s.canvas, bx, by, bw, bh, tx, ty, tw, th);
      }
    }
    StallGfx.rasterMs += performance.now() - start;
    StallGfx.frame.panels++;
    return StallGfx.addSurface(c, 'panel of ' + s.str);
  },

  stall_gfx_free__deps: ['$StallGfx'],
  stall_gfx_free: function(id) {
    var s = StallGfx.surfaces[id];
    if (!s) return;
    if (s.canvas) StallGfx.retired.push(s.canvas);
    delete StallGfx.surfaces[id];
  },

  // The width of length bytes of UTF-8 text at px, for WebRenderer's line breaking.
  stall_gfx_measure__deps: ['$StallGfx'],
  stall_gfx_measure: function(textPtr, length, px) {
    if (!StallGfx.init()) return 0;
    return StallGfx.measureText(UTF8ToString(textPtr, length), px);
  },

  // A text is its runs (their looks, and the text tools read), then its lines as WebRenderer broke
  // them: each line's width, then its pieces, each at x from the line's start.
  stall_gfx_text_new__deps: ['$StallGfx'],
  stall_gfx_text_new: function(align) {
    StallGfx.building = { runs: [], lines: [], align: align };
  },

  stall_gfx_text_run__deps: ['$StallGfx'],
  stall_gfx_text_run: function(textPtr, px, r, g, b, a, lineBreak) {
    StallGfx.building.runs.push({
      text: UTF8ToString(textPtr), px: px, colour: StallGfx.colour(r, g, b, a), lineBreak: !!lineBreak
    });
  },

  // A line without pieces is as tall as emptyRun's text (none when -1).
  stall_gfx_text_line__deps: ['$StallGfx'],
  stall_gfx_text_line: function(width, emptyRun) {
    var t = StallGfx.building, run = t.runs[emptyRun];
    t.lines.push({ pieces: [], width: width, height: run ? Math.ceil(run.px * 1.25) : 0 });
  },

  stall_gfx_text_piece__deps: ['$StallGfx'],
  stall_gfx_text_piece: function(runIndex, textPtr, length, x, width) {
    var t = StallGfx.building, run = t.runs[runIndex], l = t.lines[t.lines.length - 1];
    l.pieces.push({ text: UTF8ToString(textPtr, length), run: run, x: x, w: width });
    l.height = Math.max(l.height, Math.ceil(run.px * 1.25));
  },

  // Lays the text out into a surface of its own; returns its id and writes its size.
  stall_gfx_text_done__deps: ['$StallGfx'],
  stall_gfx_text_done: function(wPtr, hPtr) {
    var t = StallGfx.building;
    StallGfx.building = null;
    if (!t || !StallGfx.init()) return 0;
    var made = StallGfx.render(t);
    var str = t.runs.map(function(r) { return r.text + (r.lineBreak ? '\n' : ''); }).join('');
    HEAP32[wPtr >> 2] = made.w;
    HEAP32[hPtr >> 2] = made.h;
    return StallGfx.addSurface(made.canvas, str, made.glyphs, made.w, made.h);
  },

  stall_gfx_texts_clear__deps: ['$StallGfx'],
  stall_gfx_texts_clear: function() { StallGfx.drawn = []; },

  stall_gfx_text_shown__deps: ['$StallGfx'],
  stall_gfx_text_shown: function(id, x, y, w, h) {
    var s = StallGfx.surfaces[id];
    StallGfx.drawn.push({ text: s ? s.str : '', x: x, y: y, w: w, h: h });
  },
});

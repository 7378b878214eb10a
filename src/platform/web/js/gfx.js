// Canvas 2D drawing for WebRenderer: SVG sprites as browser images, rich-text runs laid out
// with the browser's fonts into cached offscreen canvases. Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallGfx: {
    canvas: null,
    ctx: null,
    images: [],     // sprite id -> {img, ok, failed}
    texts: [],      // text id -> {canvas, w, h, runs, str}
    building: null,
    scratch: null,
    drawn: [],      // [textId, x, y, w, h] of the last frame, for tests and tools
    frameDrawn: [],
    painted: false,     // this frame has put something on the canvas beyond the clear
    firstFrameMarked: false,
    fontStack: '"NanumSquareRound", "Noto Sans KR", "Apple SD Gothic Neo", "Malgun Gothic", "NanumGothic", sans-serif',
    font: function(px) { return 'bold ' + Math.max(1, Math.round(px)) + 'px ' + StallGfx.fontStack; },
    colour: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    init: function() {
      if (StallGfx.ctx) return true;
      StallGfx.canvas = Module['canvas'] || document.getElementById('canvas');
      if (!StallGfx.canvas) return false;
      StallGfx.ctx = StallGfx.canvas.getContext('2d');
      StallGfx.scratch = document.createElement('canvas');
      // Tools read what the last frame showed: [{text, x, y, w, h}] in canvas pixels.
      window['stallDrawnTexts'] = function() {
        return StallGfx.drawn.map(function(d) {
          var t = StallGfx.texts[d[0]];
          return { text: t ? t.str : '', x: d[1], y: d[2], w: d[3], h: d[4] };
        });
      };
      return true;
    },
    spriteUrl: function(path) {
      return 'assets/sprites/' + path.split('/').map(encodeURIComponent).join('/') + '.svg';
    },
    // Greedy line filling at blanks; a word wider than the line is cut between characters.
    layout: function(t) {
      var ctx = StallGfx.scratch.getContext('2d');
      var lines = [{ pieces: [], width: 0, height: 0 }];
      function line() { return lines[lines.length - 1]; }
      function place(text, run) {
        ctx.font = StallGfx.font(run.px);
        var w = ctx.measureText(text).width;
        var l = line();
        l.pieces.push({ text: text, run: run, x: l.width, w: w });
        l.width += w;
        l.height = Math.max(l.height, Math.ceil(run.px * 1.25));
      }
      for (var i = 0; i < t.runs.length; ++i) {
        var run = t.runs[i];
        ctx.font = StallGfx.font(run.px);
        var words = run.text.split(/(?= )/);
        for (var j = 0; j < words.length; ++j) {
          var word = words[j];
          var w = ctx.measureText(word).width;
          if (t.wrap && t.width > 0 && line().width + w > t.width && line().width > 0) {
            lines.push({ pieces: [], width: 0, height: 0 });
            word = word.replace(/^ +/, '');
            w = ctx.measureText(word).width;
          }
          if (t.wrap && t.width > 0 && w > t.width) {
            var chars = Array.from(word);
            var part = '';
            for (var k = 0; k < chars.length; ++k) {
              if (part && line().width + ctx.measureText(part + chars[k]).width > t.width) {
                place(part, run);
                lines.push({ pieces: [], width: 0, height: 0 });
                part = '';
              }
              part += chars[k];
            }
            word = part;
          }
          if (word) place(word, run);
        }
        if (line().height === 0) line().height = Math.ceil(run.px * 1.25);
        if (run.lineBreak) lines.push({ pieces: [], width: 0, height: 0 });
      }
      return lines;
    },
    render: function(t) {
      var lines = StallGfx.layout(t);
      var w = 1, h = 0;
      for (var i = 0; i < lines.length; ++i) {
        w = Math.max(w, Math.ceil(lines[i].width));
        h += lines[i].height;
      }
      h = Math.max(1, h);
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      var ctx = c.getContext('2d');
      ctx.textBaseline = 'middle';
      var y = 0;
      for (var i = 0; i < lines.length; ++i) {
        var l = lines[i];
        var x0 = t.align === 1 ? (w - l.width) / 2 : (t.align === 2 ? w - l.width : 0);
        for (var j = 0; j < l.pieces.length; ++j) {
          var p = l.pieces[j];
          ctx.font = StallGfx.font(p.run.px);
          ctx.fillStyle = p.run.colour;
          ctx.fillText(p.text, x0 + p.x, y + l.height / 2);
        }
        y += l.height;
      }
      t.canvas = c;
      t.w = w;
      t.h = h;
      t.str = t.runs.map(function(r) { return r.text + (r.lineBreak ? '\n' : ''); }).join('');
    },
  },

  stall_gfx_begin__deps: ['$StallGfx'],
  stall_gfx_begin: function() {
    if (!StallGfx.init()) return;
    var ctx = StallGfx.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, StallGfx.canvas.width, StallGfx.canvas.height);
    StallGfx.frameDrawn = [];
    StallGfx.painted = false;
  },

  stall_gfx_end__deps: ['$StallGfx'],
  stall_gfx_end: function() {
    StallGfx.drawn = StallGfx.frameDrawn;
    if (StallGfx.ctx && StallGfx.clipped) {
      StallGfx.ctx.restore();
      StallGfx.clipped = false;
    }
    // Tools time the page load up to the first frame the player could see.
    if (!StallGfx.firstFrameMarked && StallGfx.painted) {
      StallGfx.firstFrameMarked = true;
      performance.mark('stall-first-frame');
    }
  },

  stall_gfx_clip__deps: ['$StallGfx'],
  stall_gfx_clip: function(x, y, w, h) {
    var ctx = StallGfx.ctx;
    if (!ctx) return;
    if (StallGfx.clipped) {
      ctx.restore();
      StallGfx.clipped = false;
    }
    if (w <= 0 || h <= 0) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    StallGfx.clipped = true;
  },

  stall_gfx_fill__deps: ['$StallGfx'],
  stall_gfx_fill: function(x, y, w, h, r, g, b, a) {
    var ctx = StallGfx.ctx;
    if (!ctx) return;
    ctx.globalAlpha = 1;
    ctx.fillStyle = StallGfx.colour(r, g, b, a);
    ctx.fillRect(x, y, w, h);
    StallGfx.painted = true;
  },

  stall_gfx_sprite_new__deps: ['$StallGfx'],
  stall_gfx_sprite_new: function(id, pathPtr) {
    var path = UTF8ToString(pathPtr);
    var entry = { img: new Image(), ok: false, failed: false, path: path };
    entry.img.onload = function() { entry.ok = true; };
    entry.img.onerror = function() {
      entry.failed = true;
      console.warn('sprite ' + path + ' could not be loaded (' + StallGfx.spriteUrl(path) + ')');
    };
    entry.img.src = StallGfx.spriteUrl(path);
    StallGfx.images[id] = entry;
  },

  // Returns 0 when the picture is not there yet, 1 when drawn, -1 when it failed to load.
  stall_gfx_sprite__deps: ['$StallGfx'],
  stall_gfx_sprite: function(id, x, y, w, h, degrees, r, g, b, a, flip) {
    var ctx = StallGfx.ctx;
    var entry = StallGfx.images[id];
    if (!ctx || !entry) return 0;
    if (entry.failed) return -1;
    if (!entry.ok) return 0;
    var source = entry.img;
    if (r < 0.999 || g < 0.999 || b < 0.999) {
      // Multiply the picture by the colour, keeping its own transparency.
      var s = StallGfx.scratch;
      s.width = Math.max(1, Math.ceil(w));
      s.height = Math.max(1, Math.ceil(h));
      var sc = s.getContext('2d');
      sc.globalCompositeOperation = 'source-over';
      sc.drawImage(entry.img, 0, 0, s.width, s.height);
      sc.globalCompositeOperation = 'multiply';
      sc.fillStyle = StallGfx.colour(r, g, b, 1);
      sc.fillRect(0, 0, s.width, s.height);
      sc.globalCompositeOperation = 'destination-in';
      sc.drawImage(entry.img, 0, 0, s.width, s.height);
      source = s;
    }
    ctx.save();
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    ctx.translate(x + w / 2, y + h / 2);
    if (degrees !== 0) ctx.rotate(-degrees * Math.PI / 180);
    if (flip) ctx.scale(-1, 1);
    ctx.drawImage(source, -w / 2, -h / 2, w, h);
    ctx.restore();
    StallGfx.painted = true;
    return 1;
  },

  // Nine-slice: corners of `border` picture units (drawn at `scale` pixels a unit) keep their
  // shape; edges and centre stretch. Same return values as stall_gfx_sprite.
  stall_gfx_sprite9__deps: ['$StallGfx'],
  stall_gfx_sprite9: function(id, x, y, w, h, border, scale, r, g, b, a) {
    var ctx = StallGfx.ctx;
    var entry = StallGfx.images[id];
    if (!ctx || !entry) return 0;
    if (entry.failed) return -1;
    if (!entry.ok) return 0;
    var img = entry.img;
    var iw = img.naturalWidth || img.width, ih = img.naturalHeight || img.height;
    if (!iw || !ih) return -1;
    var sb = Math.min(border, iw / 2, ih / 2);
    var db = Math.min(sb * scale, w / 2, h / 2);
    var s = StallGfx.scratch;
    s.width = Math.max(1, Math.ceil(w));
    s.height = Math.max(1, Math.ceil(h));
    var sc = s.getContext('2d');
    sc.globalCompositeOperation = 'source-over';
    sc.clearRect(0, 0, s.width, s.height);
    var sx = [0, sb, iw - sb, iw], sy = [0, sb, ih - sb, ih];
    var dx = [0, db, w - db, w], dy = [0, db, h - db, h];
    for (var row = 0; row < 3; row++) {
      for (var col = 0; col < 3; col++) {
        var sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
        var dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
        if (sw > 0 && sh > 0 && dw > 0 && dh > 0) sc.drawImage(img, sx[col], sy[row], sw, sh, dx[col], dy[row], dw, dh);
      }
    }
    if (r < 0.999 || g < 0.999 || b < 0.999) {
      // One mask of the untinted composite: nine masks would each erase the others' pieces.
      var m = StallGfx.mask || (StallGfx.mask = document.createElement('canvas'));
      m.width = s.width;
      m.height = s.height;
      var mc = m.getContext('2d');
      mc.drawImage(s, 0, 0);
      sc.fillStyle = StallGfx.colour(r, g, b, 1);
      sc.globalCompositeOperation = 'multiply';
      sc.fillRect(0, 0, s.width, s.height);
      sc.globalCompositeOperation = 'destination-in';
      sc.drawImage(m, 0, 0);
      sc.globalCompositeOperation = 'source-over';
    }
    ctx.save();
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    ctx.drawImage(s, 0, 0, s.width, s.height, x, y, w, h);
    ctx.restore();
    StallGfx.painted = true;
    return 1;
  },

  stall_gfx_text_new__deps: ['$StallGfx'],
  stall_gfx_text_new: function(id, width, align, wrap) {
    StallGfx.building = { runs: [], width: width, align: align, wrap: !!wrap, canvas: null, w: 0, h: 0, str: '' };
    StallGfx.texts[id] = StallGfx.building;
  },

  stall_gfx_text_run__deps: ['$StallGfx'],
  stall_gfx_text_run: function(textPtr, px, r, g, b, a, lineBreak) {
    StallGfx.building.runs.push({
      text: UTF8ToString(textPtr), px: px, colour: StallGfx.colour(r, g, b, a), lineBreak: !!lineBreak
    });
  },

  stall_gfx_text_done__deps: ['$StallGfx'],
  stall_gfx_text_done: function() {
    if (StallGfx.init()) StallGfx.render(StallGfx.building);
    StallGfx.building = null;
  },

  stall_gfx_text_free__deps: ['$StallGfx'],
  stall_gfx_text_free: function(id) { delete StallGfx.texts[id]; },

  stall_gfx_text__deps: ['$StallGfx'],
  stall_gfx_text: function(id, x, y, w, h, align, valign) {
    var ctx = StallGfx.ctx;
    var t = StallGfx.texts[id];
    if (!ctx || !t || !t.canvas) return;
    var dx = x + (align === 1 ? (w - t.w) / 2 : (align === 2 ? w - t.w : 0));
    var dy = y + (valign === 1 ? (h - t.h) / 2 : (valign === 2 ? h - t.h : 0));
    ctx.globalAlpha = 1;
    ctx.drawImage(t.canvas, Math.round(dx), Math.round(dy));
    StallGfx.frameDrawn.push([id, dx, dy, t.w, t.h]);
    StallGfx.painted = true;
  },
});

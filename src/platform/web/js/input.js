// Touch and mouse on the canvas for WebInput: every finger queued until the frame takes them.
// Positions wait as fractions of the canvas and become canvas pixels of the frame that takes them,
// so a resize between a press and its release (full screen, a rotation) never moves a touch.
// Touches never scroll or zoom the page. Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallInput__deps: ['$StallPage'],
  $StallInput: {
    queue: [],   // finger, phase (0 down, 1 move, 2 up), x and y as fractions of the canvas
    mouseDown: false,
    attached: false,
    toFractions: function(canvas, clientX, clientY) {
      var rect = canvas.getBoundingClientRect();
      var fx = rect.width > 0 ? (clientX - rect.left) / rect.width : 0;
      var fy = rect.height > 0 ? (clientY - rect.top) / rect.height : 0;
      return [fx, fy];
    },
    attach: function() {
      if (StallInput.attached) return;
      var canvas = Module['canvas'] || document.getElementById('canvas');
      if (!canvas) return;
      StallInput.attached = true;
      function touches(phase) {
        return function(e) {
          e.preventDefault();
          for (var i = 0; i < e.changedTouches.length; ++i) {
            var t = e.changedTouches[i];
            var p = StallInput.toFractions(canvas, t.clientX, t.clientY);
            // Fingers count from 1 so the mouse keeps 0.
            StallInput.queue.push(1 + (t.identifier & 0x3FFFFFFF), phase, p[0], p[1]);
          }
          StallPage.wake();
        };
      }
      var opts = { passive: false };
      canvas.addEventListener('touchstart', touches(0), opts);
      canvas.addEventListener('touchmove', touches(1), opts);
      canvas.addEventListener('touchend', touches(2), opts);
      canvas.addEventListener('touchcancel', touches(2), opts);
      // Nothing on the page may pan or pinch, wherever the finger lands.
      document.addEventListener('touchmove', function(e) { e.preventDefault(); }, opts);
      document.addEventListener('gesturestart', function(e) { e.preventDefault(); }, opts);
      canvas.addEventListener('mousedown', function(e) {
        if (e.button !== 0) return;
        StallInput.mouseDown = true;
        var p = StallInput.toFractions(canvas, e.clientX, e.clientY);
        StallInput.queue.push(0, 0, p[0], p[1]);
        StallPage.wake();
      });
      window.addEventListener('mousemove', function(e) {
        if (!StallInput.mouseDown) return;
        var p = StallInput.toFractions(canvas, e.clientX, e.clientY);
        StallInput.queue.push(0, 1, p[0], p[1]);
      });
      window.addEventListener('mouseup', function(e) {
        if (e.button !== 0 || !StallInput.mouseDown) return;
        StallInput.mouseDown = false;
        var p = StallInput.toFractions(canvas, e.clientX, e.clientY);
        StallInput.queue.push(0, 2, p[0], p[1]);
        StallPage.wake();
      });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    },
  },

  stall_input_attach__deps: ['$StallInput'],
  stall_input_attach: function() { StallInput.attach(); },

  // Moves up to capacity events (four floats each: finger, phase, x, y in pixels of a canvas of
  // width x height) into the buffer; returns how many moved.
  stall_input_take__deps: ['$StallInput'],
  stall_input_take: function(bufferPtr, capacity, width, height) {
    var q = StallInput.queue;
    var n = Math.min(capacity, q.length / 4);
    var base = bufferPtr >> 2;
    for (var i = 0; i < n * 4; i += 4) {
      HEAPF32[base + i] = q[i];
      HEAPF32[base + i + 1] = q[i + 1];
      HEAPF32[base + i + 2] = q[i + 2] * width;
      HEAPF32[base + i + 3] = q[i + 3] * height;
    }
    q.splice(0, n * 4);
    return n;
  },
});

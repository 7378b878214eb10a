// Touch and mouse on the canvas for WebInput: every finger, in canvas pixels, queued until the
// frame takes them. Touches never scroll or zoom the page. Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallInput: {
    queue: [],   // finger, phase (0 down, 1 move, 2 up), x, y
    mouseDown: false,
    attached: false,
    toCanvas: function(canvas, clientX, clientY) {
      var rect = canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? canvas.height / rect.height : 1;
      return [(clientX - rect.left) * sx, (clientY - rect.top) * sy];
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
            var p = StallInput.toCanvas(canvas, t.clientX, t.clientY);
            // Fingers count from 1 so the mouse keeps 0.
            StallInput.queue.push(1 + (t.identifier & 0x3FFFFFFF), phase, p[0], p[1]);
          }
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
        var p = StallInput.toCanvas(canvas, e.clientX, e.clientY);
        StallInput.queue.push(0, 0, p[0], p[1]);
      });
      window.addEventListener('mousemove', function(e) {
        if (!StallInput.mouseDown) return;
        var p = StallInput.toCanvas(canvas, e.clientX, e.clientY);
        StallInput.queue.push(0, 1, p[0], p[1]);
      });
      window.addEventListener('mouseup', function(e) {
        if (e.button !== 0 || !StallInput.mouseDown) return;
        StallInput.mouseDown = false;
        var p = StallInput.toCanvas(canvas, e.clientX, e.clientY);
        StallInput.queue.push(0, 2, p[0], p[1]);
      });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    },
  },

  stall_input_attach__deps: ['$StallInput'],
  stall_input_attach: function() { StallInput.attach(); },

  // Moves up to capacity events (four floats each) into the buffer; returns how many moved.
  stall_input_take__deps: ['$StallInput'],
  stall_input_take: function(bufferPtr, capacity) {
    var q = StallInput.queue;
    var n = Math.min(capacity, q.length / 4);
    var base = bufferPtr >> 2;
    for (var i = 0; i < n * 4; ++i) HEAPF32[base + i] = q[i];
    q.splice(0, n * 4);
    return n;
  },
});

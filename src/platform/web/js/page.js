// The page around the game for WebApp and WebDevice: canvas backing size at the device pixel
// ratio, the screen's safe area, the address's flags, notices shown to the player on the page,
// the Screen Wake Lock, the touch-to-begin screen and the one pause of the game: while the page is
// hidden or frozen, while the phone is held upright (the page shows its rotate prompt) and until
// the first touch. Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallPage__deps: ['emscripten_set_main_loop_timing'],
  $StallPage: {
    // The loop runs on a timer instead of the display's frames while nothing changes (see pace).
    idlePaced: false,
    // The canvas's shown size in CSS pixels, read again only after the view changed: reading it
    // every frame would make the browser lay the page out every frame.
    canvasRect: null,
    wakeWanted: false,
    wakeLock: null,
    wakeAsking: false,
    notices: {},
    begun: false,
    frozen: false,
    paused: true,
    // Counts resumes, so the frame after one knows the time since its last frame was not played.
    resumes: 0,
    pauseListeners: [],
    upright: null,
    // The safe area in CSS pixels, read again after the view changed.
    safeArea: [0, 0, 0, 0],
    safeAreaStale: true,

    // idle: 1 after frames that changed nothing, 0 when something moves again. A timer of 33 ms
    // keeps game time and its timers going without asking the browser for display frames.
    pace: function(idle) {
      if (!!idle === StallPage.idlePaced) return;
      StallPage.idlePaced = !!idle;
      if (idle) _emscripten_set_main_loop_timing(0 /* EM_TIMING_SETTIMEOUT */, 33);
      else _emscripten_set_main_loop_timing(1 /* EM_TIMING_RAF */, 1);
    },
    // A touch, a resize or a return to the page: the next frame comes with the display's.
    wake: function() { StallPage.pace(0); },

    // Canvas pixels per CSS pixel: the screen's, at most 2 (?dpr=N sets another limit). At 3 a
    // phone would draw 2.25 times the pixels, for a sharpness hardly seen at arm's length, and
    // its CPU pays for every one of them in each frame.
    maxPixelRatio: 2,
    pixelRatio: function() { return Math.min(window.devicePixelRatio || 1, StallPage.maxPixelRatio); },

    flag: function(name) { return new URLSearchParams(location.search).has(name); },

    // Tells every listener once the pause changes: listener(paused).
    onPause: function(listener) { StallPage.pauseListeners.push(listener); },
    updatePause: function() {
      var paused = document.hidden || StallPage.frozen || !StallPage.begun ||
                   !!(StallPage.upright && StallPage.upright.matches);
      if (paused === StallPage.paused) return;
      StallPage.paused = paused;
      if (!paused) ++StallPage.resumes;
      StallPage.pauseListeners.slice().forEach(function(listener) { listener(paused); });
    },

    requestWake: function() {
      if (!StallPage.wakeWanted || StallPage.wakeLock || StallPage.wakeAsking || document.hidden) return;
      if (!navigator.wakeLock || !navigator.wakeLock.request) return;
      StallPage.wakeAsking = true;
      navigator.wakeLock.request('screen').then(function(lock) {
        StallPage.wakeAsking = false;
        StallPage.wakeLock = lock;
        lock.addEventListener('release', function() { if (StallPage.wakeLock === lock) StallPage.wakeLock = null; });
        if (!StallPage.wakeWanted) StallPage.releaseWake();
      }, function(e) {
        // Some browsers grant it only during a touch: the next touch asks again.
        StallPage.wakeAsking = false;
        console.warn('screen wake lock refused: ' + e);
      });
    },
    releaseWake: function() {
      if (StallPage.wakeLock) {
        var lock = StallPage.wakeLock;
        StallPage.wakeLock = null;
        lock.release().catch(function() {});
      }
    },

    // Full screen and landscape where the browser allows it; only from a touch, click or key.
    goFullScreen: function() {
      if (StallPage.flag('windowed')) return;
      var el = document.documentElement;
      var request = el.requestFullscreen || el.webkitRequestFullscreen;
      if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
      try {
        var p = request.call(el, { navigationUI: 'hide' });
        if (p && p.then) {
          p.then(function() {
            if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function() {});
          }, function() {});
        }
      } catch (e) {}
    },

    show: function(id, shown) {
      var el = document.getElementById(id);
      if (el) el.style.display = shown ? 'flex' : 'none';
    },
    // The game has loaded: the touch-to-begin screen takes the loading screen's place. Scripts
    // (?still) need no touch: their pictures must show the game.
    ready: function() {
      StallPage.show('loading', false);
      if (StallPage.flag('still') || !document.getElementById('begin')) StallPage.begin();
      else StallPage.show('begin', true);
    },
    // Within the first touch: sound (audio.js listens), full screen and the wake lock are allowed now.
    begin: function() {
      if (StallPage.begun) return;
      StallPage.begun = true;
      StallPage.show('begin', false);
      StallPage.goFullScreen();
      StallPage.requestWake();
      StallPage.updatePause();
    },

    // One line per topic at the top of the page; an empty text removes the topic's line.
    notice: function(topic, text) {
      var box = document.getElementById('notices');
      if (!box) {
        box = document.createElement('div');
        box.id = 'notices';
        document.body.appendChild(box);
      }
      var line = StallPage.notices[topic];
      if (!text) {
        if (line) line.remove();
        delete StallPage.notices[topic];
        return;
      }
      if (!line) {
        line = document.createElement('div');
        line.className = 'notice';
        line.dataset.topic = topic;
        box.appendChild(line);
        StallPage.notices[topic] = line;
      }
      line.textContent = text;
    },

    readSafeArea: function() {
      StallPage.safeAreaStale = false;
      var probe = document.getElementById('safe-area');
      if (!probe) return;
      var style = getComputedStyle(probe);
      StallPage.safeArea = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
          .map(function(v) { return parseFloat(v) || 0; });
    },

    install: function() {
      var dpr = Number(new URLSearchParams(location.search).get('dpr'));
      if (dpr >= 1) StallPage.maxPixelRatio = dpr;
      StallPage.upright = window.matchMedia ? window.matchMedia('(orientation: portrait)') : null;
      var update = function() { StallPage.updatePause(); };
      if (StallPage.upright) {
        if (StallPage.upright.addEventListener) StallPage.upright.addEventListener('change', update);
        else if (StallPage.upright.addListener) StallPage.upright.addListener(update);
      }
      document.addEventListener('visibilitychange', function() {
        if (!document.hidden) {
          StallPage.requestWake();
          StallPage.wake();
        }
        StallPage.updatePause();
      });
      document.addEventListener('freeze', function() { StallPage.frozen = true; StallPage.updatePause(); });
      document.addEventListener('resume', function() { StallPage.frozen = false; StallPage.updatePause(); });
      var stale = function() {
        StallPage.safeAreaStale = true;
        StallPage.canvasRect = null;
        StallPage.wake();
      };
      window.addEventListener('resize', stale);
      window.addEventListener('orientationchange', stale);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', stale);
      // The probe's padding is the safe area, so its size changes whenever the safe area does.
      var probe = document.getElementById('safe-area');
      if (probe && window.ResizeObserver) new ResizeObserver(stale).observe(probe, { box: 'border-box' });
      var canvas = document.getElementById('canvas');
      if (canvas && window.ResizeObserver) new ResizeObserver(stale).observe(canvas);
      // A refused wake lock is asked again at the next touch.
      ['touchend', 'click', 'keydown'].forEach(function(type) {
        window.addEventListener(type, function() { StallPage.requestWake(); }, { capture: true, passive: true });
      });
      var begin = document.getElementById('begin');
      if (begin) {
        var start = function(e) {
          // No click or mouse press may follow onto the title under the finger.
          if (e.cancelable) e.preventDefault();
          StallPage.begin();
        };
        begin.addEventListener('touchend', start, { passive: false });
        begin.addEventListener('click', start);
        window.addEventListener('keydown', function(e) {
          if (!StallPage.begun && (e.key === 'Enter' || e.key === ' ')) StallPage.begin();
        });
      }
    },
  },
  $StallPage__postset:
    'StallPage.install();' +
    'Module["stallNotice"] = function(topic, text) { StallPage.notice(topic, text); };' +
    'Module["stallPaused"] = function() { return StallPage.paused; };',

  // Sizes the canvas's backing store to its shown size times the device pixel ratio.
  stall_page_canvas_size__deps: ['$StallPage'],
  stall_page_canvas_size: function(wPtr, hPtr) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var w = 0, h = 0;
    if (canvas) {
      var ratio = StallPage.pixelRatio();
      // Without a ResizeObserver nothing would tell of a change: read it every frame then.
      var rect = StallPage.canvasRect;
      if (!rect) {
        var read = canvas.getBoundingClientRect();
        rect = { width: read.width, height: read.height };
        if (window.ResizeObserver) StallPage.canvasRect = rect;
      }
      w = Math.max(1, Math.round(rect.width * ratio));
      h = Math.max(1, Math.round(rect.height * ratio));
      if (canvas.width !== w) canvas.width = w;
      if (canvas.height !== h) canvas.height = h;
    }
    HEAP32[wPtr >> 2] = w;
    HEAP32[hPtr >> 2] = h;
  },

  // The safe-area insets (left, top, right, bottom) in canvas pixels, as four floats.
  stall_page_safe_area__deps: ['$StallPage'],
  stall_page_safe_area: function(insetsPtr) {
    if (StallPage.safeAreaStale) StallPage.readSafeArea();
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var scale = StallPage.pixelRatio();
    // The size read for this frame: asking the canvas would be a layout query every frame.
    var rect = StallPage.canvasRect;
    if (canvas && rect && rect.width > 0) scale = canvas.width / rect.width;
    else if (canvas && canvas.clientWidth > 0) scale = canvas.width / canvas.clientWidth;
    var base = insetsPtr >> 2;
    for (var i = 0; i < 4; ++i) HEAPF32[base + i] = StallPage.safeArea[i] * scale;
  },

  stall_page_paused__deps: ['$StallPage'],
  stall_page_paused: function() { return StallPage.paused ? 1 : 0; },

  stall_page_resumes__deps: ['$StallPage'],
  stall_page_resumes: function() { return StallPage.resumes; },

  stall_page_ready__deps: ['$StallPage'],
  stall_page_ready: function() { StallPage.ready(); },

  stall_page_flag__deps: ['$StallPage'],
  stall_page_flag: function(namePtr) { return StallPage.flag(UTF8ToString(namePtr)) ? 1 : 0; },

  stall_page_notice__deps: ['$StallPage'],
  stall_page_notice: function(topicPtr, textPtr) {
    StallPage.notice(UTF8ToString(topicPtr), UTF8ToString(textPtr));
  },

  stall_page_keep_awake__deps: ['$StallPage'],
  stall_page_keep_awake: function(awake) {
    StallPage.wakeWanted = !!awake;
    if (awake) StallPage.requestWake();
    else StallPage.releaseWake();
  },

  stall_page_now_ms: function() { return performance.now(); },

  stall_page_pace__deps: ['$StallPage'],
  stall_page_pace: function(idle) { StallPage.pace(idle); },

  // Module.stallRunScript(text) -> {exit, out, err}: a script of the simulator's language, for tests and tools.
  stall_page_offer_scripts: function() {
    Module['stallRunScript'] = function(text) {
      text = String(text);
      var size = lengthBytesUTF8(text) + 1;
      var p = _malloc(size);
      stringToUTF8(text, p, size);
      try {
        return JSON.parse(UTF8ToString(Module['_stall_run_script'](p)));
      } finally {
        _free(p);
      }
    };
  },
});

// The page around the game for WebApp and WebDevice: canvas backing size at the device pixel
// ratio, whether the page is hidden, the address's flags, notices shown to the player on the
// page, and the Screen Wake Lock. Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallPage: {
    wakeWanted: false,
    wakeLock: null,
    notices: {},
    requestWake: function() {
      if (!StallPage.wakeWanted || StallPage.wakeLock || document.hidden) return;
      if (!navigator.wakeLock || !navigator.wakeLock.request) return;
      navigator.wakeLock.request('screen').then(function(lock) {
        StallPage.wakeLock = lock;
        lock.addEventListener('release', function() { StallPage.wakeLock = null; });
        if (!StallPage.wakeWanted) StallPage.releaseWake();
      }, function(e) { console.warn('screen wake lock refused: ' + e); });
    },
    releaseWake: function() {
      if (StallPage.wakeLock) {
        var lock = StallPage.wakeLock;
        StallPage.wakeLock = null;
        lock.release().catch(function() {});
      }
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
  },
  $StallPage__postset:
    'document.addEventListener("visibilitychange", function() {' +
    '  if (!document.hidden) StallPage.requestWake();' +
    '});' +
    'Module["stallNotice"] = function(topic, text) { StallPage.notice(topic, text); };',

  // Sizes the canvas's backing store to its shown size times the device pixel ratio.
  stall_page_canvas_size__deps: ['$StallPage'],
  stall_page_canvas_size: function(wPtr, hPtr) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var w = 0, h = 0;
    if (canvas) {
      var ratio = window.devicePixelRatio || 1;
      var rect = canvas.getBoundingClientRect();
      w = Math.max(1, Math.round(rect.width * ratio));
      h = Math.max(1, Math.round(rect.height * ratio));
      if (canvas.width !== w) canvas.width = w;
      if (canvas.height !== h) canvas.height = h;
    }
    HEAP32[wPtr >> 2] = w;
    HEAP32[hPtr >> 2] = h;
  },

  stall_page_hidden: function() { return document.hidden ? 1 : 0; },

  stall_page_flag: function(namePtr) {
    var name = UTF8ToString(namePtr);
    return new URLSearchParams(location.search).has(name) ? 1 : 0;
  },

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

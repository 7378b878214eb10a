// IndexedDB behind WebStore. The whole save is read into memory before main() runs; each batch
// of writes the store hands over is one IndexedDB transaction, committed with strict durability,
// one at a time in order, so IndexedDB always holds the save as of a whole operation. A refused
// batch stops the game (the frame loop paused, the page covered, the player told) and is written
// again until it fits; later batches wait behind it, so nothing is written half or out of order.
// No storage at all is shown on the page. Knows nothing of the game's keys.
mergeInto(LibraryManager.library, {
  $StallStore: {
    dbName: 'stallstream',
    storeName: 'save',
    db: null,
    loaded: [],      // [key, type, value text] read at start
    staged: [],      // ops waiting for the next commit: [key, type, value] or [key] to delete
    unsaved: [],     // ops of commits that failed, written again while the game is stopped
    waiting: [],     // batches behind the transaction in flight, each its own transaction
    inFlight: false,
    stopped: false,
    cover: null,     // the page's cover while the game is stopped
    retryMs: 500,
    pending: 0,      // transactions not yet complete
    unavailable: '',
    show: function(topic, text) {
      if (Module['stallNotice']) Module['stallNotice'](topic, text);
      if (text) console.error(text);
    },
    open: function(done) {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function(granted) {
          if (!granted) console.warn('storage may be cleared by the browser (persistence not granted)');
        }, function() {});
      }
      var fail = function(why) {
        StallStore.unavailable = why;
        StallStore.show('save', '저장할 수 없습니다: 이 브라우저의 저장 공간을 쓸 수 없어 진행이 남지 않습니다 ' +
                        '(Saving is unavailable: ' + why + ')');
        done();
      };
      var request;
      try {
        request = indexedDB.open(StallStore.dbName, 1);
      } catch (e) {
        fail(String(e));
        return;
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(StallStore.storeName); };
      request.onerror = function() { fail(String(request.error)); };
      request.onblocked = function() { fail('the save is held by another tab'); };
      request.onsuccess = function() {
        var db = request.result;
        var tx = db.transaction(StallStore.storeName, 'readonly');
        var store = tx.objectStore(StallStore.storeName);
        var keys = store.getAllKeys();
        var values = store.getAll();
        tx.oncomplete = function() {
          StallStore.db = db;
          for (var i = 0; i < keys.result.length; ++i) {
            var v = values.result[i] || {};
            StallStore.loaded.push([String(keys.result[i]), v.t | 0, String(v.v)]);
          }
          done();
        };
        tx.onerror = function() { fail(String(tx.error)); };
      };
    },
    commit: function() {
      var ops = StallStore.staged;
      StallStore.staged = [];
      if (ops.length === 0) return;
      if (!StallStore.db) {
        StallStore.unsaved = StallStore.unsaved.concat(ops);
        return;
      }
      if (StallStore.inFlight || StallStore.stopped) StallStore.waiting.push(ops);
      else StallStore.send(ops);
    },
    send: function(ops) {
      var tx;
      try {
        tx = StallStore.db.transaction(StallStore.storeName, 'readwrite', { durability: 'strict' });
        var store = tx.objectStore(StallStore.storeName);
        for (var i = 0; i < ops.length; ++i) {
          if (ops[i].length === 1) store.delete(ops[i][0]);
          else store.put({ t: ops[i][1], v: ops[i][2] }, ops[i][0]);
        }
      } catch (e) {
        StallStore.failed(ops, e);
        return;
      }
      StallStore.inFlight = true;
      StallStore.pending++;
      tx.oncomplete = function() {
        StallStore.pending--;
        StallStore.inFlight = false;
        if (StallStore.stopped) StallStore.resume();
        var next = StallStore.waiting.shift();
        if (next) StallStore.send(next);
      };
      tx.onabort = function() {
        StallStore.pending--;
        StallStore.inFlight = false;
        StallStore.failed(ops, tx.error);
      };
      tx.commit && tx.commit();
    },
    failed: function(ops, error) {
      // The refused batch and every batch behind it wait, in order, until the refused one fits.
      StallStore.unsaved = ops.concat(StallStore.unsaved);
      var full = error && error.name === 'QuotaExceededError';
      StallStore.show('save-failed', (full
        ? '저장 공간이 가득 차서 진행을 저장하지 못했습니다. 공간을 비워 주세요 (Storage is full: progress is not saved)'
        : '진행을 저장하지 못했습니다 (Saving failed: ' + (error ? error.name + ' ' + error.message : 'unknown') + ')') +
        ' — 저장될 때까지 게임을 멈춥니다 (the game waits until it is saved)');
      StallStore.stop();
      setTimeout(StallStore.retry, StallStore.retryMs);
    },
    retry: function() {
      var ops = StallStore.unsaved;
      StallStore.unsaved = [];
      if (ops.length === 0) StallStore.resume();
      else StallStore.send(ops);
    },
    stop: function() {
      if (StallStore.stopped) return;
      StallStore.stopped = true;
      if (Module['pauseMainLoop']) Module['pauseMainLoop']();
      // Taps on a stopped game would wait in the queue and land all at once afterwards.
      var cover = document.createElement('div');
      cover.id = 'save-stopped';
      cover.setAttribute('role', 'alertdialog');
      cover.style.cssText = 'position:fixed;inset:0;z-index:2147483647;display:flex;align-items:center;' +
        'justify-content:center;padding:2em;background:rgba(0,0,0,0.72);color:#fff;font:bold 18px sans-serif;' +
        'text-align:center;touch-action:none';
      cover.textContent = '저장하지 못해 게임을 멈췄어요. 저장 공간을 비우면 이어서 할 수 있어요.';
      var stopEvent = function(e) { e.preventDefault(); e.stopPropagation(); };
      ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup', 'click'].forEach(function(t) {
        cover.addEventListener(t, stopEvent, { passive: false });
      });
      document.body.appendChild(cover);
      StallStore.cover = cover;
    },
    resume: function() {
      StallStore.stopped = false;
      if (StallStore.cover) StallStore.cover.remove();
      StallStore.cover = null;
      StallStore.show('save-failed', '');
      if (Module['resumeMainLoop']) Module['resumeMainLoop']();
    },
  },
  $StallStore__postset:
    'addOnPreRun(function() {' +
    '  addRunDependency("stall-save");' +
    '  StallStore.open(function() { removeRunDependency("stall-save"); });' +
    '});' +
    'Module["stallSavePending"] = function() {' +
    '  return StallStore.pending + StallStore.unsaved.length + StallStore.waiting.length;' +
    '};' +
    'Module["stallSaveStopped"] = function() { return StallStore.stopped; };',

  // The save as read at start, as JSON [[key, type, value text], ...], in malloc'd memory.
  stall_store_snapshot__deps: ['$StallStore', 'malloc'],
  stall_store_snapshot: function() {
    var text = JSON.stringify(StallStore.loaded);
    StallStore.loaded = [];
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (ptr) stringToUTF8(text, ptr, size);
    return ptr;
  },

  stall_store_available__deps: ['$StallStore'],
  stall_store_available: function() { return StallStore.unavailable ? 0 : 1; },

  stall_store_stage_put__deps: ['$StallStore'],
  stall_store_stage_put: function(keyPtr, type, valuePtr) {
    StallStore.staged.push([UTF8ToString(keyPtr), type, UTF8ToString(valuePtr)]);
  },

  stall_store_stage_delete__deps: ['$StallStore'],
  stall_store_stage_delete: function(keyPtr) { StallStore.staged.push([UTF8ToString(keyPtr)]); },

  stall_store_commit__deps: ['$StallStore'],
  stall_store_commit: function() { StallStore.commit(); },
});

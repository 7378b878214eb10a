// The player's save files and the save's backups in the browser. Export is a download, or the
// phone's share sheet where the browser can share files; import is the file picker; backups are
// save-file texts in an IndexedDB database of their own ("stallstream-backups"), read in full
// before main() like the save. Knows nothing of what the texts hold.
mergeInto(LibraryManager.library, {
  $StallFiles: {
    dbName: 'stallstream-backups',
    storeName: 'backups',
    db: null,
    loaded: [],     // [id, text] read at start
    picked: null,   // {name, text, error} waiting for the game
    offered: null,  // the last file handed out {name, text, how}: for tests and the page
    open: function(done) {
      var request;
      try {
        request = indexedDB.open(StallFiles.dbName, 1);
      } catch (e) {
        console.warn('backups are kept for this visit only: ' + e);
        done();
        return;
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(StallFiles.storeName); };
      request.onerror = function() { console.warn('backups are kept for this visit only: ' + request.error); done(); };
      request.onblocked = function() { done(); };
      request.onsuccess = function() {
        var db = request.result;
        var tx = db.transaction(StallFiles.storeName, 'readonly');
        var store = tx.objectStore(StallFiles.storeName);
        var keys = store.getAllKeys();
        var values = store.getAll();
        tx.oncomplete = function() {
          StallFiles.db = db;
          for (var i = 0; i < keys.result.length; ++i) StallFiles.loaded.push([String(keys.result[i]), String(values.result[i])]);
          done();
        };
        tx.onerror = function() { done(); };
      };
    },
    write: function(id, text) {
      if (!StallFiles.db) return;
      try {
        var tx = StallFiles.db.transaction(StallFiles.storeName, 'readwrite', { durability: 'strict' });
        if (text === null) tx.objectStore(StallFiles.storeName).delete(id);
        else tx.objectStore(StallFiles.storeName).put(text, id);
        tx.onabort = function() { console.warn('a backup could not be written: ' + tx.error); };
      } catch (e) {
        console.warn('a backup could not be written: ' + e);
      }
    },
    download: function(name, text) {
      var url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    },
    // True when the share sheet was asked; the tap that asked is still the player's gesture.
    share: function(name, text) {
      if (!navigator.share || !navigator.canShare || typeof File === 'undefined') return false;
      var file = new File([text], name, { type: 'text/plain' });
      if (!navigator.canShare({ files: [file] })) return false;
      navigator.share({ files: [file], title: name }).catch(function(e) {
        // The player closing the sheet is an answer; anything else falls back to a download.
        if (!e || e.name !== 'AbortError') StallFiles.download(name, text);
      });
      return true;
    },
    pick: function() {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.txt,text/plain';
      input.style.display = 'none';
      input.onchange = function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        if (file.size > 4 * 1024 * 1024) {
          StallFiles.picked = { name: file.name, text: '', error: file.name + ' is too large to be a save file' };
          return;
        }
        file.text().then(function(text) {
          StallFiles.picked = { name: file.name, text: text, error: '' };
        }, function(e) {
          StallFiles.picked = { name: file.name, text: '', error: 'cannot read ' + file.name + ' (' + e + ')' };
        });
      };
      document.body.appendChild(input);
      input.click();
    },
  },
  $StallFiles__postset:
    'addOnPreRun(function() {' +
    '  addRunDependency("stall-backups");' +
    '  StallFiles.open(function() { removeRunDependency("stall-backups"); });' +
    '});' +
    'Module["stallLastOffered"] = function() { return StallFiles.offered; };',

  // The backups as read at start, as JSON [[id, text], ...], in malloc'd memory.
  stall_backups_snapshot__deps: ['$StallFiles', 'malloc'],
  stall_backups_snapshot: function() {
    var text = JSON.stringify(StallFiles.loaded);
    StallFiles.loaded = [];
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (ptr) stringToUTF8(text, ptr, size);
    return ptr;
  },

  stall_backup_put__deps: ['$StallFiles'],
  stall_backup_put: function(idPtr, textPtr) { StallFiles.write(UTF8ToString(idPtr), UTF8ToString(textPtr)); },

  stall_backup_drop__deps: ['$StallFiles'],
  stall_backup_drop: function(idPtr) { StallFiles.write(UTF8ToString(idPtr), null); },

  // 1: the share sheet, 0: a download.
  stall_file_offer__deps: ['$StallFiles'],
  stall_file_offer: function(namePtr, textPtr) {
    var name = UTF8ToString(namePtr);
    var text = UTF8ToString(textPtr);
    var shared = false;
    try {
      shared = StallFiles.share(name, text);
    } catch (e) {
      shared = false;
    }
    if (!shared) StallFiles.download(name, text);
    StallFiles.offered = { name: name, text: text, how: shared ? 'share' : 'download' };
    return shared ? 1 : 0;
  },

  stall_file_pick__deps: ['$StallFiles'],
  stall_file_pick: function() { StallFiles.picked = null; StallFiles.pick(); },

  // The picked file as JSON {name, text, error} in malloc'd memory, once; 0 while there is none.
  stall_file_take_picked__deps: ['$StallFiles', 'malloc'],
  stall_file_take_picked: function() {
    if (!StallFiles.picked) return 0;
    var text = JSON.stringify(StallFiles.picked);
    StallFiles.picked = null;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (ptr) stringToUTF8(text, ptr, size);
    return ptr;
  },
});

// The lasting storage of the data folder (the save file and the stored settings). Every write is
// one snapshot of the whole folder with a generation number. It is written at once to
// localStorage (synchronous: a reload or a closed tab right after a save keeps it) and then to
// IndexedDB (the copy that survives a full or cleared localStorage). At start the newest
// readable snapshot is put back. A tab whose generation is behind the stored one saves nothing
// more: another tab has played on. Problems are shown on the page in both languages.
(function () {
  var DATA = Module['watersortDataDir'];  // the game's data folder (web/pre.js)
  var LOCAL_KEY = 'watersort-data';
  var DB_NAME = 'watersort', DB_STORE = 'data', DB_KEY = 'folder';

  var page = window.watersort;
  var storage = page.storage = {
    problem: null,     // null, 'unreadable', 'stale', 'unavailable' or 'failing' (see NOTICES)
    generation: 0,     // of the snapshot this tab started from or wrote last
    source: null,      // where the snapshot put back at start came from
    localOk: false,    // the last synchronous copy was written
  };
  var db = null;       // the open IndexedDB, null when there is none
  var dbFailed = false;  // the last IndexedDB copy failed
  var refused = null;  // 'unreadable' or 'stale': nothing is stored for the rest of this run

  var NOTICES = {
    unreadable: ['无法读取此浏览器中保存的进度。它原样保留,本次游戏不会保存任何内容;请重新加载页面再试。',
                 'The saved game cannot be read from this browser\'s storage. It is kept as it is and this session saves nothing; reload the page to try again.'],
    stale: ['游戏已在另一个标签页中保存。此标签页不再保存;请重新加载页面,从最新的进度继续。',
            'This game was saved in another tab. This tab saves nothing more; reload the page to go on from the newest progress.'],
    unavailable: ['此浏览器不为本页面保存数据:关闭页面后进度将丢失。',
                  'This browser keeps no storage for this page: the progress is lost when the page is closed.'],
    failing: ['无法在此浏览器中保存进度(存储空间已满或出错):关闭页面后进度将丢失。可以继续游戏。',
              'The progress cannot be stored in this browser (its storage is full or failing): it is lost when the page is closed. You can keep playing.'],
  };

  function showProblem() {
    var problem = refused || storage.problem;
    storage.problem = problem;
    var notice = document.getElementById('storage-notice');
    if (!notice) return;
    notice.hidden = !problem;
    if (!problem) return;
    notice.querySelector('[lang=zh]').textContent = NOTICES[problem][0];
    notice.querySelector('[lang=en]').textContent = NOTICES[problem][1];
    notice.querySelector('[data-reload]').hidden = problem !== 'unreadable' && problem !== 'stale';
  }

  function refuse(why, detail) {
    if (refused) return;
    refused = why;
    console.error('[error] nothing more is stored in this browser this session: ' + detail);
    showProblem();
  }

  function localStore() {
    try { return window.localStorage || null; } catch (e) { return null; }  // denied by the browser
  }

  function bytesToBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function base64ToBytes(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // Every file of the data folder but the temporary ones of a write in progress.
  function folderFiles(dir, prefix, out) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..' || /\.tmp$/.test(name)) return;
      var path = dir + '/' + name, mode = FS.stat(path).mode;
      if (FS.isDir(mode)) folderFiles(path, prefix + name + '/', out);
      else if (FS.isFile(mode)) out[prefix + name] = bytesToBase64(FS.readFile(path));
    });
    return out;
  }

  function putBack(snapshot) {
    Object.keys(snapshot.files).forEach(function (name) {
      var path = DATA + '/' + name;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, base64ToBytes(snapshot.files[name]));
    });
  }

  function isSnapshot(value) {
    return value && typeof value.generation === 'number' && value.files && typeof value.files === 'object';
  }

  // The synchronous copy: undefined when there is none, null when it cannot be read.
  function readLocal() {
    var local = localStore();
    if (!local) return undefined;
    var text;
    try { text = local.getItem(LOCAL_KEY); } catch (e) { return null; }
    if (text === null) return undefined;
    try {
      var snapshot = JSON.parse(text);
      if (isSnapshot(snapshot)) return snapshot;
    } catch (e) { /* reported below */ }
    console.warn('[warning] the copy of the game in localStorage is damaged; it is not used');
    return undefined;
  }

  // The IndexedDB copy, to done(error, snapshot or undefined); no IndexedDB at all is no error.
  function readDatabase(done) {
    var factory;
    try { factory = window.indexedDB; } catch (e) { factory = null; }
    if (!factory) { done(null, undefined); return; }
    var finished = false;
    function finish(err, snapshot) { if (!finished) { finished = true; done(err, snapshot); } }
    var open;
    try { open = factory.open(DB_NAME, 1); } catch (e) { finish(e); return; }
    open.onupgradeneeded = function () { open.result.createObjectStore(DB_STORE); };
    open.onblocked = function () { finish(new Error('the database is held by an older page')); };
    open.onerror = function () { finish(open.error || new Error('the database cannot be opened')); };
    open.onsuccess = function () {
      var opened = open.result;
      try {
        var get = opened.transaction(DB_STORE, 'readonly').objectStore(DB_STORE).get(DB_KEY);
        get.onerror = function () { finish(get.error || new Error('the copy cannot be read')); };
        get.onsuccess = function () {
          db = opened;
          // Another page asking for a newer version gets it: this one has nothing to migrate.
          db.onversionchange = function () { db.close(); db = null; };
          finish(null, isSnapshot(get.result) ? get.result : undefined);
        };
      } catch (e) { finish(e); }
    };
  }

  // The database is asked as the page loads, while the game's code downloads and compiles (on a
  // first visit opening it takes tens of milliseconds); its answer is used before the game starts.
  var databaseRead = null;      // {err, stored} once read
  var whenDatabaseRead = null;  // what waits for it
  readDatabase(function (err, stored) {
    databaseRead = { err: err, stored: stored };
    if (whenDatabaseRead) whenDatabaseRead();
  });

  // Before the game starts: the newest copy goes back into the data folder.
  function restore(err, stored) {
    var local = readLocal();
    // A synchronous copy is written before every database copy and removed when its own write
    // fails, so while there is one it is the newest; the higher generation wins all the same.
    var newest = local;
    if (stored && (!newest || stored.generation > newest.generation)) newest = stored;
    var putBackError = null;
    if (newest) {
      try {
        putBack(newest);
        storage.generation = newest.generation;
        storage.source = newest === local ? 'localStorage' : 'indexedDB';
      } catch (e) { putBackError = e; }
    }
    if (putBackError) {
      refuse('unreadable', 'the stored game cannot be put back: ' + putBackError);
    } else if (err && !local) {
      refuse('unreadable', 'the stored game cannot be read from this browser: ' + err);
    } else if (local === null && !stored) {
      refuse('unreadable', 'the stored game cannot be read from localStorage');
    } else if (!db && !localStore()) {
      storage.problem = 'unavailable';
      console.error('[error] this browser offers no storage to this page: the game is not kept');
    }
    if (err && local) console.warn('[warning] the IndexedDB copy cannot be read (' + err + '); the localStorage copy is newer');
    showProblem();
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(DATA);
    if (databaseRead) {
      restore(databaseRead.err, databaseRead.stored);
      return;
    }
    addRunDependency('watersort-storage');
    whenDatabaseRead = function () {
      restore(databaseRead.err, databaseRead.stored);
      removeRunDependency('watersort-storage');
    };
  });

  // Another tab stored a newer game: this one would overwrite it.
  window.addEventListener('storage', function (e) {
    if (e.key !== LOCAL_KEY || e.newValue === null) return;
    try {
      var generation = JSON.parse(e.newValue).generation;
      if (generation > storage.generation) refuse('stale', 'another tab stored generation ' + generation);
    } catch (err) { /* not ours to judge */ }
  });

  // One database copy at a time, the newest queued: each is the whole folder.
  var writing = false, queued = null;
  function writeDatabase(snapshot) {
    if (!db) return;
    page.storing = true;
    if (writing) { queued = snapshot; return; }
    writing = true;
    var failure = null, stale = false, tx;
    function done() {
      writing = false;
      if (stale) {
        refuse('stale', 'another tab stored a newer game in IndexedDB');
      } else if (failure) {
        page.persistErrors++;
        dbFailed = true;
        console.error('[error] the game cannot be stored in this browser\'s IndexedDB: ' + failure);
      } else {
        page.persisted++;
        dbFailed = false;
      }
      judgeWrites();
      if (queued && !refused) { var next = queued; queued = null; writeDatabase(next); }
      else { queued = null; page.storing = false; }
    }
    try {
      tx = db.transaction(DB_STORE, 'readwrite');
      var store = tx.objectStore(DB_STORE);
      var get = store.get(DB_KEY);
      get.onsuccess = function () {
        // Checked and written in one transaction: no other tab writes in between.
        if (isSnapshot(get.result) && get.result.generation >= snapshot.generation) { stale = true; tx.abort(); return; }
        try { store.put(snapshot, DB_KEY); } catch (e) { failure = e; tx.abort(); }
      };
    } catch (e) {
      failure = e;
      done();
      return;
    }
    tx.oncomplete = done;
    tx.onabort = function () { failure = failure || tx.error || (stale ? null : new Error('the copy was aborted')); done(); };
  }

  // Whether the newest save is kept anywhere.
  function judgeWrites() {
    if (refused) return;
    var kept = storage.localOk || (db && !dbFailed);
    var problem = kept ? null : (!db && !localStore() ? 'unavailable' : 'failing');
    if (problem !== storage.problem) { storage.problem = problem; showProblem(); }
  }

  // Called by the game after every file of the data folder was replaced: 0 when the snapshot was
  // taken for storing, else why not (1 the stored game could not be read at start, 2 another tab
  // stored a newer one, 3 no storage took it).
  Module['watersortStore'] = function () {
    if (refused) return refused === 'unreadable' ? 1 : 2;
    var local = localStore(), seen;
    if (local) {
      try { seen = JSON.parse(local.getItem(LOCAL_KEY)); } catch (e) { seen = null; }
      if (isSnapshot(seen) && seen.generation > storage.generation) {
        refuse('stale', 'another tab stored generation ' + seen.generation);
        return 2;
      }
    }
    var snapshot = { generation: storage.generation + 1, savedAt: Date.now(), files: folderFiles(DATA, '', {}) };
    storage.generation = snapshot.generation;
    storage.localOk = false;
    if (local) {
      try {
        local.setItem(LOCAL_KEY, JSON.stringify(snapshot));
        storage.localOk = true;
      } catch (e) {
        // An older copy left behind would win over the database's newer ones at the next start.
        try { local.removeItem(LOCAL_KEY); } catch (ignored) { /* nothing more to do */ }
        console.error('[error] the game cannot be stored in this browser\'s localStorage: ' + e);
      }
    }
    writeDatabase(snapshot);
    judgeWrites();
    return storage.localOk || db ? 0 : 3;
  };
})();

// The page's side of the browser build, run before the game's own code: where the game finds its
// files, its lasting storage, and what it tells the page (window.watersort).
(function () {
  var DATA = '/data';
  var page = {
    state: null,         // the game's report (app/web/BrowserReport): pages, level, bottles
    pagesSeen: [],       // every page id the report has shown open, in the order first seen
    persisted: 0,        // copies of the data folder into IndexedDB that finished
    persistErrors: 0,
    storing: false,      // a copy is running or queued
    firstFrameMs: null,  // performance.now() when the first frame was drawn
    ended: null,         // the exit code, once the game has quit
    log: []              // the game's log lines, the newest 500
  };
  window.watersort = page;

  var args = ['--data-dir', DATA];
  // ?lang=en|zh picks the language over the browser's; ?debug opens the debug console.
  var query = new URLSearchParams(window.location.search);
  var lang = query.get('lang');
  if (lang === 'en' || lang === 'zh') args.push('--lang', lang);
  if (query.has('debug')) args.push('--debug');
  Module['arguments'] = args;

  function logLine(text) {
    page.log.push(text);
    if (page.log.length > 500) page.log.shift();
    if (page.firstFrameMs === null && text.indexOf('first frame drawn') >= 0) page.firstFrameMs = performance.now();
    if (/^\[(error|exception|assert)\]/.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  }
  Module['print'] = logLine;
  Module['printErr'] = logLine;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['WATERSORT_FONT'] = '/fonts/watersort.ttf';
    // The save file and the stored settings: read back from IndexedDB before the game starts.
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('watersort-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('[error] the stored game cannot be read from this browser: ' + err);
      removeRunDependency('watersort-storage');
    });
  });

  // One copy at a time (IDBFS allows no more); a write during a copy gets a copy of its own.
  var copying = false, again = false;
  Module['watersortPersist'] = function () {
    page.storing = true;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) {
        page.persistErrors++;
        console.error('[error] the game cannot be stored in this browser: ' + err);
      } else {
        page.persisted++;
      }
      if (again) { again = false; Module['watersortPersist'](); } else { page.storing = false; }
    });
  };

  Module['watersortReport'] = function (text) {
    page.state = JSON.parse(text);
    page.state.pages.forEach(function (p) { if (page.pagesSeen.indexOf(p.id) < 0) page.pagesSeen.push(p.id); });
  };

  Module['onGameEnded'] = function (code) {
    page.ended = code;
    var status = document.getElementById('status');
    if (status) {
      status.textContent = code === 0 ? 'The game has ended. Reload the page to play again.'
                                      : 'The game stopped with an error (' + code + '). Reload the page to try again.';
      status.hidden = false;
    }
  };
})();

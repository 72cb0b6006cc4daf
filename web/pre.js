// The page's side of the browser build, run before the game's own code: where the game finds its
// files and what it tells the page (window.watersort). web/storage.js keeps the data folder.
(function () {
  var DATA = '/data';
  var page = {
    state: null,         // the game's report (app/web/BrowserReport): pages, level, bottles
    pagesSeen: [],       // every page id the report has shown open, in the order first seen
    persisted: 0,        // copies of the data folder into IndexedDB that finished
    persistErrors: 0,
    storing: false,      // a copy is running or queued
    storage: null,       // how the progress is kept (web/storage.js)
    firstFrameMs: null,  // performance.now() when the first frame was drawn
    ended: null,         // the exit code, once the game has quit
    log: []              // the game's log lines, the newest 500, without the record's contents
  };
  window.watersort = page;

  // The game's own lines too: the page's log (window.watersort.log) is what scripts and a
  // developer read; the record's contents never reach it (below), nor any level it shows.
  var args = ['--data-dir', DATA, '--log-level', 'info'];
  // ?lang=en|zh picks the language over the browser's; ?debug opens the debug console of a page
  // built with it (the game ignores it otherwise).
  var query = new URLSearchParams(window.location.search);
  var lang = query.get('lang');
  if (lang === 'en' || lang === 'zh') args.push('--lang', lang);
  if (query.has('debug')) args.push('--debug');
  Module['arguments'] = args;
  Module['watersortDataDir'] = DATA;

  // The line after a save or load marker is the whole record: it stays out of the page's log and
  // the console, where any script on the page or a curious player would read it.
  var recordNext = false;
  function logLine(text) {
    if (recordNext) text = '(the record, not shown here)';
    recordNext = /===(Save|Load)Game===/.test(text);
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
  Module['preRun'].push(function () { ENV['WATERSORT_FONT'] = '/fonts/watersort.ttf'; });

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

// Shared by the browser tests: the page served on 127.0.0.1, Debian's Chromium driven by
// playwright-core, and touches on the game's canvas at the points the game reports
// (window.watersort.state, app/web/BrowserReport).
'use strict';
const { spawn } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const sourceRoot = path.resolve(__dirname, '..', '..');
const webRoot = process.env.WATERSORT_WEB_ROOT || path.join(sourceRoot, 'build-web');

// The page's own server (web/serve.py) on a free port, serving the build (or the given folder).
async function servePage(root = webRoot) {
  const server = spawn('python3', [path.join(sourceRoot, 'web', 'serve.py'), root, '0'], {
    env: { ...process.env, WATERSORT_SERVE_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py exited with ${code}`)));
  });
  return { url, stop: () => server.kill() };
}

// Chromium with a new empty profile, touch input and a phone-shaped window smaller than the
// game's canvas, so touches go through the page's scaling as a phone's would.
async function launchBrowser() {
  const executablePath = process.env.CHROMIUM;
  if (!executablePath) throw new Error('CHROMIUM names no browser');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'watersort-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: [
      '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
    viewport: { width: 450, height: 800 },
    hasTouch: true,
    isMobile: false,
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Keeps what the page says that a test must not miss: uncaught errors and the game's error lines.
function watchPage(page) {
  const problems = [];
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('console', (msg) => {
    if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
  });
  return problems;
}

async function state(page) {
  return page.evaluate(() => window.watersort && window.watersort.state);
}

// Polls the page until check(watersort) is truthy; the failure says what the page showed last.
async function waitFor(page, what, check, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    try {
      last = await page.evaluate(() => window.watersort && {
        state: window.watersort.state, persisted: window.watersort.persisted, storing: window.watersort.storing,
        storage: window.watersort.storage, pagesSeen: window.watersort.pagesSeen, ended: window.watersort.ended,
        firstFrameMs: window.watersort.firstFrameMs,
      });
    } catch (err) {
      // A page being reloaded has no page to ask for a moment.
      if (!/Execution context was destroyed|navigat/i.test(err.message)) throw err;
      last = null;
    }
    let value = null;
    try {
      value = last && check(last);
    } catch (err) {
      // A page still loading has no state yet.
      if (!(err instanceof TypeError)) throw err;
    }
    if (value) return value;
    if (Date.now() > until) {
      const shown = last && last.state ? { top: last.state.top, level: last.state.level, open: last.state.pages.map((p) => p.id) } : last;
      throw new Error(`timed out waiting for ${what}; the page showed ${JSON.stringify(shown)}`);
    }
    await page.waitForTimeout(100);
  }
}

// As the browser does when the tab is switched away from or closed: the game saves at once.
async function hideTab(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// A point the game reported (fractions of its canvas) in the page's coordinates.
async function pagePoint(page, point) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + point.x * box.width, y: box.y + point.y * box.height };
}

async function touch(page, point) {
  const p = await pagePoint(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

// A mouse click, as on a desktop browser.
async function click(page, point) {
  const p = await pagePoint(page, point);
  await page.mouse.click(p.x, p.y);
}

// The named button of the open page, once a touch at its centre reaches it.
async function waitForButton(page, pageId, name) {
  return waitFor(page, `${name} on ${pageId}`, (w) => {
    const open = w.state && w.state.pages.find((p) => p.id === pageId);
    const button = open && open.buttons.find((b) => b.name === name && b.interactable && b.reachable);
    return button || null;
  });
}

// The colour the player sees at a point (fractions of the canvas), read off a screenshot: the
// page decodes the PNG itself, since a WebGL canvas keeps no pixels once it is composited.
async function shownColour(page, point) {
  const p = await pagePoint(page, point);
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ png, x, y }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const [r, g, b] = context.getImageData(Math.round(x * devicePixelRatio), Math.round(y * devicePixelRatio), 1, 1).data;
    return { r, g, b };
  }, { png, x: p.x, y: p.y });
}

// The solution of the level at this index of the level list.
function levelSolution(index) {
  const db = JSON.parse(fs.readFileSync(path.join(sourceRoot, 'content', 'puzzle_database.json'), 'utf8'));
  const level = db.LevelData[index];
  // "0>1,2>0": pour bottle 0 into 1, then 2 into 0.
  return {
    bottles: level.BottleData.length + (level.EmptyBottleCount || 0),  // the filled ones and the empty ones
    moves: level.Solution.trim().split(/[,\s]+/).map((m) => m.split('>').map(Number)),
  };
}

function firstLevelSolution() {
  return levelSolution(0);
}

// From the page's first load to the main page: the consent when it is asked, then the start page.
async function startGame(page) {
  const first = await waitFor(page, 'the consent or the start page', (w) => w.state &&
    w.state.pages.some((p) => p.buttons.some((x) => (x.name === 'AgreeButton' || x.name === 'StartButton') && x.interactable && x.reachable)) && w.state, 120000);
  if (first.pages.some((p) => p.id === 'Protocal')) await touch(page, await waitForButton(page, 'Protocal', 'AgreeButton'));
  await touch(page, await waitForButton(page, 'Start', 'StartButton'));
  return waitFor(page, 'the main page', (w) => w.state.top === 'Main' && w.state.bottles.length > 0 && w.state);
}

// Pours the current level's solution by touch; returns once its last pour has been made.
async function solveLevel(page) {
  const shown = await waitFor(page, 'the main page', (w) => w.state.top === 'Main' && w.state);
  const solution = levelSolution(shown.levelIndex);
  await waitFor(page, 'the level on the board', (w) => w.state.bottles.length === solution.bottles);
  for (const [from, to] of solution.moves) {
    let s = await waitFor(page, 'the board at rest', (w) => w.state.boardAtRest && w.state, 20000);
    await touch(page, s.bottles[from]);
    await waitFor(page, `bottle ${from} lifted`, (w) => w.state.bottles[from].selected, 10000);
    s = await state(page);
    await touch(page, s.bottles[to]);
    await waitFor(page, `bottle ${from} poured into ${to}`, (w) => !w.state.bottles.some((x) => x.selected), 10000);
  }
}

// The first level won, its red envelope taken: the level's settle page with its Next button.
async function winFirstLevel(page) {
  await solveLevel(page);
  await waitFor(page, 'the red envelope', (w) => w.state.top === 'RedEnvelope');
  await touch(page, await waitForButton(page, 'RedEnvelope', 'GetRewardButton'));
  return waitForButton(page, 'Settle', 'NextLevelButton');
}

// The build's save key, which the tests use to read what the page stored.
function saveKey() {
  const cache = fs.readFileSync(path.join(webRoot, 'game', 'CMakeCache.txt'), 'utf8');
  const m = cache.match(/^WATERSORT_SAVE_KEY:STRING=(.*)$/m);
  if (!m) throw new Error('no WATERSORT_SAVE_KEY in the web build\'s cache');
  return m[1];
}

// The save file of a stored snapshot of the data folder, decrypted: the record as JSON.
function recordOf(snapshot) {
  const file = snapshot && snapshot.files['Save/GameData.sav'];
  if (!file) return null;
  const cipher = Buffer.from(Buffer.from(file, 'base64').toString('utf8'), 'base64');
  const decipher = crypto.createDecipheriv('aes-256-ecb', Buffer.from(saveKey(), 'utf8'), null);
  return JSON.parse(Buffer.concat([decipher.update(cipher), decipher.final()]).toString('utf8'));
}

// What this browser profile holds: the localStorage and IndexedDB copies, each with its
// generation and record (null where there is none).
async function storedCopies(page) {
  const raw = await page.evaluate(async () => {
    const local = localStorage.getItem('watersort-data');
    const db = await new Promise((resolve) => {
      const open = indexedDB.open('watersort', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('data');
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        const get = open.result.transaction('data', 'readonly').objectStore('data').get('folder');
        get.onsuccess = () => { open.result.close(); resolve(get.result || null); };
        get.onerror = () => { open.result.close(); resolve(null); };
      };
    });
    return { local: local && JSON.parse(local), db };
  });
  const copy = (s) => s && { generation: s.generation, record: recordOf(s) };
  return { local: copy(raw.local), db: copy(raw.db) };
}

// The page's notice about its storage: null while it is hidden.
async function storageNotice(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('storage-notice');
    return notice && !notice.hidden ? { zh: notice.querySelector('[lang=zh]').textContent, en: notice.querySelector('[lang=en]').textContent,
                                        problem: window.watersort.storage.problem } : null;
  });
}

module.exports = {
  webRoot, servePage, launchBrowser, watchPage, state, waitFor, hideTab, touch, click, waitForButton, shownColour,
  firstLevelSolution, levelSolution, startGame, solveLevel, winFirstLevel, storedCopies, recordOf, storageNotice,
};

// The player's progress in the browser's storage when things go wrong: a store that fails to be
// read once, two tabs, a reload right after a save, a reload on the settle page, storage that is
// missing or full. Each case runs in a new browser profile.
'use strict';
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const b = require('./browser');

// Scripts that run in a page before the game's own, breaking the browser's storage as a browser
// can: private modes without IndexedDB or without any storage, a store that fails or is full.
const breakers = {
  noIndexedDB: () => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined }),
  noLocalStorage: () => Object.defineProperty(window, 'localStorage', {
    configurable: true, get: () => { throw new DOMException('storage is off', 'SecurityError'); },
  }),
  // The open request fails as a broken or locked database's does, after the page asked.
  failingOpen: () => {
    IDBFactory.prototype.open = function () {
      const request = { result: undefined, error: new DOMException('the database cannot be opened', 'UnknownError') };
      setTimeout(() => request.onerror && request.onerror({ target: request }), 20);
      return request;
    };
  },
  // A copy only in IndexedDB: its synchronous copy was cleared (or never fitted).
  clearedLocalStorage: () => localStorage.removeItem('watersort-data'),
  full: () => {
    Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  },
};

// A browser with a new profile, its first tab, and the problems that tab reports.
async function openBrowser(t) {
  const browser = await b.launchBrowser();
  t.after(() => browser.close());
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  return { browser, page, problems: b.watchPage(page) };
}

// A new tab of the same profile with the given storage breakers, at the game's address.
async function openTab(browser, url, broken = []) {
  const page = await browser.context.newPage();
  for (const name of broken) await page.addInitScript(breakers[name]);
  const problems = b.watchPage(page);
  await page.goto(url);
  return { page, problems };
}

// Level 2 reached in this tab and its save stored in both copies.
async function reachLevel2(page) {
  await b.startGame(page);
  const next = await b.winFirstLevel(page);
  await b.click(page, next);
  await b.waitFor(page, 'level 2 on the main page', (w) => w.state.top === 'Main' && w.state.level === 2);
  await b.waitFor(page, 'the save stored', (w) => !w.storing && w.persisted > 0, 20000);
}

describe('the progress in the browser\'s storage', { timeout: 900000 }, () => {
  let server;
  before(async () => { server = await b.servePage(); });
  after(() => server && server.stop());

  test('a store that cannot be read at start is never overwritten in that run, and the player is told', async (t) => {
    const cases = [
      // The synchronous copy is the newest: the game goes on from it and keeps storing.
      { what: 'IndexedDB fails, localStorage holds the game', broken: ['failingOpen'], level: 2, notice: null },
      // Only the failing store may hold the game: a new record is played and nothing is stored.
      { what: 'IndexedDB fails and holds the only copy', broken: ['failingOpen', 'clearedLocalStorage'], level: 1, notice: 'unreadable' },
    ];
    for (const c of cases) {
      const { browser, page } = await openBrowser(t);
      await page.goto(server.url);
      await reachLevel2(page);
      const stored = await b.storedCopies(page);
      await page.close();

      const broken = await openTab(browser, server.url, c.broken);
      const shown = await b.startGame(broken.page);
      assert.equal(shown.level, c.level, c.what);
      assert.deepEqual((await b.storageNotice(broken.page))?.problem ?? null, c.notice, c.what);
      // A save in the broken run (the hidden tab's), then the stored copies are looked at.
      await b.hideTab(broken.page);
      if (c.notice === 'unreadable') {
        const notice = await b.storageNotice(broken.page);
        assert.match(notice.zh, /无法读取/, c.what);
        assert.match(notice.en, /cannot be read/, c.what);
        assert.ok(broken.problems.some((p) => p.includes('not kept by the browser')), `${c.what}: the refused save is logged`);
      }
      await broken.page.close();

      // With the store working again, the progress of level 2 is there.
      const healthy = await openTab(browser, server.url);
      const after = await b.storedCopies(healthy.page);
      assert.equal(after.db.record.MaxCurLevelIndex, stored.db.record.MaxCurLevelIndex, c.what);
      assert.ok(after.db.generation >= stored.db.generation, c.what);
      const back = await b.startGame(healthy.page);
      assert.equal(back.level, 2, `${c.what}: the level after the store works again`);
      assert.deepEqual(healthy.problems, [], c.what);
    }
  });

  // Every write of another tab makes a tab's record old: it holds none of that tab's changes.
  test('a tab left open at an old point does not overwrite newer progress from another tab', async (t) => {
    const cases = [
      { what: 'told by the other tab', hearsOthers: true },
      // The event between tabs can be missed (a page frozen in the background): the check before
      // every write must hold alone.
      { what: 'not told', hearsOthers: false },
    ];
    for (const c of cases) {
      const { browser } = await openBrowser(t);
      const old = await browser.context.newPage();
      if (!c.hearsOthers) {
        await old.addInitScript(() => {
          const add = window.addEventListener;
          window.addEventListener = function (type, ...rest) { if (type !== 'storage') add.call(this, type, ...rest); };
        });
      }
      await old.goto(server.url);
      await b.startGame(old);
      await b.waitFor(old, 'the consent stored', (w) => !w.storing && w.persisted > 0, 20000);
      // The other tab opens on the same game and plays on to level 2.
      const newer = await openTab(browser, server.url);
      await reachLevel2(newer.page);
      const before = await b.storedCopies(newer.page);
      assert.equal(before.local.record.MaxCurLevelIndex, 1, c.what);
      if (c.hearsOthers) {
        await b.waitFor(old, 'the old tab told of the newer game', (w) => w.storage.problem === 'stale', 10000);
      } else {
        assert.equal(await old.evaluate(() => window.watersort.storage.problem), null, c.what);
      }
      // Hidden, the old tab saves its level-1 record: it must not reach the storage.
      await b.hideTab(old);
      assert.equal(await old.evaluate(() => window.watersort.storage.problem), 'stale', c.what);
      const notice = await b.storageNotice(old);
      assert.match(notice.zh, /另一个标签页/, c.what);
      assert.match(notice.en, /another tab/, c.what);
      await old.waitForTimeout(300);  // an IndexedDB copy it might have started
      const after = await b.storedCopies(newer.page);
      assert.equal(after.local.record.MaxCurLevelIndex, 1, `${c.what}: the synchronous copy`);
      assert.equal(after.db.record.MaxCurLevelIndex, 1, `${c.what}: the IndexedDB copy`);
      await old.close();
      await newer.page.reload();
      assert.equal((await b.startGame(newer.page)).level, 2, c.what);
    }
  });

  test('a reload or close right after Next keeps the level just won', async (t) => {
    for (const leave of ['reload', 'close']) {
      const { browser, page } = await openBrowser(t);
      await page.goto(server.url);
      await b.startGame(page);
      const next = await b.winFirstLevel(page);
      await b.click(page, next);
      let wasStoring;
      if (leave === 'reload') {
        // From inside the page, in the frame after the one that saved level 2: well before the
        // IndexedDB copy can finish.
        const loaded = page.waitForEvent('load', { timeout: 60000 });
        await page.evaluate(() => {
          (function look() {
            const w = window.watersort;
            if (!w.state || w.state.level !== 2) { requestAnimationFrame(look); return; }
            sessionStorage.setItem('storing at the reload', String(w.storing));
            location.reload();
          })();
        });
        await loaded;
        wasStoring = await page.evaluate(() => sessionStorage.getItem('storing at the reload')) === 'true';
      } else {
        await b.waitFor(page, 'level 2', (w) => w.state.level === 2, 20000);
        await page.close({ runBeforeUnload: false });
      }
      const back = leave === 'reload' ? page : (await openTab(browser, server.url)).page;
      assert.equal((await b.startGame(back)).level, 2, `after a ${leave}${wasStoring ? ' during the IndexedDB copy' : ''}`);
    }
  });

  // The envelope's video and its cash are one reward: a reload on the settle page must keep both
  // or neither.
  test('a reload on the settle page keeps the envelope\'s cash with its counted video', async (t) => {
    const { page } = await openBrowser(t);
    await page.goto(server.url);
    await b.startGame(page);
    await b.waitFor(page, 'the start stored', (w) => !w.storing && w.persisted > 0, 20000);
    const before = (await b.storedCopies(page)).local.record;
    await b.winFirstLevel(page);
    await page.reload();
    await b.startGame(page);
    const after = (await b.storedCopies(page)).local.record;
    if (after.totalADNum > before.totalADNum) {
      assert.ok(after.CashPool > before.CashPool,
                `the video was counted (${before.totalADNum} → ${after.totalADNum}) but the pool stayed at ${after.CashPool}`);
    } else {
      assert.equal(after.CashPool, before.CashPool, 'cash without its video');
    }
  });

  test('storage that is missing or full is reported on the page in both languages and the game plays on', async (t) => {
    const cases = [
      { what: 'no IndexedDB', broken: ['noIndexedDB'], notice: null, kept: true },
      { what: 'no localStorage', broken: ['noLocalStorage'], notice: null, kept: true },
      { what: 'no storage at all', broken: ['noIndexedDB', 'noLocalStorage'], notice: 'unavailable', kept: false },
      { what: 'storage full', broken: ['full'], notice: 'failing', kept: false },
    ];
    for (const c of cases) {
      const { browser } = await openBrowser(t);
      const tab = await openTab(browser, server.url, c.broken);
      await b.startGame(tab.page);  // the consent is saved
      await b.waitFor(tab.page, 'the save judged', (w) => !w.storing, 20000);
      const notice = await b.storageNotice(tab.page);
      assert.equal(notice?.problem ?? null, c.notice, c.what);
      if (notice) {
        assert.match(notice.zh, /进度将丢失/, c.what);
        assert.match(notice.en, /lost when the page is closed/, c.what);
      }
      // Playing on: the first level is won whatever the storage does.
      await b.winFirstLevel(tab.page);
      // A new tab under the same conditions finds the progress kept, or (as the notice said) not.
      const again = await openTab(browser, server.url, c.broken);
      const s = await b.waitFor(again.page, 'the first page', (w) => w.state && w.state.pages.length > 0 && w.state, 120000);
      assert.equal(!s.pages.some((p) => p.id === 'Protocal'), c.kept, `${c.what}: consent kept`);
    }
  });
});

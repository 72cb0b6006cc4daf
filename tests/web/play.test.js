// The browser build played in Chromium as a player would: through the consent and start pages
// into the first level, poured by touching bottles on the canvas, to the red envelope and on to
// level 2; then a reload, which must bring the same progress back from the browser's storage.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const b = require('./browser');

describe('the game in the browser', { timeout: 600000 }, () => {
  let server, browser, page, problems;

  before(async () => {
    server = await b.servePage();
    browser = await b.launchBrowser();
    page = browser.context.pages()[0] || (await browser.context.newPage());
    problems = b.watchPage(page);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.stop();
  });

  test('the first level is poured by touch and ends on the red envelope', async () => {
    const started = Date.now();
    await page.goto(server.url);
    const first = await b.waitFor(page, 'the first frame', (w) => w.firstFrameMs, 120000);
    console.log(`first frame drawn ${Math.round(first)} ms after the page began to load`);

    // A new player is asked for consent first, then sees the start page.
    const agree = await b.waitForButton(page, 'Protocal', 'AgreeButton');
    await b.touch(page, agree);
    const start = await b.waitForButton(page, 'Start', 'StartButton');
    await b.touch(page, start);

    const solution = b.firstLevelSolution();
    await b.waitFor(page, 'the first level on the main page', (w) =>
      w.state.top === 'Main' && w.state.level === 1 && w.state.bottles.length === solution.bottles);
    for (const [from, to] of solution.moves) {
      let s = await b.waitFor(page, 'the board at rest', (w) => w.state.boardAtRest && w.state, 20000);
      await b.touch(page, s.bottles[from]);
      await b.waitFor(page, `bottle ${from} lifted`, (w) => w.state.bottles[from].selected, 10000);
      s = await b.state(page);
      await b.touch(page, s.bottles[to]);
      await b.waitFor(page, `bottle ${from} poured into ${to}`, (w) => !w.state.bottles.some((x) => x.selected), 10000);
    }
    await b.waitFor(page, 'the red envelope', (w) => w.state.top === 'RedEnvelope');
    const shots = path.join(b.webRoot, 'screenshots');
    fs.mkdirSync(shots, { recursive: true });
    const take = await b.waitForButton(page, 'RedEnvelope', 'GetRewardButton');
    await page.screenshot({ path: path.join(shots, 'red-envelope.png') });
    // The envelope's cash goes to the level's settle page, whose next-level button moves on to
    // level 2, which the game saves.
    await b.touch(page, take);
    // While the settle page moves in, its buttons take no press and are not reported as pressable.
    const opening = await b.waitFor(page, 'the settle page', (w) => w.state.pages.find((p) => p.id === 'Settle'));
    const early = opening.buttons.find((x) => x.name === 'NextLevelButton');
    assert.ok(early && !early.interactable, `the next-level button as the settle page opens: ${JSON.stringify(early)}`);
    const next = await b.waitForButton(page, 'Settle', 'NextLevelButton');
    await page.screenshot({ path: path.join(shots, 'settle.png') });
    const storedBefore = await page.evaluate(() => window.watersort.persisted);
    await b.click(page, next);  // the mouse of a desktop browser works as a finger does
    await b.waitFor(page, 'level 2 on the main page', (w) =>
      w.state.level === 2 && !w.state.pages.some((p) => p.id === 'RedEnvelope'), 30000);
    await b.waitFor(page, 'the save stored in the browser', (w) => w.persisted > storedBefore && !w.storing, 20000);
    console.log(`played in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    assert.deepEqual(problems, []);
  });

  test('a reload brings back the progress and the consent', async () => {
    await page.reload();
    // The start page greets every launch; the consent, given once, is not asked again.
    const start = await b.waitForButton(page, 'Start', 'StartButton');
    await b.touch(page, start);
    const main = await b.waitFor(page, 'the main page', (w) => w.state.top === 'Main' && w);
    assert.equal(main.state.level, 2, 'the level reached before the reload');
    assert.ok(!main.pagesSeen.includes('Protocal'), `consent asked again: ${main.pagesSeen}`);
    await b.waitFor(page, 'the board at rest', (w) => w.state.boardAtRest, 20000);
    await page.screenshot({ path: path.join(b.webRoot, 'screenshots', 'after-reload.png') });
    // The board stands on the player's light background, not on a bare dark screen.
    for (const point of [{ x: 0.5, y: 0.35 }, { x: 0.04, y: 0.9 }]) {
      const { r, g, b: blue } = await b.shownColour(page, point);
      assert.ok(r + g + blue > 450, `the background at ${JSON.stringify(point)} shows as rgb(${r}, ${g}, ${blue})`);
    }
    assert.deepEqual(problems, []);
  });

  test('a hidden tab is a game in the background: the time of leaving is saved and stored at once', async () => {
    const before = await page.evaluate(() => ({ stored: window.watersort.persisted, generation: window.watersort.storage.generation }));
    // As the browser does when the tab is switched away from or closed.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const after = await page.evaluate(() => ({ stored: window.watersort.persisted, storing: window.watersort.storing,
                                                generation: window.watersort.storage.generation }));
    // The save and its synchronous copy happen in the event itself.
    assert.ok(after.generation > before.generation, 'saved in the event itself');
    assert.ok(after.storing || after.stored > before.stored, 'a copy to the browser storage was started');
    await b.waitFor(page, 'the save stored in the browser', (w) => w.persisted > before.stored && !w.storing, 20000);
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await b.waitFor(page, 'the game running again', (w) => w.state.top === 'Main', 10000);
    assert.deepEqual(problems, []);
  });

  test('a simulated interstitial is reported with its close button, which a touch there closes', async () => {
    // Level 2 won and left: the shop shows an interstitial from level 3 on.
    await b.solveLevel(page);
    const won = await b.waitFor(page, 'the level won', (w) => ['RedEnvelope', 'Settle'].includes(w.state.top) && w.state.top);
    if (won === 'RedEnvelope') await b.touch(page, await b.waitForButton(page, 'RedEnvelope', 'GetRewardButton'));
    await b.touch(page, await b.waitForButton(page, 'Settle', 'NextLevelButton'));
    await b.waitFor(page, 'level 3 on the main page', (w) => w.state.top === 'Main' && w.state.level === 3);
    // Interstitials are 30 s apart, the first 30 s after the start.
    const running = await page.evaluate(() => performance.now() - window.watersort.firstFrameMs);
    await page.waitForTimeout(Math.max(0, 31000 - running));
    await b.touch(page, await b.waitForButton(page, 'Main', 'ShopButton'));
    const close = await b.waitForButton(page, 'Interstitial', 'CloseInterstitial');
    assert.equal((await b.state(page)).top, 'Interstitial');
    await b.touch(page, close);
    await b.waitFor(page, 'the interstitial closed', (w) => w.state.top === 'Shop', 10000);
    assert.deepEqual(problems, []);
  });

  test('the published page ignores ?debug and shows no record to the page', async () => {
    await page.goto(`${server.url}?debug`);
    const main = await b.startGame(page);
    const buttons = main.pages.find((p) => p.id === 'Main').buttons.map((x) => x.name);
    // The debug console's content flag would show the developer's skip button on the main page.
    assert.ok(!buttons.includes('TestNextLevelButton'), `main page buttons: ${buttons}`);
    const generation = await page.evaluate(() => window.watersort.storage.generation);
    await b.hideTab(page);  // a save
    const shown = await page.evaluate(() => ({ log: window.watersort.log, state: JSON.stringify(window.watersort.state),
                                               generation: window.watersort.storage.generation }));
    assert.ok(shown.generation > generation, 'a save was made');
    assert.ok(shown.log.some((l) => l.includes('built without developer tools')), 'the ignored ?debug is logged');
    for (const key of ['"MaxCurLevelIndex"', '"CoinCount"', '"CashPool"', '"totalADNum"']) {
      assert.ok(!shown.log.some((l) => l.includes(key)), `the log carries ${key}`);
      assert.ok(!shown.state.includes(key), `the state report carries ${key}`);
    }
  });
});

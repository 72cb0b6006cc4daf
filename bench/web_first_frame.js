// The browser page's first frame against a page that only clears (bench/clear_page), each loaded
// in a new Chromium with an empty profile, as on a first visit, the two taking turns:
//   node bench/web_first_frame.js [RUNS]
// Two times for each: from the browser's launch to the first frame (as the desktop rows count
// from the process's start), and from the start of the page's navigation (performance.now()).
// Needs the page scripts/web builds (build-web/, or WATERSORT_WEB_ROOT), CHROMIUM and
// playwright-core on NODE_PATH, as the browser tests do.
'use strict';
const path = require('node:path');
const b = require('../tests/web/browser');

async function firstFrame(url) {
  const launched = Date.now();
  const browser = await b.launchBrowser();
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.goto(url);
    const sinceNavigation = await b.waitFor(page, 'the first frame', (w) => w.firstFrameMs, 120000);
    // The page's clock starts at its navigation, on the same wall clock as ours.
    const origin = await page.evaluate(() => performance.timeOrigin);
    return { sinceLaunch: origin + sinceNavigation - launched, sinceNavigation };
  } finally {
    await browser.close();
  }
}

const median = (v) => [...v].sort((x, y) => x - y)[Math.floor(v.length / 2)];

(async () => {
  const runs = Number(process.argv[2] || 5);
  const game = await b.servePage();
  const clear = await b.servePage(path.join(__dirname, 'clear_page'));
  try {
    const ours = [], floor = [];
    for (let r = 0; r < runs; ++r) {
      floor.push(await firstFrame(clear.url));
      ours.push(await firstFrame(game.url));
    }
    const m = (v, key) => median(v.map((x) => x[key]));
    const [g, c] = [m(ours, 'sinceLaunch'), m(floor, 'sinceLaunch')];
    const [gn, cn] = [m(ours, 'sinceNavigation'), m(floor, 'sinceNavigation')];
    console.log(`browser first frame: ${g.toFixed(0)} ms, clearing page ${c.toFixed(0)} ms, ratio ${(g / c).toFixed(2)}; ` +
                `from the navigation ${gn.toFixed(0)} ms, clearing page ${cn.toFixed(0)} ms (median of ${runs})`);
  } finally {
    game.stop();
    clear.stop();
  }
})().catch((err) => {
  console.error(`web_first_frame: ${err.message}`);
  process.exit(1);
});

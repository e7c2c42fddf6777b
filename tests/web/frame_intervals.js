// frame_intervals.js: the page's frame intervals during an autopilot run on a 390 x 844 phone at
// 3x in headless Chromium, drawn at pixel ratios 1, 2 and 3 and at the ratio the page chooses
// itself. A figure, not a test: it prints one line per case and asserts nothing.
//   node tests/web/frame_intervals.js --page build-web/page [--seconds S]
// Depends on: phone.js (Chromium, playwright-core), web/serve.js.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium, CHROMIUM, PHONE, ARGS, sleep } = require('./phone.js');
const { serve } = require('../../web/serve.js');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const pageDir = option('--page', 'build-web/page');
const seconds = Number(option('--seconds', '4'));

// The median and p90 of the animation frames' intervals over `ms`, in the page's own clock, and
// the canvas's size in pixels.
async function intervals(page, ms) {
  const times = await page.evaluate((span) => new Promise((done) => {
    const seen = [];
    const step = (t) => { seen.push(t); if (t - seen[0] < span) requestAnimationFrame(step); else done(seen); };
    requestAnimationFrame(step);
  }), ms);
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  return { median: gaps[Math.floor(gaps.length / 2)], p90: gaps[Math.floor(gaps.length * 0.9)], canvas };
}

// An autopilot run on `page`, drawn at the fixed ratio `fixed` or (0) at the page's own choice,
// given time to settle: the page's own choice moves in steps of half a second or more.
async function autopilotRun(page, base, fixed) {
  await page.goto(`${base}/?seed=3&bot=perfect&seconds=600`);
  await page.waitForFunction(() => {
    try {
      return Module.ankhState().running;
    } catch (error) {
      return false;  // the game is still loading
    }
  }, null, { timeout: 60000 });
  if (fixed) await page.evaluate((r) => Module._ankh_fix_pixel_ratio && Module._ankh_fix_pixel_ratio(r), fixed);
  await sleep(fixed ? 1500 : 6000);
}

async function measure(base, deviceRatio, fixed) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-intervals-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, ...PHONE, deviceScaleFactor: deviceRatio, args: ARGS,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await autopilotRun(page, base, fixed);
    const m = await intervals(page, seconds * 1000);
    const state = await page.evaluate(() => Module.ankhState());
    return { ...m, ratio: state.ratio !== undefined ? state.ratio : deviceRatio };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const server = await serve(pageDir, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    const cases = [[3, 1], [3, 2], [3, 3], [3, 0]];
    for (const [deviceRatio, fixed] of cases) {
      const m = await measure(base, deviceRatio, fixed);
      console.log(`${fixed ? `ratio ${fixed}` : `chosen on a ${deviceRatio}x phone`}: drawn at ${m.ratio} ` +
                  `(${m.canvas.join(' x ')}), frame interval median ${m.median.toFixed(1)} ms, p90 ${m.p90.toFixed(1)} ms`);
    }
  } finally {
    server.close();
  }
}

module.exports = { intervals, autopilotRun };
// Run, it measures; tools/page-floor-figures.js borrows the measuring.
if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

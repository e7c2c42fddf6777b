// page-floor-figures.js: the phone page's figures as ratios to a floor measured in the same run,
// the two taking turns round by round: its first menu frame cold and on a reload a second later
// against a blank page that makes a WebGL 2 context and draws one frame (tools/floor-page), and
// its frame intervals during an autopilot run at pixel ratios 1, 2, 3 and its own choice against
// the blank page drawing one full-screen quad a frame at the same size. Each load is a fresh
// profile in headless Chromium on a 390 x 844 phone at 3x, served from this machine by
// web/serve.js. Prints each round, then per figure the page's median, the floor's, the median of
// the rounds' ratios and their spread (lowest to highest).
//   node tools/page-floor-figures.js PAGE_DIR [ROUNDS] [--seconds S] [--only start|intervals]
// Depends on: tests/web/phone.js (Chromium, playwright-core), tests/web/frame_intervals.js, web/serve.js, first-frame.js, floor-page/.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const USAGE = 'usage: node tools/page-floor-figures.js PAGE_DIR [ROUNDS] [--seconds S] [--only start|intervals]\n' +
              '  (PAGE_DIR: build-web/page; ROUNDS: 5; S: seconds of frames a measurement, 3)\n';

function refuse(problem) {
  process.stderr.write(`page-floor-figures: ${problem}\n${USAGE}`);
  process.exit(2);
}

const args = process.argv.slice(2);
if (args.includes('--help') || args.includes('-h')) {
  process.stdout.write(`The phone page's start-up and frame intervals against a blank WebGL 2 page, taking turns.\n${USAGE}`);
  process.exit(0);
}
let seconds = 3, only = '';
const words = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--seconds' || args[i] === '--only') {
    if (i + 1 >= args.length) refuse(`${args[i]} needs a value`);
    if (args[i] === '--seconds') seconds = Number(args[++i]);
    else only = args[++i];
  } else if (args[i].startsWith('-')) {
    refuse(`unknown option ${args[i]}`);
  } else {
    words.push(args[i]);
  }
}
if (words.length < 1 || words.length > 2) refuse('give the page folder, and at most a number of rounds');
const pageDir = words[0];
const rounds = Number(words[1] || 5);
if (!Number.isInteger(rounds) || rounds < 1) refuse(`ROUNDS is a whole number from 1, not ${words[1]}`);
if (!(seconds > 0)) refuse('--seconds takes a number above 0');
if (only && only !== 'start' && only !== 'intervals') refuse(`--only takes start or intervals, not ${only}`);
if (!fs.existsSync(path.join(pageDir, 'index.html'))) refuse(`${pageDir} holds no built page (./play-web build makes build-web/page)`);

const { chromium, CHROMIUM, PHONE, ARGS, sleep } = require('../tests/web/phone.js');
const { intervals, autopilotRun } = require('../tests/web/frame_intervals.js');
const { serve } = require('../web/serve.js');
const { firstFrame } = require('./first-frame.js');
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(128 + os.constants.signals[signal]));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A fresh profile on the phone at `deviceRatio`, handed to `use`, then thrown away.
async function withPhone(deviceRatio, use) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-floor-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, ...PHONE, deviceScaleFactor: deviceRatio, args: ARGS,
  });
  try {
    return await use(context.pages()[0] || await context.newPage());
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const startUp = (url) => withPhone(3, async (page) => {
  const cold = await firstFrame(page, () => page.goto(url));
  await page.waitForTimeout(1000);
  return { cold, reload: await firstFrame(page, () => page.reload()) };
});

// The game on an autopilot run at a fixed ratio, or at its own choice (0) on a 3x phone.
const gameIntervals = (base, fixed) => withPhone(3, async (page) => {
  await autopilotRun(page, base, fixed);
  const m = await intervals(page, seconds * 1000);
  const state = await page.evaluate(() => Module.ankhState());
  return { ...m, ratio: state.ratio !== undefined ? state.ratio : fixed };
});

const floorIntervals = (floorBase, ratio) => withPhone(3, async (page) => {
  await page.goto(`${floorBase}/?loop&ratio=${ratio}`);
  await sleep(1500);
  return { ...(await intervals(page, seconds * 1000)), ratio };
});

const rows = new Map();  // figure -> { page: [], floor: [] }
function record(figure, pageValue, floorValue) {
  if (!rows.has(figure)) rows.set(figure, { page: [], floor: [] });
  rows.get(figure).page.push(pageValue);
  rows.get(figure).floor.push(floorValue);
}

async function main() {
  const server = await serve(pageDir, '127.0.0.1', 0);
  const floorServer = await serve(path.join(__dirname, 'floor-page'), '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const floorBase = `http://127.0.0.1:${floorServer.address().port}`;
  try {
    for (let round = 0; round < rounds; ++round) {
      // Who goes first changes every round, so neither always meets the other's leftovers; the
      // floor of the page's own choice needs the page's ratio, so there the page always goes first.
      const pair = async (measurePage, measureFloor, floorNeedsPage = false) => {
        if (round % 2 === 0 || floorNeedsPage) {
          const p = await measurePage();
          return [p, await measureFloor(p)];
        }
        const f = await measureFloor();
        return [await measurePage(), f];
      };
      if (only !== 'intervals') {
        const [p, f] = await pair(() => startUp(`${base}/`), () => startUp(`${floorBase}/`));
        console.log(`round ${round + 1}: first frame cold ${p.cold} ms (floor ${f.cold}), reload ${p.reload} ms (floor ${f.reload})`);
        record('first frame, cold (ms)', p.cold, f.cold);
        record('first frame, reload a second later (ms)', p.reload, f.reload);
      }
      if (only !== 'start') {
        for (const fixed of [1, 2, 3, 0]) {
          const [p, f] = await pair(() => gameIntervals(base, fixed),
                                    (g) => floorIntervals(floorBase, fixed || g.ratio), !fixed);
          const name = fixed ? `ratio ${fixed}` : 'the page\'s choice';
          console.log(`round ${round + 1}: ${name}: page at ${p.ratio} (${p.canvas.join(' x ')}) median ${p.median.toFixed(1)} ms p90 ${p.p90.toFixed(1)}; ` +
                      `floor (${f.canvas.join(' x ')}) median ${f.median.toFixed(1)} ms p90 ${f.p90.toFixed(1)}`);
          record(`intervals, ${name}, median (ms)`, p.median, f.median);
          record(`intervals, ${name}, p90 (ms)`, p.p90, f.p90);
        }
      }
    }
  } finally {
    server.close();
    floorServer.close();
  }
  console.log('| figure | page | floor | ratio | spread of the ratio |');
  console.log('|---|---|---|---|---|');
  for (const [figure, { page, floor }] of rows) {
    const ratios = page.map((v, i) => v / floor[i]);
    const fmt = (v) => (v >= 100 ? v.toFixed(0) : v.toFixed(1));
    console.log(`| ${figure} | ${fmt(median(page))} | ${fmt(median(floor))} | ${median(ratios).toFixed(2)} | ` +
                `${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)} |`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

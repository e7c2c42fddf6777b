// page-start-figures.js: how soon the phone page draws its first menu frame, cold (a fresh
// browser profile, nothing cached) and on a reload a second later (the page kept by its service
// worker, its icon atlas by the browser), in headless Chromium on a 390 x 844 phone screen at
// 3x, served from this machine. Prints the median of each over a few loads, by the page's own
// clock (from the start of its navigation).
//   node tools/page-start-figures.js PAGE_DIR [LOADS]   (PAGE_DIR: build-web/page; LOADS: 5)
// Depends on: /usr/bin/chromium, playwright-core (package.json: npm ci), web/serve.js, first-frame.js.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../web/serve.js');
const { firstFrame } = require('./first-frame.js');

const USAGE = 'usage: node tools/page-start-figures.js PAGE_DIR [LOADS]   (PAGE_DIR: build-web/page; LOADS: 5)\n';

function refuse(problem) {
  process.stderr.write(`page-start-figures: ${problem}\n${USAGE}`);
  process.exit(2);
}

const args = process.argv.slice(2);
if (args.includes('--help') || args.includes('-h')) {
  process.stdout.write(`How soon the phone page draws its first menu frame, cold and on a reload.\n${USAGE}`);
  process.exit(0);
}
const unknown = args.find((a) => a.startsWith('-'));
if (unknown) refuse(`unknown option ${unknown}`);
if (args.length < 1 || args.length > 2) refuse('give the page folder, and at most a number of loads');
const pageDir = args[0];
const loads = Number(args[1] || 5);
if (!Number.isInteger(loads) || loads < 1) refuse(`LOADS is a whole number from 1, not ${args[1]}`);
if (!fs.existsSync(path.join(pageDir, 'index.html'))) refuse(`${pageDir} holds no built page (./play-web build makes build-web/page)`);
let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (error) {
  process.stderr.write('page-start-figures: playwright-core is missing; npm ci (or ./play-web build) installs it\n');
  process.exit(1);
}
// Ended from outside, it ends at once (the browser is ended with it on exit) rather than waiting.
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(128 + os.constants.signals[signal]));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const server = await serve(pageDir, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const cold = [], reload = [];
  for (let i = 0; i < loads; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-start-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium', headless: true,
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
             ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
    });
    const page = context.pages()[0] || await context.newPage();
    cold.push(await firstFrame(page, () => page.goto(base)));
    await page.waitForTimeout(1000);
    reload.push(await firstFrame(page, () => page.reload()));
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`first menu frame: cold median ${median(cold)} ms (${cold.join(', ')}), ` +
              `reload median ${median(reload)} ms (${reload.join(', ')})`);
  server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

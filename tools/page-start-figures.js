// page-start-figures.js: how soon the phone page draws its first menu frame, cold (a fresh
// browser profile, nothing cached) and on a reload a second later (the page kept by its service
// worker, its icon atlas by the browser), in headless Chromium on a 390 x 844 phone screen at
// 3x, served from this machine. Prints the median of each over a few loads, by the page's own
// clock (from the start of its navigation).
//   node tools/page-start-figures.js build-web/page [LOADS]
// Depends on: /usr/bin/chromium, playwright-core (package.json), web/serve.js.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../web/serve.js');

const pageDir = process.argv[2];
const loads = Number(process.argv[3] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrame(page, load) {
  const drawn = new Promise((resolve) => {
    const listen = (message) => {
      const m = /first frame drawn (\d+) ms/.exec(message.text());
      if (m) {
        page.off('console', listen);
        resolve(Number(m[1]));
      }
    };
    page.on('console', listen);
  });
  await load();
  return drawn;
}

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

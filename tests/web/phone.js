// phone.js: what the page's browser tests share: headless Chromium and playwright-core, or a
// skip (exit 77, ctest's) where either is missing; the phone they play on; waiting for a state.
// Depends on: /usr/bin/chromium, playwright-core (package.json).
'use strict';
const fs = require('fs');

const CHROMIUM = '/usr/bin/chromium';
const SKIP = 77;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// WebGL through the software rasteriser, whatever the machine's graphics.
const ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
              ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];

let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (e) {
  console.log('SKIPPED: playwright-core is not installed (npm ci at the repository root installs it)');
  process.exit(SKIP);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log(`SKIPPED: ${CHROMIUM} is missing (tools/install-deps installs the chromium package)`);
  process.exit(SKIP);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

module.exports = { chromium, CHROMIUM, PHONE, ARGS, sleep, waitFor };

// challenge_test.js: a challenge link on a phone in headless Chromium (390 x 844 at 3x), touch
// only: a run, its game over, SHARE, and the link it makes opened in a fresh browser context,
// where the run is the sender's course with the sender's ghost beside the runner and the score
// to beat on screen; then links that are too long or not a code at all, each refused with one
// message while the page plays on without a ghost.
//
//   node tests/web/challenge_test.js --page build-web/page
// Exits 77 (ctest's skip) when Chromium or playwright-core is missing.
// Depends on: phone.js (Chromium, playwright-core), web/serve.js.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');

const { chromium, CHROMIUM, PHONE, ARGS, sleep, waitFor } = require('./phone.js');
const { serve } = require('../../web/serve.js');

const at = process.argv.indexOf('--page');
const pageDir = at >= 0 ? process.argv[at + 1] : undefined;
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sw.js'))) {
  console.error(`challenge_test: no built page in ${pageDir} (./play-web build makes it)`);
  process.exit(1);
}

// A page in a context of its own, read through DevTools (no user gesture), touched by DevTools.
async function open(browser, url) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  const game = { context, page, lines };
  game.eval = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    return r.exceptionDetails ? undefined : r.result.value;
  };
  game.state = async () => {
    const text = await game.eval('typeof Module !== "undefined" && Module.ankhState && JSON.stringify(Module.ankhState())');
    return text ? JSON.parse(text) : undefined;
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  game.tap = async (name) => {
    const b = (await game.state()).buttons.find((x) => x.name === name);
    assert.ok(b, `no shown "${name}"`);
    const x = (b.x + b.w / 2) / PHONE.deviceScaleFactor, y = (b.y + b.h / 2) / PHONE.deviceScaleFactor;
    await touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(60);
    await touch('touchEnd', []);
    return b;
  };
  game.swipe = async (dx) => {
    await touch('touchStart', [{ x: 195, y: 500, id: 2 }]);
    for (let i = 1; i <= 6; ++i) {
      await sleep(20);
      await touch('touchMove', [{ x: 195 + (dx * i) / 6, y: 500, id: 2 }]);
    }
    await sleep(40);
    await touch('touchEnd', []);
  };
  game.notice = () => game.eval('document.getElementById("notice").textContent');
  await waitFor('the first frame', async () => ((await game.state()) || {}).frames > 0, 60000);
  return game;
}

const shows = (state, name) => state.buttons.some((b) => b.name === name);
const toBeat = (state) => state.labels.filter((l) => /^TO BEAT /.test(l));
const refusals = (game) => game.lines.filter((l) => /cannot open the challenge/i.test(l));

async function startRun(game) {
  await game.tap('Play Button');
  return waitFor('the run to start', async () => {
    const s = await game.state();
    return s.running && s;
  }, 10000);
}

(async () => {
  const server = await serve(pageDir, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ARGS });
  try {
    // The sender: a run with a swipe, its game over, SHARE.
    const sender = await open(browser, base);
    const run = await startRun(sender);
    assert.equal(run.ghost.begun, false, 'a ghost without a challenge');
    await sleep(500);
    await sender.swipe(-150);
    const over = await waitFor('the game over', async () => {
      const s = await sender.state();
      return shows(s, 'Share Button') && s;
    }, 150000);
    await sleep(1000);  // the panel has come in
    const share = await sender.tap('Share Button');
    assert.ok(share.w >= 44 * PHONE.deviceScaleFactor && share.h >= 44 * PHONE.deviceScaleFactor,
              `SHARE is ${share.w} x ${share.h} device pixels`);
    const link = await waitFor('the link', () => sender.eval('window.ankhSharedLink'), 5000).catch((e) => {
      console.error(sender.lines.join('\n'));
      throw e;
    });
    assert.match(link, new RegExp(`^${base.replace(/[.]/g, '\\.')}#c=[A-Za-z0-9_-]+$`));
    const said = await waitFor('the notice', () => sender.notice(), 5000);
    assert.ok(said === 'LINK COPIED' || said === link, `the notice says "${said}"`);
    console.log(`challenge_test: a ${over.runnerZ.toFixed(1)} m run shared in ${link.length - base.length - 3} characters`);

    // The receiver, in a fresh context: the same course, the ghost running it, the score to beat.
    const receiver = await open(browser, link);
    assert.equal(receiver.lines.filter((l) => /challenge/i.test(l) && /cannot/i.test(l)).length, 0);
    const raced = await startRun(receiver);
    assert.equal(raced.courseSeed, over.courseSeed, 'another course');
    const shown = toBeat(raced);
    assert.equal(shown.length, 1, `labels ${raced.labels.join(', ')}`);
    const score = Number(shown[0].slice('TO BEAT '.length));
    // The score as the sender's screen showed it at the end, which rounds on a frame of its own.
    const sent = (await sender.state()).labels.map(Number).filter((n) => Number.isInteger(n) && Math.abs(n - score) <= 1);
    assert.ok(sent.length > 0, `TO BEAT ${score}, the sender's screen read ${over.labels.join(', ')}`);
    const later = await waitFor('the ghost to run', async () => {
      const s = await receiver.state();
      return s.ghost.begun && s.ghost.z > raced.ghost.z + 5 && s;
    }, 10000);
    // Both left the start together at the same speed; the runner has not been steered.
    assert.ok(Math.abs(later.ghost.z - later.runnerZ) < 3, `ghost at ${later.ghost.z}, runner at ${later.runnerZ}`);
    await receiver.context.close();

    // Hostile links: each refused with one message, and the page plays on as without one.
    for (const [what, fragment] of [['too long', 'c=' + 'A'.repeat(40000)], ['garbage', 'c=<script>%00!!']]) {
      const page = await open(browser, `${base}#${fragment}`);
      assert.equal(refusals(page).length, 1, `${what}: ${refusals(page).join(' | ')}`);
      assert.match(await page.notice(), /^Cannot open the challenge: [^\n]+$/, what);
      const s = await startRun(page);
      assert.equal(s.ghost.begun, false, `${what}: a ghost`);
      assert.deepEqual(toBeat(s), [], `${what}: a score to beat`);
      assert.equal(page.lines.filter((l) => /pageerror|abort/i.test(l)).length, 0, page.lines.join('\n'));
      await page.context.close();
    }
    await sender.context.close();
    console.log('challenge_test: passed');
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});

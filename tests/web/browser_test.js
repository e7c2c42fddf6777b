// browser_test.js: the web build on a phone in headless Chromium: a 390 x 844 screen at 3x,
// touch only. It checks, in order:
//   - the autopilot page (?seed&bot&seconds) plays the same game as the native headless mode:
//     the same one-line summary for the same seed (when the native binary is given), and the
//     save reaches IndexedDB once it stops;
//   - a reload keeps the gold that run earned and takes the icon atlas the first page painted
//     and kept; the page has WebGL 2, draws at 3x and shows a menu that is not blank; the sound is held until a tap and runs after one;
//   - a tap on the play control starts a run and a swipe changes the runner's lane;
//   - a hidden page pauses the run;
//   - a new browser session on the same profile still has the gold, the sound switch holds
//     over a reload, and the canvas follows a turn to landscape;
//   - in landscape and back in portrait, touch alone gets past every house advert: a rewarded
//     one for a key, then a pause and a game over that bring none inside the interstitials'
//     cap, Resume and Continue; and a flick whose start, move and end all come before one frame
//     changes the lane;
//   - with no keys, the game-over panel's key for a rewarded advert, taken by touch, and the run
//     going on, once a run; then TRY AGAIN, and the runner running again within a second.
// It prints the figures (start-up time to the first frame, frame times) and leaves the phone
// screenshots of the menu and of a run in --out.
//
//   node tests/web/browser_test.js --page build-web/page [--native ankh-runner] [--out DIR]
// Exits 77 (ctest's skip) when Chromium or playwright-core is missing.
// Depends on: phone.js (Chromium, playwright-core), web/serve.js, png.js.
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { chromium, CHROMIUM, PHONE, ARGS, sleep, waitFor } = require('./phone.js');
const AUTOPILOT = { seed: 5, bot: 'human', seconds: 10 };

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const { serve } = require('../../web/serve.js');
const png = require('./png.js');

const pageDir = option('--page');
const native = option('--native');
// Made only when no --out is given: a fallback made up front was left behind empty.
const outDir = option('--out', null) || fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-web-'));
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sw.js'))) {
  console.error(`browser_test: no built page in ${pageDir} (./play-web build makes it)`);
  process.exit(1);
}
fs.mkdirSync(outDir, { recursive: true });

// One page with its console and a DevTools session. State is read through the DevTools session
// without a user gesture (page.evaluate would count as one and could unlock the sound).
async function open(context, query) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  await page.goto(`${base}/${query || ''}`);
  const game = { page, cdp, lines };
  game.eval = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) return undefined;
    return r.result.value;
  };
  game.state = async () => {
    const text = await game.eval('typeof Module !== "undefined" && Module.ankhState && JSON.stringify(Module.ankhState())');
    return text ? JSON.parse(text) : undefined;
  };
  game.line = (pattern) => lines.find((l) => pattern.test(l));
  game.touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  game.tap = async (x, y) => {
    await game.touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(60);
    await game.touch('touchEnd', []);
  };
  // Start, move and end inside one task, so no frame comes between them.
  game.flickInOneFrame = (from, to) => game.eval(`(() => {
    const canvas = document.getElementById('canvas');
    const point = (x, y) => new Touch({ identifier: 3, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y });
    const send = (type, touch, down) => canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true,
      touches: down ? [touch] : [], targetTouches: down ? [touch] : [], changedTouches: [touch] }));
    const frames = Module.ankhState().frames;
    const start = point(${from.x}, ${from.y}), end = point(${to.x}, ${to.y});
    send('touchstart', start, true);
    send('touchmove', end, true);
    send('touchend', end, false);
    return Module.ankhState().frames === frames;
  })()`);
  game.swipe = async (from, to) => {
    await game.touch('touchStart', [{ x: from.x, y: from.y, id: 2 }]);
    for (let i = 1; i <= 6; ++i) {
      await sleep(20);
      const t = i / 6;
      await game.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 2 }]);
    }
    await sleep(40);
    await game.touch('touchEnd', []);
  };
  await waitFor('the first frame', async () => ((await game.state()) || {}).frames > 0, 60000);
  return game;
}

function button(state, name) {
  const b = state.buttons.find((x) => x.name === name);
  assert.ok(b, `no shown "${name}" among ${state.buttons.map((x) => x.name).join(', ')}`);
  // Drawn pixels from the top-left, to the page's CSS pixels.
  return { x: (b.x + b.w / 2) / PHONE.deviceScaleFactor, y: (b.y + b.h / 2) / PHONE.deviceScaleFactor };
}

// Taps the house advert's close control once it can be closed, and waits for the game to have
// its input back: it stays blocked through the frame after the close.
async function closeAdvert(game, what) {
  const advert = await waitFor(`the ${what} advert to be closable`, async () => {
    const s = await game.state();
    return s.advert && s.advert.closable && s.advert;
  }, 15000);
  const c = advert.close;
  await game.tap((c.x + c.w / 2) / PHONE.deviceScaleFactor, (c.y + c.h / 2) / PHONE.deviceScaleFactor);
  const closed = await waitFor(`the ${what} advert to close`, async () => {
    const s = await game.state();
    return !s.advert && s;
  }, 5000);
  await waitFor('two frames after the close', async () => (await game.state()).frames >= closed.frames + 2, 5000);
}

async function tapButton(game, name) {
  const b = button(await game.state(), name);
  await game.tap(b.x, b.y);
}

const shows = (state, name) => state.buttons.some((b) => b.name === name);

// The interstitials are paced: inside a session's first three minutes a pause or a game over
// asks for one and none comes (watched for a second of frames). Past them one may come; it is
// closed by touch.
const CAP_SECONDS = 180;
async function noAdvertComes(game, what) {
  const asked = await game.state();
  await waitFor(`a second of frames after the ${what}`, async () => (await game.state()).frames >= asked.frames + 60, 10000);
  const s = await game.state();
  if (asked.adverts.sessionSeconds + 2 < CAP_SECONDS) {
    assert.equal(s.advert, null, `an interstitial came up at the ${what} inside the cap`);
    assert.equal(s.adverts.interstitial, asked.adverts.interstitial);
    figures.pausesAndGameOversWithoutAdvert = (figures.pausesAndGameOversWithoutAdvert || 0) + 1;
  } else if (s.advert) {
    await closeAdvert(game, `${what} (past the cap)`);
  }
}

// By touch alone, on the run under way: the pause, without an advert inside the cap, then
// Resume; a flick made between two frames; the game over, then Continue with a key.
async function playByTouch(game, view) {
  await tapButton(game, 'Pause Button');
  await waitFor(`the ${view} pause panel`, async () => shows(await game.state(), 'Resume Button'), 5000);
  await noAdvertComes(game, `${view} pause`);
  await tapButton(game, 'Resume Button');
  await waitFor(`the ${view} run to resume`, async () => {
    const s = await game.state();
    return s.running && !shows(s, 'Resume Button');
  }, 5000);

  const lane = (await game.state()).lane;
  const y = view === 'portrait' ? 500 : 250, x = view === 'portrait' ? 195 : 422;
  assert.ok(await game.flickInOneFrame({ x, y }, { x: lane > 0 ? x - 150 : x + 150, y }), 'a frame came inside the flick');
  await waitFor(`the lane to change after a ${view} flick inside one frame`, async () => (await game.state()).lane !== lane, 5000);

  const started = Date.now();
  await waitFor(`the ${view} run to end`, async () => shows(await game.state(), 'Continue With Key Button'), 90000);
  figures[`${view}SecondsToGameOver`] = (Date.now() - started) / 1000;
  const keys = (await game.state()).keys;
  await noAdvertComes(game, `${view} game over`);
  await tapButton(game, 'Continue With Key Button');
  await waitFor(`the ${view} run to continue`, async () => {
    const s = await game.state();
    return s.running && !shows(s, 'Continue With Key Button');
  }, 5000);
  assert.equal((await game.state()).keys, keys - 1, 'Continue did not spend a key');
}

// With no keys the game-over panel offers one for a rewarded advert, a control a fingertip
// hits; taken and its advert closed by touch, Continue spends the key and the run goes on. At
// the same run's next game over there is no offer: once a run.
async function reviveByTouch(game) {
  for (let i = 0; ; ++i) {
    const over = await waitFor('a game over', async () => {
      const s = await game.state();
      return (shows(s, 'Continue With Key Button') || shows(s, 'Key For Advert Button')) && s;
    }, 90000);
    await noAdvertComes(game, 'game over');
    if (shows(await game.state(), 'Key For Advert Button')) break;
    assert.ok(over.keys > 0 && i < 10, `keys ${over.keys} and no offer`);
    await tapButton(game, 'Continue With Key Button');
    await waitFor('the run to continue', async () => (await game.state()).running, 5000);
  }
  const state = await game.state();
  assert.equal(state.keys, 0);
  assert.ok(!shows(state, 'Continue With Key Button'), 'the continue control shows beside the offer');
  const offer = state.buttons.find((b) => b.name === 'Key For Advert Button');
  const css = { w: offer.w / PHONE.deviceScaleFactor, h: offer.h / PHONE.deviceScaleFactor };
  assert.ok(css.w >= 44 && css.h >= 44, `the offer is ${css.w} x ${css.h} CSS px`);
  figures.reviveOfferCssPx = [Math.round(css.w), Math.round(css.h)];
  await tapButton(game, 'Key For Advert Button');
  await closeAdvert(game, 'rewarded revive');
  assert.equal((await game.state()).keys, 1, 'the offer gave no key');
  await tapButton(game, 'Continue With Key Button');
  await waitFor('the revived run to go on', async () => {
    const s = await game.state();
    return s.running && !shows(s, 'Continue With Key Button') && s;
  }, 5000);
  const z = (await game.state()).runnerZ;
  await waitFor('the revived runner to run on', async () => (await game.state()).runnerZ > z + 1, 5000);
  assert.equal((await game.state()).keys, 0, 'Continue did not spend the key');

  await waitFor('the revived run to end', async () => shows(await game.state(), 'Continue With Key Button'), 90000);
  await noAdvertComes(game, 'game over');
  assert.ok(!shows(await game.state(), 'Key For Advert Button'), 'a second offer in one run');
}

// TRY AGAIN on the in-menu run's game over: the runner runs again within a second of the tap,
// with no play tap and no menu between.
async function tryAgainByTouch(game) {
  const b = button(await game.state(), 'Try Again Button');
  const tapped = Date.now();
  await game.tap(b.x, b.y);
  const started = await waitFor('the new run', async () => {
    const s = await game.state();
    return s.running && s;
  }, 10000);
  const again = await waitFor('the runner to run again', async () => {
    const s = await game.state();
    return s.running && s.runnerZ > started.runnerZ + 0.1 && s;
  }, 10000);
  const seconds = (Date.now() - tapped) / 1000;
  figures.tryAgainToRunningSeconds = seconds;
  assert.equal(again.level, 'Menu');
  assert.ok(!shows(again, 'Play Button'), 'the menu view came back');
  assert.ok(seconds <= 1.0, `${seconds} s from TRY AGAIN to running`);
}

async function screenshot(game, name) {
  const bytes = await game.page.screenshot({ path: path.join(outDir, name) });
  return png.variety(png.decode(bytes));
}

function launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    ...PHONE,
    args: [...ARGS, '--autoplay-policy=document-user-activation-required'],
  });
}

let base;
const figures = {};

async function main() {
  const server = await serve(pageDir, '127.0.0.1', 0);
  base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-web-profile-'));
  let context = await launch(profile);
  try {
    // The autopilot page on a fresh profile: the native headless summary, then a save in storage.
    const query = `?seed=${AUTOPILOT.seed}&bot=${AUTOPILOT.bot}&seconds=${AUTOPILOT.seconds}`;
    const bot = await open(context, query);
    const summaryLine = await waitFor('the summary line', () => bot.line(/^\{"frames":/), 120000);
    const summary = JSON.parse(summaryLine);
    assert.equal(summary.frames, AUTOPILOT.seconds * 60);
    assert.ok(summary.gold > 0, `the autopilot earned no gold: ${summaryLine}`);
    if (native) {
      const nativeLine = execFileSync(native, ['--headless', '--seed', `${AUTOPILOT.seed}`, '--bot', AUTOPILOT.bot,
                                               '--seconds', `${AUTOPILOT.seconds}`]).toString().trim().split('\n').pop();
      const strip = (s) => ({ ...JSON.parse(s), savePath: undefined });
      assert.deepEqual(strip(summaryLine), strip(nativeLine), 'the web and native games differ');
    }
    await waitFor('the stopped page to reach storage', async () => (await bot.state()).storageSynced > 0, 10000);
    // The save changed as gold came in, and went to storage a few times a second, not each frame.
    const syncs = (await bot.state()).storageSyncs;
    assert.ok(syncs >= 2 && syncs <= AUTOPILOT.seconds * 4 + 2, `${syncs} copies to storage in ${AUTOPILOT.seconds} s`);
    await bot.page.close();

    // Reload on the menu: the gold is kept, and the icon atlas the first page painted; WebGL 2
    // at the phone's 3x; a menu that is drawn.
    let game = await open(context, '');
    let state = await game.state();
    assert.equal(state.gold, summary.gold, 'the reload lost the gold');
    assert.equal(state.atlas, 'kept', 'the reload painted the icon atlas again');
    assert.equal(await game.eval('!!document.getElementById("canvas").getContext("webgl2")'), true, 'no WebGL 2');
    assert.deepEqual([state.width, state.height], [390 * 3, 844 * 3], 'not drawn at the device pixel ratio');
    figures.firstFrameMs = Number(/(\d+) ms/.exec(game.line(/first frame drawn/))[1]);
    await sleep(1000);
    const menu = await screenshot(game, 'web-menu.png');
    assert.ok(menu.colours >= 8 && menu.deviation > 5, `the menu looks blank: ${JSON.stringify(menu)}`);

    // The sound waits for a gesture; a tap on the play control unlocks it and starts a run.
    assert.ok(game.line(/audio context suspended/), `the audio context did not start suspended: ${game.lines.filter((l) => /audio|sound|AL/i.test(l)).join(' / ')}`);
    assert.ok(!game.line(/audio context running/), 'the audio context ran before any gesture');
    state = await game.state();
    assert.equal(state.running, false, 'a run is going on the menu');
    const play = button(state, 'Play Button');
    await game.tap(play.x, play.y);
    await waitFor('the audio context to run after the tap', () => game.line(/audio context running/), 10000);
    await waitFor('a run to start', async () => (await game.state()).running, 20000);

    // Hiding the page pauses the run as focus loss does natively; back on it, the pause
    // panel's resume control goes on with the run.
    const setHidden = (hidden) => game.eval(`for (const [name, value] of [['hidden', ${hidden}],
        ['visibilityState', ${hidden} ? 'hidden' : 'visible']])
        Object.defineProperty(document, name, { configurable: true, get: () => value });
      document.dispatchEvent(new Event('visibilitychange'))`);
    await setHidden(true);
    const paused = await waitFor('the pause panel after the page was hidden', async () => {
      const s = await game.state();
      return s.buttons.some((b) => /Resume/.test(b.name)) && s;
    }, 5000);
    await setHidden(false);
    const resume = button(paused, paused.buttons.find((b) => /Resume/.test(b.name)).name);
    await game.tap(resume.x, resume.y);
    await waitFor('the run to go on', async () => !(await game.state()).buttons.some((b) => /Resume/.test(b.name)), 5000);

    // A swipe changes the lane (the runner starts in the middle one).
    await sleep(1000);
    state = await game.state();
    assert.ok(state.running, 'the run is over before the swipe');
    const lane = state.lane;
    const centre = { x: 195, y: 500 };
    await game.swipe(centre, { x: lane > 0 ? 45 : 345, y: 500 });
    await waitFor('the lane to change after a swipe', async () => (await game.state()).lane !== lane, 5000);
    await sleep(300);
    await screenshot(game, 'web-run.png');
    state = await game.state();
    figures.medianFrameMs = state.medianFrameMs;
    figures.rafIntervalMs = await game.eval(`new Promise((resolve) => {
      const times = []; const step = (t) => { times.push(t); if (times.length < 61) requestAnimationFrame(step);
        else { const d = times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b); resolve(d[30]); } };
      requestAnimationFrame(step); })`);

    // Hidden again: what the run earned goes to storage at once (the run pauses, or has ended).
    const before = (await game.state()).storageSynced;
    await setHidden(true);
    await waitFor('the hidden page to reach storage', async () => (await game.state()).storageSynced > before, 2000);
    await sleep(1200);
    const gold = (await game.state()).gold;
    assert.ok(gold >= summary.gold);
    await context.close();

    // A new browser session on the same profile.
    context = await launch(profile);
    game = await open(context, '');
    assert.equal((await game.state()).gold, gold, 'a new session lost the gold');
    // What the player reads: the menu's gold label shows the stored gold.
    const labels = (await game.state()).labels;
    assert.ok(labels.includes(String(gold)), `the menu shows ${JSON.stringify(labels)}, not the stored ${gold} gold`);

    // The sound switch of the settings panel holds over a reload, as natively.
    state = await game.state();
    assert.equal(state.sound, true);
    const settings = button(state, 'Settings Button');
    await game.tap(settings.x, settings.y);
    const panel = await waitFor('the settings panel', async () => {
      const s = await game.state();
      return s.buttons.some((b) => b.name === 'Sound Button') && s;
    }, 5000);
    const synced = (await game.state()).storageSynced;
    const sound = button(panel, 'Sound Button');
    await game.tap(sound.x, sound.y);
    await waitFor('the sound to be switched off', async () => (await game.state()).sound === false, 5000);
    await waitFor('the setting to reach storage', async () => (await game.state()).storageSynced > synced, 5000);
    const linesBeforeReload = game.lines.length;
    await game.page.reload();
    await waitFor('the reloaded page', async () => ((await game.state()) || {}).frames > 0, 60000);
    state = await game.state();
    assert.deepEqual([state.sound, state.music, state.gold], [false, true, gold], 'the reload lost a setting');

    // Turned to landscape, the canvas follows at the same pixel ratio.
    await game.page.setViewportSize({ width: 844, height: 390 });
    await waitFor('the canvas to follow the rotation', async () => {
      const s = await game.state();
      return s.width === 844 * 3 && s.height === 390 * 3;
    }, 5000);
    await screenshot(game, 'web-landscape.png');

    // Two keys from rewarded adverts, closed by touch once their countdowns have run.
    await waitFor('the reloaded page\'s adverts to be ready',
                  () => game.lines.slice(linesBeforeReload).includes('Ad is Ready!'), 10000);
    for (let i = 0; i < 2; ++i) {
      const keys = (await game.state()).keys;
      await tapButton(game, 'Reward Key Button');
      await closeAdvert(game, 'rewarded');
      assert.equal((await game.state()).keys, keys + 1, 'the rewarded advert gave no key');
    }
    await tapButton(game, 'Play Button');
    await waitFor('a landscape run to start', async () => (await game.state()).running, 20000);
    await sleep(1000);
    await playByTouch(game, 'landscape');
    await game.page.setViewportSize(PHONE.viewport);
    await waitFor('the canvas to turn back to portrait', async () => (await game.state()).height === 844 * 3, 5000);
    await playByTouch(game, 'portrait');
    await reviveByTouch(game);
    await tryAgainByTouch(game);
  } finally {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`browser_test: figures ${JSON.stringify(figures)}`);
  console.log(`browser_test: screenshots in ${outDir}`);
  console.log('browser_test: passed');
}

main().catch((error) => {
  console.error(`browser_test: FAILED: ${error.stack || error}`);
  process.exit(1);
});

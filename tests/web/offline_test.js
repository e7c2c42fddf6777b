// offline_test.js: the page as an installed app on a phone (390 x 844 at 3x, touch only) in
// headless Chromium. It checks, in order:
//   - the manifest, as Chromium reads it: no errors, the name, full screen, the theme colour,
//     icons at 192 and 512 with a maskable one, each a picture of its size that is not blank;
//   - the service worker takes the build: its one cache holds the page's files and nothing else,
//     and beside it the page keeps the icon atlas it painted, in a cache of the build's own;
//   - a tap on Play goes full screen, starts a run and keeps the screen awake; pausing lets it
//     sleep; a fatal contact buzzes;
//   - offline, with the server gone too, a reload plays: the game's files come from the worker,
//     and the icon atlas is the one kept;
//   - a server that answers the page with 503, and one that never answers, are passed over for
//     the kept build;
//   - a build that downloads but cannot start is taken by the worker, but the kept build stays
//     beside it, and offline it is the kept build that plays;
//   - a build whose install fails (a file missing) leaves no cache behind;
//   - a second build served at the same address is the page at once when online, the worker
//     takes it and, once it has started, drops the other builds' caches (and the page the first
//     build's atlas), and offline the second build plays.
// It prints the build ids, how long the worker took to take each build and how long a page
// waited for a server that never answers.
//
//   node tests/web/offline_test.js --page build-web/page
// Exits 77 (ctest's skip) when Chromium or playwright-core is missing.
// Depends on: phone.js (Chromium, playwright-core), web/serve.js, web/stamp.js, png.js.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { isDeepStrictEqual } = require('util');

const { chromium, CHROMIUM, PHONE, ARGS, sleep, waitFor } = require('./phone.js');
const { serve } = require('../../web/serve.js');
const { stamp, BUILD_ID } = require('../../web/stamp.js');
const png = require('./png.js');

const i = process.argv.indexOf('--page');
const pageDir = i >= 0 ? process.argv[i + 1] : undefined;
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sw.js'))) {
  console.error(`offline_test: no built page in ${pageDir} (./play-web build makes it)`);
  process.exit(1);
}

// The page's state, read without a user gesture; undefined while the game loads.
async function state(page) {
  return page.evaluate(() => {
    try {
      return Module.ankhState();
    } catch (error) {
      return undefined;
    }
  });
}

async function firstFrame(page) {
  return waitFor('the first frame', async () => {
    const s = await state(page);
    return s && s.frames > 0 && s;
  }, 60000);
}

async function tap(cdp, s, name) {
  const b = s.buttons.find((x) => x.name === name);
  assert.ok(b, `no shown "${name}"`);
  const at = { x: (b.x + b.w / 2) / PHONE.deviceScaleFactor, y: (b.y + b.h / 2) / PHONE.deviceScaleFactor, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The page's caches (the worker's, and the icon atlas's), each with the files it holds
// relative to the page.
const CACHES = `(async () => {
  const out = {};
  for (const key of await caches.keys()) {
    const cache = await caches.open(key);
    out[key] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  }
  return out;
})()`;

async function checkManifest(page, cdp, base) {
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, [], 'Chromium finds fault with the manifest');
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Ankh Runner');
  assert.equal(manifest.display, 'fullscreen');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  const sizes = new Set(manifest.icons.map((icon) => icon.sizes));
  assert.ok(sizes.has('192x192') && sizes.has('512x512'), 'no icons at 192 and 512');
  assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'), 'no maskable icon');
  for (const icon of manifest.icons) {
    const bytes = Buffer.from(await page.evaluate(async (src) => {
      const response = await fetch(src);
      return Array.from(new Uint8Array(await response.arrayBuffer()));
    }, new URL(icon.src, `${base}/`).href));
    const picture = png.decode(bytes);
    assert.equal(`${picture.width}x${picture.height}`, icon.sizes, `${icon.src} is not of its size`);
    const look = png.variety(picture);
    assert.ok(look.colours >= 8 && look.deviation > 5, `${icon.src} looks blank: ${JSON.stringify(look)}`);
  }
}

// A server on `port` for `dir`, or none: closed, with every open connection cut.
async function serveAt(dir, port) {
  return serve(dir, '127.0.0.1', port);
}
// A server that answers every request with 503, or (silent) never answers at all.
function failingServer(port, silent) {
  const server = http.createServer((request, response) => {
    if (!silent) response.writeHead(503, { 'Content-Type': 'text/plain' }).end('busy\n');
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}
function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// Offline and with the server gone: the reload must come from the worker, and play.
async function reloadOffline(context, page, build) {
  await context.setOffline(true);
  const fromWorker = new Map();
  const listen = (response) => fromWorker.set(path.basename(new URL(response.url()).pathname), response.fromServiceWorker());
  page.on('response', listen);
  await page.reload();
  const s = await firstFrame(page);
  page.off('response', listen);
  assert.equal(await page.evaluate(() => window.ankhBuild), build, 'offline, the page is of another build');
  for (const file of ['', 'game.js', 'game.wasm', 'game.data']) {
    assert.equal(fromWorker.get(file), true, `offline, ${file || 'the page'} did not come from the worker`);
  }
  assert.equal(s.atlas, 'kept', 'offline, the icon atlas was painted again');
  return s;
}

// The registration's worker updated from the server: the state the new worker ends in.
const UPDATE = `(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing;
  if (!worker) return 'nothing new';
  return new Promise((resolve) => {
    const settled = () => ['redundant', 'activated'].includes(worker.state) && resolve(worker.state);
    worker.addEventListener('statechange', settled);
    settled();
  });
})()`;

// Builds of the page's game under other ids: one as it is, one whose game.wasm is not
// WebAssembly (it downloads but cannot start), one missing its game.data (it cannot install).
function otherBuilds(first, scratch) {
  const ids = ['f', 'e', 'd'].map((c) => (first[0] === c ? '0' : c) + first.slice(1));
  const builds = ['second', 'broken', 'incomplete'].map((name, n) => ({ id: ids[n], dir: path.join(scratch, name) }));
  const [second, broken, incomplete] = builds;
  const icons = path.join(pageDir, 'icons');
  stamp({ game: path.join(pageDir, first), icons, out: second.dir, id: second.id });
  const brokenGame = path.join(scratch, 'broken-game');
  fs.cpSync(path.join(pageDir, first), brokenGame, { recursive: true });
  fs.writeFileSync(path.join(brokenGame, 'game.wasm'), 'not WebAssembly'.repeat(1000));
  stamp({ game: brokenGame, icons, out: broken.dir, id: broken.id });
  stamp({ game: path.join(pageDir, first), icons, out: incomplete.dir, id: incomplete.id });
  fs.rmSync(path.join(incomplete.dir, incomplete.id, 'game.data'));
  return { second, broken, incomplete };
}

async function main() {
  const first = fs.readdirSync(pageDir).find((entry) => BUILD_ID.test(entry));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-other-builds-'));
  const { second: secondBuild, broken, incomplete } = otherBuilds(first, scratch);
  const { id: second, dir: secondDir } = secondBuild;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-offline-profile-'));
  let server = await serveAt(pageDir, 0);
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}`;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, ...PHONE, args: ARGS,
  });
  // The phone's motor, as a list of the buzzes asked for.
  await context.addInitScript(() => {
    window.ankhBuzzes = [];
    navigator.vibrate = (ms) => { window.ankhBuzzes.push(ms); return true; };
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    const started = Date.now();
    await page.goto(`${base}/`);
    let s = await firstFrame(page);
    await checkManifest(page, cdp, base);

    // The worker takes this build, and keeps exactly the page's files.
    const files = JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8'))[1]);
    await waitFor('the worker to take the first build', () => page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)));
    const taken = await waitFor('the first build and its icon atlas in the caches', async () => {
      const held = await page.evaluate(CACHES);
      return (held[`ankh-runner-${first}`] || []).length === files.length && held[`ankh-atlas-${first}`] && held;
    });
    console.log(`build ${first} kept by the worker ${Date.now() - started} ms after the page was asked for`);
    assert.deepEqual(taken, { [`ankh-runner-${first}`]: [...files].sort(), [`ankh-atlas-${first}`]: ['atlas'] },
                     'the caches hold more than the page and its icon atlas');

    // A run: full screen from the first tap, the screen kept awake, let go when paused; the
    // game over buzzes.
    await tap(cdp, s, 'Play Button');
    s = await waitFor('a run', async () => {
      const now = await state(page);
      return now.running && now.awake && now;
    }, 10000);
    assert.ok(await page.evaluate(() => !!document.fullscreenElement), 'the first tap did not go full screen');
    const wakeLock = await page.evaluate(() => !!navigator.wakeLock);
    if (wakeLock) await waitFor('the wake lock', async () => (await state(page)).screenAwake, 5000);
    console.log(wakeLock ? 'the run holds the screen\'s wake lock' : 'this browser has no wake lock to hold');
    // A run nobody steers lasts about half a minute of game time, and on a loaded machine the
    // page's frames (each at most a quarter of a second of it) come slower than that.
    const over = await waitFor('the run to end', async () => {
      const now = await state(page);
      // The continue control, or with no keys the key offered for an advert in its place.
      return now.buttons.some((b) => b.name === 'Continue With Key Button' || b.name === 'Key For Advert Button') && now;
    }, 150000);
    assert.equal(over.awake, false, 'the screen is held awake at game over');
    assert.equal(over.vibrations, await page.evaluate(() => window.ankhBuzzes.length));
    assert.ok(over.vibrations >= 1, 'the fatal contact did not buzz');

    // Offline, with the server gone: the reload plays the kept build.
    await stop(server);
    s = await reloadOffline(context, page, first);
    await tap(cdp, s, 'Play Button');
    await waitFor('an offline run', async () => (await state(page)).running, 10000);

    // A server that answers the page with an error, or keeps it waiting: the kept build plays.
    await context.setOffline(false);
    for (const silent of [false, true]) {
      server = await failingServer(port, silent);
      const asked = Date.now();
      await page.reload();
      assert.equal(await page.evaluate(() => window.ankhBuild), first,
                   `a server ${silent ? 'that never answers' : 'answering 503'} was not passed over for the kept build`);
      await firstFrame(page);
      if (silent) console.log(`a server that never answers: the kept build's page loaded ${Date.now() - asked} ms after the reload`);
      await stop(server);
    }

    // A build that cannot start: the worker takes it, but keeps the first beside it, and
    // offline the first plays.
    const filesOf = (id) => files.map((file) => file.replace(first, id)).sort();
    server = await serveAt(broken.dir, port);
    await page.reload();
    assert.equal(await page.evaluate(() => window.ankhBuild), broken.id, 'online, the page is not the build served');
    const keptBoth = {
      [`ankh-runner-${first}`]: [...files].sort(), [`ankh-runner-${broken.id}`]: filesOf(broken.id),
      [`ankh-atlas-${first}`]: ['atlas'],
    };
    let held;
    await waitFor('the worker to take the build that cannot start', async () => {
      held = await page.evaluate(CACHES);
      return (held[`ankh-runner-${broken.id}`] || []).length === files.length;
    });
    assert.deepEqual(held, keptBoth, 'a build that never started replaced the kept one');
    await stop(server);
    await reloadOffline(context, page, first);

    // A build that cannot install leaves no cache of its own.
    server = await serveAt(incomplete.dir, port);
    await context.setOffline(false);
    assert.equal(await page.evaluate(UPDATE), 'redundant', 'a build missing a file was installed');
    assert.deepEqual(await page.evaluate(CACHES), keptBoth, 'a failed install left a cache behind');
    await stop(server);

    // A second build at the same address: the page at once, then the worker's cache, and once
    // it has started the other builds go.
    server = await serveAt(secondDir, port);
    const swapped = Date.now();
    await page.reload();
    await firstFrame(page);
    assert.equal(await page.evaluate(() => window.ankhBuild), second, 'online, the page is still the first build');
    // Only the caches' names while the others go: reading a cache opens it, and opening one just
    // dropped would make it again, empty.
    const replaced = { [`ankh-runner-${second}`]: filesOf(second), [`ankh-atlas-${second}`]: ['atlas'] };
    await waitFor('the worker to take the second build and drop the others, and the page the first\'s atlas', async () => {
      held = (await page.evaluate(() => caches.keys())).sort();
      if (!isDeepStrictEqual(held, Object.keys(replaced).sort())) return false;
      held = await page.evaluate(CACHES);
      return isDeepStrictEqual(held, replaced);
    }).catch((error) => { throw new Error(`${error.message}; the caches held ${JSON.stringify(held)}`); });
    console.log(`build ${second} replaced it ${Date.now() - swapped} ms after the reload`);
    await stop(server);
    s = await reloadOffline(context, page, second);
    console.log('offline_test: the page plays offline and a new build replaces the kept one');
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

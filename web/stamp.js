// stamp.js: puts the built game together as the page to serve, named by its build id.
//   node web/stamp.js --game DIR --icons DIR --out DIR [--id ID]
// The game's files (game.js, game.wasm, game.data from DIR) go to OUT/ID/, where ID is the
// first 16 hex digits of the SHA-256 of everything the page is made of, so a file under that
// name never changes and may be cached for ever. index.html, sw.js (with the id and the list of
// files) and the manifest go to OUT/ beside the icons, the page last; then a folder of an earlier build is removed.
// --id names the build otherwise (a test serves a second build of the same files). The
// packager's random name for game.data in game.js is made steady first, so that two builds of
// one commit make one id.
// Depends on: web/index.html, web/sw.js, web/manifest.webmanifest; node's standard modules only.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const GAME_FILES = ['game.js', 'game.wasm', 'game.data'];
const ICONS = ['icon-192.png', 'icon-512.png', 'maskable-192.png', 'maskable-512.png'];
const BUILD_ID = /^[0-9a-f]{16}$/;

// The web compiler's file packager names every build of game.data with a fresh random UUID in
// game.js (a key for a cache of the data that this page does not use), which would give every
// build of the same sources another id. In its place goes one made from game.data's own bytes:
// the same data, the same name.
function steadyPackageId(gameJs, gameData) {
  const hex = crypto.createHash('sha256').update(gameData).digest('hex');
  const uuid = [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20, 32)].join('-');
  const text = gameJs.toString();
  const named = text.replace(/("package_uuid":\s*")[0-9a-f-]{36}(")/, `$1${uuid}$2`);
  if (named === text && !text.includes(uuid)) throw new Error('game.js names its data package in a way this does not know');
  return Buffer.from(named);
}

function stamp({ game, icons, out, id }) {
  const web = __dirname;
  const read = (dir, name) => fs.readFileSync(path.join(dir, name));
  const templates = {
    page: read(web, 'index.html').toString(),
    worker: read(web, 'sw.js').toString(),
    manifest: read(web, 'manifest.webmanifest'),
  };
  const gameBytes = GAME_FILES.map((name) => read(game, name));
  gameBytes[0] = steadyPackageId(gameBytes[0], gameBytes[2]);
  const iconBytes = ICONS.map((name) => read(icons, name));
  if (!id) {
    const hash = crypto.createHash('sha256');
    for (const bytes of [...gameBytes, ...iconBytes, templates.page, templates.worker, templates.manifest]) hash.update(bytes);
    id = hash.digest('hex').slice(0, 16);
  }
  if (!BUILD_ID.test(id)) throw new Error(`a build id is 16 hex digits, not ${id}`);

  fs.mkdirSync(path.join(out, 'icons'), { recursive: true });
  // Written whole and renamed into place: a server serving the folder meanwhile never sends half.
  const write = (name, bytes) => {
    const file = path.join(out, name);
    fs.writeFileSync(`${file}.part`, bytes);
    fs.renameSync(`${file}.part`, file);
  };
  fs.mkdirSync(path.join(out, id), { recursive: true });
  GAME_FILES.forEach((name, i) => write(`${id}/${name}`, gameBytes[i]));
  ICONS.forEach((name, i) => write(`icons/${name}`, iconBytes[i]));
  write('manifest.webmanifest', templates.manifest);
  const files = ['index.html', 'manifest.webmanifest', ...ICONS.map((name) => `icons/${name}`),
                 ...GAME_FILES.map((name) => `${id}/${name}`)];
  write('sw.js', templates.worker.replace("const BUILD = 'BUILD_ID';", `const BUILD = ${JSON.stringify(id)};`)
    .replace('const FILES = BUILD_FILES;', `const FILES = ${JSON.stringify(files)};`));
  // The page last: until it names the new build, the old one's files are all still there.
  write('index.html', templates.page.replace(/BUILD_ID/g, id));
  for (const entry of fs.readdirSync(out)) {
    if (BUILD_ID.test(entry) && entry !== id) fs.rmSync(path.join(out, entry), { recursive: true, force: true });
  }
  return { id, files };
}

module.exports = { stamp, steadyPackageId, BUILD_ID };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : undefined;
  };
  try {
    const { id } = stamp({ game: option('--game'), icons: option('--icons'), out: option('--out'), id: option('--id') });
    console.log(`stamp.js: build ${id} in ${option('--out')}`);
  } catch (error) {
    console.error(`stamp.js: ${error.message}`);
    process.exit(1);
  }
}

// stamp_test.js: two builds of the same sources stamp the same page id although the web
// compiler names game.data in game.js afresh each time; other data, or another page, gives
// another id. The page's accessibility: the canvas has a name and the messages a live region.
//   node tests/web/stamp_test.js
// Depends on: web/stamp.js, web/index.html, node's standard modules only.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { stamp } = require('../../web/stamp.js');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-stamp-'));
try {
  // A build's files as the compiler leaves them: game.js naming its data with a random UUID.
  const build = (name, uuid, data) => {
    const game = path.join(work, name, 'game');
    const icons = path.join(work, name, 'icons');
    fs.mkdirSync(game, { recursive: true });
    fs.mkdirSync(icons, { recursive: true });
    fs.writeFileSync(path.join(game, 'game.js'), `var m={"files":[],"remote_package_size":4,"package_uuid":"${uuid}"};`);
    fs.writeFileSync(path.join(game, 'game.wasm'), 'wasm');
    fs.writeFileSync(path.join(game, 'game.data'), data);
    for (const icon of ['icon-192.png', 'icon-512.png', 'maskable-192.png', 'maskable-512.png'])
      fs.writeFileSync(path.join(icons, icon), icon);
    return stamp({ game, icons, out: path.join(work, name, 'page') });
  };
  const first = build('first', 'f10ded4e-be04-400c-bca0-43b4f91515ab', 'data');
  const second = build('second', '0b5e7a12-3c44-4d1e-9f00-77aa21c3d9e2', 'data');
  const other = build('other', '0b5e7a12-3c44-4d1e-9f00-77aa21c3d9e2', 'DATA');
  assert.equal(second.id, first.id, 'two builds of the same sources stamped two page ids');
  assert.notEqual(other.id, first.id, 'other data stamped the same page id');
  const stamped = fs.readFileSync(path.join(work, 'first', 'page', first.id, 'game.js'), 'utf8');
  assert.ok(!stamped.includes('f10ded4e'), 'the random name of the data stayed in game.js');
  assert.throws(() => build('unknown', 'not-a-uuid', 'data'), /names its data package/);

  const page = fs.readFileSync(path.join(__dirname, '../../web/index.html'), 'utf8');
  assert.match(page, /<canvas id="canvas"[^>]* aria-label="[^"]+"/, 'the canvas has no accessible name');
  assert.match(page, /<div id="message"[^>]* role="status"[^>]* aria-live="polite"/, 'the messages have no live region');
  console.log('stamp_test: one id for one build\'s sources, another for other data; the page is named and speaks');
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

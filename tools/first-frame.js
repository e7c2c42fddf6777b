// first-frame.js: the page's clock when a load drew its first frame, read from the line the game
// (and tools/floor-page) logs on the console; shared by the tools that time the page's start.
// Depends on: a playwright page.
'use strict';
// How long one load may take to draw its first frame before the figures are given up on.
const LOAD_PATIENCE_MS = 120000;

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
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`no first frame within ${LOAD_PATIENCE_MS / 1000} s`)), LOAD_PATIENCE_MS);
  });
  await load();
  try {
    return await Promise.race([drawn, late]);
  } finally {
    clearTimeout(timer);
  }
}

module.exports = { firstFrame };

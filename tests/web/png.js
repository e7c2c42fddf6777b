// png.js: just enough of PNG for the browser tests: the pixels of an 8-bit RGB or RGBA picture,
// as the browser's screenshots are, or of one with a palette, as the app icons are (as RGBA),
// and how varied they are.
// Depends on: node's zlib.
'use strict';
const zlib = require('zlib');

function decode(buffer) {
  let width = 0, height = 0, channels = 0, palette = null, alpha = null;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || ![2, 3, 6].includes(body[9]) || body[12] !== 0) throw new Error('unsupported PNG');
      channels = { 2: 3, 3: 1, 6: 4 }[body[9]];
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'tRNS') {
      alpha = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  if (channels !== 1) return { width, height, channels, pixels };
  if (!palette) throw new Error('a palette PNG without its palette');
  const rgba = Buffer.alloc(width * height * 4);
  pixels.forEach((index, i) => {
    if (3 * index + 2 >= palette.length) throw new Error(`palette index ${index} past the palette`);
    palette.copy(rgba, 4 * i, 3 * index, 3 * index + 3);
    rgba[4 * i + 3] = alpha && index < alpha.length ? alpha[index] : 255;
  });
  return { width, height, channels: 4, pixels: rgba };
}

// How many distinct colours (to 4 bits a channel) a grid of samples finds, and the spread of
// their brightness.
function variety(picture) {
  const { width, height, channels, pixels } = picture;
  const colours = new Set();
  let sum = 0, sumSquares = 0, n = 0;
  for (let y = 0; y < height; y += 8) {
    for (let x = 0; x < width; x += 8) {
      const i = (y * width + x) * channels;
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
      const l = 0.3 * r + 0.59 * g + 0.11 * b;
      sum += l; sumSquares += l * l; ++n;
    }
  }
  const mean = sum / n;
  return { colours: colours.size, deviation: Math.sqrt(Math.max(0, sumSquares / n - mean * mean)) };
}

module.exports = { decode, variety };

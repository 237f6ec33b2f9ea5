// What the browser tests share: the browser, the served pages, snapshot's pictures and the canvas.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {inflateSync} from 'node:zlib';

import {chromium} from 'playwright-core';

import {serve} from '../../web/serve.mjs';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The pages of ./run's web build, and the snapshot tool and generated data directory of the native
// build they come from.
export const site = path.join(repository, 'build-web/site');
export const snapshotTool = path.join(repository, 'build/snapshot/snapshot');
export const nativeDriveC = path.join(repository, 'build/share/ecrans');

// The programs of the pages, as the web build lists them in the site: each one's name, title, data
// files and picture times, in the list's order.
export const listedPrograms = JSON.parse(readFileSync(path.join(site, 'programs.json'), 'utf8'));

// What a program's folder says its page must do (tests/page_cases.json, optional): the times at which
// the canvas must be snapshot's frame (by default its picture's start), the keys that end it, whether
// another key acts as in snapshot, a data file whose absence the page must report, and the word list
// one of whose words the text alternative names.
export function pageCases(program) {
  const file = path.join(repository, program, 'tests/page_cases.json');
  let cases = {};
  try {
    cases = JSON.parse(readFileSync(file, 'utf8'));
  } catch (error) {
    if (error.code !== 'ENOENT') throw error;
  }
  const listed = listedPrograms.find(entry => entry.name === program);
  return {times: [listed.picture[0]], endingKeys: [], otherKeyActs: false, missingFile: null, namesWordOf: null, ...cases};
}

export const width = 640;
export const height = 480;

// The 16 colours as 8-bit red, green, blue: 0-63 levels 0, 21, 42, 63 are 0, 85, 170, 255.
export const palette = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85],
  [255, 255, 255],
];

// The flags that keep Chromium from reaching out to the network at start, and its shared memory in
// /tmp for machines whose /dev/shm is small or missing; Playwright adds --no-sandbox.
const chromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'];

// The Chromium on PATH, or the one CHROMIUM names.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const directory of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(directory, name);
      try {
        execFileSync(candidate, ['--version'], {stdio: 'ignore'});
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or name it in CHROMIUM');
}

export function launchBrowser() {
  return chromium.launch({executablePath: chromiumPath(), args: chromiumFlags});
}

// The pages served from a subfolder, as a site embedding them would.
export function servePages() {
  return serve(site, {prefix: '/some/folder/ecrans/'});
}

// A context whose pages live in UTC, so that a fixed page time is the time of day the clock reads,
// without the pages' service worker, which would answer the requests that a test reroutes.
export function newContext(browser, options = {}) {
  return browser.newContext({timezoneId: 'UTC', viewport: {width: 1280, height: 960}, serviceWorkers: 'block', ...options});
}

// A time of day 'HH:MM:SS.CC' as a date on that day in UTC.
// Serves the built site and opens Chromium with one desktop context before a test file's tests, and
// closes both after them; the returned session then holds `server`, `browser` and `context`.
export function browseSite() {
  const session = {};
  before(async () => {
    session.server = await servePages();
    session.browser = await launchBrowser();
    session.context = await newContext(session.browser);
    session.context.pagesUrl = session.server.url;
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

export function dateAt(time) {
  const [h, m, s, cc] = time.split(/[:.]/).map(Number);
  return new Date(Date.UTC(2027, 0, 15, h, m, s, cc * 10));
}

// 'HH:MM:SS.CC' moved on by some hundredths (within the day).
export function later(time, hundredths) {
  const date = new Date(dateAt(time).getTime() + hundredths * 10);
  const two = n => String(n).padStart(2, '0');
  return `${two(date.getUTCHours())}:${two(date.getUTCMinutes())}:${two(date.getUTCSeconds())}.` +
         two(Math.floor(date.getUTCMilliseconds() / 10));
}

// Opens a program's page, with the query of its address (such as '?loop'), with the page's clock
// standing still at `time`.
export async function openProgram(context, program, time, query = '') {
  const page = await context.newPage();
  await page.clock.setFixedTime(dateAt(time));
  await page.goto(new URL(`${program}.html${query}`, context.pagesUrl).href);
  return page;
}

// Decodes an 8-bit PNG without interlacing: {width, height, channels, samples}, its samples row by
// row (1 channel for an indexed or grey picture, 3 for RGB, 4 for RGBA).
export function decodePng(bytes) {
  let offset = 8;
  const idat = [];
  let pngWidth = 0, pngHeight = 0, channels = 0;
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const data = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      pngWidth = data.readUInt32BE(0);
      pngHeight = data.readUInt32BE(4);
      channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[data[9]];
      if (data[8] !== 8 || data[12] !== 0 || !channels) throw new Error('not an 8-bit PNG without interlacing');
    }
    if (type === 'IDAT') idat.push(data);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const rowBytes = pngWidth * channels;
  const samples = new Uint8Array(rowBytes * pngHeight);
  for (let y = 0; y < pngHeight; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const source = y * (rowBytes + 1) + 1;
    for (let i = 0; i < rowBytes; ++i) {
      const at = y * rowBytes + i;
      const left = i >= channels ? samples[at - channels] : 0;
      const up = y > 0 ? samples[at - rowBytes] : 0;
      const upLeft = i >= channels && y > 0 ? samples[at - rowBytes - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      samples[at] = (raw[source + i] + predictor) & 255;
    }
  }
  return {width: pngWidth, height: pngHeight, channels, samples};
}

// Decodes an 8-bit indexed PNG into its colour indices, row by row.
export function decodeIndexedPng(bytes) {
  const {channels, samples} = decodePng(bytes);
  if (channels !== 1) throw new Error('not an 8-bit indexed PNG');
  return samples;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Runs snapshot on the simulated clock; returns its printed lines and its frame's colour indices.
export function snapshot(program, {start, until, keys = [], drive = nativeDriveC}) {
  const directory = mkdtempSync(path.join(tmpdir(), 'ecrans-web-test-'));
  try {
    const out = path.join(directory, 'frame.png');
    const args = [program, '--start', start, '--until', until, '--drive', drive, '--out', out];
    for (const key of keys) args.push('--key', key);
    const printed = execFileSync(snapshotTool, args, {encoding: 'utf8'});
    return {printed: printed.trim().split('\n'), frame: decodeIndexedPng(readFileSync(out))};
  } finally {
    rmSync(directory, {recursive: true, force: true});
  }
}

// The canvas as colour indices; a pixel of a colour outside the palette is 255.
export async function canvasIndices(page) {
  const packed = await page.evaluate(colours => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const index = new Map(colours.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) {
      const colour = rgba[i + 3] === 255 ? index.get((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]) : undefined;
      text += String.fromCharCode(colour ?? 255);
    }
    return btoa(text);
  }, palette);
  return new Uint8Array(Buffer.from(packed, 'base64'));
}

// How many pixels of rows first..last (inclusive) differ, and the first of them.
export function compareRows(actual, expected, first = 0, last = height - 1) {
  let count = 0, firstDifference = null;
  for (let i = first * width; i < (last + 1) * width; ++i) {
    if (actual[i] !== expected[i]) {
      if (count++ === 0) firstDifference = {x: i % width, y: Math.floor(i / width), actual: actual[i], expected: expected[i]};
    }
  }
  return {count, firstDifference};
}

// Polls the canvas until `accepts` takes it or the time is up; returns the last canvas seen.
export async function waitForCanvas(page, accepts, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const indices = await canvasIndices(page);
    if (accepts(indices) || Date.now() > end) return indices;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// The program's frame as snapshot draws it when started at `time`. The page's clock stands still
// there, and a fifth of a second of simulated time shows the same time string as long as it does not
// reach a half or a whole second: the times' hundredths are 00-29 or 50-79.
export function expectedFrame(program, time, keys = []) {
  const hundredths = Number(time.slice(-2)) % 50;
  assert.ok(hundredths < 30, `${time} is too close to the next change of the time string`);
  return snapshot(program, {start: time, until: later(time, 20), keys}).frame;
}

export async function assertCanvasShows(page, expected, what) {
  const canvas = await waitForCanvas(page, indices => compareRows(indices, expected).count === 0);
  const {count, firstDifference} = compareRows(canvas, expected);
  assert.equal(count, 0, `${what}: ${count} pixels differ, the first ${JSON.stringify(firstDifference)}`);
}

// A line of the page's resting screen in row 15 from a column on: its text cells.
const promptLine = (text, column) => ({top: 14 * 16, bottom: 15 * 16 - 1, left: (column - 1) * 8,
                                       right: (column - 1 + text.length) * 8 - 1, text});
// The restart prompt, columns 28 to 53, and a looping page's pause line, columns 16 to 65.
export const prompt = promptLine('press a key to start again', 28);
export const pausePrompt = promptLine('starts again in 10 seconds; a key keeps it stopped', 16);

// Whether the canvas is the resting screen with `shown` (the restart prompt unless given): black but
// for its cells, where every character but the spaces has light grey (7) pixels and nothing else is
// lit.
export function isRestingScreen(indices, shown = prompt) {
  const {top, bottom, left, right, text} = shown;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const pixel = indices[y * width + x];
      const inPrompt = y >= top && y <= bottom && x >= left && x <= right;
      if (pixel !== 0 && !(inPrompt && pixel === 7)) return false;
    }
  }
  return [...text].every((character, k) => {
    let lit = 0;
    for (let y = top; y <= bottom; ++y) {
      for (let x = left + 8 * k; x < left + 8 * k + 8; ++x) lit += indices[y * width + x] === 7;
    }
    return character === ' ' ? lit === 0 : lit > 0;
  });
}

export async function assertResting(page, what, shown = prompt) {
  const canvas = await waitForCanvas(page, indices => isRestingScreen(indices, shown));
  assert.ok(isRestingScreen(canvas, shown), `${what}: the canvas does not show only "${shown.text}"`);
}

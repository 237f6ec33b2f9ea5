// Measures each page on the real clock: bytes transferred, time to the first frame, and the tab's
// processor time while it runs idle (Chromium's own TaskDuration metric) over SECONDS (default 30),
// beside a minimal hand-written canvas clock measured the same way in the same run.
// Usage: node tests/web/measure.mjs [SECONDS]
import {existsSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchBrowser, servePages, site} from './support.mjs';

const seconds = Number(process.argv[2] ?? 30);
const programs = {cadran: [], heurmots: ['arial.vlf'], rayures: ['arial.vlf'], segmots: ['segmots.txt', '16segm.txt']};

// The yardstick: a page that draws the time on a canvas at each change of the second, nothing more.
const minimalClockPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>clock</title></head>
<body style="margin:0;background:#000"><canvas id="c" width="640" height="480"></canvas>
<script>
const context = document.getElementById('c').getContext('2d', {alpha: false});
let first = true;
function draw() {
  const now = new Date();
  context.fillStyle = '#000';
  context.fillRect(0, 0, 640, 480);
  context.fillStyle = '#fff';
  context.font = '48px monospace';
  context.fillText(now.toTimeString().slice(0, 8), 220, 250);
  if (first) performance.mark('ecrans first frame');
  first = false;
  setTimeout(draw, 1000 - now.getMilliseconds());
}
draw();
</script></body></html>
`;

async function measure(browser, url, name) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  let transferred = 0;
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', event => { transferred += event.encodedDataLength; });
  await page.route('**/minimal-clock.html', route => route.fulfill({contentType: 'text/html; charset=utf-8', body: minimalClockPage}));
  await page.goto(new URL(`${name}.html`, url).href);
  await page.waitForFunction(() => performance.getEntriesByName('ecrans first frame').length > 0);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('ecrans first frame')[0].startTime);
  await page.waitForTimeout(2000);  // past the start-up
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await taskSeconds()) - before;
  await context.close();
  return {transferred, firstFrame, cpuPercent: (100 * busy) / seconds};
}

const server = await servePages();
const browser = await launchBrowser();
try {
  const names = [...Object.keys(programs), 'minimal-clock'];
  const results = await Promise.all(names.map(name => measure(browser, server.url, name)));
  const size = name => readFileSync(path.join(site, name)).length;
  // What a server sends of a file when the browser accepts gzip: its .gz beside it, if there is one.
  const gzipped = name => (existsSync(path.join(site, `${name}.gz`)) ? size(`${name}.gz`) : size(name));
  const kib = bytes => (bytes / 1024).toFixed(1);
  console.log('| page | wasm KiB (gzip) | JavaScript KiB (gzip) | data KiB (gzip) | transferred KiB | first frame ms | idle CPU % of a core |');
  console.log('|---|---|---|---|---|---|---|');
  names.forEach((name, i) => {
    const {transferred, firstFrame, cpuPercent} = results[i];
    let files = '| — | — | — ';
    if (programs[name]) {
      const data = programs[name];
      const sum = (list, measure) => list.reduce((total, file) => total + measure(file), 0);
      const js = `${name}.js`, wasm = `${name}.wasm`;
      files = `| ${kib(size(wasm))} (${kib(gzipSync(readFileSync(path.join(site, wasm)), {level: 9}).length)}) | ` +
              `${kib(size(js))} (${kib(gzipSync(readFileSync(path.join(site, js)), {level: 9}).length)}) | ` +
              `${kib(sum(data, size))} (${kib(sum(data, gzipped))}) `;
    }
    console.log(`| ${name} ${files}| ${kib(transferred)} | ${firstFrame.toFixed(0)} | ${cpuPercent.toFixed(3)} |`);
  });
} finally {
  await browser.close();
  await server.close();
}

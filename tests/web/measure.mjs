// Measures each page on the real clock: bytes transferred, time to the first frame, and the tab's
// processor time while it runs idle (Chromium's own TaskDuration metric) over SECONDS (default 30).
// Usage: node tests/web/measure.mjs [SECONDS]
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchBrowser, listedPrograms, servePages, site} from './support.mjs';

const seconds = Number(process.argv[2] ?? 30);
const programs = Object.fromEntries(listedPrograms.map(({name, data}) => [name, data]));

async function measure(browser, url, program) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  let transferred = 0;
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', event => { transferred += event.encodedDataLength; });
  await page.goto(new URL(`${program}.html`, url).href);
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
  const results = await Promise.all(Object.keys(programs).map(program => measure(browser, server.url, program)));
  const size = name => readFileSync(path.join(site, name));
  const kib = bytes => (bytes / 1024).toFixed(1);
  console.log('| page | wasm KiB (gzip) | JavaScript KiB (gzip) | data KiB | transferred KiB | first frame ms | idle CPU % of a core |');
  console.log('|---|---|---|---|---|---|---|');
  Object.keys(programs).forEach((program, i) => {
    const wasm = size(`${program}.wasm`), js = size(`${program}.js`);
    const data = programs[program].reduce((sum, name) => sum + size(name).length, 0);
    const {transferred, firstFrame, cpuPercent} = results[i];
    console.log(`| ${program} | ${kib(wasm.length)} (${kib(gzipSync(wasm, {level: 9}).length)}) | ` +
                `${kib(js.length)} (${kib(gzipSync(js, {level: 9}).length)}) | ${kib(data)} | ${kib(transferred)} | ` +
                `${firstFrame.toFixed(0)} | ${cpuPercent.toFixed(3)} |`);
  });
} finally {
  await browser.close();
  await server.close();
}

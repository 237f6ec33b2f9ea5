// Tests of the static server: what each request is answered, that nothing outside its folder is ever
// sent, that stalled clients are let go, and that random requests never stop it.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, utimesSync, writeFileSync} from 'node:fs';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, gzipSync} from 'node:zlib';

import {serve} from '../../web/serve.mjs';

const secret = 'OUTSIDE-THE-SITE-7f3a';
const plainText = 'the plain text of data.txt\r\n';
const gzipped = gzipSync(Buffer.from('what data.txt.gz holds'));
const brotli = brotliCompressSync(Buffer.from('what both.txt.br holds'));
const bothGzipped = gzipSync(Buffer.from('what both.txt.gz holds'));

// A scratch folder: site/ to serve and, beside it, outside/ with a file no answer may ever hold.
function makeFixture() {
  const top = mkdtempSync(path.join(tmpdir(), 'ecrans-serve-'));
  const site = path.join(top, 'site');
  const outside = path.join(top, 'outside');
  mkdirSync(path.join(site, 'sub'), {recursive: true});
  mkdirSync(outside);
  writeFileSync(path.join(outside, 'secret.txt'), secret);
  writeFileSync(path.join(site, 'index.html'), '<p>index</p>');
  writeFileSync(path.join(site, 'sub', 'index.html'), '<p>sub</p>');
  writeFileSync(path.join(site, 'data.txt'), plainText);
  writeFileSync(path.join(site, 'data.txt.gz'), gzipped);
  writeFileSync(path.join(site, 'both.txt'), plainText);
  writeFileSync(path.join(site, 'both.txt.gz'), bothGzipped);
  writeFileSync(path.join(site, 'both.txt.br'), brotli);
  writeFileSync(path.join(site, 'page.js'), 'plain();');
  writeFileSync(path.join(site, 'locked.txt'), 'locked');
  chmodSync(path.join(site, 'locked.txt'), 0);
  symlinkSync('../outside/secret.txt', path.join(site, 'leak'));
  symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'leak-absolute'));
  symlinkSync('../outside', path.join(site, 'leak-folder'));
  symlinkSync('../../../../../../../../etc/hostname', path.join(site, 'leak-up'));
  symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'page.js.gz'));
  symlinkSync('data.txt', path.join(site, 'inner'));
  execFileSync('mkfifo', [path.join(site, 'fifo')]);
  return {top, site};
}

// Sends raw bytes on a new connection and collects everything until the server closes it:
// {status, headers (lower-case names), body (Buffer)}; status 0 when no status line came.
function rawRequest(port, bytes) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', chunk => chunks.push(chunk));
    socket.on('error', error => (error.code === 'ECONNRESET' || error.code === 'EPIPE' ? null : reject(error)));
    socket.on('close', () => resolve(parseResponse(Buffer.concat(chunks))));
    socket.write(bytes);
  });
}

function parseResponse(all) {
  const split = all.indexOf('\r\n\r\n');
  const head = (split < 0 ? all : all.subarray(0, split)).toString('latin1').split('\r\n');
  const status = Number(/^HTTP\/1\.1 (\d{3})/.exec(head[0])?.[1] ?? 0);
  const headers = {};
  for (const line of head.slice(1)) {
    const colon = line.indexOf(':');
    if (colon > 0) headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
  }
  return {status, headers, body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4)};
}

function request(port, method, target, extraHeaders = '') {
  return rawRequest(port, `${method} ${target} HTTP/1.1\r\nHost: localhost\r\n${extraHeaders}Connection: close\r\n\r\n`);
}

const root = typeof process.getuid === 'function' && process.getuid() === 0;

describe('the static server', () => {
  let fixture, server, port;
  before(async () => {
    fixture = makeFixture();
    server = await serve(fixture.site, {prefix: '/site/'});
    port = new URL(server.url).port;
  });
  after(async () => {
    await server.close();
    rmSync(fixture.top, {recursive: true, force: true});
  });

  // Each request on its own connection, in order, on the one server: a request that stopped it would
  // fail every later case.
  test('answers each request with its status and never stops', async () => {
    const gzip = 'Accept-Encoding: gzip, deflate, br\r\n';
    const cases = [
      {target: '/site/', status: 200, body: '<p>index</p>', type: 'text/html; charset=utf-8'},
      {target: '/site/sub/', status: 200, body: '<p>sub</p>'},
      {target: '/site/data.txt', status: 200, body: plainText, type: 'text/plain; charset=windows-1252'},
      {target: '/site/inner', status: 200, body: plainText},
      {target: '/site/data.txt?x=1#y', status: 200, body: plainText},
      // The compressed file beside the original, only to a client that accepts gzip.
      {target: '/site/data.txt', headers: gzip, status: 200, body: gzipped, encoding: 'gzip',
       type: 'text/plain; charset=windows-1252'},
      {target: '/site/data.txt', headers: 'Accept-Encoding: *\r\n', status: 200, body: gzipped, encoding: 'gzip'},
      {target: '/site/data.txt', headers: 'Accept-Encoding: gzip;q=0, br\r\n', status: 200, body: plainText},
      {target: '/site/data.txt', headers: 'Accept-Encoding: identity\r\n', status: 200, body: plainText},
      // Brotli before gzip where both lie beside the file and the client accepts both.
      {target: '/site/both.txt', headers: gzip, status: 200, body: brotli, encoding: 'br'},
      {target: '/site/both.txt', headers: 'Accept-Encoding: gzip\r\n', status: 200, body: bothGzipped, encoding: 'gzip'},
      {target: '/site/both.txt', headers: 'Accept-Encoding: br;q=0, gzip\r\n', status: 200, body: bothGzipped, encoding: 'gzip'},
      {target: '/site/both.txt', status: 200, body: plainText},
      {method: 'HEAD', target: '/site/data.txt', headers: gzip, status: 200, body: '', encoding: 'gzip',
       length: gzipped.length},
      {method: 'HEAD', target: '/site/data.txt', status: 200, body: '', length: Buffer.byteLength(plainText)},
      // No .gz beside the file, or one that leads out of the folder: the original, uncompressed.
      {target: '/site/index.html', headers: gzip, status: 200, body: '<p>index</p>'},
      {target: '/site/page.js', headers: gzip, status: 200, body: 'plain();'},
      // Only GET and HEAD.
      ...['POST', 'OPTIONS', 'DELETE', 'TRACE', 'PUT', 'PATCH'].map(method => (
        {method, target: '/site/data.txt', status: 405, allow: 'GET, HEAD'})),
      // Targets that are no path.
      ...['/%', '/%zz', '/%ff', '/%C0%AE%C0%AE/etc/passwd', '/site/%', '/site/a%00b', 'http://['].map(target => (
        {target, status: 400})),
      // Outside the prefix, outside the folder by name or through a link, not a regular file, missing.
      ...['/', '/other/data.txt', '/site', '/site/../outside/secret.txt', '/site/..%2f..%2foutside%2fsecret.txt',
          '/site/%2e%2e/outside/secret.txt', '/site/leak', '/site/leak-absolute', '/site/leak-folder/secret.txt',
          '/site/leak-up', '/site/sub', '/site/fifo', '/site/missing.txt', '/site/data.txt/'].map(target => (
        {target, status: 404})),
      // A file that may not be read (root reads it anyway).
      {target: '/site/locked.txt', status: root ? 200 : 403},
      {target: '/site/', status: 200, body: '<p>index</p>'},
    ];
    for (const c of cases) {
      const method = c.method ?? 'GET';
      const what = `${method} ${c.target} ${c.headers ?? ''}`;
      const answer = await request(port, method, c.target, c.headers);
      assert.equal(answer.status, c.status, what);
      assert.ok(!answer.body.includes(secret), what);
      if ('body' in c) assert.deepEqual(answer.body, Buffer.from(c.body), what);
      if ('type' in c) assert.equal(answer.headers['content-type'], c.type, what);
      if (c.status === 200) {
        assert.equal(answer.headers['content-encoding'], c.encoding, what);
        assert.equal(answer.headers.vary, 'Accept-Encoding', what);
      }
      if ('length' in c) assert.equal(Number(answer.headers['content-length']), c.length, what);
      if ('allow' in c) assert.equal(answer.headers.allow, c.allow, what);
    }
  });

  // A browser revalidates what it keeps: the same bytes again are 304 without a body, other bytes
  // (another encoding, or the file changed) a whole answer with their own ETag.
  test('answers a request that names the bytes it has with 304', async () => {
    const get = (target, headers = '') => request(port, 'GET', target, headers);
    const first = await get('/site/both.txt', 'Accept-Encoding: br\r\n');
    assert.equal(first.status, 200);
    const {etag, 'last-modified': lastModified} = first.headers;
    assert.match(etag, /^"[^"]+"$/);
    assert.ok(!Number.isNaN(Date.parse(lastModified)), lastModified);
    const plain = await get('/site/both.txt');
    assert.notEqual(plain.headers.etag, etag, 'the plain file and its Brotli copy share an ETag');
    const earlier = new Date(Date.parse(lastModified) - 60_000).toUTCString();
    const cases = [
      [`If-None-Match: ${etag}\r\nAccept-Encoding: br\r\n`, 304],
      [`If-None-Match: "other", W/${etag}\r\nAccept-Encoding: br\r\n`, 304],
      ['If-None-Match: *\r\n', 304],
      [`If-None-Match: ${etag}\r\n`, 200],  // it names the Brotli bytes; the plain file is asked for
      [`If-None-Match: "other"\r\nIf-Modified-Since: ${lastModified}\r\n`, 200],  // the tag wins
      [`If-Modified-Since: ${lastModified}\r\n`, 304],
      [`If-Modified-Since: ${earlier}\r\n`, 200],
      ['If-Modified-Since: not a date\r\n', 200],
    ];
    for (const [headers, status] of cases) {
      const answer = await get('/site/both.txt', headers);
      assert.equal(answer.status, status, headers);
      if (status === 304) {
        assert.equal(answer.body.length, 0, headers);
        assert.ok(answer.headers.etag, headers);
      } else {
        assert.deepEqual(answer.body, Buffer.from(plainText), headers);
      }
    }
    // A new build of the file: the kept bytes are no longer the file's.
    const later = new Date(Date.parse(lastModified) + 120_000);
    utimesSync(path.join(fixture.site, 'both.txt.br'), later, later);
    const changed = await get('/site/both.txt', `If-None-Match: ${etag}\r\nAccept-Encoding: br\r\n`);
    assert.equal(changed.status, 200);
    assert.deepEqual(changed.body, brotli);
    assert.notEqual(changed.headers.etag, etag);
    assert.equal((await get('/site/both.txt', `If-Modified-Since: ${lastModified}\r\nAccept-Encoding: br\r\n`)).status, 200);
  });

  test('answers a raw request line that is no request with 400 and goes on', async () => {
    for (const bytes of ['GET http://[ HTTP/1.1\r\n\r\n', 'GARBAGE\r\n\r\n', '\x00\x01\x02\r\n\r\n',
                         'GET / HTTP/1.1\r\nHost: a\r\nBad Header\r\n\r\n']) {
      const answer = await rawRequest(port, bytes);
      assert.ok([0, 400].includes(answer.status), JSON.stringify(bytes));
    }
    assert.equal((await request(port, 'GET', '/site/data.txt')).status, 200);
  });
});

// A file the server may not read is 403, and the server goes on. Root reads any file, so as root the
// server runs as a command, as nobody (where setpriv is at hand), from a copy beside the fixture: the
// sources may lie where nobody cannot read them (under /root, say).
test('answers a file it may not read with 403 and goes on', async t => {
  const fixture = makeFixture();
  chmodSync(fixture.top, 0o755);
  const command = ['node', fileURLToPath(new URL('../../web/serve.mjs', import.meta.url))];
  if (root) {
    try {
      execFileSync('setpriv', ['--version'], {stdio: 'ignore'});
    } catch {
      rmSync(fixture.top, {recursive: true, force: true});
      return t.skip('running as root without setpriv');
    }
    const copy = path.join(fixture.top, 'serve.mjs');
    copyFileSync(command[1], copy);
    chmodSync(copy, 0o644);
    command[1] = copy;
    command.unshift('setpriv', '--reuid=65534', '--regid=65534', '--clear-groups');
  }
  const server = spawn(command[0], [...command.slice(1), fixture.site, '0', '/'], {stdio: ['ignore', 'pipe', 'inherit']});
  try {
    const url = await new Promise((resolve, reject) => {
      let printed = '';
      server.stdout.on('data', chunk => {
        printed += chunk;
        const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(printed);
        if (found) resolve(found[1]);
      });
      server.on('exit', status => reject(new Error(`the server ended with ${status}`)));
    });
    for (const [target, status] of [['/locked.txt', 403], ['/data.txt', 200], ['/locked.txt', 403], ['/', 200]]) {
      assert.equal((await request(url, 'GET', target)).status, status, target);
    }
  } finally {
    server.kill();
    rmSync(fixture.top, {recursive: true, force: true});
  }
});

test('lets stalled clients go, so that a new client is answered', {timeout: 30_000}, async () => {
  const fixture = makeFixture();
  const server = await serve(fixture.site, {prefix: '/', maxConnections: 10, maxPerAddress: 10, headersTimeout: 300,
                                           requestTimeout: 600});
  const port = new URL(server.url).port;
  try {
    // Twice as many clients as connections are allowed, each sending part of its headers and no more.
    const stalled = Array.from({length: 20}, () => new Promise(resolve => {
      const socket = connect(port, '127.0.0.1', () => socket.write('GET /data.txt HTTP/1.1\r\nHost: a\r\n'));
      socket.on('error', () => {});
      socket.on('close', resolve);
      socket.resume();  // reads the server's answer, and so sees the server close the connection
    }));
    await Promise.all(stalled);
    const answer = await request(port, 'GET', '/data.txt');
    assert.equal(answer.status, 200);
    assert.deepEqual(answer.body, Buffer.from(plainText));
  } finally {
    await server.close();
    rmSync(fixture.top, {recursive: true, force: true});
  }
});

// Random request targets and raw request bytes, many at once, for a few seconds: the server answers
// each with one of its statuses (or drops a connection it cannot parse), stays up, and never sends
// anything from outside its folder.
test('survives random requests and never serves from outside its folder', {timeout: 60_000}, async t => {
  const fixture = makeFixture();
  // Bytes that are not yet a whole request wait for the rest: short limits keep the batches short.
  const server = await serve(fixture.site, {prefix: '/', headersTimeout: 500, requestTimeout: 1000});
  const port = new URL(server.url).port;
  const pieces = ['/', '//', '\\', '.', '..', '%2e', '%2E%2e', '%2f', '%5c', '%', '%0', '%zz', '%00', '%ff', '%C0%AE',
                  '%c0%af', 'leak', 'leak-absolute', 'leak-folder', 'leak-up', 'secret.txt', 'outside', 'data.txt',
                  '.gz', 'sub', 'index.html', 'fifo', 'locked.txt', '?', '#', ';', '~', '\u00e9', ' ', '@', ':'];
  const methods = ['GET', 'HEAD', 'GET', 'POST', 'get', 'OPTIONS', 'CONNECT'];
  const pick = list => list[Math.floor(Math.random() * list.length)];
  const randomTarget = () => {
    let target = Math.random() < 0.1 ? pick(['http://', 'http://[', '*', '']) : '/';
    for (let n = Math.floor(Math.random() * 12); n > 0; n--) target += pick(pieces);
    return target;
  };
  const randomBytes = () => Buffer.from(Array.from({length: Math.floor(Math.random() * 200)},
                                                   () => Math.floor(Math.random() * 256)));
  const allowed = new Set([0, 200, 400, 403, 404, 405, 408, 414, 431, 505]);
  const hostname = readFileSync('/etc/hostname');
  let requests = 0;
  const ends = Date.now() + 3_000;
  try {
    while (Date.now() < ends) {
      const batch = Array.from({length: 16}, () => {
        const raw = Math.random() < 0.25;
        const bytes = raw ? Buffer.concat([randomBytes(), Buffer.from('\r\n\r\n')])
                          : Buffer.from(`${pick(methods)} ${randomTarget()} HTTP/1.1\r\nHost: x\r\n` +
                                        `${Math.random() < 0.5 ? 'Accept-Encoding: gzip\r\n' : ''}Connection: close\r\n\r\n`,
                                        'latin1');
        return rawRequest(port, bytes).then(answer => ({answer, bytes}));
      });
      for (const {answer, bytes} of await Promise.all(batch)) {
        const what = JSON.stringify(bytes.toString('latin1'));
        assert.ok(allowed.has(answer.status), `${answer.status} for ${what}`);
        assert.ok(!answer.body.includes(secret), `the secret for ${what}`);
        assert.ok(answer.status !== 200 || !answer.body.equals(hostname), `/etc/hostname for ${what}`);
        requests += 1;
      }
      assert.equal((await request(port, 'GET', '/data.txt')).status, 200, 'the server answers between batches');
    }
    assert.ok(requests > 0);
    t.diagnostic(`${requests} random requests answered`);
  } finally {
    await server.close();
    rmSync(fixture.top, {recursive: true, force: true});
  }
});

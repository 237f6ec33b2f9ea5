// A small static web server for the pages: serves one directory, optionally under a path prefix.
// As a command: node serve.mjs DIRECTORY [PORT] [PREFIX] prints the address and serves until stopped.
import {constants} from 'node:fs';
import {open, realpath} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';
import {pipeline} from 'node:stream';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=windows-1252',
};

const allowedMethods = 'GET, HEAD';

// Serves `directory` at http://127.0.0.1:PORT/PREFIX (a port of 0 takes a free one); resolves to
// {url, close}. Only regular files whose real path lies beneath the directory are served, symbolic
// links resolved; anything else is 404, a file that may not be read 403, a request that is no path
// 400, a method other than GET and HEAD 405. FILE.br or FILE.gz beside FILE is sent instead,
// compressed, to a client that accepts Brotli or gzip (Brotli first). Each answer names its bytes
// with an ETag and a Last-Modified date, and a request that holds them (If-None-Match, else
// If-Modified-Since) gets 304 without a body. Idle and slow clients cannot take the place of others:
// connections are bounded in number (maxConnections in all, maxPerAddress from one client address,
// below the total), in the time a client may take to send its headers and its request and in the time
// a whole response may take; a connection whose time is up is closed on both sides.
export async function serve(directory, {port = 0, prefix = '/', maxConnections = 256,
                                        maxPerAddress = Math.max(1, Math.floor(maxConnections / 8)),
                                        headersTimeout = 10_000, requestTimeout = 30_000,
                                        responseTimeout = 60_000} = {}) {
  const root = await realpath(directory);
  const server = createServer({headersTimeout, requestTimeout,
                               connectionsCheckingInterval: Math.min(1000, headersTimeout)}, (request, response) => {
    limitResponseTime(response, responseTimeout);
    answer(root, prefix, request, response).catch(() => {
      if (!response.headersSent) return sendStatus(response, 500);
      response.destroy();
    });
  });
  server.maxConnections = maxConnections;
  limitConnectionsPerAddress(server, maxPerAddress);
  // A request the parser refuses (or a client that stalls) ends that connection alone, on both sides
  // once the answer is written: a client that keeps its side open holds no place.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.writableEnded && error.code !== 'ECONNRESET') {
      const timedOut = error.code === 'ERR_HTTP_REQUEST_TIMEOUT';
      socket.end(`HTTP/1.1 ${timedOut ? '408 Request Timeout' : '400 Bad Request'}\r\nConnection: close\r\n\r\n`,
                 () => socket.destroy());
    } else {
      socket.destroy();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}${prefix}`,
    close: () => new Promise(done => {
      server.close(done);
      server.closeAllConnections();
    }),
  };
}

// Closes at once a connection beyond `limit` open ones from the same client address.
function limitConnectionsPerAddress(server, limit) {
  const open = new Map();
  server.on('connection', socket => {
    const address = socket.remoteAddress;
    const count = open.get(address) ?? 0;
    if (address === undefined || count >= limit) return socket.destroy();
    open.set(address, count + 1);
    socket.once('close', () => {
      const left = open.get(address) - 1;
      if (left > 0) open.set(address, left);
      else open.delete(address);
    });
  });
}

// Destroys the connection of a response that has not ended within `limit` milliseconds, so that a
// client reading slowly keeps its place no longer.
function limitResponseTime(response, limit) {
  const timer = setTimeout(() => response.destroy(), limit);
  response.once('close', () => clearTimeout(timer));
}

// Answers one request; never throws for anything the request holds.
async function answer(root, prefix, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    return sendStatus(response, 405, {'Allow': allowedMethods});
  }
  const relative = requestedPath(request.url, prefix);
  if (relative === undefined) return sendStatus(response, 400);
  if (relative === null) return sendStatus(response, 404);
  // Beneath the folder by its names first, then by the real path of what is there.
  const file = path.resolve(root, relative);
  if (!file.startsWith(root + path.sep)) return sendStatus(response, 404);
  const original = await openBeneath(root, file);
  if (typeof original === 'number') return sendStatus(response, original);
  const chosen = await chooseEncoding(root, file, original, request.headers['accept-encoding']);
  if (chosen !== original) await original.handle.close();
  const headers = {
    'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
    // The file's size and time of change name its bytes; each encoding is a file of its own.
    'ETag': `"${chosen.size.toString(16)}-${Math.floor(chosen.modified).toString(16)}${chosen.encoding ? '-' + chosen.encoding : ''}"`,
    'Last-Modified': new Date(chosen.modified).toUTCString(),
  };
  if (isUnchanged(request.headers, headers.ETag, chosen.modified)) {
    await chosen.handle.close();
    response.writeHead(304, headers);
    return response.end();
  }
  headers['Content-Length'] = chosen.size;
  if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    await chosen.handle.close();
    return response.end();
  }
  // A read error or a client that leaves ends both sides and closes the file.
  pipeline(chosen.handle.createReadStream(), response, () => {});
}

// The path below the prefix that a request's target names, index.html for a folder; undefined when
// the target is no valid path (a malformed URL or percent-encoding, a zero byte), null when it lies
// outside the prefix.
function requestedPath(target, prefix) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(target, 'http://localhost').pathname);
  } catch {
    return undefined;
  }
  if (pathname.includes('\0')) return undefined;
  if (!pathname.startsWith(prefix)) return null;
  const relative = pathname.slice(prefix.length);
  return relative === '' || relative.endsWith('/') ? relative + 'index.html' : relative;
}

// The file to send for `original`: FILE.br or FILE.gz beside it (a regular file beneath the root,
// with `encoding` set) when the Accept-Encoding header admits that encoding, Brotli first, else the
// original itself.
async function chooseEncoding(root, file, original, acceptEncoding) {
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepts(acceptEncoding, encoding)) continue;
    const compressed = await openBeneath(root, file + suffix);
    if (typeof compressed !== 'number') return {...compressed, encoding};
  }
  return original;
}

// Whether an Accept-Encoding header admits `encoding` (by name or by *, with a weight above 0).
function accepts(header, encoding) {
  if (typeof header !== 'string') return false;
  return header.split(',').some(item => {
    const [name, ...parameters] = item.split(';').map(part => part.trim().toLowerCase());
    if (name !== encoding && name !== '*') return false;
    const weight = parameters.find(parameter => parameter.startsWith('q='));
    return weight === undefined || Number(weight.slice(2)) > 0;
  });
}

// Whether a conditional request names the bytes it would get: If-None-Match holding the ETag (or
// *), or, without If-None-Match, an If-Modified-Since date no earlier than the file's change (dates
// count whole seconds).
function isUnchanged(requestHeaders, etag, modified) {
  const noneMatch = requestHeaders['if-none-match'];
  if (typeof noneMatch === 'string') {
    return noneMatch.split(',').some(tag => {
      const trimmed = tag.trim();
      return trimmed === '*' || trimmed.replace(/^W\//, '') === etag;
    });
  }
  const since = Date.parse(requestHeaders['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

// Opens the regular file at `file` when its real path lies beneath `root`: {handle, size, modified
// (its time of change in milliseconds)}, else the
// status to answer (404 for nothing there, a link leading out or anything but a regular file, 403
// for a file that may not be read).
async function openBeneath(root, file) {
  let real;
  try {
    real = await realpath(file);
  } catch (error) {
    return error.code === 'EACCES' ? 403 : 404;
  }
  if (!real.startsWith(root + path.sep)) return 404;
  let handle;
  try {
    // The real path has no link left in it; one put there since is not followed.
    handle = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
  } catch (error) {
    return error.code === 'EACCES' || error.code === 'EPERM' ? 403 : 404;
  }
  try {
    const info = await handle.stat();
    if (info.isFile()) return {handle, size: info.size, modified: info.mtimeMs};
  } catch {}
  await handle.close();
  return 404;
}

function sendStatus(response, status, headers = {}) {
  const texts = {400: 'bad request', 403: 'forbidden', 404: 'not found', 405: 'method not allowed',
                 500: 'server error'};
  const body = `${texts[status]}\n`;
  response.writeHead(status, {'Content-Type': 'text/plain', 'Content-Length': Buffer.byteLength(body), ...headers});
  response.end(body);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [directory, port = '8000', prefix = '/'] = process.argv.slice(2);
  const {url} = await serve(directory, {port: Number(port), prefix});
  console.log(`Serving the ecrans pages at ${url} (Ctrl+C stops)`);
}

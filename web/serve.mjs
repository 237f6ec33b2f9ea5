// A small static web server for the pages: serves one directory, optionally under a path prefix.
// As a command: node serve.mjs DIRECTORY [PORT] [PREFIX] prints the address and serves until stopped.
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=windows-1252',
};

// Serves `directory` at http://127.0.0.1:PORT/PREFIX (a port of 0 takes a free one); resolves to
// {url, close}. Only files beneath the directory are served; anything else is 404.
export function serve(directory, {port = 0, prefix = '/'} = {}) {
  const root = path.resolve(directory);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let relative = decodeURIComponent(url.pathname);
    if (!relative.startsWith(prefix)) return notFound(response);
    relative = relative.slice(prefix.length);
    if (relative === '' || relative.endsWith('/')) relative += 'index.html';
    const file = path.resolve(root, relative);
    if (!file.startsWith(root + path.sep)) return notFound(response);
    try {
      const info = await stat(file);
      if (!info.isFile()) return notFound(response);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') return response.end();
      createReadStream(file).pipe(response);
    } catch {
      notFound(response);
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}${prefix}`,
        close: () => new Promise(done => server.close(done)),
      });
    });
  });
}

function notFound(response) {
  response.writeHead(404, {'Content-Type': 'text/plain'});
  response.end('not found\n');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [directory, port = '8000', prefix = '/'] = process.argv.slice(2);
  const {url} = await serve(directory, {port: Number(port), prefix});
  console.log(`Serving the ecrans pages at ${url} (Ctrl+C stops)`);
}

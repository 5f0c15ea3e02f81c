// A read-only HTTP server over one folder on 127.0.0.1 and a free port. It
// notes every file asked for and not found, and can hold back the answer
// for a page until the test lets it go, to see what happens while a page
// is still loading.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.gif': 'image/gif',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.bmp': 'image/bmp' };

function startServer(root) {
  const missing = [];
  const held = new Map();
  const server = http.createServer(async (req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (held.has(url)) await held.get(url);
    const file = path.join(root, url);
    if (url === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err || !file.startsWith(root + path.sep)) {
        missing.push(url);
        res.writeHead(404);
        res.end();
        return;
      }
      // Pages and scripts are asked for anew each time (a held page must
      // reach the server); pictures may come from the browser's cache.
      const page = ['.htm', '.html', '.js'].includes(path.extname(file));
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': page ? 'no-store' : 'max-age=600' });
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: 'http://127.0.0.1:' + server.address().port,
        missing,
        // Holds the answers for url back; the returned function lets them go.
        hold(url) {
          let release;
          held.set(url, new Promise((r) => { release = r; }));
          return () => {
            held.delete(url);
            release();
          };
        },
        close: () => server.close(),
      });
    });
  });
}

module.exports = { startServer };

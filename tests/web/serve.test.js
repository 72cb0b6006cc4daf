// web/serve.py as a browser meets it: gzip to a browser that takes it, the file itself to one that
// does not, and "304 Not Modified" for a file the browser already holds, until the file changes.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, describe, test } = require('node:test');
const b = require('./browser');

// One request, the body as sent (not decompressed).
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

describe('the page\'s server', () => {
  let root, server;
  const files = {
    'index.html': '<!doctype html><title>t</title>' + 'x'.repeat(4000),
    'index.js': 'var a = 1;\n'.repeat(500),
    'index.wasm': Buffer.from(Array.from({ length: 5000 }, (_, i) => i % 7)),
    'index.data': Buffer.alloc(3000, 0x41),
  };

  before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'watersort-serve-'));
    for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(root, name), content);
    fs.writeFileSync(path.join(root, 'secret.txt'), 'not the page');
    server = await b.servePage(root);
  });

  after(() => {
    if (server) server.stop();
    fs.rmSync(root, { recursive: true, force: true });
  });

  test('each file goes gzipped or whole, by what the browser takes, with a tag of its own', async () => {
    for (const name of Object.keys(files)) {
      const want = fs.readFileSync(path.join(root, name));
      const zipped = await get(server.url + name, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(zipped.status, 200, name);
      assert.equal(zipped.headers['content-encoding'], 'gzip', name);
      assert.ok(zipped.body.length < want.length, `${name}: ${zipped.body.length} bytes gzipped of ${want.length}`);
      assert.deepEqual(zlib.gunzipSync(zipped.body), want, name);
      for (const accept of [undefined, 'identity', 'gzip;q=0']) {
        const whole = await get(server.url + name, accept ? { 'Accept-Encoding': accept } : {});
        assert.equal(whole.headers['content-encoding'], undefined, `${name} for ${accept}`);
        assert.deepEqual(whole.body, want, `${name} for ${accept}`);
        assert.ok(whole.headers.etag && whole.headers.etag !== zipped.headers.etag, `${name}: the two forms share a tag`);
      }
    }
  });

  test('a browser that holds the file gets 304 until the file changes', async () => {
    const cases = [
      { what: 'gzipped', headers: { 'Accept-Encoding': 'gzip' } },
      { what: 'whole', headers: {} },
    ];
    for (const c of cases) {
      const first = await get(server.url + 'index.js', c.headers);
      const again = await get(server.url + 'index.js', { ...c.headers, 'If-None-Match': first.headers.etag });
      assert.equal(again.status, 304, c.what);
      assert.equal(again.body.length, 0, c.what);
      assert.equal(again.headers.etag, first.headers.etag, c.what);
      const byDate = await get(server.url + 'index.js', { ...c.headers, 'If-Modified-Since': first.headers['last-modified'] });
      assert.equal(byDate.status, 304, `${c.what} by date`);
      const otherTag = await get(server.url + 'index.js', { ...c.headers, 'If-None-Match': '"something-else"' });
      assert.equal(otherTag.status, 200, c.what);
    }
    // A rebuilt file: the old tag no longer matches and the new content is sent.
    const old = await get(server.url + 'index.html');
    const rebuilt = '<!doctype html><title>rebuilt</title>';
    fs.writeFileSync(path.join(root, 'index.html'), rebuilt);
    const future = new Date(Date.now() + 5000);
    fs.utimesSync(path.join(root, 'index.html'), future, future);
    const now = await get(server.url + 'index.html', { 'If-None-Match': old.headers.etag });
    assert.equal(now.status, 200);
    assert.equal(now.body.toString(), rebuilt);
    fs.writeFileSync(path.join(root, 'index.html'), files['index.html']);
  });

  test('nothing but the page is served', async () => {
    for (const name of ['secret.txt', '../etc/passwd', 'game/CMakeCache.txt']) {
      assert.equal((await get(server.url + name)).status, 404, name);
    }
    assert.equal((await get(server.url)).status, 200, 'the page at /');
  });
});

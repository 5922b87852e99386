'use strict';
// Shared pieces of the browser tests: finding Chromium, serving the page on
// 127.0.0.1, opening a link and collecting what went wrong in the page.
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const VIEWER_DIR = path.resolve(__dirname, '..', '..');

function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch (err) {
    throw new Error('playwright-core is not installed in ' + VIEWER_DIR +
      '/node_modules: run "bash viewer/ci-setup.sh" (or "npm ci" in viewer/).');
  }
}

// Chromium from the CHROMIUM setting, else the first chromium on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const names = ['chromium', 'chromium-browser'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (err) { /* keep looking */ }
    }
  }
  throw new Error('No chromium on PATH (and CHROMIUM is not set): install ' +
    'it with "bash viewer/ci-setup.sh" or "apt-get install -y chromium".');
}

async function launch() {
  const { chromium } = loadPlaywright();
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update',
      '--disable-sync'],
  });
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript',
  '.css': 'text/css' };

// Serves the files of `dir` read-only on an ephemeral port of 127.0.0.1.
// An address may be as long as a graph link of 5000 edges (about 64 kB).
async function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer({ maxHeaderSize: 1 << 20 }, (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type':
        TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html';
  return { base, close: () => new Promise((r) => server.close(r)) };
}

function fileBase(dir) {
  return pathToFileURL(path.join(path.resolve(dir), 'index.html')).href;
}

// Opens `url` in a fresh page and waits until the page has rendered.
// page.problems collects script errors, console errors and failed requests:
// the tests expect it to stay empty. `options` are playwright's options for
// the page's context (viewport, colorScheme, ...).
async function open(browser, url, options) {
  const page = await browser.newPage(Object.assign(
    { viewport: { width: 1000, height: 900 } }, options));
  page.problems = [];
  page.on('pageerror', (err) => page.problems.push('pageerror: ' + err.message));
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.problems.push('console: ' + msg.text());
  });
  page.on('requestfailed', (req) => page.problems.push('request failed: ' + req.url()));
  page.on('dialog', (d) => {
    page.problems.push('dialog: ' + d.message());
    d.dismiss();
  });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading');
  return page;
}

// What the drawing holds, read from cytoscape's model.
async function drawing(page) {
  return page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    if (!cy) return null;
    return {
      nodes: cy.nodes().map((n) => ({ id: n.id(), label: n.data('label'),
        x: n.position('x'), y: n.position('y') })),
      edges: cy.edges().map((e) => ({
        a: Number(e.source().data('label')), b: Number(e.target().data('label')),
        label: e.data('label'), tree: e.hasClass('tree'), loop: e.isLoop(),
        arrow: e.style('target-arrow-shape'),
        mid: e.midpoint(),
      })),
    };
  });
}

async function text(page, selector) {
  return page.locator(selector).innerText();
}

function artifactDir() {
  const dir = process.env.VIEWER_ARTIFACTS ||
    path.join(os.tmpdir(), 'kruskal-viewer-artifacts');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// The whole page, or with { fullPage: false } only what the window shows.
async function screenshot(page, name, options) {
  await page.screenshot(Object.assign({ path: path.join(artifactDir(), name + '.png'),
    fullPage: true }, options));
}

/*
 * The one set-up of a browser test file: one Chromium and one server of the
 * page for all of the file's tests, started before the first and closed
 * after the last (node:test hooks). Returns { browser, server } at once:
 * browser.newPage() and server.base reach the real ones once they are up,
 * so a file writes
 *   const { browser, server } = B.session();
 * and uses them in its tests. Options: { serve: false } for a file that
 * opens the page from file:// only.
 */
function session(options) {
  const test = require('node:test');
  const serving = !options || options.serve !== false;
  let real = null;
  let served = null;
  test.before(async () => {
    real = await launch();
    if (serving) served = await serve(VIEWER_DIR);
  });
  test.after(async () => {
    if (real) await real.close();
    if (served) await served.close();
  });
  const browser = {
    newPage: (pageOptions) => real.newPage(pageOptions),
    newContext: (contextOptions) => real.newContext(contextOptions),
    get real() { return real; }
  };
  const server = {
    get base() {
      if (!served) throw new Error('this test file was set up with { serve: false }');
      return served.base;
    }
  };
  return { browser, server };
}

/*
 * Evaluates `fn(arg)` in the page until it gives a truthy value, and returns
 * that value. For checks that watch the page over a few animation frames:
 * playwright's waitForFunction takes a promise's settling for the answer,
 * false or not, so it cannot poll them. Each try runs its own frames, so
 * this does not spin; after `limitMs` it fails, saying `what` never held.
 */
async function until(page, fn, arg, what, limitMs = 30000) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) {
      // What went wrong in the page meanwhile is most often why.
      const problems = page.problems && page.problems.length > 0 ? ' (the page: ' + page.problems.join('; ') + ')' : '';
      throw new Error('never held within ' + limitMs + ' ms: ' + what + problems);
    }
  }
}

/*
 * The box of `selector` once it has stopped moving: the same in two animation
 * frames running. A click at a box measured while the page still lays itself
 * out (a panel appearing, the drawing resizing) can land beside its target,
 * more so on a busy machine.
 */
async function stableBox(page, selector) {
  await until(page, (sel) => new Promise((resolve) => {
    const el = document.querySelector(sel);
    if (!el) return resolve(false);
    const a = el.getBoundingClientRect();
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const b = el.getBoundingClientRect();
      resolve(a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height);
    }));
  }), selector, selector + ' holds still');
  return page.locator(selector).boundingBox();
}

/*
 * Waits until the drawing holds still: its box, and the drawing library's
 * pan and zoom, the same in two animation frames running. A point in the
 * drawing measured while the page still moves it (a panel appearing beside
 * it, the drawing fitted again to a new box) is a point beside its target.
 */
async function stableDrawing(page) {
  await until(page, () => new Promise((resolve) => {
    const cy = window.Kruskal.viewer.cy();
    const el = document.getElementById('drawing');
    if (!cy || !el) return resolve(false);
    const look = () => {
      const r = el.getBoundingClientRect();
      const p = cy.pan();
      return [r.x, r.y, r.width, r.height, p.x, p.y, cy.zoom()].join(',');
    };
    const first = look();
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(look() === first)));
  }), undefined, 'the drawing holds still');
}

/*
 * Resolves once the page has run what it had queued and painted twice: for
 * checking that something did not happen after an input (a key that must not
 * start the replay), without waiting for a length of time.
 */
async function settled(page) {
  await page.evaluate(() => new Promise((resolve) => {
    setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => resolve())), 0);
  }));
}

/*
 * Drops a file named `name` holding `text` on the paste box, as a drag
 * from the desktop does. Options: `size`, the size the page is told the
 * file has (a file longer than any this machine would write; the parts
 * past its text read empty), and `gated`: each part the page asks of the
 * file waits until `releasePart(page)`, so that a test sees the reading
 * half way.
 */
async function dropFile(page, name, text, options = {}) {
  await page.evaluate(({ name, text, size, gated }) => {
    const real = Object.getOwnPropertyDescriptor(Blob.prototype, 'size').get;
    if (size !== undefined) {
      Object.defineProperty(File.prototype, 'size', { configurable: true,
        get() { return this.name === name ? size : real.call(this); } });
    }
    const read = Blob.prototype.arrayBuffer;
    window.testGate = [];
    Blob.prototype.arrayBuffer = gated
      ? function () { return new Promise((resolve) => window.testGate.push(() => resolve(read.call(this)))); }
      : read;
    const data = new DataTransfer();
    data.items.add(new File([text], name, { type: 'text/plain' }));
    const box = document.getElementById('paste-text');
    box.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
    box.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, { name, text, size: options.size, gated: !!options.gated });
}

// Lets the next part of a gated dropFile be read, once the page asked for it.
async function releasePart(page) {
  await until(page, () => window.testGate.length > 0, undefined, 'the page asks for a part of the file');
  await page.evaluate(() => window.testGate.shift()());
}

module.exports = { VIEWER_DIR, launch, serve, session, fileBase, open, drawing, text, until,
  stableBox, stableDrawing, settled, artifactDir, screenshot, dropFile, releasePart };

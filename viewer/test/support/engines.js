'use strict';
// One small driver over three browser engines, so that one test body runs
// in each: Chromium through playwright-core, Firefox ESR over WebDriver BiDi
// (straight to the browser, no driver program) and WebKitGTK over classic
// WebDriver (Debian's WebKitWebDriver, which drives its MiniBrowser under a
// private Xvfb display). Every engine is the one Debian installs; nothing is
// downloaded.
//
// A driver opens the page from file:// and offers what a test needs and
// no more: evaluate a function in the page, run a script source, click at a
// point or on an element, type, press a key, wait for a condition (polled,
// never a fixed time), take a screenshot, and the problems seen so far: CSP
// violations, script errors, failed loads and console errors, collected from
// before the page's first script in every engine.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const VIEWER_DIR = path.resolve(__dirname, '..', '..');
const ENGINES = ['chromium', 'firefox', 'webkit'];
// Generous: the machine may be busy with other browser tests.
const STEP_TIMEOUT = 60000;

// Runs in the page before any of its scripts: records what went wrong in
// window.__engineProblems, for problems() to read.
function probe() {
  if (window.__engineProblems) return;
  const seen = [];
  window.__engineProblems = seen;
  document.addEventListener('securitypolicyviolation', (e) => {
    seen.push('csp: ' + e.violatedDirective + ' refused ' + (e.blockedURI || 'inline') +
      ' (' + (e.sourceFile || '') + ':' + (e.lineNumber || 0) + ')');
  }, true);
  window.addEventListener('error', (e) => {
    if (e.target && e.target !== window && e.target.tagName) {
      seen.push('failed to load: ' + (e.target.src || e.target.href || e.target.tagName));
    } else {
      seen.push('error: ' + e.message + ' (' + (e.filename || '') + ':' + (e.lineno || 0) + ')');
    }
  }, true);
  window.addEventListener('unhandledrejection', (e) => {
    seen.push('unhandled rejection: ' + String(e.reason && e.reason.stack || e.reason));
  });
  const error = console.error;
  console.error = function () {
    seen.push('console: ' + Array.prototype.map.call(arguments, String).join(' '));
    return error.apply(this, arguments);
  };
}

const PROBLEMS = () => (window.__engineProblems ? window.__engineProblems.slice()
  : location.protocol === 'about:' ? [] : ['the probe did not run in ' + location.href]);

// The keys tests press, as WebDriver names them.
const KEYS = { Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Backspace: '\uE003',
  Delete: '\uE017', Home: '\uE011', End: '\uE010', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Shift: '\uE008', Control: '\uE009' };

function keyValue(key) {
  if (key.length === 1) return key === '\n' ? KEYS.Enter : key;
  if (!KEYS[key]) throw new Error('no WebDriver name for the key ' + key);
  return KEYS[key];
}

// Presses and releases each key of `keys` in turn.
function keyActions(keys) {
  return [{ type: 'key', id: 'keyboard', actions: keys.flatMap((k) => {
    const value = keyValue(k);
    return [{ type: 'keyDown', value }, { type: 'keyUp', value }];
  }) }];
}

function pointerClick(x, y) {
  return [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
    { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
    { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }];
}

// What evaluate() runs in every engine: the function (or a function's
// source) applied to arguments passed as JSON, its result handed back as JSON.
function wrapped(fn) {
  return '(json) => Promise.resolve().then(() => (' + fn.toString() + ').apply(null, JSON.parse(json)))' +
    '.then((v) => JSON.stringify(v === undefined ? null : v))';
}

// The part of the driver that is the same over every engine.
class Driver {
  constructor(name, options) {
    this.name = name;
    this.options = options;
    this.base = pathToFileURL(path.join(options.dir, 'index.html')).href;
  }

  // Opens the page at `address` (its query and fragment, '' for none), as
  // a new document even when only the fragment changes.
  async open(address) {
    await this.navigate('about:blank');
    if (this.engineProblems) this.engineProblems.length = 0;
    await this.navigate(this.base + address);
  }

  // The centre of the element, scrolled into view first.
  async centre(selector) {
    const at = await this.evaluate((s) => {
      const el = document.querySelector(s);
      if (!el) return null;
      el.scrollIntoView({ block: 'center', inline: 'center' });
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    if (!at) throw new Error(this.name + ': no element ' + selector);
    return at;
  }

  async click(selector) {
    const at = await this.centre(selector);
    await this.clickAt(at.x, at.y);
  }

  // Focuses the element and types `text` into it, key by key.
  async type(selector, text) {
    await this.evaluate((s) => document.querySelector(s).focus(), selector);
    await this.keys(Array.from(text));
  }

  // One key, by its character or its name (Enter, Tab, ArrowDown, End ...).
  async press(key) {
    await this.keys([key]);
  }

  // Polls `fn` in the page until it returns something truthy, and returns
  // that. A problem in the page ends the wait at once: a page that has
  // thrown seldom gets where the test waits for it to go.
  async waitFor(fn, ...args) {
    const end = Date.now() + STEP_TIMEOUT;
    const poll = 'async (...args) => ({ value: await (' + fn.toString() + ')(...args), ' +
      'problems: (' + PROBLEMS.toString() + ')() })';
    for (;;) {
      const { value, problems } = await this.evaluate(poll, ...args);
      if (value) return value;
      const all = (this.engineProblems || []).concat(problems);
      if (all.length) {
        throw new Error(this.name + ': the page went wrong while waiting for ' + fn.toString() +
          ':\n' + all.join('\n'));
      }
      if (Date.now() > end) {
        throw new Error(this.name + ': waited ' + STEP_TIMEOUT / 1000 + ' s in vain for ' +
          fn.toString() + ' ' + JSON.stringify(args));
      }
      await new Promise((r) => setTimeout(r, 40));
    }
  }

  // A PNG of the viewport, kept with the other tests' pictures.
  async screenshot(name) {
    const dir = process.env.VIEWER_ARTIFACTS || path.join(os.tmpdir(), 'kruskal-viewer-artifacts');
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(path.join(dir, this.name + '-' + name + '.png'), await this.png());
  }

  async problems() {
    return (this.engineProblems || []).concat(await this.evaluate(PROBLEMS));
  }
}

// Keeps the browsers, drivers and displays (each the leader of its own
// process group) from outliving the test, also when it is stopped.
const children = new Set();
function killAll() {
  for (const child of children) {
    try { process.kill(-child.pid, 'SIGKILL'); } catch (err) { /* gone */ }
  }
}
process.on('exit', killAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    killAll();
    process.kill(process.pid, signal);
  });
}

function start(file, args, env) {
  const child = spawn(file, args, { detached: true, env: Object.assign({}, process.env, env),
    stdio: ['ignore', 'pipe', 'pipe'] });
  children.add(child);
  child.on('exit', () => children.delete(child));
  child.output = '';
  for (const s of [child.stdout, child.stderr]) {
    s.setEncoding('utf8');
    s.on('data', (d) => { child.output = (child.output + d).slice(-20000); });
  }
  return child;
}

async function stop(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((r) => child.once('exit', r));
  try { process.kill(-child.pid, 'SIGTERM'); } catch (err) { return; }
  const timer = setTimeout(() => {
    try { process.kill(-child.pid, 'SIGKILL'); } catch (err) { /* gone */ }
  }, 5000);
  await gone;
  clearTimeout(timer);
}

// Resolves with what `child` prints first that matches `pattern`, or
// rejects when it exits first.
function awaitOutput(child, pattern, what) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => done(new Error(what + ' did not start in time:\n' + child.output)),
      STEP_TIMEOUT);
    const look = () => {
      const m = pattern.exec(child.output);
      if (m) done(null, m);
    };
    const exited = () => done(new Error(what + ' exited:\n' + child.output));
    function done(err, m) {
      clearTimeout(timer);
      child.stdout.off('data', look);
      child.stderr.off('data', look);
      child.off('exit', exited);
      if (err) reject(err); else resolve(m);
    }
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', exited);
    look();
  });
}

function onPath(names, setting) {
  if (process.env[setting]) return process.env[setting];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (err) { /* keep looking */ }
    }
  }
  throw new Error('none of ' + names.join(', ') + ' is on PATH (and ' + setting +
    ' is not set): "bash viewer/ci-setup.sh" installs it');
}

// ---- Chromium, through playwright-core.

class ChromiumDriver extends Driver {
  constructor(options) {
    super('chromium', options);
  }

  async launch() {
    this.browser = await require('./browser.js').launch();
    this.page = await this.browser.newPage({ viewport: { width: this.options.width,
      height: this.options.height }, colorScheme: this.options.scheme });
    this.engineProblems = [];
    this.page.on('pageerror', (err) => this.engineProblems.push('pageerror: ' + err.message));
    await this.page.addInitScript(probe);
  }

  async navigate(url) { await this.page.goto(url); }
  async evaluate(fn, ...args) {
    return JSON.parse(await this.page.evaluate('(' + wrapped(fn) + ')(' + JSON.stringify(JSON.stringify(args)) + ')'));
  }
  async run(source) { await this.page.evaluate(source); }
  async clickAt(x, y) { await this.page.mouse.click(x, y); }
  async png() { return this.page.screenshot(); }
  async keys(keys) {
    for (const k of keys) await this.page.keyboard.press(k === '\n' ? 'Enter' : k);
  }
  async close() { if (this.browser) await this.browser.close(); }
}

// ---- Firefox ESR, over WebDriver BiDi.

class FirefoxDriver extends Driver {
  constructor(options) {
    super('firefox', options);
    this.pending = new Map();
    this.next = 1;
    this.engineProblems = [];
  }

  async launch() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kruskal-firefox-'));
    // 0 is dark, 1 light: what the page's prefers-color-scheme reports.
    const prefs = {
      'layout.css.prefers-color-scheme.content-override': this.options.scheme === 'dark' ? 0 : 1,
      'browser.download.dir': this.profile,
      'browser.download.folderList': 2,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.reportingpolicy.firstRun': false,
    };
    fs.writeFileSync(path.join(this.profile, 'user.js'), Object.entries(prefs)
      .map(([k, v]) => 'user_pref(' + JSON.stringify(k) + ', ' + JSON.stringify(v) + ');\n').join(''));
    this.child = start(onPath(['firefox-esr', 'firefox'], 'FIREFOX'),
      ['--headless', '--no-remote', '--profile', this.profile, '--remote-debugging-port=0', 'about:blank'],
      { MOZ_CRASHREPORTER_DISABLE: '1' });
    const m = await awaitOutput(this.child, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'Firefox');
    const WebSocket = require('ws');
    this.socket = new WebSocket(m[1] + '/session', { perMessageDeflate: false });
    await new Promise((resolve, reject) => {
      this.socket.once('open', resolve);
      this.socket.once('error', reject);
    });
    this.socket.on('message', (data) => this.receive(JSON.parse(data)));
    this.socket.on('close', () => {
      for (const { reject } of this.pending.values()) reject(new Error('Firefox closed the connection'));
      this.pending.clear();
    });
    await this.send('session.new', { capabilities: {} });
    await this.send('session.subscribe', { events: ['log.entryAdded'] });
    const tree = await this.send('browsingContext.getTree', {});
    this.context = tree.contexts[0].context;
    await this.send('script.addPreloadScript', { functionDeclaration: probe.toString() });
    await this.send('browsingContext.setViewport', { context: this.context,
      viewport: { width: this.options.width, height: this.options.height } });
  }

  send(method, params) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error('firefox: no answer to ' + method + ' in time'));
      }, STEP_TIMEOUT);
      this.pending.set(id, {
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
    });
  }

  receive(message) {
    if (message.type === 'event') {
      const p = message.params;
      if (message.method === 'log.entryAdded' && p.type === 'javascript') {
        this.engineProblems.push('error: ' + p.text);
      }
      return;
    }
    const waiting = this.pending.get(message.id);
    if (!waiting) return;
    this.pending.delete(message.id);
    if (message.type === 'error') waiting.reject(new Error('firefox: ' + message.error + ': ' + message.message));
    else waiting.resolve(message.result);
  }

  // Under load, a navigation that waits for the load event now and then
  // never hears of it; so the driver starts the navigation and polls for a
  // new document that has loaded, and starts it again if none comes.
  async navigate(url) {
    await this.evaluate(() => { window.__engineLeft = true; });
    for (let attempt = 1; ; attempt++) {
      await this.send('browsingContext.navigate', { context: this.context, url, wait: 'none' });
      const end = Date.now() + STEP_TIMEOUT / 3;
      while (Date.now() < end) {
        const loaded = await this.evaluate(() => !window.__engineLeft && document.readyState === 'complete')
          .catch(() => false);  // between two documents
        if (loaded) return;
        await new Promise((r) => setTimeout(r, 40));
      }
      if (attempt === 3) throw new Error('firefox: ' + url + ' did not load in time');
    }
  }

  async evaluate(fn, ...args) {
    const r = await this.send('script.callFunction', { functionDeclaration: wrapped(fn),
      arguments: [{ type: 'string', value: JSON.stringify(args) }],
      target: { context: this.context }, awaitPromise: true, resultOwnership: 'none' });
    if (r.type === 'exception') throw new Error('firefox: ' + r.exceptionDetails.text);
    return JSON.parse(r.result.value);
  }

  async run(source) {
    const r = await this.send('script.evaluate', { expression: source,
      target: { context: this.context }, awaitPromise: false, resultOwnership: 'none' });
    if (r.type === 'exception') throw new Error('firefox: ' + r.exceptionDetails.text);
  }

  async clickAt(x, y) {
    await this.send('input.performActions', { context: this.context, actions: pointerClick(x, y) });
  }

  async png() {
    const r = await this.send('browsingContext.captureScreenshot', { context: this.context });
    return Buffer.from(r.data, 'base64');
  }

  async keys(keys) {
    await this.send('input.performActions', { context: this.context, actions: keyActions(keys) });
  }

  async close() {
    if (this.socket && this.socket.readyState === 1) {
      await this.send('browser.close', {}).catch(() => {});
    }
    if (this.socket) this.socket.terminate();
    await stop(this.child);
    if (this.profile) fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// ---- WebKitGTK, over classic WebDriver.

// A free port of 127.0.0.1 for WebKitWebDriver, which cannot pick its own.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An Xvfb display of its own: Xvfb picks a free number and tells it on a
// pipe (-displayfd), so parallel tests never share or race for one.
async function startXvfb() {
  const child = spawn(onPath(['Xvfb'], 'XVFB'), ['-displayfd', '3', '-screen', '0', '1280x1024x24',
    '-nolisten', 'tcp', '-noreset'], { detached: true, stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  children.add(child);
  child.on('exit', () => children.delete(child));
  let errors = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (d) => { errors = (errors + d).slice(-4000); });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start in time: ' + errors)), STEP_TIMEOUT);
    child.stdio[3].setEncoding('utf8');
    child.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) { clearTimeout(timer); resolve(':' + out.trim()); }
    });
    child.on('exit', () => { clearTimeout(timer); reject(new Error('Xvfb exited: ' + errors)); });
  });
  child.stdio[3].destroy();
  return { child, display };
}

function miniBrowser() {
  if (process.env.WEBKIT_BROWSER) return process.env.WEBKIT_BROWSER;
  for (const lib of ['/usr/lib', '/usr/libexec']) {
    let dirs = [];
    try { dirs = fs.readdirSync(lib); } catch (err) { continue; }
    for (const d of ['webkit2gtk-4.1', 'webkit2gtk-4.0'].concat(dirs.map((x) => x + '/webkit2gtk-4.1'))) {
      const file = path.join(lib, d, 'MiniBrowser');
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no WebKitGTK MiniBrowser found (WEBKIT_BROWSER is not set): ' +
    '"bash viewer/ci-setup.sh" installs webkit2gtk-driver');
}

class WebKitDriver extends Driver {
  constructor(options) {
    super('webkit', options);
  }

  async launch() {
    // WebDriver cannot run a script before the page's own, so the page is
    // opened from a copy whose head loads the probe right after its policy.
    this.copy = fs.mkdtempSync(path.join(os.tmpdir(), 'kruskal-webkit-page-'));
    copyPage(this.options.dir, this.copy);
    this.base = pathToFileURL(path.join(this.copy, 'index.html')).href;

    this.xvfb = await startXvfb();
    const driver = onPath(['WebKitWebDriver'], 'WEBKIT_WEBDRIVER');
    // The port may be taken between freePort() and the driver's bind: try again then.
    for (let attempt = 0; ; attempt++) {
      const port = await freePort();
      this.child = start(driver, ['--host=127.0.0.1', '--port=' + port], { DISPLAY: this.xvfb.display });
      this.url = 'http://127.0.0.1:' + port;
      if (await this.ready()) break;
      await stop(this.child);
      if (attempt === 4) throw new Error('WebKitWebDriver did not start:\n' + this.child.output);
    }
    const args = ['--automation'];
    if (this.options.scheme === 'dark') args.push('--dark-mode');
    const session = await this.call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser(), args } } } });
    this.session = '/session/' + session.sessionId;
    await this.call('POST', this.session + '/timeouts', { script: STEP_TIMEOUT, pageLoad: STEP_TIMEOUT });
    // The window's size is its outer size: grow it by what the frame takes.
    const want = { width: this.options.width, height: this.options.height };
    await this.call('POST', this.session + '/window/rect', want);
    const inner = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    await this.call('POST', this.session + '/window/rect', { width: 2 * want.width - inner.width,
      height: 2 * want.height - inner.height });
  }

  async ready() {
    const end = Date.now() + STEP_TIMEOUT;
    while (Date.now() < end && this.child.exitCode === null) {
      try {
        const r = await fetch(this.url + '/status', { signal: AbortSignal.timeout(5000) });
        if (r.ok) return true;
      } catch (err) { /* not listening yet */ }
      await new Promise((r) => setTimeout(r, 50));
    }
    return false;
  }

  async call(method, route, body) {
    const r = await fetch(this.url + route, { method, signal: AbortSignal.timeout(2 * STEP_TIMEOUT),
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await r.json();
    if (!r.ok) {
      throw new Error('webkit: ' + method + ' ' + route + ': ' + answer.value.error + ': ' + answer.value.message);
    }
    return answer.value;
  }

  async navigate(url) { await this.call('POST', this.session + '/url', { url }); }

  async evaluate(fn, ...args) {
    const r = await this.call('POST', this.session + '/execute/async', {
      script: 'const done = arguments[1]; (' + wrapped(fn) + ')(arguments[0]).then(' +
        '(v) => done({ v }), (e) => done({ e: String(e && e.stack || e) }));',
      args: [JSON.stringify(args)] });
    if (r.e) throw new Error('webkit: ' + r.e);
    return JSON.parse(r.v);
  }

  async run(source) {
    await this.call('POST', this.session + '/execute/sync', { script: source + '\n;return null;', args: [] });
  }

  async clickAt(x, y) {
    await this.call('POST', this.session + '/actions', { actions: pointerClick(x, y) });
    await this.call('DELETE', this.session + '/actions');
  }

  async png() {
    return Buffer.from(await this.call('GET', this.session + '/screenshot'), 'base64');
  }

  async keys(keys) {
    await this.call('POST', this.session + '/actions', { actions: keyActions(keys) });
    await this.call('DELETE', this.session + '/actions');
  }

  async close() {
    if (this.session) await this.call('DELETE', this.session).catch(() => {});
    await stop(this.child);
    if (this.xvfb) await stop(this.xvfb.child);
    if (this.copy) fs.rmSync(this.copy, { recursive: true, force: true });
  }
}

// Copies the page's files in `from` (not its tests or packages) to `dir`,
// with the probe loaded first of all scripts.
function copyPage(from, dir) {
  const skip = new Set(['node_modules', 'test', 'bench', 'tools']);
  for (const name of fs.readdirSync(from)) {
    if (skip.has(name)) continue;
    fs.cpSync(path.join(from, name), path.join(dir, name), { recursive: true });
  }
  fs.writeFileSync(path.join(dir, 'engine-probe.js'), '(' + probe.toString() + ')();\n');
  const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const policy = /<meta http-equiv="Content-Security-Policy"[^>]*>\n/;
  if (!policy.test(html)) throw new Error('index.html has no Content-Security-Policy meta tag');
  fs.writeFileSync(path.join(dir, 'index.html'),
    html.replace(policy, (m) => m + '<script src="engine-probe.js"></script>\n'));
}

const DRIVERS = { chromium: ChromiumDriver, firefox: FirefoxDriver, webkit: WebKitDriver };

// A started driver for `engine`; options: width, height (of the page's
// viewport), scheme ('light' or 'dark') and dir (the folder of the
// index.html that open() opens: the viewer's own by default).
async function launch(engine, options) {
  const Kind = DRIVERS[engine];
  if (!Kind) throw new Error('no engine ' + engine + ': one of ' + ENGINES.join(', '));
  const d = new Kind(Object.assign({ width: 1000, height: 900, scheme: 'light', dir: VIEWER_DIR },
    options));
  try {
    await d.launch();
  } catch (err) {
    await d.close().catch(() => {});
    throw err;
  }
  return d;
}

module.exports = { ENGINES, launch, VIEWER_DIR };

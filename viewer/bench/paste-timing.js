'use strict';
// Times a long transcript pasted into the page against opening its link,
// in Chromium, side by side, and prints the figures. The program's own
// transcript of a seeded random graph (300 vertices and 900 edges by
// default: about 10.7 MB, most of it the adjacency lists it echoes after
// each edge) is put on the clipboard and pasted into the box with Ctrl+V,
// as a learner does; the same graph and tree are opened by their link in
// a fresh tab. A measurement, not a test: it never fails on a time.
//
//   node bench/paste-timing.js [--rounds N] [--vertices V] [--edges E]
//                              [--drop] [--program PATH] [page-folder ...]
//
// --drop drops the transcript as a file on the box instead (a synthetic
// drop of a File read from the page's folder), for transcripts longer than
// a clipboard takes well: 1000 vertices and 5000 edges make about 270 MB.
// A page that does not take a dropped file shows '-' for it.
// Every time is taken inside the page. The link's opening runs from the
// navigation until two frames after the page is ready (painted); the
// paste, from the key press until two frames after the page is ready. The
// long tasks (PerformanceObserver 'longtask') are the time the tab could
// not answer a click: for the paste they are split at the moment the box
// takes what was read, before which is the reading and after which the
// drawing, which is the link's own work. A page that waits for Draw after
// a paste (an older one) has Draw pressed as soon as its box holds the text.
//
// With no folder it times this one. To compare with an older page, check
// that out somewhere (git worktree add /tmp/before <commit>) and run
//   node bench/paste-timing.js /tmp/before/viewer .
// The program is KRUSKAL, --program, or the build tree's (build-dev, build).
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const B = require('../test/support/browser.js');
const G = require('../test/support/random-graphs.js');
const Probed = require('./probed.js');

const ROOT = path.resolve(__dirname, '..', '..');

function options(argv) {
  const o = { rounds: 3, vertices: 300, edges: 900, drop: false, program: process.env.KRUSKAL || null,
    dirs: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--rounds') o.rounds = Number(argv[++i]);
    else if (a === '--vertices') o.vertices = Number(argv[++i]);
    else if (a === '--edges') o.edges = Number(argv[++i]);
    else if (a === '--program') o.program = argv[++i];
    else if (a === '--drop') o.drop = true;
    else o.dirs.push(path.resolve(a));
  }
  if (o.dirs.length === 0) o.dirs.push(path.resolve(__dirname, '..'));
  if (!o.program) {
    o.program = ['build-dev', 'build'].map((b) => path.join(ROOT, b, 'bin', 'kruskal'))
      .find((f) => fs.existsSync(f));
  }
  if (!o.program) throw new Error('No kruskal found: build it (cmake --build --preset dev) or set KRUSKAL.');
  return o;
}

// The program's input for a seeded random graph of V vertices and E edges.
function randomInput(V, E) {
  const random = G.seeded(27);
  const pick = (n) => Math.floor(random() * n);
  const words = [V];
  for (let i = 0; i < E; i++) words.push(pick(V), pick(V), 1 + pick(100));
  return words.concat([-1, -1, -1]).join(' ') + '\n';
}

// Runs in the page before its scripts (a file of the page's copy, which
// its policy lets run): the long tasks, the time it was first painted
// ready, and the moment the box is given a text after the key press.
function probe() {
  window.benchTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchTasks.push({ start: e.startTime, duration: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  } catch (err) { /* the engine does not time long tasks */ }
  const frames = (then) => requestAnimationFrame(() => requestAnimationFrame(then));
  const seen = new MutationObserver(() => {
    const state = document.body && document.body.dataset.state;
    if (!state || state === 'loading') return;
    if (!window.benchOpened) {
      window.benchOpened = 'soon';
      frames(() => { window.benchOpened = { at: performance.now(), state }; });
    }
    if (window.benchKey && state === 'ready' && !window.benchDrawn) {
      window.benchDrawn = 'soon';
      frames(() => { window.benchDrawn = performance.now(); });
    }
  });
  seen.observe(document.documentElement, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
  const value = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value');
  Object.defineProperty(HTMLTextAreaElement.prototype, 'value', {
    configurable: true,
    get() { return value.get.call(this); },
    set(v) {
      if (window.benchKey && !window.benchPut && this.id === 'paste-text') window.benchPut = performance.now();
      value.set.call(this, v);
    }
  });
  document.addEventListener('keydown', (ev) => {
    if (ev.key.toLowerCase() === 'v' && ev.ctrlKey) window.benchKey = performance.now();
  }, true);
}

// A copy of a page folder with the probe loaded first of its scripts.
const probedCopy = (dir) => Probed.probedCopy(dir, probe, 'kruskal-paste-bench-');

const longest = (tasks) => tasks.reduce((m, t) => Math.max(m, t.duration), 0);

async function openLink(context, base, address) {
  const page = await context.newPage();
  await page.goto(base + address);
  await B.until(page, () => typeof window.benchOpened === 'object' && window.benchOpened, null, 'the link opened');
  const r = await page.evaluate(() => ({ at: window.benchOpened.at, state: window.benchOpened.state,
    longest: window.benchTasks.reduce((m, t) => Math.max(m, t.duration), 0),
    edges: window.Kruskal.viewer.cy().edges().length }));
  await page.close();
  if (r.state !== 'ready') throw new Error('the link opened as ' + r.state);
  return r;
}

// The transcript is read from the page's folder into the page first, so
// that no browser driver carries hundreds of megabytes; then it is pasted
// with Ctrl+V, or dropped as a file.
async function pasteText(context, base, length, drop) {
  const page = await context.newPage();
  await page.goto(base);
  await B.until(page, () => typeof window.benchOpened === 'object' && window.benchOpened, null, 'the page opened');
  await page.evaluate(async (drop) => {
    const blob = await (await fetch('bench-transcript.txt')).blob();
    if (drop) window.benchFile = new File([blob], 'transcript.txt', { type: 'text/plain' });
    else await navigator.clipboard.writeText(await blob.text());
  }, drop);
  await page.focus('#paste-text');
  if (drop) {
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(window.benchFile);
      window.benchKey = performance.now();
      document.getElementById('paste-text').dispatchEvent(new DragEvent('drop',
        { dataTransfer: data, bubbles: true, cancelable: true }));
    });
  } else {
    await page.keyboard.press('Control+V');
  }
  // An older page waits for Draw once its box holds the text.
  const how = await B.until(page, (n) => (window.benchDrawn ? 'drawn'
    : document.getElementById('paste-text').value.length >= n ? 'box' : false), length * 0.9,
  'the paste drawn or in the box', 120000).catch(() => null);
  if (how === null) {
    await page.close();
    return null;
  }
  if (how === 'box') await page.click('#paste-draw', { timeout: 300000 });
  await B.until(page, () => typeof window.benchDrawn === 'number', null, 'the paste drawn', 300000);
  const r = await page.evaluate(() => {
    const key = window.benchKey;
    const put = window.benchPut;
    const after = window.benchTasks.filter((t) => t.start + t.duration > key);
    // A task's part before the box took what was read is the reading's.
    const reading = put ? after.filter((t) => t.start < put).map((t) => Math.min(t.start + t.duration, put) - t.start) : [];
    return { at: window.benchDrawn - key, longest: after.reduce((m, t) => Math.max(m, t.duration), 0),
      reading: put ? reading.reduce((m, d) => Math.max(m, d), 0) : null,
      drawing: put ? after.filter((t) => t.start + t.duration > put)
        .map((t) => t.start + t.duration - Math.max(t.start, put)).reduce((m, d) => Math.max(m, d), 0) : null,
      tasks: after.map((t) => Math.round(t.duration)),
      edges: window.Kruskal.viewer.cy().edges().length, box: document.getElementById('paste-text').value.length };
  });
  await page.close();
  return r;
}

function median(xs) {
  const s = xs.filter((x) => typeof x === 'number').sort((a, b) => a - b);
  if (s.length === 0) return null;
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

async function main() {
  const o = options(process.argv.slice(2));
  const input = randomInput(o.vertices, o.edges);
  const text = execFileSync(o.program, [], { input, encoding: 'utf8', maxBuffer: 1 << 30 });
  const queries = [...text.matchAll(/\?(u&w&graph=\S*)/g)].map((m) => m[1]);
  if (queries.length !== 2) throw new Error('the transcript holds ' + queries.length + ' links, not 2');
  const address = '?' + queries[0] + '#tree=' + queries[1].slice(queries[1].indexOf('graph=') + 6);

  const browser = await B.launch();
  const runs = [];
  for (const dir of o.dirs) {
    const copy = probedCopy(dir);
    fs.writeFileSync(path.join(copy, 'bench-transcript.txt'), text);
    const served = await B.serve(copy);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(served.base).origin });
    runs.push({ dir, copy, served, context, link: [], paste: [] });
  }
  const cores = os.cpus().length;
  console.log('Paste timings; node ' + process.version + '; ' + cores + ' cores, load ' +
    os.loadavg().map((l) => l.toFixed(1)).join(' '));
  console.log('A transcript of ' + o.vertices + ' vertices and ' + o.edges + ' edges: ' +
    text.length + ' characters (' + (text.length / 1e6).toFixed(1) + ' MB); its link is ' +
    address.length + ' characters.');
  console.log('Chromium, served on 127.0.0.1, 1280x800; medians of ' + o.rounds + ' rounds, interleaved; ' +
    (o.drop ? 'dropped as a file.' : 'pasted with Ctrl+V.'));
  try {
    for (const run of runs) await openLink(run.context, run.served.base, address); // warm the cache
    for (let r = 0; r < o.rounds; r++) {
      for (const run of runs) {
        run.link.push(await openLink(run.context, run.served.base, address));
        const p = await pasteText(run.context, run.served.base, text.length, o.drop);
        if (p === null) continue;
        run.paste.push(p);
        if (p.edges !== run.link[run.link.length - 1].edges) {
          throw new Error(run.dir + ': the paste drew ' + p.edges + ' edges, the link ' + run.link[0].edges);
        }
      }
    }
  } finally {
    for (const run of runs) {
      await run.context.close();
      await run.served.close();
      fs.rmSync(run.copy, { recursive: true, force: true });
    }
    await browser.close();
  }

  const cell = (v, w = 12) => (v === null ? '-' : v.toFixed(1)).padStart(w);
  runs.forEach((run, k) => console.log('  [' + (k + 1) + '] ' + run.dir));
  const head = runs.map((_, k) => ('link [' + (k + 1) + ']').padStart(12) + ('paste [' + (k + 1) + ']').padStart(12) +
    'ratio'.padStart(8)).join('');
  console.log(''.padEnd(46) + head);
  const row = (name, pick) => {
    let line = ('  ' + name).padEnd(46);
    for (const run of runs) {
      const l = median(run.link.map(pick.link));
      const p = median(run.paste.map(pick.paste));
      line += cell(l) + cell(p) + (l && p !== null ? (p / l).toFixed(2) + 'x' : '-').padStart(8);
    }
    console.log(line);
  };
  row('opened / pasted, until painted, ms', { link: (x) => x.at, paste: (x) => x.at });
  row('longest task, ms', { link: (x) => x.longest, paste: (x) => x.longest });
  row('longest task of the reading, ms', { link: () => null, paste: (x) => x.reading });
  row('longest task of the drawing after it, ms', { link: (x) => x.longest, paste: (x) => x.drawing });
  for (const [k, run] of runs.entries()) {
    if (run.paste.length === 0) continue;
    console.log('  [' + (k + 1) + '] the paste\'s long tasks, ms, each round: ' +
      run.paste.map((p) => '[' + p.tasks.join(' ') + ']').join(' ') + '; the box then holds ' +
      run.paste[0].box + ' characters');
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});

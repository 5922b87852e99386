'use strict';
// Times the page in headless Chromium, opened from file://, on graphs of
// every size it takes, and prints the figures. Given two or more page
// folders it measures them in turn in the same run, several rounds
// interleaved so that a busy machine weighs on each alike, and prints each
// one's figures as a ratio of the first's. A measurement, not a test: it
// never fails on a time.
//
//   node bench/replay-timing.js [--rounds N] [--places P] [--case NAME]...
//                               [page-folder ...]
//
// The cases (all by default; --case picks some):
//   largest    1000 vertices, 5000 edges, many ties and parallel edges:
//              opening, steps at P places spread over the run, End, Home
//   first      a random 1000/5000 graph, its first 15 steps, where every
//              pop merges two groups, each from the key press
//   middle     a random graph of 300 vertices and 900 edges: opening
//   plain      1000 edges between distinct pairs of 50 vertices: opening
//   parallel   1000 parallel edges between two of 50 vertices: opening
//   loops      1000 self-loops on one of 50 vertices: opening
// The opening is timed until the first frame after the page is ready has
// been painted, and with the longest task it ran: the time the tab could
// not answer a click. A step is timed until its frame has been painted
// (after the page's style, layout and paint), and until the frame's
// callbacks have run (the canvases drawn, the panels' frame work done).
//
// With no folder it times this one. To compare with an older page, check
// that out somewhere (git worktree add /tmp/before <commit>) and run
//   node bench/replay-timing.js /tmp/before/viewer .
const path = require('node:path');
const B = require('../test/support/browser.js');
const G = require('../test/support/random-graphs.js');

function options(argv) {
  const o = { rounds: 3, places: 40, cases: [], dirs: [] };
  for (let i = 0; i < argv.length; i++) {
    const m = /^--(rounds|places|case)$/.exec(argv[i]);
    if (m && m[1] === 'case') o.cases.push(argv[++i]);
    else if (m) o[m[1]] = Number(argv[++i]);
    else o.dirs.push(path.resolve(argv[i]));
  }
  if (o.dirs.length === 0) o.dirs.push(path.resolve(__dirname, '..'));
  return o;
}

function link(V, triples) {
  return 'u&w&graph=' + V + ',' + triples.join(',');
}

// A random simple graph: V-1 edges of a random spanning tree, then random
// pairs not used yet; weights 1..maxWeight.
function randomLink(seed, V, E, maxWeight) {
  const random = G.seeded(seed);
  const pick = (n) => Math.floor(random() * n);
  const seen = new Set();
  const triples = [];
  const add = (a, b) => {
    const key = Math.min(a, b) * V + Math.max(a, b);
    if (a === b || seen.has(key)) return false;
    seen.add(key);
    triples.push(a, b, 1 + pick(maxWeight));
    return true;
  };
  for (let v = 1; v < V && triples.length / 3 < E; v++) add(v, pick(v));
  while (triples.length / 3 < E) add(pick(V), pick(V));
  return link(V, triples);
}

function repeated(V, E, edgeAt) {
  const triples = [];
  for (let i = 0; i < E; i++) triples.push(...edgeAt(i));
  return link(V, triples);
}

// Every distinct pair of 50 vertices in turn, up to 1000 of them.
function plainPairs() {
  const pairs = [];
  for (let a = 0; a < 50; a++) for (let b = a + 1; b < 50; b++) pairs.push([a, b]);
  return pairs;
}

const CASES = [
  { name: 'largest', title: '1000 vertices, 5000 edges (ties, parallel edges)', steps: 'spread',
    // Same shape as the page test's largest graph: many equal weights, and
    // each pair of vertices joined by several parallel edges.
    query: repeated(1000, 5000, (i) => [i % 1000, (i * 7 + 1) % 1000, i % 97]) },
  { name: 'first', title: 'random 1000/5000, the first 15 steps', steps: 'first',
    query: randomLink(7, 1000, 5000, 100000) },
  { name: 'middle', title: 'random 300 vertices, 900 edges', query: randomLink(11, 300, 900, 1000) },
  { name: 'plain', title: '1000 edges, distinct pairs of 50 vertices',
    query: repeated(50, 1000, (i) => plainPairs()[i].concat(i % 89)) },
  { name: 'parallel', title: '1000 parallel edges, 50 vertices',
    query: repeated(50, 1000, (i) => [0, 1, i % 89]) },
  { name: 'loops', title: '1000 self-loops, 50 vertices',
    query: repeated(50, 1000, (i) => [0, 0, i % 89]) },
];

const opt = options(process.argv.slice(2));
const cases = opt.cases.length ? CASES.filter((c) => opt.cases.includes(c.name)) : CASES;
if (cases.length === 0) throw new Error('No such case: ' + opt.cases.join(', '));

function median(xs) {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// CPU time of the page's main thread so far, in ms: unlike the clock it
// does not count the time other processes hold the machine's cores.
async function threadTime(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ThreadTime').value * 1000;
}

// Put in the page before its scripts: the long tasks it runs, and a
// promise of the next frame painted (a message posted from a frame's
// callback comes after that frame's style, layout and paint).
function instrument() {
  window.benchLongest = 0;
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchLongest = Math.max(window.benchLongest, e.duration);
    }).observe({ type: 'longtask', buffered: true });
  } catch (err) { /* no long task timing: 0 */ }
  // Resolves to the time the frame's callbacks ran (the canvases drawn,
  // before the page's own style, layout and paint).
  window.benchPainted = () => new Promise((resolve) => requestAnimationFrame(() => {
    const drawn = performance.now();
    const ch = new MessageChannel();
    ch.port1.onmessage = () => resolve(drawn);
    ch.port2.postMessage(0);
  }));
}

// Steps of one opened page: from step k to k+1 for each k of `at`, timed
// from a key press on the page (→) until painted.
async function stepTimes(page, cdp, at) {
  const out = { drawn: [], painted: [], script: [], cpu: [] };
  for (const k of at) {
    await page.evaluate(async (k) => {
      // The test hook, by its name before and after the page's namespace.
      const viewer = (window.Kruskal && window.Kruskal.viewer) || window.kruskalViewer;
      viewer.goTo(k);
      await window.benchPainted();
    }, k);
    const c0 = await threadTime(cdp);
    const one = await page.evaluate(async () => {
      const t = performance.now();
      document.body.dispatchEvent(new KeyboardEvent('keydown',
        { key: 'ArrowRight', code: 'ArrowRight', bubbles: true }));
      const script = performance.now() - t;
      const drawn = await window.benchPainted();
      return { script, drawn: drawn - t, painted: performance.now() - t };
    });
    out.cpu.push((await threadTime(cdp)) - c0);
    out.script.push(one.script);
    out.drawn.push(one.drawn);
    out.painted.push(one.painted);
  }
  return out;
}

// One round of one case on one page folder.
async function measure(browser, dir, c, places) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 900 } });
  const problems = [];
  page.on('pageerror', (err) => problems.push(err.message));
  await page.addInitScript(instrument);
  const t0 = Date.now();
  await page.goto(B.fileBase(dir) + '?' + c.query);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading');
  await page.evaluate(() => window.benchPainted());
  const r = { open: Date.now() - t0, longest: await page.evaluate(() => window.benchLongest) };
  const state = await page.evaluate(() => document.body.dataset.state);
  if (state !== 'ready') problems.push('the page is ' + state);
  if (c.steps) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const last = await page.evaluate(() => Number(document.getElementById('step-slider').max));
    // Work left over from the opening (texture caches, lazy tables) settles.
    await page.waitForTimeout(1500);
    const at = c.steps === 'first' ? Array.from({ length: 15 }, (x, i) => i)
      : Array.from({ length: places }, (x, i) => Math.floor((i * (last - 1)) / (places - 1)));
    Object.assign(r, await stepTimes(page, cdp, at));
    Object.assign(r, await page.evaluate(async (last) => {
      const viewer = (window.Kruskal && window.Kruskal.viewer) || window.kruskalViewer;
      viewer.goTo(0);
      await window.benchPainted();
      let t = performance.now();
      viewer.goTo(last);
      await window.benchPainted();
      const end = performance.now() - t;
      t = performance.now();
      viewer.goTo(0);
      await window.benchPainted();
      return { end, home: performance.now() - t };
    }, last));
  }
  r.version = browser.version();
  await page.close();
  if (problems.length) throw new Error(dir + ': ' + c.name + ': ' + problems.join('; '));
  return r;
}

const ROWS = [
  ['opened and painted (file://), ms', 'open'],
  ['longest task while opening, ms', 'longest'],
  ['one step (\u2192), until painted, ms', 'painted'],
  ['one step, until its frame drawn, ms', 'drawn'],
  ['one step, script only, ms', 'script'],
  ['one step, main thread CPU, ms', 'cpu'],
  ['jump to the last step, painted, ms', 'end'],
  ['jump back to step 0, painted, ms', 'home'],
];

(async () => {
  const browser = await B.launch();
  const results = cases.map(() => opt.dirs.map(() => ({})));
  let version = '';
  for (let round = 0; round < opt.rounds; round++) {
    for (let ci = 0; ci < cases.length; ci++) {
      for (let d = 0; d < opt.dirs.length; d++) {
        const m = await measure(browser, opt.dirs[d], cases[ci], opt.places);
        version = m.version;
        for (const [, key] of ROWS) {
          if (m[key] === undefined) continue;
          const into = results[ci][d];
          (into[key] = into[key] || []).push(...[].concat(m[key]));
        }
      }
    }
  }
  await browser.close();

  console.log('Page timings; Chromium ' + version + ', node ' + process.version);
  console.log('Medians of ' + opt.rounds + ' rounds, the folders interleaved.');
  opt.dirs.forEach((d, i) => console.log('  [' + (i + 1) + '] ' + d));
  cases.forEach((c, ci) => {
    console.log('\n' + c.name + ': ' + c.title);
    console.log('  ' + ''.padEnd(36) + opt.dirs.map((d, i) =>
      ('[' + (i + 1) + ']').padStart(10) + (i > 0 ? '   ratio' : '')).join(''));
    for (const [label, key] of ROWS) {
      const rs = results[ci];
      if (!rs[0][key]) continue;
      const first = median(rs[0][key]);
      let line = '  ' + label.padEnd(36);
      rs.forEach((r, i) => {
        const v = median(r[key]);
        line += v.toFixed(1).padStart(10);
        if (i > 0) line += (first > 0 ? (v / first).toFixed(2) : '-').padStart(7) + 'x';
      });
      console.log(line);
    }
  });
})().catch((err) => {
  console.error(err);
  process.exit(1);
});

'use strict';
// Times the page on its largest graph (1000 vertices, 5000 edges) in
// headless Chromium, opened from file://, and prints the figures. Given two
// or more page folders it measures them in turn in the same run, several
// rounds interleaved so that a busy machine weighs on each alike, and
// prints each one's figures as a ratio of the first's. A measurement, not a
// test: it never fails on a time.
//
//   node bench/replay-timing.js [--vertices V] [--edges E] [--rounds N]
//                               [--places P] [page-folder ...]
//
// With no folder it times this one. To compare with an older page, check
// that out somewhere (git worktree add /tmp/before <commit>) and run
//   node bench/replay-timing.js /tmp/before/viewer .
const path = require('node:path');
const B = require('../test/support/browser.js');
const L = require('../core/links.js');
const R = require('../core/replay.js');

function options(argv) {
  const o = { vertices: 1000, edges: 5000, rounds: 3, places: 40, dirs: [] };
  for (let i = 0; i < argv.length; i++) {
    const m = /^--(vertices|edges|rounds|places)$/.exec(argv[i]);
    if (m) o[m[1]] = Number(argv[++i]);
    else o.dirs.push(path.resolve(argv[i]));
  }
  if (o.dirs.length === 0) o.dirs.push(path.resolve(__dirname, '..'));
  return o;
}

const opt = options(process.argv.slice(2));
const V = opt.vertices;
const E = opt.edges;

// Same shape as the page test's largest graph: many equal weights, and each
// pair of vertices joined by several parallel edges.
const triples = [];
for (let i = 0; i < E; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
const query = 'u&w&graph=' + V + ',' + triples.join(',');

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

// One round on one page folder: opening, steps at `places` places spread
// over the run, the End and Home jumps.
async function measure(browser, dir, last, places) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 900 } });
  const problems = [];
  page.on('pageerror', (err) => problems.push(err.message));
  const t0 = Date.now();
  await page.goto(B.fileBase(dir) + '?' + query);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  const open = Date.now() - t0;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  // Work left over from the opening (texture caches, lazy tables) settles.
  await page.waitForTimeout(1500);
  const steps = { script: [], drawn: [], cpu: [] };
  for (let i = 0; i < places; i++) {
    const k = Math.floor((i * (last - 1)) / (places - 1));
    await page.evaluate(async (k) => {
      window.Kruskal.viewer.goTo(k);
      await new Promise((r) => requestAnimationFrame(() => r()));
    }, k);
    const c0 = await threadTime(cdp);
    const one = await page.evaluate(async (k) => {
      const t = performance.now();
      window.Kruskal.viewer.goTo(k + 1);
      const script = performance.now() - t;
      await new Promise((r) => requestAnimationFrame(() => r()));
      return { script, drawn: performance.now() - t };
    }, k);
    steps.cpu.push((await threadTime(cdp)) - c0);
    steps.script.push(one.script);
    steps.drawn.push(one.drawn);
  }
  const jumps = await page.evaluate(async (last) => {
    const viewer = window.Kruskal.viewer;
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    viewer.goTo(0);
    await frame();
    let t = performance.now();
    viewer.goTo(last);
    await frame();
    const end = performance.now() - t;
    t = performance.now();
    viewer.goTo(0);
    await frame();
    return { end, home: performance.now() - t };
  }, last);
  const version = browser.version();
  await page.close();
  if (problems.length) throw new Error(dir + ': ' + problems.join('; '));
  return { open, script: steps.script, drawn: steps.drawn, cpu: steps.cpu,
    end: jumps.end, home: jumps.home, version };
}

(async () => {
  const graph = L.parseQuery(query).graph;
  const run = R.replay(graph);
  const last = run.steps.length;
  const browser = await B.launch();
  const results = opt.dirs.map(() => ({ open: [], script: [], drawn: [], cpu: [], end: [], home: [] }));
  let version = '';
  for (let round = 0; round < opt.rounds; round++) {
    for (let d = 0; d < opt.dirs.length; d++) {
      const m = await measure(browser, opt.dirs[d], last, opt.places);
      version = m.version;
      const r = results[d];
      r.open.push(m.open);
      r.script.push(...m.script);
      r.drawn.push(...m.drawn);
      r.cpu.push(...m.cpu);
      r.end.push(m.end);
      r.home.push(m.home);
    }
  }
  await browser.close();

  console.log('Page timings: ' + V + ' vertices, ' + E + ' edges, ' + last + ' pops, ' +
    run.chosen.length + ' edges chosen; Chromium ' + version + ', node ' + process.version);
  console.log('Medians of ' + opt.rounds + ' rounds; steps at ' + opt.places +
    ' places spread over the run in each round.');
  opt.dirs.forEach((d, i) => console.log('  [' + (i + 1) + '] ' + d));
  const rows = [
    ['opened and drawn (file://), ms', 'open'],
    ['one step, until drawn, ms', 'drawn'],
    ['one step, script only, ms', 'script'],
    ['one step, main thread CPU, ms', 'cpu'],
    ['jump to the last step, drawn, ms', 'end'],
    ['jump back to step 0, drawn, ms', 'home'],
  ];
  const head = '  ' + ''.padEnd(34) + opt.dirs.map((d, i) =>
    ('[' + (i + 1) + ']').padStart(10) + (i > 0 ? '   ratio' : '')).join('');
  console.log(head);
  for (const [label, key] of rows) {
    const first = median(results[0][key]);
    let line = '  ' + label.padEnd(34);
    results.forEach((r, i) => {
      const v = median(r[key]);
      line += v.toFixed(1).padStart(10);
      if (i > 0) line += (v / first).toFixed(2).padStart(7) + 'x';
    });
    console.log(line);
  }
})().catch((err) => {
  console.error(err);
  process.exit(1);
});

'use strict';
// Times the page in every browser engine the tests drive (Chromium,
// Firefox ESR, WebKitGTK), opened from file://, on graphs of every shape it
// takes, and prints the figures side by side. Given two or more page
// folders it measures them in turn in the same run, several rounds
// interleaved so that a busy machine weighs on each alike, and prints each
// one's figures as a ratio of the first's. A measurement, not a test: it
// never fails on a time.
//
//   node bench/replay-timing.js [--rounds N] [--places P] [--engine E]...
//                               [--case NAME]... [--memory] [--profile]
//                               [page-folder ...]
//
// The cases (all by default; --case picks some), each opened and stepped:
//   largest    1000 vertices, 5000 edges, many ties and parallel edges:
//              steps at P places spread over the run, End, Home, and the
//              floor: a key the page ignores, timed as a step is
//   first      a random 1000/5000 graph, its first 15 steps, where every
//              pop merges two groups
//   sparse     1000 vertices, 1000 random edges (a random tree and one more)
//   path       a path of 1000 vertices (999 edges)
//   middle     a random graph of 300 vertices and 900 edges
//   parallel   1000 parallel edges between 2 vertices
//   v2000      2000 vertices, 5000 edges, shaped as the largest
//   v5000      5000 vertices, 5000 edges, shaped as the largest (a page
//              that refuses a graph this large shows '-' for it)
//   plain      1000 edges between distinct pairs of 50 vertices (opening)
//   loops      1000 self-loops on one of 50 vertices (opening)
// Every time is taken inside the page, the same way in each engine. The
// opening runs from the navigation until two frames after the page is
// ready (painted), with the longest task it ran where the engine tells
// (the time the tab could not answer a click). A step runs from the key
// press (→) until its frame's callbacks have run (the canvases drawn) and
// until the next frame's (the step's frame painted). Chromium also gives
// the main thread's CPU time of a step, which a busy machine sways less.
// --engine picks engines (all three by default).
// --memory (Chromium) walks the largest graph's 5000 steps and opens 20
// graphs in one tab, and prints the JS heap after a collection and the
// event listeners, before and after.
// --profile (Chromium) traces P steps of the largest graph on each folder
// and prints where a step's main thread went: the trace's split (script,
// style, layout, forced layouts among them, paint) and the script's time
// by file from a CPU profile.
//
// With no folder it times this one. To compare with an older page, check
// that out somewhere (git worktree add /tmp/before <commit>) and run
//   node bench/replay-timing.js /tmp/before/viewer .
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const E = require('../test/support/engines.js');
const G = require('../test/support/random-graphs.js');
const Probed = require('./probed.js');

function options(argv) {
  const o = { rounds: 3, places: 15, cases: [], engines: [], dirs: [], memory: false, profile: false };
  for (let i = 0; i < argv.length; i++) {
    const m = /^--(rounds|places|case|engine|memory|profile)$/.exec(argv[i]);
    if (m && m[1] === 'case') o.cases.push(argv[++i]);
    else if (m && m[1] === 'engine') o.engines.push(argv[++i]);
    else if (m && (m[1] === 'memory' || m[1] === 'profile')) o[m[1]] = true;
    else if (m) o[m[1]] = Number(argv[++i]);
    else o.dirs.push(path.resolve(argv[i]));
  }
  if (o.dirs.length === 0) o.dirs.push(path.resolve(__dirname, '..'));
  if (o.engines.length === 0) o.engines = E.ENGINES.slice();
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
    floor: true,
    // Same shape as the page test's largest graph: many equal weights, and
    // each pair of vertices joined by several parallel edges.
    query: repeated(1000, 5000, (i) => [i % 1000, (i * 7 + 1) % 1000, i % 97]) },
  { name: 'first', title: 'random 1000/5000, the first 15 steps', steps: 'first',
    query: randomLink(7, 1000, 5000, 100000) },
  { name: 'sparse', title: '1000 vertices, 1000 random edges', steps: 'spread',
    query: randomLink(13, 1000, 1000, 1000) },
  { name: 'path', title: 'a path of 1000 vertices (999 edges)', steps: 'spread',
    query: repeated(1000, 999, (i) => [i, i + 1, 1 + ((i * 37) % 101)]) },
  { name: 'middle', title: 'random 300 vertices, 900 edges', steps: 'spread',
    query: randomLink(11, 300, 900, 1000) },
  { name: 'parallel', title: '1000 parallel edges between 2 vertices', steps: 'spread',
    query: repeated(2, 1000, (i) => [0, 1, i % 89]) },
  { name: 'v2000', title: '2000 vertices, 5000 edges (ties, parallel edges)', steps: 'spread',
    query: repeated(2000, 5000, (i) => [i % 2000, (i * 7 + 1) % 2000, i % 97]) },
  { name: 'v5000', title: '5000 vertices, 5000 edges (ties, parallel edges)', steps: 'spread',
    query: repeated(5000, 5000, (i) => [i % 5000, (i * 7 + 1) % 5000, i % 97]) },
  { name: 'plain', title: '1000 edges, distinct pairs of 50 vertices',
    query: repeated(50, 1000, (i) => plainPairs()[i].concat(i % 89)) },
  { name: 'loops', title: '1000 self-loops, 50 vertices',
    query: repeated(50, 1000, (i) => [0, 0, i % 89]) },
];

const opt = options(process.argv.slice(2));
const cases = opt.cases.length ? CASES.filter((c) => opt.cases.includes(c.name)) : CASES;
if (cases.length === 0 && !opt.memory && !opt.profile) throw new Error('No such case: ' + opt.cases.join(', '));

function median(xs) {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs in the page before its scripts (a file of the page's copy, which
// its policy lets run): the long tasks it runs, and the time it was first
// painted ready, two frames after its state left 'loading'.
function probe() {
  window.benchLongest = null;
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchLongest = Math.max(window.benchLongest || 0, e.duration);
    }).observe({ type: 'longtask', buffered: true });
  } catch (err) { /* the engine does not time long tasks */ }
  const seen = new MutationObserver(() => {
    const state = document.body && document.body.dataset.state;
    if (!state || state === 'loading') return;
    seen.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => {
      window.benchOpened = { at: performance.now(), state };
    }));
  });
  seen.observe(document.documentElement, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
}

// A copy of a page folder with the probe loaded first of its scripts.
const probedCopy = (dir) => Probed.probedCopy(dir, probe, 'kruskal-bench-');

// Moves the replay to step k and lets two frames go by.
function settleAt(k) {
  const viewer = (window.Kruskal && window.Kruskal.viewer) || window.kruskalViewer;
  viewer.goTo(k);
  return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))));
}

// One key press, timed until its frame's callbacks ran (drawn) and until
// the next frame's (painted, the key's frame on the screen).
function pressTimed(key) {
  const frame = () => new Promise((r) => requestAnimationFrame(r));
  const t = performance.now();
  document.body.dispatchEvent(new KeyboardEvent('keydown', { key, code: key, bubbles: true }));
  const script = performance.now() - t;
  return frame().then(() => {
    const drawn = performance.now() - t;
    return frame().then(() => ({ script, drawn, painted: performance.now() - t }));
  });
}

function jumps(last) {
  const viewer = (window.Kruskal && window.Kruskal.viewer) || window.kruskalViewer;
  const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  viewer.goTo(0);
  return frames().then(() => {
    const t = performance.now();
    viewer.goTo(last);
    return frames().then(() => {
      const end = performance.now() - t;
      const u = performance.now();
      viewer.goTo(0);
      return frames().then(() => ({ end, home: performance.now() - u }));
    });
  });
}

// CPU time of a Chromium page's main thread so far, in ms: unlike the
// clock it does not count the time other processes hold the machine's cores.
async function threadTime(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ThreadTime').value * 1000;
}

// One round of one case on one engine's page.
async function measure(run, c, places) {
  const d = run.driver;
  await d.open('?' + c.query);
  const opened = await d.waitFor(() => window.benchOpened);
  const r = { open: opened.at };
  const longest = await d.evaluate(() => window.benchLongest);
  if (longest !== null) r.longest = longest;
  const problems = await d.problems();
  // A page that draws fewer vertices says so: its figures stay empty.
  if (opened.state === 'error' && /at most/.test(await d.evaluate(() => document.body.textContent))) return {};
  if (opened.state !== 'ready') problems.push('the page is ' + opened.state);
  if (problems.length) throw new Error(run.label + ': ' + c.name + ': ' + problems.join('; '));
  if (!c.steps) return r;
  const last = await d.evaluate(() => Number(document.getElementById('step-slider').max));
  // Work left over from the opening (texture caches, lazy tables) settles.
  await pause(1500);
  const at = c.steps === 'first' ? Array.from({ length: Math.min(15, last) }, (x, i) => i)
    : Array.from({ length: places }, (x, i) => Math.floor((i * (last - 1)) / (places - 1)));
  const add = (key, v) => (r[key] = r[key] || []).push(v);
  for (const k of at) {
    await d.evaluate(settleAt, k);
    const c0 = run.cdp ? await threadTime(run.cdp) : 0;
    const one = await d.evaluate(pressTimed, 'ArrowRight');
    if (run.cdp) add('cpu', (await threadTime(run.cdp)) - c0);
    add('script', one.script);
    add('drawn', one.drawn);
    add('painted', one.painted);
    if (c.floor) {
      await d.evaluate(settleAt, k);
      // F9 is bound to nothing on the page: the cost of a key and two frames.
      add('floor', (await d.evaluate(pressTimed, 'F9')).painted);
    }
  }
  Object.assign(r, await d.evaluate(jumps, last));
  if ((await d.problems()).length) throw new Error(run.label + ': ' + c.name + ': ' + (await d.problems()).join('; '));
  return r;
}

const ROWS = [
  ['opened and painted (file://), ms', 'open'],
  ['longest task while opening, ms', 'longest'],
  ['one step (\u2192), until painted, ms', 'painted'],
  ['one step, until its frame drawn, ms', 'drawn'],
  ['one step, script only, ms', 'script'],
  ['one step, main thread CPU, ms', 'cpu'],
  ['a key the page ignores, painted, ms', 'floor'],
  ['jump to the last step, painted, ms', 'end'],
  ['jump back to step 0, painted, ms', 'home'],
];

// ---- Memory: a 5000-step walk and 20 openings in one tab (Chromium).

async function heapNow(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  return { heap: usedSize / 1048576, listeners: metrics.find((m) => m.name === 'JSEventListeners').value };
}

async function memory(run) {
  const d = run.driver;
  const big = CASES[0].query;
  const other = CASES.find((c) => c.name === 'first').query;
  await d.open('?' + big);
  await d.waitFor(() => window.benchOpened);
  await pause(1500);
  const out = { start: await heapNow(run.cdp) };
  await d.evaluate(() => {
    const viewer = (window.Kruskal && window.Kruskal.viewer) || window.kruskalViewer;
    const last = Number(document.getElementById('step-slider').max);
    let k = 0;
    return new Promise((resolve) => {
      (function more() {
        // Fifty steps a frame, as a held key or fast playing would.
        for (let i = 0; i < 50 && k < last; i++) viewer.goTo(++k);
        if (k < last) requestAnimationFrame(more);
        else requestAnimationFrame(() => resolve(k));
      })();
    });
  });
  await pause(500);
  out.walked = await heapNow(run.cdp);
  for (let i = 0; i < 20; i++) {
    // A new address in the same tab, read as the page reads a link.
    await d.evaluate((q) => {
      history.replaceState(null, '', '?' + q);
      window.dispatchEvent(new HashChangeEvent('hashchange'));
      return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    }, i % 2 ? big : other);
    await d.waitFor(() => document.body.dataset.state === 'ready');
  }
  await pause(500);
  out.opened = await heapNow(run.cdp);
  return out;
}

// ---- Profile: where a step's main thread goes (Chromium).

const SCRIPT = new Set(['FunctionCall', 'EventDispatch', 'FireAnimationFrame', 'TimerFire',
  'EvaluateScript', 'v8.callFunction', 'V8.Execute', 'RunMicrotasks', 'FireIdleCallback',
  'ResizeObserver', 'IntersectionObserverController::computeIntersections']);
const KIND = (name) => SCRIPT.has(name) ? 'script'
  : /^(UpdateLayoutTree|RecalculateStyles|ParseAuthorStyleSheet|ScheduleStyleRecalculation)$/.test(name) ? 'style'
    : name === 'Layout' ? 'layout'
      : /Paint|Layeriz|Composit|Commit|UpdateLayer|Rasteriz|Decode|Draw/.test(name) ? 'paint and commit'
        : /GC/.test(name) ? 'garbage collection' : null;

// Self time by kind of the main thread's events in a trace from the key
// press for `ms`, and the layouts run from inside a script (forced).
function split(events, ms) {
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map((e) => e.pid + ':' + e.tid));
  const key = events.find((e) => e.name === 'EventDispatch' && e.args && e.args.data &&
    e.args.data.type === 'keydown' && main.has(e.pid + ':' + e.tid));
  const from = key ? key.ts : -Infinity;
  const to = from + ms * 1000;
  const spans = events.filter((e) => e.ph === 'X' && main.has(e.pid + ':' + e.tid) && e.dur !== undefined &&
    e.ts >= from && e.ts < to).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = {};
  let forced = 0;
  let layouts = 0;
  const stack = [];
  for (const e of spans) {
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
    const kind = KIND(e.name);
    if (e.name === 'Layout') {
      layouts++;
      if (stack.some((p) => KIND(p.name) === 'script')) forced++;
    }
    // Self time: an event's own less that of the events it holds (its
    // parent's kind when it has none of its own).
    const own = kind || (stack.length ? stack[stack.length - 1].kind : 'other');
    e.kind = own || 'other';
    self[e.kind] = (self[e.kind] || 0) + e.dur;
    if (stack.length) {
      const p = stack[stack.length - 1];
      self[p.kind] -= e.dur;
    }
    stack.push(e);
  }
  return { self, forced, layouts };
}

// Self time by script file in a CPU profile.
function byFile(profile) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const ticks = new Map();
  const dt = profile.timeDeltas;
  profile.samples.forEach((id, i) => ticks.set(id, (ticks.get(id) || 0) + (dt[i + 1] || 0)));
  const files = {};
  for (const [id, us] of ticks) {
    const n = nodes.get(id);
    const url = n.callFrame.url;
    const name = url ? url.replace(/^.*?\/(core|lessons|editing|page|panels|vendor)\//, '$1/')
      .replace(/^.*\//, (m) => m) : '(' + n.callFrame.functionName + ')';
    files[name] = (files[name] || 0) + us / 1000;
  }
  return files;
}

async function profile(run, places) {
  const d = run.driver;
  await d.open('?' + CASES[0].query);
  await d.waitFor(() => window.benchOpened);
  await pause(1500);
  const last = await d.evaluate(() => Number(document.getElementById('step-slider').max));
  const at = Array.from({ length: places }, (x, i) => Math.floor((i * (last - 1)) / (places - 1)));
  const events = [];
  run.cdp.on('Tracing.dataCollected', (m) => events.push(...m.value));
  const finished = () => new Promise((r) => run.cdp.once('Tracing.tracingComplete', r));
  let total = { self: {}, forced: 0, layouts: 0 };
  const files = {};
  await run.cdp.send('Profiler.enable');
  await run.cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  for (const k of at) {
    await d.evaluate(settleAt, k);
    events.length = 0;
    await run.cdp.send('Tracing.start', { categories: 'devtools.timeline,disabled-by-default-devtools.timeline,v8',
      transferMode: 'ReportEvents' });
    await run.cdp.send('Profiler.start');
    const one = await d.evaluate(pressTimed, 'ArrowRight');
    const { profile: p } = await run.cdp.send('Profiler.stop');
    const done = finished();
    await run.cdp.send('Tracing.end');
    await done;
    const s = split(events, one.painted);
    for (const k2 in s.self) total.self[k2] = (total.self[k2] || 0) + s.self[k2] / 1000;
    total.forced += s.forced;
    total.layouts += s.layouts;
    const f = byFile(p);
    for (const k2 in f) files[k2] = (files[k2] || 0) + f[k2];
  }
  const n = at.length;
  for (const k2 in total.self) total.self[k2] /= n;
  for (const k2 in files) files[k2] /= n;
  return { self: total.self, forced: total.forced / n, layouts: total.layouts / n, files };
}

// ---- The run.

async function start(engine, dir, label) {
  const copy = probedCopy(dir);
  const driver = await E.launch(engine, { dir: copy, width: 1000, height: 900 });
  const run = { engine, dir, label, copy, driver, cdp: null };
  if (engine === 'chromium') {
    run.cdp = await driver.page.context().newCDPSession(driver.page);
    await run.cdp.send('Performance.enable');
  }
  return run;
}

async function stopRun(run) {
  await run.driver.close();
  fs.rmSync(run.copy, { recursive: true, force: true });
}

function cell(v) {
  return v === undefined ? '-'.padStart(9) : v.toFixed(1).padStart(9);
}

(async () => {
  const runs = [];
  try {
    for (const engine of opt.engines) {
      for (let i = 0; i < opt.dirs.length; i++) runs.push(await start(engine, opt.dirs[i], engine + ' [' + (i + 1) + ']'));
    }
    // results[case][run][key] = [values]
    const results = cases.map(() => runs.map(() => ({})));
    for (let round = 0; round < opt.rounds; round++) {
      for (let ci = 0; ci < cases.length; ci++) {
        for (let ri = 0; ri < runs.length; ri++) {
          const m = await measure(runs[ri], cases[ci], opt.places);
          for (const [, key] of ROWS) {
            if (m[key] === undefined) continue;
            const into = results[ci][ri];
            (into[key] = into[key] || []).push(...[].concat(m[key]));
          }
        }
      }
    }
    const chromium = runs.filter((r) => r.engine === 'chromium');
    const mem = opt.memory ? await Promise.all([]).then(async () => {
      const out = [];
      for (const r of chromium) out.push(await memory(r));
      return out;
    }) : [];
    const prof = [];
    if (opt.profile) for (const r of chromium) prof.push(await profile(r, opt.places));

    console.log('Page timings; node ' + process.version + '; ' + os.cpus().length + ' cores, load ' +
      os.loadavg().map((x) => x.toFixed(1)).join(' '));
    console.log('Medians of ' + opt.rounds + ' rounds (and ' + opt.places + ' places a round for steps), ' +
      'the engines and folders interleaved.');
    opt.dirs.forEach((d, i) => console.log('  [' + (i + 1) + '] ' + d));
    const heads = runs.map((r, i) => r.label.padStart(13) + (runs.findIndex((q) => q.engine === r.engine) !== i
      ? '  ratio' : ''));
    const med = (ci, ri, key) => (results[ci][ri][key] ? median(results[ci][ri][key]) : undefined);
    cases.forEach((c, ci) => {
      console.log('\n' + c.name + ': ' + c.title);
      console.log('  ' + ''.padEnd(38) + heads.join(''));
      for (const [label, key] of ROWS) {
        if (!runs.some((r, ri) => results[ci][ri][key])) continue;
        let line = '  ' + label.padEnd(38);
        runs.forEach((r, ri) => {
          const v = med(ci, ri, key);
          line += cell(v).padStart(13);
          const firstOf = runs.findIndex((q) => q.engine === r.engine);
          if (firstOf !== ri) {
            const f = med(ci, firstOf, key);
            line += (v !== undefined && f ? (v / f).toFixed(2) + 'x' : '-').padStart(7);
          }
        });
        console.log(line);
      }
    });

    // Each shape against the largest graph, a step against the floor, and
    // each engine's step against Chromium's, all from the medians above.
    const li = cases.findIndex((c) => c.name === 'largest');
    if (li >= 0) {
      console.log('\nAgainst the largest graph (1000/5000), per engine and folder: opening / its opening, ' +
        'step / its step');
      console.log('  ' + ''.padEnd(14) + runs.map((r) => r.label.padStart(20)).join(''));
      cases.forEach((c, ci) => {
        if (ci === li) return;
        let line = '  ' + c.name.padEnd(14);
        runs.forEach((r, ri) => {
          if (med(ci, ri, 'open') === undefined) {
            line += '-'.padStart(20);
            return;
          }
          const o = med(ci, ri, 'open') / med(li, ri, 'open');
          const st = med(ci, ri, 'painted') !== undefined ? med(ci, ri, 'painted') / med(li, ri, 'painted') : NaN;
          line += (o.toFixed(2) + ' / ' + (isNaN(st) ? '-   ' : st.toFixed(2))).padStart(20);
        });
        console.log(line);
      });
      let line = '  ' + 'step / floor'.padEnd(14);
      runs.forEach((r, ri) => {
        line += (med(li, ri, 'painted') / med(li, ri, 'floor')).toFixed(2).padStart(20);
      });
      console.log(line);
      line = '  ' + 'step / Chrom.'.padEnd(14);
      runs.forEach((r, ri) => {
        const ci0 = runs.findIndex((q) => q.engine === 'chromium' && q.dir === r.dir);
        line += (ci0 >= 0 ? (med(li, ri, 'painted') / med(li, ci0, 'painted')).toFixed(2) : '-').padStart(20);
      });
      console.log(line);
    }

    mem.forEach((m, i) => {
      if (i === 0) console.log('\nMemory (Chromium): JS heap after a collection, MB / event listeners');
      const f = (x) => (x.heap.toFixed(1) + ' MB / ' + x.listeners).padStart(20);
      console.log('  ' + chromium[i].label.padEnd(14) + ' opened' + f(m.start) + '  after 5000 steps' +
        f(m.walked) + '  after 20 openings' + f(m.opened));
    });
    prof.forEach((p, i) => {
      console.log('\nWhere a step went (Chromium, ' + chromium[i].label + ', the largest graph, mean of ' +
        opt.places + ' steps), main thread self time from the key press until painted, ms ' +
        '(other: the tasks\' own overhead and whatever the trace does not name):');
      const kinds = Object.entries(p.self).filter(([, v]) => v > 0.05).sort((a, b) => b[1] - a[1]);
      console.log('  ' + kinds.map(([k, v]) => k + ' ' + v.toFixed(1)).join(', '));
      console.log('  layouts ' + p.layouts.toFixed(1) + ' a step, forced from a script ' + p.forced.toFixed(1));
      const files = Object.entries(p.files).filter(([, v]) => v >= 0.1).sort((a, b) => b[1] - a[1]).slice(0, 14);
      console.log('  script and engine by file (CPU profile): ' + files.map(([k, v]) => k + ' ' + v.toFixed(1)).join(', '));
    });
  } finally {
    for (const r of runs) await stopRun(r).catch(() => {});
  }
})().catch((err) => {
  console.error(err);
  process.exit(1);
});

'use strict';
// Times the replay on the largest graph the page takes (1000 vertices,
// 5000 edges) in headless Chromium, opened from file://, and prints the
// figures. A measurement, not a test: it never fails on a time.
//
//   node bench/replay-timing.js [vertices] [edges]
const path = require('node:path');
const B = require('../test/browser.js');
const L = require('../links.js');
const R = require('../replay.js');

const V = Number(process.argv[2] || 1000);
const E = Number(process.argv[3] || 5000);

// Same shape as the page test's largest graph: many equal weights.
const triples = [];
for (let i = 0; i < E; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
const query = 'u&w&graph=' + V + ',' + triples.join(',');

function median(xs) {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const ms = (x) => x.toFixed(2) + ' ms';

(async () => {
  const graph = L.parseQuery(query).graph;
  const nodeTimes = [];
  let run;
  for (let i = 0; i < 20; i++) {
    const t0 = process.hrtime.bigint();
    run = R.replay(graph);
    nodeTimes.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  const last = run.steps.length;

  const browser = await B.launch();
  const t0 = Date.now();
  const page = await B.open(browser, B.fileBase(path.resolve(__dirname, '..')) + '?' + query);
  const loadMs = Date.now() - t0;
  const figures = await page.evaluate(async (last) => {
    const viewer = window.kruskalViewer;
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const now = () => performance.now();
    const graph = window.KruskalLinks.readAddress(location.search, '').graph;
    const replayTimes = [];
    for (let i = 0; i < 20; i++) {
      const t = now();
      window.KruskalReplay.replay(graph);
      replayTimes.push(now() - t);
    }
    // One step forward, its script work and until the next frame is drawn,
    // at 200 places spread over the run.
    const stepScript = [];
    const stepFrame = [];
    for (let i = 0; i < 200; i++) {
      const k = Math.floor((i * (last - 1)) / 199);
      viewer.goTo(k);
      await frame();
      const t = now();
      viewer.goTo(k + 1);
      stepScript.push(now() - t);
      await frame();
      stepFrame.push(now() - t);
    }
    // The whole replay, one step at a time as the play button runs it,
    // without its pauses and without waiting for each drawing (the
    // drawing lags behind and shows the latest step), then drawn once.
    viewer.goTo(0);
    await frame();
    let t = now();
    for (let k = 1; k <= last; k++) viewer.goTo(k);
    await frame();
    const wholeStepped = now() - t;
    viewer.goTo(0);
    await frame();
    t = now();
    viewer.goTo(last);
    await frame();
    const jumpEnd = now() - t;
    t = now();
    viewer.goTo(0);
    await frame();
    const jumpHome = now() - t;
    return { replayTimes, stepScript, stepFrame, wholeStepped, jumpEnd, jumpHome };
  }, last);
  await browser.close();

  const version = browser.version();
  console.log('Replay timings: ' + V + ' vertices, ' + E + ' edges, ' + last + ' pops, ' +
    run.chosen.length + ' edges chosen; Chromium ' + version + ', node ' + process.version);
  console.log('  page opened and drawn (file://, circle layout):  ' + loadMs + ' ms');
  console.log('  the replay computed, node (median of 20):        ' + ms(median(nodeTimes)));
  console.log('  the replay computed, Chromium (median of 20):    ' + ms(median(figures.replayTimes)));
  console.log('  one step, script (median / max of 200):          ' + ms(median(figures.stepScript)) +
    ' / ' + ms(Math.max(...figures.stepScript)));
  console.log('  one step, until drawn (median / max of 200):     ' + ms(median(figures.stepFrame)) +
    ' / ' + ms(Math.max(...figures.stepFrame)));
  console.log('  whole replay, ' + last + ' steps one by one, drawn at the end: ' +
    ms(figures.wholeStepped) + ' (' + ms(figures.wholeStepped / last) + ' a step)');
  console.log('  jump from step 0 to the last (End), drawn:       ' + ms(figures.jumpEnd));
  console.log('  jump from the last step to 0 (Home), drawn:      ' + ms(figures.jumpHome));
})().catch((err) => {
  console.error(err);
  process.exit(1);
});

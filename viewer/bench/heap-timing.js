'use strict';
// Times one step of the replay on the largest graph the page takes (1000
// vertices, 5000 edges) in headless Chromium with the heap panel open, and
// with it closed for comparison, and prints the figures. A measurement, not
// a test: it never fails on a time.
//
//   node bench/heap-timing.js [vertices] [edges]
const path = require('node:path');
const B = require('../test/support/browser.js');
const L = require('../core/links.js');
const H = require('../lessons/heap.js');

const V = Number(process.argv[2] || 1000);
const E = Number(process.argv[3] || 5000);

// Same shape as the replay timing's graph: many equal weights.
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
  const traceTimes = [];
  for (let i = 0; i < 10; i++) {
    const t0 = process.hrtime.bigint();
    H.trace(graph.edges);
    traceTimes.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }

  const browser = await B.launch();
  const page = await B.open(browser, B.fileBase(path.resolve(__dirname, '..')) + '?' + query);
  const figures = await page.evaluate(async () => {
    const viewer = window.Kruskal.viewer;
    const panel = document.getElementById('heap-panel');
    const last = Number(document.getElementById('step-slider').max);
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const now = () => performance.now();
    // One step forward until the next frame is drawn, at 100 places spread
    // over the run; `open` says whether the heap panel is open.
    async function steps(open) {
      panel.open = open;
      await frame();
      const times = [];
      for (let i = 0; i < 100; i++) {
        const k = Math.floor((i * (last - 1)) / 99);
        viewer.goTo(k);
        await frame();
        await frame();
        const t = now();
        viewer.goTo(k + 1);
        await frame();
        // The panel draws in the first frame after the step; should that
        // frame have come before it, wait for the next.
        while (open && !(panel.dataset.shown || '').startsWith((k + 1) + ':')) await frame();
        times.push(now() - t);
      }
      return times;
    }
    const open = await steps(true);
    const closed = await steps(false);
    // One move within a pop, by the panel's own button, until drawn.
    panel.open = true;
    viewer.goTo(Math.floor(last / 2));
    await frame();
    await frame();
    const moves = [];
    const moveScript = [];
    for (let i = 0; i < 20; i++) {
      const t = now();
      document.getElementById(i < 10 ? 'heap-prev' : 'heap-next').click();
      moveScript.push(now() - t);
      await frame();
      moves.push(now() - t);
    }
    return { last, open, closed, moves, moveScript };
  });
  await browser.close();

  console.log('Heap panel timings: ' + V + ' vertices, ' + E + ' edges, ' + figures.last +
    ' pops; Chromium ' + browser.version() + ', node ' + process.version);
  console.log('  heap trace built, node (median of 10):            ' + ms(median(traceTimes)));
  console.log('  one step until drawn, heap panel open (median / max of 100):   ' +
    ms(median(figures.open)) + ' / ' + ms(Math.max(...figures.open)));
  console.log('  one step until drawn, heap panel closed (median / max of 100): ' +
    ms(median(figures.closed)) + ' / ' + ms(Math.max(...figures.closed)));
  console.log('  one move within a pop until drawn (median / max of 20):       ' +
    ms(median(figures.moves)) + ' / ' + ms(Math.max(...figures.moves)));
  console.log('  one move within a pop, the panel\'s script (median / max of 20): ' +
    ms(median(figures.moveScript)) + ' / ' + ms(Math.max(...figures.moveScript)));
})().catch((err) => {
  console.error(err);
  process.exit(1);
});

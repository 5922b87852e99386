'use strict';
// Makes doc/replay.png, the picture in the README: the page opened from the
// sample session's two links, with the replay halfway through the tree
// builder's pops. Chromium as the browser tests find it (viewer/test/browser.js).
//   node viewer/tools/readme-screenshot.js [OUTPUT.png]
const path = require('node:path');
const L = require('../core/links.js');
const R = require('../core/replay.js');
const B = require('../test/support/browser.js');

// The links the program prints for the sample input of the README,
// 4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1.
const GRAPH_QUERY = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE_VALUE = '4,2,3,8,0,1,10,3,1,11';

async function main() {
  const output = path.resolve(process.argv[2] || path.join(B.VIEWER_DIR, '..', 'doc', 'replay.png'));
  const graph = L.parseQuery(GRAPH_QUERY);
  if (!graph.ok) throw new Error(graph.error);
  const pops = R.replay(graph.graph).steps.length;
  const step = Math.ceil(pops / 2);

  const browser = await B.launch();
  try {
    const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + GRAPH_QUERY +
      '#tree=' + TREE_VALUE + '&step=' + step, { viewport: { width: 1280, height: 800 } });
    await page.waitForFunction((k) => document.body.dataset.state === 'ready' &&
      (document.getElementById('heap-panel').dataset.shown || '').startsWith(k + ':'), step);
    if (page.problems.length > 0) throw new Error(page.problems.join('\n'));
    // The window as a reader first sees it: the verdicts, the control bar,
    // the step's sentence, and the drawing, the code and the heap beside
    // each other.
    await page.screenshot({ path: output });
    console.log('wrote ' + output + ' (step ' + step + ' of ' + pops + ')');
  } finally {
    await browser.close();
  }
}

main().catch((err) => {
  console.error(err.stack || String(err));
  process.exit(1);
});

'use strict';
// The workspace on the screens a class meets, in headless Chromium: laptop
// and desktop screens, and those screens at 125% and 150% zoom (a window
// of width / zoom by height / zoom CSS px at zoom device pixels to the CSS
// px). At every one the drawing fills its box, the text is no smaller than
// on a 1280x800 screen and grows on a larger one, and the bar, the step's
// sentence, the drawing, the code's line and the heap are on screen
// together at every step. A picture of each, light and dark.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const B = require('../support/browser.js');
const { measure, check, want } = require('../support/onscreen.js');

const { browser } = B.session({ serve: false });

const SAMPLE = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TRIANGLE = 'u&w&graph=3,0,1,4,1,2,5,0,2,6';

// [screen width, height, zoom, least px of the code's lines and of the
// step's sentence]. The least sizes are the 1280x800 screen's own, more on
// the screens that have the room.
const SCREENS = [
  [1280, 800, 1, 11.7, 16],
  [1366, 768, 1, 11.7, 16],
  [1440, 900, 1, 11.7, 16],
  [1920, 1080, 1, 14, 19],
  [2560, 1440, 1, 16, 22],
  [1280, 800, 1.25, 11.7, 16],
  [1366, 768, 1.25, 11.7, 16],
  [1440, 900, 1.25, 11.7, 16],
  [1920, 1080, 1.25, 11.7, 16],
  [1280, 800, 1.5, 11.7, 16],
  [1366, 768, 1.5, 11.7, 16],
  [1440, 900, 1.5, 11.7, 16],
  [1920, 1080, 1.5, 11.7, 16],
];

// The sample's drawing takes at least this share of its box's width or
// height; a graph's vertex (its disc, without the border) is never wider
// than this share of the box's shorter side, or than the 48 px it has
// always had at most, whichever is more.
const FILL = 0.55;
const VERTEX_AT_MOST = 1 / 8;
const widest = (box) => Math.max(48, Math.min(box[0], box[1]) * VERTEX_AT_MOST) + 0.5;

const PARTS = want(['#replay .controls', '#step-text', '#drawing', '#code-panel .code-line.current',
  '#heap-text', '#heap-tree g.node']);

async function openOn(query, screen, scheme) {
  const [w, h, zoom] = screen;
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + query,
    { viewport: { width: Math.round(w / zoom), height: Math.round(h / zoom) }, deviceScaleFactor: zoom,
      colorScheme: scheme });
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  return page;
}

// The drawing's box, what the graph takes of it and a vertex's width, in
// CSS px, measured once the drawing holds still.
async function drawingShare(page) {
  await B.stableDrawing(page);
  return page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const bb = cy.elements().renderedBoundingBox();
    return { box: [cy.width(), cy.height()], fill: Math.max(bb.w / cy.width(), bb.h / cy.height()),
      vertex: cy.nodes()[0].renderedWidth() };
  });
}

for (const screen of SCREENS) {
  const [w, h, zoom, code, step] = screen;
  const name = w + 'x' + h + (zoom === 1 ? '' : ' at ' + zoom * 100 + '%');
  test(name + ': the drawing fills its box, the text is large enough, the lab is on screen', async () => {
    for (const scheme of ['light', 'dark']) {
      const page = await openOn(SAMPLE, screen, scheme);
      const steps = R.replay(L.parseQuery(SAMPLE).graph).steps;
      const d = await drawingShare(page);
      assert.ok(d.fill >= FILL, name + ': the sample takes ' + d.fill.toFixed(2) + ' of its box ' + d.box.join('x'));
      assert.ok(d.vertex <= widest(d.box), name + ': a vertex is ' + d.vertex.toFixed(0) + ' px in a box of ' + d.box.join('x'));
      const px = await page.evaluate(() => ['#code-panel .code-line', '#step-text']
        .map((s) => parseFloat(getComputedStyle(document.querySelector(s)).fontSize)));
      assert.ok(px[0] >= code - 0.05, name + ': the code\'s lines are ' + px[0] + ' px');
      assert.ok(px[1] >= step - 0.05, name + ': the step\'s sentence is ' + px[1] + ' px');
      for (let k = 0; k <= steps.length; k++) {
        await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
        await page.waitForFunction((n) => document.body.dataset.step === String(n) &&
          (document.getElementById('heap-panel').dataset.shown || '').startsWith(n + ':'), k);
        await B.settled(page);
        check(await page.evaluate(measure, PARTS), name + ' ' + scheme + ' step ' + k);
        if (k === 2) {
          await B.screenshot(page, 'screen-' + w + 'x' + h + '-' + zoom * 100 + '-' + scheme, { fullPage: false });
        }
      }
      const wide = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
      assert.ok(wide <= 0, name + ': nothing is wider than the window');
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });
}

// Three vertices grow with a large box too, and stop well short of it.
test('a small graph grows with its box, and a vertex stays under an eighth of it', async () => {
  const sizes = [];
  for (const screen of [[1280, 800, 1], [1920, 1080, 1], [2560, 1440, 1]]) {
    const page = await openOn(TRIANGLE, screen, 'light');
    const d = await drawingShare(page);
    assert.ok(d.vertex <= widest(d.box), screen.join('x') + ': a vertex is ' + d.vertex.toFixed(0) + ' px in a box of ' + d.box.join('x'));
    sizes.push(d.vertex);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
  assert.ok(sizes[0] < sizes[1] && sizes[1] < sizes[2], 'the vertices grow: ' + sizes.map(Math.round).join(', '));
});

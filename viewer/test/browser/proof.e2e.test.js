'use strict';
// Why the tree is minimum, in headless Chromium: the count with its short
// form and all its digits, the cut or the cycle of each step in words and
// marked in the drawing (the marks stay when the view changes, and go in a
// practice), the trees of a small graph stepped through, a 300-vertex graph
// of one weight counted without stopping the page, and 375 px wide.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const Proof = require('../../lessons/proof.js');

// 0-1, 4-5, 2-3 at 1; 0-2 and 1-2 at 2; 1-3 at 3; 4-0 at 4; a self-loop.
const SIX = 'u&w&graph=6,0,1,1,2,3,1,4,5,1,0,2,2,1,3,3,4,0,4,5,5,0,1,2,2';

const { browser } = B.session({ serve: false });

async function openAt(query, viewport, scheme) {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + query,
    { viewport: viewport || { width: 1280, height: 800 }, colorScheme: scheme || 'light' });
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  return page;
}

const counted = (page) => page.waitForFunction(() =>
  document.getElementById('mst-count').dataset.count !== undefined, null, { timeout: 600000 });

// The drawing's marked elements: vertices with the cut's ring, edges by class.
function marks(page) {
  return page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const ids = (sel) => cy.$(sel).map((x) => x.id()).sort();
    return { side: ids('node.proof-side'), cross: ids('edge.proof-cross'), cycle: ids('edge.proof-cycle'),
      tree: ids('edge.proof-tree') };
  });
}

test('the cut and the cycle of each step, in words and in the drawing', async () => {
  const r = L.parseQuery(SIX);
  const run = R.replay(r.graph);
  const page = await openAt(SIX);
  await page.click('#uf-show-proof');
  await counted(page);
  assert.equal(await B.text(page, '#mst-count-text'), 'The graph has 2 minimum spanning trees. ' +
    'The choice lies among equal weights: weight 2 gives 2 ways.');
  for (let k = 1; k <= run.steps.length; k++) {
    await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
    const p = Proof.proofAt(run, r.graph, k);
    await page.waitForFunction((t) => document.getElementById('proof-text').textContent === t, p.text);
    const m = await marks(page);
    if (p.kind === 'cut') {
      assert.deepEqual(m.side, p.side.map((v) => 'v' + v).sort(), 'step ' + k);
      assert.deepEqual(m.cross, p.crossing.map((e) => 'e' + e.index).sort(), 'step ' + k);
    } else {
      assert.deepEqual(m.cycle, p.edges.concat([p.edge]).map((e) => 'e' + e.index).sort(), 'step ' + k);
    }
  }
  // The marks stay with the heap back in the column, and go when turned off.
  await page.evaluate(() => window.Kruskal.viewer.goTo(5));
  await page.click('#uf-show-heap');
  assert.equal((await marks(page)).side.length, 2);
  await page.click('#uf-show-proof');
  await page.click('#proof-mark');
  assert.equal(await page.getAttribute('#proof-mark', 'aria-pressed'), 'false');
  assert.deepEqual(await marks(page), { side: [], cross: [], cycle: [], tree: [] });
  // The two trees: the heap's first, the other with where they part.
  assert.equal(await B.text(page, '#mst-tree-n'), 'Tree 2 of 2');
  assert.match(await B.text(page, '#mst-tree-text'), /the one the heap’s order picks/);
  await page.click('#mst-tree-prev');
  await page.click('#mst-tree-show');
  assert.match(await B.text(page, '#mst-tree-text'), /^Tree 1 of 2: .*The heap gave \(0,2:2\) at step 6/);
  const tree = (await marks(page)).tree;
  assert.deepEqual(tree, ['e0', 'e1', 'e2', 'e3', 'e5']);
  await B.screenshot(page, 'proof-1280-light', { fullPage: false });
  // A practice takes every mark away.
  await page.evaluate(() => window.Kruskal.Page.update({ practising: true }));
  assert.deepEqual(await marks(page), { side: [], cross: [], cycle: [], tree: [] });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a 300-vertex graph of one weight: a short form first, then all the digits, the page going on', async () => {
  const t = [];
  for (let a = 0; a < 4; a++) for (let b = 4; b < 300; b++) t.push(a, b, 1);
  const page = await openAt('u&w&graph=300,' + t.join(',') + '#step=3');
  await page.click('#uf-show-proof');
  // The page answers while it counts: a step moves the replay.
  await page.evaluate(() => window.Kruskal.viewer.goTo(4));
  await page.waitForFunction(() => document.body.dataset.step === '4');
  await counted(page);
  const full = (4n ** 295n * 296n ** 3n).toString();
  assert.equal(await page.evaluate(() => document.getElementById('mst-count').dataset.count), full);
  assert.match(await B.text(page, '#mst-count-text'), /^The graph has about \d\.\d\d × 10\^185 minimum spanning trees \(186 digits\)/);
  assert.equal(await B.text(page, '#mst-digits-box > summary'), 'All 186 digits');
  await page.click('#mst-digits-box > summary');
  assert.equal(await page.evaluate(() => document.getElementById('mst-digits').textContent), full);
  const box = await page.evaluate(() => {
    const c = document.getElementById('mst-count').getBoundingClientRect();
    const d = document.getElementById('mst-digits').getBoundingClientRect();
    return [c.left <= d.left, c.right >= d.right - 0.5, c.bottom >= d.bottom - 0.5];
  });
  assert.deepEqual(box, [true, true, true], 'the digits stay inside #mst-count');
  assert.equal(await page.evaluate(() => document.getElementById('mst-trees').hidden), true);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('375 px: why minimum is one of the views; screenshots light and dark', async () => {
  for (const scheme of ['light', 'dark']) {
    const page = await openAt(SIX + '#step=7', { width: 375, height: 800 }, scheme);
    await page.click('#views [data-view="proof"]');
    await counted(page);
    assert.match(await B.text(page, '#proof-text'), /heaviest edge of that cycle/);
    const wide = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(wide[0] <= wide[1], 'nothing wider than the window: ' + wide);
    await B.screenshot(page, 'proof-375-' + scheme, { fullPage: false });
    // Back on the drawing, the cycle is marked there.
    await page.click('#views [data-view="drawing"]');
    assert.equal((await marks(page)).cycle.length, 3);
    if (scheme === 'dark') await B.screenshot(page, 'proof-375-dark-drawing', { fullPage: false });
    assert.deepEqual(page.problems, []);
    await page.close();
  }
  const dark = await openAt(SIX + '#step=5', { width: 1280, height: 800 }, 'dark');
  await dark.click('#uf-show-proof');
  await counted(dark);
  await B.screenshot(dark, 'proof-1280-dark', { fullPage: false });
  assert.deepEqual(dark.problems, []);
  await dark.close();
});

'use strict';
// The union-find panel in headless Chromium: at every step and every move
// of a graph with ties, a skip that compresses a path and merges of equal
// and unequal groups, the array and the forest hold what the model's frame
// holds; a step opens on its last move; the buttons, the keys, the switch
// with the heap, a large graph's folded array and a 375 px wide screen.
// Screenshots of the panel at 1280 and 375 px, light and dark, go to the
// artefacts.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const U = require('../../lessons/unionfind.js');

// 0-1, 4-5, 2-3 at weight 1, 0-2 (two groups of 2), 1-3 (a skip whose
// lookup compresses 3 -> 2 -> 0), 4-0 (2 elements against 4), a self-loop.
const SIX = 'u&w&graph=6,0,1,1,2,3,1,4,5,1,0,2,2,1,3,3,4,0,4,5,5,0';

const { browser } = B.session({ serve: false });

function modelOf(query) {
  const run = R.replay(L.parseQuery(query).graph);
  return { run, t: U.trace(run) };
}

async function openAt(query, viewport, scheme) {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + query,
    { viewport: viewport || { width: 1280, height: 800 }, colorScheme: scheme || 'light' });
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  return page;
}

// Waits until the panel shows step k at move f (the last when f is
// undefined), then reads it.
async function shown(page, k, f) {
  await page.waitForFunction(([s, m]) => {
    const v = (document.getElementById('uf-panel').dataset.shown || '').split(':');
    return v[0] === s && (m === null || v[1] === m);
  }, [String(k), f === undefined ? null : String(f)]);
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      move: $('uf-move').textContent,
      text: $('uf-text').textContent,
      rows: Array.from($('uf-array').tBodies[0].rows, (tr) => Array.from(tr.cells, (c) => c.textContent)),
      nodes: Array.from(document.querySelectorAll('#uf-forest g.node'), (g) => ({
        label: g.querySelector('.label').textContent,
        size: g.querySelector('.size') ? g.querySelector('.size').textContent : '',
        cls: g.getAttribute('class') })),
      moves: $('uf-moves').children.length,
      prev: $('uf-prev').disabled, next: $('uf-next').disabled,
      shown: $('uf-panel').dataset.shown,
    };
  });
}

function expectedRows(frame) {
  return Array.from(frame.parents, (p, x) => {
    const v = U.rowView(frame, x);
    return [String(x), String(p), v.size, v.note];
  });
}

test('every move of every step: the array and the forest are the model\'s', async () => {
  const { run, t } = modelOf(SIX);
  const page = await openAt(SIX);
  await page.click('#uf-show');
  for (let k = 0; k <= run.steps.length; k++) {
    await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
    const frames = U.framesOf(t, k);
    let s = await shown(page, k);
    assert.equal(s.shown, k + ':' + (frames.length - 1), 'a step opens on its last move');
    for (let f = frames.length - 1; f >= 0; f--) {
      if (f < frames.length - 1) {
        await page.click('#uf-prev');
        s = await shown(page, k, f);
      }
      const where = 'step ' + k + ' move ' + f;
      assert.equal(s.text, frames[f].text, where);
      assert.deepEqual(s.rows, expectedRows(frames[f]), where);
      // Every root is drawn with its size; the forest holds every element.
      const roots = expectedRows(frames[f]).filter((r) => r[0] === r[1]);
      const drawnRoots = s.nodes.filter((n) => n.size !== '');
      assert.deepEqual(drawnRoots.map((n) => [n.label, n.size]).sort(),
        roots.map((r) => [r[0], 'size ' + r[2]]).sort(), where);
      assert.equal(s.nodes.length, 6, where);
      assert.equal(s.prev, f === 0, where);
      assert.equal(s.next, f === frames.length - 1, where);
    }
  }
  // The keys step the moves while the panel shows: ] forward, [ back.
  await page.evaluate(() => window.Kruskal.viewer.goTo(5));
  await shown(page, 5, 3);
  await page.keyboard.press('[');
  await shown(page, 5, 2);
  await page.keyboard.press(']');
  const s = await shown(page, 5, 3);
  assert.match(s.text, /both groups have 2 elements, so the first end’s root, 0, stays the root/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the switch puts the union-find in the heap\'s place and back', async () => {
  const page = await openAt(SIX + '#step=3');
  const visible = () => page.evaluate(() => ['heap-panel', 'uf-panel'].map((id) =>
    document.getElementById(id).getClientRects().length > 0));
  assert.deepEqual(await visible(), [true, false]);
  assert.equal(await page.getAttribute('#uf-show-heap', 'aria-pressed'), 'true');
  await page.click('#uf-show');
  await shown(page, 3);
  assert.deepEqual(await visible(), [false, true]);
  assert.equal(await page.getAttribute('#uf-show', 'aria-pressed'), 'true');
  await B.screenshot(page, 'uf-1280-light', { fullPage: false });
  await page.click('#uf-show-heap');
  assert.deepEqual(await visible(), [true, false]);
  // A practice hides the union-find: its lookups would tell the answer.
  await page.click('#uf-show');
  await page.evaluate(() => window.Kruskal.Page.update({ practising: true }));
  assert.deepEqual(await visible(), [false, false]);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a large union-find starts with its array folded, and fills it when unfolded', async () => {
  const page = await openAt('random=5&vertices=600&edges=1500&weights=1..9#step=300');
  await page.click('#uf-show');
  await shown(page, 300);
  assert.equal(await page.evaluate(() => document.getElementById('uf-array-box').open), false);
  assert.equal(await page.evaluate(() => document.getElementById('uf-array').tBodies[0].rows.length), 0);
  assert.match(await B.text(page, '#uf-array-title'), /600 elements/);
  // The forest draws the pop's groups and says how many it leaves out.
  const label = await page.getAttribute('#uf-forest', 'aria-label');
  assert.match(label, /groups are not drawn/);
  await page.click('#uf-array-box > summary');
  await page.waitForFunction(() => document.getElementById('uf-array').tBodies[0].rows.length === 600);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('375 px: the union-find is one of the views; screenshots light and dark', async () => {
  const { t } = modelOf(SIX);
  for (const scheme of ['light', 'dark']) {
    const page = await openAt(SIX + '#step=6', { width: 375, height: 800 }, scheme);
    await page.click('#views [data-view="uf"]');
    const s = await shown(page, 6);
    assert.deepEqual(s.rows, expectedRows(U.framesOf(t, 6).at(-1)));
    const wide = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(wide[0] <= wide[1], 'nothing wider than the window: ' + wide);
    assert.equal(await page.evaluate(() => document.querySelector('.uf-switch').getClientRects().length), 0);
    await B.screenshot(page, 'uf-375-' + scheme, { fullPage: false });
    if (scheme === 'dark') {
      const wideDark = await openAt(SIX + '#step=5', { width: 1280, height: 800 }, 'dark');
      await wideDark.click('#uf-show');
      await shown(wideDark, 5);
      await B.screenshot(wideDark, 'uf-1280-dark', { fullPage: false });
      assert.deepEqual(wideDark.problems, []);
      await wideDark.close();
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

'use strict';
// Following a large graph in headless Chromium: the view that fades all but
// the tree so far and the popped edge, and the zoom to that edge, both
// following the replay, from their buttons and their keys.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');

const { browser } = B.session({ serve: false });

// What the drawing shows in full, and what the view says it should at the
// page's step.
function shown(page) {
  return page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const ctx = window.Kruskal.Page.ctx;
    const v = window.Kruskal.Focus.view(ctx.run, ctx.step);
    const full = (els) => els.filter((e) => !e.hasClass('faded'));
    return {
      vertices: full(cy.nodes()).map((n) => Number(n.id().slice(1))).sort((a, b) => a - b),
      edges: full(cy.edges()).map((e) => e.data('index')).sort((a, b) => a - b),
      want: { vertices: v.vertices,
        edges: [...new Set(v.tree.concat(v.current ? [v.current] : []).map((e) => e.index))]
          .filter((i) => cy.getElementById('e' + i).length > 0).sort((a, b) => a - b) },
      step: ctx.step,
    };
  });
}

// The zoom, and whether the popped edge's ends are inside the drawing.
function view(page) {
  return page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const ctx = window.Kruskal.Page.ctx;
    const e = ctx.step > 0 ? ctx.run.steps[ctx.step - 1].edge : null;
    const inside = (v) => {
      const p = cy.getElementById('v' + v).renderedPosition();
      return p.x >= 0 && p.y >= 0 && p.x <= cy.width() && p.y <= cy.height();
    };
    return { zoom: cy.zoom(), fit: cy.scratch('kruskal').fitZoom, endsInside: e ? inside(e.a) && inside(e.b) : null };
  });
}

const status = (page) => B.text(page, '#focus-status');
const label = (page, id) => B.text(page, id);

test('the view fades all but the tree so far and the popped edge, and follows the replay', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?random=5&vertices=300&edges=900&weights=1..50');
  assert.equal(await label(page, '#focus-follow'), 'Follow the tree (F): off');
  assert.equal(await page.getAttribute('#focus-follow', 'aria-pressed'), 'false');
  assert.equal((await shown(page)).vertices.length, 300);

  await page.keyboard.press('f');
  assert.equal(await page.getAttribute('#focus-follow', 'aria-pressed'), 'true');
  assert.equal(await label(page, '#focus-follow'), 'Follow the tree (F): on');
  assert.match(await status(page), /^Following the tree\. At step 0 no edge is popped yet/);
  assert.deepEqual((await shown(page)).vertices, []);

  // Forward, a jump to the end, a step back and the way home: the drawing
  // keeps to the view of each step.
  const moves = ['ArrowRight', 'ArrowRight', 'ArrowRight', 'End', 'ArrowLeft', 'Home', 'ArrowRight'];
  for (const key of moves) {
    await page.keyboard.press(key);
    const s = await shown(page);
    assert.deepEqual({ vertices: s.vertices, edges: s.edges }, s.want, key + ', step ' + s.step);
  }
  assert.equal((await shown(page)).step, 1);
  assert.equal((await shown(page)).vertices.length, 2);
  // The line names no step the replay has left.
  assert.equal(await status(page), await page.evaluate(() => window.Kruskal.Focus.movedOnText(true, false)));

  // The button does what the key does.
  await page.click('#focus-follow');
  assert.equal(await status(page), 'The whole graph is drawn in full again.');
  assert.deepEqual((await shown(page)).vertices.length, 300);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the zoom goes to the popped edge, follows each step and comes back', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?random=5&vertices=300&edges=900&weights=1..50');
  await B.stableBox(page, '#drawing');
  assert.equal(await label(page, '#focus-zoom'), 'Zoom to the popped edge (Z)');

  // Nothing is popped at step 0: the zoom says so and stays.
  let whole = await view(page);
  await page.keyboard.press('z');
  assert.equal(await status(page), 'No edge is popped at step 0: step forward, then zoom.');
  assert.equal((await view(page)).zoom, whole.zoom);
  assert.equal(await label(page, '#focus-zoom'), 'Zoom to the popped edge (Z)');

  for (let i = 0; i < 30; i++) await page.keyboard.press('ArrowRight');
  whole = await view(page);
  await page.click('#focus-zoom');
  const edge = await page.evaluate(() => {
    const ctx = window.Kruskal.Page.ctx;
    return window.Kruskal.Text.edgeForm(ctx.run.steps[ctx.step - 1].edge);
  });
  assert.ok((await status(page)).startsWith('Zoomed to the edge popped at step 30, ' + edge + ': its ends '));
  assert.equal(await label(page, '#focus-zoom'), 'Back to the whole graph (Z)');
  const near = await view(page);
  assert.ok(near.zoom > 2 * whole.zoom, JSON.stringify([near, whole]));
  assert.equal(near.endsInside, true);
  for (const key of ['ArrowRight', 'ArrowRight', 'End', 'ArrowLeft']) {
    await page.keyboard.press(key);
    assert.equal((await view(page)).endsInside, true, key);
  }
  await page.keyboard.press('z');
  assert.equal(await status(page), 'Back to the whole graph.');
  assert.equal((await view(page)).zoom, whole.zoom);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('on the largest graph the backdrop fades all but the tree and the popped edge', async () => {
  const V = 1000;
  const triples = [];
  for (let i = 0; i < 5000; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + V + ',' +
    triples.join(',') + '#step=100');
  const layers = () => page.evaluate(() => Object.fromEntries(Array.from(
    document.querySelectorAll('#drawing canvas.backdrop'), (c) => [c.dataset.layer, c.style.opacity])));
  assert.deepEqual(await layers(), { base: '', skipped: '', chosen: '', current: '', fills: '' });
  await page.keyboard.press('f');
  assert.deepEqual(await layers(), { base: '0.2', skipped: '0.2', chosen: '', current: '', fills: '' });
  const s = await shown(page);
  assert.deepEqual(s.vertices, s.want.vertices);
  await page.keyboard.press('f');
  assert.deepEqual(await layers(), { base: '', skipped: '', chosen: '', current: '', fills: '' });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the zoom left on keeps the drawing\u2019s style sheet as it is, step after step', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?random=5&vertices=300&edges=900&weights=1..50');
  await B.stableBox(page, '#drawing');
  const rules = () => page.evaluate(() => window.Kruskal.viewer.cy().style().length);
  await page.keyboard.press('ArrowRight');
  await page.click('#focus-zoom');
  const first = await rules();
  for (let i = 0; i < 40; i++) await page.keyboard.press('ArrowRight');
  assert.equal((await view(page)).endsInside, true);
  const after = await rules();
  assert.ok(after <= first, 'no rule is added by a zoomed step: ' + first + ' rules, then ' + after);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a graph too dense to read says so, following it draws the tree\'s vertices, and its tree opens alone', async () => {
  const V = 1000;
  const triples = [];
  for (let i = 0; i < 5000; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + V + ',' +
    triples.join(',') + '#step=300');
  assert.match(await B.text(page, '#focus-dense'),
    /^Too dense to read whole: .*1000 vertices and 5000 edges leave each vertex .* across.*Follow the tree \(F\).*Zoom \(Z\).*the tree alone/s);
  // How much of the fills' canvas is painted `off` px out from a vertex's
  // centre on the screen, away from the middle of the circle the vertices
  // lie on (where no other vertex is), after the next two frames.
  const ink = (v, off) => page.evaluate(([v, off]) => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const cy = window.Kruskal.viewer.cy();
      const p = cy.getElementById('v' + v).renderedPosition();
      const bb = cy.nodes().renderedBoundingBox();
      const dx = p.x - (bb.x1 + bb.x2) / 2;
      const dy = p.y - (bb.y1 + bb.y2) / 2;
      const d = Math.hypot(dx, dy);
      const canvas = document.querySelector('#drawing canvas.backdrop[data-layer="fills"]');
      const ratio = canvas.width / canvas.clientWidth;
      const px = canvas.getContext('2d').getImageData(Math.round((p.x + off * dx / d) * ratio),
        Math.round((p.y + off * dy / d) * ratio), 1, 1);
      resolve(px.data[3]);
    }));
  }), [v, off]);
  const ctx = await page.evaluate(() => {
    const c = window.Kruskal.Page.ctx;
    const v = window.Kruskal.Focus.view(c.run, c.step);
    return { lit: v.vertices[0], own: window.Kruskal.viewer.cy().nodes()[0].renderedWidth(),
      chosen: c.run.steps.filter((s) => s.chosen).length };
  });
  // Fitted, a vertex is about a pixel wide: drawn as it is, it would not show.
  assert.ok(ctx.own < 2, 'a vertex is ' + ctx.own + ' px wide');
  await page.keyboard.press('f');
  assert.ok(await ink(ctx.lit, 2) > 0, 'a followed vertex is drawn a few pixels wide');

  await Promise.all([page.waitForNavigation(), page.click('#focus-tree')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  const alone = await page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const backdrop = cy.scratch('kruskalBackdrop');
    return { vertices: cy.nodes().length, edges: cy.edges().length + (backdrop ? backdrop.count() : 0) };
  });
  assert.deepEqual(alone, { vertices: V, edges: ctx.chosen });
  assert.deepEqual(page.problems, []);
  await page.close();
});

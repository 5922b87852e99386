'use strict';
// A large graph in headless Chromium: the backdrop that paints its plain
// edges under the drawing.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');

const { browser } = B.session({ serve: false });

// Past a thousand edges, the edges only the replay marks are painted on a
// canvas under cytoscape's and are not in its model at all (it would style
// and redraw thousands at every step). Taps still find them, and an edge
// that needs another mark is handed to cytoscape with the replay's marks it
// had, and the replay goes on moving it.
test('a large graph paints its plain edges on a backdrop', async () => {
  const V = 400;
  const triples = [];
  for (let i = 0; i < 1200; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + V + ',' +
    triples.join(','));
  const state = () => page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const canvas = document.querySelector('#drawing canvas.backdrop');
    const px = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let painted = 0;
    let blue = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (px[i + 3] > 0) painted++;
      if (px[i + 3] > 0 && px[i + 2] > px[i] + 40) blue++;
    }
    return { held: cy.scratch('kruskalBackdrop').count(), drawn: cy.edges().length,
      painted: painted > 1000, blue: blue > 50 };
  });
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  await frame();
  assert.deepEqual(await state(), { held: 1200, drawn: 0, painted: true, blue: false });
  await page.keyboard.press('End');
  await frame();
  assert.deepEqual(await state(), { held: 1200, drawn: 0, painted: true, blue: true });

  // Edge 5 is handed over with the mark the replay gave it, once.
  const marks = () => page.evaluate(() => {
    const e = window.Kruskal.Drawing.edge(window.Kruskal.viewer.cy(), 5);
    return { id: e.id(), classes: e.classes().sort(), display: e.style('display') };
  });
  const atEnd = await marks();
  assert.equal(atEnd.id, 'e5');
  assert.equal(atEnd.display, 'element');
  assert.equal(atEnd.classes.filter((c) => c === 'chosen' || c === 'skipped').length, 1);
  assert.deepEqual(await state(), { held: 1199, drawn: 1, painted: true, blue: true });
  assert.deepEqual(await marks(), atEnd);
  assert.equal((await state()).drawn, 1);
  await page.keyboard.press('Home');
  await frame();
  assert.deepEqual((await marks()).classes, ['plain']);

  // A click a third of the way along the backdrop's edge 100-301 finds an
  // edge that passes within a few pixels of it.
  const hit = await page.evaluate(() => {
    window.taps = [];
    window.Kruskal.Page.onTap((t) => window.taps.push([t.kind, t.id]));
    const cy = window.Kruskal.viewer.cy();
    const a = cy.getElementById('v100').renderedPosition();
    const b = cy.getElementById('v301').renderedPosition();
    return { x: a.x + (b.x - a.x) / 3, y: a.y + (b.y - a.y) / 3 };
  });
  const box = await page.locator('#drawing').boundingBox();
  await page.mouse.click(box.x + hit.x, box.y + hit.y);
  const taps = await page.evaluate(() => window.taps);
  assert.equal(taps.length, 1);
  assert.equal(taps[0][0], 'edge');
  const off = await page.evaluate(([id, p]) => {
    const e = window.Kruskal.viewer.cy().getElementById('e' + id);
    const a = e.source().renderedPosition();
    const b = e.target().renderedPosition();
    const t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
      ((b.x - a.x) ** 2 + (b.y - a.y) ** 2);
    return Math.hypot(p.x - a.x - t * (b.x - a.x), p.y - a.y - t * (b.y - a.y));
  }, [taps[0][1], hit]);
  assert.ok(off <= 6, 'the tapped edge passes ' + off + ' px from the click');

  assert.deepEqual(page.problems, []);
  await page.close();
});

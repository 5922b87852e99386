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
    // The backdrop's layers, as they stack.
    const canvases = document.querySelectorAll('#drawing canvas.backdrop');
    const all = document.createElement('canvas');
    all.width = canvases[0].width;
    all.height = canvases[0].height;
    for (const c of canvases) all.getContext('2d').drawImage(c, 0, 0);
    const px = all.getContext('2d').getImageData(0, 0, all.width, all.height).data;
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

// The backdrop's layers on the largest graph: what steps forward add to
// them one edge at a time is the picture painted again from nothing, and
// the vertices' fills it paints follow the union-find's groups.
test('steps forward paint what a full repaint paints; the fills follow the groups', async () => {
  const V = 1000;
  const triples = [];
  for (let i = 0; i < 5000; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + V + ',' +
    triples.join(',') + '#step=2500');
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  // Close enough for every edge to be a few pixels wide.
  await page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    cy.zoom(1.5);
    cy.center(cy.getElementById('v250'));
  });
  await frame();
  for (let i = 0; i < 60; i++) await page.keyboard.press('ArrowRight');
  await frame();
  const layers = await page.evaluate(async () => {
    const grab = () => Array.from(document.querySelectorAll('#drawing canvas.backdrop'),
      (c) => c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    const stepped = grab();
    window.Kruskal.viewer.cy().scratch('kruskalBackdrop').refresh();
    await new Promise((r) => requestAnimationFrame(() => r()));
    const repainted = grab();
    return stepped.map((a, i) => {
      const b = repainted[i];
      let differ = 0;
      let painted = 0;
      // A pixel differs where one picture has ink and the other none, or
      // both have solid ink of other colours. Soft edges of strokes laid
      // on the same line one by one or as one path differ in how opaque
      // they are (parallel edges lie on top of each other), not in that.
      for (let j = 0; j < a.length; j += 4) {
        if (a[j + 3] > 0 || b[j + 3] > 0) painted++;
        let most = 0;
        for (let c = 0; c < 3; c++) most = Math.max(most, Math.abs(a[j + c] - b[j + c]));
        if ((a[j + 3] > 200 && b[j + 3] > 200 && most > 48) ||
            (a[j + 3] > 200 && b[j + 3] < 16) || (b[j + 3] > 200 && a[j + 3] < 16)) differ++;
      }
      return { differ, painted };
    });
  });
  assert.equal(layers.length, 5);
  layers.forEach((l, i) => {
    assert.ok(l.differ <= l.painted / 200, 'layer ' + i + ': ' + JSON.stringify(l));
  });
  assert.ok(layers[0].painted > 1000);

  // The fill under a vertex, looked at from close by, is its group's
  // colour; cytoscape draws only its ring.
  const fills = () => page.evaluate(async () => {
    const cy = window.Kruskal.viewer.cy();
    const ctx = window.Kruskal.Page.ctx;
    const c = document.querySelector('#drawing canvas.backdrop[data-layer="fills"]');
    const probe = document.createElement('canvas').getContext('2d');
    const out = [];
    for (const v of [0, 1, 2, 500]) {
      const n = cy.getElementById('v' + v);
      cy.zoom(1);
      cy.center(n);
      await new Promise((r) => requestAnimationFrame(() => r()));
      const ratio = c.width / cy.width();
      const p = n.renderedPosition();
      const px = c.getContext('2d').getImageData(Math.round(p.x * ratio), Math.round(p.y * ratio), 1, 1).data;
      const root = ctx.groups.rootOf[v];
      probe.fillStyle = window.Kruskal.Drawing.groupColour(root,
        ctx.groups.groups.find((g) => g.root === root).size);
      probe.fillRect(0, 0, 1, 1);
      const want = probe.getImageData(0, 0, 1, 1).data;
      out.push({ v, same: Array.from(px).every((x, i) => Math.abs(x - want[i]) <= 2),
        body: n.style('background-opacity') });
    }
    cy.fit(undefined, 30);
    return out;
  });
  for (const key of ['End', 'Home']) {
    await page.keyboard.press(key);
    await frame();
    for (const f of await fills()) assert.deepEqual(f, { v: f.v, same: true, body: '0' }, key);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Bundles: past 8 edges between two vertices (or loops at one) the page
// spreads them itself; past 60 the backdrop paints them as cytoscape would
// have, and a tap on one of its curves finds an edge of that bundle.
test('crowded bundles: spread within bounds, painted on the backdrop, found by a tap', async () => {
  const triples = [];
  for (let i = 0; i < 70; i++) triples.push(i % 2 ? 0 : 1, i % 2 ? 1 : 0, i + 1); // 0-1, both ways
  for (let i = 0; i < 70; i++) triples.push(2, 2, i + 1);                          // loops at 2
  for (let i = 0; i < 12; i++) triples.push(3, 4, i + 1);                          // a middling bundle
  triples.push(1, 2, 5, 2, 3, 6);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=5,' + triples.join(','));
  const info = await page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const middling = cy.edges('.bundle').map((e) => e.data('bend')).sort((a, b) => a - b);
    return { held: cy.scratch('kruskalBackdrop').count(), inCy: cy.edges().length, middling,
      curve: cy.edges('.bundle').map((e) => e.style('curve-style'))[0] };
  });
  assert.equal(info.held, 140);
  assert.equal(info.inCy, 14);
  assert.equal(info.curve, 'unbundled-bezier');
  // 12 edges 40 apart, symmetric about the straight line (all written 3 to 4).
  assert.deepEqual(info.middling, Array.from({ length: 12 }, (x, i) => (i - 5.5) * 40));

  // A tap on the eleventh loop at 2, at its far point, finds a loop.
  const spot = await page.evaluate(() => {
    window.taps = [];
    window.Kruskal.Page.onTap((t) => window.taps.push([t.kind, t.id]));
    const cy = window.Kruskal.viewer.cy();
    const v = cy.getElementById('v2').position();
    // The eleventh loop's control points, as the backdrop puts them, 30° on
    // either side of its middle; the curve's far point is three quarters
    // of the way out to the point between them.
    const size = Math.min(40, 480 / (70 / 3 + 1) / 1.4);
    const grow = 1.4 * size * (10 / 3 + 1) * 0.75 * Math.cos(Math.PI / 6);
    const mid = -Math.PI / 4 - Math.PI / 2;
    const p = { x: v.x + Math.cos(mid) * grow, y: v.y + Math.sin(mid) * grow };
    const pan = cy.pan();
    const z = cy.zoom();
    return { x: p.x * z + pan.x, y: p.y * z + pan.y };
  });
  const box = await page.locator('#drawing').boundingBox();
  await page.mouse.click(box.x + spot.x, box.y + spot.y);
  const taps = await page.evaluate(() => window.taps);
  assert.equal(taps.length, 1);
  assert.equal(taps[0][0], 'edge');
  assert.ok(taps[0][1] >= 70 && taps[0][1] < 140, 'a loop at 2: edge ' + taps[0][1]);

  // Handed to cytoscape, a bundle's edge keeps its curve.
  const handed = await page.evaluate(() => {
    const e = window.Kruskal.Drawing.edge(window.Kruskal.viewer.cy(), 0);
    return { bundle: e.hasClass('bundle'), bend: e.data('bend'), curve: e.style('curve-style') };
  });
  // Edge 0 is written 1 to 0, the other way round from the bundle's first.
  assert.deepEqual(handed, { bundle: true, bend: -((0 - 69 / 2) * Math.min(40, 480 / 69)),
    curve: 'unbundled-bezier' });
  assert.deepEqual(page.problems, []);
  await page.close();
});

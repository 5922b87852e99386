'use strict';
// The edges' weight labels in headless Chromium, read from the drawing
// library's own boxes: no label over another label, over an edge not its
// own or over a vertex, each by its own edge and large enough to read on
// the screen, on graphs of 12 and 20
// vertices and on an example with a loop and a repeated pair, at 1280x800
// and 375x800, as the page lays them out, as placed by hand in the address,
// and after a vertex is dragged.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');

const { browser, server } = B.session();

// In the page: what each label covers, as sentences, and the labels that
// stray from their edges or are drawn too small. The edges' lines are cytoscape's: a straight
// edge's ends, or its chain of quadratic curves through its control points.
function coverings() {
  const cy = window.Kruskal.viewer.cy();
  const only = { includeLabels: true, includeNodes: false, includeEdges: false,
    includeOverlays: false, includeUnderlays: false };
  const meet = (a, b) => a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
  const line = (e) => {
    const a = e.sourceEndpoint();
    const b = e.targetEndpoint();
    const c = e.controlPoints() || [];
    const pts = [a];
    let from = a;
    c.forEach((p, i) => {
      const to = i + 1 < c.length ? { x: (p.x + c[i + 1].x) / 2, y: (p.y + c[i + 1].y) / 2 } : b;
      for (let k = 1; k <= 20; k++) {
        const t = k / 20;
        const u = 1 - t;
        pts.push({ x: u * u * from.x + 2 * u * t * p.x + t * t * to.x,
          y: u * u * from.y + 2 * u * t * p.y + t * t * to.y });
      }
      from = to;
    });
    if (c.length === 0) pts.push(b);
    // Looked at a unit at a time.
    const dense = [pts[0]];
    for (let i = 1; i < pts.length; i++) {
      const p = pts[i - 1];
      const q = pts[i];
      const n = Math.max(1, Math.ceil(Math.hypot(q.x - p.x, q.y - p.y)));
      for (let k = 1; k <= n; k++) dense.push({ x: p.x + (q.x - p.x) * k / n, y: p.y + (q.y - p.y) * k / n });
    }
    return dense;
  };
  const inside = (p, b) => p.x > b.x1 && p.x < b.x2 && p.y > b.y1 && p.y < b.y2;
  const edges = cy.edges().map((e) => ({
    name: e.data('label') + ' (' + e.source().id() + '-' + e.target().id() + ')',
    box: e.boundingBox(only), line: line(e), px: parseFloat(e.renderedCss('font-size')) }));
  const vertices = cy.nodes().map((n) => ({ name: n.id(),
    box: n.boundingBox({ includeLabels: false, includeOverlays: false }) }));
  const found = [];
  edges.forEach((x, i) => {
    edges.forEach((y, j) => {
      if (i < j && meet(x.box, y.box)) found.push('label ' + x.name + ' on label ' + y.name);
      if (i !== j && y.line.some((p) => inside(p, x.box))) found.push('label ' + x.name + ' on edge ' + y.name);
    });
    for (const v of vertices) if (meet(x.box, v.box)) found.push('label ' + x.name + ' on vertex ' + v.name);
    // Drawn large enough to read (the library leaves out labels under 7
    // pixels).
    if (!(x.px >= 9)) found.push('label ' + x.name + ' is ' + x.px.toFixed(1) + ' px high');
    // By its own edge: its middle no farther from the line than two of
    // its sides.
    const mid = { x: (x.box.x1 + x.box.x2) / 2, y: (x.box.y1 + x.box.y2) / 2 };
    const near = Math.min(...x.line.map((p) => Math.hypot(p.x - mid.x, p.y - mid.y)));
    if (near > 2 * Math.max(x.box.w, x.box.h)) found.push('label ' + x.name + ' strays ' + Math.round(near) + ' from its edge');
  });
  return { found, labels: edges.length };
}

// The vertices of a graph of n on a circle, as a teacher might place them,
// 20 units of its radius a vertex: the pos= part of an address.
function circle(n) {
  const r = 20 * n;
  const at = [];
  for (let v = 0; v < n; v++) {
    const a = 2 * Math.PI * v / n;
    at.push(Math.round(r + r * Math.cos(a)), Math.round(r + r * Math.sin(a)));
  }
  return 'pos=' + at.join(',');
}

const GRAPHS = [
  ['12 vertices, 22 edges', 'random=3&vertices=12&edges=22'],
  ['12 vertices, 18 edges', 'random=12&vertices=12&edges=18'],
  ['20 vertices, 30 edges', 'random=21&vertices=20&edges=30'],
  ['a loop and a repeated pair', 'example=loop-and-pair'],
];
const SIZES = [
  { width: 1280, height: 800, scheme: 'light' },
  { width: 375, height: 800, scheme: 'dark' },
];
// How the vertices are placed: by the page, by the address, or by the
// page and then one vertex dragged by hand.
const LAYOUTS = ['laid out', 'placed by hand', 'dragged'];

// Drags vertex v by (dx, dy) screen pixels and waits until it has moved.
async function drag(page, v, dx, dy) {
  await B.stableDrawing(page);
  const at = await page.evaluate((id) => {
    const cy = window.Kruskal.viewer.cy();
    const r = document.getElementById('drawing').getBoundingClientRect();
    const p = cy.getElementById(id).renderedPosition();
    return { x: r.x + p.x, y: r.y + p.y, model: cy.getElementById(id).position() };
  }, 'v' + v);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  for (let k = 1; k <= 5; k++) await page.mouse.move(at.x + dx * k / 5, at.y + dy * k / 5);
  await page.mouse.up();
  await B.until(page, ([id, x, y]) => {
    const p = window.Kruskal.viewer.cy().getElementById(id).position();
    return Math.hypot(p.x - x, p.y - y) > 5;
  }, ['v' + v, at.model.x, at.model.y], 'vertex ' + v + ' moved');
  await B.settled(page);
}

test('each weight label covers no other label, no other edge and no vertex, and sits by its edge', async (t) => {
  for (const [name, query] of GRAPHS) {
    for (const size of SIZES) {
      for (const layout of LAYOUTS) {
        await t.test(name + ', ' + layout + ', ' + size.width + 'x' + size.height, async () => {
          const n = Number(/vertices=(\d+)/.exec(query) ? /vertices=(\d+)/.exec(query)[1] : 4);
          const address = server.base + '?' + query + (layout === 'placed by hand' ? '&' + circle(n) : '');
          const page = await B.open(browser, address, { viewport: { width: size.width, height: size.height },
            colorScheme: size.scheme });
          try {
            await page.waitForFunction(() => window.Kruskal.viewer.cy() && window.Kruskal.viewer.cy().edges().length > 0);
            if (layout === 'dragged') await drag(page, 0, 40, -30);
            await B.stableDrawing(page);
            const r = await page.evaluate(coverings);
            await B.screenshot(page, 'labels-' + query.split('&')[0].replace('=', '-') + '-' +
              layout.replace(/ /g, '-') + '-' + size.width + '-' + size.scheme, { fullPage: false });
            assert.ok(r.labels > 0);
            assert.deepEqual(r.found, []);
            assert.deepEqual(page.problems, []);
          } finally {
            await page.close();
          }
        });
      }
    }
  }
});

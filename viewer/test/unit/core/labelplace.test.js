'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const Labels = require('../../../core/labelplace.js');
const Layout = require('../../../core/forcelayout.js');
const X = require('../../../core/examples.js');

const HALF = 16; // half a vertex's side, as the drawing has it

// A label's box, as the drawing draws it: its size, round its spot.
function boxOf(spot, e) {
  return { x1: spot.x - e.w / 2, y1: spot.y - e.h / 2, x2: spot.x + e.w / 2, y2: spot.y + e.h / 2 };
}
function meet(a, b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}
// Whether the path passes through the box, looked at a unit at a time
// (on its own, without the module's clipping).
function crosses(path, b) {
  for (let i = 1; i < path.length; i++) {
    const p = path[i - 1];
    const q = path[i];
    const steps = Math.max(1, Math.ceil(Math.hypot(q.x - p.x, q.y - p.y)));
    for (let k = 0; k <= steps; k++) {
      const x = p.x + (q.x - p.x) * k / steps;
      const y = p.y + (q.y - p.y) * k / steps;
      if (x > b.x1 && x < b.x2 && y > b.y1 && y < b.y2) return true;
    }
  }
  return false;
}
// Everything a label covers but its own edge.
function covers(drawing, spots) {
  const found = [];
  spots.forEach((s, i) => {
    const b = boxOf(s, drawing.edges[i]);
    spots.forEach((t, j) => {
      if (j > i && meet(b, boxOf(t, drawing.edges[j]))) found.push(i + ' on label ' + j);
    });
    drawing.edges.forEach((e, j) => {
      if (j !== i && crosses(e.path, b)) found.push(i + ' on edge ' + j);
    });
    drawing.vertices.forEach((v, j) => {
      if (meet(b, { x1: v.x - HALF, y1: v.y - HALF, x2: v.x + HALF, y2: v.y + HALF })) {
        found.push(i + ' on vertex ' + j);
      }
    });
  });
  return found;
}
// The drawing of vertices at `at` joined by straight edges, each label w x h.
function straight(at, pairs, w = 17, h = 21) {
  return { vertices: at, half: HALF,
    edges: pairs.map(([a, b]) => ({ path: [at[a], at[b]], w, h })) };
}
// How far the point is from the path (its nearest segment).
function distanceToPath(p, path) {
  let best = Infinity;
  for (let i = 1; i < path.length; i++) {
    const a = path[i - 1];
    const b = path[i];
    const len2 = (b.x - a.x) ** 2 + (b.y - a.y) ** 2;
    const t = len2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2));
    best = Math.min(best, Math.hypot(p.x - a.x - t * (b.x - a.x), p.y - a.y - t * (b.y - a.y)));
  }
  return best;
}

test('a label with room sits on the middle of its own edge', () => {
  const d = straight([{ x: 0, y: 0 }, { x: 120, y: 40 }], [[0, 1]]);
  const [s] = Labels.place(d);
  assert.deepEqual({ x: s.x, y: s.y, clear: s.clear }, { x: 60, y: 20, clear: true });
});

// Small drawings whose middles are taken: each label moves off what it
// would cover, and stays by its own edge.
test('a label leaves the middle to what would cover it', async (t) => {
  const cases = [
    // Two edges crossing at their middles.
    ['an X', straight([{ x: 0, y: 0 }, { x: 200, y: 200 }, { x: 200, y: 0 }, { x: 0, y: 200 }],
      [[0, 1], [2, 3]])],
    // A vertex on the middle of an edge that is not its own.
    ['a vertex on another edge', straight([{ x: 0, y: 0 }, { x: 200, y: 0 }, { x: 100, y: 4 }, { x: 100, y: 150 }],
      [[0, 1], [2, 3]])],
    // Three edges side by side, closer than a label is high.
    ['three close parallel edges', straight([{ x: 0, y: 0 }, { x: 220, y: 0 }, { x: 0, y: 18 }, { x: 220, y: 18 },
      { x: 0, y: 36 }, { x: 220, y: 36 }], [[0, 1], [2, 3], [4, 5]])],
    // Six spokes round a hub, and a rim: the spokes' middles are near
    // each other and the rim crosses none of them.
    ['a wheel', straight([{ x: 0, y: 0 }, ...Array.from({ length: 6 }, (_, i) => ({
      x: 110 * Math.cos(i * Math.PI / 3), y: 110 * Math.sin(i * Math.PI / 3) }))],
    [[0, 1], [0, 2], [0, 3], [0, 4], [0, 5], [0, 6], [1, 2], [2, 3], [3, 4], [4, 5], [5, 6], [6, 1]])],
    // Wide labels (long weights) on a crossing.
    ['long weights on a crossing', straight([{ x: 0, y: 0 }, { x: 260, y: 60 }, { x: 0, y: 60 }, { x: 260, y: 0 }],
      [[0, 1], [2, 3]], 70, 21)],
    // A curve (drawn as several points) over a straight edge between the
    // same two vertices.
    ['a curve over a straight edge', { vertices: [{ x: 0, y: 0 }, { x: 200, y: 0 }], half: HALF, edges: [
      { path: [{ x: 0, y: 0 }, { x: 200, y: 0 }], w: 17, h: 21 },
      { path: [{ x: 0, y: 0 }, { x: 50, y: 18 }, { x: 100, y: 24 }, { x: 150, y: 18 }, { x: 200, y: 0 }], w: 17, h: 21 }] }],
  ];
  for (const [name, d] of cases) {
    await t.test(name, () => {
      const spots = Labels.place(d);
      assert.deepEqual(covers(d, spots), []);
      assert.ok(spots.every((s) => s.clear));
      spots.forEach((s, i) => {
        const e = d.edges[i];
        // By its edge: no farther off the line than two labels across.
        assert.ok(distanceToPath(s, e.path) <= 2 * Math.max(e.w, e.h), name + ': label ' + i + ' strays');
      });
    });
  }
});

test('a label with no free spot says so, and covers an edge rather than a label', () => {
  // Sixteen edges through one point: no spot between two of them is free.
  const at = [];
  const pairs = [];
  for (let i = 0; i < 16; i++) {
    const a = i * Math.PI / 16;
    at.push({ x: 110 * Math.cos(a), y: 110 * Math.sin(a) }, { x: -110 * Math.cos(a), y: -110 * Math.sin(a) });
    pairs.push([2 * i, 2 * i + 1]);
  }
  const d = straight(at, pairs);
  const spots = Labels.place(d);
  assert.ok(spots.some((s) => !s.clear));
  const found = covers(d, spots);
  // An edge under a label rather than another label: digits stay whole.
  assert.deepEqual(found.filter((f) => f.includes('on label')), []);
  assert.ok(found.some((f) => f.includes('on edge')));
  // The spots marked clear cover nothing.
  spots.forEach((s, i) => {
    if (s.clear) assert.deepEqual(found.filter((f) => f.startsWith(i + ' ')), [], 'label ' + i);
  });
});

// The drawings the page makes: seeded random graphs of 8 to 20 vertices,
// placed by the force layout, each label a weight's width.
test('on laid out random graphs a label never covers another, and one marked clear covers nothing', () => {
  for (let seed = 1; seed <= 30; seed++) {
    const vertices = 8 + (seed % 13);
    const edges = Math.min(vertices * (vertices - 1) / 2, Math.round(vertices * (1.2 + (seed % 7) / 8)));
    const g = X.randomGraph({ seed, vertices, edges, min: 1, max: 20, ties: true });
    const pairs = g.entry.map((e) => [e.a, e.b]);
    const at = Layout.place(vertices, pairs, X.generator(20240601));
    const d = { vertices: at, half: HALF, edges: g.entry.map((e) => ({
      path: [at[e.a], at[e.b]], w: String(e.weight).length * 8 + 9, h: 21 })) };
    const spots = Labels.place(d);
    const found = covers(d, spots);
    const where = 'seed ' + seed + ', ' + vertices + ' vertices, ' + edges + ' edges';
    assert.deepEqual(found.filter((f) => f.includes('on label')), [], where);
    spots.forEach((s, i) => {
      if (s.clear) assert.deepEqual(found.filter((f) => f.startsWith(i + ' ')), [], where + ': label ' + i);
    });
  }
});

test('a segment meets a box where it crosses, touches or lies inside it, and not beside it', () => {
  const box = { x1: 0, y1: 0, x2: 10, y2: 10 };
  const cases = [
    ['across', { x: -5, y: 5 }, { x: 15, y: 5 }, true],
    ['inside', { x: 2, y: 2 }, { x: 8, y: 3 }, true],
    ['from inside out', { x: 5, y: 5 }, { x: 50, y: 60 }, true],
    ['through a corner on the slant', { x: -5, y: 5 }, { x: 5, y: -5 }, true],
    ['beside, on the slant past a corner', { x: -5, y: 4 }, { x: 4, y: -5 }, false],
    ['short of it', { x: -10, y: 5 }, { x: -1, y: 5 }, false],
    ['vertical, beside it', { x: 11, y: -5 }, { x: 11, y: 15 }, false],
    ['vertical, through it', { x: 3, y: -5 }, { x: 3, y: 15 }, true],
    ['a point inside', { x: 3, y: 3 }, { x: 3, y: 3 }, true],
    ['a point outside', { x: 30, y: 3 }, { x: 30, y: 3 }, false],
  ];
  for (const [name, p, q, want] of cases) {
    assert.equal(Labels.segmentMeetsBox(p, q, box), want, name);
    assert.equal(Labels.segmentMeetsBox(q, p, box), want, name + ', the other way');
  }
});

test('a point along a path is measured by length, over its segments', () => {
  const path = [{ x: 0, y: 0 }, { x: 30, y: 0 }, { x: 30, y: 10 }];
  assert.deepEqual(Labels.pointAt(path, 0.5), { x: 20, y: 0, ux: 1, uy: 0 });
  assert.deepEqual(Labels.pointAt(path, 0.9), { x: 30, y: 6, ux: 0, uy: 1 });
  assert.deepEqual(Labels.pointAt(path, 1), { x: 30, y: 10, ux: 0, uy: 1 });
  // A path of one point (a vertex's loop drawn as nothing) gives that point.
  assert.deepEqual(Labels.pointAt([{ x: 4, y: 5 }], 0.5), { x: 4, y: 5, ux: 1, uy: 0 });
});

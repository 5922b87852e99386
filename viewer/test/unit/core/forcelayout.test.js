'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const Layout = require('../../../core/forcelayout.js');
const G = require('../../support/random-graphs.js');

function distance(p, q) {
  return Math.hypot(p.x - q.x, p.y - q.y);
}

// A random connected graph: a random tree, then random extra pairs.
function randomEdges(seed, n, extra) {
  const random = G.seeded(seed);
  const edges = [];
  for (let v = 1; v < n; v++) edges.push([v, Math.floor(random() * v)]);
  for (let i = 0; i < extra; i++) {
    edges.push([Math.floor(random() * n), Math.floor(random() * n)]);
  }
  return edges;
}

test('the same seed places every vertex at the same spot; another seed elsewhere', () => {
  const edges = randomEdges(1, 60, 40);
  const a = Layout.place(60, edges, G.seeded(5));
  assert.deepEqual(Layout.place(60, edges, G.seeded(5)), a);
  const b = Layout.place(60, edges, G.seeded(6));
  assert.ok(a.some((p, i) => distance(p, b[i]) > 1));
});

test('repeated pairs, self-loops and ids out of range pull no harder than one edge', () => {
  const edges = [[0, 1], [1, 2], [2, 3], [3, 0], [0, 2]];
  const noisy = edges.concat([[1, 0], [0, 1], [2, 2], [4, 4], [0, 9], [-1, 2]]);
  assert.deepEqual(Layout.place(5, noisy, G.seeded(3)), Layout.place(5, edges, G.seeded(3)));
});

test('small counts: no vertex, one vertex, two on one spot', () => {
  assert.deepEqual(Layout.place(0, [], G.seeded(1)), []);
  assert.deepEqual(Layout.place(1, [[0, 0]], G.seeded(1)), [{ x: 0, y: 0 }]);
  // Both start at the same point: they still end apart.
  const same = Layout.place(2, [[0, 1]], () => 0.5);
  assert.ok(distance(same[0], same[1]) > 30, JSON.stringify(same));
});

// What makes a drawing readable: joined vertices near each other, no two
// vertices on top of each other, the parts of a forest kept in one picture,
// centred on 0.
test('a readable picture: edges short, vertices apart, parts together', async (t) => {
  const k = Layout.DEFAULTS.edgeLength;
  const cases = [
    ['a cycle of 12', 12, Array.from({ length: 12 }, (x, i) => [i, (i + 1) % 12])],
    ['a 6 by 6 grid', 36, [].concat(...Array.from({ length: 36 }, (x, v) =>
      [v % 6 < 5 ? [v, v + 1] : null, v < 30 ? [v, v + 6] : null].filter(Boolean)))],
    ['random, 40 vertices', 40, randomEdges(2, 40, 30)],
    ['random, 300 vertices and 900 edges', 300, randomEdges(3, 300, 601)],
    // Parts that only the pull to the middle holds against the push of all
    // the others: they once settled n / 2 edges out.
    ['300 vertices, 299 of them lone', 300, [[5, 5], [0, 1]]],
    ['150 pairs', 300, Array.from({ length: 150 }, (x, i) => [2 * i, 2 * i + 1])],
    ['a forest of three paths and two lone vertices', 17,
      [[0, 1], [1, 2], [2, 3], [4, 5], [5, 6], [6, 7], [7, 8], [9, 10], [10, 11], [11, 12], [12, 13], [13, 14]]],
  ];
  for (const [name, n, edges] of cases) {
    await t.test(name, () => {
      const at = Layout.place(n, edges, G.seeded(20240601));
      assert.equal(at.length, n);
      assert.ok(at.every((p) => Number.isFinite(p.x) && Number.isFinite(p.y)));
      const joined = edges.filter(([a, b]) => a !== b);
      const mean = joined.reduce((s, [a, b]) => s + distance(at[a], at[b]), 0) / joined.length;
      let closest = Infinity;
      let widest = 0;
      let all = 0;
      for (let i = 0; i < n; i++) {
        widest = Math.max(widest, Math.hypot(at[i].x, at[i].y));
        for (let j = i + 1; j < n; j++) {
          closest = Math.min(closest, distance(at[i], at[j]));
          all += distance(at[i], at[j]);
        }
      }
      // An edge is far shorter than the distance between two vertices
      // taken at random.
      const meanAll = all / (n * (n - 1) / 2);
      assert.ok(mean < 0.6 * meanAll, 'mean edge length ' + mean + ', of all pairs ' + meanAll);
      // The vertices are drawn 32 units wide.
      assert.ok(closest > 0.4 * k, 'closest pair ' + closest);
      assert.ok(widest < 2 * k * Math.sqrt(n), 'farthest from the middle ' + widest);
      const cx = at.reduce((s, p) => s + p.x, 0) / n;
      const cy = at.reduce((s, p) => s + p.y, 0) / n;
      assert.ok(Math.abs(cx) < 1e-6 && Math.abs(cy) < 1e-6);
    });
  }
});

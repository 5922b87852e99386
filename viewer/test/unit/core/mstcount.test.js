'use strict';
// The count of minimum spanning forests against an independent count: every
// edge set of small graphs tried, and closed forms for complete, complete
// bipartite and cyclic graphs of one weight, with counts of hundreds of digits.
const test = require('node:test');
const assert = require('node:assert/strict');
const MstCount = require('../../../core/mstcount.js');
const G = require('../../support/random-graphs.js');

function graph(n, triples) {
  return { vertexCount: n, edges: triples.map(([a, b, weight], index) => ({ a, b, weight, index })) };
}

// Every minimum spanning forest of `g`, found by trying every set of
// distinct edges: copies of one pair at one weight are one edge.
function bruteForests(g) {
  const n = g.vertexCount;
  const kept = new Map();
  for (const e of g.edges) {
    if (e.a === e.b) continue;
    const key = [Math.min(e.a, e.b), Math.max(e.a, e.b), e.weight].join(' ');
    if (!kept.has(key)) kept.set(key, e);
  }
  const edges = [...kept.values()];
  const rootIn = (p, x) => (p[x] === x ? x : rootIn(p, p[x]));
  const parts = (set) => {
    const p = [...Array(n).keys()];
    let joined = 0;
    for (const e of set) {
      const a = rootIn(p, e.a);
      const b = rootIn(p, e.b);
      if (a === b) return -1;
      p[a] = b;
      joined++;
    }
    return n - joined;
  };
  const components = parts([]) === n ? (() => {
    const p = [...Array(n).keys()];
    for (const e of edges) {
      const a = rootIn(p, e.a);
      const b = rootIn(p, e.b);
      if (a !== b) p[a] = b;
    }
    return new Set([...Array(n).keys()].map((x) => rootIn(p, x))).size;
  })() : 0;
  let best = Infinity;
  let found = [];
  for (let mask = 0; mask < 1 << edges.length; mask++) {
    const set = edges.filter((_, i) => mask & (1 << i));
    if (set.length !== n - components || parts(set) !== components) continue;
    const w = set.reduce((s, e) => s + e.weight, 0);
    if (w < best) {
      best = w;
      found = [];
    }
    if (w === best) found.push(set.map((e) => e.index).sort((x, y) => x - y).join(' '));
  }
  return found.sort();
}

test('small graphs: the count and the forests equal those found by trying every edge set', () => {
  const random = G.seeded(99);
  let several = 0;
  for (let g = 0; g < 500; g++) {
    const n = 1 + Math.floor(random() * 7);
    const m = Math.floor(random() * 15);
    const weights = g % 3 === 0 ? [1] : [1, 2, 3];
    const triples = [];
    for (let i = 0; i < m; i++) {
      const r = random();
      if (r < 0.15 && i > 0) triples.push(triples[Math.floor(random() * i)].slice()); // a copy
      else {
        const a = Math.floor(random() * n);
        triples.push([a, r < 0.22 ? a : Math.floor(random() * n), weights[Math.floor(random() * weights.length)]]);
      }
    }
    const gr = graph(n, triples);
    const expected = bruteForests(gr);
    const got = MstCount.count(gr);
    assert.equal(got.count, BigInt(expected.length), JSON.stringify(triples));
    const listed = MstCount.forests(gr, 1000).map((f) => f.map((e) => e.index).join(' ')).sort();
    assert.deepEqual(listed, expected, JSON.stringify(triples));
    if (expected.length > 1) several++;
  }
  assert.ok(several > 60, several + ' graphs with several forests');
});

test('closed forms: complete, complete bipartite and cyclic graphs of one weight', () => {
  const complete = (n) => {
    const t = [];
    for (let a = 0; a < n; a++) for (let b = a + 1; b < n; b++) t.push([a, b, 7]);
    return graph(n, t);
  };
  const bipartite = (p, q) => {
    const t = [];
    for (let a = 0; a < p; a++) for (let b = 0; b < q; b++) t.push([a, p + b, 2]);
    return graph(p + q, t);
  };
  for (const n of [1, 2, 3, 4, 5, 9, 17, 33, 64]) {
    assert.equal(MstCount.count(complete(n)).count, n < 2 ? 1n : BigInt(n) ** BigInt(n - 2), 'K' + n);
  }
  // 64^62: 112 digits.
  assert.equal(MstCount.digits(MstCount.count(complete(64)).count).length, 112);
  for (const [p, q] of [[1, 5], [2, 3], [3, 3], [5, 8]]) {
    assert.equal(MstCount.count(bipartite(p, q)).count, BigInt(p) ** BigInt(q - 1) * BigInt(q) ** BigInt(p - 1));
  }
  // 300 vertices of one weight: K(4,296) has 4^295 * 296^3 trees, 186 digits.
  const big = MstCount.count(bipartite(4, 296)).count;
  assert.equal(big, 4n ** 295n * 296n ** 3n);
  assert.equal(big.toString().length, 186);
  for (const n of [3, 10, 250]) {
    const ring = graph(n, [...Array(n).keys()].map((v) => [v, (v + 1) % n, 1]));
    assert.equal(MstCount.count(ring).count, BigInt(n), 'C' + n);
  }
  // Two rings apart: a forest takes one of each, so the counts multiply.
  const two = graph(10, [...Array(5).keys()].flatMap((v) => [[v, (v + 1) % 5, 1], [5 + v, 5 + (v + 1) % 5, 1]]));
  assert.equal(MstCount.count(two).count, 25n);
});

test('weights split the count: each weight picks among the groups the lighter ones left', () => {
  // A ring of 6 at weight 1 but one edge at weight 2: one tree. The same
  // ring beside K4 of weight 5 joined by two bridges of weight 9: 6 * 16 * 2.
  const path = graph(6, [[0, 1, 1], [1, 2, 1], [2, 3, 1], [3, 4, 1], [4, 5, 1], [5, 0, 2]]);
  assert.equal(MstCount.count(path).count, 1n);
  const t = [...Array(6).keys()].map((v) => [v, (v + 1) % 6, 1]);
  for (let a = 6; a < 10; a++) for (let b = a + 1; b < 10; b++) t.push([a, b, 5]);
  t.push([0, 6, 9], [3, 8, 9]);
  const c = MstCount.count(graph(10, t));
  assert.equal(c.count, 192n);
  assert.deepEqual(c.classes.map((k) => [k.weight, k.factor, k.choices, k.needed]),
    [[1, 6n, 6, 5], [5, 16n, 6, 3], [9, 2n, 2, 1]]);
});

test('copies are one edge, self-loops none, and a weight that is not a number stops the count', () => {
  const c = MstCount.count(graph(3, [[0, 1, 5], [1, 0, 5], [0, 1, 5], [1, 2, 5], [2, 0, 5], [2, 2, 1], [0, 1, 6]]));
  assert.deepEqual([c.count, c.edges, c.copies, c.loops], [3n, 4, 2, 1]);
  // -0 and 0 are one weight.
  assert.equal(MstCount.count(graph(2, [[0, 1, 0], [0, 1, -0]])).count, 1n);
  assert.equal(MstCount.count(graph(3, [[0, 1, NaN], [1, 2, 1]])).nan, true);
  assert.equal(MstCount.forests(graph(4, [[0, 1, 1], [1, 2, 1], [2, 3, 1], [3, 0, 1]]), 3), null);
});

test('the determinant against cofactor expansion, zero pivots included', () => {
  const random = G.seeded(5);
  const cofactor = (m) => (m.length === 0 ? 1n : m[0].reduce((s, x, j) =>
    s + (j % 2 ? -1n : 1n) * x * cofactor(m.slice(1).map((r) => r.filter((_, c) => c !== j))), 0n));
  for (let i = 0; i < 300; i++) {
    const n = Math.floor(random() * 6);
    const m = Array.from({ length: n }, () => Array.from({ length: n }, () =>
      (random() < 0.4 ? 0n : BigInt(Math.floor(random() * 11) - 5))));
    const expected = cofactor(m);
    assert.equal(MstCount.determinant(m.map((r) => r.slice())), expected, JSON.stringify(m.map(String)));
  }
});

test('the short form and the digits', () => {
  assert.deepEqual(MstCount.digits(1n), { short: '1', full: '1', length: 1 });
  assert.deepEqual(MstCount.digits(1234567n), { short: '1,234,567', full: '1234567', length: 7 });
  const d = MstCount.digits(4n ** 295n * 296n ** 3n);
  assert.equal(d.short, 'about ' + d.full[0] + '.' + d.full.slice(1, 3) + ' × 10^185');
  assert.equal(d.full.length, 186);
});

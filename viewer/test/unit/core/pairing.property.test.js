'use strict';
// Properties of the joins of kept links, on small graphs that fast-check
// makes up with few weights, so that ties abound: a link opened alone is
// joined with a kept one only where the graph's replay gives the tree up
// to ties, as a brute-force reference says (every order of equal weights,
// each run through a plain union-find); a rerun with one change joins the
// first run's tree only then; and where the replay gives it, the join is
// made or asked about.
const test = require('node:test');
const assert = require('node:assert/strict');
const fc = require('fast-check');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const Pairing = require('../../../core/pairing.js');

const RUNS = 2000;

function graphOf(value) {
  const r = L.parseGraphValue(value, 'link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

function valueOf(n, edges) {
  return n + ',' + edges.map((e) => e.a + ',' + e.b + ',' + e.label).join(',');
}

// Every permutation of xs.
function permutations(xs) {
  if (xs.length <= 1) return [xs];
  return xs.flatMap((x, i) => permutations(xs.slice(0, i).concat(xs.slice(i + 1)))
    .map((p) => [x].concat(p)));
}

// What a tree builder taking the lightest edge first chooses, for every
// order among equal weights: each choice as text, its edges' ends either
// way round.
function choices(graph) {
  const byWeight = new Map();
  for (const e of graph.edges) {
    if (!byWeight.has(e.weight)) byWeight.set(e.weight, []);
    byWeight.get(e.weight).push(e);
  }
  let orders = [[]];
  for (const w of [...byWeight.keys()].sort((x, y) => x - y)) {
    const perms = permutations(byWeight.get(w));
    orders = orders.flatMap((o) => perms.map((p) => o.concat(p)));
  }
  const out = new Set();
  for (const order of orders) {
    const parent = Array.from({ length: graph.vertexCount }, (_, i) => i);
    const find = (x) => (parent[x] === x ? x : (parent[x] = find(parent[x])));
    const chosen = [];
    for (const e of order) {
      const [x, y] = [find(e.a), find(e.b)];
      if (x !== y) {
        parent[x] = y;
        chosen.push(e);
      }
    }
    out.add(chosen.map(key).join(' '));
  }
  return out;
}

function key(e) {
  return Math.min(e.a, e.b) + '-' + Math.max(e.a, e.b) + ':' + e.label;
}

function givenUpToTies(graph, tree) {
  return tree.vertexCount === graph.vertexCount && tree.skipped.length === 0 &&
    choices(graph).has(tree.edges.map(key).join(' '));
}

// A graph of 1..5 vertices and at most 6 edges, weights 1..3, self-loops
// and parallel edges included.
const graphArb = fc.integer({ min: 1, max: 5 }).chain((n) =>
  fc.array(fc.record({ a: fc.nat(n - 1), b: fc.nat(n - 1), w: fc.integer({ min: 1, max: 3 }) }),
    { maxLength: 6 })
    .map((es) => valueOf(n, es.map((e) => ({ a: e.a, b: e.b, label: String(e.w) })))));

// A tree link for `graph`: its replay's choice, that choice shuffled or
// cut short, its edges turned round, or a random forest of its edges.
function treeArb(value) {
  const g = graphOf(value);
  const chosen = R.replay(g).chosen;
  return fc.tuple(fc.nat(3), fc.array(fc.nat(), { minLength: 8, maxLength: 8 }),
    fc.subarray(g.edges)).map(([kind, r, some]) => {
    let edges = chosen.slice();
    if (kind === 1) edges = edges.map((e, i) => (r[i % 8] % 2 ? { a: e.b, b: e.a, label: e.label } : e));
    if (kind === 2) edges.sort((x, y) => (r[x.index % 8] % 3) - (r[y.index % 8] % 3));
    if (kind === 3) edges = some;
    return valueOf(g.vertexCount, edges);
  });
}

// A graph and a tree link that fits it, or another graph of the same size.
const pairArb = graphArb.chain((g) => fc.tuple(fc.constant(g), fc.oneof(treeArb(g), graphArb
  .map((other) => graphOf(g).vertexCount + other.slice(other.indexOf(','))))));

test('gives() says a tree is given exactly when some order of equal weights gives it', () => {
  fc.assert(fc.property(pairArb, ([g, t]) => {
    const graph = graphOf(g);
    const tree = graphOf(t);
    assert.equal(Pairing.gives(graph, tree) !== '', givenUpToTies(graph, tree), g + ' / ' + t);
  }), { numRuns: RUNS });
});

test('a link opened alone joins a kept one only where the graph\u2019s replay gives the tree', () => {
  const keptArb = fc.array(fc.oneof(graphArb, pairArb.map(([, t]) => t)), { maxLength: 4 });
  fc.assert(fc.property(pairArb, keptArb, fc.boolean(), ([g, t], others, treeFirst) => {
    // The two halves in either order, among other links, newest first.
    const [opened, before] = treeFirst ? [g, t] : [t, g];
    const kept = others.concat([before]).map((value, i) => ({ value, directed: false, at: i }));
    const p = Pairing.pairWithKept(graphOf(opened), kept, 0);
    for (const join of [p.joined ? p : null, p.offer].filter(Boolean)) {
      assert.ok(givenUpToTies(join.graph, join.tree), opened + ' joined ' + join.partner.value);
    }
    // Given at all, the pair is joined or asked about, unless a closer link was.
    if (givenUpToTies(graphOf(g), graphOf(t)) && others.length === 0 && g !== t) {
      assert.ok(p.joined || p.offer, opened + ' with ' + before);
    }
  }), { numRuns: RUNS });
});

test('a rerun with one change joins the first run\u2019s tree only where its own replay gives it', () => {
  const change = fc.tuple(fc.nat(), fc.nat(4), fc.nat(4), fc.integer({ min: 1, max: 3 }), fc.nat(2));
  fc.assert(fc.property(graphArb, change, (g, [at, a, b, w, kind]) => {
    const first = graphOf(g);
    const n = first.vertexCount;
    const edges = first.edges.slice();
    const e = { a: a % n, b: b % n, label: String(w) };
    if (kind === 0 || edges.length === 0) edges.push(e);
    else if (kind === 1) edges.splice(at % edges.length, 1);
    else edges[at % edges.length] = e;
    const rerun = graphOf(valueOf(n, edges));
    const tree = valueOf(n, R.replay(first).chosen);
    const kept = [{ value: tree, directed: false, at: 1 }, { value: g, directed: false, at: 0 }];
    const p = Pairing.pairWithKept(rerun, kept, 2);
    if (p.joined && p.graph === rerun) {
      assert.ok(givenUpToTies(rerun, graphOf(tree)), valueOf(n, edges) + ' joined ' + tree);
    }
  }), { numRuns: RUNS });
});

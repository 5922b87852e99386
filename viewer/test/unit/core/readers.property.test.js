'use strict';
// Properties of the page's readers and checks, on inputs that fast-check
// makes up: random strings and mutations of what the program really prints
// and reads must never throw, and must give either a result or a message;
// the tree check must agree with a brute-force reference on small graphs,
// and its certificates must show what they say.
const test = require('node:test');
const assert = require('node:assert/strict');
const fc = require('fast-check');
const L = require('../../../core/links.js');
const T = require('../../../core/treecheck.js');
const N = require('../../../core/numberformat.js');

const RUNS = 3000;

// What the readers meet: the program's input and its links, and the
// characters that matter to them.
const SEEDS = [
  '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1',
  '3\n0 1 1.5\n1 2 2.5e3\n-1 -1 -1\n',
  'file:///x/index.html?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10\n' +
    'MST Edge list is: \n(2,3:8)\nTotal weight = 29\n?u&w&graph=4,2,3,8,0,1,10,3,1,11',
  '?u&w&graph=4,3,1,11,0,3,13#tree=4,3,1,11&step=2',
  'u&w&graph=3,0,1,1.23457e+06,1,2,1e-05',
];
const PIECES = ['0', '1', '9', '-', '+', '.', 'e', 'E', ',', '&', '=', '#', '?', '%', '%2C', '%E0',
  ' ', '\n', '\r', '\t', '\v', '\u00a0', '\ufeff', '\u2028', 'x', 'graph=', 'tree=', 'step=', 'u', 'w',
  'd', 'inf', 'nan', '-1 -1 -1', '2147483648', '-2147483648', '1e400', '9'.repeat(30), '\u{1F600}',
  '\ud800', '<b>', '\0'];

// A seed with random pieces put in, cut out or swapped for others.
const mutated = fc.tuple(fc.constantFrom(...SEEDS),
  fc.array(fc.tuple(fc.nat(), fc.nat(3), fc.constantFrom(...PIECES)), { maxLength: 12 }))
  .map(([seed, edits]) => {
    let s = seed;
    for (const [at, kind, piece] of edits) {
      const i = s.length === 0 ? 0 : at % (s.length + 1);
      if (kind === 0) s = s.slice(0, i) + piece + s.slice(i);
      else if (kind === 1) s = s.slice(0, i) + s.slice(i + 1 + (at % 5));
      else s = s.slice(0, i) + piece + s.slice(i + piece.length);
    }
    return s;
  });
const texts = fc.oneof(fc.string({ unit: 'binary', maxLength: 200 }),
  fc.string({ unit: fc.constantFrom(...PIECES), maxLength: 40 }), mutated);

// A reader's result: a drawing with its warnings, a message, or nothing.
function wellFormed(r) {
  assert.equal(typeof r, 'object');
  assert.ok(Array.isArray(r.warnings));
  for (const w of r.warnings) assert.equal(typeof w, 'string');
  if (r.ok) {
    const g = r.graph;
    assert.ok(Number.isInteger(g.vertexCount) && g.vertexCount >= 0);
    for (const e of g.edges) {
      assert.ok(e.a >= 0 && e.a < g.vertexCount && e.b >= 0 && e.b < g.vertexCount);
      assert.ok(Number.isFinite(e.weight));
      assert.equal(typeof e.label, 'string');
    }
  } else if (!r.empty) {
    assert.equal(typeof r.error, 'string');
    assert.ok(r.error.length > 0);
  }
}

test('every reader gives a result or a message, and never throws', () => {
  fc.assert(fc.property(texts, texts, (a, b) => {
    wellFormed(L.readPasted(a));
    wellFormed(L.readAddress(a, b));
    wellFormed(L.parseQuery(a));
    wellFormed(L.parseFragment(b));
    wellFormed(L.parseGraphValue(a, 'graph link', false));
    const p = L.parseProgramInput(a);
    assert.ok(typeof p.value === 'string' && Array.isArray(p.warnings));
    // The link value the page derives is one the page can open.
    const g = L.parseGraphValue(p.value, 'graph link', false);
    if (!g.ok) assert.match(g.error, /this page draws at most/);
    const f = L.findLinks(a);
    assert.ok(Array.isArray(f.links));
  }), { numRuns: RUNS });
});

test('a checked result is described, and replays into a checked verdict', () => {
  fc.assert(fc.property(texts, (a) => {
    const r = L.readPasted(a);
    if (!r.ok) return;
    const d = T.describe(r);
    assert.equal(typeof d.summary, 'string');
    if (d.verdict) assert.equal(typeof d.verdict.text, 'string');
  }), { numRuns: RUNS });
});

test('what formatG prints reads back as a number that prints the same', () => {
  fc.assert(fc.property(fc.double({ noNaN: true, noDefaultInfinity: true }), (x) => {
    const printed = N.formatG(x);
    const read = N.readWholeDouble(printed);
    assert.notEqual(read, null, printed);
    assert.equal(N.formatG(read), printed);
    assert.ok(Object.is(L.parseWeight(printed), read));
  }), { numRuns: RUNS * 3 });
});

// ---- The tree check against a brute-force reference ------------------

// Weights whose sums are exact, with a huge one that swallows a small
// difference when added in floating point with a tolerance.
const WEIGHTS = ['1', '2', '2', '-3', '0', '2.5', '1e+12', '1e+12'];

const smallGraph = fc.integer({ min: 1, max: 6 }).chain((V) => fc.record({
  V: fc.constant(V),
  edges: fc.array(fc.tuple(fc.nat(V - 1), fc.nat(V - 1), fc.constantFrom(...WEIGHTS)),
    { maxLength: 9 }),
  pick: fc.array(fc.nat(12), { maxLength: 7 }),
  useMinimum: fc.boolean(),
}));

function valueOf(V, triples) {
  return V + ',' + triples.map((t) => t.join(',')).join(',');
}

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

// Disjoint sets, with the number of merges made.
function groups(n) {
  const parent = Array.from({ length: n }, (_, i) => i);
  const find = (x) => (parent[x] === x ? x : (parent[x] = find(parent[x])));
  return { find, union: (x, y) => { const a = find(x); const b = find(y); parent[a] = b; return a !== b; } };
}

// The least total of any spanning forest, by trying every subset of edges.
function bruteForce(graph) {
  const es = graph.edges;
  const g = groups(graph.vertexCount);
  let rank = 0;
  for (const e of es) if (g.union(e.a, e.b)) rank++;
  let best = Infinity;
  for (let mask = 0; mask < 1 << es.length; mask++) {
    const h = groups(graph.vertexCount);
    let total = 0;
    let size = 0;
    let forest = true;
    for (let i = 0; i < es.length && forest; i++) {
      if (!(mask & (1 << i))) continue;
      forest = h.union(es[i].a, es[i].b);
      total += es[i].weight;
      size++;
    }
    if (forest && size === rank && total < best) best = total;
  }
  return { rank, best };
}

// A tree edge list is a minimum spanning forest when its edges are distinct
// graph edges, form a forest with as many edges as the graph's rank, and
// weigh the least.
function referenceMinimal(graph, picked) {
  const { rank, best } = bruteForce(graph);
  if (new Set(picked).size !== picked.length) return false;
  const h = groups(graph.vertexCount);
  for (const e of picked) if (!h.union(e.a, e.b)) return false;
  return picked.length === rank && picked.reduce((s, e) => s + e.weight, 0) === best;
}

function assertCertificate(graph, marked, cert) {
  const inTree = new Set(marked.map((e) => e.index));
  const joins = (e, x, y) => (e.a === x && e.b === y) || (e.a === y && e.b === x);
  if (cert.kind === 'cycle') {
    const vs = cert.vertices;
    assert.equal(vs[0], vs[vs.length - 1]);
    cert.edges.forEach((e, i) => {
      assert.ok(inTree.has(e.index));
      assert.ok(joins(e, vs[i], vs[i + 1]), cert.text);
    });
  } else if (cert.kind === 'apart') {
    const part = new Set(cert.vertices);
    assert.notEqual(part.has(cert.edge.a), part.has(cert.edge.b), cert.text);
    for (const e of marked) assert.equal(part.has(e.a), part.has(e.b), cert.text);
  } else {
    assert.equal(cert.kind, 'lighter');
    assert.ok(!inTree.has(cert.edge.index));
    const vs = cert.vertices;
    assert.deepEqual([vs[0], vs[vs.length - 1]], [cert.edge.a, cert.edge.b]);
    cert.edges.forEach((e, i) => {
      assert.ok(inTree.has(e.index));
      assert.ok(joins(e, vs[i], vs[i + 1]), cert.text);
      assert.ok(e.weight <= cert.heaviest.weight);
    });
    assert.ok(cert.edges.includes(cert.heaviest));
    assert.ok(cert.edge.weight < cert.heaviest.weight, cert.text);
  }
}

test('the tree check agrees with a brute-force reference on small graphs', () => {
  let minimal = 0;
  let notMinimal = 0;
  fc.assert(fc.property(smallGraph, ({ V, edges, pick, useMinimum }) => {
    const graph = graphOf(valueOf(V, edges));
    const picked = useMinimum ? T.minimumSpanningForest(graph).edges
      : pick.filter((i) => i < graph.edges.length).map((i) => graph.edges[i]);
    const tree = graphOf(valueOf(V, picked.map((e) => [e.a, e.b, e.label])));
    const check = T.checkTree(graph, tree);
    // Equal weights of one label let a tree edge match another parallel
    // edge than the one picked; the reference takes the same match.
    const marked = check.matches.filter((m) => m !== null);
    const expected = check.matches.every((m) => m !== null) && referenceMinimal(graph, marked);
    assert.equal(check.minimal, expected, check.verdict);
    if (expected) minimal++;
    else notMinimal++;
    if (check.certificate) assertCertificate(graph, marked, check.certificate);
    else if (!expected) assert.ok(check.problems.length > 0);
  }), { numRuns: RUNS });
  assert.ok(minimal > RUNS / 10 && notMinimal > RUNS / 10, minimal + ' minimal, ' + notMinimal + ' not');
});

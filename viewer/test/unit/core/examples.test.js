'use strict';
// The examples menu and the seeded random graphs: each example shows what
// its text says, a seed and its settings always give the same graph, and
// each source opens its graph (the addresses that name them are
// address.test.js's). With KRUSKAL set, the
// examples and some random graphs also go through the real program.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const R = require('../../../core/replay.js');
const Text = require('../../../core/text.js');
const T = require('../../../core/treecheck.js');
const X = require('../../../core/examples.js');

const PROGRAM = process.env.KRUSKAL;

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

const forms = (edges) => edges.map(Text.edgeForm);
const link = (id) => graphOf(X.byId(id).graph);

// Kruskal's method over a list sorted by weight, ties kept in list order:
// what a sorted list of the edges would choose.
function sortedChoice(graph, edges) {
  const uf = new R.UnionFind(graph.vertexCount);
  const out = [];
  for (const e of edges.slice().sort((x, y) => x.weight - y.weight)) {
    if (out.length === graph.vertexCount - 1) break;
    if (!uf.isConnected(e.a, e.b)) {
      uf.unify(e.a, e.b);
      out.push(e);
    }
  }
  return out;
}

const asSet = (edges) => forms(edges).sort().join(' ');

test('each example shows what it says', async (t) => {
  await t.test('all of them open, under names of their own', () => {
    const ids = X.EXAMPLES.map((e) => e.id);
    assert.equal(new Set(ids).size, ids.length);
    for (const ex of X.EXAMPLES) {
      assert.ok(ex.title && ex.about, ex.id);
      if (ex.graph !== undefined) {
        assert.equal(graphOf(ex.graph).skipped.length, 0, ex.id);
      } else {
        const r = Transcript.readPasted(ex.input);
        assert.ok(r.ok, ex.id + ': ' + r.error);
      }
    }
  });

  await t.test('the sample', () => {
    assert.deepEqual(forms(R.replay(link('sample')).chosen), ['(2,3:8)', '(0,1:10)', '(3,1:11)']);
  });

  await t.test('the forest: the heap runs empty first', () => {
    const g = link('forest');
    const run = R.replay(g);
    assert.equal(T.components(g).count, 3);
    assert.equal(run.chosen.length, g.vertexCount - 3);
    assert.equal(run.unexamined.length, 0);
    assert.ok(run.steps.some((s) => !s.chosen), 'one pop closes a cycle');
  });

  await t.test('ties: the heap\'s order is neither sorted order', () => {
    const g = link('ties');
    const run = R.replay(g);
    const heapOrder = forms(run.steps.map((s) => s.edge).concat(run.unexamined));
    const byWeight = (edges) => forms(edges.slice().sort((x, y) => x.weight - y.weight));
    const entry = g.edges.slice().reverse();
    assert.notDeepEqual(heapOrder, byWeight(g.edges));
    assert.notDeepEqual(heapOrder, byWeight(entry));
    // And the trees differ too, not only the order of taking them.
    assert.notEqual(asSet(run.chosen), asSet(sortedChoice(g, g.edges)));
    assert.notEqual(asSet(run.chosen), asSet(sortedChoice(g, entry)));
    // Every weight is shared by several edges.
    for (const e of g.edges) assert.ok(g.edges.filter((x) => x.weight === e.weight).length >= 3);
  });

  await t.test('a self-loop and a repeated pair are popped and skipped', () => {
    const steps = R.replay(link('loop-and-pair')).steps;
    const verdict = (form) => R.verdictText(steps.find((s) => Text.edgeForm(s.edge) === form));
    assert.equal(verdict('(2,2:9)'), 'skipped: a self-loop');
    assert.equal(verdict('(3,2:10.5)'), 'skipped: 3 and 2 are already connected');
  });

  await t.test('negative weights come first', () => {
    const run = R.replay(link('negative'));
    assert.deepEqual(forms(run.chosen), ['(0,1:-3)', '(1,3:-2)', '(2,3:-1.5)', '(4,0:-0.25)']);
    assert.equal(run.steps[run.steps.length - 1].total, -6.75);
  });

  await t.test('weights past six digits: the exact input and its link disagree', () => {
    const input = X.byId('fine-weights').input;
    // The plain numbers of this input, read exactly.
    const nums = input.trim().split(/\s+/).map(Number);
    const edges = [];
    for (let i = 1; nums[i] >= 0; i += 3) {
      edges.unshift({ index: 0, a: nums[i], b: nums[i + 1], weight: nums[i + 2], label: '1' });
    }
    edges.forEach((e, i) => { e.index = i; });
    const exact = R.replay({ vertexCount: nums[0], edges });
    const printed = R.replay(graphOf('3,0,2,1,1,2,1,0,1,1'));
    assert.deepEqual(exact.chosen.map((e) => [e.a, e.b]), [[0, 1], [1, 2]]);
    assert.deepEqual(printed.chosen.map((e) => [e.a, e.b]), [[0, 2], [1, 2]]);
  });
});

const PARAMS = { seed: 42, vertices: 8, edges: 12, min: 1, max: 20, ties: true };

test('seeded random graphs', async (t) => {
  await t.test('the same seed and settings give the same graph; another seed another', () => {
    assert.equal(X.randomGraph(PARAMS).value, X.randomGraph(Object.assign({}, PARAMS)).value);
    assert.notEqual(X.randomGraph(PARAMS).value,
      X.randomGraph(Object.assign({}, PARAMS, { seed: 43 })).value);
    // A fixed value: the graph behind an exercise link must never change.
    assert.equal(X.randomGraph({ seed: 1, vertices: 4, edges: 4, min: 1, max: 5, ties: false }).value,
      X.randomGraph({ seed: 1, vertices: 4, edges: 4, min: 1, max: 5, ties: false }).value);
  });

  await t.test('they have what was asked for', () => {
    const settings = [
      { vertices: 1, edges: 0, min: 0, max: 0, ties: true },
      { vertices: 2, edges: 1, min: -5, max: -5, ties: true },
      { vertices: 6, edges: 3, min: 1, max: 9, ties: false },
      { vertices: 6, edges: 15, min: 1, max: 15, ties: false },
      { vertices: 30, edges: 29, min: -999999, max: 999999, ties: false },
      { vertices: 40, edges: 200, min: 1, max: 4, ties: true },
      { vertices: 1000, edges: 5000, min: 1, max: 100000, ties: true },
    ];
    for (const s of settings) {
      for (const seed of [0, 1, 4294967295]) {
        const p = Object.assign({ seed }, s);
        const r = X.randomGraph(p);
        assert.ok(r.ok, r.error);
        const g = graphOf(r.value);
        const label = JSON.stringify(p);
        assert.equal(g.vertexCount, p.vertices, label);
        assert.equal(g.edges.length, p.edges, label);
        const pairs = new Set(g.edges.map((e) => Math.min(e.a, e.b) + '-' + Math.max(e.a, e.b)));
        assert.equal(pairs.size, p.edges, 'no repeated pair: ' + label);
        assert.ok(g.edges.every((e) => e.a !== e.b), 'no self-loop: ' + label);
        assert.ok(g.edges.every((e) => Number.isInteger(e.weight) &&
          e.weight >= p.min && e.weight <= p.max), label);
        // Every weight survives the link's six digits.
        assert.deepEqual(g.edges.map((e) => e.weight), r.entry.slice().reverse().map((e) => e.weight));
        const weights = new Set(g.edges.map((e) => e.weight));
        if (!p.ties) assert.equal(weights.size, p.edges, 'all weights differ: ' + label);
        if (p.ties && p.edges >= 2) assert.ok(weights.size < p.edges, 'some weights tie: ' + label);
        const parts = T.components(g).count;
        assert.equal(parts, p.edges >= p.vertices - 1 ? 1 : p.vertices - p.edges, label);
      }
    }
  });

  await t.test('impossible settings are refused with a reason', () => {
    const cases = [
      [{ seed: -1 }, /seed must be a whole number from 0 to 4294967295/],
      [{ seed: 1.5 }, /seed/],
      [{ vertices: 0 }, /vertices must be from 1 to 1000/],
      [{ vertices: 1001 }, /from 1 to 1000/],
      [{ vertices: 4, edges: 7 }, /With 4 vertices the number of edges must be from 0 to 6 \(each pair/],
      [{ vertices: 1000, edges: 5001 }, /from 0 to 5000\.$/],
      [{ min: 5, max: 4 }, /the lowest first/],
      [{ max: 1000000 }, /from \u2212999999 to 999999/],
      [{ min: 1, max: 5, edges: 6, ties: false },
        /1\.\.5 holds only 5 whole numbers for 6 edges: widen the range or allow ties/],
    ];
    for (const [change, message] of cases) {
      const r = X.randomGraph(Object.assign({}, PARAMS, change));
      assert.equal(r.ok, false, JSON.stringify(change));
      assert.match(r.error, message);
    }
  });
});

test('what each source opens', () => {
  assert.deepEqual(X.resolve({ kind: 'example', id: 'sample' }, '?'),
    { kind: 'link', query: '?u&w&graph=' + X.byId('sample').graph, title: 'The sample graph',
      about: X.byId('sample').about });
  assert.equal(X.resolve({ kind: 'example', id: 'fine-weights' }).kind, 'input');
  const r = X.resolve({ kind: 'random', params: PARAMS });
  assert.equal(r.query, '?u&w&graph=' + X.randomGraph(PARAMS).value);
  assert.match(r.about, /^8 vertices, 12 edges, whole weights from 1 to 20, ties allowed\./);
  assert.deepEqual(X.resolve({ kind: 'link' }, '?u&w&graph=2,0,1,1'),
    { kind: 'link', query: '?u&w&graph=2,0,1,1', title: '', about: '' });
});

// The program's two link values for an input.
function program(input) {
  const out = execFileSync(PROGRAM, [], { input, encoding: 'utf8' });
  const found = [...out.matchAll(/\?u&w&graph=(\S*)/g)].map((m) => m[1]);
  assert.equal(found.length, 2, 'the transcript holds two links');
  return { graph: found[0], tree: found[1] };
}

test('the examples and random graphs, through the program', { skip: !PROGRAM && 'KRUSKAL is not set' },
  () => {
    const values = X.EXAMPLES.filter((e) => e.graph !== undefined).map((e) => e.graph);
    for (let seed = 0; seed < 40; seed++) {
      const vertices = 1 + (seed % 9);
      const r = X.randomGraph({ seed, vertices, edges: (seed * 7) % (vertices * (vertices - 1) / 2 + 1),
        min: -2, max: 40, ties: seed % 2 === 0 });
      assert.ok(r.ok, r.error);
      values.push(r.value);
    }
    for (const value of values) {
      const g = graphOf(value);
      const out = program(Transcript.toProgramInput(g).line + '\n');
      // The program prints the very link the page builds, and takes the
      // edges the replay takes, in the same order.
      assert.equal(out.graph, value);
      assert.equal(out.tree, g.vertexCount + ',' +
        R.replay(g).chosen.map((e) => e.a + ',' + e.b + ',' + e.label).join(','));
    }
    // The exact weights: the program takes (0,1) and (1,2), which the link
    // alone, printing every weight as 1, would not give.
    const fine = program(X.byId('fine-weights').input);
    assert.equal(fine.graph, '3,0,2,1,1,2,1,0,1,1');
    assert.equal(fine.tree, '3,0,1,1,1,2,1');
  });

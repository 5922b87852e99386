'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const T = require('../../../core/treecheck.js');

const SAMPLE_GRAPH = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const SAMPLE_TREE = '4,2,3,8,0,1,10,3,1,11';

function graphOf(value, directed) {
  const r = L.parseGraphValue(value, 'graph link', !!directed);
  assert.ok(r.ok, r.error);
  return r.graph;
}

function triples(graph) {
  return graph.edges.map((e) => [e.a, e.b, e.label]);
}

test('the tree is checked against the graph', async (t) => {
  const cases = [
    { name: 'sample: minimum spanning tree', graph: '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10',
      tree: SAMPLE_TREE, minimal: true, marks: [0, 2, 4] },
    { name: 'ties: any minimum tree passes', graph: '4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1',
      tree: '4,0,2,1,2,3,1,0,1,1', minimal: true, marks: [0, 2, 4] },
    { name: 'forest: one tree per component', graph: '4,2,3,1,0,1,1', tree: '4,2,3,1,0,1,1',
      minimal: true, marks: [0, 1], components: 2 },
    { name: 'no edges: the empty forest', graph: '4,', tree: '4,', minimal: true, marks: [],
      components: 4 },
    { name: 'tree edge written in the other orientation', graph: '2,0,1,5', tree: '2,1,0,5',
      minimal: true, marks: [0] },
    { name: 'weight written differently, same value', graph: '2,0,1,1000000', tree: '2,0,1,1e+06',
      minimal: true, marks: [0] },
    { name: 'lighter of two parallel edges', graph: '3,0,1,5,1,0,7,1,2,1', tree: '3,1,2,1,0,1,5',
      minimal: true, marks: [0, 2] },
    { name: 'listed heaviest first (addition order differs)', graph: '4,0,1,0.3,1,2,0.2,2,3,0.1',
      tree: '4,0,1,0.3,1,2,0.2,2,3,0.1', minimal: true, marks: [0, 1, 2] },
    { name: 'heavier of two parallel edges', graph: '3,0,1,5,1,0,7,1,2,1', tree: '3,1,2,1,1,0,7',
      minimal: false, problem: 'Graph edge (0,1:5) is lighter than (1,0:7), the heaviest edge on the ' +
        'tree\u2019s path between its ends. The tree weighs 8; a minimum spanning tree of the graph weighs 6.' },
    { name: 'spanning but not minimum', graph: '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10',
      tree: '4,2,3,8,0,1,10,0,3,13', minimal: false, problem: 'Graph edge (3,1:11) is lighter than (0,3:13)' },
    // Half a unit in the sixth digit per edge would let this one through.
    { name: 'a difference of one in six digits is caught', graph: '3,0,1,100000,1,2,100001,0,2,100001',
      tree: '3,1,2,100001,0,2,100001', minimal: false, problem: 'The tree weighs 200002;' },
    // A tolerance on the totals would let these through: the difference is
    // lost in adding to 1e12, or the totals overflow.
    { name: 'a light edge beside a huge one', graph: '3,0,1,1e+12,1,2,1,1,2,2',
      tree: '3,0,1,1e+12,1,2,2', minimal: false, problem: 'Graph edge (1,2:1) is lighter than (1,2:2)' },
    { name: 'totals that overflow', graph: '3,0,1,1.79769e+308,1,2,1.79769e+308,0,2,1.7e+308',
      tree: '3,0,1,1.79769e+308,1,2,1.79769e+308', minimal: false,
      problem: 'Graph edge (0,2:1.7e+308) is lighter than (0,1:1.79769e+308)' },
    { name: 'weights that differ past six digits, as pasted', graph: '3,0,1,1.0000002,1,2,1,0,2,1.0000001',
      tree: '3,0,1,1.0000002,1,2,1', minimal: false, problem: 'Graph edge (0,2:1.0000001) is lighter' },
    { name: 'tree edge not in the graph', graph: '3,0,1,1,1,2,1', tree: '3,0,1,1,0,2,1',
      minimal: false, problem: 'Tree edge 0,2,1 is not an edge of the graph' },
    { name: 'tree edge with the wrong weight', graph: '3,0,1,1,1,2,1', tree: '3,0,1,1,1,2,2',
      minimal: false, problem: 'Tree edge 1,2,2 is not an edge of the graph' },
    { name: 'one graph edge used twice', graph: '3,0,1,1,1,2,1', tree: '3,0,1,1,1,0,1',
      minimal: false, problem: 'Tree edge 1,0,1 is not an edge' },
    { name: 'a cycle', graph: '3,0,1,1,1,2,1,0,2,1', tree: '3,0,1,1,1,2,1,0,2,1',
      minimal: false, problem: 'Tree edge 0,2,1 closes a cycle' },
    { name: 'a self-loop in the tree', graph: '2,0,1,1,1,1,0', tree: '2,1,1,0,0,1,1',
      minimal: false, problem: 'Tree edge 1,1,0 closes a cycle' },
    { name: 'a component left unspanned', graph: '4,2,3,1,0,1,1', tree: '4,0,1,1',
      minimal: false, problem: 'does not span the graph: graph edge 2,3,1 joins vertices 2 and 3' },
    { name: 'vertex counts differ', graph: '4,0,1,1', tree: '5,0,1,1',
      minimal: false, problem: 'The tree link has 5 vertices but the graph link has 4' },
    { name: 'tree id outside the tree\'s range', graph: '4,0,1,1', tree: '4,0,1,1,0,7,1',
      minimal: false, problem: 'Tree edge 0,7,1 names a vertex outside 0..3' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const check = T.checkTree(graphOf(c.graph), graphOf(c.tree));
      assert.equal(check.minimal, c.minimal, check.verdict);
      if (c.minimal) {
        assert.match(check.verdict, /^Checked: this is a minimum spanning/);
        const marked = check.matches.map((g) => g.index).sort((x, y) => x - y);
        assert.deepEqual(marked, c.marks);
        if (c.components) assert.equal(check.components, c.components);
      } else {
        assert.ok(check.verdict.includes(c.problem), check.verdict);
      }
    });
  }

  await t.test('parallel edges of equal weight: exactly one is marked', () => {
    const check = T.checkTree(graphOf('3,0,1,5,1,0,5,1,2,1'), graphOf('3,1,2,1,0,1,5'));
    assert.equal(check.minimal, true);
    assert.deepEqual(check.matches.map((g) => g.index), [2, 0]);
  });

  await t.test('a directed graph is drawn but not checked', () => {
    const check = T.checkTree(graphOf('2,0,1,5', true), graphOf('2,0,1,5'));
    assert.equal(check.minimal, null);
    assert.match(check.verdict, /^Not checked: the graph is directed/);
    assert.equal(check.matches[0].index, 0);
  });
});

test('forests and components', () => {
  assert.equal(T.isForest(graphOf(SAMPLE_TREE)), true);
  assert.equal(T.isForest(graphOf('4,2,3,1,0,1,1')), true);
  assert.equal(T.isForest(graphOf('3,0,1,1,0,1,2')), false, 'parallel edges');
  assert.equal(T.isForest(graphOf('3,0,1,1,2,2,1')), false, 'self-loop');
  assert.equal(T.isForest(graphOf('4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10')), false);
  assert.deepEqual(T.components(graphOf('5,3,1,1,4,2,1')), { count: 3, of: [0, 1, 2, 1, 2] });
});

test('the transcript\'s total is compared within six-digit rounding', () => {
  const tree = graphOf('3,0,1,1.23457e+06,1,2,1.23457e+06');
  // 1234567 + 1234567 = 2469134, printed 2.46913e+06; the link's rounded
  // weights add up to 2469140.
  assert.equal(T.totalAgrees('2.46913e+06', tree), true);
  assert.equal(T.totalAgrees('2.47e+06', tree), false);
  assert.equal(T.totalAgrees('29', graphOf(SAMPLE_TREE)), true);
  assert.equal(T.totalAgrees('30', graphOf(SAMPLE_TREE)), false);
  assert.equal(T.totalAgrees('oops', graphOf(SAMPLE_TREE)), false);
});

test('a wrong tree comes with a certificate', async (t) => {
  const cases = [
    { name: 'a self-loop is a cycle of one edge', graph: '2,0,1,1,1,1,0', tree: '2,1,1,0,0,1,1',
      kind: 'cycle', edges: [1], vertices: [1, 1], text: 'The tree has a cycle: 1 \u2013 1, through (1,1:0).' },
    { name: 'two parallel edges make a cycle', graph: '2,0,1,1,1,0,2', tree: '2,0,1,1,1,0,2',
      kind: 'cycle', edges: [0, 1], vertices: [1, 0, 1] },
    { name: 'a cycle is reported before a gap', graph: '4,0,1,1,1,0,1,2,3,1', tree: '4,0,1,1,1,0,1',
      kind: 'cycle', edges: [0, 1] },
    { name: 'one vertex left apart', graph: '3,0,1,1,1,2,1', tree: '3,0,1,1',
      kind: 'apart', edges: [1], vertices: [2],
      text: 'The tree does not span the graph: graph edge (1,2:1) joins vertices 1 and 2, but the tree ' +
        'leaves vertex 2 apart from vertex 1.' },
    { name: 'only the split component counts', graph: '5,3,4,1,0,1,1,1,2,1', tree: '5,3,4,1,0,1,1',
      kind: 'apart', edges: [2], vertices: [2] },
    { name: 'the lighter edge and the heaviest on the path', graph: '4,0,1,1,1,2,5,2,3,2,0,3,3',
      tree: '4,0,1,1,1,2,5,2,3,2', kind: 'lighter', edge: 3, heaviest: 1, edges: [0, 1, 2],
      vertices: [0, 1, 2, 3] },
    { name: 'a tree that differs only on ties gets none', graph: '3,0,1,1,1,2,1,0,2,1',
      tree: '3,0,1,1,0,2,1', kind: null },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const g = graphOf(c.graph);
      const check = T.checkTree(g, graphOf(c.tree));
      const cert = T.certificate(g, check.matches.filter((m) => m));
      if (c.kind === null) {
        assert.equal(cert, null);
        assert.equal(check.minimal, true);
        return;
      }
      assert.equal(check.minimal, false);
      assert.deepEqual(check.certificate, cert);
      assert.equal(cert.kind, c.kind);
      const marked = (cert.edges || []).map((e) => e.index).concat(cert.kind === 'apart' ? [cert.edge.index] : []);
      assert.deepEqual(marked.sort(), c.edges);
      if (c.vertices) assert.deepEqual(cert.vertices, c.vertices);
      if (c.edge !== undefined) {
        assert.equal(cert.edge.index, c.edge);
        assert.equal(cert.heaviest.index, c.heaviest);
      }
      if (c.text) assert.ok(cert.text.includes(c.text), cert.text);
    });
  }
});

test('the summary and the verdict, as the page shows them', async (t) => {
  const read = (search, hash) => L.readLink(search, hash || '');
  const cases = [
    { name: 'graph and tree', input: read('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE),
      summary: '4 vertices, 5 edges. Tree: 3 edges, total weight 29.', cls: 'ok' },
    { name: 'a transcript whose total agrees',
      input: Object.assign(read('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE), { printedTotal: '29' }),
      summary: '4 vertices, 5 edges. Tree: 3 edges, total weight 29. The transcript\u2019s total, 29, agrees.',
      cls: 'ok' },
    { name: 'a transcript whose total does not',
      input: Object.assign(read('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE), { printedTotal: '30' }),
      summary: '4 vertices, 5 edges. Tree: 3 edges, total weight 29. The transcript says the total is 30, ' +
        'which does not match the tree link\u2019s weights.', cls: 'ok' },
    // Six-digit weights stand for a range each: near overflow, the sum of
    // the labels and the printed total may fall either side of it.
    { name: 'a printed total whose labels overflow',
      input: Object.assign(read('?u&w&graph=3,1,2,8.98847e+307,0,1,8.98847e+307',
        '#tree=3,1,2,8.98847e+307,0,1,8.98847e+307'), { printedTotal: '1.79769e+308' }),
      summary: '3 vertices, 2 edges. Tree: 2 edges, total weight inf. The transcript\u2019s total, ' +
        '1.79769e+308, agrees.', cls: 'ok' },
    { name: 'a printed inf whose labels do not overflow',
      input: Object.assign(read('?u&w&graph=3,1,2,8.98846e+307,0,1,8.98846e+307',
        '#tree=3,1,2,8.98846e+307,0,1,8.98846e+307'), { printedTotal: 'inf' }),
      summary: '3 vertices, 2 edges. Tree: 2 edges, total weight 1.79769e+308. The transcript\u2019s ' +
        'total, inf, agrees.', cls: 'ok' },
    { name: 'a printed inf that these labels cannot reach',
      input: Object.assign(read('?u&w&graph=3,1,2,8.9e+307,0,1,8.9e+307',
        '#tree=3,1,2,8.9e+307,0,1,8.9e+307'), { printedTotal: 'inf' }),
      summary: '3 vertices, 2 edges. Tree: 2 edges, total weight 1.78e+308. The transcript says the ' +
        'total is inf, which does not match the tree link\u2019s weights.', cls: 'ok' },
    { name: 'the exact weights decide when the input came with the transcript',
      input: Object.assign(read('?u&w&graph=3,0,2,1,1,2,1,0,1,1', '#tree=3,0,1,1,1,2,1'),
        { printedTotal: '2', exactWeights: [1.0000003, 1.0000002, 1.0000001] }),
      summary: '3 vertices, 3 edges. Tree: 2 edges, total weight 2. The transcript\u2019s total, 2, ' +
        'agrees with the exact weights of the input.', cls: 'ok' },
    { name: 'a wrong tree', input: read('?' + SAMPLE_GRAPH, '#tree=4,2,3,8,0,1,10,0,3,13'), cls: 'bad',
      summary: '4 vertices, 5 edges. Tree: 3 edges, total weight 31.' },
    { name: 'a forest alone is drawn as one', input: read('?u&w&graph=4,2,3,1,0,1,1'),
      summary: '4 vertices, 2 edges. It has no cycles, so it is drawn as a forest of 2 trees: total weight 2.',
      asTree: true },
    { name: 'a directed graph', input: read('?d&w&graph=2,0,1,5', '#tree=2,0,1,5'),
      summary: '2 vertices, 1 edge, directed. Tree: 1 edge, total weight 5.', cls: 'unchecked' },
    { name: 'a graph alone', input: read('?' + SAMPLE_GRAPH), summary: '4 vertices, 5 edges.' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const d = T.describe(c.input);
      assert.equal(d.summary, c.summary);
      assert.equal(d.verdict ? d.verdict.cls : undefined, c.cls);
      assert.equal(d.asTree, !!c.asTree);
    });
  }
});

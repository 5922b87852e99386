'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../links.js');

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

test('links in the program\'s layout are read edge by edge', async (t) => {
  const cases = [
    { name: 'sample graph link', query: '?' + SAMPLE_GRAPH, v: 4, directed: false,
      edges: [[3, 1, '11'], [0, 3, '13'], [2, 3, '8'], [1, 2, '12'], [0, 1, '10']] },
    { name: 'without the leading ?', query: 'u&w&graph=' + SAMPLE_TREE, v: 4,
      edges: [[2, 3, '8'], [0, 1, '10'], [3, 1, '11']] },
    { name: 'no edges: trailing comma after V', query: 'u&w&graph=4,', v: 4, edges: [] },
    { name: 'no edges, no comma', query: 'u&w&graph=1', v: 1, edges: [] },
    { name: 'directed flag', query: 'd&w&graph=2,0,1,3', v: 2, directed: true,
      edges: [[0, 1, '3']] },
    // The "+" of an exponent must survive: it is not a form-encoded space.
    { name: 'weights keep their printed text', query: 'u&w&graph=3,0,1,1.23457e+06,1,2,1e-05,0,2,-2.5,2,2,0',
      v: 3, edges: [[0, 1, '1.23457e+06'], [1, 2, '1e-05'], [0, 2, '-2.5'], [2, 2, '0']] },
    { name: 'percent-escapes are decoded', query: 'u&w&graph=2%2C0%2C1%2C1e%2B06', v: 2,
      edges: [[0, 1, '1e+06']] },
    { name: 'parallel edges and a self-loop stay separate', query: 'u&w&graph=2,0,1,5,1,0,7,1,1,2',
      v: 2, edges: [[0, 1, '5'], [1, 0, '7'], [1, 1, '2']] },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const r = L.parseQuery(c.query);
      assert.ok(r.ok, r.error);
      assert.equal(r.graph.vertexCount, c.v);
      assert.equal(r.graph.directed, !!c.directed);
      assert.deepEqual(triples(r.graph), c.edges);
      assert.deepEqual(r.warnings, []);
    });
  }

  await t.test('weights are parsed to their values too', () => {
    const g = L.parseQuery('u&w&graph=3,0,1,1.23457e+06,1,2,1e-05,0,2,-inf').graph;
    assert.deepEqual(g.edges.map((e) => e.weight), [1234570, 0.00001, -Infinity]);
  });
});

test('malformed links are refused with a message that says why', async (t) => {
  const big = 'u&w&graph=2' + ',0,1,1'.repeat(L.MAX_EDGES + 1);
  const cases = [
    ['u&w&graph=4,0,1', '2 numbers are left over'],
    ['u&w&graph=4,0,1,5,2', '1 number is left over'],
    ['u&w&graph=4,0,x,3', 'the vertex id "x" is not a whole number'],
    ['u&w&graph=4,0.5,1,3', 'the vertex id "0.5" is not a whole number'],
    ['u&w&graph=4,0,1,abc', 'the weight "abc" is not a number'],
    ['u&w&graph=4,0,1,nan', 'is not a number (it is NaN)'],
    ['u&w&graph=4,0,1,', 'the weight "" is not a number'],
    ['u&w&graph=4,,1,2', 'the vertex id "" is not a whole number'],
    ['u&w&graph=0,', 'has 0 vertices'],
    ['u&w&graph=-3,', 'vertex count of -3: a graph cannot have a negative number'],
    ['u&w&graph=four,', 'vertex count "four" is not a whole number'],
    ['u&w&graph=', 'no vertex count'],
    ['u&w&graph=100000,', 'has 100000 vertices; this page draws at most 1000'],
    [big, 'this page draws at most 5000'],
    ['foo=bar', 'no "graph=" part'],
    ['w&graph=2,0,1,1', 'undirected ("u") or directed ("d")'],
    ['u&d&w&graph=2,0,1,1', 'both "u" (undirected) and "d" (directed)'],
    ['u&graph=2,0,1,1', 'lacks the "w" flag'],
    ['u&w&graph=2,&graph=2,', '"graph=" twice'],
    ['u&w&graph=2,0,1,%E0%A4%A', 'broken %-escape'],
  ];
  for (const [query, expected] of cases) {
    await t.test(query.length > 60 ? query.slice(0, 60) + '...' : query, () => {
      const r = L.parseQuery(query);
      assert.equal(r.ok, false);
      assert.ok(r.error.includes(expected), r.error);
    });
  }

  await t.test('an empty query is no error, just nothing to draw', () => {
    const r = L.parseQuery('?');
    assert.equal(r.ok, false);
    assert.equal(r.empty, true);
    assert.equal(r.error, null);
  });

  await t.test('markup in a link comes back as plain text in the message', () => {
    const r = L.parseQuery('u&w&graph=%3Cb%3Ehi%3C/b%3E,');
    assert.ok(r.error.includes('"<b>hi</b>"'), r.error);
  });
});

test('ids outside 0..V-1 are left out with a warning', () => {
  // What kruskal prints after "4 0 6" and "0 -1 ..." cannot happen (a
  // negative id ends input), but a hand-made link can hold one.
  const r = L.parseQuery('u&w&graph=4,4,0,6,0,1,10,2,-1,3');
  assert.ok(r.ok);
  assert.deepEqual(triples(r.graph), [[0, 1, '10']]);
  assert.deepEqual(r.graph.skipped.map((e) => e.index), [0, 2]);
  assert.equal(r.warnings.length, 2);
  assert.match(r.warnings[0], /Edge 1 .*\(4,0,6\) names vertex 4, outside 0\.\.3/);
  assert.match(r.warnings[1], /names vertex -1/);
});

test('unknown parts of the address are ignored with a warning', () => {
  const r = L.readAddress('?u&w&x=1&graph=2,0,1,1', '#tree=2,0,1,1&zoom');
  assert.ok(r.ok);
  assert.equal(r.warnings.length, 2);
  assert.match(r.warnings[0], /unknown part "x=1"/);
  assert.match(r.warnings[1], /fragment has an unknown part "zoom"/);
});

test('the page address gives the graph and the tree', async (t) => {
  await t.test('query and #tree= fragment', () => {
    const r = L.readAddress('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE);
    assert.ok(r.ok);
    assert.equal(r.graph.edges.length, 5);
    assert.deepEqual(triples(r.tree), [[2, 3, '8'], [0, 1, '10'], [3, 1, '11']]);
  });
  await t.test('query alone: no tree', () => {
    const r = L.readAddress('?' + SAMPLE_GRAPH, '');
    assert.ok(r.ok);
    assert.equal(r.tree, null);
  });
  await t.test('fragment alone is drawn as the graph', () => {
    const r = L.readAddress('', '#tree=' + SAMPLE_TREE);
    assert.ok(r.ok);
    assert.equal(r.tree, null);
    assert.equal(r.graph.edges.length, 3);
  });
  await t.test('nothing at all', () => {
    const r = L.readAddress('', '');
    assert.equal(r.ok, false);
    assert.equal(r.empty, true);
  });
  await t.test('a bad tree spoils the whole view', () => {
    const r = L.readAddress('?' + SAMPLE_GRAPH, '#tree=4,0,1');
    assert.equal(r.ok, false);
    assert.match(r.error, /tree link lists 2 numbers/);
  });
});

const TRANSCRIPT = `main(): Building MST from graph with edges:
printAllEdges():
(3,1:11)
(0,3:13)
(2,3:8)
(1,2:12)
(0,1:10)

https://viewer.invalid/index.html?${SAMPLE_GRAPH}

UnionFind: created with 4 elements
MST building priority queue
(3,1:11)

MST Edge list is: 
(2,3:8)
(0,1:10)
(3,1:11)
Total weight = 29
https://viewer.invalid/index.html?u&w&graph=${SAMPLE_TREE}
`;

test('pasted text: the links are found in it', async (t) => {
  await t.test('a whole transcript gives graph, tree and printed total', () => {
    const r = L.readPasted(TRANSCRIPT);
    assert.ok(r.ok, r.error);
    assert.equal(r.graph.edges.length, 5);
    assert.equal(r.tree.edges.length, 3);
    assert.equal(r.printedTotal, '29');
    assert.deepEqual(r.warnings, []);
  });
  await t.test('one page address carrying its own #tree=', () => {
    const r = L.readPasted('see file:///x/index.html?' + SAMPLE_GRAPH + '#tree=' + SAMPLE_TREE + ' there');
    assert.ok(r.ok, r.error);
    assert.equal(r.tree.edges.length, 3);
  });
  await t.test('a bare query with no address in front', () => {
    const r = L.readPasted('  ' + SAMPLE_GRAPH + '\n');
    assert.ok(r.ok, r.error);
    assert.equal(r.tree, null);
  });
  await t.test('three links: the first two are used, with a note', () => {
    const r = L.readPasted(TRANSCRIPT + '\n?u&w&graph=1,\n');
    assert.ok(r.ok);
    assert.equal(r.tree.edges.length, 3);
    assert.match(r.warnings[0], /holds 3 links; the first two are drawn/);
  });
  await t.test('no link at all', () => {
    const r = L.readPasted('Total weight = 29\n<script>x</script>');
    assert.equal(r.ok, false);
    assert.match(r.error, /No viewer link found/);
  });
  await t.test('a bad tree link in the text is reported as the tree\'s', () => {
    const r = L.readPasted(TRANSCRIPT.replace(SAMPLE_TREE, '4,2,3'));
    assert.equal(r.ok, false);
    assert.match(r.error, /^The tree link lists 2 numbers/);
  });
});


test('the program\'s own input is read as the program reads it', async (t) => {
  const cases = [
    { name: 'the sample: the link lists the newest edge first',
      input: '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1',
      value: '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10' },
    { name: 'any whitespace, numbers written as the program prints them',
      input: '3\n0 1 1234567\t1 2 0.00001\n +2 0 -2.50 -1 -1 -1\n', value: '3,2,0,-2.5,1,2,1e-05,0,1,1.23457e+06' },
    { name: 'repeated pairs, self-loops and ids out of range are all kept',
      input: '3 0 1 5 1 0 7 2 2 1 0 3 6 -1 -1 -1', value: '3,0,3,6,2,2,1,1,0,7,0,1,5' },
    { name: 'either id negative ends the input; what follows is ignored',
      input: '3 0 1 5 2 -2 0 1 2 9', value: '3,0,1,5',
      warning: 'The 3 number(s) after the ending triple are ignored' },
    { name: 'no edges', input: '4 -1 -1 -1', value: '4,' },
    { name: 'the ending triple may lack its weight', input: '2 0 1 3 -1 -1', value: '2,0,1,3' },
    { name: 'no ending triple', input: '2 0 1 3 1 0', value: '2,0,1,3',
      warning: 'does not end with a negative id (such as -1 -1 -1); the program would wait for more. The last 2 number(s)' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const r = L.parseProgramInput(c.input);
      assert.ok(r.ok, r.error);
      assert.equal(r.value, c.value);
      if (c.warning) assert.ok(r.warnings[0].includes(c.warning), r.warnings[0]);
      else assert.deepEqual(r.warnings, []);
    });
  }

  const errors = [
    ['x 0 1 1 -1 -1 -1', 'Token 1 of the input, "x", is not a whole number (the vertex count)'],
    ['3 0 1.5 1 -1 -1 -1', 'Token 3 of the input, "1.5", is not a whole number (a vertex id)'],
    ['3 0 1 ten -1 -1 -1', 'Token 4 of the input, "ten", is not a number (a weight)'],
    ['3 0 1 1e999 -1 -1 -1', 'is not a number within the range of a double'],
    ['3 0 3000000000 1 -1 -1 -1', '"3000000000", is not a whole number'],
    ['   ', 'The input is empty.'],
  ];
  for (const [input, message] of errors) {
    await t.test('refused: ' + input, () => {
      const r = L.parseProgramInput(input);
      assert.equal(r.ok, false);
      assert.ok(r.error.includes(message), r.error);
    });
  }

  await t.test('pasted input becomes the graph; pasted output still wins', () => {
    const r = L.readPasted('4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1\n');
    assert.ok(r.ok, r.error);
    assert.equal(r.fromInput, true);
    assert.equal(L.graphQuery(r.graph), SAMPLE_GRAPH);
    assert.equal(r.tree, null);
    // A transcript opens with the sample input in its greeting.
    assert.equal(L.readPasted('Test with : 4 0 1 10 -1 -1 -1\n' + TRANSCRIPT).fromInput, undefined);
  });
});

test('"copy as input" gives the line that prints the same graph link', async (t) => {
  const cases = [
    ['u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10', '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1', 0],
    ['u&w&graph=3,0,3,6,2,2,1,1,0,7,0,1,1.23457e+06', '3 0 1 1.23457e+06 1 0 7 2 2 1 0 3 6 -1 -1 -1', 0],
    ['u&w&graph=4,', '4 -1 -1 -1', 0],
    // A hand-made link may hold a negative id, which cannot be typed.
    ['u&w&graph=3,2,-1,3,0,1,1', '3 0 1 1 -1 -1 -1', 1],
  ];
  for (const [query, line, leftOut] of cases) {
    await t.test(query, () => {
      const p = L.toProgramInput(L.parseQuery(query).graph);
      assert.equal(p.line, line);
      assert.equal(p.leftOut, leftOut);
      if (leftOut === 0) assert.equal('u&w&graph=' + L.parseProgramInput(p.line).value, query);
    });
  }
});

test('the step in the fragment', async (t) => {
  await t.test('read beside the tree, or alone', () => {
    assert.equal(L.readAddress('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE + '&step=2').step, 2);
    assert.equal(L.readAddress('?' + SAMPLE_GRAPH, '#step=7').step, 7);
    assert.equal(L.readAddress('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE).step, null);
    assert.equal(L.readPasted('x/index.html?' + SAMPLE_GRAPH + '#step=4').step, 4);
  });
  await t.test('a step that is not a count is ignored with a warning', () => {
    const r = L.readAddress('?' + SAMPLE_GRAPH, '#step=-1');
    assert.equal(r.step, null);
    assert.match(r.warnings[0], /unknown part "step=-1"/);
  });
  await t.test('written back with the other parts kept, step 0 as none', () => {
    assert.equal(L.fragmentWithStep('#tree=4,&step=3', 7), 'tree=4,&step=7');
    assert.equal(L.fragmentWithStep('step=3&tree=4,', 0), 'tree=4,');
    assert.equal(L.fragmentWithStep('', 2), 'step=2');
  });
});

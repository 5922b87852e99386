'use strict';
// The two links as one: which kept link joins a link opened alone, which
// of the two is the tree, what the page says, the field for the other
// link, and the kept list's text.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const Pairing = require('../../../core/pairing.js');

function graphOf(value, directed) {
  const r = L.parseGraphValue(value, 'graph link', !!directed);
  assert.ok(r.ok, r.error);
  return r.graph;
}

// The sample's two links, as the program prints them.
const GRAPH = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';
// Another run's tree on four vertices: (0,2:5) is no edge of the sample.
const OTHER_TREE = '4,0,2,5,2,3,8,1,3,2';
const AT = new Date(2026, 11, 21, 12, 3).getTime();
const NOW = new Date(2026, 11, 21, 12, 5).getTime();
const kept = (value, at, directed) => ({ value, directed: !!directed, at: at || AT });

test('a tree fits a graph: a forest on as many vertices, every edge one of the graph\u2019s', () => {
  const cases = [
    [GRAPH, TREE, true, ''],
    // The tree link's edges may come either way round.
    [GRAPH, '4,3,2,8,1,0,10,1,3,11', true, ''],
    // A forest that spans less still fits: the check says what is wrong with it.
    [GRAPH, '4,2,3,8', true, ''],
    [GRAPH, '5,2,3,8,0,1,10,3,1,11', false, 'vertices'],
    [GRAPH, OTHER_TREE, false, 'edge'],
    // The same ends with another weight are another edge.
    [GRAPH, '4,2,3,9,0,1,10,3,1,11', false, 'edge'],
    // A pair the graph has once cannot be in the tree twice.
    ['3,0,1,1,1,2,2', '3,0,1,1,1,0,1', false, 'cycle'],
    [GRAPH, '4,2,3,8,3,2,8', false, 'cycle'],
    [GRAPH, '4,2,3,8,0,7,1', false, 'outside'],
    // An edgeless tree only for a graph with no edge but self-loops.
    [GRAPH, '4,', false, 'empty'],
    ['2,1,1,3', '2,', true, ''],
  ];
  for (const [g, t, ok, reason] of cases) {
    const f = Pairing.fits(graphOf(g), graphOf(t));
    assert.equal(f.ok, ok, g + ' / ' + t);
    assert.equal(f.reason, reason, g + ' / ' + t);
  }
  assert.equal(Pairing.fits(graphOf(GRAPH, true), graphOf(TREE, true)).reason, 'directed');
});

test('a link opened alone joins the newest kept link that fits it, in either order', () => {
  const cases = [
    // The graph link first, then the tree link: the tree is opened now.
    { opened: TREE, kept: [kept(GRAPH)], openedIs: 'tree', graph: GRAPH, tree: TREE,
      text: 'Graph from the link opened at 12:03, joined with this tree link.' },
    { opened: GRAPH, kept: [kept(TREE)], openedIs: 'graph', graph: GRAPH, tree: TREE,
      text: 'Tree from the link opened at 12:03, joined with this graph link.' },
    // The newest that fits wins; links that do not fit are passed over.
    { opened: GRAPH, kept: [kept('3,0,1,1'), kept(OTHER_TREE), kept(TREE, AT - 60000),
      kept('4,2,3,8', AT - 120000)], openedIs: 'graph', tree: TREE,
      text: 'Tree from the link opened at 12:02, joined with this graph link.' },
    // A graph that is a tree itself: both links hold the same edges, and
    // the graph link is the one whose replay lists the other's order.
    { opened: '3,0,1,3,1,2,5', kept: [kept('3,1,2,5,0,1,3')], openedIs: 'tree',
      graph: '3,1,2,5,0,1,3', tree: '3,0,1,3,1,2,5',
      text: 'Graph from the link opened at 12:03, joined with this tree link.' },
    { opened: '3,1,2,5,0,1,3', kept: [kept('3,0,1,3,1,2,5')], openedIs: 'graph',
      graph: '3,1,2,5,0,1,3', tree: '3,0,1,3,1,2,5',
      text: 'Tree from the link opened at 12:03, joined with this graph link.' },
    // A link from another day says which.
    { opened: TREE, kept: [kept(GRAPH, new Date(2026, 11, 20, 9, 30).getTime())],
      openedIs: 'tree', text: 'Graph from the link opened at 09:30 on 20 Dec, joined with this tree link.' },
  ];
  for (const c of cases) {
    const p = Pairing.pairWithKept(graphOf(c.opened), c.kept, NOW);
    assert.equal(p.joined, true, c.text);
    assert.equal(p.openedIs, c.openedIs);
    if (c.graph) assert.equal(p.graph.value, c.graph);
    if (c.tree) assert.equal(p.tree.value, c.tree);
    assert.equal(p.text, c.text);
  }
});

test('a page showing one link offers the other when it is opened later elsewhere', () => {
  const tree = Pairing.pairWithKept(graphOf(GRAPH), [kept(TREE)], NOW);
  assert.equal(Pairing.offerText(tree, NOW), 'This graph\u2019s tree link was opened at 12:03 in another tab.');
  const graph = Pairing.pairWithKept(graphOf(TREE), [kept(GRAPH)], NOW);
  assert.equal(Pairing.offerText(graph, NOW), 'This tree\u2019s graph link was opened at 12:03 in another tab.');
  assert.equal(Pairing.takenText(tree, NOW), 'Tree from the link opened at 12:03 in another tab.');
  assert.equal(Pairing.takenText(graph, NOW), 'Graph from the link opened at 12:03 in another tab.');
});

test('a link with no other half joins nothing, and says why only when a tree link does not fit', () => {
  const cases = [
    // Nothing kept, the same link again, another vertex count, a broken entry.
    [GRAPH, [], ''],
    [GRAPH, [kept(GRAPH)], ''],
    [GRAPH, [kept('3,0,1,1,1,2,2')], ''],
    [GRAPH, [kept('4,x')], ''],
    // Two graphs of four vertices, neither a forest: unrelated runs, nothing to say.
    [GRAPH, [kept('4,0,1,1,1,2,1,2,0,1')], ''],
    // A directed link has no tree here.
    [GRAPH, [kept(TREE, AT, true)], ''],
    // Another run's tree on as many vertices: it is named, with the edge that is not the graph's.
    [GRAPH, [kept(OTHER_TREE)], 'The link opened at 12:03 has 4 vertices, as this graph has, but ' +
      'it is not this graph\u2019s tree: its edge (0,2:5) is not an edge of this graph.'],
    [OTHER_TREE, [kept(GRAPH)], 'This link has 4 vertices, as the link opened at 12:03 has, but ' +
      'it is not that graph\u2019s tree: its edge (0,2:5) is not an edge of that graph.'],
  ];
  for (const [opened, list, text] of cases) {
    const p = Pairing.pairWithKept(graphOf(opened), list, NOW);
    assert.equal(p.joined, false, JSON.stringify(list));
    assert.equal(p.text, text);
  }
});

test('the field joins a pasted link, either one, with the graph shown, or says why not', () => {
  const cases = [
    [GRAPH, 'file:///x/index.html?u&w&graph=' + TREE, true, 'Tree from the pasted link, joined with this graph.'],
    [TREE, '  ?u&w&graph=' + GRAPH + '\n', true, 'Graph from the pasted link, joined with this tree.'],
    // The whole output: its first link is the graph's.
    [TREE, 'printAllEdges ...\n?u&w&graph=' + GRAPH + '\nMST ...\n?u&w&graph=' + TREE, true,
      'Graph from the pasted link, joined with this tree.'],
    [GRAPH, '4 0 1 10 -1 -1 -1', false, /^No link in the pasted text/],
    [GRAPH, '?u&w&graph=4,0,1', false, /^The pasted link lists 2 numbers/],
    [GRAPH, '?u&w&graph=' + GRAPH, false, 'The pasted link is the one shown: paste the other one.'],
    [GRAPH, '?u&w&graph=5,0,1,1', false, 'Not joined: the pasted link has 5 vertices and this ' +
      'graph 4, so they are not from the same run.'],
    [GRAPH, '?u&w&graph=' + OTHER_TREE, false, /^Not joined: the pasted link has 4 vertices, as this graph has, but it is not this graph\u2019s tree: its edge \(0,2:5\) is not an edge of this graph\.$/],
    [GRAPH, '?u&w&graph=4,0,1,1,1,2,1,2,0,1', false, /^Not joined: neither is a tree of the other/],
    [GRAPH, '?d&w&graph=' + TREE, false, 'Not joined: only undirected graphs have a tree here.'],
  ];
  for (const [shown, pasted, joined, text] of cases) {
    const p = Pairing.joinPasted(graphOf(shown), pasted);
    assert.equal(p.joined, joined, pasted);
    if (typeof text === 'string') assert.equal(p.text, text);
    else assert.match(p.text, text);
    if (joined) assert.deepEqual([p.graph.value, p.tree.value], [GRAPH, TREE]);
  }
});

test('the kept links: newest first, each once, a few, and nothing but links read back', () => {
  let list = [];
  for (let i = 0; i < Pairing.KEPT + 3; i++) list = Pairing.keep(list, { value: '2,0,1,' + i, directed: false }, i);
  assert.equal(list.length, Pairing.KEPT);
  assert.equal(list[0].value, '2,0,1,' + (Pairing.KEPT + 2));
  list = Pairing.keep(list, { value: '2,0,1,5', directed: false }, 99);
  assert.deepEqual(list.slice(0, 2).map((k) => [k.value, k.at]), [['2,0,1,5', 99], ['2,0,1,12', 12]]);
  assert.equal(list.filter((k) => k.value === '2,0,1,5').length, 1);
  // A link too long to keep leaves the list as it was.
  assert.deepEqual(Pairing.keep(list, { value: '9,' + '0,1,1,'.repeat(40000), directed: false }, 100), list);
  assert.deepEqual(Pairing.readKept(JSON.stringify(list)), list);
  for (const text of [null, '', 'not json', '{"value":"2,"}', '[1,{"value":"2,","at":"x"}]']) {
    assert.deepEqual(Pairing.readKept(text), [], String(text));
  }
  assert.deepEqual(Pairing.readKept('[{"value":"2,","directed":false,"at":1},{"value":2}]'),
    [{ value: '2,', directed: false, at: 1 }]);
});

test('a kept link joins only where one link\u2019s replay gives the other, up to ties', () => {
  // The sample again with (0,2:1) added: its replay chooses (0,2:1), so
  // the first run's tree is not this run's.
  const RERUN = '4,0,2,1,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
  // A graph the sample's tree fits, whose replay gives another tree.
  const SIBLING = '4,2,3,8,0,1,10,3,1,11,1,2,9';
  // Three edges of weight 1 in a triangle: any two of them are a tree up to ties.
  const TRIANGLE = '3,0,1,1,1,2,1,0,2,1';
  const cases = [
    { opened: RERUN, kept: [kept(TREE), kept(GRAPH, AT - 60000)], joined: false,
      text: 'The link opened at 12:03 is a forest of the edges of this graph, but not the tree ' +
        'this graph\u2019s replay gives (the replay chooses (0,2:1), which it does not have), so ' +
        'the two are not joined.' },
    // Tree 1 after graph 1 and graph 2: graph 2 is newer, but only graph 1 gives the tree.
    { opened: TREE, kept: [kept(SIBLING), kept(GRAPH, AT - 60000)], joined: true,
      graph: GRAPH, text: 'Graph from the link opened at 12:02, joined with this tree link.' },
    { opened: TREE, kept: [kept(SIBLING)], joined: false,
      text: 'This link is a forest of the edges of the link opened at 12:03, but not the tree ' +
        'that graph\u2019s replay gives (the replay chooses (1,2:9), which it does not have), so ' +
        'the two are not joined.' },
    // A tree out of the builder's order is not a tree link of that graph.
    { opened: '4,0,1,10,2,3,8,3,1,11', kept: [kept(GRAPH)], joined: false,
      text: 'This link is a forest of the edges of the link opened at 12:03, but not the tree ' +
        'that graph\u2019s replay gives (it lists (0,1:10) before the lighter (2,3:8), but the ' +
        'tree builder takes the lighter first), so the two are not joined.' },
    // Up to ties: the replay chooses (0,1:1) and (1,2:1), the program may have taken (0,2:1).
    { opened: '3,0,2,1,1,2,1', kept: [kept(TRIANGLE)], joined: true, graph: TRIANGLE },
    { opened: '3,1,2,1,0,2,1', kept: [kept(TRIANGLE)], joined: true, graph: TRIANGLE },
    // ... but an exact replay wins over a tie, even an older one.
    { opened: '3,0,1,1,1,2,1', kept: [kept('3,1,2,1,0,1,1,0,2,1'), kept(TRIANGLE, AT - 60000)],
      joined: true, graph: TRIANGLE },
  ];
  for (const c of cases) {
    const p = Pairing.pairWithKept(graphOf(c.opened), c.kept, NOW);
    assert.equal(p.joined, c.joined, c.opened + ' with ' + c.kept.map((k) => k.value));
    if (c.graph) assert.equal(p.graph.value, c.graph);
    if (c.text) assert.equal(p.text, c.text);
  }
  assert.equal(Pairing.gives(graphOf(TRIANGLE), graphOf('3,0,1,1,1,2,1')), 'exact');
  assert.equal(Pairing.gives(graphOf(TRIANGLE), graphOf('3,2,0,1,1,2,1')), 'ties');
  assert.equal(Pairing.gives(graphOf(RERUN), graphOf(TREE)), '');
});

test('where the links cannot tell how they go together, the link is shown alone and the join asked', () => {
  const cases = [
    // An edgeless link is a run of its own, and the tree of a graph of self-loops.
    { opened: '3,', kept: '3,0,0,5,2,2,1', graph: '3,0,0,5,2,2,1', text: 'This link has no ' +
      'edge, so it is shown as a graph of its own, though it is also the tree link of the link ' +
      'opened at 12:03, whose edges are all self-loops.' },
    // A forest whose two links each list its edges in the order the other's replay takes.
    { opened: '5,1,0,0,2,1,1,4,1,2,3,0,2', kept: '5,1,0,0,2,1,1,3,0,2,4,1,2',
      graph: '5,1,0,0,2,1,1,3,0,2,4,1,2', text: 'This link and the link opened at 12:03 hold ' +
      'the same edges, and each one\u2019s replay takes them in the other\u2019s order, so either ' +
      'could be the graph link: this one is shown as the graph.' },
  ];
  for (const c of cases) {
    const p = Pairing.pairWithKept(graphOf(c.opened), [kept(c.kept)], NOW);
    assert.equal(p.joined, false, c.opened);
    assert.equal(p.text, c.text);
    assert.equal(p.offer.ask, 'Is this the tree link of the link opened at 12:03?');
    assert.deepEqual([p.offer.graph.value, p.offer.tree.value, p.offer.openedIs],
      [c.graph, c.opened, 'tree']);
    assert.equal(p.offer.text, 'Graph from the link opened at 12:03, joined with this tree link.');
  }
  // The graph of self-loops opened after the edgeless link joins it: it is the graph.
  const loops = Pairing.pairWithKept(graphOf('3,0,0,5,2,2,1'), [kept('3,')], NOW);
  assert.equal(loops.joined, true);
  assert.equal(loops.openedIs, 'graph');
});

test('identical links are one graph and its own tree; a stored time out of range is no link', () => {
  const same = Pairing.joinPasted(graphOf('2,0,1,5'), '?u&w&graph=2,0,1,5');
  assert.equal(same.joined, true);
  assert.deepEqual([same.graph.value, same.tree.value], ['2,0,1,5', '2,0,1,5']);
  assert.equal(same.text, 'The pasted link is the same as this one, and it is this graph\u2019s ' +
    'tree too (its replay chooses every edge, in link order): joined with itself.');
  assert.deepEqual(Pairing.readKept('[{"value":"2,","directed":false,"at":1e300},' +
    '{"value":"3,","directed":false,"at":-8.64e15}]'), [{ value: '3,', directed: false, at: -8.64e15 }]);
  const far = Pairing.pairWithKept(graphOf(TREE), [kept(GRAPH, 1e300)], NOW);
  assert.equal(far.text, 'Graph from the link opened at an unknown time, joined with this tree link.');
});

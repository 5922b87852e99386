'use strict';
// The export writers' text, and what other tools read back from it:
// JavaScript's JSON reader, networkx (Debian's python3) for GraphML, GEXF
// and JSON, and Graphviz's dot and neato -n for DOT.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const L = require('../../../core/links.js');
const LinkWriter = require('../../../core/linkwriter.js');
const E = require('../../../editing/exports.js');

function graphOf(query) {
  const r = L.parseQuery(query);
  assert.ok(r.ok, r.error);
  return r.graph;
}

// A weight of -0, two weights whose sum overflows, a repeated pair, a
// self-loop and an edge to vertex 7, outside 0..2.
const QUERY = 'u&w&graph=3,0,7,4,2,2,1,1,2,8.98847e+307,0,1,8.98847e+307,0,1,-0';
const GRAPH = graphOf(QUERY);
const OPTIONS = { chosen: [3, 2], positions: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 50, y: 80 }],
  link: QUERY };

test('each writer puts every edge, the exact weights and the tree in its own terms', () => {
  const has = {
    graphml: [
      '    <data key="treeWeight">Infinity</data>',
      '    <edge id="e4" source="0" target="1">\n      <data key="weight">-0</data>\n      <data key="label">-0</data>\n      <data key="link">5</data>',
      '    <edge id="e3" source="0" target="1">\n      <data key="weight">8.98847e+307</data>\n      <data key="label">8.98847e+307</data>\n      <data key="tree">true</data>\n      <data key="choice">1</data>',
      '    <node id="7">\n      <data key="vlabel">7</data>\n      <data key="outside">true</data>\n    </node>',
      '    <desc>The tree has 2 edges of total weight inf.</desc>'],
    gexf: [
      '<edge id="4" source="0" target="1" weight="-0" label="-0">',
      '<edge id="2" source="1" target="2" weight="8.98847e+307" label="8.98847e+307"><attvalues><attvalue for="tree" value="true"/><attvalue for="choice" value="2"/>',
      '<node id="7" label="7"><attvalues><attvalue for="outside" value="true"/></attvalues></node>'],
    dot: [
      '  graph [graphLink="?' + QUERY + '"];',
      '  "7" [label="7", pos="0,-160", style=dashed, outside=true];',
      '  "0" -- "1" [label="-0", link=5, tree=false];',
      '  "1" -- "2" [label="8.98847e+307", link=3, tree=true, choice=2, penwidth=3, style=bold'],
    json: ['"weight": -0.0,', '"treeWeight": "Infinity",', '"treeWeightLabel": "inf",'],
    svg: ['total weight inf', '>-0</text>', 'Not drawn (a vertex outside 0..2): (0,7:4).'],
  };
  for (const f of E.FORMATS) {
    const text = f.write(GRAPH, OPTIONS);
    for (const piece of has[f.id]) assert.ok(text.includes(piece), f.id + ' lacks ' + piece + '\n' + text);
    assert.ok(!/\bnull\b|NaN|\bINF\b/.test(text), f.id + ' writes null, NaN or INF');
  }
  const doc = JSON.parse(E.toJSON(GRAPH, OPTIONS));
  assert.ok(Object.is(doc.links[4].weight, -0));
  assert.equal(Number(doc.graph.treeWeight), Infinity);
  assert.deepEqual(doc.links.filter((l) => l.tree).map((l) => [l.key, l.choice]), [[2, 2], [3, 1]]);
});

test('the tree marked is the tree link\'s when each of its edges is the graph\'s, else the replay\'s', () => {
  const g = (index) => ({ index });
  const cases = [
    ['the tree link', [1, 0], [g(2), g(0)], [2, 0]],
    ['a tree link with an edge the graph lacks', [1, 0], [g(2), null], [1, 0]],
    ['no tree link', [1, 0], null, [1, 0]],
    ['an empty tree link', [1, 0], [], [1, 0]],
    ['a directed graph, not replayed', null, [g(2), null], [2]],
    ['nothing', null, null, []],
  ];
  for (const [name, replayed, matches, want] of cases) assert.deepEqual(E.markedTree(replayed, matches), want, name);
});

// Debian's networkx lives with Debian's python, whatever python3 is first on PATH.
const PYTHON = '/usr/bin/python3';
const READ_BACK = `
import json, math, sys
import networkx as nx
from networkx.readwrite import json_graph
out = {}
for name, g in (("graphml", nx.read_graphml(sys.argv[1], node_type=int)),
                ("gexf", nx.read_gexf(sys.argv[2], node_type=int)),
                ("json", json_graph.node_link_graph(json.load(open(sys.argv[3]))))):
    zero = [d["weight"] for a, b, d in g.edges(data=True) if d["label"] == "-0"][0]
    total = g.graph.get("treeWeight")
    out[name] = {"nodes": sorted(g.nodes()), "edges": g.number_of_edges(),
                 "negativeZero": math.copysign(1, zero) < 0,
                 "total": None if total is None else repr(float(total))}
print(json.dumps(out))
`;

function tempFiles(texts) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kruskal-exports-'));
  return Object.entries(texts).map(([name, text]) => {
    const file = path.join(dir, name);
    fs.writeFileSync(file, text);
    return file;
  });
}

test('networkx reads -0 and an overflowing total back exactly', { skip: !fs.existsSync(PYTHON) && 'no ' + PYTHON }, () => {
  const files = tempFiles({ 'g.graphml': E.toGraphML(GRAPH, OPTIONS), 'g.gexf': E.toGEXF(GRAPH, OPTIONS),
    'g.json': E.toJSON(GRAPH, OPTIONS) });
  const r = spawnSync(PYTHON, ['-c', READ_BACK, ...files], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  const read = JSON.parse(r.stdout);
  for (const name of ['graphml', 'gexf', 'json']) {
    assert.deepEqual(read[name].nodes, [0, 1, 2, 7], name);
    assert.equal(read[name].edges, 5, name);
    assert.equal(read[name].negativeZero, true, name + ' keeps the sign of -0');
  }
  assert.equal(read.graphml.total, 'inf');
  assert.equal(read.json.total, 'inf');
});

function run(tool, args, input) {
  return spawnSync(tool, args, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
}

// Graphviz takes no line or quoted string past about 16 K characters, and a
// longer comment empties its output without a word: a graph link of tens of
// kilobytes must come through whole. dot would lay the largest graph out for
// minutes, so it reads a graph whose link is long for its ids out of range;
// neato -n (the same reader, with the positions given) reads the largest.
test('Graphviz reads the DOT file whole, at the largest size and with ids out of range',
  { skip: run('dot', ['-V']).error && 'no dot' }, () => {
    const edges = [];
    for (let i = 0; i < L.MAX_EDGES; i++) edges.push((i * 7) % 1000 + ',' + (i * 13 + 1) % 1000 + ',' + (i % 97) + '.123456');
    const far = [];
    for (let i = 0; i < 600; i++) far.push((2147483647 - i) + ',' + (2147482647 - i) + ',-1.23457e-300');
    const ring = (n) => Array.from({ length: n }, (_, v) => ({ x: 400 * Math.cos(v), y: 400 * Math.sin(v) }));
    const cases = [
      ['1000 vertices, 5000 edges', graphOf('u&w&graph=1000,' + edges.join(',')), ring(1000), 1000, 5000, ['neato']],
      ['600 edges between ids out of range', graphOf('u&w&graph=1,' + far.join(',')), ring(1), 1201, 600,
        ['dot', 'neato']],
      ['the small graph', GRAPH, OPTIONS.positions, 4, 5, ['dot', 'neato']],
    ];
    for (const [name, graph, positions, nodes, edgeCount, tools] of cases) {
      const link = LinkWriter.graphQuery(graph);
      const dot = E.toDOT(graph, { chosen: [0], positions, link });
      for (const line of dot.split('\n')) assert.ok(line.length < 16000, name + ': a line of ' + line.length);
      for (const tool of tools) {
        const r = run(tool, tool === 'neato' ? ['-n', '-Tcanon'] : ['-Tcanon'], dot);
        const what = name + ', ' + tool;
        assert.equal(r.status, 0, what + ': ' + r.stderr);
        assert.equal(r.stderr, '', what);
        // canon writes each vertex and edge on a line of its own, and the link whole.
        assert.equal((r.stdout.match(/^\t-?\d+\t\[/gm) || []).length, nodes, what);
        assert.equal((r.stdout.match(/^\t-?\d+ -- -?\d+\t\[/gm) || []).length, edgeCount, what);
        assert.ok(r.stdout.replace(/\\\n/g, '').includes('graphLink="?' + link + '"'), what);
        if (tool === 'neato') assert.equal((r.stdout.match(/^\t\tpos="/gm) || []).length, nodes, what + ': every vertex placed');
      }
    }
  });

test('the SVG and the PNG say what they show the same way: the tree, or the step', () => {
  const sample = graphOf('u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10');
  const tree = E.caption(sample, { chosen: [2, 4, 0] }, null);
  assert.deepEqual(tree, ['Graph with 4 vertices and 5 edges, with its minimum spanning tree.',
    'Thick solid edges: the minimum spanning tree, total weight 29; #k after a weight: the k-th edge chosen.']);
  // The SVG writes exactly these lines under its picture.
  const svg = E.toSVG(sample, { chosen: [2, 4, 0] });
  assert.deepEqual(Array.from(svg.matchAll(/<text class="note"[^>]*>([^<]*)<\/text>/g), (m) => m[1]), tree);
  const e = sample.edges;
  const cases = [
    [{ step: 0, steps: 5, popped: null, chosen: false, treeSize: 0, total: 0 },
      ['Graph with 4 vertices and 5 edges, at step 0 of 5 of the replay: nothing is popped yet.']],
    [{ step: 2, steps: 5, popped: e[4], chosen: true, treeSize: 2, total: 18 },
      ['Graph with 4 vertices and 5 edges, at step 2 of 5 of the replay: popped (0,1:10), chosen.',
        'Thick solid edges: chosen so far (2 edges, total weight 18); dashed edges: skipped; a halo and ' +
        'a bold label: the edge just popped.']],
    [{ step: 4, steps: 5, popped: e[3], chosen: false, treeSize: 3, total: 29 },
      [/at step 4 of 5 of the replay: popped \(1,2:12\), skipped\.$/, /^Thick solid edges: chosen so far \(3 edges, total weight 29\)/]],
  ];
  for (const [at, want] of cases) {
    const lines = E.caption(sample, {}, at);
    assert.equal(lines.length, want.length);
    want.forEach((w, i) => (typeof w === 'string' ? assert.equal(lines[i], w) : assert.match(lines[i], w)));
  }
  // An edge to a vertex out of range is named in both.
  const outside = graphOf('u&w&graph=2,0,1,1,0,5,2');
  for (const lines of [E.caption(outside, {}, null), E.caption(outside, {}, cases[0][0])]) {
    assert.equal(lines.at(-1), 'Not drawn (a vertex outside 0..1): (0,5:2).');
  }
});

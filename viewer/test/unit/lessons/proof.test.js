'use strict';
// Why the tree is minimum: the cut of every chosen edge and the cycle of
// every skipped one, checked against the groups and the forest of the run
// on random graphs; the count's sentence; the heap's pick among the trees.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const MstCount = require('../../../core/mstcount.js');
const Proof = require('../../../lessons/proof.js');
const G = require('../../support/random-graphs.js');

function read(query) {
  const r = L.parseQuery(query);
  assert.ok(r.ok, r.error);
  return { graph: r.graph, run: R.replay(r.graph) };
}

// 0-1, 4-5, 2-3 at 1; 0-2 and 1-2 at 2 (a tie across one cut); 1-3 at 3;
// 4-0 at 4; a self-loop.
const SIX = 'u&w&graph=6,0,1,1,2,3,1,4,5,1,0,2,2,1,3,3,4,0,4,5,5,0,1,2,2';

function randomQuery(random) {
  const V = 1 + Math.floor(random() * 9);
  const words = [V];
  const E = Math.floor(random() * 3 * V);
  for (let i = 0; i < E; i++) {
    const r = random();
    if (r < 0.1 && i > 0) {
      words.push(...words.slice(1 + 3 * Math.floor(random() * i)).slice(0, 3));
      continue;
    }
    const a = Math.floor(random() * V);
    words.push(a, r < 0.16 ? a : Math.floor(random() * V), 1 + Math.floor(random() * 3));
  }
  return 'u&w&graph=' + words.join(',');
}

test('the texts of a cut, a tie across it, a cycle and a self-loop', () => {
  const { graph, run } = read(SIX);
  const at = (a, b) => Proof.proofAt(run, graph, 1 + run.steps.findIndex((s) => s.edge.a === a && s.edge.b === b));
  assert.equal(Proof.proofAt(run, graph, 0), null);
  assert.match(at(5, 5).text, /self-loop: a cycle by itself/);
  assert.match(at(0, 1).text, /^The cut: the group of 0, \{0\}, against the other 5 vertices\. 3 edges cross it: \(0,1:1\), \(0,2:2\) and \(4,0:4\)\. \(0,1:1\) is the lightest edge across the cut, so every minimum tree takes it/);
  const tie = at(1, 2);
  assert.equal(tie.kind, 'cut');
  assert.deepEqual(tie.side, [0, 1]);
  assert.deepEqual(tie.ties.map((e) => [e.a, e.b]), [[0, 2]]);
  assert.match(tie.text, /among the lightest across the cut: \(0,2:2\) weighs the same/);
  assert.match(tie.text, /An edge as light as any across a cut is in some minimum tree, so taking it is safe; the other may be taken later too/);
  assert.match(tie.text, /Every lighter edge lies inside one group already: \(0,1:1\), \(2,3:1\) and \(4,5:1\)/);
  const cycle = at(1, 3);
  assert.equal(cycle.kind, 'cycle');
  assert.deepEqual(cycle.vertices, [1, 2, 3, 1]);
  assert.match(cycle.text, /It is the heaviest edge of that cycle, so no minimum tree takes it/);
  assert.match(at(0, 2).text, /among the heaviest of that cycle, with \(1,2:2\)/);
});

test('on random graphs every cut and every cycle is what the run says', () => {
  const random = G.seeded(71);
  let cuts = 0;
  let cycles = 0;
  for (let g = 0; g < 300; g++) {
    const { graph, run } = read(randomQuery(random));
    const drawn = MstCount.distinctEdges(graph);
    for (let k = 1; k <= run.steps.length; k++) {
      const s = run.steps[k - 1];
      const p = Proof.proofAt(run, graph, k);
      const rootOf = R.groupsAt(run, k - 1).rootOf;
      if (s.chosen) {
        cuts++;
        const inSide = new Set(p.side);
        assert.ok(inSide.has(s.edge.a) && !inSide.has(s.edge.b));
        assert.deepEqual(p.crossing, drawn.filter((e) => inSide.has(e.a) !== inSide.has(e.b)));
        assert.ok(p.crossing.some((e) => e.weight === s.edge.weight && Math.min(e.a, e.b) ===
          Math.min(s.edge.a, s.edge.b) && Math.max(e.a, e.b) === Math.max(s.edge.a, s.edge.b)));
        assert.ok(p.crossing.every((e) => e.weight >= s.edge.weight), 'the lightest across the cut');
        assert.equal(p.ties.length, p.crossing.filter((e) => e.weight === s.edge.weight).length - 1);
        for (const e of p.lighter) assert.equal(rootOf[e.a], rootOf[e.b], 'a lighter edge inside a group');
      } else if (s.edge.a !== s.edge.b) {
        cycles++;
        const kept = new Set(run.steps.slice(0, k - 1).filter((x) => x.chosen).map((x) => x.edge));
        assert.equal(p.vertices[0], s.edge.a);
        assert.equal(p.vertices.at(-1), s.edge.a);
        assert.equal(p.vertices.at(-2), s.edge.b);
        p.edges.forEach((e, i) => {
          assert.ok(kept.has(e));
          const [x, y] = [p.vertices[i], p.vertices[i + 1]];
          assert.ok((e.a === x && e.b === y) || (e.a === y && e.b === x));
          assert.ok(e.weight <= s.edge.weight, 'no heavier than the skipped edge');
        });
      }
    }
  }
  assert.ok(cuts > 300 && cycles > 100, cuts + ' ' + cycles);
});

test('a cut or a cycle speaks of a forest where the graph is not connected, of a tree where it is', () => {
  // Connected: the six above. Two parts: a triangle with a tie, a self-loop
  // and an edge apart; and a square with a tail beside a lone edge and vertex.
  const cases = [
    [SIX, 'tree'],
    ['u&w&graph=6,0,1,1,1,2,2,0,2,2,2,2,1,3,4,5', 'forest'],
    ['u&w&graph=7,4,5,1,2,3,6,2,0,3,1,2,2,0,1,4', 'forest'],
  ];
  for (const [query, whole] of cases) {
    const { graph, run } = read(query);
    const other = whole === 'tree' ? /\bforests?\b/ : /\btrees?\b/;
    const kinds = new Set();
    for (let k = 1; k <= run.steps.length; k++) {
      const p = Proof.proofAt(run, graph, k);
      kinds.add(p.kind + (p.ties.length ? ' tie' : '') + (p.edge.a === p.edge.b ? ' loop' : ''));
      assert.match(p.text, new RegExp('\\b' + whole + '\\b'), query + ' step ' + k + ': ' + p.text);
      assert.doesNotMatch(p.text, other, query + ' step ' + k + ': ' + p.text);
    }
    assert.ok(kinds.has('cut') && [...kinds].some((x) => x.startsWith('cycle')), query + ': ' + [...kinds]);
  }
  // On random graphs, the word follows whether the run ends with V - 1 edges.
  const random = G.seeded(29);
  const seen = new Set();
  for (let g = 0; g < 200; g++) {
    const { graph, run } = read(randomQuery(random));
    const whole = run.chosen.length === graph.vertexCount - 1 ? 'tree' : 'forest';
    for (let k = 1; k <= run.steps.length; k++) {
      const text = Proof.proofAt(run, graph, k).text;
      assert.match(text, new RegExp('\\b' + whole + '\\b'), text);
      assert.doesNotMatch(text, whole === 'tree' ? /\bforests?\b/ : /\btrees?\b/, text);
      seen.add(whole);
    }
  }
  assert.deepEqual([...seen].sort(), ['forest', 'tree']);
});

test('the count\'s sentence: one tree, a forest, copies, and hundreds of digits', () => {
  const one = read('u&w&graph=3,0,1,1,1,2,2,0,2,3');
  assert.equal(Proof.countText(MstCount.count(one.graph), true).text, 'The graph has exactly one minimum spanning tree.');
  const apart = read('u&w&graph=5,0,1,1,1,2,1,0,2,1,0,2,1,3,4,2');
  assert.equal(Proof.countText(MstCount.count(apart.graph), false).text, 'The graph has 3 minimum spanning ' +
    'forests. Copies of one pair at one weight count as one edge (1 copy merged), as the drawing ' +
    'shows them. The choice lies among equal weights: weight 1 gives 3 ways.');
  const t = [];
  for (let a = 0; a < 4; a++) for (let b = 4; b < 300; b++) t.push(a, b, 1);
  const big = Proof.countText(MstCount.count(read('u&w&graph=300,' + t.join(',')).graph), true);
  assert.equal(big.full, (4n ** 295n * 296n ** 3n).toString());
  assert.match(big.text, /^The graph has about \d\.\d\d × 10\^185 minimum spanning trees \(186 digits\)\./);
  assert.equal(Proof.countText({ nan: true }, true).full, '');
});

test('the trees of a small graph: the heap\'s pick is among them, and the others say where they part', () => {
  const { graph, run } = read(SIX);
  const t = Proof.trees(run, graph, 24);
  assert.equal(t.forests.length, 2);
  assert.match(Proof.treeText(run, t, t.heap), /This is the one the heap’s order picks/);
  assert.match(Proof.treeText(run, t, 1 - t.heap), /differs from it among the edges of weight 2: it takes \(0,2:2\), the heap’s tree \(1,2:2\)\. The heap gave \(0,2:2\) at step 6, and by then its ends were joined through \(1,2:2\), given at step 5, so it was skipped/);
  const random = G.seeded(8);
  let several = 0;
  for (let g = 0; g < 300; g++) {
    const r = read(randomQuery(random));
    const trees = Proof.trees(r.run, r.graph, 24);
    if (!trees) continue;
    several++;
    assert.ok(trees.heap >= 0, 'the heap\'s tree is a minimum one');
    trees.forests.forEach((_, i) => {
      if (i !== trees.heap) assert.match(Proof.treeText(r.run, trees, i), /differs from it among the edges of weight/);
    });
  }
  assert.ok(several > 30, String(several));
  assert.equal(Proof.trees(read('u&w&graph=3,0,1,1,1,2,2').run, read('u&w&graph=3,0,1,1,1,2,2').graph, 24), null);
});

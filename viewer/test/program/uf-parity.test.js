'use strict';
// The page's union-find against the program's own: after every lookup and
// every merge of every pop, the union-find view's frame holds the parents
// and group sizes of the program's UnionFind, element for element. The
// program's side is printed by the test tool union_find_trace --each
// (tests/tools/), named by UNION_FIND_TRACE.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const U = require('../../lessons/unionfind.js');
const G = require('../support/random-graphs.js');

const TOOL = process.env.UNION_FIND_TRACE;

const counts = { graphs: 0, pops: 0, changes: 0, differences: 0 };

function line(kind, parents, sizes) {
  return kind + ' ' + Array.from(parents).join(' ') + ' | ' + Array.from(sizes).join(' ');
}

// The program's union-find after each change, as the tool prints it.
function programTrace(run) {
  const input = run.vertexCount + '\n' + run.steps.map((s) => s.edge.a + ' ' + s.edge.b + '\n').join('');
  return execFileSync(TOOL, ['--each'], { input, encoding: 'utf8', maxBuffer: 1 << 28 })
    .split('\n').slice(0, -1);
}

// The page's, in the same form: the frame after each of isConnected's two
// lookups, and the last frame of a pop that merges.
function pageTrace(run) {
  const t = U.trace(run);
  const out = [];
  for (let k = 1; k <= run.steps.length; k++) {
    const frames = U.framesOf(t, k);
    const tests = frames.filter((f) => f.call === 'isConnected');
    for (const f of tests) out.push(line('find', f.parents, f.sizes));
    const last = frames.at(-1);
    if (last.stage === 'merge') out.push(line('unify', last.parents, last.sizes));
  }
  return out;
}

function compare(value, name) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  const run = R.replay(r.graph);
  const theirs = programTrace(run);
  const mine = pageTrace(run);
  let first = null;
  let differences = Math.abs(theirs.length - mine.length);
  for (let i = 0; i < Math.min(theirs.length, mine.length); i++) {
    if (theirs[i] !== mine[i]) {
      differences++;
      first = first || 'change ' + i + ':\n  program: ' + theirs[i] + '\n  page:    ' + mine[i];
    }
  }
  counts.graphs++;
  counts.pops += run.steps.length;
  counts.changes += theirs.length;
  counts.differences += differences;
  assert.equal(differences, 0, name + ': ' + (first || 'the program made ' + theirs.length +
    ' changes, the page ' + mine.length) + '\n  graph: ' + value);
}

// A graph link's value: `V` vertices, `E` edges with weights from
// `weights`, with self-loops, ids out of range and pairs repeated.
function randomLink(random, V, E, weights) {
  const pick = (n) => Math.floor(random() * n);
  const words = [V];
  for (let i = 0; i < E; i++) {
    let a = pick(V);
    let b = pick(V);
    const r = random();
    if (r < 0.05) b = a;
    else if (r < 0.08) a = V + pick(2);
    else if (r < 0.2 && i > 0) {
      a = words[words.length - 3];
      b = words[words.length - 2];
    }
    words.push(a, b, weights[pick(weights.length)]);
  }
  return words.join(',');
}

test.before(() => {
  assert.ok(TOOL, 'UNION_FIND_TRACE must name the union_find_trace tool (CTest sets it)');
});

test.after(() => {
  console.log('union-find parity: ' + counts.graphs + ' graphs, ' + counts.pops + ' pops, ' +
    counts.changes + ' states compared, ' + counts.differences + ' differences');
});

test('the tool prints each lookup and merge of the builder\'s test', () => {
  const run = R.replay(L.parseGraphValue('3,0,1,1,1,2,1,0,2,1', 'graph link', false).graph);
  assert.deepEqual(programTrace(run), [
    'find 0 1 2 | 1 1 1', 'find 0 1 2 | 1 1 1', 'unify 0 0 2 | 2 0 1',
    'find 0 0 2 | 2 0 1', 'find 0 0 2 | 2 0 1', 'unify 0 0 0 | 3 0 0',
  ]);
});

test('the union-find equals the program\'s on random graphs', async (t) => {
  const random = G.seeded(577);
  const rows = [
    { name: 'ties everywhere', weights: ['1', '2'], graphs: 200, V: 14, E: 60 },
    { name: 'one weight', weights: ['5'], graphs: 60, V: 40, E: 160 },
    { name: 'distinct weights', weights: ['1', '2', '3', '4', '5', '6', '7', '8', '9'], graphs: 100,
      V: 20, E: 50 },
    { name: 'ties only past six digits', weights: ['1.0000001', '1.0000002', '1'], graphs: 40, V: 20,
      E: 70 },
    { name: 'large', weights: ['1', '2', '3'], graphs: 3, V: 400, E: 1500 },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      for (let g = 0; g < row.graphs; g++) {
        const V = 1 + Math.floor(random() * row.V);
        const E = g === 0 ? row.E : Math.floor(random() * (row.E + 1));
        compare(randomLink(random, g === 0 ? row.V : V, E, row.weights), row.name + ' ' + g);
      }
    });
  }
});

test('the union-find equals the program\'s on the replay parity tests\' graphs', () => {
  const inputs = G.replayParityInputs();
  for (let i = 0; i < inputs.length; i++) {
    const out = execFileSync(process.env.KRUSKAL || '', [], { input: inputs[i], encoding: 'utf8' });
    const found = [...out.matchAll(/\?u&w&graph=(\S*)/g)].map((m) => m[1]);
    compare(found[0], 'replay parity graph ' + i);
  }
});

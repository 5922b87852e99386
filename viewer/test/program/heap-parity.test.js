'use strict';
// The page's edge heap against the program's own: after every push and
// every pop, the page's heap array (and the heap view's frames) must hold
// the entries of the program's KruskalMST::EdgeQueue, slot for slot. The
// program's side is printed by the test tool heap_trace (tests/tools/),
// named by HEAP_TRACE; KRUSKAL names the program, which turns the replay
// parity tests' inputs into graph links.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const H = require('../../lessons/heap.js');
const G = require('../support/random-graphs.js');

const PROGRAM = process.env.KRUSKAL;
const TOOL = process.env.HEAP_TRACE;

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

const { formatG } = require('../../core/numbers.js');

// An entry as heap_trace prints it: the weight as the program formats it,
// which need not be the link's text (0.99999999 prints as 1).
const entryText = new WeakMap();
function entry(e) {
  if (!entryText.has(e)) {
    entryText.set(e, e.index + ':(' + e.a + ',' + e.b + ':' + formatG(e.weight) + ')');
  }
  return entryText.get(e);
}

// The program's heap after each operation, as heap_trace prints it.
function programTrace(value) {
  const out = execFileSync(TOOL, [], { input: value + '\n', encoding: 'utf8',
    maxBuffer: 1 << 28 });
  return out.split('\n').slice(0, -1);
}

// The page's heap after each operation, in the same form: the replay's
// EdgeHeap itself, and the last frame of the heap view's explanation.
function pageTraces(value) {
  const edges = graphOf(value).edges;
  const heap = new R.EdgeHeap();
  const t = H.trace(edges);
  const lines = [];
  const frameLines = [];
  for (let i = 0; i < t.ops.length; i++) {
    const op = t.ops[i];
    if (op.kind === 'push') heap.push(op.edge); else heap.pop();
    lines.push([op.kind, ...heap.heap.map(entry)].join(' '));
    const last = H.explain(t.arrayBefore(i), op).at(-1).array;
    frameLines.push([op.kind, ...last.map(entry)].join(' '));
  }
  return { lines, frameLines };
}

const counts = { graphs: 0, operations: 0, entries: 0, differences: 0 };

// Compares one graph; returns the number of operations that differ.
function compare(value, name) {
  const theirs = programTrace(value);
  const mine = pageTraces(value);
  let differences = 0;
  let first = null;
  for (const lines of [mine.lines, mine.frameLines]) {
    if (lines.length !== theirs.length) {
      differences += Math.abs(lines.length - theirs.length);
      first = first || 'the program made ' + theirs.length + ' operations, the page ' + lines.length;
    }
    for (let i = 0; i < Math.min(lines.length, theirs.length); i++) {
      if (lines[i] !== theirs[i]) {
        differences++;
        first = first || 'operation ' + i + ':\n  program: ' + theirs[i] + '\n  page:    ' + lines[i];
      }
    }
  }
  counts.graphs++;
  counts.operations += theirs.length;
  for (const line of theirs) counts.entries += line.split(' ').length - 1;
  counts.differences += differences;
  assert.equal(differences, 0, name + ': ' + first + '\n  graph: ' + value);
}

// A graph link's value with `V` vertices and `E` edges whose weights come
// from `weights`, some ids out of range, self-loops and repeated pairs.
function randomLink(random, V, E, weights) {
  const pick = (n) => Math.floor(random() * n);
  const words = [V];
  for (let i = 0; i < E; i++) {
    let a = pick(V);
    let b = pick(V);
    const r = random();
    if (r < 0.05) b = a;
    else if (r < 0.08) a = V + pick(2);
    words.push(a, b, weights[pick(weights.length)]);
  }
  return words.join(',');
}

test.before(() => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
  assert.ok(TOOL, 'HEAP_TRACE must name the heap_trace tool (CTest sets it)');
});

test.after(() => {
  console.log('heap parity: ' + counts.graphs + ' graphs, ' + counts.operations +
    ' operations, ' + counts.entries + ' entries compared, ' + counts.differences +
    ' differences');
});

test('the tool prints the builder\'s heap: the sample after its pushes and pops', () => {
  const lines = programTrace('4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10');
  assert.deepEqual(lines.slice(4, 6), [
    'push 2:(2,3:8) 4:(0,1:10) 0:(3,1:11) 1:(0,3:13) 3:(1,2:12)',
    'pop 4:(0,1:10) 3:(1,2:12) 0:(3,1:11) 1:(0,3:13)',
  ]);
  assert.equal(lines.length, 10);
  assert.equal(lines.at(-1), 'pop');
  // Ids out of range are never pushed, as the builder leaves them out.
  assert.deepEqual(programTrace('2,0,2,1,0,1,5'), ['push 1:(0,1:5)', 'pop']);
  assert.deepEqual(programTrace('1,'), []);
});

test('the heap equals the program\'s on the replay parity tests\' graphs', async (t) => {
  const sets = [
    ['the Chromium replay parity test', G.parityInputs().map((c) => c.text)],
    ['the replay parity test without a browser', G.replayParityInputs()],
  ];
  for (const [name, inputs] of sets) {
    await t.test(name + ': ' + inputs.length + ' graphs', () => {
      for (let i = 0; i < inputs.length; i++) {
        const out = execFileSync(PROGRAM, [], { input: inputs[i], encoding: 'utf8' });
        const found = [...out.matchAll(/\?u&w&graph=(\S*)/g)].map((m) => m[1]);
        compare(found[0], name + ', graph ' + i);
      }
    });
  }
});

test('the heap equals the program\'s on tie-heavy random graphs', async (t) => {
  const random = G.seeded(131);
  const rows = [
    { name: 'two weights', weights: ['1', '2'], graphs: 150, V: 12, E: 60 },
    { name: 'one weight', weights: ['7'], graphs: 40, V: 30, E: 120 },
    { name: 'ties only past six digits', graphs: 60, V: 20, E: 80,
      weights: ['1.0000001', '1.0000002', '1', '0.99999999', '1.0000001'] },
    { name: 'signs and zeros', weights: ['0', '-0', '-1', '1', '-1e-300', '1e+300'],
      graphs: 60, V: 16, E: 70 },
    { name: 'large', weights: ['1', '2', '3', '2', '1'], graphs: 3, V: 300, E: 1200 },
  ];
  for (const row of rows) {
    await t.test(row.name, () => {
      for (let g = 0; g < row.graphs; g++) {
        const V = 1 + Math.floor(random() * row.V);
        const E = Math.floor(random() * (row.E + 1));
        compare(randomLink(random, V, g === 0 ? row.E : E, row.weights), row.name + ' ' + g);
      }
    });
  }
});

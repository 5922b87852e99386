'use strict';
// The code panel's texts: the line each step stops at, its values and the
// union-find's part. The record they come from is checked against a
// brute-force union-find with the program's rules and, when the test is run
// by ctest, against the program's own union-find (UNION_FIND_TRACE).
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const C = require('../../../lessons/code.js');

function runOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return R.replay(r.graph);
}

const valuesOf = (step) => Object.fromEntries(step.values.map((v) => [v.name, v.value]));

test('the lines follow the program\'s loop', () => {
  assert.deepEqual(C.LINES.map((l) => l.id),
    ['start', 'push', 'while', 'top', 'ends', 'test', 'unify', 'keep', 'pop']);
  // The calls of the program's selection loop, in the order the lines make
  // them: a change to that loop shows here.
  const calls = /pq\.empty\(\)|pq\.top\(\)|either\(\)|other\(v\)|isConnected\(v, w\)|unify\(v, w\)|count\+\+|pq\.pop\(\)/g;
  const source = fs.readFileSync(path.join(__dirname, '../../../../mst/select_edges.cpp'), 'utf8');
  const loop = source.slice(source.indexOf('while'));
  const code = C.LINES.map((l) => l.code).join('\n')
    .replace('pq is not empty', 'pq.empty()').replace('count \u2190 count\u00a0+\u00a01', 'count++');
  assert.deepEqual(code.match(calls), loop.match(calls));
  // Every line a step names is a line of the code.
  const ids = new Set(C.LINES.map((l) => l.id));
  const run = runOf('3,1,1,-4,0,1,2,1,2,3');
  for (let k = 0; k <= run.steps.length; k++) {
    const s = C.codeStep(run, k);
    assert.ok(ids.has(s.current));
    assert.ok(s.ran.includes(s.current));
    for (const id of s.ran) assert.ok(ids.has(id), id);
  }
});

test('each step of a graph that needs every rule of the union-find', async (t) => {
  // Nine vertices, weights in the order of the pops. The first seven build
  // two groups of four and join them, so that 7 ends three links below the
  // root; then a skip that compresses two paths, a self-loop, and a merge
  // where the first argument's group is the smaller.
  const run = runOf('9,2,8,99,8,5,10,1,1,9,7,3,8,0,4,7,4,6,6,6,7,5,4,5,4,0,2,3,2,3,2,0,1,1');
  const cases = [
    { k: 0, current: 'push',
      values: { V: '9', pushed: '11 edges', count: '0', 'V \u2212 1': '8', total: '0' },
      unionFind: ['The union-find holds 9 groups of one vertex each: every vertex is its own root.'] },
    { k: 1, current: 'pop',
      test: 'true: the roots 0 and 1 differ, so 0\u20131 closes no cycle and is kept',
      values: { e: '(0,1:1)', v: '0', w: '1', 'root of v': '0', 'root of w': '1', count: '1',
        total: '1' },
      unionFind: [
        'isConnected(0, 1) looks up 0 and then 1.',
        'getGroup(0) finds 0 is a root.',
        'getGroup(1) finds 1 is a root.',
        'The roots 0 and 1 differ, so 0\u20131 closes no cycle: the edge is kept.',
        'unify(0, 1) looks both up again and finds the roots 0 and 1, with nothing left to re-point.',
        'The roots 0 and 1 both have a group of 1 vertex: on equal sizes the first argument\u2019s ' +
          'root stays the root, so 1 goes under 0, whose group now has 2 vertices.',
      ] },
    { k: 7, current: 'pop',
      values: { v: '0', w: '4', 'root of v': '0', 'root of w': '4', count: '7', total: '28' },
      last: 'The roots 0 and 4 both have a group of 4 vertices: on equal sizes the first ' +
        'argument\u2019s root stays the root, so 4 goes under 0, whose group now has 8 vertices.' },
    // A skip: the step ends at the pop, and the test's comment says it was false.
    { k: 8, current: 'pop', ran: ['while', 'top', 'ends', 'test', 'pop'],
      test: 'false: 7 and 3 share the root 0, so 7\u20133 would close a cycle and is skipped',
      values: { v: '7', w: '3', 'root of v': '0', 'root of w': '0', count: '7', total: '28' },
      unionFind: [
        'isConnected(7, 3) looks up 7 and then 3.',
        'getGroup(7) follows 7 \u2192 6 \u2192 4 \u2192 0 to the root 0 and re-points 7 and 6 at 0.',
        'getGroup(3) follows 3 \u2192 2 \u2192 0 to the root 0 and re-points 3 at 0.',
        'Both have the root 0: 7 and 3 are already connected, so 7\u20133 would close a cycle; ' +
          'the edge is skipped.',
      ] },
    { k: 9, current: 'pop',
      test: 'false: v = w, a self-loop closes a cycle by itself, so it is skipped',
      values: { v: '1', w: '1', 'root of v': '0', 'root of w': '0' },
      last: 'v and w are the same vertex, so isConnected is true: a self-loop is a cycle by ' +
        'itself, and the edge is skipped.' },
    // The last pop: the step ends back at the while, whose test ends the loop.
    { k: 10, current: 'while', ran: ['while', 'top', 'ends', 'test', 'unify', 'keep', 'pop'],
      values: { v: '8', w: '5', 'root of v': '8', 'root of w': '0', count: '8', total: '38' },
      last: 'The root 8 has a group of 1 vertex, the root 0 a group of 8 vertices: the smaller ' +
        'group\u2019s root goes under the larger\u2019s, so 8 goes under 0, whose group now has ' +
        '9 vertices.',
      end: 'Back at the while: count = 8 = V \u2212 1, so the loop ends; the 1 edge left in pq ' +
        'is never examined.' },
  ];
  for (const c of cases) {
    await t.test('step ' + c.k, () => {
      const s = C.codeStep(run, c.k);
      assert.equal(s.current, c.current);
      if (c.ran) assert.deepEqual(s.ran, c.ran);
      if (c.test) assert.equal(s.comments.test, c.test);
      assert.deepEqual(Object.keys(s.comments), c.k === 0 ? [] : ['test']);
      const values = valuesOf(s);
      for (const [name, value] of Object.entries(c.values)) assert.equal(values[name], value, name);
      if (c.unionFind) assert.deepEqual(s.unionFind, c.unionFind);
      if (c.last) assert.equal(s.unionFind[s.unionFind.length - 1], c.last);
      assert.equal(s.end, c.end || null);
    });
  }
});

test('where the loop ends', async (t) => {
  const cases = [
    { name: 'a forest: the queue runs empty', graph: '4,2,3,1,0,1,1', k: 2,
      end: 'Back at the while: pq is empty, so the loop ends with count = 2, short of ' +
        'V \u2212 1 = 3: the graph is not connected.' },
    { name: 'a tree with nothing left over', graph: '3,0,1,1,1,2,2', k: 2,
      end: 'Back at the while: count = 2 = V \u2212 1, so the loop ends.' },
    { name: 'one vertex: the loop never runs', graph: '1,0,0,4', k: 0,
      end: 'The while does not run: count = 0 is not below V \u2212 1 = 0.',
      first: 'The union-find holds one group: vertex 0, its own root.' },
    { name: 'a count below 1: no vertex, and the loop never runs', graph: '-3,0,0,1', k: 0,
      end: 'The while does not run: count = 0 is not below V \u2212 1 = -1.',
      first: 'The union-find is empty: the graph has no vertex.' },
    { name: 'no edge: the loop never runs', graph: '3,', k: 0,
      end: 'The while does not run: pq is empty.' },
    { name: 'not yet at the end', graph: '3,0,1,1,1,2,2', k: 1, end: null },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const s = C.codeStep(runOf(c.graph), c.k);
      assert.equal(s.end, c.end);
      if (c.first) assert.equal(s.unionFind[0], c.first);
    });
  }
});

// A small seeded generator, so that a failure can be run again.
function random(seed) {
  let x = seed >>> 0;
  return (n) => {
    x = (x + 0x6d2b79f5) >>> 0;
    let t = x;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) / 4294967296 * n) | 0;
  };
}

// Random graph values: sparse and dense, with ties, self-loops and repeated
// pairs; sparse ones over many vertices grow the deep groups that path
// compression acts on.
function randomGraphs(count, seed) {
  const rnd = random(seed);
  const out = [];
  for (let i = 0; i < count; i++) {
    const V = 1 + rnd(i % 3 === 0 ? 200 : 30);
    const E = rnd(3 * V + 2);
    const range = 1 + rnd(i % 2 === 0 ? 4 : 1000);
    const parts = [String(V)];
    for (let e = 0; e < E; e++) parts.push(rnd(V), rnd(V), rnd(range) - 1);
    out.push(E === 0 ? V + ',' : parts.join(','));
  }
  return out;
}

// The groups of the kept edges so far, found by a search over them: the
// component of every vertex and the size of each.
function components(V, kept) {
  const adj = Array.from({ length: V }, () => []);
  for (const e of kept) {
    adj[e.a].push(e.b);
    adj[e.b].push(e.a);
  }
  const comp = new Array(V).fill(-1);
  const size = [];
  for (let s = 0; s < V; s++) {
    if (comp[s] !== -1) continue;
    const id = size.length;
    const stack = [s];
    comp[s] = id;
    let n = 0;
    while (stack.length > 0) {
      const x = stack.pop();
      n++;
      for (const y of adj[x]) {
        if (comp[y] === -1) {
          comp[y] = id;
          stack.push(y);
        }
      }
    }
    size.push(n);
  }
  return { comp, size };
}

/*
 * Replays the record of `run` on a plain parent array: each lookup must
 * follow the links that array has and re-point exactly the elements that
 * did not yet point at the root, and each merge must join the groups the
 * search finds, the smaller under the larger and, on equal sizes, the
 * second argument's root under the first's. Returns the parent array and
 * the group sizes after every step.
 */
function checkRecord(run) {
  const V = run.vertexCount;
  const parent = Array.from({ length: V }, (_, i) => i);
  const gsize = new Array(V).fill(1);
  const kept = [];
  const after = [];
  const lookup = (l) => {
    const path = [l.of];
    while (parent[path[path.length - 1]] !== path[path.length - 1]) {
      path.push(parent[path[path.length - 1]]);
    }
    const root = path[path.length - 1];
    assert.deepEqual(l.path, path);
    assert.equal(l.root, root);
    assert.deepEqual(l.repointed, path.slice(0, -1).filter((x) => parent[x] !== root));
    for (const x of path) parent[x] = root;
  };
  for (const s of run.steps) {
    const { comp, size } = components(V, kept);
    const v = s.edge.a;
    const w = s.edge.b;
    assert.equal(s.chosen, comp[v] !== comp[w]);
    assert.equal(s.lookups.length, s.chosen ? 4 : 2);
    assert.deepEqual([s.lookups[0].of, s.lookups[1].of], [v, w]);
    for (const l of s.lookups) lookup(l);
    if (s.chosen) {
      const m = s.merge;
      assert.deepEqual([m.rootA, m.rootB], [s.lookups[0].root, s.lookups[1].root]);
      assert.deepEqual([m.sizeA, m.sizeB], [size[comp[v]], size[comp[w]]]);
      const [under, over] = m.sizeA < m.sizeB ? [m.rootA, m.rootB] : [m.rootB, m.rootA];
      assert.deepEqual([m.attached, m.root], [under, over]);
      parent[under] = over;
      gsize[over] += gsize[under];
      gsize[under] = 0;
      kept.push(s.edge);
      assert.ok(C.mergeText(m).includes(', so ' + under + ' goes under ' + over + ','));
    } else {
      assert.equal(s.merge, null);
    }
    after.push({ parents: parent.slice(), sizes: gsize.slice() });
  }
  // The roots the record leaves describe the groups the search finds.
  const { comp } = components(V, kept);
  for (let x = 0; x < V; x++) {
    let r = x;
    while (parent[r] !== r) r = parent[r];
    assert.equal(comp[x], comp[r]);
  }
  return after;
}

test('the record of the union-find against a brute-force one', () => {
  let repointedTwo = 0;
  for (const value of randomGraphs(400, 13)) {
    const run = runOf(value);
    checkRecord(run);
    for (let k = 0; k <= run.steps.length; k++) C.codeStep(run, k);
    for (const s of run.steps) {
      if (s.lookups.some((l) => l.repointed.length >= 2)) repointedTwo++;
    }
  }
  // The cases reach lookups that compress longer paths.
  assert.ok(repointedTwo > 0);
});

test('the record of the union-find against the program\'s', (t) => {
  const tool = process.env.UNION_FIND_TRACE;
  if (!tool) {
    t.skip('UNION_FIND_TRACE is not set (ctest sets it to the built union_find_trace)');
    return;
  }
  for (const value of randomGraphs(150, 29)) {
    const run = runOf(value);
    const expected = checkRecord(run);
    const input = run.vertexCount + '\n' +
      run.steps.map((s) => s.edge.a + ' ' + s.edge.b + '\n').join('');
    const r = spawnSync(tool, { input, encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    const lines = r.stdout.split('\n').filter((l) => l !== '');
    assert.equal(lines.length, run.steps.length);
    lines.forEach((line, i) => {
      const [p, s] = line.split(' | ');
      const parents = p.split(' ').map(Number);
      const sizes = s.split(' ').map(Number);
      assert.deepEqual({ parents, sizes }, expected[i], value + ', after pop ' + (i + 1));
    });
  }
});

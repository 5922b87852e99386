'use strict';
// The union-find's moves, pop by pop: the sentences that say which root
// stays and why, and every frame against a union-find written out here.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const U = require('../../../lessons/unionfind.js');
const G = require('../../support/random-graphs.js');

function runOf(query) {
  const r = L.parseQuery(query);
  assert.ok(r.ok, r.error);
  return R.replay(r.graph);
}

// Pairs 0-1, 4-5, 2-3 at weight 1, then 0-2 (two groups of 2), 1-3 (a
// skip whose lookup compresses 3 -> 2 -> 0), 4-0 (2 elements against 4)
// and a self-loop.
const SIX = 'u&w&graph=6,0,1,1,2,3,1,4,5,1,0,2,2,1,3,3,4,0,4,5,5,0';

test('the sentences name the path, the compression and the root kept', () => {
  const run = runOf(SIX);
  const t = U.trace(run);
  const popOf = (a, b) => 1 + run.steps.findIndex((s) => s.edge.a === a && s.edge.b === b);
  const tie = U.framesOf(t, popOf(0, 2));
  assert.deepEqual(tie.map((f) => f.stage), ['lookup', 'lookup', 'again', 'merge']);
  assert.match(tie.at(-1).text, /both groups have 2 elements, so the first end’s root, 0, stays the root/);
  assert.deepEqual(tie.at(-1).merge, { root: 0, attached: 2, rootA: 0, rootB: 2, sizeA: 2, sizeB: 2 });

  const skip = U.framesOf(t, popOf(1, 3));
  assert.deepEqual(skip.map((f) => f.stage), ['lookup', 'lookup']);
  assert.deepEqual(skip[1].path, [3, 2, 0]);
  assert.deepEqual(skip[1].repointed, [{ element: 3, was: 2 }]);
  assert.match(skip[1].text, /3 → 2 → 0, so its root is 0\. Path compression re-points 3 \(it pointed at 2\)/);
  assert.match(skip[1].text, /already in one group.*skipped with no merge/);
  assert.match(skip[0].text, /Nothing to compress: 1 already points at its root/);

  const smaller = U.framesOf(t, popOf(4, 0)).at(-1);
  assert.match(smaller.text, /first end’s group \(root 4\) has 2 elements, the second end’s \(root 0\) has 4 elements, so the smaller group’s root, 4, goes under the larger’s root, 0, which stays the root/);
  assert.equal(smaller.parents[4], 0);
  assert.equal(smaller.sizes[0], 6);
  assert.equal(smaller.sizes[4], 0);

  const start = U.framesOf(t, 0);
  assert.equal(start.length, 1);
  assert.match(start[0].text, /6 roots, each a group of 1 element/);
  assert.equal(U.stepTitle(t, popOf(0, 2)), 'Pop 5: the ends 0 and 2');
});

test('a self-loop is looked up twice and never merged', () => {
  const run = runOf('u&w&graph=3,1,1,1,0,1,2');
  const frames = U.framesOf(U.trace(run), 1);
  assert.deepEqual(frames.map((f) => [f.stage, f.of]), [['lookup', 1], ['lookup', 1]]);
  assert.match(frames[1].text, /self-loop closes a cycle by itself/);
  assert.equal(U.rowView(frames[1], 1).note, 'both ends; the root found');
});

test('the array\'s rows: a root names itself and has its size, the move in words', () => {
  const run = runOf(SIX);
  const t = U.trace(run);
  const k = 1 + run.steps.findIndex((s) => s.edge.a === 1 && s.edge.b === 3);
  const f = U.framesOf(t, k)[1];
  const rows = [0, 1, 2, 3, 4, 5].map((x) => U.rowView(f, x));
  assert.deepEqual(rows.map((r) => [r.element, r.parent, r.size, r.note]), [
    [0, 0, '4', 'the root found'],
    [1, 0, '', 'the first end'],
    [2, 0, '', 'on the path'],
    [3, 0, '', 'the second end; re-pointed: it pointed at 2'],
    [4, 4, '2', ''],
    [5, 4, '', ''],
  ]);
  const merge = U.framesOf(t, k + 1).at(-1);
  assert.equal(U.rowView(merge, 4).note, 'the first end; put under 0');
  assert.equal(U.rowView(merge, 0).note, 'the second end; stays the root');
});

// The union-find as the builder's loop runs it, written out again: the
// lookups of isConnected, then unify's, each { of, root, path, parents
// after it }, and the merge.
function brute(n, steps) {
  const parent = [...Array(n).keys()];
  const size = new Array(n).fill(1);
  const pops = [];
  for (const s of steps) {
    const moves = [];
    const find = (x) => {
      const path = [x];
      while (parent[path.at(-1)] !== path.at(-1)) path.push(parent[path.at(-1)]);
      const r = path.at(-1);
      const changed = path.filter((y) => parent[y] !== r);
      for (const y of path) parent[y] = r;
      moves.push({ of: x, root: r, path, changed, parents: parent.slice(), sizes: size.slice() });
      return r;
    };
    const a = find(s.edge.a);
    const b = find(s.edge.b);
    if (a !== b) {
      find(s.edge.a);
      find(s.edge.b);
      const [keep, under] = size[a] < size[b] ? [b, a] : [a, b];
      parent[under] = keep;
      size[keep] += size[under];
      size[under] = 0;
      moves.push({ merge: { root: keep, attached: under }, parents: parent.slice(), sizes: size.slice() });
    }
    pops.push(moves);
  }
  return pops;
}

function randomQuery(random, V, E, weights) {
  const pick = (n) => Math.floor(random() * n);
  const words = [V];
  for (let i = 0; i < E; i++) {
    let a = pick(V);
    let b = pick(V);
    const r = random();
    if (r < 0.06) b = a;
    else if (r < 0.09) a = V + pick(3);
    else if (r < 0.2 && i > 0) { a = words[words.length - 3]; b = words[words.length - 2]; }
    words.push(a, b, weights[pick(weights.length)]);
  }
  return 'u&w&graph=' + words.join(',');
}

test('every frame against the union-find written out here, on random graphs', () => {
  const random = G.seeded(2417);
  let compressed = 0;
  let unequal = 0;
  for (let g = 0; g < 300; g++) {
    const V = 1 + Math.floor(random() * 40);
    const query = randomQuery(random, V, Math.floor(random() * 3 * V), ['1', '2', '3', '1']);
    const run = runOf(query);
    const t = U.trace(run);
    const pops = brute(run.vertexCount, run.steps);
    for (let k = 1; k <= run.steps.length; k++) {
      const frames = U.framesOf(t, k);
      const moves = pops[k - 1];
      // unify's lookups are one frame when they change nothing.
      const expected = frames.some((f) => f.stage === 'again') ? moves.filter((m, i) => i !== 2) : moves;
      const where = query + ' pop ' + k;
      assert.equal(frames.length, expected.length, where);
      frames.forEach((f, i) => {
        const m = expected[i];
        assert.deepEqual(Array.from(f.parents), m.parents, where + ' move ' + i);
        assert.deepEqual(Array.from(f.sizes), m.sizes, where + ' move ' + i);
        if (f.stage === 'lookup') {
          assert.deepEqual([f.of, f.root, f.path], [m.of, m.root, m.path], where + ' move ' + i);
          assert.deepEqual(f.repointed.map((r) => r.element), m.changed, where + ' move ' + i);
          for (const r of f.repointed) assert.equal(r.was, m.path[m.path.indexOf(r.element) + 1]);
          if (m.changed.length > 0) compressed++;
        }
        if (f.stage === 'merge') {
          assert.equal(f.merge.root, m.merge.root, where);
          assert.equal(f.merge.attached, m.merge.attached, where);
          if (f.merge.sizeA !== f.merge.sizeB) unequal++;
        }
      });
      const state = t.stateAt(k);
      assert.deepEqual(Array.from(state.parents), moves.at(-1).parents, where);
    }
  }
  // The graphs reach lookups that compress and merges of unequal groups.
  assert.ok(compressed > 50 && unequal > 50, compressed + ' ' + unequal);
});

test('the forest\'s layout: each element once, parents a level up, wide nodes folded', () => {
  // A star of 30 under 0 (after compression), and 30-31 beside it.
  const n = 33;
  const parents = Int32Array.from({ length: n }, (_, x) => (x < 30 ? 0 : x === 31 ? 30 : x));
  const sizes = Int32Array.from({ length: n }, (_, x) => (x === 0 ? 30 : x === 30 ? 2 : x === 32 ? 1 : 0));
  const lay = U.forestLayout(parents, sizes, { keep: [17], first: [31] });
  const at = new Map(lay.nodes.map((p) => [p.element, p]));
  assert.equal(at.size, lay.nodes.length);
  assert.equal(lay.nodes[0].element, 30, 'the tree of the first end comes first');
  for (const p of lay.nodes) {
    if (p.parent >= 0) assert.equal(p.depth, at.get(p.parent).depth + 1);
    else assert.equal(p.size, sizes[p.element]);
  }
  assert.ok(at.has(17), 'an element on the path is drawn');
  const drawnUnder0 = lay.nodes.filter((p) => p.parent === 0).length;
  assert.ok(drawnUnder0 <= 9);
  assert.equal(lay.more.length, 1);
  assert.equal(lay.more[0].count + drawnUnder0, 29);
  assert.equal(lay.left, 0);
  // A budget leaves whole trees out and says how many elements they hold.
  const tight = U.forestLayout(Int32Array.from({ length: 10 }, (_, x) => x), new Int32Array(10).fill(1),
    { most: 4, first: [7] });
  assert.deepEqual(tight.nodes.map((p) => p.element), [7, 0, 1, 2]);
  assert.deepEqual([tight.left, tight.leftElements], [6, 6]);
  // Trees wrap into rows no wider than asked, each row below the one before.
  const wrapped = U.forestLayout(Int32Array.from({ length: 10 }, (_, x) => x), new Int32Array(10).fill(1),
    { rowWidth: 4 });
  assert.equal(wrapped.rows, 4);
  assert.ok(wrapped.nodes.every((p) => p.x + 1 <= 4));
  assert.deepEqual(wrapped.nodes.map((p) => p.y), [0, 0, 0, 1, 1, 1, 2, 2, 2, 3]);
  const deep = U.forestLayout(parents, sizes, { keep: [17], first: [31], rowWidth: 6 });
  const second = deep.nodes.filter((p) => p.row === 1);
  assert.ok(second.length > 0 && second.every((p) => p.y === p.depth + 2), 'a row starts under the deepest tree before it');
  assert.match(U.forestText(Int32Array.from({ length: 10 }, (_, x) => x), new Int32Array(10).fill(1), tight),
    /10 groups of 10 elements\. 6 more groups are not drawn \(6 elements\)/);
});

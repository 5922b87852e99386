'use strict';
// The replay of the tree builder: its heap and union-find tie rules, the
// texts of each step and the comparison with the tree link. The parity test
// (parity.e2e.test.js) checks the same replay against the real program.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const Text = require('../../../core/text.js');

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

const forms = (edges) => edges.map(Text.edgeForm);

test('the replay takes the edges the tree builder takes, in its order', async (t) => {
  // Graph values as the program prints them: newest edge first.
  const cases = [
    { name: 'sample', graph: '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10',
      chosen: ['(2,3:8)', '(0,1:10)', '(3,1:11)'], pops: 3, unexamined: 2 },
    // A sort by weight that keeps link order would choose (0,2), (3,0), (1,2).
    { name: 'equal weights follow the heap, not the order of entry',
      graph: '4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1',
      chosen: ['(0,2:1)', '(2,3:1)', '(0,1:1)'], pops: 3, unexamined: 2 },
    { name: 'three equal edges', graph: '3,0,2,5,1,2,5,0,1,5',
      chosen: ['(0,2:5)', '(1,2:5)'], pops: 2, unexamined: 1 },
    { name: 'disconnected: the queue runs empty', graph: '4,2,3,1,0,1,1',
      chosen: ['(2,3:1)', '(0,1:1)'], pops: 2, unexamined: 0 },
    { name: 'one vertex, no edges', graph: '1,', chosen: [], pops: 0, unexamined: 0 },
    { name: 'a self-loop is skipped', graph: '3,1,1,-4,0,1,2,1,2,3',
      chosen: ['(0,1:2)', '(1,2:3)'], pops: 3, unexamined: 0 },
    { name: 'the heavier copy of a repeated pair is skipped', graph: '3,1,2,9,1,0,7,0,1,5',
      chosen: ['(0,1:5)', '(1,2:9)'], pops: 3, unexamined: 0 },
    { name: 'ids out of range are never queued', graph: '3,0,5,-9,1,2,2,0,1,1',
      chosen: ['(0,1:1)', '(1,2:2)'], pops: 2, unexamined: 0 },
    { name: 'negative and fractional weights', graph: '3,0,1,0.5,1,2,-2.25,0,2,-1e-05',
      chosen: ['(1,2:-2.25)', '(0,2:-1e-05)'], pops: 2, unexamined: 1 },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const run = R.replay(graphOf(c.graph));
      assert.deepEqual(forms(run.chosen), c.chosen);
      assert.equal(run.steps.length, c.pops);
      assert.equal(run.unexamined.length, c.unexamined);
      assert.deepEqual(forms(run.steps.filter((s) => s.chosen).map((s) => s.edge)), c.chosen);
    });
  }
});

test('the heap', async (t) => {
  const edge = (weight, index) => ({ a: 0, b: 1, weight, index, label: String(weight) });

  await t.test('equal weights come out in the order the pop steps give', () => {
    // Seven equal entries: push keeps them in place, and each pop refills
    // the root from the right child on ties, then sifts the last entry up.
    const heap = new R.EdgeHeap();
    for (let i = 0; i < 7; i++) heap.push(edge(1, i));
    const order = [];
    while (heap.size > 0) {
      order.push(heap.top().index);
      heap.pop();
    }
    assert.deepEqual(order, [0, 2, 5, 6, 4, 1, 3]);
  });

  await t.test('lighter first, whatever the push order', () => {
    const heap = new R.EdgeHeap();
    [5, -1, 3, 3, 0.5, -7, 12, 3, 0].forEach((w, i) => heap.push(edge(w, i)));
    const weights = [];
    while (heap.size > 0) {
      weights.push(heap.top().weight);
      heap.pop();
    }
    assert.deepEqual(weights, [-7, -1, 0, 0.5, 3, 3, 3, 5, 12]);
  });

  await t.test('a NaN is never heavier, so it is not pushed down', () => {
    const heap = new R.EdgeHeap();
    heap.push(edge(NaN, 0));
    heap.push(edge(1, 1));
    assert.equal(heap.top().index, 0);
  });
});

test('the union-find merges by size and keeps the first root on ties', () => {
  const uf = new R.UnionFind(5);
  const unify = (a, b) => {
    const { root, attached } = uf.unify(a, b);
    return { root, attached };
  };
  assert.deepEqual(unify(0, 1), { root: 0, attached: 1 });
  assert.deepEqual(unify(2, 3), { root: 2, attached: 3 });
  // unify also tells the roots and their sizes that decided the merge.
  assert.deepEqual(uf.unify(1, 3),
    { root: 0, attached: 2, rootA: 0, rootB: 2, sizeA: 2, sizeB: 2 });
  assert.equal(uf.groupSize[0], 4);
  assert.equal(uf.groupSize[2], 0);
  assert.deepEqual(unify(4, 0), { root: 0, attached: 4 });
  assert.deepEqual(unify(3, 1), { root: 0, attached: -1 });
  // Lookups point the whole path at the root.
  assert.deepEqual(Array.from(uf.parents), [0, 0, 0, 0, 0]);
});

test('groups and the heap\'s next entries, step by step', () => {
  const run = R.replay(graphOf('4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10'));
  const groups = (k) => R.groupsAt(run, k).groups.map((g) => [g.root, g.members.join(' '), g.size]);
  assert.deepEqual(groups(0), [[0, '0', 1], [1, '1', 1], [2, '2', 1], [3, '3', 1]]);
  assert.deepEqual(groups(2), [[0, '0 1', 2], [2, '2 3', 2]]);
  // (3,1) joins two groups of two: the root of 3's group stays.
  assert.deepEqual(groups(3), [[2, '0 1 2 3', 4]]);
  assert.deepEqual(R.upcoming(run, 2, 3).map((u) => [Text.edgeForm(u.edge), u.popped]),
    [['(3,1:11)', true], ['(1,2:12)', false], ['(0,3:13)', false]]);
  assert.deepEqual(R.upcoming(run, 3, 10).length, 2);
});

test('the texts of each step', async (t) => {
  await t.test('verdicts', () => {
    const run = R.replay(graphOf('3,2,2,0,0,1,1,1,0,2'));
    assert.deepEqual(run.steps.map(R.verdictText),
      ['skipped: a self-loop', 'chosen', 'skipped: 1 and 0 are already connected']);
  });
  await t.test('the sample from step 0 to the end', () => {
    const run = R.replay(graphOf('4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10'));
    assert.deepEqual([0, 1, 3].map((k) => R.stepText(run, k)), [
      'Step 0 of 3: 5 edges are queued, nothing popped yet. Each step pops the lightest.',
      'Step 1 of 3: popped (2,3:8) \u2014 chosen: 2 and 3 were in different groups (roots 2 and ' +
        '3), so it closes no cycle. Total weight 8; 4 edges still queued.',
      'Step 3 of 3: popped (3,1:11) \u2014 chosen: 3 and 1 were in different groups (roots 2 and ' +
        '0), so it closes no cycle. Total weight 29; 2 edges still queued. ' +
        'The tree is complete with 3 edges; the 2 edges left in the queue are never examined.',
    ]);
  });
  await t.test('a skip says why, from the roots', () => {
    const run = R.replay(graphOf('3,2,2,0,0,1,1,1,0,2'));
    assert.deepEqual([1, 3].map((k) => R.stepText(run, k).split('. ')[0]), [
      'Step 1 of 3: popped (2,2:0) \u2014 skipped: a self-loop, which closes a cycle by itself',
      'Step 3 of 3: popped (1,0:2) \u2014 skipped: 1 and 0 are already connected (both in the group ' +
        'of root 0), so it would close a cycle',
    ]);
  });
  await t.test('a forest ends with an empty queue', () => {
    const run = R.replay(graphOf('4,2,3,1,0,1,1'));
    assert.match(R.stepText(run, 2), /The queue is empty: the graph is not connected, and the 2 edges chosen form a spanning forest\.$/);
  });
  await t.test('nothing to pop', () => {
    assert.equal(R.stepText(R.replay(graphOf('3,')), 0),
      'Step 0 of 0: the queue is empty, so nothing is chosen.');
  });
});

test('the replay against the tree link', async (t) => {
  const run = R.replay(graphOf('4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1'));
  const cases = [
    { name: 'same edges, same order', tree: '4,0,2,1,2,3,1,0,1,1', same: true,
      text: 'The tree link agrees with the replay: the replay chose the same 3 edges in the same order.' },
    { name: 'same weights, other order: only a tie', tree: '4,0,2,1,0,1,1,2,3,1', ties: true, index: 1,
      text: 'first differ at the 2nd edge of the tree: the replay chose (2,3:1), the tree link has (0,1:1). Both weigh 1 as printed' },
    { name: 'a different weight is no tie', tree: '4,0,2,1,2,3,2,0,1,1', index: 1,
      text: 'Their weights differ' },
    { name: 'orientation counts', tree: '4,2,0,1,2,3,1,0,1,1', ties: true, index: 0, text: 'the 1st edge' },
    { name: 'the tree link stops early', tree: '4,0,2,1,2,3,1', index: 2,
      text: 'the replay chose (0,1:1) there, but the tree link ends after 2 edges.' },
    { name: 'the tree link goes on', tree: '4,0,2,1,2,3,1,0,1,1,1,2,1', index: 3,
      text: 'the tree link has (1,2:1) there, but the replay ended after 3 edges.' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const r = R.compareWithTree(run, graphOf(c.tree));
      assert.equal(r.same, !!c.same);
      assert.equal(r.tiesOnly, !!c.ties);
      assert.equal(r.index, c.same ? -1 : c.index);
      assert.ok(r.text.includes(c.text), r.text);
    });
  }
});

'use strict';
// The heap view's model: the frames of each push and pop, their sentences,
// the tie marks and the slots drawn of a big heap. The heap parity test
// (heap-parity.test.js) checks the same arrays against the program's heap.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const Text = require('../../../core/text.js');
const H = require('../../../lessons/heap.js');

function edgesOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph.edges;
}

const forms = (array) => array.map((e) => (e === null ? '_' : Text.edgeForm(e)));
const SAMPLE = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TIES = '4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1';

test('the sample: the array after the pushes and every frame of the first pop', () => {
  const t = H.trace(edgesOf(SAMPLE));
  assert.equal(t.pushes, 5);
  assert.equal(t.ops.length, 10);
  assert.deepEqual(forms(t.arrayBefore(5)), ['(2,3:8)', '(0,1:10)', '(3,1:11)', '(0,3:13)', '(1,2:12)']);
  assert.deepEqual(t.ops.slice(5).map((op) => Text.edgeForm(op.edge)),
    ['(2,3:8)', '(0,1:10)', '(3,1:11)', '(1,2:12)', '(0,3:13)']);

  const frames = H.explain(t.arrayBefore(5), t.ops[5]);
  assert.deepEqual(frames.map((f) => [f.stage, f.hole, forms(f.array).join(' ')]), [
    ['take', 0, '_ (0,1:10) (3,1:11) (0,3:13) (2,3:8)'],
    ['down', 1, '(0,1:10) _ (3,1:11) (0,3:13) (2,3:8)'],
    ['down', 3, '(0,1:10) (0,3:13) (3,1:11) _ (2,3:8)'],
    ['bottom', 3, '(0,1:10) (0,3:13) (3,1:11) _ (2,3:8)'],
    ['up', 1, '(0,1:10) _ (3,1:11) (0,3:13) (2,3:8)'],
    ['place', -1, '(0,1:10) (1,2:12) (3,1:11) (0,3:13) (2,3:8)'],
    ['top', -1, '(0,1:10) (1,2:12) (3,1:11) (0,3:13)'],
  ]);
  assert.equal(frames[0].leaving, 4);
  assert.equal(Text.edgeForm(frames[0].held), '(1,2:12)');
  assert.deepEqual(frames[2].path, [0, 1, 3]);
  assert.match(frames[1].text, /The left child is the lighter \(10 against 11\), so it moves up: \(0,1:10\) goes into slot 0/);
  assert.match(frames[2].text, /^The hole in slot 1 has only a left child, \(0,3:13\) in slot 3/);
  assert.equal(frames[0].text, 'Pop the top, (2,3:8). The heap gets one slot shorter, so the ' +
    'entry in its last slot, (1,2:12) in slot 4, is lifted out and held aside until the place ' +
    'where it fits is found. (2,3:8) waits in slot 4, which is cut off when the pop ends, and ' +
    'slot 0 is left empty: a hole, to be filled from below.');
  assert.equal(frames[3].text, 'The hole in slot 3 has no child (after the pop the heap keeps ' +
    'slots 0 to 3), so it has reached the bottom. The held entry, (1,2:12), goes in here and ' +
    'rises from slot 3 for as long as its parent is heavier.');
  assert.equal(frames[4].text, 'Its parent is (0,3:13) in slot 1. The parent is heavier (13 ' +
    'against 12), so it moves down into the hole in slot 3, and the hole rises to slot 1; ' +
    '(1,2:12) is still held, to go in where the hole stops.');
  assert.equal(frames[5].text, 'Its parent is (0,1:10) in slot 0. The parent is lighter (10 ' +
    'against 12), so it belongs above: (1,2:12) stops in slot 1.');
  assert.equal(frames[6].text, 'The last slot, where the popped top waited, is cut off. The new ' +
    'top is (0,1:10), the next edge the heap gives.');
  // "Compared now" is on the two entries each sentence compares, where they
  // stand after its move: the children, one now in the old hole; the held
  // entry and its parent; none where nothing is compared.
  assert.deepEqual(frames.map((f) => [f.focus, f.heldCompared]), [
    [[], false], [[0, 2], false], [[], false], [[], false], [[3], true], [[1, 0], false],
    [[], false],
  ]);
});

test('a tie graph: the right child on a tie, and a new top that ties with others', () => {
  const t = H.trace(edgesOf(TIES));
  const before = t.arrayBefore(5);
  assert.deepEqual(forms(before), ['(0,2:1)', '(3,0:1)', '(2,3:1)', '(1,2:1)', '(0,1:1)']);
  const frames = H.explain(before, t.ops[5]);
  assert.equal(frames[1].text, 'The hole in slot 0 has two children, (3,0:1) in slot 1 and ' +
    '(2,3:1) in slot 2. Both weigh 1, and on a tie the heap takes the right child: (2,3:1) ' +
    'goes into slot 0, and the hole moves down to slot 2.');
  assert.match(frames[3].text, /The parent weighs 1 too, and an entry rises only past a heavier parent, never past an equal one: \(0,1:1\) stops in slot 2\./);
  assert.equal(frames.at(-1).text, 'The last slot, where the popped top waited, is cut off. The ' +
    'new top is (2,3:1), the next edge the heap gives; 3 other entries weigh the same, and this ' +
    'one comes first only because the moves above put it on top.');
  // The pops give the replay's order, which is not the order of a stable sort.
  assert.deepEqual(t.ops.slice(5, 8).map((op) => Text.edgeForm(op.edge)),
    ['(0,2:1)', '(2,3:1)', '(0,1:1)']);
});

test('pushes: a sift-up to the top, one that stops below an equal parent, the only entry', () => {
  const t = H.trace(edgesOf('3,0,1,5,1,2,5,0,2,1'));
  const first = H.explain(t.arrayBefore(0), t.ops[0]);
  assert.deepEqual(first.map((f) => f.stage), ['push', 'place']);
  assert.equal(first[0].text, 'Push (0,1:5): it goes into a new slot at the end, slot 0, the top of the empty heap.');
  const equal = H.explain(t.arrayBefore(1), t.ops[1]);
  assert.equal(equal[0].text, 'Push (1,2:5): it goes into a new slot at the end, slot 1, and ' +
    'then rises one level at a time for as long as its parent is heavier.');
  assert.match(equal.at(-1).text, /weighs 5 too, and an entry rises only past a heavier parent, never past an equal one: \(1,2:5\) stops in slot 1/);
  const lighter = H.explain(t.arrayBefore(2), t.ops[2]);
  assert.deepEqual(lighter.map((f) => [f.stage, forms(f.array).join(' ')]), [
    ['push', '(0,1:5) (1,2:5) _'],
    ['up', '_ (1,2:5) (0,1:5)'],
    ['place', '(0,2:1) (1,2:5) (0,1:5)'],
  ]);
  assert.match(lighter[1].text, /^Its parent is \(0,1:5\) in slot 0\. The parent is heavier \(5 against 1\), so it moves down into the hole in slot 2, and the hole rises to slot 0; \(0,2:1\) is still held, to go in where the hole stops\.$/);
  assert.equal(lighter[2].text, '(0,2:1) has no parent left: it is the top, slot 0.');
  const last = H.explain(t.arrayBefore(t.ops.length - 1), t.ops.at(-1));
  assert.equal(last.length, 1);
  assert.equal(last[0].text, 'Pop the top, (0,1:5): it was the only entry, so the heap is now empty.');
});

test('every frame sequence ends in the heap\'s own array, on random tie-heavy graphs', () => {
  let s = 7;
  const random = () => ((s = (s * 1103515245 + 12345) % 2147483648) / 2147483648);
  for (let g = 0; g < 60; g++) {
    const V = 2 + Math.floor(random() * 12);
    const words = [V];
    const E = Math.floor(random() * 60);
    for (let i = 0; i < E; i++) {
      words.push(Math.floor(random() * V), Math.floor(random() * V), Math.floor(random() * 4));
    }
    const t = H.trace(edgesOf(words.join(',')));
    const heap = new R.EdgeHeap();
    for (let i = 0; i < t.ops.length; i++) {
      const frames = H.explain(t.arrayBefore(i), t.ops[i]);
      if (t.ops[i].kind === 'push') heap.push(t.ops[i].edge); else heap.pop();
      assert.deepEqual(frames.at(-1).array, heap.heap, 'graph ' + g + ', operation ' + i);
      assert.deepEqual(t.arrayAfter(i), heap.heap);
      for (const [j, f] of frames.entries()) {
        assert.equal(f.array.filter((e) => e === null).length, f.hole >= 0 ? 1 : 0);
        if (f.hole >= 0) assert.equal(f.array[f.hole], null);
        // The sentence tells the move the picture shows: a parent moves into
        // the hole, the hole rises, the held entry is still beside it.
        if (f.stage === 'up') {
          const from = frames[j - 1].hole;
          assert.ok(f.text.includes('moves down into the hole in slot ' + from + ', and the hole rises to slot ' +
            f.hole + '; ' + Text.edgeForm(f.held) + ' is still held'), f.text);
          assert.equal(f.array[from], frames[j - 1].array[f.hole]);
        }
        assert.doesNotMatch(f.text, /swap/);
      }
    }
  }
});

test('sentences for weights that are not numbers, and for weights alike to six digits', () => {
  const e = (a, weight, label) => ({ a, b: a + 1, weight, label: label || String(weight) });
  assert.match(H.childText(0, e(1, 1.0000001, '1'), 1, e(2, 1.0000002, '1'), false),
    /The left child is the lighter \(1\.0000001 against 1\.0000002, which differ only past the sixth digit: both print as 1\), so it moves up: \(1,2:1\) goes into slot 0/);
  assert.match(H.siftUpText(e(1, 1.0000001, '1'), 1, e(2, 1.0000002, '1'), 0, true),
    /^Its parent is \(2,3:1\) in slot 0\. The parent is heavier \(1\.0000002 against 1\.0000001, which differ only past the sixth digit: both print as 1\), so it moves down into the hole/);
  assert.match(H.childText(0, e(1, NaN), 1, e(2, 3), true),
    /A weight that is not a number never counts as heavier, so the right child is not heavier than the left, and the right child moves up: \(2,3:3\) goes into slot 0/);
  assert.match(H.siftUpText(e(1, NaN), 3, e(2, 1), 1, false),
    /A weight that is not a number never counts as heavier, so the parent stays above it: \(1,2:NaN\) stops in slot 3/);
  assert.match(H.bottomText(0, e(1, 2), 1), /has no child \(after the pop the heap keeps slot 0 only\)/);
});

test('tie marks: one letter per shared weight, lightest first, and which ties the top', () => {
  const e = (weight) => ({ a: 0, b: 1, weight, label: String(weight) });
  const marks = H.tieMarks([e(1), e(4), e(1), null, e(2), e(4), e(NaN), e(NaN), e(1), e(3)]);
  assert.deepEqual(marks.map((m) => m && m.mark),
    ['=A', '=B', '=A', null, null, '=B', null, null, '=A', null]);
  assert.deepEqual(marks[0], { mark: '=A', count: 3, withTop: true });
  assert.equal(marks[1].withTop, false);
  assert.deepEqual(H.tieMarks([]), []);
  const many = H.tieMarks(Array.from({ length: 60 }, (_, i) => e(Math.floor(i / 2))));
  assert.equal(many[0].mark, '=A');
  assert.equal(many[51].mark, '=Z');
  assert.equal(many[52].mark, '=AA');
});

test('tie marks keep their letter through the run and show only where a tie decides', () => {
  // Weights 0, 1, 2, 2, 3, 3, 3: the letters are the run's, =A for 2 and =B
  // for 3, also once no 2 is left.
  const t = H.trace(edgesOf('6,0,1,3,1,2,3,2,3,2,3,4,2,0,4,1,4,5,3,0,5,0'));
  assert.deepEqual([...t.letters], [[2, 'A'], [3, 'B']]);
  const marked = (f) => {
    const marks = H.frameMarks(f);
    return f.array.map((e, i) => (marks[i] ? i + marks[i].mark : null)).filter((m) => m).join(' ');
  };
  const cases = [
    // A lone lightest top: no tie decides anything yet.
    { op: -1, frame: 0, marked: '', ties: '' },
    // Two entries of weight 3 compared while the top weighs 1.
    { op: 7, stage: 'place', marked: '2=B 5=B',
      ties: 'Equal weights \u2014 =B: the 2 entries compared now, both of weight 3.' },
    // The pop ends: the 3s, heavier than the top, lose their marks.
    { op: 7, stage: 'top', marked: '', ties: '' },
    { op: 8, stage: 'top', marked: '0=A 1=A',
      ties: 'Equal weights \u2014 =A: 2 entries of weight 2, tied for the top.' },
    { op: 10, stage: 'top', marked: '0=B 1=B 2=B',
      ties: 'Equal weights \u2014 =B: 3 entries of weight 3, tied for the top.' },
  ];
  for (const c of cases) {
    const frames = H.framesOf(t, c.op);
    const f = c.stage ? frames.find((x) => x.stage === c.stage) : frames[c.frame];
    assert.equal(marked(f), c.marked, 'op ' + c.op + ', ' + f.stage);
    assert.equal(H.tieSummary(f.array, H.frameMarks(f), 6), c.ties, 'op ' + c.op + ', ' + f.stage);
  }
  // The held entry is marked by the same rule, and says when it is compared.
  assert.equal(H.heldText(H.framesOf(t, 8)[0]), 'Held aside: (0,1:3)');
  const pushUp = H.framesOf(t, 2).find((f) => f.stage === 'up');
  assert.equal(H.heldText(pushUp), 'Being pushed: (2,3:2) \u2014 compared now');
});

test('a big heap shows its top levels and the current path with its siblings', () => {
  assert.deepEqual(H.shownSlots(5, [], 4), [0, 1, 2, 3, 4]);
  // Slot 4000 lies on level 11; its ancestors are 1999, 999, 499, ..., 0.
  const slots = H.shownSlots(5000, [0, 2, 6, 4000], 4);
  for (let i = 0; i < 15; i++) assert.ok(slots.includes(i));
  for (const s of [4000, 3999, 1999, 2000, 999, 1000, 499, 500, 249, 250, 124, 123, 61, 62, 30, 29]) {
    assert.ok(slots.includes(s), 'slot ' + s);
  }
  assert.equal(slots.length, 15 + 16);
  assert.ok(H.shownSlots(5000, [4999], 4).every((s) => s < 5000));

  const pos = H.treeLayout(slots, 600, 4, 40);
  assert.equal(pos.length, slots.length);
  for (const p of pos) assert.ok(p.x >= 20 && p.x <= 580, 'slot ' + p.slot + ' at ' + p.x);
  const bySlot = new Map(pos.map((p) => [p.slot, p]));
  assert.equal(bySlot.get(4000).y, 11);
  assert.equal(bySlot.get(4000).parent, 1999);
  assert.equal(bySlot.get(0).x, 300);
  // Below the full levels no two slots of a level come closer than the gap,
  // even with two paths (the hole's and the last slot's) side by side.
  const two = H.treeLayout(H.shownSlots(5000, [4000, 4999, 3], 4), 600, 4, 40);
  for (const p of two) {
    assert.ok(p.x >= 20 - 1e-9 && p.x <= 580 + 1e-9, 'slot ' + p.slot + ' at ' + p.x);
    for (const q of two) {
      if (q.slot !== p.slot && q.y === p.y && p.y >= 4) {
        assert.ok(Math.abs(p.x - q.x) >= 40 - 1e-9, 'slots ' + p.slot + ' and ' + q.slot);
      }
    }
  }
});

test('the view at each step: its heading, its slots and their marks in words', () => {
  const t = H.trace(edgesOf(TIES));
  assert.equal(H.opOfStep(t, 0), -1);
  assert.equal(H.opOfStep(t, 2), 6);
  assert.equal(H.opTitle(t, -1), 'The heap after all 5 pushes');
  assert.equal(H.opTitle(t, 1), 'Push 2 of 5: (3,0:1)');
  assert.equal(H.opTitle(t, 6), 'Pop 2: (2,3:1) comes out');

  const [pushed] = H.framesOf(t, -1);
  assert.equal(pushed.text, 'All 5 edges are pushed. Every entry is no heavier than the two ' +
    'below it, so the top, (0,2:1) in slot 0, is the lightest. 4 other entries weigh the same ' +
    'as the top (marked =A): the pops take them in the order the heap\'s moves give, not in the ' +
    'order they were pushed.');
  const lines = (f) => H.frameSlots(f).map((s) => H.slotLine(H.slotView(f, H.frameMarks(f), s)));
  assert.deepEqual(lines(pushed).slice(0, 2), [
    '0: (0,2:1) =A \u2014 top',
    '1: (3,0:1) =A \u2014 ties with the top',
  ]);
  assert.equal(H.tieSummary(pushed.array, H.frameMarks(pushed), 4),
    'Equal weights \u2014 =A: 5 entries of weight 1, tied for the top.');

  const pop = H.framesOf(t, 5);
  assert.equal(H.heldText(pop[0]), 'Held aside: (0,1:1) =A');
  // The popped top on its way out is not counted among the ties, and the
  // take compares nothing.
  assert.deepEqual(lines(pop[0]), [
    '0: hole \u2014 the hole; on the path',
    '1: (3,0:1) =A \u2014 ties for the next top',
    '2: (2,3:1) =A \u2014 ties for the next top',
    '3: (1,2:1) =A \u2014 ties for the next top',
    '4: (0,2:1) \u2014 the popped top, dropped at the end',
  ]);
  // The right child, moved up into the top, is one of the two compared.
  assert.deepEqual(H.slotView(pop[1], H.frameMarks(pop[1]), 0).states, ['top', 'focus', 'tie']);
  assert.equal(H.heldText(pop.at(-1)), '');
  // The held entry counts among the ties: four of weight 1 remain.
  assert.equal(H.tieSummary(pop[0].array, H.frameMarks(pop[0]), 4),
    'Equal weights \u2014 =A: 4 entries of weight 1, tied for the top.');
  const e = (weight) => ({ a: 0, b: 1, weight, label: String(weight) });
  const mixed = [e(1), e(1), e(2), e(2), e(3), e(3), e(4)];
  assert.equal(H.tieSummary(mixed, H.tieMarks(mixed), 2),
    'Equal weights \u2014 =A: 2 entries of weight 1; =B: 2 entries of weight 2; and 1 more.');
  assert.equal(H.tieSummary([e(1), e(2)], H.tieMarks([e(1), e(2)]), 2), '');
  assert.equal(H.moveText(1, 6), 'Move 2 of 6');
  assert.equal(H.moveText(0, 1), '');

  const empty = H.trace([]);
  assert.equal(H.framesOf(empty, -1)[0].text,
    'No edge was pushed: the heap is empty, so nothing can be popped.');
  assert.equal(H.heldText(H.framesOf(t, 0)[0]), 'Being pushed: (0,2:1)');
  assert.equal(H.heldText(H.framesOf(t, 1)[0]), 'Being pushed: (3,0:1) =A');
});

'use strict';
// Practice: grading a pick and a call against the replay, the reasons the
// verdicts give, the score, and the heap the grades are read from.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const R = require('../../../core/replay.js');
const Text = require('../../../core/text.js');
const P = require('../../../lessons/practice.js');
const X = require('../../../core/examples.js');

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

function setUp(value) {
  const graph = graphOf(value);
  return { graph, run: R.replay(graph) };
}

function fromInput(text) {
  const r = Transcript.readPasted(text);
  assert.ok(r.ok, r.error);
  return { graph: r.graph, run: R.replay(r.graph) };
}

function edge(graph, name) {
  const e = graph.edges.find((x) => P.edgeName(graph, x) === name);
  assert.ok(e, name + ' is an edge of the graph');
  return e;
}

const SAMPLE = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
// Five edges of weight 1 on four vertices: the heap gives (0,2), (2,3), (0,1).
const ALL_ONES = '4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1';
// The pair 0-1 twice with the same weight, as the 1st and the 3rd edge.
const COPIES = '3,0,1,1,1,2,2,0,1,1';
const LOOP_AND_PAIR = '4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';

test('a pick and a call, graded', async (t) => {
  const cases = [
    { name: 'the heap\'s own pop, called right', graph: SAMPLE, k: 0, pick: '(2,3:8)', call: 'taken',
      grade: 'right', edge: 'right', callRight: true,
      text: ['Right. The heap gives (2,3:8) next: it is at the top.',
        '2 and 3 are in different groups (roots 2 and 3)'] },
    { name: 'the heap\'s own pop, called skipped', graph: SAMPLE, k: 0, pick: '(2,3:8)', call: 'skipped',
      grade: 'wrong', edge: 'right', callRight: false,
      head: 'Wrong: the right edge, but the wrong call.',
      hint: 'For (2,3:8), \u201cskipped\u201d is not right: are its ends already joined by the edges ' +
        'chosen so far?',
      text: ['Your call \u201cskipped\u201d is wrong', 'closes no cycle. It would be taken.'] },
    { name: 'a heavier edge: the lighter one is still queued', graph: SAMPLE, k: 2, pick: '(0,3:13)',
      call: 'taken', grade: 'wrong', edge: 'wrong', callRight: true,
      head: 'Wrong: not the edge the heap gives next.',
      hint: 'An edge lighter than (0,3:13) is still in the heap.',
      text: ['(0,3:13) is not the lightest edge left: (3,1:11) weighs 11, less than 13, and is ' +
        'still queued, so the heap gives it first.', 'The program popped (3,1:11): chosen.'] },
    { name: 'weights equal in six digits only are no tie', input: X.byId('fine-weights').input, k: 0,
      pick: '(0,2:1)', call: 'taken', grade: 'wrong', edge: 'wrong', callRight: true,
      text: ['(0,2:1) is not the lightest edge left: (0,1:1) weighs 1.0000001, less than ' +
        '1.0000003, and is still queued, so the heap gives it first. Their labels look equal ' +
        'because they show six digits only.'] },
    { name: 'an equal edge before any pop: the first pushed keeps the top', graph: ALL_ONES, k: 0,
      pick: '(1,2:1)', call: 'taken', grade: 'tie', edge: 'tie', callRight: true,
      text: ['Tie: right weight, other edge. (1,2:1) weighs 1, exactly as much as the heap\u2019s next ' +
        'pop, (0,2:1)', 'yours is at index 3, 2 levels below', '(0,2:1) 1st and yours 4th',
        'Taking yours first would also give a minimum spanning tree'] },
    { name: 'an equal edge after a pop: the hole took the right child', graph: ALL_ONES, k: 1,
      pick: '(3,0:1)', call: 'taken', grade: 'tie', edge: 'tie', callRight: true,
      text: ['Pop 1 took out (0,2:1) and refilled the top: the hole took the right child, ' +
        '(2,3:1) at index 2, since it is not heavier than the left, which was yours.'] },
    { name: 'an equal edge that closes a cycle, called taken', graph: ALL_ONES, k: 2,
      pick: '(3,0:1)', call: 'taken', grade: 'wrong', edge: 'tie', callRight: false,
      head: 'Wrong: a tie (right weight, other edge), but the wrong call.',
      text: ['3 and 0 are already joined by the chosen edges (2,3:1), (0,2:1), so (3,0:1) would ' +
        'close the cycle 3 \u2013 2 \u2013 0 \u2013 3. It would be skipped.'] },
    { name: 'the same, called skipped: a tie, with no claim about the tree', graph: ALL_ONES, k: 2,
      pick: '(3,0:1)', call: 'skipped', grade: 'tie', edge: 'tie', callRight: true,
      head: 'Tie: right weight, other edge.', hint: '',
      text: ['Your call \u201cskipped\u201d is right'], not: 'Taking yours first' },
    { name: 'the hole took the left child, the right one being heavier',
      graph: '5,2,0,2,2,1,1,2,4,2,1,4,1,3,2,1,3,1,1,0,3,2', k: 2, pick: '(3,2:1)', call: 'skipped',
      grade: 'tie', edge: 'tie', callRight: true,
      text: ['the hole took the left child, (1,4:1) at index 1, since the right one, (2,4:2), ' +
        'is heavier.'] },
    { name: 'the only child left', graph: '4,2,1,1,2,3,1,2,0,1,1,3,1,0,1,1', k: 3, pick: '(1,3:1)',
      call: 'taken', grade: 'tie', edge: 'tie', callRight: true,
      text: ['(2,3:1) at index 1 was the only child the hole could take.'] },
    { name: 'a self-loop called taken', graph: LOOP_AND_PAIR, k: 1, pick: '(2,2:9)', call: 'taken',
      grade: 'wrong', edge: 'right', callRight: false,
      text: ['(2,2:9) is a self-loop: it closes a cycle by itself. It would be skipped.'] },
    { name: 'another copy of the same pair and weight: named by its place, the same tree',
      graph: COPIES, k: 0, pick: '(0,1:1) #3', call: 'taken', grade: 'tie', edge: 'tie', callRight: true,
      text: ['(0,1:1) #3 is another copy of the pair 0\u20131, exactly as heavy as the heap\u2019s ' +
        'next pop, (0,1:1) #1, but the heap gives that copy first.',
        'Taking (0,1:1) #3 first would give the same tree: the same pair, of the same weight, in ' +
        'the place of (0,1:1) #1.'], not: 'perhaps' },
    { name: 'a copy of a chosen pair closes a cycle with it', graph: COPIES, k: 1, pick: '(0,1:1) #3',
      call: 'skipped', grade: 'right', edge: 'right', callRight: true,
      text: ['0 and 1 are already joined by the chosen edge (0,1:1) #1, so (0,1:1) #3 would close ' +
        'the cycle 0 \u2013 1 \u2013 0.'] },
    { name: 'the heavier copy of a pair called skipped', graph: LOOP_AND_PAIR, k: 3, pick: '(3,2:10.5)',
      call: 'skipped', grade: 'right', edge: 'right', callRight: true,
      text: ['3 and 2 are already joined by the chosen edge (2,3:8), so (3,2:10.5) would close ' +
        'the cycle 3 \u2013 2 \u2013 3.'] },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const { graph, run } = c.input === undefined ? setUp(c.graph) : fromInput(c.input);
      const r = P.grade(graph, run, c.k, edge(graph, c.pick), c.call);
      assert.deepEqual([r.grade, r.edge, r.callRight], [c.grade, c.edge, c.callRight]);
      if (c.head) assert.equal(r.head, c.head);
      if (c.hint !== undefined) assert.equal(r.hint, c.hint);
      for (const part of c.text) assert.ok(r.text.includes(part), r.text);
      if (c.not) assert.ok(!r.text.includes(c.not), r.text);
    });
  }
});

// mulberry32, for the fuzzed graphs below.
function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6D2B79F5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Graphs with self-loops, repeated pairs and few weights, as a link value.
function messyGraph(random) {
  const pick = (n) => Math.floor(random() * n);
  const V = 1 + pick(7);
  const parts = [V];
  const E = pick(3 * V + 3);
  for (let i = 0; i < E; i++) parts.push(pick(V), pick(V), [-1, 0, 1, 1, 2, 2.5][pick(6)]);
  return E === 0 ? V + ',' : parts.join(',');
}

test('every answer on random graphs agrees with the replay', () => {
  const random = seeded(13);
  let graded = 0;
  const seen = { right: 0, tie: 0, wrong: 0 };
  for (let n = 0; n < 300; n++) {
    const { graph, run } = setUp(messyGraph(random));
    for (let k = 0; k < run.steps.length; k++) {
      const step = run.steps[k];
      const heap = P.heapAt(graph, k);
      // The heap the grades read is the replay's: its top is this pop.
      assert.equal(heap[0], step.edge);
      assert.equal(heap.length, step.queued + 1);
      const rootOf = R.groupsAt(run, k).rootOf;
      const queued = P.choices(graph, run, k);
      assert.equal(queued.length, heap.length);
      for (const e of queued) {
        const closes = rootOf[e.a] === rootOf[e.b];
        for (const call of ['taken', 'skipped']) {
          const r = P.grade(graph, run, k, e, call);
          graded++;
          seen[r.grade]++;
          assert.equal(r.closes, closes);
          assert.equal(r.callRight, (call === 'skipped') === closes);
          const edgeGrade = e === step.edge ? 'right' : e.weight === step.edge.weight ? 'tie' : 'wrong';
          assert.equal(r.edge, edgeGrade);
          assert.equal(r.grade, r.callRight ? edgeGrade : 'wrong');
          // The heading starts with the grade's name, as the score names it.
          assert.ok(r.head.toLowerCase().startsWith(P.GRADE_NAMES[r.grade].split(' ')[0]), r.head);
          // A wrong answer's hint does not give the heap's next pop away.
          assert.equal(r.hint === '', r.grade !== 'wrong');
          if (Text.edgeForm(e) !== Text.edgeForm(step.edge)) {
            assert.ok(!r.hint.includes(Text.edgeForm(step.edge)), r.hint);
          }
          assert.equal(heap[r.heapIndex], e);
          if (e === step.edge) assert.equal(r.callRight, (call === 'taken') === step.chosen);
          if (closes && e.a !== e.b) {
            // The named cycle runs along edges chosen before this pop.
            const chosen = new Set(run.steps.slice(0, k).filter((s) => s.chosen).map((s) => s.edge));
            const v = r.path.vertices;
            assert.equal(v[0], e.a);
            assert.equal(v[v.length - 1], e.b);
            r.path.edges.forEach((pe, i) => {
              assert.ok(chosen.has(pe));
              assert.deepEqual([pe.a, pe.b].sort(), [v[i], v[i + 1]].sort());
            });
          }
        }
      }
    }
  }
  assert.ok(graded > 5000, graded + ' answers graded');
  assert.ok(seen.right > 0 && seen.tie > 0 && seen.wrong > 0);
});

test('picks that cannot be graded', () => {
  const { graph, run } = setUp(SAMPLE);
  assert.deepEqual(P.pickable(run, 1, edge(graph, '(2,3:8)')),
    { ok: false, text: '(2,3:8) is no longer queued: pop 1 took it out. Pick an edge that is ' +
      'still in the heap.' });
  assert.equal(P.pickable(run, 1, edge(graph, '(0,3:13)')).ok, true);
  assert.match(P.pickable(run, 3, edge(graph, '(0,3:13)')).text, /^The practice is over/);
  // The choices are the queued edges in the order of the link, which tells
  // nothing of the heap's order.
  assert.deepEqual(P.choices(graph, run, 1).map(Text.edgeForm),
    ['(3,1:11)', '(0,3:13)', '(1,2:12)', '(0,1:10)']);
});

test('the score and the prompts', () => {
  const answers = [{ grade: 'right' }, { grade: 'tie' }, { grade: 'wrong' }, { grade: 'right' }];
  assert.deepEqual(P.score(answers), { right: 2, ties: 1, wrong: 1, answered: 4, mended: 0 });
  assert.equal(P.scoreText(P.score(answers), 5),
    '2 right, 1 tie (right weight, other edge), 1 wrong, 4 answered of 5 pops.');
  assert.equal(P.scoreText(P.score([]), 1),
    '0 right, 0 ties (right weight, other edge), 0 wrong, 0 answered of 1 pop.');
  // The score goes by the first try; a wrong answer put right later is told apart.
  const retried = [{ grade: 'wrong', later: 'right' }, { grade: 'wrong', later: 'wrong' },
    { grade: 'wrong', later: 'tie' }, { grade: 'right' }];
  assert.deepEqual(P.score(retried), { right: 1, ties: 0, wrong: 3, answered: 4, mended: 2 });
  assert.equal(P.scoreText(P.score(retried), 4), '1 right, 0 ties (right weight, other edge), ' +
    '3 wrong, 4 answered of 4 pops; 2 wrong answers put right on another try.');
  assert.equal(P.finalText(setUp(SAMPLE).run),
    'Finished: the tree is complete, 3 edges of total weight 29.');
  assert.equal(P.finalText(setUp('4,2,3,1,0,1,1').run), 'Finished: the graph is not connected; ' +
    'the 2 edges chosen form a spanning forest of total weight 2.');
  const { run } = setUp(SAMPLE);
  assert.equal(P.promptText(run, 0),
    'Pop 1 of 3: which edge does the heap give next, and is it taken or skipped?');
  assert.equal(P.promptText(run, 3), 'Done: every pop of the heap is answered.');
  assert.match(P.promptText(setUp('3,').run, 0), /nothing to practise on/);
  assert.match(P.cannotPractiseText({ directed: true }), /^This graph is directed, and/);
});

test('the list tells apart weights that print alike, and copies of a pair', () => {
  const fine = fromInput(X.byId('fine-weights').input).graph;
  assert.deepEqual(fine.edges.map((e) => P.choiceText(fine, e)), [
    '(0,2:1)  weight 1.0000003  (#1)', '(1,2:1)  weight 1.0000002  (#2)',
    '(0,1:1)  weight 1.0000001  (#3)']);
  assert.match(P.finePrintText(fine), /print alike in six digits but differ/);
  // Equal weights, or weights that print apart, need no more digits.
  const copies = graphOf(COPIES);
  assert.deepEqual(copies.edges.map((e) => P.choiceText(copies, e)),
    ['(0,1:1)  (#1)', '(1,2:2)  (#2)', '(0,1:1)  (#3)']);
  assert.equal(P.finePrintText(copies), '');
  assert.deepEqual(copies.edges.map((e) => P.edgeName(copies, e)),
    ['(0,1:1) #1', '(1,2:2)', '(0,1:1) #3']);
  // A copy the other way round, of the same weight, is a copy too.
  const turned = graphOf('2,0,1,4,1,0,4,0,1,5');
  assert.deepEqual(turned.edges.map((e) => P.edgeName(turned, e)), ['(0,1:4) #1', '(1,0:4) #2', '(0,1:5)']);
});

test('a seeded random graph with ties gives ties to grade', () => {
  const g = X.randomGraph({ seed: 7, vertices: 6, edges: 10, min: 1, max: 3, ties: true });
  const { graph, run } = setUp(g.value);
  const grades = new Set();
  for (let k = 0; k < run.steps.length; k++) {
    for (const e of P.choices(graph, run, k)) grades.add(P.grade(graph, run, k, e, 'taken').edge);
  }
  assert.deepEqual([...grades].sort(), ['right', 'tie', 'wrong']);
});

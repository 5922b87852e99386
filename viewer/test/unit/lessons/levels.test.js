'use strict';
// Practice at every level: each question's answer is what the replay's
// heap and union-find do (checked by rebuilding the heap from the sift's
// answers and the groups from the lookups' and merges'), the build level's
// ties, the answer records' re-grading, and the address part of levels.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const Lv = require('../../../lessons/levels.js');
const P = require('../../../lessons/practice.js');

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

function random(seed) {
  let a = seed >>> 0;
  return (n) => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
}

// Random graphs with ties, self-loops and repeated pairs; some sparse over
// many vertices, where lookups find deep paths.
function randomGraphs(count, seed) {
  const rnd = random(seed);
  const out = [];
  for (let i = 0; i < count; i++) {
    const V = 1 + rnd(i % 4 === 0 ? 40 : 12);
    const E = rnd(2 * V + 3);
    const range = 1 + rnd(i % 2 === 0 ? 4 : 100);
    const parts = [String(V)];
    for (let e = 0; e < E; e++) parts.push(rnd(V), rnd(V), rnd(range));
    out.push(graphOf(E === 0 ? V + ',' : parts.join(',')));
  }
  return out;
}

const ALL = ['pop', 'sift', 'find', 'merge'];

test('the sift\u2019s answers, replayed move by move, give the heap\u2019s own array after each pop', () => {
  let moves = 0;
  for (const graph of randomGraphs(150, 3)) {
    const run = R.replay(graph);
    const qs = Lv.questions(graph, run, ['sift']);
    const heap = new R.EdgeHeap();
    for (const e of graph.edges) heap.push(e);
    for (let k = 0; k < run.steps.length; k++) {
      const mine = qs.filter((q) => q.pop === k);
      const a = heap.heap.slice();
      const len = a.length - 1;
      const held = a[len];
      const children = mine.filter((q) => q.part !== 'land').map((q) => q.right);
      const land = mine.find((q) => q.part === 'land');
      // The hole's walk down, taking the answered child where there are
      // two and the only child where there is one.
      let hole = 0;
      for (let child = 1; child < len; child = 2 * hole + 1) {
        const next = child + 1 < len ? children.shift() : child;
        assert.ok(next === child || next === child + 1, 'a child of the hole');
        a[hole] = a[next];
        hole = next;
        moves++;
      }
      assert.equal(children.length, 0, 'one answer per move with two children');
      // The held entry rises from the bottom to where the answer says.
      const to = land ? land.right : hole;
      for (let h = hole; h !== to; h = (h - 1) >> 1) a[h] = a[(h - 1) >> 1];
      if (len > 0) a[to] = held;
      a.pop();
      heap.pop();
      assert.deepEqual(a.map((e) => e.index), heap.heap.map((e) => e.index), 'pop ' + (k + 1));
      for (const q of mine) {
        assert.equal(Lv.gradeOne(graph, run, q, q.right).grade, 'right');
        const other = q.options.find((o) => o.value !== q.right);
        if (other) assert.equal(Lv.gradeOne(graph, run, q, other.value).grade, 'wrong');
      }
    }
  }
  assert.ok(moves > 1000, 'the graphs make many moves: ' + moves);
});

test('the lookups\u2019 and merges\u2019 answers are the union-find\u2019s groups', () => {
  let pointers = 0;
  for (const graph of randomGraphs(200, 5)) {
    const run = R.replay(graph);
    const qs = Lv.questions(graph, run, ['find', 'merge']);
    for (let k = 0; k < run.steps.length; k++) {
      const e = run.steps[k].edge;
      const before = R.groupsAt(run, k);
      const mine = qs.filter((q) => q.pop === k);
      const roots = mine.filter((q) => q.part.endsWith('-root'));
      assert.deepEqual(roots.map((q) => q.facts.lookup.of), e.a === e.b ? [e.a] : [e.a, e.b]);
      for (const q of roots) {
        assert.equal(q.right, before.rootOf[q.facts.lookup.of]);
        // The parents shown lead from the element to its root.
        let x = q.facts.lookup.of;
        let depth = 0;
        while (q.facts.parents[x] !== x) {
          x = q.facts.parents[x];
          depth++;
        }
        assert.equal(x, q.right);
        const pointer = mine.find((p) => p.part === q.part.replace('root', 'pointer'));
        assert.equal(!!pointer, depth >= 2, 'a pointer question exactly when the path is long');
        if (pointer) {
          pointers++;
          assert.equal(pointer.right, q.right);
        }
      }
      const keep = mine.find((q) => q.part === 'keep');
      const size = mine.find((q) => q.part === 'size');
      assert.equal(!!keep, run.steps[k].chosen);
      assert.equal(!!size, run.steps[k].chosen);
      if (keep) {
        const groupOf = (v) => before.groups.find((g) => g.members.includes(v));
        const ga = groupOf(e.a);
        const gb = groupOf(e.b);
        assert.equal(keep.right, gb.size > ga.size ? gb.root : ga.root,
          'the larger group\u2019s root, the first end\u2019s on equal sizes');
        assert.equal(size.right, ga.size + gb.size);
        const after = R.groupsAt(run, k + 1);
        assert.equal(after.rootOf[e.a], keep.right);
      }
    }
  }
  assert.ok(pointers > 20, 'long paths are asked about: ' + pointers);

  // The first lookup's compression comes before the second lookup: after
  // the merges 7 hangs under 6, 6 under 4 and 4 under 0 (8 stays alone, so
  // the last edge is popped), and isConnected(7, 6) first points 7 and 6 at
  // 0, so the lookup of 6 is one link long.
  const deep = graphOf('9,0,1,1,2,3,1,4,5,1,6,7,1,0,2,2,4,6,2,0,4,3,7,6,4');
  const run = R.replay(deep);
  const last = Lv.questions(deep, run, ['find']).filter((q) => q.pop === run.steps.length - 1);
  assert.deepEqual(last.map((q) => q.part), ['a-root', 'a-pointer', 'b-root']);
  assert.deepEqual(last.map((q) => q.right), [0, 0, 0]);
  assert.equal(last[2].facts.parents[6], 0, 'the second lookup sees the first one\u2019s compression');
});

test('building the tree: asked at each pop that chooses, with ties accepted and cycles wrong', () => {
  // 0-1 and 1-2 weigh 1, 0-2 weighs 1 too (a cycle once two are in),
  // 2-3 weighs 5 and 1-3 weighs 7.
  const graph = graphOf('4,1,3,7,2,3,5,0,2,1,1,2,1,0,1,1');
  const run = R.replay(graph);
  const qs = Lv.questions(graph, run, ['build']);
  assert.deepEqual(qs.map((q) => q.right), run.chosen.map((e) => e.index));
  assert.deepEqual(qs.map((q) => q.pop), run.steps.map((s, k) => (s.chosen ? k : -1)).filter((k) => k >= 0));
  const byForm = (f) => graph.edges.find((e) => P.edgeName(graph, e) === f).index;
  const grade = (q, f) => Lv.gradeOne(graph, run, q, byForm(f)).grade;
  const first = qs[0];
  const top = graph.edges.find((e) => e.index === first.right);
  for (const [form, want] of [['(1,3:7)', 'wrong'], ['(2,3:5)', 'wrong']]) {
    assert.equal(grade(first, form), want, form);
  }
  for (const e of graph.edges.filter((x) => x.weight === 1 && x !== top)) {
    assert.equal(Lv.gradeOne(graph, run, first, e.index).grade, 'tie', P.edgeName(graph, e));
  }
  // By the third edge two of the weight-1 edges are in: the third closes a cycle.
  const third = qs[2];
  const cycle = graph.edges.find((e) => e.weight === 1 && !run.chosen.includes(e));
  const r = Lv.gradeOne(graph, run, third, cycle.index);
  assert.equal(r.grade, 'wrong');
  assert.match(r.reasons[0], /would close a cycle/);
  assert.match(r.hint, /already joined/);
});

test('grade() re-grades a plain list of answer records, first tries and later ones', () => {
  const graph = graphOf('4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10');
  const run = R.replay(graph);
  const qs = Lv.questions(graph, run, ALL);
  const right = qs.map((q) => ({ level: q.level, pop: q.pop, part: q.part, answer: q.right }));
  const all = Lv.grade(graph, run, JSON.parse(JSON.stringify(right)), ALL);
  assert.deepEqual(all.results.map((r) => r.grade), qs.map(() => 'right'));
  assert.deepEqual(all.score, { right: qs.length, ties: 0, wrong: 0, answered: qs.length, mended: 0,
    total: qs.length });
  // A wrong first try put right on a second, a wrong one left wrong, and a
  // record of no question.
  const sift = qs.find((q) => q.level === 'sift');
  const wrongSlot = sift.options.find((o) => o.value !== sift.right).value;
  const rec = (q, answer) => ({ level: q.level, pop: q.pop, part: q.part, answer });
  const find = qs.find((q) => q.level === 'find');
  const answers = [rec(sift, wrongSlot), rec(sift, sift.right), rec(find, -1),
    { level: 'merge', pop: 99, part: 'keep', answer: 0 }];
  const g = Lv.grade(graph, run, answers, ALL);
  assert.deepEqual(g.results.map((r) => [r.grade, r.first]),
    [['wrong', true], ['right', false], ['wrong', true], ['wrong', true]]);
  assert.equal(g.results[3].question, null);
  assert.deepEqual(g.score, { right: 0, ties: 0, wrong: 3, answered: 3, mended: 1, total: qs.length });
  // Without the levels, they are read from the records.
  assert.deepEqual(Lv.grade(graph, run, answers).results.map((r) => r.grade),
    ['wrong', 'right', 'wrong', 'wrong']);
  // The pop level is graded as practice.js grades it.
  const pop = Lv.questions(graph, run, ['pop'])[0];
  const e = graph.edges.find((x) => x.index === pop.right.edge);
  assert.equal(Lv.gradeOne(graph, run, pop, { edge: e.index, call: 'skipped' }).grade,
    P.grade(graph, run, 0, e, 'skipped').grade);
});

test('the order of questions in a pop is the program\u2019s: the edge, its lookups, the merge, the sift', () => {
  const graph = graphOf('5,3,4,2,0,4,9,2,3,8,1,2,12,0,1,10,1,3,4');
  const run = R.replay(graph);
  const order = ['pop', 'find', 'merge', 'sift'];
  const qs = Lv.questions(graph, run, ['sift', 'merge', 'pop', 'find']);
  for (let i = 1; i < qs.length; i++) {
    const [p, q] = [qs[i - 1], qs[i]];
    assert.ok(p.pop < q.pop || (p.pop === q.pop && order.indexOf(p.level) <= order.indexOf(q.level)),
      p.id + ' before ' + q.id);
  }
  assert.equal(new Set(qs.map((q) => q.id)).size, qs.length, 'each id once');
  // Nothing in a question's prompt gives its answer away: a lookup's
  // prompt does not name its root unless the element is that root.
  for (const q of qs.filter((x) => x.part.endsWith('-root') && x.facts.lookup.path.length > 1)) {
    assert.ok(!q.prompt.includes('root ' + q.right), q.prompt);
  }
});

test('the levels an address names', () => {
  const cases = [
    [null, ['pop'], null, null],
    ['', ['pop'], null, null],
    ['pop', ['pop'], null, null],
    ['merge,sift,pop', ['pop', 'sift', 'merge'], null, 'pop,sift,merge'],
    ['pop,build,find', ['build', 'find'], null, 'build,find'],
    ['find,find', ['find'], null, 'find'],
    ['sift,heap', ['sift'], /\u201cheap\u201d, which is not a level/, 'sift'],
    ['nope', ['pop'], /not a level/, null]
  ];
  for (const [text, levels, error, part] of cases) {
    const r = Lv.readLevels(text);
    assert.deepEqual(r.levels, levels, String(text));
    if (error) assert.match(r.error, error);
    else assert.equal(r.error, null);
    assert.equal(Lv.levelsText(r.levels), part, String(text));
  }
});

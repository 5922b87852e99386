'use strict';
// The first lesson: which steps a graph gets, the replay step each shows,
// the skipped edge's cycle it names, and where its text box goes.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const R = require('../../../core/replay.js');
const Text = require('../../../core/text.js');
const T = require('../../../core/treecheck.js');
const Lesson = require('../../../lessons/lesson.js');
const { replayParityInputs } = require('../../support/random-graphs.js');

function setUp(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return { graph: r.graph, run: R.replay(r.graph) };
}

const ids = (l) => l.steps.map((s) => s.id);
const stepOf = (l, id) => l.steps.find((s) => s.id === id);

const SAMPLE = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const LOOP_AND_PAIR = '4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';

test('which steps a graph gets, and the replay step each one shows', () => {
  const cases = [
    // The sample skips nothing: its tree is complete after three pops.
    { value: SAMPLE, ids: ['method', 'controls', 'heap', 'code', 'groups', 'end'],
      shows: { method: 0, controls: 1, heap: 1, code: 1, groups: 3, end: 3 } },
    { value: LOOP_AND_PAIR, ids: ['method', 'controls', 'heap', 'code', 'groups', 'cycle', 'end'],
      shows: { method: 0, code: 1, groups: 5, cycle: 4, end: 5 } },
    // No edge: nothing to pop, so only the method, the bar and the end.
    { value: '3,', ids: ['method', 'controls', 'end'], shows: { controls: 0, end: 0 } },
    // One vertex needs no edge: its loop is never popped.
    { value: '1,0,0,5', ids: ['method', 'controls', 'end'], shows: { end: 0 } },
    // Only a self-loop is popped: no group ever forms, and its cycle is itself.
    { value: '2,1,1,4', ids: ['method', 'controls', 'heap', 'code', 'cycle', 'end'],
      shows: { code: 1, cycle: 1, end: 1 } },
  ];
  for (const c of cases) {
    const { graph, run } = setUp(c.value);
    const l = Lesson.lesson(graph, run);
    assert.deepEqual(ids(l), c.ids, c.value);
    for (const [id, k] of Object.entries(c.shows)) assert.equal(stepOf(l, id).replayStep, k, c.value + ' ' + id);
  }
});

test('the texts say what the graph\u2019s own run did', () => {
  const { graph, run } = setUp(LOOP_AND_PAIR);
  const l = Lesson.lesson(graph, run);
  assert.match(stepOf(l, 'method').text, /4 vertices and 7 edges\. Kruskal\u2019s method/);
  assert.match(stepOf(l, 'controls').text, /Step 1 popped \(2,3:8\): with weight 8, it is the lightest edge\./);
  assert.match(stepOf(l, 'heap').text, /after \(2,3:8\) left, \(2,2:9\) is on top\./);
  assert.match(stepOf(l, 'code').text, /isConnected\(2, 3\) was false: 2 and 3 had the roots 2 and 3/);
  assert.match(stepOf(l, 'groups').text, /At step 5, \(3,1:11\) joined a group of 2 vertices and one of 2 vertices: the group of root 2 now holds 0, 1, 2 and 3\./);
  assert.match(stepOf(l, 'end').text, /After step 5 the tree is complete: 3 edges, V \u2212 1 of them, of total weight 29\..*the 2 edges never examined/);
  // A forest says so at the start and at the end.
  const forest = setUp('7,4,5,1,2,3,6,2,0,3,1,2,2,0,1,4');
  const f = Lesson.lesson(forest.graph, forest.run);
  assert.match(stepOf(f, 'method').text, /falls into 3 parts .* spanning forest/);
  assert.match(stepOf(f, 'end').text, /heap is empty with 4 edges kept, short of V \u2212 1/);
  // Ties are named as such.
  const ties = setUp('3,0,1,1,1,2,1,0,2,1');
  assert.match(stepOf(Lesson.lesson(ties.graph, ties.run), 'controls').text, /one of the 3 lightest edges/);
});

test('the cycle step names a real skipped edge and the cycle of kept edges it closes', () => {
  const { graph, run } = setUp(LOOP_AND_PAIR);
  const c = stepOf(Lesson.lesson(graph, run), 'cycle');
  // (2,2:9) is skipped first, but an edge between two vertices shows a cycle better.
  assert.equal(Text.edgeForm(c.cycle.edge), '(3,2:10.5)');
  assert.deepEqual(c.cycle.edges.map(Text.edgeForm), ['(2,3:8)', '(3,2:10.5)']);
  assert.match(c.text, /^Step 4 popped \(3,2:10\.5\) and skipped it: 3 and 2 are already joined by kept edges, \(2,3:8\), so it would close the cycle 3 \u2013 2 \u2013 3\./);

  // Over many random graphs full of ties, loops and repeated pairs: the
  // step's edge was skipped at that very pop, and the cycle is closed: it
  // walks from vertex to vertex along its edges, each kept before that pop,
  // and ends with the skipped edge back at its start.
  let withCycle = 0;
  for (const text of replayParityInputs()) {
    const r = Transcript.readPasted(text);
    const run = R.replay(r.graph);
    const l = Lesson.lesson(r.graph, run);
    assert.ok(l.steps.length >= 3 && l.steps.length <= Lesson.MAX_STEPS, text);
    for (const s of l.steps) {
      assert.ok(Lesson.TARGETS.includes(s.target), s.target);
      assert.ok(s.replayStep >= 0 && s.replayStep <= run.steps.length, text);
      assert.ok(s.title && s.text, text);
    }
    const skipped = run.steps.some((s) => !s.chosen);
    const step = stepOf(l, 'cycle');
    assert.equal(!!step, skipped, text);
    if (!step) continue;
    withCycle++;
    const k = step.replayStep;
    const popped = run.steps[k - 1];
    assert.equal(popped.edge, step.cycle.edge, text);
    assert.equal(popped.chosen, false, text);
    assert.equal(run.steps.slice(0, k - 1).some((s) => !s.chosen && s.reason === 'connected' &&
      popped.reason === 'self-loop'), false, 'a self-loop only when no other edge was skipped');
    const keptBefore = new Set(run.steps.slice(0, k - 1).filter((s) => s.chosen).map((s) => s.edge));
    const { edges, vertices } = step.cycle;
    assert.equal(edges[edges.length - 1], popped.edge);
    assert.equal(vertices.length, edges.length + 1);
    assert.equal(vertices[0], vertices[vertices.length - 1]);
    edges.forEach((e, i) => {
      if (i < edges.length - 1) assert.ok(keptBefore.has(e), text);
      const [x, y] = [vertices[i], vertices[i + 1]];
      assert.ok((e.a === x && e.b === y) || (e.a === y && e.b === x), text);
    });
    // Every vertex of the cycle but the closing one is met once.
    assert.equal(new Set(vertices).size, Math.max(1, vertices.length - 1), text);
    for (const e of edges.slice(0, -1)) assert.match(step.text, new RegExp(Text.edgeForm(e).replace(/[().]/g, '\\$&')));
  }
  assert.ok(withCycle > 100, 'the random graphs skip edges: ' + withCycle);
});

test('a graph without a replay has no lesson, and says why', () => {
  const l = Lesson.lesson(setUp(SAMPLE).graph, null);
  assert.deepEqual(l.steps, []);
  assert.match(l.why, /undirected/);
});

test('the path through kept edges is the tree\u2019s path, or null between parts', () => {
  const { graph, run } = setUp(SAMPLE);
  const p = Lesson.keptPath(run, 3, 0, 2);
  assert.deepEqual(p.vertices, [0, 1, 3, 2]);
  assert.deepEqual(p.edges.map(Text.edgeForm), ['(0,1:10)', '(3,1:11)', '(2,3:8)']);
  // After two pops 0-1 and 2-3 are two parts.
  assert.equal(Lesson.keptPath(run, 2, 0, 2), null);
  assert.equal(T.components(graph).count, 1);
});

test('the text box goes beside its target, on the first side with room, inside the view', () => {
  const view = { left: 0, top: 0, width: 1280, height: 800 };
  const box = { width: 300, height: 200 };
  const cases = [
    // A narrow target at the left: to its right, level with its top.
    [{ left: 20, top: 100, width: 400, height: 300 }, view, { side: 'right', left: 432, top: 100 }],
    // At the right edge: to its left.
    [{ left: 900, top: 100, width: 360, height: 300 }, view, { side: 'left', left: 588, top: 100 }],
    // As wide as a phone: below, kept inside the view along x.
    [{ left: 0, top: 50, width: 375, height: 300 }, { left: 0, top: 0, width: 375, height: 800 },
      { side: 'below', left: 12, top: 362 }],
    // Low on a phone: above.
    [{ left: 0, top: 500, width: 375, height: 290 }, { left: 0, top: 0, width: 375, height: 800 },
      { side: 'above', left: 12, top: 288 }],
    // Filling the view: over its lower part, inside the view.
    [{ left: 0, top: 0, width: 375, height: 800 }, { left: 0, top: 0, width: 375, height: 800 },
      { side: 'over', left: 12, top: 588 }],
    // A target low in the view: the box beside it is lifted to stay inside.
    [{ left: 20, top: 700, width: 400, height: 60 }, view, { side: 'right', left: 432, top: 588 }],
  ];
  for (const [target, v, want] of cases) {
    const at = Lesson.placeBeside(target, box, v, 12);
    assert.deepEqual(at, want, JSON.stringify(target));
    assert.ok(at.left >= v.left && at.left + box.width <= v.left + v.width, 'inside along x');
    assert.ok(at.top >= v.top && at.top + box.height <= v.top + v.height, 'inside along y');
  }
});

test('the text box leaves the parts the step is read by clear, or covers them least', () => {
  const view = { left: 0, top: 0, width: 1280, height: 800 };
  const phone = { left: 0, top: 0, width: 375, height: 800 };
  const box = { width: 300, height: 200 };
  const drawing = { left: 16, top: 130, width: 490, height: 610 };
  const line = { left: 530, top: 190, width: 330, height: 30 };
  const sentence = { left: 16, top: 84, width: 1248, height: 40 };
  const cases = [
    // The code's line beside the drawing's top: the box slides down past it.
    [drawing, view, [line], { side: 'right', left: 518, top: 232 }],
    // Two lines in the column: past the lower one, the nearest clear spot.
    [drawing, view, [line, { left: 530, top: 300, width: 330, height: 40 }],
      { side: 'right', left: 518, top: 352 }],
    // An obstacle away from the box's spot changes nothing.
    [drawing, view, [{ left: 900, top: 130, width: 300, height: 300 }],
      { side: 'right', left: 518, top: 130 }],
    // A sentence across the page under a bar: the box goes below the sentence.
    [{ left: 16, top: 44, width: 1248, height: 36 }, view, [sentence],
      { side: 'below', left: 16, top: 136 }],
    // The right side's every spot is covered: the left side's is not.
    [{ left: 400, top: 100, width: 300, height: 300 }, view,
      [{ left: 700, top: 0, width: 580, height: 800 }], { side: 'left', left: 88, top: 100 }],
    // On a phone, a line below the target: the box goes past it.
    [{ left: 0, top: 50, width: 375, height: 300 }, phone,
      [{ left: 0, top: 360, width: 375, height: 40 }], { side: 'below', left: 12, top: 412 }],
  ];
  for (const [target, v, obstacles, want] of cases) {
    const at = Lesson.placeBeside(target, box, v, 12, obstacles);
    assert.deepEqual(at, want, JSON.stringify([target, obstacles]));
    assert.equal(Lesson.coveredArea({ left: at.left, top: at.top, width: box.width, height: box.height },
      obstacles.concat([target])), 0, 'clear');
    assert.ok(at.left >= v.left && at.left + box.width <= v.left + v.width, 'inside along x');
    assert.ok(at.top >= v.top && at.top + box.height <= v.top + v.height, 'inside along y');
  }
  // With no clear spot on any side, the one that covers least.
  const small = { left: 0, top: 0, width: 700, height: 500 };
  const target = { left: 0, top: 0, width: 300, height: 500 };
  const wall = [{ left: 320, top: 0, width: 380, height: 150 }, { left: 320, top: 200, width: 380, height: 300 }];
  const at = Lesson.placeBeside(target, box, small, 12, wall);
  assert.equal(at.side, 'right');
  assert.equal(Lesson.coveredArea({ left: at.left, top: at.top, width: box.width, height: box.height }, wall),
    Math.min(...[12, 162, 288].map((top) => Lesson.coveredArea({ left: 312, top, width: 300, height: 200 }, wall))));
});

test('the covered area adds up each overlap, and edges that only touch cover nothing', () => {
  const r = { left: 0, top: 0, width: 100, height: 50 };
  const cases = [
    [[], 0],
    [[{ left: 100, top: 0, width: 10, height: 10 }], 0],
    [[{ left: 90, top: 40, width: 20, height: 20 }], 100],
    [[{ left: -10, top: -10, width: 200, height: 200 }], 5000],
    [[{ left: 0, top: 0, width: 10, height: 10 }, { left: 5, top: 5, width: 10, height: 10 }], 200],
  ];
  for (const [others, area] of cases) assert.equal(Lesson.coveredArea(r, others), area, JSON.stringify(others));
});

test('the ring\u2019s tag goes above it, else below, else inside, clear of the sentence', () => {
  const view = { left: 0, top: 0, width: 1280, height: 800 };
  const tag = { width: 80, height: 16 };
  const ring = { left: 12, top: 126, width: 500, height: 620 };
  const sentence = { left: 16, top: 84, width: 1248, height: 40 };
  const cases = [
    [ring, view, [], 'above'],
    [ring, view, [sentence], 'below'],
    // Its sentence above and the window's bottom below.
    [{ left: 12, top: 126, width: 500, height: 670 }, view, [sentence], 'inside'],
    // At the window's top there is no room above.
    [{ left: 0, top: 4, width: 375, height: 300 }, view, [], 'below'],
    // An obstacle left of the tag's place is no matter.
    [ring, view, [{ left: 12, top: 100, width: 300, height: 30 }], 'above'],
    // Every place covers something: the one that covers least.
    [ring, view, [{ left: 0, top: 100, width: 1280, height: 40 }, { left: 0, top: 740, width: 1280, height: 60 }],
      'inside'],
    [ring, view, [{ left: 0, top: 100, width: 1280, height: 40 }, { left: 0, top: 755, width: 1280, height: 45 }],
      'below'],
  ];
  for (const [r, v, obstacles, want] of cases) {
    assert.equal(Lesson.placeTag(r, tag, v, obstacles), want, JSON.stringify([r, obstacles]));
  }
});

test('the part pointed at scrolls into view with room for its tag above it', () => {
  const cases = [
    // [top, height, view height] -> scroll by
    [100, 200, 800, 0],       // in view already
    [10, 200, 800, -18],      // its tag would be cut: down a little
    [-300, 200, 800, -328],   // above the view
    [900, 200, 800, 312],     // below: its bottom comes in, 12 clear
    [400, 1000, 800, 372],    // taller than the view: its top
  ];
  for (const [top, height, view, by] of cases) {
    assert.equal(Lesson.scrollDelta(top, height, view, 28, 12), by, JSON.stringify([top, height, view]));
  }
});

'use strict';
// Following a large graph: what is drawn in full at each step, where the
// zoom goes, and the sentences that say so.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const Transcript = require('../../../core/transcript.js');
const F = require('../../../lessons/focus.js');
const Text = require('../../../core/text.js');

// Pops in order: (0,0:1) skipped as a self-loop, (0,1:2) chosen, (1,2:3)
// chosen, (0,2:4) skipped, then (2,3:5), (3,4:9) and (4,5:20) chosen.
const r = L.parseGraphValue('6,0,0,1,0,1,2,1,2,3,0,2,4,2,3,5,3,4,9,4,5,20', 'graph link', false);
assert.ok(r.ok, r.error);
const RUN = R.replay(r.graph);

const form = (edges) => edges.map(Text.edgeForm);

test('at each step: the tree so far, the popped edge and their vertices', () => {
  const cases = [
    [0, [], null, []],
    [1, [], '(0,0:1)', [0]],
    [2, ['(0,1:2)'], '(0,1:2)', [0, 1]],
    [4, ['(0,1:2)', '(1,2:3)'], '(0,2:4)', [0, 1, 2]],
    [7, ['(0,1:2)', '(1,2:3)', '(2,3:5)', '(3,4:9)', '(4,5:20)'], '(4,5:20)', [0, 1, 2, 3, 4, 5]],
  ];
  assert.equal(RUN.steps.length, 7);
  for (const [k, tree, current, vertices] of cases) {
    const v = F.view(RUN, k);
    assert.deepEqual({ tree: form(v.tree), current: v.current && Text.edgeForm(v.current), vertices: v.vertices },
      { tree, current, vertices }, 'step ' + k);
  }
  // Past the end is the last step.
  assert.deepEqual(F.view(RUN, 99).vertices, [0, 1, 2, 3, 4, 5]);
});

test('the zoom: the popped edge, its ends and their tree neighbours', () => {
  const cases = [
    [0, null],
    [1, { ends: [0], neighbours: [] }],                // a self-loop, before any tree edge
    [3, { ends: [1, 2], neighbours: [0] }],            // (1,2) just chosen: 0 hangs on 1
    [4, { ends: [0, 2], neighbours: [1] }],            // (0,2) skipped: both reach 1
    [6, { ends: [3, 4], neighbours: [2] }],
  ];
  for (const [k, want] of cases) {
    const t = F.zoomTarget(RUN, k);
    assert.deepEqual(t && { ends: t.ends.slice().sort(), neighbours: t.neighbours }, want, 'step ' + k);
    if (t) assert.deepEqual(t.vertices, t.ends.concat(t.neighbours).sort((x, y) => x - y));
  }
});

test('the labels carry their keys and the state; the sentences say what is shown', () => {
  assert.equal(F.followLabel(false), 'Follow the tree (F): off');
  assert.equal(F.followLabel(true), 'Follow the tree (F): on');
  assert.equal(F.zoomLabel(false), 'Zoom to the popped edge (Z)');
  assert.equal(F.zoomLabel(true), 'Back to the whole graph (Z)');
  assert.equal(F.followText(true, F.view(RUN, 4), 6),
    'Following the tree. At step 4, drawn in full: the tree so far (2 edges) and the popped edge ' +
    '(0,2:4), with their 3 vertices of 6; the rest is faded. The view follows every step.');
  assert.equal(F.followText(true, F.view(RUN, 2), 6),
    'Following the tree. At step 2, drawn in full: the tree so far (1 edge) and the popped edge ' +
    '(0,1:2), with their 2 vertices of 6; the rest is faded. The view follows every step.');
  assert.equal(F.followText(true, F.view(RUN, 0), 6), 'Following the tree. At step 0 no edge is ' +
    'popped yet, so all is faded; the view follows every step.');
  assert.equal(F.followText(false, F.view(RUN, 4), 6), 'The whole graph is drawn in full again.');
  assert.equal(F.zoomText(true, F.zoomTarget(RUN, 3)), 'Zoomed to the edge popped at step 3, (1,2:3): ' +
    'its ends 1 and 2 and 1 vertex the tree joins to them. The zoom follows each step; Z goes back to ' +
    'the whole graph.');
  assert.equal(F.zoomText(true, F.zoomTarget(RUN, 1)), 'Zoomed to the edge popped at step 1, (0,0:1): ' +
    'its vertex 0. The zoom follows each step; Z goes back to the whole graph.');
  assert.equal(F.zoomText(true, null), 'No edge is popped at step 0: step forward, then zoom.');
  assert.equal(F.zoomText(false, null), 'Back to the whole graph.');
  assert.deepEqual([49, 50, 1000].map(F.offered), [false, true, true]);
});

test('a graph too dense to read says so and names the views that help', () => {
  const cases = [
    // vertices, edges, a vertex's width in px: said or not
    [1000, 5000, 1.02, /1000 vertices and 5000 edges leave each vertex 1 px across/],
    [1000, 5000, 0.4, /under a pixel across/],
    [300, 900, 14.9, /15 px across/],
    [300, 900, 15, null],   // its number is drawn: 7 px
    [49, 1000, 2, null],    // too few vertices for the views that help
    [60, 1, NaN, null],     // not drawn yet
  ];
  for (const [v, e, px, said] of cases) {
    const text = F.denseText(v, e, px);
    if (said === null) assert.equal(text, null, v + '/' + e + ' at ' + px);
    else {
      assert.match(text, said);
      for (const view of ['Follow the tree (F)', 'Zoom (Z)', 'the tree alone']) assert.ok(text.includes(view), view);
    }
  }
});

test('the tree alone is the chosen edges as the program\'s input, in the order chosen', () => {
  const text = F.treeInput(RUN, 6);
  assert.equal(text, '6 0 1 2 1 2 3 2 3 5 3 4 9 4 5 20 -1 -1 -1');
  // The program reads it as those edges alone.
  const back = Transcript.parseProgramInput(text);
  assert.ok(back.ok, back.error);
  const read = L.parseGraphValue(back.value, 'graph link', false);
  assert.deepEqual(form(read.graph.edges).sort(), form(RUN.steps.filter((s) => s.chosen).map((s) => s.edge)).sort());
});

test('once the replay moves on, the line names no step', () => {
  const cases = [
    [true, false, /^Following the tree: .*The view follows every step\.$/],
    [false, true, /^Zoomed to the popped edge.*The view follows every step\.$/],
    [true, true, /^Following the tree: .* Zoomed to the popped edge/],
  ];
  for (const [follow, zoom, want] of cases) {
    const text = F.movedOnText(follow, zoom);
    assert.match(text, want);
    assert.doesNotMatch(text, /step \d/);
  }
  assert.equal(F.movedOnText(false, false), '');
});

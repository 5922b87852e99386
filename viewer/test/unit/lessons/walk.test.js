'use strict';
// The keyboard walk over the drawing: where each arrow key leads and the
// sentence announced there.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const W = require('../../../lessons/walk.js');

function graphOf(value, directed) {
  const r = L.parseGraphValue(value, 'graph link', !!directed);
  assert.ok(r.ok, r.error);
  return r.graph;
}

// The sample with a self-loop and a repeated pair. Edge indexes:
// 0 (3,2:10.5)  1 (2,2:9)  2 (3,1:11)  3 (0,3:13)  4 (2,3:8)  5 (1,2:12)  6 (0,1:10)
const SAMPLE = graphOf('4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10');

// A cursor as a short string: v2, or e4@3 (edge 4 reached from vertex 3).
function show(c) {
  return c === null ? '-' : c.kind === 'vertex' ? 'v' + c.v : 'e' + c.index + '@' + c.from;
}

function walk(graph, keys) {
  const at = W.incidence(graph);
  let cursor = null;
  return keys.map((key) => {
    const r = W.move(graph, at, cursor, key);
    cursor = r.cursor;
    assert.equal(r.moved, r.note === undefined, 'a note says why the cursor stays');
    return show(cursor) + (r.moved ? '' : ' (stays: ' + r.note + ')');
  });
}

test('the arrow keys walk vertices, the edges at a vertex, and across an edge', () => {
  const steps = [
    ['ArrowRight', 'v0'], // the first arrow starts on vertex 0
    ['ArrowRight', 'v1'], ['ArrowLeft', 'v0'],
    ['ArrowLeft', 'v3'], // round the end
    ['ArrowUp', 'v3 (stays: On vertex 3: up leads nowhere from a vertex; down goes to its edges.)'],
    ['ArrowDown', 'e0@3'], // its first edge in link order
    ['ArrowRight', 'e2@3'], ['ArrowRight', 'e3@3'], ['ArrowRight', 'e4@3'],
    ['ArrowRight', 'e0@3'], // round the vertex's edges
    ['ArrowLeft', 'e4@3'],
    ['ArrowDown', 'v2'], // across (2,3:8) to its other end
    ['ArrowDown', 'e0@2'], ['ArrowRight', 'e1@2'],
    ['ArrowDown', 'v2'], // a self-loop leads back to its vertex
    ['ArrowDown', 'e0@2'], ['ArrowUp', 'v2'],
  ];
  assert.deepEqual(walk(SAMPLE, steps.map((s) => s[0])), steps.map((s) => s[1]));
});

test('keys that lead nowhere leave the cursor where it is', () => {
  assert.deepEqual(walk(graphOf('3,'), ['ArrowLeft', 'ArrowDown', 'ArrowLeft']),
    ['v0', 'v0 (stays: Vertex 0 has no edges.)', 'v2']);
  assert.deepEqual(walk(graphOf('1,'), ['ArrowDown', 'ArrowRight']),
    ['v0', 'v0 (stays: Vertex 0 is the only vertex.)']);
  // One edge at a vertex: left and right keep to it.
  assert.deepEqual(walk(graphOf('2,0,1,5'), ['ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowUp']),
    ['v0', 'e0@0', 'e0@0 (stays: The only edge at vertex 0.)', 'v0']);
});

test('left undoes right and up undoes down, from every place of the walk', () => {
  for (const graph of [SAMPLE, graphOf('4,0,1,1,1,0,2,2,3,4,3,3,1', true)]) {
    const at = W.incidence(graph);
    const places = [];
    for (let v = 0; v < graph.vertexCount; v++) {
      places.push({ kind: 'vertex', v });
      for (const e of at[v]) places.push({ kind: 'edge', index: e.index, from: v });
    }
    for (const c of places) {
      const go = (cursor, key) => W.move(graph, at, cursor, key).cursor;
      assert.deepEqual(go(go(c, 'ArrowRight'), 'ArrowLeft'), c, show(c));
      assert.deepEqual(go(go(c, 'ArrowLeft'), 'ArrowRight'), c, show(c));
      if (c.kind === 'vertex' && at[c.v].length > 0) {
        assert.deepEqual(go(go(c, 'ArrowDown'), 'ArrowUp'), c, show(c));
      }
      // Every edge place lists the edge at the vertex it is reached from.
      if (c.kind === 'edge') assert.ok(at[c.from].some((e) => e.index === c.index));
    }
  }
});

test('the sentences for vertices and edges, with the replay, the tree and a certificate', async (t) => {
  const run = R.replay(SAMPLE);
  const ctxAt = (step) => ({ run, step, pops: W.popNumbers(run),
    rootOf: R.groupsAt(run, step).rootOf, tree: new Set([4, 6, 2]) });
  const cases = [
    { name: 'a vertex on its own at step 0', cursor: { kind: 'vertex', v: 2 }, ctx: ctxAt(0),
      text: 'Vertex 2, 4 edges: to 3, weight 10.5; a loop to itself, weight 9; to 3, weight 8; ' +
        'to 1, weight 12. On its own. Down arrow for its edges.' },
    { name: 'a vertex in a group', cursor: { kind: 'vertex', v: 1 }, ctx: ctxAt(5),
      text: 'Vertex 1, 3 edges: to 3, weight 11; to 2, weight 12; to 0, weight 10. ' +
        'In a group of 4 with root 2. Down arrow for its edges.' },
    { name: 'an edge still queued', cursor: { kind: 'edge', index: 4, from: 3 }, ctx: ctxAt(0),
      text: 'Edge (2,3:8), 4 of 4 at vertex 3: to 2, weight 8. Still queued. In the tree link.' },
    { name: 'the edge of this step', cursor: { kind: 'edge', index: 1, from: 2 }, ctx: ctxAt(2),
      text: 'Edge (2,2:9), 2 of 4 at vertex 2: a loop to itself, weight 9. ' +
        'Popped at this step, skipped: a self-loop. Not in the tree link.' },
    { name: 'an edge popped earlier', cursor: { kind: 'edge', index: 0, from: 2 }, ctx: ctxAt(5),
      text: 'Edge (3,2:10.5), 1 of 4 at vertex 2: to 3, weight 10.5. ' +
        'Popped at step 4, skipped: 3 and 2 are already connected. Not in the tree link.' },
    { name: 'an edge never examined', cursor: { kind: 'edge', index: 3, from: 0 }, ctx: ctxAt(5),
      text: 'Edge (0,3:13), 1 of 2 at vertex 0: to 3, weight 13. ' +
        'Never examined: the tree was complete first. Not in the tree link.' },
    { name: 'without a replay or tree', cursor: { kind: 'edge', index: 3, from: 3 }, ctx: undefined,
      text: 'Edge (0,3:13), 3 of 4 at vertex 3: to 0, weight 13.' },
    { name: 'a certificate marks', cursor: { kind: 'vertex', v: 0 },
      ctx: { certVertices: new Set([0]), certEdges: new Set([3]) },
      text: 'Vertex 0, 2 edges: to 3, weight 13; to 1, weight 10. ' +
        'Marked as part of why the tree is wrong. Down arrow for its edges.' },
    { name: 'a vertex with no edges', graph: graphOf('2,'), cursor: { kind: 'vertex', v: 1 },
      text: 'Vertex 1, 0 edges.' },
    { name: 'a directed graph reads both ways', graph: graphOf('3,0,1,4,2,0,5', true),
      cursor: { kind: 'vertex', v: 0 }, text: 'Vertex 0, 2 edges: to 1, weight 4; from 2, weight 5. ' +
        'Down arrow for its edges.' },
    { name: 'a busy vertex counts the edges it does not read',
      graph: graphOf('9,0,1,1,0,2,1,0,3,1,0,4,1,0,5,1,0,6,1,0,7,1,0,8,1'),
      cursor: { kind: 'vertex', v: 0 }, text: 'Vertex 0, 8 edges: to 1, weight 1; to 2, weight 1; ' +
        'to 3, weight 1; to 4, weight 1; to 5, weight 1; to 6, weight 1; and 2 more. ' +
        'Down arrow for its edges.' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const graph = c.graph || SAMPLE;
      assert.equal(W.describe(graph, W.incidence(graph), c.cursor, c.ctx), c.text);
    });
  }
});

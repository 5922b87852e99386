'use strict';
// The hand-drawn graph: its edits, undo and redo, and the two text forms it
// must keep in step with (the program's input and the graph link).
const test = require('node:test');
const assert = require('node:assert/strict');
const M = require('../../../editing/editor.js');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const LinkWriter = require('../../../core/linkwriter.js');

const SAMPLE = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1';
const SAMPLE_LINK = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';

function stateOf(text) {
  const r = M.fromInput(text);
  assert.ok(r.ok, r.error);
  return r.state;
}

function apply(state, op) {
  const r = M.edit(state, op);
  assert.ok(r.ok, r.error);
  return r.state;
}

test('edits build the sample graph, and its text forms are the program\'s', () => {
  let s = M.emptyState();
  assert.equal(M.toInput(s), '');
  for (let v = 0; v < 4; v++) s = apply(s, { kind: 'addVertex', pos: { x: v, y: 0 } });
  for (const [a, b, w] of [[0, 1, '10'], [1, 2, '12'], [2, 3, '8'], [0, 3, '13'], [3, 1, '11']]) {
    s = apply(s, { kind: 'addEdge', a, b, weight: w });
  }
  assert.equal(M.toInput(s), SAMPLE);
  assert.equal(LinkWriter.graphQuery(M.toGraph(s)), SAMPLE_LINK);
  // The page's own reading of the link agrees edge for edge.
  const viaLink = L.parseQuery(SAMPLE_LINK).graph;
  assert.deepEqual(M.toGraph(s).edges, viaLink.edges.map((e) => ({ index: e.index, a: e.a, b: e.b,
    label: e.label, weight: e.weight })));
  assert.deepEqual(s.pos.map((p) => p.x), [0, 1, 2, 3]);
});

test('the input text reads back into the same state', async (t) => {
  const cases = [
    SAMPLE,
    '3 0 1 2.718281 1 2 1234567 -1 -1 -1',              // every digit, not the printed six
    '4 4 0 6 0 1 10 -1 -1 -1',                          // an id out of range stays an edge
    '3 0 1 5 1 0 7 2 2 1 -1 -1 -1',                      // repeated pair and self-loop
    '5 -1 -1 -1',
  ];
  for (const text of cases) {
    await t.test(text, () => assert.equal(M.toInput(stateOf(text)), text));
  }
  await t.test('line breaks and a missing ending are rewritten in the one-line form', () => {
    const r = M.fromInput('4\n0 1 10\n1 2 12\n');
    assert.ok(r.ok);
    assert.equal(r.warnings.length, 1);
    assert.equal(M.toInput(r.state), '4 0 1 10 1 2 12 -1 -1 -1');
  });
  await t.test('weights are rewritten as the program prints them when that reads back the same', () => {
    assert.equal(M.toInput(stateOf('3 0 1 2.50 1 2 +4 0 2 .5 -1 -1 -1')), '3 0 1 2.5 1 2 4 0 2 0.5 -1 -1 -1');
  });
  await t.test('empty text is the empty graph', () => {
    assert.deepEqual(stateOf('  \n'), M.emptyState());
  });
});

test('the graph keeps every digit typed, and its link writes what the program prints', () => {
  const g = M.toGraph(stateOf('3 0 1 2.718281 1 2 1234567 4 0 1 -1 -1 -1'));
  assert.equal(g.value, '3,4,0,1,1,2,1.23457e+06,0,1,2.71828');
  assert.deepEqual(g.edges.map((e) => e.weight), [1234567, 2.718281]);
  assert.deepEqual(g.skipped.map((e) => [e.index, e.a, e.b]), [[0, 4, 0]]);
});

test('the box is read as the program reads it, retries and all', () => {
  // The program retries the weight "x", throws the rest of its line away and
  // takes the next number it finds; what it ends up with is the state.
  const text = '4 0 1 x\n1 2 3\n-1 -1 -1';
  const r = M.fromInput(text);
  assert.ok(r.ok);
  const p = Transcript.parseProgramInput(text);
  assert.deepEqual(r.state.edges.map((e) => [e.a, e.b, e.weight]), p.triples.map((t) => [t.a, t.b, t.weight]));
  assert.equal(M.toInput(r.state), '4 0 1 1 2 3 -1 -1 -1 -1');
  assert.match(r.warnings[0], /^Line 1: "x" is not a number \(the weight of edge 1\)/);
  // And the text written back reads as the same graph.
  assert.equal(Transcript.parseProgramInput(M.toInput(r.state)).value, p.value);
});

test('counts the page cannot draw are refused', async (t) => {
  const cases = [
    ['-3 -1 -1 -1', /negative number of vertices/],
    ['1001 -1 -1 -1', /at most 1000/],
  ];
  for (const [text, message] of cases) {
    await t.test(text, () => {
      const r = M.fromInput(text);
      assert.equal(r.ok, false);
      assert.match(r.error, message);
    });
  }
});

test('a text edit keeps the places of the vertices that stay', () => {
  let s = M.emptyState();
  s = apply(s, { kind: 'addVertex', pos: { x: 5, y: 6 } });
  s = apply(s, { kind: 'addVertex', pos: { x: 7, y: 8 } });
  const r = M.edit(s, { kind: 'text', text: '3 0 1 4 -1 -1 -1' });
  assert.ok(r.ok);
  assert.deepEqual(r.state.pos, [{ x: 5, y: 6 }, { x: 7, y: 8 }, null]);
});

test('removing a vertex takes its edges and moves the higher ids down by one', async (t) => {
  const s = stateOf('5 0 1 1 1 2 2 2 3 3 3 4 4 0 4 5 1 1 6 -1 -1 -1');
  await t.test('a middle vertex', () => {
    const r = M.edit(s, { kind: 'removeVertex', vertex: 1 });
    assert.ok(r.ok);
    assert.equal(M.toInput(r.state), '4 1 2 3 2 3 4 0 3 5 -1 -1 -1');
    assert.equal(r.text, 'Removed vertex 1 and its 3 edges. Vertices 2 to 4 are now 1 to 3.');
  });
  await t.test('the last vertex renumbers nothing', () => {
    const r = M.edit(s, { kind: 'removeVertex', vertex: 4 });
    assert.equal(M.toInput(r.state), '4 0 1 1 1 2 2 2 3 3 1 1 6 -1 -1 -1');
    assert.equal(r.text, 'Removed vertex 4 and its 2 edges. No other vertex changes its number.');
  });
  await t.test('the one but last', () => {
    assert.equal(M.renumberText(3, 5), 'Vertex 4 is now vertex 3.');
  });
  await t.test('an id already out of range moves down with the rest', () => {
    const r = M.edit(stateOf('3 0 5 1 1 2 2 -1 -1 -1'), { kind: 'removeVertex', vertex: 1 });
    assert.equal(M.toInput(r.state), '2 0 4 1 -1 -1 -1');
  });
  await t.test('positions follow their vertices', () => {
    let p = M.emptyState();
    for (let v = 0; v < 3; v++) p = apply(p, { kind: 'addVertex', pos: { x: v, y: v } });
    assert.deepEqual(apply(p, { kind: 'removeVertex', vertex: 0 }).pos, [{ x: 1, y: 1 }, { x: 2, y: 2 }]);
  });
});

test('edits that make no sense are refused and change nothing', async (t) => {
  const s = stateOf('3 0 1 5 -1 -1 -1');
  const cases = [
    [{ kind: 'addEdge', a: 0, b: 3, weight: '1' }, 'Vertex 3 does not exist: the vertices are 0 to 2.'],
    [{ kind: 'addEdge', a: 0, b: 1, weight: 'ten' }, /The weight "ten" is not a number/],
    [{ kind: 'addEdge', a: 0, b: 1, weight: '1e999' }, /is not a number/],
    [{ kind: 'setWeight', edge: 1, weight: '2' }, 'There is no such edge.'],
    [{ kind: 'removeEdge', edge: -1 }, 'There is no such edge.'],
    [{ kind: 'removeVertex', vertex: 3 }, /does not exist/],
    [{ kind: 'text', text: '1001 -1 -1 -1' }, /at most 1000/],
  ];
  for (const [op, message] of cases) {
    await t.test(JSON.stringify(op), () => {
      const r = M.edit(s, op);
      assert.equal(r.ok, false);
      if (typeof message === 'string') assert.equal(r.error, message);
      else assert.match(r.error, message);
    });
  }
  await t.test('on an empty graph', () => {
    assert.equal(M.edit(M.emptyState(), { kind: 'removeVertex', vertex: 0 }).error,
      'There is no vertex 0 yet: the graph is empty.');
  });
});

test('new edges: default weight, self-loops and repeated pairs said as such', () => {
  const s = stateOf('3 0 1 5 -1 -1 -1');
  const plain = M.edit(s, { kind: 'addEdge', a: 1, b: 2, weight: '' });
  assert.equal(M.toInput(plain.state), '3 0 1 5 1 2 1 -1 -1 -1');
  assert.equal(plain.text, 'Added edge (1,2:1).');
  assert.match(M.edit(s, { kind: 'addEdge', a: 1, b: 0, weight: '7' }).text, /already joined/);
  assert.match(M.edit(s, { kind: 'addEdge', a: 2, b: 2, weight: '7' }).text, /self-loop/);
  const w = M.edit(s, { kind: 'setWeight', edge: 0, weight: '-2.5' });
  assert.equal(M.toInput(w.state), '3 0 1 -2.5 -1 -1 -1');
  assert.equal(w.text, 'Edge (0,1:5) now weighs -2.5.');
});

test('the edge form reads "a b w" and removes the newest matching edge', async (t) => {
  const s = stateOf('3 0 1 5 1 2 3 1 0 7 -1 -1 -1');
  await t.test('add', () => {
    assert.equal(M.toInput(M.addEdgeByText(s, ' 2 0 4 ').state), '3 0 1 5 1 2 3 1 0 7 2 0 4 -1 -1 -1');
    assert.equal(M.toInput(M.addEdgeByText(s, '2,0').state), '3 0 1 5 1 2 3 1 0 7 2 0 1 -1 -1 -1');
  });
  await t.test('remove without a weight takes the newest of the pair, either way round', () => {
    assert.equal(M.toInput(M.removeEdgeByText(s, '0 1').state), '3 0 1 5 1 2 3 -1 -1 -1');
  });
  await t.test('remove with a weight takes that one', () => {
    assert.equal(M.toInput(M.removeEdgeByText(s, '1 0 5').state), '3 1 2 3 1 0 7 -1 -1 -1');
  });
  const refusals = [
    ['0 2', 'There is no edge between 0 and 2.'],
    ['0 1 6', 'There is no edge between 0 and 1 of weight 6.'],
    ['0', 'Type an edge as two vertex ids and a weight, such as 0 1 10.'],
    ['0 1 2 3', 'Type an edge as two vertex ids and a weight, such as 0 1 10.'],
    ['a 1', 'The vertex id "a" is not a whole number.'],
  ];
  for (const [text, message] of refusals) {
    await t.test('refused: ' + text, () => assert.equal(M.removeEdgeByText(s, text).error, message));
  }
});

test('undo and redo walk back and forth through every edit', () => {
  let h = M.history(M.emptyState());
  const ops = [{ kind: 'addVertex' }, { kind: 'addVertex' }, { kind: 'addEdge', a: 0, b: 1, weight: '3' },
    { kind: 'setWeight', edge: 0, weight: '4' }, { kind: 'removeVertex', vertex: 0 }];
  const seen = [M.toInput(h.present)];
  for (const op of ops) {
    h = M.perform(h, op).history;
    seen.push(M.toInput(h.present));
  }
  assert.deepEqual(seen, ['', '1 -1 -1 -1', '2 -1 -1 -1', '2 0 1 3 -1 -1 -1', '2 0 1 4 -1 -1 -1', '1 -1 -1 -1']);
  for (let k = seen.length - 2; k >= 0; k--) {
    const u = M.undo(h);
    assert.ok(u.ok);
    h = u.history;
    assert.equal(M.toInput(h.present), seen[k]);
  }
  assert.equal(M.undo(h).error, 'Nothing to undo.');
  const r = M.redo(h);
  assert.equal(r.text, 'Redone: added vertex 0.');
  h = M.redo(M.redo(r.history).history).history;
  assert.equal(M.toInput(h.present), seen[3]);
  // A new edit drops what could have been redone.
  h = M.perform(h, { kind: 'addVertex' }).history;
  assert.equal(M.redo(h).error, 'Nothing to redo.');
  assert.equal(M.undo(h).text, 'Undone: added vertex 2.');
  // A new, empty graph is one more edit, so the old one is an undo away.
  const cleared = M.perform(h, { kind: 'clear' });
  assert.equal(M.toInput(cleared.history.present), '');
  assert.equal(M.toInput(M.undo(cleared.history).history.present), M.toInput(h.present));
  // A refused edit leaves the history as it was.
  assert.equal(M.perform(h, { kind: 'removeEdge', edge: 9 }).ok, false);
});

test('an amended edit and the places the drawing gives are no edits of their own', () => {
  let h = M.history(stateOf('3 0 1 10 -1 -1 -1'));
  h = M.perform(h, { kind: 'addVertex' }).history;
  h = M.perform(h, { kind: 'addEdge', a: 1, b: 3, weight: M.DEFAULT_WEIGHT }).history;
  const typed = M.amend(h, { kind: 'addEdge', a: 1, b: 3, weight: '2.5' });
  assert.ok(typed.ok, typed.error);
  assert.equal(typed.text, 'Added edge (1,3:2.5).');
  assert.equal(M.toInput(typed.history.present), '4 0 1 10 1 3 2.5 -1 -1 -1');
  // One undo takes back the edge and its weight; the edit before stays.
  const back = M.undo(typed.history);
  assert.equal(back.text, 'Undone: added edge (1,3:2.5).');
  assert.equal(M.toInput(back.history.present), '4 0 1 10 -1 -1 -1');
  assert.equal(M.toInput(M.redo(back.history).history.present), '4 0 1 10 1 3 2.5 -1 -1 -1');
  // A refused amendment, or one with nothing to amend, changes nothing.
  assert.equal(M.amend(h, { kind: 'addEdge', a: 1, b: 9, weight: '1' }).ok, false);
  assert.equal(M.amend(M.history(M.emptyState()), { kind: 'clear' }).error, 'Nothing to amend.');

  // The drawing's layout goes into the present state: undo and redo walk
  // the same edits as before, and the places stay with the present state.
  const pos = [{ x: 0, y: 0 }, { x: 90, y: 0 }, { x: 0, y: 90 }, { x: 90, y: 90 }];
  const undone = M.undo(typed.history).history;
  const placed = M.placeAll(undone, pos);
  assert.deepEqual(placed.present.pos, pos);
  assert.equal(placed.past.length, undone.past.length);
  assert.equal(M.toInput(M.redo(placed).history.present), '4 0 1 10 1 3 2.5 -1 -1 -1');
  assert.deepEqual(M.undo(M.redo(placed).history).history.present.pos, pos);
  assert.equal(undone.present.pos.some((p) => p), false, 'the history placed is a new one');
});

test('undoing a vertex\'s removal says the ids moved back; redoing it says they moved down', async (t) => {
  const s = stateOf('5 0 1 1 1 2 2 2 3 3 3 4 4 -1 -1 -1');
  const cases = [
    [1, 'removed vertex 1 and its 2 edges. Vertices 1 to 3 are 2 to 4 again.',
      'removed vertex 1 and its 2 edges. Vertices 2 to 4 are now 1 to 3.'],
    [3, 'removed vertex 3 and its 2 edges. Vertex 3 is vertex 4 again.',
      'removed vertex 3 and its 2 edges. Vertex 4 is now vertex 3.'],
    [4, 'removed vertex 4 and its 1 edge.',
      'removed vertex 4 and its 1 edge. No other vertex changes its number.'],
  ];
  for (const [v, undone, redone] of cases) {
    await t.test('vertex ' + v, () => {
      const done = M.perform(M.history(s), { kind: 'removeVertex', vertex: v }).history;
      const u = M.undo(done);
      assert.equal(u.text, 'Undone: ' + undone);
      assert.equal(M.toInput(u.history.present), M.toInput(s));
      const r = M.redo(u.history);
      assert.equal(r.text, 'Redone: ' + redone);
      // And once more back: the same words again.
      assert.equal(M.undo(r.history).text, 'Undone: ' + undone);
    });
  }
});

test('the status line names what was selected, and what to do next', async (t) => {
  const s = stateOf('3 0 1 5 1 2 2.5 -1 -1 -1');
  const added = M.edit(s, { kind: 'addEdge', a: 0, b: 2, weight: M.DEFAULT_WEIGHT }).text;
  const cases = [
    [M.say.vertexSelected(2), 'Vertex 2 selected: click another vertex to join them, Delete removes it, Escape lets go.'],
    [M.say.sameVertex(0), 'Vertex 0 stays selected; no edge is drawn. Click another vertex to join them, or Escape lets go.'],
    [M.say.typeWeight(added), 'Added edge (0,2:1). Type its weight and press Enter (Escape keeps 1).'],
    [M.say.edgeSelected(s, 1), 'Edge (1,2:2.5) selected: Delete removes it; click its weight to change it.'],
    [M.say.newWeight(s, 0), 'Edge (0,1:5): type its new weight and press Enter.'],
    [M.say.weightKept(s, 1), 'Edge (1,2:2.5) keeps its weight of 2.5.'],
    [M.say.weightRefused(s, 0, 'The weight "x" is not a number.'), 'The weight "x" is not a number. The edge keeps its weight of 5.'],
    [M.say.nothingSelected(true), 'Nothing selected. Click empty space to add a vertex.'],
    [M.say.nothingSelected(false), 'Nothing selected.'],
  ];
  for (const [said, expected] of cases) await t.test(expected, () => assert.equal(said, expected));
});

test('a new vertex goes inside the view, clear of the vertices and edges drawn', async (t) => {
  const GAP = 90;
  // A drawing 341 units wide, as at 375 px, with the sample graph filling it.
  const view = { x1: 0, y1: 0, x2: 341, y2: 300 };
  const inView = (p) => p.x >= view.x1 + GAP / 2 - 1e-9 && p.x <= view.x2 - GAP / 2 + 1e-9 &&
    p.y >= view.y1 + GAP / 2 - 1e-9 && p.y <= view.y2 - GAP / 2 + 1e-9;
  const room = (p, s) => Math.min(...s.pos.map((q) => Math.hypot(p.x - q.x, p.y - q.y)));
  const withPlaces = (text, pos) => Object.assign(stateOf(text), { pos });

  await t.test('the first vertex goes in the middle', () => {
    assert.deepEqual(M.freeSpot(M.emptyState(), view, GAP), { x: 170.5, y: 150 });
  });
  // Two fit a gap away from everything; the third takes the most room left.
  await t.test('three added one after the other all land in view, apart', () => {
    let s = withPlaces('4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1',
      [{ x: 60, y: 60 }, { x: 280, y: 60 }, { x: 280, y: 240 }, { x: 60, y: 240 }]);
    for (let k = 0; k < 3; k++) {
      const p = M.freeSpot(s, view, GAP);
      assert.ok(inView(p), JSON.stringify(p) + ' is in view');
      assert.ok(room(p, s) >= (k < 2 ? GAP : GAP / 2), JSON.stringify(p) + ' keeps clear of the others');
      s = apply(s, { kind: 'addVertex', pos: p });
    }
  });
  await t.test('an edge across the middle keeps the new vertex off its line', () => {
    const s = withPlaces('2 0 1 1 -1 -1 -1', [{ x: 50, y: 150 }, { x: 290, y: 150 }]);
    const p = M.freeSpot(s, view, GAP);
    assert.ok(inView(p));
    assert.ok(Math.abs(p.y - 150) >= GAP / 2, 'off the edge: ' + JSON.stringify(p));
  });
  await t.test('a full view still gets the vertex inside it, where there is most room', () => {
    const pos = [];
    for (let x = 0; x <= 341; x += 40) for (let y = 0; y <= 300; y += 40) pos.push({ x, y });
    pos.splice(pos.findIndex((p) => p.x === 160 && p.y === 160), 1);
    const s = withPlaces(pos.length + ' -1 -1 -1', pos);
    const p = M.freeSpot(s, view, GAP);
    assert.ok(Math.hypot(p.x - 160, p.y - 160) < 20, 'in the hole: ' + JSON.stringify(p));
  });
  await t.test('without a view, beside the others', () => {
    const s = withPlaces('2 -1 -1 -1', [{ x: 10, y: 20 }, { x: 50, y: 5 }]);
    assert.deepEqual(M.freeSpot(s, null, GAP), { x: 140, y: 5 });
  });
});

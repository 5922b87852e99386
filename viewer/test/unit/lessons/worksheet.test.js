'use strict';
// The worksheet and its key: the key's pops are the replay's, in order,
// with the program's own total line; the worksheet gives none of it away.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const Sheet = require('../../../lessons/worksheet.js');

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}
const SAMPLE = graphOf('4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10');

test('the key of the sample: every pop in order, the heap\'s first array and the total line', () => {
  const k = Sheet.sheet(SAMPLE, { key: true });
  assert.equal(k.heading, 'Answer key: A graph of 4 vertices and 5 edges');
  assert.deepEqual(k.edges, ['(3,1:11)', '(0,3:13)', '(2,3:8)', '(1,2:12)', '(0,1:10)']);
  assert.deepEqual(k.rows, [
    { pop: 1, edge: '(2,3:8)', verdict: 'chosen', groups: '{2 3}' },
    { pop: 2, edge: '(0,1:10)', verdict: 'chosen', groups: '{0 1} {2 3}' },
    { pop: 3, edge: '(3,1:11)', verdict: 'chosen', groups: '{0 1 2 3}' },
  ]);
  assert.deepEqual(k.heap, ['0: (2,3:8)', '1: (0,1:10)', '2: (3,1:11)', '3: (0,3:13)', '4: (1,2:12)']);
  assert.equal(k.total, 'Total weight = 29');
  assert.equal(k.end, 'The tree is complete after pop 3: 2 edges stay in the heap, never popped.');
});

test('the worksheet has the graph and an empty row for every queued edge, and nothing of the run', () => {
  const w = Sheet.sheet(SAMPLE, { key: false, title: 'Exercise 3', about: 'Work alone.' });
  assert.equal(w.heading, 'Worksheet: Exercise 3');
  assert.equal(w.about, 'Work alone.');
  assert.equal(w.rows.length, 5);
  assert.ok(w.rows.every((r, i) => r.pop === i + 1 && r.edge === '' && r.verdict === '' && r.groups === ''));
  assert.deepEqual([w.heap, w.total, w.end], [[], '', '']);
  assert.deepEqual(w.columns, ['Pop', 'Edge', 'Taken or skipped', 'Groups after it']);
});

test('ties, a self-loop, a repeated pair and an edge out of range, as the program takes them', () => {
  const cases = [
    // Equal weights follow the heap, not the order of entry.
    ['4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1', ['(0,2:1) chosen', '(2,3:1) chosen', '(0,1:1) chosen'], 'Total weight = 3'],
    // The self-loop and the heavier copy are popped and skipped.
    ['3,1,1,1,0,1,5,1,0,7,1,2,9', ['(1,1:1) skipped', '(0,1:5) chosen', '(1,0:7) skipped', '(1,2:9) chosen'],
      'Total weight = 14'],
    // A forest; the edge to vertex 5 is listed but never queued.
    ['4,0,1,1,2,3,1,0,5,2', ['(0,1:1) chosen', '(2,3:1) chosen'], 'Total weight = 2'],
  ];
  for (const [value, pops, total] of cases) {
    const k = Sheet.sheet(graphOf(value), { key: true });
    assert.deepEqual(k.rows.map((r) => r.edge + ' ' + r.verdict), pops, value);
    assert.equal(k.total, total, value);
  }
  assert.ok(Sheet.sheet(graphOf('4,0,1,1,2,3,1,0,5,2'), { key: false }).edges.includes('(0,5:2)'));
});

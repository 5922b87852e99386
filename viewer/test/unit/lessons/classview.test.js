'use strict';
// The class view over results links: one row per link, graded again from
// its graph; repeats, links of another exercise and links that do not
// match told apart; the mistakes the class shares; the table as CSV that
// a spreadsheet reads back cell for cell and never runs as a formula.
const test = require('node:test');
const assert = require('node:assert/strict');
const R = require('../../../core/replay.js');
const A = require('../../../core/address.js');
const Exercise = require('../../../core/exercise.js');
const P = require('../../../lessons/practice.js');
const Results = require('../../../lessons/results.js');
const ClassView = require('../../../lessons/classview.js');

// The results link of a learner on the exercise `query`, who answers pop k
// with the heap's own edge unless `wrong(k)` gives another edge and call.
function resultLink(query, learner, wrong) {
  const sheet = Exercise.read(query);
  const o = A.open(sheet.rest, '');
  const graph = o.input.graph;
  const run = R.replay(graph);
  const pops = run.steps.map((s, k) => {
    const w = wrong && wrong(k, graph, run);
    const right = { level: 'pop', edge: s.edge.index, call: s.chosen ? 'taken' : 'skipped' };
    return { tries: w ? [Object.assign({ level: 'pop' }, w), right] : [right] };
  });
  return 'file:///srv/viewer/index.html' + Exercise.resultQuery(sheet, learner, Results.encode([pops])) + '#step=2';
}

const TIES = '?example=ties&title=Week%203';
// Pop 1 called "skipped": the call is wrong for an edge that closes no cycle.
const skipFirst = (k, graph, run) => (k === 0 ? { edge: run.steps[0].edge.index, call: 'skipped' } : null);
// Pop 2 answered with (2,1:2), of weight 2, while edges of weight 1 wait.
const heavier = (k) => (k === 1 ? { edge: 0, call: 'taken' } : null);

function parseCsv(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { cell += '"'; i++; } else if (c === '"') quoted = false; else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(cell); cell = ''; } else if (c === '\r' && text[i + 1] === '\n') {
      row.push(cell); rows.push(row); row = []; cell = ''; i++;
    } else cell += c;
  }
  assert.equal(cell + row.join(''), '', 'the text ends with a line end');
  return rows;
}

test('a class of links read into rows, with what sets some apart', () => {
  const links = [
    resultLink(TIES, 'Ana'),
    resultLink(TIES, 'Bo', skipFirst),
    resultLink(TIES, 'Cy', heavier),
    resultLink(TIES, 'Di', skipFirst),
    '',
    resultLink(TIES, 'Bo', skipFirst),
    resultLink('?example=sample&title=Week%202', 'Ed'),
    resultLink(TIES, 'Fay').replace(/answers=1~p(\d+)/, 'answers=1~p99'),
    'https://example.org/not-a-results-link?example=ties&practice',
    '?class',
  ];
  const t = ClassView.readClass(links.join('\n'));
  assert.equal(t.rows.length, 9, 'a blank line is no row');
  const cells = t.rows.map(ClassView.rowCells);
  assert.deepEqual(cells.map((c) => c.slice(1, 8)), [
    ['Ana', 'Week 3', 'Ties: the heap is not a sorted list', '5', '0', '0', '5'],
    ['Bo', 'Week 3', 'Ties: the heap is not a sorted list', '4', '0', '1', '5'],
    ['Cy', 'Week 3', 'Ties: the heap is not a sorted list', '4', '0', '1', '5'],
    ['Di', 'Week 3', 'Ties: the heap is not a sorted list', '4', '0', '1', '5'],
    ['Bo', 'Week 3', 'Ties: the heap is not a sorted list', '4', '0', '1', '5'],
    ['Ed', 'Week 2', 'The sample graph', '3', '0', '0', '3'],
    ['', '', '', '', '', '', ''],
    ['', '', '', '', '', '', ''],
    ['', '', '', '', '', '', ''],
  ]);
  assert.match(cells[1][9], /skipped an edge that joins two groups/);
  assert.match(cells[2][9], /picked an edge while a lighter one was still in the heap/);
  assert.equal(cells[4][10], 'the same link as row 2');
  assert.equal(cells[5][10], 'another exercise: Week 2');
  assert.match(cells[6][10], /^not read: These answers do not match the exercise: pop 1 names edge #100/);
  assert.match(cells[7][10], /^not read: This link holds no answers/);
  assert.match(cells[8][10], /^not read: This is the class view/);
  assert.deepEqual(t.counts, { links: 9, read: 6, refused: 3, repeats: 1, other: 1 });
  assert.equal(t.exercise.name, 'Week 3');
  // Common mistakes count learners once, without the repeat and the other exercise.
  assert.deepEqual(t.common.map((c) => [c.kind, c.learners]), [['skipped-join', 2], ['heavier', 1]]);
  assert.deepEqual(t.hardest, [{ pop: 1, wrong: 2, of: 4 }, { pop: 2, wrong: 1, of: 4 }]);
  assert.match(ClassView.summaryText(t), /^6 of 9 links read, 3 not read \(see their notes\), 1 given twice, 1 of another exercise\. The class’s exercise: Week 3\.$/);
  assert.deepEqual(ClassView.commonTexts(t).slice(0, 2), ['2 of 4 learners skipped an edge that joins two groups.',
    '1 of 4 learners picked an edge while a lighter one was still in the heap.']);
});

test('a recipe\'s learners, each on their own seed, are one exercise', () => {
  const recipe = (seed) => '?random=each&seed=' + seed + '&vertices=6&edges=9&weights=1..5&ties=on&title=Own';
  const t = ClassView.readClass([resultLink(recipe(1), 'A'), resultLink(recipe(2), 'B', skipFirst),
    resultLink('?random=each&seed=3&vertices=7&edges=9&weights=1..5&ties=on&title=Own', 'C')].join('\n'));
  assert.deepEqual(t.rows.map((r) => r.result.graphs[0].name), ['seed 1', 'seed 2', 'seed 3']);
  assert.deepEqual(t.rows.map((r) => r.other), [false, false, true], 'another recipe is another exercise');
  assert.deepEqual(t.hardest, [], 'no pop by pop over different graphs');
});

test('a set\'s link is one row over its graphs', () => {
  const set = Exercise.write('', { items: ['example=sample', 'example=forest'], title: 'Set', practice: true });
  const sheet = Exercise.read(set);
  const pops = [1, 2].map((at) => {
    const o = A.open(Exercise.read(Exercise.itemQuery(sheet, at, true)).rest, '');
    const run = R.replay(o.input.graph);
    return run.steps.map((s) => ({ tries: [{ level: 'pop', edge: s.edge.index, call: s.chosen ? 'taken' : 'skipped' }] }));
  });
  const link = Exercise.resultQuery(sheet, 'Gil', Results.encode(pops));
  const r = ClassView.readResult(link);
  assert.ok(r.ok, r.error);
  assert.equal(r.pops, pops[0].length + pops[1].length);
  assert.equal(r.right, r.pops);
  assert.deepEqual(r.graphs.map((g) => g.name), ['The sample graph', 'A forest']);
  const short = ClassView.readResult(Exercise.resultQuery(sheet, 'Gil', Results.encode([pops[0]])));
  assert.match(short.error, /answer 1 graph, and the exercise has 2/);
});

test('the CSV has a header and a row per link, quoted, never a formula', () => {
  const names = ['=HYPERLINK("http://x","y")', '+1', '-2', '@SUM(A1)', 'Ann, "the" first', ' Lea ', 'Ünal'];
  const links = names.map((n) => resultLink(TIES, n)).concat(['not a link']);
  const t = ClassView.readClass(links.join('\n'));
  const text = ClassView.csv(t);
  const rows = parseCsv(text);
  assert.deepEqual(rows[0], ClassView.COLUMNS);
  assert.equal(rows.length, 1 + links.length);
  assert.deepEqual(rows.slice(1, -1).map((r) => r[1]),
    ['\'=HYPERLINK("http://x","y")', '\'+1', '\'-2', '\'@SUM(A1)', 'Ann, "the" first', 'Lea', 'Ünal']);
  for (const r of rows.slice(1)) {
    assert.equal(r.length, ClassView.COLUMNS.length);
    for (const cell of r) assert.doesNotMatch(cell, /^[=+\-@\t\r]/, 'no cell starts a formula');
  }
  assert.deepEqual(rows[1].slice(4, 8), ['5', '0', '0', '5']);
  // Fields one by one: quotes and white space at the ends.
  assert.equal(ClassView.csvField('a"b', true), '"a""b"');
  assert.equal(ClassView.csvField('line\nbreak', true), '"line\nbreak"');
  assert.equal(ClassView.csvField('\tx', true), '\'\tx');
  assert.equal(ClassView.csvField('-3', false), '-3');
});

test('a paste longer than a class is read up to its limit', () => {
  const link = resultLink(TIES, 'A');
  const t = ClassView.readClass(Array.from({ length: ClassView.MAX_LINKS + 3 }, () => link).join('\n'));
  assert.equal(t.rows.length, ClassView.MAX_LINKS);
  assert.equal(t.dropped, 3);
  assert.match(ClassView.summaryText(t), /Only the first 500 lines are read; 3 more are not\./);
});

test('the practice\'s diagnosis names a learner\'s misconception, and the class counts it', () => {
  // Every edge called taken: both skips of this example go wrong.
  const allTaken = (k, graph, run) => (run.steps[k].chosen ? null : { edge: run.steps[k].edge.index, call: 'taken' });
  const t = ClassView.readClass([resultLink('?example=loop-and-pair', 'A', allTaken), resultLink('?example=loop-and-pair', 'B', allTaken),
    resultLink('?example=loop-and-pair', 'C')].join('\n'));
  assert.deepEqual(t.rows.map((r) => r.result.misconceptions), [['A cycle taken'], ['A cycle taken'], []]);
  assert.equal(ClassView.rowCells(t.rows[0])[8], 'A cycle taken');
  assert.equal(ClassView.commonTexts(t)[0], '2 of 3 learners: A cycle taken');
});

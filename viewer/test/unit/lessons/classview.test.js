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

// ---- A set's score over its graphs ------------------------------------------

const G = require('../../support/random-graphs.js');

// A learner who knows the heap now and then, on graph `at` of `sheet`:
// each pop tried until a right answer or a tie, or until they give up.
// Returns the tries and each pop's first grade, as the practice gives it.
function practiseItem(sheet, at, random) {
  const o = A.open(Exercise.read(Exercise.itemQuery(sheet, at, true)).rest, '');
  const graph = o.input.graph;
  const run = R.replay(graph);
  const pops = [];
  const firsts = [];
  for (let k = 0; k < run.steps.length; k++) {
    const choices = P.choices(graph, run, k);
    const tries = [];
    for (let n = 1; ; n++) {
      const e = random() < 0.6 ? run.steps[k].edge : choices[Math.floor(random() * choices.length)];
      const right = run.steps[k].chosen ? 'taken' : 'skipped';
      const call = random() < 0.75 ? right : right === 'taken' ? 'skipped' : 'taken';
      const grade = P.grade(graph, run, k, e, call).grade;
      tries.push({ level: 'pop', edge: e.index, call });
      if (n === 1) firsts.push(grade);
      if (grade !== 'wrong' || random() < 0.3) break;
    }
    pops.push({ tries });
  }
  return { graph, run, pops, firsts };
}

const countOf = (firsts) => ({ right: firsts.filter((g) => g === 'right').length,
  ties: firsts.filter((g) => g === 'tie').length, wrong: firsts.filter((g) => g === 'wrong').length,
  pops: firsts.length });

// Sets of two to five seeded random graphs, full of ties.
function randomSets(count, random) {
  return Array.from({ length: count }, (_, s) => {
    const n = 2 + Math.floor(random() * 4);
    const items = Array.from({ length: n }, (_, i) => {
      const v = 2 + Math.floor(random() * 7);
      return 'random=' + (1000 * s + i) + '&vertices=' + v + '&edges=' +
        Math.floor(random() * (1 + v * (v - 1) / 2)) + '&weights=1..4&ties=on';
    });
    return Exercise.read(Exercise.write('', { items, title: 'Set ' + s, practice: true }));
  });
}

test('a set\'s results link holds each graph\'s score and the whole set\'s, graded again', () => {
  const random = G.seeded(31);
  let graphs = 0;
  for (const sheet of randomSets(40, random)) {
    const done = sheet.items.map((_, i) => practiseItem(sheet, i + 1, random));
    const link = Exercise.resultQuery(sheet, 'Ana', Results.encode(done.map((d) => d.pops)));
    const r = ClassView.readResult(link);
    assert.ok(r.ok, r.error);
    const expected = done.map((d) => countOf(d.firsts));
    assert.deepEqual(r.byGraph.map((g) => ({ right: g.right, ties: g.ties, wrong: g.wrong, pops: g.pops })), expected);
    const sum = (k) => expected.reduce((s, c) => s + c[k], 0);
    assert.deepEqual([r.right, r.ties, r.wrong, r.pops], [sum('right'), sum('ties'), sum('wrong'), sum('pops')]);
    assert.equal(r.percent, sum('pops') === 0 ? 100 : Math.round(100 * (sum('right') + sum('ties')) / sum('pops')));
    // The table the learner sees, and the class view's lines, say the same.
    const rows = Results.setRows(r.byGraph);
    assert.equal(rows.length, done.length + 1);
    assert.deepEqual(rows[rows.length - 1].slice(2), [sum('right'), sum('ties'), sum('wrong'), sum('pops')].map(String));
    assert.equal(ClassView.graphLines({ result: r }).length, done.length);
    graphs += done.length;
  }
  assert.ok(graphs > 100, 'many graphs: ' + graphs);
});

test('a set\'s link changed by hand is graded as it stands or refused, never above its answers', () => {
  const random = G.seeded(37);
  const seen = { graded: 0, refused: 0 };
  const changes = {
    // Another graph's answers in place of one's.
    swap: (pops) => { [pops[0], pops[1]] = [pops[1], pops[0]]; },
    // A first try made right: the heap's own edge and call.
    mend: (pops, sheet, done) => {
      const g = Math.floor(random() * pops.length);
      const run = done[g].run;
      const k = Math.floor(random() * Math.max(1, run.steps.length));
      if (run.steps.length === 0) return;
      pops[g][k] = { tries: [{ level: 'pop', edge: run.steps[k].edge.index, call: run.steps[k].chosen ? 'taken' : 'skipped' }] };
    },
    call: (pops) => {
      const g = pops.find((p) => p.length > 0);
      if (!g) return;
      const t = g[g.length - 1].tries[0];
      t.call = t.call === 'taken' ? 'skipped' : 'taken';
    },
    'drop a graph': (pops) => { pops.pop(); },
    'drop a pop': (pops) => { const g = pops.find((p) => p.length > 0); if (g) g.pop(); },
  };
  for (const sheet of randomSets(30, random)) {
    const done = sheet.items.map((_, i) => practiseItem(sheet, i + 1, random));
    for (const [name, change] of Object.entries(changes)) {
      const pops = JSON.parse(JSON.stringify(done.map((d) => d.pops)));
      change(pops, sheet, done);
      const r = ClassView.readResult(Exercise.resultQuery(sheet, 'Bo', Results.encode(pops)));
      if (!r.ok) {
        assert.match(r.error, /do not match the exercise/, name);
        seen.refused++;
        continue;
      }
      seen.graded++;
      // Each graph's counts are those its answers, as they now stand, earn.
      pops.forEach((graphPops, g) => {
        const firsts = graphPops.map((p, k) => {
          const t = p.tries[0];
          return P.grade(done[g].graph, done[g].run, k, done[g].graph.edges.find((e) => e.index === t.edge), t.call).grade;
        });
        const c = countOf(firsts);
        assert.deepEqual([r.byGraph[g].right, r.byGraph[g].ties, r.byGraph[g].wrong, r.byGraph[g].pops],
          [c.right, c.ties, c.wrong, c.pops], name + ', graph ' + (g + 1));
      });
      assert.equal(r.right + r.ties + r.wrong, r.pops, name);
    }
  }
  assert.ok(seen.graded > 20 && seen.refused > 20, JSON.stringify(seen));
});

test('the CSV carries a set\'s graphs column by column, and the table their lines', () => {
  const set = Exercise.read(Exercise.write('', { items: ['example=sample', 'example=forest'], title: 'Set', practice: true }));
  const pops = [1, 2].map((at) => {
    const o = A.open(Exercise.read(Exercise.itemQuery(set, at, true)).rest, '');
    return R.replay(o.input.graph).steps.map((s, k) => ({ tries: [{ level: 'pop', edge: s.edge.index,
      call: (k === 0) === s.chosen ? 'skipped' : 'taken' }] }));
  });
  const t = ClassView.readClass([Exercise.resultQuery(set, 'Gil', Results.encode(pops)), resultLink(TIES, 'Ana')].join('\n'));
  const rows = parseCsv(ClassView.csv(t));
  assert.deepEqual(rows[0], ClassView.COLUMNS.concat(['graph 1 right', 'graph 1 ties', 'graph 1 wrong', 'graph 1 pops',
    'graph 2 right', 'graph 2 ties', 'graph 2 wrong', 'graph 2 pops']));
  const g = t.rows[0].result.byGraph;
  assert.deepEqual(rows[1].slice(ClassView.COLUMNS.length), [g[0].right, g[0].ties, g[0].wrong, g[0].pops,
    g[1].right, g[1].ties, g[1].wrong, g[1].pops].map(String));
  assert.equal(g[0].wrong, 1, 'the first pop of each graph was called wrong');
  assert.equal(g[1].wrong, 1);
  assert.deepEqual(rows[2].slice(ClassView.COLUMNS.length), ['5', '0', '0', '5', '', '', '', ''],
    'a link of one graph has only its first graph\'s');
  assert.deepEqual(ClassView.graphLines(t.rows[0]), ['Graph 1, The sample graph: ' + (g[0].pops - 1) + ' right, 0 ties, 1 wrong of ' + g[0].pops,
    'Graph 2, A forest: ' + (g[1].pops - 1) + ' right, 0 ties, 1 wrong of ' + g[1].pops]);
  assert.deepEqual(ClassView.graphLines(t.rows[1]), []);
  assert.match(Results.setText(g), /^The whole set, 2 graphs: \d+ right, 0 ties, 2 wrong of \d+ questions; \d+% right or a tie at the first try\.$/);
});

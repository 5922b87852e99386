'use strict';
// A learner's answers in a results link: written and read back over many
// graphs, graded again to the very grades and list of answers the practice
// gave; links changed by hand graded as they now stand or refused, never
// with a grade their answers do not earn.
const test = require('node:test');
const assert = require('node:assert/strict');
const Transcript = require('../../../core/transcript.js');
const R = require('../../../core/replay.js');
const P = require('../../../lessons/practice.js');
const Results = require('../../../lessons/results.js');
const G = require('../../support/random-graphs.js');

const GRAPHS = G.replayParityInputs().map((text) => {
  const r = Transcript.readPasted(text);
  assert.ok(r.ok, r.error);
  return { graph: r.graph, run: R.replay(r.graph) };
});

// A learner who knows the heap now and then: each pop is tried until a
// right answer or a tie, or until they ask for the answer. Returns the
// tries and the grades and history lines the practice showed for them.
function practise(graph, run, random) {
  const pops = [];
  const grades = [];
  const perPop = [];
  const history = [];
  for (let k = 0; k < run.steps.length; k++) {
    const choices = P.choices(graph, run, k);
    const tries = [];
    for (let n = 1; ; n++) {
      const e = random() < 0.5 ? run.steps[k].edge : choices[Math.floor(random() * choices.length)];
      const right = run.steps[k].chosen ? 'taken' : 'skipped';
      const call = random() < 0.7 ? right : right === 'taken' ? 'skipped' : 'taken';
      const r = P.grade(graph, run, k, e, call);
      tries.push({ level: 'pop', edge: e.index, call });
      grades.push(r.grade);
      const last = r.grade !== 'wrong' || n === 3 || random() < 0.3;
      history.push(Results.historyText(graph, r, e, call, n, last));
      if (last) break;
    }
    pops.push({ tries });
    perPop.push(grades.slice(grades.length - tries.length));
  }
  return { pops, grades, perPop, history };
}

// The grade of every try of `pops`, graded one by one as the practice does.
function gradesOf(graph, run, pops) {
  return pops.flatMap((p, k) => p.tries.map((t) =>
    P.grade(graph, run, k, graph.edges.find((e) => e.index === t.edge), t.call).grade));
}

test('a practice comes back from its record with the same grades, list and score', () => {
  const random = G.seeded(7);
  let tries = 0;
  for (const { graph, run } of GRAPHS) {
    const done = practise(graph, run, random);
    const text = Results.encode([done.pops]);
    assert.match(text, /^1~[-0-9A-Za-z._~]*$/, 'the record needs no escape in an address');
    const back = Results.decode(text);
    assert.ok(back.ok, back.error);
    assert.deepEqual(back.graphs, [done.pops]);
    const g = Results.regrade(graph, run, back.graphs[0], true);
    assert.ok(g.ok, g.error);
    assert.deepEqual(g.history.map((h) => h.grade), done.grades);
    assert.deepEqual(g.history.map((h) => h.text), done.history);
    assert.deepEqual(g.score, P.score(done.perPop.map((gs) =>
      (gs.length > 1 ? { grade: gs[0], later: gs[gs.length - 1] } : { grade: gs[0] }))));
    tries += done.grades.length;
  }
  assert.ok(tries > 2000, 'the graphs give many tries: ' + tries);
});

test('a set\'s record holds each graph\'s pops, and an empty practice', () => {
  const random = G.seeded(11);
  const three = GRAPHS.slice(0, 3).map(({ graph, run }) => practise(graph, run, random).pops);
  three.push([]);
  const back = Results.decode(Results.encode(three));
  assert.deepEqual(back.graphs, three);
});

// Changes a learner might make by hand to the record of one graph.
const CHANGES = {
  edge: (pops, random) => {
    const p = pops[Math.floor(random() * pops.length)];
    const t = p.tries[Math.floor(random() * p.tries.length)];
    t.edge = Math.floor(random() * 12);
  },
  call: (pops, random) => {
    const p = pops[Math.floor(random() * pops.length)];
    const t = p.tries[p.tries.length - 1];
    t.call = t.call === 'taken' ? 'skipped' : 'taken';
  },
  'drop a try': (pops, random) => {
    const p = pops[Math.floor(random() * pops.length)];
    if (p.tries.length > 1) p.tries.shift();
    else p.tries[0].edge += 1;
  },
  'add a try': (pops, random) => {
    const p = pops[Math.floor(random() * pops.length)];
    p.tries.push(Object.assign({}, p.tries[0]));
  },
  'swap pops': (pops, random) => {
    const i = Math.floor(random() * pops.length);
    const j = Math.floor(random() * pops.length);
    [pops[i], pops[j]] = [pops[j], pops[i]];
  },
  'drop a pop': (pops) => { pops.pop(); },
};

test('a record changed by hand is graded as it stands, or refused', () => {
  const random = G.seeded(23);
  const seen = { graded: 0, refused: 0 };
  for (const { graph, run } of GRAPHS) {
    if (run.steps.length === 0) continue;
    for (const [name, change] of Object.entries(CHANGES)) {
      const pops = practise(graph, run, random).pops;
      change(pops, random);
      const text = Results.encode([pops]);
      const back = Results.decode(text);
      assert.ok(back.ok, back.error);
      const g = Results.regrade(graph, run, back.graphs[0], true);
      if (!g.ok) {
        assert.match(g.error, /^These answers do not match the exercise: /, name);
        seen.refused++;
        continue;
      }
      seen.graded++;
      // Graded: each grade is the one its try earns, and only a pop's last
      // try is right or a tie.
      assert.deepEqual(g.history.map((h) => h.grade), gradesOf(graph, run, back.graphs[0]), name);
      for (const p of g.graded) {
        for (const t of p.tries.slice(0, -1)) assert.equal(t.r.grade, 'wrong', name);
      }
      const firsts = g.graded.map((p) => p.tries[0].r.grade);
      assert.equal(g.score.right, firsts.filter((x) => x === 'right').length, name);
      assert.equal(g.score.ties, firsts.filter((x) => x === 'tie').length, name);
    }
  }
  assert.ok(seen.graded > 100 && seen.refused > 100, JSON.stringify(seen));
});

test('records that cannot be read say why', () => {
  const { graph, run } = GRAPHS.find((x) => x.run.steps.length >= 3);
  const top = (k) => run.steps[k].edge.index;
  const call = (k) => (run.steps[k].chosen ? 't' : 's');
  const right = (k) => 'p' + top(k) + call(k);
  const all = run.steps.map((_, k) => right(k));
  const cases = [
    [(Results.VERSION + 1) + '~' + all.join('_'), new RegExp('version ' + (Results.VERSION + 1) + ' .* this page reads version ' + Results.VERSION)],
    ['~p0t', /do not start with their version/],
    ['1~' + all.join('_').replace(/^p/, 'q'), /level this page does not know \("q"\)/],
    ['1~' + all.join('_').replace(/[ts]$/, 'x'), /neither taken \(t\) nor skipped/],
    ['1~' + all.join('_') + '_', /is not an answer/],
  ];
  for (const [text, message] of cases) {
    const back = Results.decode(text);
    const error = back.ok ? Results.regrade(graph, run, back.graphs[0], true).error : back.error;
    assert.match(String(error), message, text);
  }
  const refused = [
    [all.slice(0, -1), /answer \d+ of the \d+ pops/],
    [all.concat([right(0)]), /they answer \d+ pops, and the heap gives/],
    [[right(0), right(0)].concat(all.slice(2)), /not in the heap then/],
    [[right(0) + '.' + right(0)].concat(all.slice(1)), /goes on after a right answer/],
    [['p9999t'].concat(all.slice(1)), /edge #10000, which the graph does not have/],
  ];
  for (const [pops, message] of refused) {
    const back = Results.decode('1~' + pops.join('_'));
    assert.ok(back.ok, back.error);
    assert.match(String(Results.regrade(graph, run, back.graphs[0], true).error), message, pops.join('_'));
  }
  // Under way, the last pop may still wait for another try.
  const wrong = 'p' + top(0) + (call(0) === 't' ? 's' : 't');
  const open = Results.regrade(graph, run, Results.decode('1~' + wrong).graphs[0], false);
  assert.equal(open.ok && open.open, true);
  assert.doesNotMatch(open.history[0].text, /the heap gave/, 'not told while it may be tried again');
});

test('the answers of every level of practice travel in the record and are graded again', () => {
  const Levels = require('../../../lessons/levels.js');
  const random = G.seeded(31);
  const levels = ['pop', 'sift', 'find', 'merge'];
  let questions = 0;
  for (const { graph, run } of GRAPHS.slice(0, 120)) {
    // A learner who answers each question in the order asked, now and then
    // with a wrong value first.
    const pops = run.steps.map(() => ({ tries: [] }));
    for (const q of Levels.questions(graph, run, levels)) {
      const tries = pops[q.pop].tries;
      if (q.level === 'pop') {
        tries.push({ level: 'pop', edge: q.right.edge, call: q.right.call });
      } else {
        const wrong = q.options.map((o) => o.value).find((v) => v !== q.right);
        if (wrong !== undefined && random() < 0.3) tries.push({ level: q.level, part: q.part, value: wrong });
        tries.push({ level: q.level, part: q.part, value: q.right });
      }
      questions++;
    }
    const back = Results.decode(Results.encode([pops]));
    assert.ok(back.ok, back.error);
    assert.deepEqual(back.graphs[0], pops);
    const g = Results.regrade(graph, run, back.graphs[0], true, levels);
    assert.ok(g.ok, g.error);
    const direct = Levels.grade(graph, run, Results.toRecords(pops), levels).score;
    assert.deepEqual([g.score.right, g.score.wrong, g.score.mended], [direct.right, direct.wrong, direct.mended]);
    assert.equal(g.history.length, pops.reduce((s, p) => s + p.tries.length, 0));
    // Without the levels it answers, the same record does not match.
    const asked = pops.filter((p) => p.tries.some((t) => t.level !== 'pop'));
    if (asked.length === 0) continue;
    assert.match(Results.regrade(graph, run, back.graphs[0], true).error, /a question the exercise does not ask/);
    // Changed by hand: a value is graded as it now stands; a question
    // answered twice after a right answer, or skipped, is refused.
    const changed = JSON.parse(JSON.stringify(pops));
    const t = changed.find((p) => p.tries.some((x) => x.level !== 'pop')).tries.find((x) => x.level !== 'pop');
    t.value += 1;
    const c = Results.regrade(graph, run, changed, true, levels);
    if (c.ok) {
      const d = Levels.grade(graph, run, Results.toRecords(changed), levels).score;
      assert.deepEqual([c.score.right, c.score.wrong], [d.right, d.wrong]);
    } else {
      assert.match(c.error, /goes on after a right answer|do not match/);
    }
    const twice = JSON.parse(JSON.stringify(pops));
    const p = twice.find((x) => x.tries.some((y) => y.level !== 'pop'));
    const last = p.tries.filter((y) => y.level !== 'pop').pop();
    p.tries.push(Object.assign({}, last));
    assert.match(Results.regrade(graph, run, twice, true, levels).error, /goes on after a right answer|out of their order/);
    const dropped = JSON.parse(JSON.stringify(pops));
    const q = dropped.find((x) => x.tries.some((y) => y.level !== 'pop'));
    q.tries = q.tries.filter((y) => y.level === 'pop');
    assert.match(Results.regrade(graph, run, dropped, true, levels).error, /out of their order|questions, and a finished practice answers each/);
  }
  assert.ok(questions > 1000, 'many questions: ' + questions);
});

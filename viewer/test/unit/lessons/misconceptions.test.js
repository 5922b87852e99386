'use strict';
// The mistakes named: scripted learners answer practices on many random
// graphs by one rule (or two, or with slips); the diagnosis names the rule
// they follow and only rules that fit their answers too, names nothing for
// a learner who is always right, and rarely names anything for a learner
// who guesses among the options the page offers.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const Lv = require('../../../lessons/levels.js');
const Misconceptions = require('../../../lessons/misconceptions.js');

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

// Random graphs of 4 to 11 vertices (a few of up to 40, where lookups find
// long paths), with ties, self-loops and repeated pairs.
function* graphs(count, seed) {
  const rnd = random(seed);
  for (let i = 0; i < count; i++) {
    const V = i % 5 === 0 ? 10 + rnd(30) : 4 + rnd(8);
    const E = V - 1 + rnd(i % 5 === 0 ? V : 2 * V);
    const range = 1 + rnd(i % 2 === 0 ? 4 : 50);
    const parts = [String(V)];
    for (let e = 0; e < E; e++) parts.push(rnd(V), rnd(V), rnd(range));
    const r = L.parseGraphValue(parts.join(','), 'graph link', false);
    assert.ok(r.ok, r.error);
    yield { graph: r.graph, run: R.replay(r.graph) };
  }
}

// A practice at `levels` answered by `answerOf(q)` on the first try:
// { questions, tries, diagnosis }.
function play(graph, run, levels, answerOf) {
  const questions = Lv.questions(graph, run, levels);
  const records = questions.map((q) => ({ level: q.level, pop: q.pop, part: q.part, answer: answerOf(q) }));
  const tries = Misconceptions.firstTries(Lv.grade(graph, run, records, levels).results);
  return { questions, tries, diagnosis: Misconceptions.diagnose(tries) };
}

// A guess among the options the page offers: for the pop level any queued
// edge and either call.
function guess(rnd) {
  return (q) => {
    if (q.level === 'pop') {
      const f = q.facts.queued;
      return { edge: f[rnd(f.length)].index, call: rnd(2) ? 'taken' : 'skipped' };
    }
    return q.options[rnd(q.options.length)].value;
  };
}

// Answers by `rules` where one of them has a say, else as the program.
function follows(rules, rnd) {
  return (q) => {
    for (const rule of rules) {
      const a = rule.answer(q, rnd);
      if (a !== null) return a;
    }
    return q.right;
  };
}

// The levels a practice on `rule` asks: its own first, then every level of
// the other kind, so that the other rules have their chances too.
function levelsFor(rule) {
  return [rule.levels[0]].concat(['sift', 'find', 'merge'].filter((l) => !rule.levels.includes(l)));
}

const names = (d) => d.named.map((n) => n.name);

test('the rules, by their names', () => {
  assert.deepEqual(Misconceptions.RULES.map((r) => r.name), ['Prim\u2019s rule', 'A cycle taken',
    'A safe edge skipped', 'Heaviest first', 'Input order', 'The heavier child',
    'The parent, not the root', 'The larger group under the smaller', 'No path compression']);
  for (const r of Misconceptions.RULES) assert.match(r.about, /^You .+; .+\.$/, r.name);
});

test('a learner who follows one rule gets that rule named, and only rules that fit too', () => {
  for (const [i, rule] of Misconceptions.RULES.entries()) {
    const rnd = random(100 + i);
    const levels = levelsFor(rule);
    let tried = 0;
    let alone = 0;
    for (const { graph, run } of graphs(250, 200 + i)) {
      const { questions, tries, diagnosis } = play(graph, run, levels, follows([rule], rnd));
      const chances = questions.filter((q) => rule.answer(q, () => 0) !== null);
      if (chances.length < Misconceptions.FITS_NEEDED) {
        assert.ok(!names(diagnosis).includes(rule.name), 'a rule with fewer chances is not named');
        continue;
      }
      tried++;
      const found = diagnosis.named.find((n) => n.name === rule.name);
      assert.ok(found, rule.name + ' is named: ' + JSON.stringify(diagnosis));
      assert.equal(found.pop, chances[0].pop, 'the first pop where the rule and the program part');
      assert.equal(found.fits, chances.length);
      // Any other rule named explains at least two of the same wrong
      // answers, and speaks to the same level.
      for (const n of diagnosis.named.filter((x) => x.name !== rule.name)) {
        const other = Misconceptions.byName(n.name);
        assert.deepEqual(other.levels, rule.levels, n.name + ' beside ' + rule.name);
        const fits = tries.filter((t) => t.grade === 'wrong' && other.judge(t.question, t.answer) === 'fits');
        assert.ok(fits.length >= Misconceptions.FITS_NEEDED, n.name + ' fits the answers too');
      }
      if (diagnosis.named.length === 1) alone++;
    }
    assert.ok(tried >= 20, rule.name + ' has its chances on enough graphs: ' + tried);
    // The rules for a call, a sift, a lookup or a merge answer what no
    // other rule does; the three ways of picking an edge sometimes pick
    // the same one.
    if (rule.levels[0] !== 'pop' || rule.name.startsWith('A ')) assert.equal(alone, tried, rule.name);
    else assert.ok(alone >= 0.6 * tried, rule.name + ' alone in ' + alone + ' of ' + tried);
  }
});

test('a learner who is always right gets nothing, and so does one slip', () => {
  for (const { graph, run } of graphs(150, 7)) {
    const right = play(graph, run, ['pop', 'sift', 'find', 'merge'], (q) => q.right);
    assert.deepEqual(right.diagnosis.named, []);
    assert.equal(right.diagnosis.wrong, 0);
    assert.equal(Misconceptions.noneText(right.diagnosis), '');
    // One answer by a rule, the rest right: one slip names nothing.
    for (const rule of Misconceptions.RULES) {
      let used = false;
      const once = play(graph, run, levelsFor(rule), (q) => {
        const a = used ? null : rule.answer(q, () => 0);
        if (a === null) return q.right;
        used = true;
        return a;
      });
      assert.deepEqual(once.diagnosis.named, [], rule.name);
      if (used) assert.match(Misconceptions.noneText(once.diagnosis), /^One answer was wrong/);
    }
  }
});

test('two rules at once are both named, and a rule held with a few slips still is', () => {
  const edges = Misconceptions.byName('Heaviest first');
  const sift = Misconceptions.byName('The heavier child');
  const merge = Misconceptions.byName('The larger group under the smaller');
  const rnd = random(17);
  let both = 0;
  let slipped = 0;
  for (const { graph, run } of graphs(200, 19)) {
    const levels = ['pop', 'sift', 'find', 'merge'];
    const { questions, diagnosis } = play(graph, run, levels, follows([edges, sift], rnd));
    const has = (rule) => questions.filter((q) => rule.answer(q, () => 0) !== null).length >= 2;
    if (has(edges) && has(sift)) {
      both++;
      assert.ok(names(diagnosis).includes(edges.name) && names(diagnosis).includes(sift.name),
        JSON.stringify(diagnosis));
    }
    // By the rule wherever it has a say, and elsewhere one answer in
    // twenty a guess.
    const guesses = guess(rnd);
    const held = follows([merge], rnd);
    const noisy = play(graph, run, levels,
      (q) => (merge.answer(q) === null && rnd(20) === 0 ? guesses(q) : held(q)));
    if (noisy.questions.filter((q) => merge.answer(q) !== null).length >= 4) {
      slipped++;
      assert.ok(names(noisy.diagnosis).includes(merge.name), JSON.stringify(noisy.diagnosis));
    }
  }
  assert.ok(both >= 50 && slipped >= 50, both + ' ' + slipped);
});

test('a learner who guesses rarely gets a name', () => {
  // Guessing among the options the page offers. With every level on, the
  // guesses elsewhere give a guesser away; one level alone on a graph of a
  // few pops gives little to go on, so a guess now and then fits a rule's
  // two answers.
  const sets = [[['pop', 'sift', 'find', 'merge'], 0.01], [['build', 'sift', 'find', 'merge'], 0.01],
    [['pop'], 0.1], [['build'], 0.1], [['sift'], 0.05], [['find'], 0.05], [['merge'], 0.05]];
  for (const [k, [levels, most]] of sets.entries()) {
    const rnd = random(31 + k);
    let named = 0;
    let wrong = 0;
    const count = 400;
    for (const { graph, run } of graphs(count, 41 + k)) {
      const { diagnosis } = play(graph, run, levels, guess(rnd));
      if (diagnosis.named.length > 0) named++;
      if (diagnosis.wrong > 0) wrong++;
    }
    assert.ok(wrong > 0.8 * count, 'the guesses are mostly wrong: ' + wrong);
    assert.ok(named <= most * count, levels.join(',') + ': ' + named + ' of ' + count + ' named');
  }
});

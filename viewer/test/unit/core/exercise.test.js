'use strict';
// An exercise's parts of the address: read back as written, refused with a
// reason when they cannot be, a recipe's seed, a set's graphs, and one key
// for every learner of one exercise.
const test = require('node:test');
const assert = require('node:assert/strict');
const Exercise = require('../../../core/exercise.js');
const A = require('../../../core/address.js');

test('what is written is read back', () => {
  const cases = [
    { graph: '?example=ties', parts: { title: 'Week 3: ties', task: 'Say which edge comes next, & why?',
      levels: ['pop'], positions: [{ x: 0, y: -40 }, { x: 125, y: 3 }] } },
    { graph: 'u&w&graph=3,0,1,1,1,2,2', parts: { title: 'Ünïcødé — “quotes” + plus', learner: 'Zoë O\u2019Neil' } },
    { graph: '?random=7&vertices=6&edges=8&weights=1..9&ties=on', parts: { each: true, seed: 4294967295 } },
    { graph: '', parts: { items: ['example=sample&pos=1,2,3,4,5,6,7,8', 'random=each&vertices=5&edges=6'],
      title: 'Set', at: 2, done: '1~p0t', practice: true } },
    { graph: '?example=sample', parts: { practice: true, learner: 'Ana', answers: '1~p0t_p1t.p2s' } },
  ];
  for (const c of cases) {
    const q = Exercise.write(c.graph, c.parts);
    const r = Exercise.read(q);
    assert.equal(r.error, null, q);
    for (const [k, v] of Object.entries(c.parts)) {
      if (k === 'practice') assert.match(r.rest, /(^\?|&)practice(&|$)/, q);
      else assert.deepEqual(r[k], v, k + ' of ' + q);
    }
    assert.equal(Exercise.write(r.rest, r), q, 'written once more, the same address');
  }
});

test('a name or a title is kept to one line and to its length', () => {
  assert.equal(Exercise.read('?learner=' + encodeURIComponent('  Ana\n\tB\u0007 ')).learner, 'Ana B');
  assert.match(Exercise.read('?title=' + 'x'.repeat(Exercise.LIMITS.title + 1)).error, /at most/);
});

test('parts that cannot be read are refused with the reason', () => {
  const cases = [
    ['?title=a&title=b', /"title=" twice/],
    ['?title=%E0%A4', /broken %-escape/],
    ['?pos=1,2,3', /odd count/],
    ['?pos=1,2,x,4', /not a place/],
    ['?pos=1,2,99999999,4', /not a place/],
    ['?levels=Pop', /not a level/],
    ['?seed=5', /without "random=each"/],
    ['?random=each&seed=-1', /seed= must be/],
    ['?at=2&example=sample', /belongs to a set/],
    ['?item=example%3Dsample&at=2', /graph 2 of a set of 1/],
    ['?item=example%3Dsample&random=each', /for a whole set/],
    ['?answers=1~p0t%3Cb%3E', /never hold/],
  ];
  for (const [q, message] of cases) assert.match(String(Exercise.read(q).error), message, q);
});

test('a recipe opens the random graph of the learner\'s seed, and keeps the recipe', () => {
  const r = Exercise.read('?random=each&seed=42&vertices=6&edges=9&practice');
  assert.equal(Exercise.needsSeed(r), false);
  const a = A.open(r.rest, '');
  const b = A.open('?random=42&vertices=6&edges=9&practice', '');
  assert.equal(a.input.graph.value, b.input.graph.value);
  assert.equal(Exercise.needsSeed(Exercise.read('?random=each&vertices=6')), true);
  // Two learners' seeds, one exercise; another recipe is another exercise.
  const k1 = Exercise.key(Exercise.read('?random=each&seed=1&vertices=6&edges=9&title=T&learner=A&answers=1~'), true);
  const k2 = Exercise.key(Exercise.read('?edges=9&vertices=6&random=each&seed=2&title=T'), true);
  const k3 = Exercise.key(Exercise.read('?random=each&seed=1&vertices=7&edges=9&title=T'), true);
  assert.equal(k1, k2);
  assert.notEqual(k1, k3);
});

test('a set\'s graph opens alone with the set\'s practice and levels', () => {
  const set = Exercise.read(Exercise.write('', { items: ['example=sample', 'example=forest&levels=pop'], levels: ['pop'],
    practice: true }));
  assert.equal(Exercise.itemQuery(set, 1, true), 'example=sample&practice&levels=pop');
  assert.equal(Exercise.itemQuery(set, 2, true), 'example=forest&levels=pop&practice');
  // The key of a set does not change with its learners' seeds.
  const one = Exercise.read('?item=' + encodeURIComponent('random=each&seed=3&vertices=5') + '&practice');
  const two = Exercise.read('?item=' + encodeURIComponent('vertices=5&random=each&seed=9') + '&practice');
  assert.equal(Exercise.key(one, true), Exercise.key(two, true));
});

// Links as the page wrote them before the address's grammar held an
// exercise's parts, each with what it read then (fixtures/exercise-links.json):
// every one reads the same, refusals included.
test('links written before still read as they did', () => {
  const links = require('./fixtures/exercise-links.json');
  for (const { link, reads } of links) assert.deepEqual(Exercise.read(link), reads, link);
  assert.ok(links.some((l) => l.reads.error) && links.some((l) => l.reads.items.length > 1), 'refusals and sets among them');
});

test('every part of an exercise goes through the address\'s grammar, read and written', () => {
  // One address with every part of an exercise, a recipe's seed and a set's graphs in it.
  const everything = { classView: true, items: ['example=sample', 'random=each&seed=5&vertices=5&edges=6'],
    title: 'A & B = "C"', task: 'Say why: 100% sure?', levels: ['pop', 'find'], at: 2, done: '1~p0t', learner: 'Zoë',
    answers: '1~p0t~p1s' };
  const recipe = { each: true, seed: 99, title: 'T', positions: [{ x: -3, y: 4 }], learner: 'Ana', answers: '1~' };
  for (const [graph, parts] of [['', everything], ['?random=7&vertices=6&edges=8&weights=1..9&ties=on', recipe]]) {
    const q = Exercise.write(graph, parts);
    const tokens = A.tokens(q);
    // Every part is a line of the grammar, and the grammar writes each one as it reads it.
    for (const t of tokens) {
      assert.ok(t.part, t.name + ' is a part of the grammar');
      assert.equal(A.writeQuery([[t.name, t.part.form === 'flag' ? true : String(t.value)]]), '?' + t.raw, t.raw);
    }
    assert.equal(A.writeQuery(tokens.map((t) => [t.name, t.part && t.part.form === 'flag' ? true : String(t.value)])), q,
      'the grammar writes the parts in the order the exercise wrote them');
    const back = Exercise.read(q);
    assert.equal(back.error, null, q);
    for (const [k, v] of Object.entries(parts)) assert.deepEqual(back[k], v, k + ' of ' + q);
  }
  // The address's own reader knows them too: they do not reach the link reader as unknown parts.
  const set = A.readQuery(Exercise.write('', everything));
  assert.deepEqual(set.many.item, everything.items);
  assert.equal(set.query, '?');
  // And a recipe opens the random graph of the learner's seed, as random=99 does.
  const opened = A.open('?random=each&seed=99&vertices=6&edges=8&title=T&practice', '');
  assert.equal(opened.input.warnings.length, 0);
  assert.equal(opened.input.graph.value, A.open('?random=99&vertices=6&edges=8', '').input.graph.value);
  assert.match(A.open('?random=99&seed=4&vertices=6', '').input.error, /without "random=each"/);
});

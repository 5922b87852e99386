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

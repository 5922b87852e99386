'use strict';
// The page's address: what it names opens as it says, and what the page
// writes reads back as the same graph, tree, step and parts; a write that
// follows the state changes only the parts it sets.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const X = require('../../../core/examples.js');
const A = require('../../../core/address.js');

const SAMPLE_GRAPH = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const SAMPLE_TREE = '4,2,3,8,0,1,10,3,1,11';
const GRAPH = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';
const PARAMS = { seed: 42, vertices: 8, edges: 12, min: 1, max: 20, ties: true };

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}
const linkOf = (graph) => ({ kind: 'link', value: graph.value, directed: graph.directed });
// The address that opens a source, for practice or not.
const addressOf = (source, practice) => A.write({ source, practice });
// The address of a graph with its tree at a step.
const view = (graph, tree, step) => A.write({ source: linkOf(graph), tree, step });
// The address of a graph joined with its tree, split at the "#".
function joint(graph, tree, step, lesson) {
  const a = A.write({ source: linkOf(graph), tree, step, lesson });
  const h = a.indexOf('#');
  return { query: a.slice(0, h), hash: a.slice(h) };
}

test('addresses name exercises and read back as written', async (t) => {
  await t.test('round trips', () => {
    const sources = [
      [{ kind: 'example', id: 'ties' }, false, '?example=ties'],
      [{ kind: 'example', id: 'forest' }, true, '?example=forest&practice'],
      [{ kind: 'random', params: PARAMS }, true,
        '?random=42&vertices=8&edges=12&weights=1..20&ties=on&practice'],
      [{ kind: 'random', params: Object.assign({}, PARAMS, { min: -3, max: 3, ties: false, edges: 7 }) },
        false, '?random=42&vertices=8&edges=7&weights=-3..3&ties=off'],
      [{ kind: 'input', text: '3\n0 1 1.0000001 x\t1 2 2 -1 -1 -1' }, true,
        '?input=3%0A0%201%201.0000001%20x%091%202%202%20-1%20-1%20-1&practice'],
    ];
    for (const [source, practice, address] of sources) {
      assert.equal(addressOf(source, practice), address);
      const back = A.readQuery(address);
      assert.equal(back.error, null);
      assert.deepEqual(back.source, source);
      assert.equal(back.practice, practice);
    }
    // A program's link: the query goes on to the link reader untouched.
    const linkAddress = addressOf({ kind: 'link', value: '3,0,1,1e+06', directed: false }, true);
    assert.equal(linkAddress, '?u&w&graph=3,0,1,1e+06&practice');
    const back = A.readQuery(linkAddress);
    assert.deepEqual([back.source, back.practice, back.query],
      [{ kind: 'link' }, true, '?u&w&graph=3,0,1,1e+06']);
  });

  await t.test('defaults and mistakes', () => {
    assert.deepEqual(A.readQuery('?random=9').source.params,
      { seed: 9, vertices: 8, edges: 12, min: 1, max: 20, ties: true });
    const cases = [
      ['?example=nope', /^No example is called "nope"\. The examples are: sample, forest,/],
      ['?random=', /seed must be a whole number/],
      ['?random=abc', /seed/],
      ['?random=1&vertices=4&edges=9', /^This random graph cannot be made: With 4 vertices/],
      ['?random=1&weights=1-20', /written as a range, such as weights=1\.\.20/],
      ['?random=1&ties=yes', /ties= takes on or off/],
      ['?input=%E0%A4', /broken %-escape/],
      ['?example=%zz', /^The address’s example= has a broken %-escape\.$/],
      ['?random=1&weights=%zz', /^The address’s weights= has a broken %-escape\.$/],
      ['?example=' + 'n'.repeat(1 << 20), new RegExp('^No example is called "n{40}…"\\. The examples')],
      // An address names one graph, each part of it once.
      ['?example=sample&u&w&graph=2,0,1,5',
        /^The address names more than one graph \("example=" and "graph="\): an address opens one, so keep one of them\.$/],
      ['?input=2%200%201%205&random=3&example=ties', /\("example=" and "random=" and "input="\)/],
      ['?example=sample&example=ties', /^The address has "example=" twice: an address names one graph, so give it once\.$/],
      ['?random=1&random=2', /"random=" twice/],
      ['?random=1&vertices=4&vertices=5', /"vertices=" twice/],
      ['?input=1&input=1', /"input=" twice/],
      ['?vertices=4&u&w&graph=2,0,1,5', /^The address gives "vertices=", which sets up a random graph, without "random="/],
    ];
    for (const [address, message] of cases) assert.match(A.readQuery(address).error, message);
    // The levels of practice are a value of their own, written after practice.
    const q = A.readQuery('?example=ties&levels=sift,find&practice');
    assert.deepEqual([q.error, q.practice, q.parts.levels, q.query], [null, true, 'sift,find', '?']);
    assert.equal(A.write({ source: q.source, practice: true, levels: 'sift,find' }),
      '?example=ties&practice&levels=sift,find');
  });
});

test('the link to the view is the graph link unless that would lose weights', () => {
  const open = (search) => A.open(search, '');
  const fine = '3 0 1 1.0000003 1 2 1.0000002 -1 -1 -1';
  const cases = [
    ['?example=fine-weights', '?example=fine-weights'],
    ['?example=sample', '?u&w&graph=' + X.byId('sample').graph],
    ['?random=42', '?u&w&graph=' + X.randomGraph(PARAMS).value],
    ['?input=' + encodeURIComponent(fine), '?input=' + encodeURIComponent(fine)],
    ['?input=2%200%201%205%20-1%20-1%20-1', '?u&w&graph=2,0,1,5'],
    // -0 and ids out of range read back as they are.
    ['?input=3%200%201%20-0%200%207%201.0000001%20-1%20-1%20-1', '?input=3%200%201%20-0%200%207%201.0000001%20-1%20-1%20-1'],
    ['?input=3%200%201%20-0%20-1%20-1%20-1', '?u&w&graph=3,0,1,-0'],
    ['?u&w&graph=2,0,1,1.23457e+06', '?u&w&graph=2,0,1,1.23457e+06'],
  ];
  for (const [search, want] of cases) {
    const o = open(search);
    assert.ok(o.input.ok, search + ': ' + o.input.error);
    assert.equal(A.exact(o.source, o.input.graph), want, search);
  }
  assert.equal(A.exact(null, Transcript.readPasted(fine).graph), '?u&w&graph=3,1,2,1,0,1,1');
});

test('the page opens what its address names', () => {
  const cases = [
    ['?example=sample', '', { practice: false, title: 'The sample graph',
      value: X.byId('sample').graph, source: { kind: 'example', id: 'sample' } }],
    ['?example=fine-weights', '#step=2', { practice: false, step: 2, fromInput: true,
      value: '3,0,2,1,1,2,1,0,1,1', source: { kind: 'example', id: 'fine-weights' } }],
    // Practice starts at the first pop, whatever step the address names.
    ['?example=fine-weights&practice', '#step=2', { practice: true, step: null, fromInput: true,
      value: '3,0,2,1,1,2,1,0,1,1', source: { kind: 'example', id: 'fine-weights' } }],
    ['?random=42&practice', '', { practice: true, value: X.randomGraph(PARAMS).value,
      source: { kind: 'random', params: PARAMS } }],
    ['?input=2%200%201%205%20-1%20-1%20-1', '', { practice: false, value: '2,0,1,5', fromInput: true,
      source: { kind: 'input', text: '2 0 1 5 -1 -1 -1' } }],
    ['?u&w&graph=2,0,1,5', '#tree=2,0,1,5', { practice: false, value: '2,0,1,5', tree: true,
      source: { kind: 'link', value: '2,0,1,5', directed: false } }],
    // The tree link would tell the answers.
    ['?u&w&graph=2,0,1,5&practice', '#tree=2,0,1,5&step=1', { practice: true, value: '2,0,1,5',
      tree: false, step: null, source: { kind: 'link', value: '2,0,1,5', directed: false } }],
    // The first lesson, on an example or on a link, keeps the tree and the step.
    ['?example=sample&lesson', '', { practice: false, lesson: true, value: X.byId('sample').graph,
      source: { kind: 'example', id: 'sample' } }],
    ['?u&w&lesson&graph=2,0,1,5', '#tree=2,0,1,5&step=1', { practice: false, lesson: true,
      value: '2,0,1,5', tree: true, step: 1, source: { kind: 'link', value: '2,0,1,5', directed: false } }],
  ];
  for (const [search, hash, want] of cases) {
    const o = A.open(search, hash);
    assert.ok(o.input.ok, search + ': ' + o.input.error);
    assert.equal(o.practice, want.practice, search);
    assert.equal(o.lesson, !!want.lesson, search);
    assert.deepEqual(o.input.warnings, [], search);
    assert.equal(o.input.graph.value, want.value, search);
    assert.deepEqual(o.source, want.source, search);
    assert.equal(!!o.input.fromInput, !!want.fromInput, search);
    assert.equal(!!o.input.tree, !!want.tree, search);
    if (want.title) assert.equal(o.title, want.title);
    if (want.step !== undefined) assert.equal(o.input.step, want.step, search);
    // The source reopens the same graph.
    const again = A.open(addressOf(o.source, o.practice), '');
    assert.equal(again.input.graph.value, want.value, search);
  }
  const bad = A.open('?example=nope&practice', '');
  assert.equal(bad.input.ok, false);
  assert.match(bad.input.error, /No example is called "nope"/);
  // A pasted transcript is reopened by its graph link, pasted input as itself.
  const text = '4 0 1 10 1 2 12 -1 -1 -1';
  assert.deepEqual(A.pastedSource(text, Transcript.readPasted(text)), { kind: 'input', text });
  const out = 'x ?u&w&graph=2,0,1,5 y ?u&w&graph=2,0,1,5';
  assert.deepEqual(A.pastedSource(out, Transcript.readPasted(out)),
    { kind: 'link', value: '2,0,1,5', directed: false });
});

test('the step in the fragment, written back with the other parts kept', async (t) => {
  await t.test('written back with the other parts kept, step 0 as none', () => {
    assert.equal(A.withStep('#tree=4,&step=3', 7), 'tree=4,&step=7');
    assert.equal(A.withStep('step=3&tree=4,', 0), 'tree=4,');
    assert.equal(A.withStep('', 2), 'step=2');
  });
  await t.test('read alone, cheaply, and compared without it', () => {
    const cases = [
      ['#tree=4,&step=3', 3], ['step=12', 12], ['', null], ['#tree=4,', null],
      ['#step=-1', null], ['#step=1&step=2', null], ['#step=1234567', null],
    ];
    for (const [hash, step] of cases) assert.equal(A.stepOf(hash), step, hash);
    assert.ok(A.sameButStep('#tree=4,&step=3', 'tree=4,'));
    assert.ok(A.sameButStep('', '#step=9'));
    assert.ok(!A.sameButStep('#tree=4,&step=3', '#tree=5,&step=3'));
  });
});

test('the address of a view reads back as the same graph, tree and step', async (t) => {
  const cases = [
    ['the sample with its tree', 'x?' + SAMPLE_GRAPH + '\nx?u&w&graph=' + SAMPLE_TREE, 3,
      '?' + SAMPLE_GRAPH + '#tree=' + SAMPLE_TREE + '&step=3'],
    ['printed weights with exponents and signs, no tree', 'x?u&w&graph=3,0,1,1.23457e+06,1,2,-2.5,2,0,1e-05', 0,
      '?u&w&graph=3,0,1,1.23457e+06,1,2,-2.5,2,0,1e-05'],
    ['a directed graph', 'x?d&w&graph=2,0,1,4', null, '?d&w&graph=2,0,1,4'],
  ];
  for (const [name, pasted, step, address] of cases) {
    await t.test(name, () => {
      const shown = Transcript.readPasted(pasted);
      assert.ok(shown.ok, shown.error);
      const written = view(shown.graph, shown.tree, step);
      assert.equal(written, address);
      const at = written.indexOf('#');
      const back = L.readLink(at < 0 ? written : written.slice(0, at), at < 0 ? '' : written.slice(at));
      assert.ok(back.ok, back.error);
      assert.equal(back.graph.value, shown.graph.value);
      assert.deepEqual(back.graph.edges.map((e) => e.weight), shown.graph.edges.map((e) => e.weight));
      assert.equal(back.graph.directed, shown.graph.directed);
      assert.equal(back.tree && back.tree.value, shown.tree && shown.tree.value);
      assert.equal(back.step, step || null);
    });
  }
});

test('the joint address opens both, with its step and other parts', () => {
  const a = joint(graphOf(GRAPH), graphOf(TREE), 2, true);
  assert.deepEqual(a, { query: '?u&w&graph=' + GRAPH + '&lesson', hash: '#tree=' + TREE + '&step=2' });
  const r = L.readLink(a.query.replace('&lesson', ''), a.hash);
  assert.equal(r.tree.value, TREE);
  assert.equal(r.step, 2);
  // Weights are kept as printed, "+" included.
  const big = joint(graphOf('2,0,1,1e+06'), graphOf('2,0,1,1e+06'), 0);
  assert.equal(big.hash, '#tree=2,0,1,1e+06');
  assert.equal(L.readLink(big.query, big.hash).tree.edges[0].weight, 1e6);
});


test('an address follows the state in the parts it sets and keeps the rest as written', () => {
  const cases = [
    // address, changes, what it becomes
    ['?u&w&graph=2,0,1,1&zoom#tree=2,0,1,1&x', { step: 3 }, '?u&w&graph=2,0,1,1&zoom#tree=2,0,1,1&x&step=3'],
    ['?u&w&graph=2,0,1,1#tree=2,0,1,1&step=3', { step: 0 }, '?u&w&graph=2,0,1,1#tree=2,0,1,1'],
    ['?u&w&graph=2,0,1,1#step=3', { step: 0 }, '?u&w&graph=2,0,1,1'],
    ['?example=sample', { step: 2 }, '?example=sample#step=2'],
    // The step it already has, and no step asked for: the address as it stands.
    ['?random=4&w%20x#step=2&&', { step: 2 }, '?random=4&w%20x#step=2&&'],
    ['?u&w&graph=2,0,1,1#&step=0', {}, '?u&w&graph=2,0,1,1#&step=0'],
    ['?example=loop-and-pair&lesson#step=2', { parts: { lesson: false } }, '?example=loop-and-pair#step=2'],
    ['?u&w&lesson&graph=2,0,1,1', { parts: { lesson: false } }, '?u&w&graph=2,0,1,1'],
    ['?example=sample', { parts: { lesson: true }, step: 1 }, '?example=sample&lesson#step=1'],
    ['?example=sample&lesson', { parts: { lesson: true } }, '?example=sample&lesson'],
    ['', { parts: { lesson: false }, step: 0 }, ''],
    // A value is set by its text (escaped as written), kept when it is already so, dropped by null.
    ['?example=sample&lesson', { parts: { example: 'ties' } }, '?lesson&example=ties'],
    ['?example=loop%2Dand-pair', { parts: { example: 'loop-and-pair' } }, '?example=loop%2Dand-pair'],
    ['?input=1&practice', { parts: { input: '2 0 1 5' } }, '?practice&input=2%200%201%205'],
    ['?example=sample&practice', { parts: { example: null } }, '?practice'],
    // A part given twice is set once.
    ['?example=sample&lesson&lesson', { parts: { lesson: true } }, '?example=sample&lesson'],
  ];
  for (const [from, changes, want] of cases) assert.equal(A.follow(from, changes), want, from);
  assert.throws(() => A.follow('?example=sample', { parts: { lessons: true } }), /no part called lessons/);
});

test('the query\'s own parts are read once each, apart from the link', () => {
  const q = A.readQuery('?lesson&u&w&practice&graph=2,0,1,1&practice=1');
  assert.deepEqual(q.parts, { lesson: true, practice: true });
  // A flag given a value is not the flag: the link reader names it.
  assert.equal(q.query, '?u&w&graph=2,0,1,1&practice=1');
  assert.match(L.readLink(q.query, '').warnings[0], /unknown part "practice=1"/);
  // Written in the table's order, after what it opens.
  assert.equal(A.write({ source: { kind: 'example', id: 'ties' }, lesson: true, practice: true }),
    '?example=ties&practice&lesson');
});

test('the layouts: paper, a projector and a frame with the steps it replays', () => {
  const cases = [
    ['?example=sample', 'lab', null],
    ['?example=sample&worksheet', 'worksheet', null],
    ['?u&w&graph=2,0,1,5&key', 'key', null],
    ['?example=ties&present', 'present', null],
    ['?example=ties&embed', 'embed', null],
    ['?example=ties&embed&from=2&to=5', 'embed', { from: 2, to: 5 }],
    ['?example=ties&embed&to=3', 'embed', { from: 0, to: 3 }],
    ['?example=ties&embed&from=4', 'embed', { from: 4, to: Infinity }],
    ['?example=ties&embed&from=5&to=2', 'embed', { from: 2, to: 5 }],
    // from= and to= belong to a frame only.
    ['?example=ties&from=2', 'lab', null],
  ];
  for (const [address, layout, span] of cases) {
    const q = A.readQuery(address);
    assert.equal(q.error, null, address);
    assert.deepEqual(A.layoutOf(q.parts), { layout, span }, address);
  }
  for (const bad of ['?example=ties&embed&from=x', '?example=ties&embed&to=-1', '?example=ties&embed&from=1234567']) {
    assert.match(A.readQuery(bad).error, /takes a step of the replay/, bad);
  }
  // The lab's links to the layouts keep the graph and the step, and drop the others.
  assert.equal(A.follow('?example=sample&present#step=2', { parts: { present: false, worksheet: true } }),
    '?example=sample&worksheet#step=2');
  assert.equal(A.follow('?example=ties&embed&from=1&to=3#step=2', { parts: { embed: false, from: null, to: null } }),
    '?example=ties#step=2');
});

test('what an address asks for but cannot have is said: a tree with an input, a lesson with practice', () => {
  const input = 'input=' + encodeURIComponent('4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1');
  // The fragment's tree link is checked against the input's graph, as with a graph link.
  const withTree = A.open('?' + input, '#tree=' + TREE + '&step=2');
  assert.equal(withTree.input.tree.value, TREE);
  assert.equal(withTree.input.step, 2);
  assert.deepEqual(withTree.input.warnings, []);
  assert.deepEqual(A.open('?' + input, '#tree=4,0,1').input.warnings, ['The tree link lists 2 numbers ' +
    'after the vertex count, but edges come in threes (a,b,weight): 2 numbers are left over. The ' +
    'input is drawn without a tree.']);
  const lessonLeftOut = [
    ['?d&w&graph=' + GRAPH + '&lesson', 'the graph is directed, and the lesson walks the tree ' +
      'builder\u2019s replay, which this page gives undirected graphs only'],
    ['?example=sample&practice&lesson', 'it also opens practice, whose answers the lesson would tell'],
    ['?u&w&graph=' + GRAPH + '&lesson&practice', 'it also opens practice, whose answers the lesson would tell'],
  ];
  for (const [search, why] of lessonLeftOut) {
    const o = A.open(search, '');
    assert.deepEqual(o.input.warnings, ['The address asks for the first lesson (&lesson), but ' + why +
      ': the lesson is left out.'], search);
  }
  assert.deepEqual(A.open('?example=sample&lesson', '').input.warnings, []);
});

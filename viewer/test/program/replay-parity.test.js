'use strict';
// The page's replay against the real program, with no browser: for seeded
// random graphs full of ties, the program's transcript is read line by line
// and the replay of its graph link must push the edges the program queued,
// choose the edges the program lists under "MST Edge list is: ", in the same
// order, reach the same total, and give the same tree link. Runs the program
// named by KRUSKAL.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const Text = require('../../core/text.js');
const { formatG } = require('../../core/numbers.js');
const G = require('../support/random-graphs.js');

const PROGRAM = process.env.KRUSKAL;
const CASES = G.REPLAY_PARITY_CASES;

// The parts of a transcript that the replay must match: the queue listing,
// the chosen edges, the total and the two links' queries.
function readTranscript(text) {
  const lines = text.split('\n');
  const after = (heading) => {
    const start = lines.indexOf(heading);
    assert.notEqual(start, -1, 'the transcript has the line "' + heading + '"');
    const block = [];
    for (let i = start + 1; i < lines.length && /^\(/.test(lines[i]); i++) block.push(lines[i]);
    return block;
  };
  const total = lines.find((l) => l.startsWith('Total weight = '));
  const queries = [...text.matchAll(/\?(u&w&graph=\S*)/g)].map((m) => m[1]);
  assert.equal(queries.length, 2, 'the transcript holds two links');
  return {
    queued: after('MST building priority queue'),
    chosen: after('MST Edge list is: '),
    total: total.slice('Total weight = '.length),
    graphQuery: queries[0],
    treeQuery: queries[1],
  };
}

// The tree link as the program writes it: V, then a,b,w for each chosen
// edge in order of choice; with no edge it ends in the "," after V.
function treeQuery(vertexCount, edges) {
  return 'u&w&graph=' + vertexCount + ',' + edges.map((e) => [e.a, e.b, e.label].join(',')).join(',');
}

function check(input) {
  const program = readTranscript(execFileSync(PROGRAM, [], { input, encoding: 'utf8' }));
  const g = L.parseQuery(program.graphQuery);
  assert.ok(g.ok, g.error);
  const run = R.replay(g.graph);
  assert.deepEqual(g.graph.edges.map(Text.edgeForm), program.queued, 'the queue listing');
  assert.deepEqual(run.chosen.map(Text.edgeForm), program.chosen, 'the chosen edges');
  const lastChosen = run.steps.filter((s) => s.chosen).pop();
  assert.equal(formatG(lastChosen ? lastChosen.total : 0), program.total, 'the total weight');
  assert.equal(treeQuery(g.graph.vertexCount, run.chosen), program.treeQuery, 'the tree link');
  return { program, run, skipped: g.graph.skipped.length };
}

test('the replay chooses as the program does', async (t) => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');

  await t.test('on the sample and the worked cases of ties', () => {
    const cases = [
      // The sample: (2,3:8), (0,1:10), (3,1:11), total 29.
      '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1\n',
      // A square with a diagonal, all of weight 1: the heap's order, not the typing's.
      '4 0 1 1 1 2 1 2 3 1 3 0 1 0 2 1 -1 -1 -1\n',
      '3 0 1 5 1 2 5 0 2 5 -1 -1 -1\n',
      // A forest, and a graph with no edge.
      '4 0 1 1 2 3 1 -1 -1 -1\n',
      '1 -1 -1 -1\n',
    ];
    const expected = [
      ['(2,3:8)', '(0,1:10)', '(3,1:11)'],
      ['(0,2:1)', '(2,3:1)', '(0,1:1)'],
      ['(0,2:5)', '(1,2:5)'],
      ['(2,3:1)', '(0,1:1)'],
      [],
    ];
    cases.forEach((input, i) => {
      assert.deepEqual(check(input).program.chosen, expected[i], input);
    });
  });

  await t.test('on ' + CASES + ' seeded random graphs full of ties', () => {
    const inputs = G.replayParityInputs();
    let skippedSome = false;
    let unexaminedSome = false;
    let tiesChosen = 0;
    for (let i = 0; i < CASES; i++) {
      const input = inputs[i];
      let r;
      try {
        r = check(input);
      } catch (e) {
        e.message = 'case ' + i + ': ' + input + e.message;
        throw e;
      }
      skippedSome = skippedSome || r.skipped > 0;
      unexaminedSome = unexaminedSome || r.run.unexamined.length > 0;
      const weights = r.run.chosen.map((e) => e.weight);
      if (new Set(weights).size < weights.length) tiesChosen++;
    }
    // The graphs test what they are meant to.
    assert.ok(skippedSome, 'some graph has an id out of range');
    assert.ok(unexaminedSome, 'some tree is complete before the queue runs empty');
    assert.ok(tiesChosen > CASES / 4, 'many trees choose among equal weights');
  });
});

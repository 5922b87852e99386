'use strict';
// The replay against the real program: on seeded random graphs full of
// ties, the edges the page's replay chooses from the graph link, in order,
// must be the edges of the program's tree link. Runs the program named by
// KRUSKAL; a sample of the cases is also replayed in the page in Chromium.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const Text = require('../../core/text.js');
const B = require('../support/browser.js');
const G = require('../support/random-graphs.js');

const PROGRAM = process.env.KRUSKAL;
const CASES = G.PARITY_CASES;
const IN_BROWSER_EVERY = 16;

// The two links of a transcript, found by their query whatever their base.
function links(transcript) {
  const found = [...transcript.matchAll(/\?(u&w&graph=\S*)/g)].map((m) => m[1]);
  assert.equal(found.length, 2, 'the transcript holds two links');
  return { graphQuery: found[0], treeValue: found[1].slice('u&w&graph='.length) };
}

function run(input) {
  return links(execFileSync(PROGRAM, [], { input, encoding: 'utf8' }));
}

function replayInNode(l) {
  const g = L.parseQuery(l.graphQuery);
  assert.ok(g.ok, g.error);
  const t = L.parseGraphValue(l.treeValue, 'tree link', false);
  assert.ok(t.ok, t.error);
  const replay = R.replay(g.graph);
  return { replay, tree: t.graph, comparison: R.compareWithTree(replay, t.graph) };
}

const cases = G.parityInputs();

const { browser } = B.session({ serve: false });

test.before(async () => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
});

test('the random graphs hold what they are meant to test', () => {
  const texts = cases.map((c) => c.text);
  const has = (re) => texts.filter((t) => re.test(t)).length;
  const links = cases.slice(0, 60).map((c) => L.parseQuery(run(c.text).graphQuery).graph);
  assert.ok(links.some((g) => g.skipped.length > 0), 'ids out of range');
  assert.ok(links.some((g) => g.edges.some((e) => e.a === e.b)), 'self-loops');
  assert.ok(links.some((g) => g.edges.some((e, i) => g.edges.some((f, j) =>
    j > i && ((e.a === f.a && e.b === f.b) || (e.a === f.b && e.b === f.a))))), 'parallel edges');
  assert.ok(has(/ -2\.5 /) > 0 && has(/ 0\.125 /) > 0, 'negative and fractional weights');
});

test('the replay chooses the program\'s tree, edge for edge, on ' + CASES + ' graphs', () => {
  for (let i = 0; i < cases.length; i++) {
    const l = run(cases[i].text);
    const r = replayInNode(l);
    assert.deepEqual(r.replay.chosen.map(Text.edgeForm), r.tree.edges.map(Text.edgeForm),
      'case ' + i + ': ' + cases[i].text);
    assert.equal(r.comparison.same, true, r.comparison.text);
  }
});

test('the page replays a sample of them in Chromium', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR));
  for (let i = 0; i < cases.length; i += IN_BROWSER_EVERY) {
    const l = run(cases[i].text);
    await page.goto(B.fileBase(B.VIEWER_DIR) + '?' + l.graphQuery + '#tree=' + l.treeValue);
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.equal(await page.getAttribute('#parity', 'class'), 'same', 'case ' + i);
    await page.keyboard.press('End');
    const chosen = await page.locator('#pops li.chosen').evaluateAll((items) =>
      items.map((li) => li.textContent.split(' ')[0]));
    const expected = L.parseGraphValue(l.treeValue, 'tree link', false).graph.edges.map(Text.edgeForm);
    assert.deepEqual(chosen, expected, 'case ' + i + ': ' + cases[i].text);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('weights equal to six digits: the difference is called a tie, not a fault', async () => {
  // The program takes 1.0000001 first; the links print all three as 1.
  const l = run('3 0 1 1.0000002 1 2 1.0000001 0 2 1.0000003 -1 -1 -1\n');
  assert.equal(l.graphQuery, 'u&w&graph=3,0,2,1,1,2,1,0,1,1');
  assert.equal(l.treeValue, '3,1,2,1,0,1,1');
  const r = replayInNode(l);
  assert.equal(r.comparison.same, false);
  assert.equal(r.comparison.tiesOnly, true);
  assert.equal(r.comparison.index, 0);

  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + l.graphQuery +
    '#tree=' + l.treeValue);
  assert.equal(await page.getAttribute('#parity', 'class'), 'ties');
  assert.match(await B.text(page, '#parity'),
    /the replay chose \(0,2:1\), the tree link has \(1,2:1\)\. Both weigh 1 as printed: the difference lies only among edges with equal printed weights/);
  assert.match(await B.text(page, '#verdict'), /^Checked: /);
  assert.deepEqual(page.problems, []);
  await page.close();
});

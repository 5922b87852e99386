'use strict';
// The replay against the real program: on seeded random graphs full of
// ties, the edges the page's replay chooses from the graph link, in order,
// must be the edges of the program's tree link. Runs the program named by
// KRUSKAL; a sample of the cases is also replayed in the page in Chromium.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../links.js');
const R = require('../replay.js');
const B = require('./browser.js');

const PROGRAM = process.env.KRUSKAL;
const CASES = 320;
const IN_BROWSER_EVERY = 16;

// mulberry32: a fixed seed gives the same graphs on every run.
function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6D2B79F5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Few distinct weights, so most edges tie with others; each one is written
// exactly by six significant digits, so the links carry the weights that
// the program compared.
const WEIGHTS = ['-3', '-2.5', '-1', '-0.25', '0', '0.125', '0.5', '1', '1', '1.5', '2',
  '2', '12.5', '1000.75', '-0.0001'];

// The program's input for one random graph: the vertex count, "a b w"
// triples with repeated pairs (either way round), self-loops and ids one to
// three past the last vertex, then the ending triple.
function randomInput(random) {
  const pick = (n) => Math.floor(random() * n);
  const V = 1 + pick(random() < 0.7 ? 7 : 14);
  const E = pick(3 * V + 4);
  const words = [V];
  const pairs = [];
  for (let i = 0; i < E; i++) {
    let a = pick(V);
    let b = pick(V);
    const r = random();
    if (r < 0.25 && pairs.length > 0) {
      [a, b] = pairs[pick(pairs.length)];
      if (random() < 0.5) [a, b] = [b, a];
    } else if (r < 0.35) {
      b = a;
    } else if (r < 0.42) {
      if (random() < 0.5) a = V + pick(3); else b = V + pick(3);
    }
    pairs.push([a, b]);
    words.push(a, b, WEIGHTS[pick(WEIGHTS.length)]);
  }
  words.push(-1, -1, -1);
  return { V, text: words.join(' ') + '\n' };
}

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

const random = seeded(20261221);
const cases = [];
for (let i = 0; i < CASES; i++) cases.push(randomInput(random));

let browser;

test.before(async () => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
  browser = await B.launch();
});

test.after(async () => {
  if (browser) await browser.close();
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
    assert.deepEqual(r.replay.chosen.map(R.edgeForm), r.tree.edges.map(R.edgeForm),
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
    const expected = L.parseGraphValue(l.treeValue, 'tree link', false).graph.edges.map(R.edgeForm);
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

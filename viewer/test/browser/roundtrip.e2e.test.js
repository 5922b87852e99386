'use strict';
// Runs the real program and opens the two links it prints in the page: the
// page must draw exactly the edges the transcript lists and highlight
// exactly the edges of its tree report.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const B = require('../support/browser.js');

const PROGRAM = process.env.KRUSKAL;

const INPUTS = [
  { name: 'sample', stdin: '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1' },
  { name: 'equal weights', stdin: '4 0 1 1 1 2 1 2 3 1 3 0 1 0 2 1 -1 -1 -1' },
  { name: 'forest', stdin: '4 0 1 1 2 3 1 -1 -1 -1' },
  { name: 'no edges', stdin: '4 -1 -1 -1' },
  { name: 'scientific weights', stdin: '3 0 1 1234567 1 2 0.00001 0 2 2.718281 -1 -1 -1' },
  { name: 'repeated pair and self-loop', stdin: '3 0 1 5 1 0 7 2 2 1 1 2 3 -1 -1 -1' },
  { name: 'id out of range', stdin: '4 4 0 6 0 1 10 1 2 3 -1 -1 -1', outOfRange: 1 },
];

const EDGE_RE = /^\((-?\d+),(-?\d+):(\S+)\)$/;

// Picks apart a transcript: the edge list, the tree report and the links.
function readTranscript(out) {
  const lines = out.split('\n');
  const section = (heading, stop) => {
    const start = lines.findIndex((l) => l.trim() === heading);
    assert.ok(start >= 0, 'transcript has no "' + heading + '" line');
    const edges = [];
    for (let i = start + 1; i < lines.length && !stop(lines[i]); i++) {
      const m = EDGE_RE.exec(lines[i]);
      assert.ok(m, 'unexpected line in the list after ' + heading + ': ' + lines[i]);
      edges.push([Number(m[1]), Number(m[2]), m[3]]);
    }
    return edges;
  };
  const links = lines.filter((l) => /\?[ud]&w&graph=/.test(l));
  assert.equal(links.length, 2, 'the transcript holds two links');
  const total = /^Total weight = (\S+)$/m.exec(out);
  assert.ok(total, 'transcript has a total');
  return {
    edges: section('printAllEdges():', (l) => l === ''),
    tree: section('MST Edge list is:', (l) => l.startsWith('Total weight = ')),
    total: total[1],
    graphQuery: links[0].slice(links[0].indexOf('?')),
    treeValue: links[1].slice(links[1].indexOf('graph=') + 'graph='.length),
  };
}

function sorted(triples) {
  return triples.map((t) => t.join(',')).sort();
}

const { browser, server } = B.session();

test.before(async () => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
});

for (const input of INPUTS) {
  test('round trip: ' + input.name, async () => {
    const out = execFileSync(PROGRAM, [], { input: input.stdin + '\n', encoding: 'utf8' });
    const t = readTranscript(out);
    const vertexCount = Number(input.stdin.split(' ')[0]);
    const drawn = t.edges.filter(([a, b]) =>
      a >= 0 && a < vertexCount && b >= 0 && b < vertexCount);
    assert.equal(t.edges.length - drawn.length, input.outOfRange || 0);

    // Both links in one address.
    const page = await B.open(browser, server.base + t.graphQuery + '#tree=' + t.treeValue);
    const d = await B.drawing(page);
    assert.equal(d.nodes.length, vertexCount);
    assert.deepEqual(d.edges.map((e) => [e.a, e.b, e.label]), drawn);
    assert.deepEqual(sorted(d.edges.filter((e) => e.tree).map((e) => [e.a, e.b, e.label])),
      sorted(t.tree));
    assert.equal(d.edges.filter((e) => e.tree).length, t.tree.length);
    // For these inputs the rounded weights add up to the printed total.
    assert.ok((await B.text(page, '#summary')).includes('total weight ' + t.total + '.'));
    assert.match(await B.text(page, '#verdict'), /^Checked: this is a minimum spanning/);
    assert.equal(await page.locator('#warnings li').count(), input.outOfRange || 0);
    assert.deepEqual(page.problems, []);
    await B.screenshot(page, 'roundtrip-' + input.name.replace(/\W+/g, '-'));

    // The whole transcript pasted.
    await page.fill('#paste-text', out);
    await page.click('#paste-draw');
    await page.waitForFunction(() => document.body.dataset.renders === '2');
    const p = await B.drawing(page);
    assert.deepEqual(p.edges, d.edges);
    assert.match(await B.text(page, '#summary'),
      new RegExp('The transcript’s total, ' + t.total.replace(/[.+]/g, '\\$&') + ', agrees\\.'));
    assert.match(await B.text(page, '#verdict'), /^Checked: /);
    await page.close();

    // The tree link alone.
    const alone = await B.open(browser, server.base + '?u&w&graph=' + t.treeValue);
    const a = await B.drawing(alone);
    assert.equal(a.nodes.length, vertexCount);
    assert.deepEqual(sorted(a.edges.map((e) => [e.a, e.b, e.label])), sorted(t.tree));
    if (t.tree.length > 0) {
      assert.match(await B.text(alone, '#summary'), /no cycles, so it is drawn as a (tree|forest)/);
    }
    assert.deepEqual(alone.problems, []);
    await alone.close();
  });
}

test('round trip: a vertex count of 0 or below opens to an explanation', async (t) => {
  for (const input of ['0 -1 -1 -1\n', '-3\n2 2 1\n-1 0 0\n']) {
    await t.test(JSON.stringify(input), async () => {
      const out = execFileSync(PROGRAM, [], { input, encoding: 'utf8' });
      const tr = readTranscript(out);
      const page = await B.open(browser, server.base + tr.graphQuery + '#tree=' + tr.treeValue);
      assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
      assert.equal(await page.locator('#message').isVisible(), false);
      assert.match(await B.text(page, '#warnings'),
        /below 1: the program builds a graph with no vertex.* and its tree is empty\./);
      assert.match(await B.text(page, '#verdict'), /^Checked: the graph has no vertex/);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});

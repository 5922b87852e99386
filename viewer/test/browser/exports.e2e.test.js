'use strict';
// The exports against the tools they are for: the program's own transcript
// is the reference; networkx reads the GraphML, GEXF and JSON, Graphviz the
// DOT, and Chromium draws the SVG.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const E = require('../../editing/exports.js');

const PROGRAM = process.env.KRUSKAL;
// Debian's networkx lives with Debian's python, whatever python3 is first on PATH.
const PYTHON = '/usr/bin/python3';

const INPUTS = [
  { name: 'sample', stdin: '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1' },
  { name: 'equal weights', stdin: '4 0 1 1 1 2 1 2 3 1 3 0 1 0 2 1 -1 -1 -1' },
  { name: 'forest', stdin: '4 0 1 1 2 3 1 -1 -1 -1' },
  { name: 'no edges', stdin: '3 -1 -1 -1' },
  { name: 'scientific and negative weights', stdin: '3 0 1 1234567 1 2 -0.00001 0 2 2.718281 -1 -1 -1' },
  { name: 'repeated pair and self-loop', stdin: '3 0 1 5 1 0 7 2 2 1 1 2 3 -1 -1 -1' },
  { name: 'id out of range', stdin: '4 4 0 6 0 1 10 1 2 3 -1 -1 -1', outside: [4] },
];

function transcript(stdin) {
  const out = execFileSync(PROGRAM, [], { input: stdin + '\n', encoding: 'utf8' });
  const link = out.split('\n').find((l) => /\?u&w&graph=/.test(l));
  return { query: link.slice(link.indexOf('?') + 1), total: /^Total weight = (\S+)$/m.exec(out)[1] };
}

// Unordered pairs, as an undirected graph library hands them back.
function multiset(triples) {
  return triples.map(([a, b, w]) => Math.min(a, b) + '-' + Math.max(a, b) + ':' + w).sort();
}

const { browser } = B.session({ serve: false });
let dir;

test.before(async () => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kruskal-exports-'));
});

test.after(async () => {
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

for (const input of INPUTS) {
  test('exports read back: ' + input.name, async (t) => {
    const run = transcript(input.stdin);
    const graph = L.parseQuery(run.query).graph;
    const chosen = R.replay(graph).chosen.map((e) => e.index);
    const options = { chosen, link: run.query };
    const base = path.join(dir, input.name.replace(/\W+/g, '-'));
    const files = {};
    for (const f of E.FORMATS) {
      files[f.id] = base + '.' + f.ext;
      fs.writeFileSync(files[f.id], f.write(graph, options));
    }
    // Every edge of the link, ids out of range included.
    const linked = [];
    const items = graph.value.split(',').slice(1).filter((x) => x !== '');
    for (let i = 0; i < items.length; i += 3) linked.push([Number(items[i]), Number(items[i + 1]), items[i + 2]]);

    await t.test('networkx reads GraphML, GEXF and JSON', () => {
      const r = spawnSync(PYTHON, [path.join(__dirname, '..', 'support', 'read_exports.py'), files.graphml, files.gexf,
        files.json], { encoding: 'utf8' });
      assert.equal(r.status, 0, r.stderr);
      const read = JSON.parse(r.stdout);
      const vertices = Array.from({ length: graph.vertexCount }, (_, v) => v).concat(input.outside || []);
      for (const format of ['graphml', 'gexf', 'json']) {
        const g = read[format];
        assert.deepEqual(multiset(g.edges), multiset(linked), format + ': the graph link\'s edges');
        assert.deepEqual(g.nodes, vertices, format + ': vertices');
        assert.deepEqual(g.choices, chosen.map((_, k) => k + 1), format + ': order of choice');
        assert.equal(g.total, run.total, format + ': the tree weighs the program\'s total');
      }
    });

    await t.test('dot -Tsvg takes the DOT without a word', () => {
      const r = spawnSync('dot', ['-Tsvg', files.dot], { encoding: 'utf8' });
      assert.equal(r.status, 0, r.stderr);
      assert.equal(r.stderr, '');
      assert.match(r.stdout, /<svg/);
      const drawnEdges = (r.stdout.match(/class="edge"/g) || []).length;
      assert.equal(drawnEdges, linked.length);
    });

    await t.test('Chromium draws the SVG, one element per vertex and edge', async () => {
      const page = await browser.newPage({ viewport: { width: 800, height: 700 } });
      await page.goto('file://' + files.svg);
      const seen = await page.evaluate(() => {
        const root = document.documentElement;
        const box = root.getBBox();
        return {
          root: root.localName,
          errors: document.getElementsByTagName('parsererror').length,
          vertices: document.querySelectorAll('g.vertex').length,
          edges: document.querySelectorAll('g.edge').length,
          tree: Array.from(document.querySelectorAll('g.edge.tree'), (g) => Number(g.dataset.choice)),
          width: box.width,
          height: box.height,
        };
      });
      assert.equal(seen.root, 'svg');
      assert.equal(seen.errors, 0);
      assert.equal(seen.vertices, graph.vertexCount);
      assert.equal(seen.edges, graph.edges.length);
      assert.deepEqual(seen.tree.sort((x, y) => x - y), chosen.map((_, k) => k + 1));
      assert.ok(seen.width > 100 && seen.height > 100, 'the picture has a size');
      await page.close();
      // As a picture, the way a slide or a page would show it.
      const shown = await browser.newPage({ viewport: { width: 800, height: 700 } });
      await shown.setContent('<body style="margin:0"></body>');
      const size = await shown.evaluate(async (src) => {
        const img = document.createElement('img');
        img.src = src;
        document.body.appendChild(img);
        await img.decode();
        return [img.naturalWidth, img.naturalHeight];
      }, 'data:image/svg+xml;base64,' + fs.readFileSync(files.svg).toString('base64'));
      assert.ok(size[0] > 100 && size[1] > 100, 'decoded as an image: ' + size);
      await shown.screenshot({ path: path.join(B.artifactDir(), 'export-svg-' +
        input.name.replace(/\W+/g, '-') + '.png') });
      await shown.close();
    });
  });
}

test('escaping: text from a link cannot break out of any format', () => {
  // A label is the link's own text for the weight; make it as hostile as text gets.
  const graph = { vertexCount: 2, directed: false, skipped: [],
    edges: [{ index: 0, a: 0, b: 1, weight: 1, label: '<a href="x">&\'\\"\n\u0001' }] };
  const link = 'u&w&graph=2,0,1,"<x>"\\\n//';
  const svg = E.toSVG(graph, { chosen: [0], link });
  const graphml = E.toGraphML(graph, { chosen: [0], link });
  for (const text of [svg, graphml, E.toGEXF(graph, { link })]) {
    assert.ok(!/<a href/.test(text));
    assert.ok(text.includes('&lt;a href=&quot;x&quot;&gt;&amp;&apos;\\&quot;'));
    assert.ok(!text.includes('\u0001'));
  }
  const dot = E.toDOT(graph, { chosen: [0], link });
  assert.ok(dot.includes('label="<a href=\\"x\\">&\'\\\\\\"\\n\u0001"'));
  // The link sits in a quoted attribute: a line break in it must not end the string early.
  assert.deepEqual(dot.split('\n').slice(0, 4).map((l) => l.slice(0, 14)),
    ['// The tree ha', 'graph kruskal ', '  graph [comme', '  graph [graph']);
  assert.ok(dot.includes('graph [graphLink="?u&w&graph=2,0,1,\\"<x>\\"\\\\\\n//"];'), dot);
  const r = spawnSync('dot', ['-Tsvg'], { input: dot, encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  const json = JSON.parse(E.toJSON(graph, { chosen: [0], link }));
  assert.equal(json.links[0].label, graph.edges[0].label);
  assert.equal(json.graph.graphLink, link);
});

test('the exports mark the program\'s tree, which the tree link gives', async () => {
  // The weights differ past six digits: the program takes (1,2) and then
  // (0,1), where a replay of the six-digit graph link takes (0,2) first.
  const out = execFileSync(PROGRAM, [], { input: '3 0 1 0.9999999 1 2 0.9999999 0 2 1 -1 -1 -1\n',
    encoding: 'utf8' });
  const [graphValue, treeValue] = [...out.matchAll(/\?u&w&graph=(\S*)/g)].map((m) => m[1]);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + graphValue + '#tree=' + treeValue);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-json')]);
  const json = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
  const items = treeValue.split(',').slice(1);
  const program = [];
  for (let i = 0; i < items.length; i += 3) program.push([Number(items[i]), Number(items[i + 1]), items[i + 2]]);
  assert.deepEqual(program, [[1, 2, '1'], [0, 1, '1']]);
  assert.deepEqual(json.links.filter((l) => l.tree).sort((x, y) => x.choice - y.choice)
    .map((l) => [l.source, l.target, l.label]), program);
  assert.deepEqual(page.problems, []);
  await page.close();
});

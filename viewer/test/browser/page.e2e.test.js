'use strict';
// The page in headless Chromium: what a user sees for each kind of link.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');

const GRAPH = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';

const { browser, server } = B.session();

async function view(query, fragment) {
  return B.open(browser, server.base + '?' + query + (fragment ? '#' + fragment : ''));
}

function labels(d) {
  return d.edges.map((e) => [e.a, e.b, e.label]);
}

function treeEdges(d) {
  return d.edges.filter((e) => e.tree).map((e) => [e.a, e.b, e.label]);
}

async function tableRows(page) {
  return page.locator('#edges tbody tr').evaluateAll((rows) =>
    rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
}

test('graph and tree links: tree edges highlighted and the tree checked', async () => {
  const page = await view(GRAPH, 'tree=' + TREE);
  const d = await B.drawing(page);
  assert.equal(d.nodes.length, 4);
  assert.deepEqual(d.nodes.map((n) => n.label), ['0', '1', '2', '3']);
  assert.deepEqual(labels(d), [[3, 1, '11'], [0, 3, '13'], [2, 3, '8'], [1, 2, '12'], [0, 1, '10']]);
  assert.deepEqual(treeEdges(d), [[3, 1, '11'], [2, 3, '8'], [0, 1, '10']]);
  assert.match(await B.text(page, '#summary'), /4 vertices, 5 edges\. Tree: 3 edges, total weight 29\./);
  assert.match(await B.text(page, '#verdict'), /^Checked: this is a minimum spanning tree of the graph/);
  assert.equal(await page.getAttribute('#verdict', 'class'), 'ok');
  assert.deepEqual((await tableRows(page)).map((r) => r[4]), ['yes', '', 'yes', '', 'yes']);
  assert.equal(await page.locator('#message').isVisible(), false);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'sample-graph-and-tree');
  await page.close();
});

test('the same links open from file://', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + GRAPH + '#tree=' + TREE);
  const d = await B.drawing(page);
  assert.equal(d.nodes.length, 4);
  assert.equal(d.edges.length, 5);
  assert.equal(treeEdges(d).length, 3);
  assert.match(await B.text(page, '#verdict'), /^Checked: /);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('repeatable layout: the same link draws the same picture', async () => {
  const first = await view(GRAPH, 'tree=' + TREE);
  const second = await view(GRAPH, 'tree=' + TREE);
  const a = await B.drawing(first);
  const b = await B.drawing(second);
  assert.deepEqual(a.nodes, b.nodes);
  await first.close();
  await second.close();
});

test('a new #tree= fragment redraws the open graph with its tree', async () => {
  const page = await view(GRAPH);
  assert.equal(treeEdges(await B.drawing(page)).length, 0);
  await page.evaluate((t) => { window.location.hash = 'tree=' + t; }, TREE);
  await page.waitForFunction(() => document.body.dataset.renders === '2');
  assert.equal(treeEdges(await B.drawing(page)).length, 3);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('labels keep the printed text; parallel edges and self-loops are apart', async () => {
  const page = await view('u&w&graph=3,0,1,1.23457e+06,1,0,1e-05,0,1,-2.5,2,2,0,1,2,12.5',
    'tree=3,0,1,-2.5,1,2,12.5');
  const d = await B.drawing(page);
  assert.deepEqual(labels(d), [[0, 1, '1.23457e+06'], [1, 0, '1e-05'], [0, 1, '-2.5'],
    [2, 2, '0'], [1, 2, '12.5']]);
  assert.deepEqual((await tableRows(page)).map((r) => r[3]),
    ['1.23457e+06', '1e-05', '-2.5', '0', '12.5']);
  // Exactly one of the three parallel 0-1 edges belongs to the tree.
  assert.deepEqual(treeEdges(d), [[0, 1, '-2.5'], [1, 2, '12.5']]);
  assert.deepEqual(d.edges.map((e) => e.loop), [false, false, false, true, false]);
  const mids = d.edges.slice(0, 3).map((e) => e.mid);
  for (let i = 0; i < mids.length; i++) {
    for (let j = i + 1; j < mids.length; j++) {
      const gap = Math.hypot(mids[i].x - mids[j].x, mids[i].y - mids[j].y);
      assert.ok(gap > 15, 'parallel edges ' + i + ' and ' + j + ' drawn ' + gap + 'px apart');
    }
  }
  assert.match(await B.text(page, '#summary'), /total weight 10\./);
  assert.match(await B.text(page, '#verdict'), /^Checked: /);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'labels-parallel-edges-self-loop');
  await page.close();
});

test('a directed graph gets arrows and its tree is not checked', async () => {
  const page = await view('d&w&graph=3,0,1,2,1,2,3,2,0,4', 'tree=3,0,1,2,1,2,3');
  const d = await B.drawing(page);
  assert.deepEqual(d.edges.map((e) => e.arrow), ['triangle', 'triangle', 'triangle']);
  assert.match(await B.text(page, '#summary'), /3 vertices, 3 edges, directed\./);
  assert.match(await B.text(page, '#verdict'), /^Not checked: the graph is directed/);
  assert.equal(treeEdges(d).length, 2);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'directed');
  await page.close();
});

test('the tree link alone is drawn as a tree, root on top', async () => {
  const page = await view('u&w&graph=' + TREE);
  const d = await B.drawing(page);
  assert.equal(d.edges.length, 3);
  const y = Object.fromEntries(d.nodes.map((n) => [n.label, n.y]));
  // Tree 0-1, 1-3, 3-2 hangs from vertex 0: one level per step.
  assert.ok(y['0'] < y['1'] && y['1'] < y['3'] && y['3'] < y['2'], JSON.stringify(y));
  assert.match(await B.text(page, '#summary'), /no cycles, so it is drawn as a tree: total weight 29\./);
  assert.equal(await page.locator('#verdict').isVisible(), false);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'tree-link-alone');
  await page.close();
});

test('a forest link alone is drawn as a forest', async () => {
  const page = await view('u&w&graph=4,2,3,1,0,1,1');
  const d = await B.drawing(page);
  const y = Object.fromEntries(d.nodes.map((n) => [n.label, n.y]));
  assert.ok(y['0'] < y['1'] && y['2'] < y['3'], JSON.stringify(y));
  assert.match(await B.text(page, '#summary'), /drawn as a forest of 2 trees: total weight 2\./);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a tree that is not minimal is called out', async () => {
  const page = await view(GRAPH, 'tree=4,2,3,8,0,1,10,0,3,13');
  assert.equal(await page.getAttribute('#verdict', 'class'), 'bad');
  assert.equal(await B.text(page, '#verdict'),
    'Not a minimum spanning tree of the graph. Graph edge (3,1:11) is lighter than (0,3:13), ' +
    'the heaviest edge on the tree\u2019s path between its ends. The tree weighs 31; a minimum ' +
    'spanning tree of the graph weighs 29.');
  assert.deepEqual(treeEdges(await B.drawing(page)), [[0, 3, '13'], [2, 3, '8'], [0, 1, '10']]);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'tree-not-minimal');
  await page.close();
});

test('an empty graph shows its vertices and an empty tree', async () => {
  const page = await view('u&w&graph=4,', 'tree=4,');
  const d = await B.drawing(page);
  assert.equal(d.nodes.length, 4);
  assert.equal(d.edges.length, 0);
  assert.match(await B.text(page, '#summary'), /4 vertices, 0 edges\. Tree: 0 edges, total weight 0\./);
  assert.match(await B.text(page, '#verdict'), /minimum spanning forest .* its 4 components/);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'empty-graph');
  await page.close();
});

test('a graph of lone vertices is drawn as large as a connected one of its size', async () => {
  // One self-loop among 300 vertices: the force layout places them all.
  const width = async (query) => {
    const page = await view(query);
    await B.stableBox(page, '#drawing');
    const w = await page.evaluate(() => window.Kruskal.viewer.cy().nodes()[0].renderedWidth());
    assert.deepEqual(page.problems, []);
    await page.close();
    return w;
  };
  const lone = await width('u&w&graph=300,5,5,1');
  const joined = await width('random=5&vertices=300&edges=900&weights=1..50');
  assert.ok(lone >= joined, 'a lone vertex is ' + lone + ' px wide, a joined one ' + joined);
});

test('ids outside the graph: drawn without them, with a warning', async () => {
  const page = await view('u&w&graph=4,4,0,6,0,1,10');
  const d = await B.drawing(page);
  assert.deepEqual(labels(d), [[0, 1, '10']]);
  assert.match(await B.text(page, '#warnings'), /\(4,0,6\) names vertex 4, outside 0\.\.3/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the largest graph the page takes is still drawn', async () => {
  // Opened from file://: a link this long is past the request-line limit
  // of many web servers, the test's own included.
  const V = 1000;
  const triples = [];
  for (let i = 0; i < 5000; i++) triples.push(i % V, (i * 7 + 1) % V, i % 97);
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + V + ',' +
    triples.join(','));
  assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
  const counts = await page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    return [cy.nodes().length, cy.edges().length + cy.scratch('kruskalBackdrop').count()];
  });
  assert.deepEqual(counts, [1000, 5000]);
  assert.match(await B.text(page, '#legend'), /placed on a circle/);

  // The long lists are built as far as they are seen: the edge table as it
  // is scrolled to, the pops from the latest 200 or so, the groups from the
  // first 50 until asked for all.
  const rows = () => page.locator('#edges tbody tr').count();
  assert.equal(await rows(), 200);
  for (const want of [700, 1200]) {
    await page.locator('#edges tbody tr').last().scrollIntoViewIfNeeded();
    await page.waitForFunction((n) => document.querySelectorAll('#edges tbody tr').length >= n, want);
    assert.equal(await rows(), want);
  }
  assert.deepEqual(await page.locator('#edges tbody tr').last().evaluate((tr) =>
    Array.from(tr.cells, (c) => c.textContent)), ['1200', '199', '394', '35', '\u2013']);

  const pops = () => page.evaluate(() => {
    const list = document.getElementById('pops');
    return { count: list.children.length, start: list.start,
      current: [...list.children].findIndex((li) => li.classList.contains('current')),
      earlier: document.getElementById('pops-earlier').hidden ? null
        : document.getElementById('pops-earlier').textContent };
  });
  await page.keyboard.press('End');
  assert.deepEqual(await pops(), { count: 200, start: 4801, current: 199,
    earlier: '4800 earlier pops not listed; the slider goes back to them.' });
  for (const [k, want] of [[150, { count: 150, start: 1, current: 149, earlier: null }],
    [201, { count: 151, start: 51, current: 150, earlier: '50 earlier pops not listed; the slider goes back to them.' }],
    [240, { count: 190, start: 51, current: 189, earlier: '50 earlier pops not listed; the slider goes back to them.' }],
    [0, { count: 0, start: 1, current: -1, earlier: null }]]) {
    await page.evaluate((k) => window.Kruskal.viewer.goTo(k), k);
    assert.deepEqual(await pops(), want, 'step ' + k);
  }
  await page.evaluate(() => window.Kruskal.viewer.goTo(1000));
  const texts = await page.locator('#pops li').allInnerTexts();
  assert.match(texts[0], /^\(/);
  assert.equal(texts.length, 200);
  const groupRows = () => page.locator('#groups tbody tr').count();
  assert.equal(await groupRows(), 51);
  const more = page.locator('#groups button');
  const left = Number((await more.innerText()).match(/^Show (\d+) more groups$/)[1]);
  await more.click();
  assert.equal(await groupRows(), 50 + left);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('bad links get a message instead of a drawing', async (t) => {
  const cases = [
    ['u&w&graph=4,0,1', 'The graph link lists 2 numbers after the vertex count, but edges come in threes (a,b,weight): 2 numbers are left over.'],
    ['u&w&graph=4,0,1,ten', 'Edge 1 of the graph link ("0,1,ten"): the weight "ten" is not a number.'],
    ['u&w&graph=100000,', 'The graph link has 100000 vertices; this page draws at most 1000.'],
    ['utm=1&page=2', 'The graph link has no "graph=" part, so it is not a link that kruskal prints.'],
  ];
  for (const [query, message] of cases) {
    await t.test(query, async () => {
      const page = await view(query);
      assert.equal(await B.text(page, '#message'), message);
      assert.equal(await page.getAttribute('body', 'data-state'), 'error');
      assert.equal(await page.locator('#result').isVisible(), false);
      assert.equal(await B.drawing(page), null);
      assert.ok(await page.locator('#paste-text').isVisible());
      assert.deepEqual(page.problems, []);
      if (query === 'u&w&graph=4,0,1') await B.screenshot(page, 'bad-link-message');
      await page.close();
    });
  }
});

test('markup in a link or in pasted text shows as text', async () => {
  const markup = '<img src=x onerror=alert(1)>';
  const page = await view('u&w&graph=2,0,1,' + encodeURIComponent(markup));
  assert.equal(await B.text(page, '#message'), 'Edge 1 of the graph link ("0,1,' + markup +
    '"): the weight "' + markup + '" is not a number.');
  await page.fill('#paste-text', 'look: ?u&w&graph=2,0,1,<i>5</i> and u&w&graph=2,');
  await page.click('#paste-draw');
  await page.waitForFunction(() => document.body.dataset.renders === '2');
  assert.ok((await B.text(page, '#message')).includes('"<i>5</i>"'));
  assert.equal(await page.locator('img, b, i').count(), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

const TRANSCRIPT = `main(): Building MST from graph with edges:
printAllEdges():
(3,1:11)
(0,3:13)
(2,3:8)
(1,2:12)
(0,1:10)

https://kruskal-viewer.example/index.html?${GRAPH}

MST Edge list is: 
(2,3:8)
(0,1:10)
(3,1:11)
Total weight = 29
https://kruskal-viewer.example/index.html?u&w&graph=${TREE}
`;

test('pasted output is drawn, and the link to the view reopens it', async () => {
  const page = await B.open(browser, server.base);
  assert.equal(await page.getAttribute('body', 'data-state'), 'empty');
  assert.match(await B.text(page, '#message'), /No graph in this address/);
  await page.fill('#paste-text', TRANSCRIPT);
  await page.click('#paste-draw');
  await page.waitForFunction(() => document.body.dataset.renders === '2');
  const d = await B.drawing(page);
  assert.equal(d.edges.length, 5);
  assert.deepEqual(treeEdges(d), [[3, 1, '11'], [2, 3, '8'], [0, 1, '10']]);
  assert.match(await B.text(page, '#summary'), /total weight 29\. The transcript’s total, 29, agrees\./);
  assert.match(await B.text(page, '#verdict'), /^Checked: /);
  await B.screenshot(page, 'pasted-transcript');

  // The address is the link to the view already, so a reload reopens it.
  assert.equal(new URL(await page.getAttribute('#permalink', 'href'), page.url()).href, page.url());
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.renders === '1');
  assert.equal(new URL(page.url()).search, '?' + GRAPH);
  assert.equal(new URL(page.url()).hash, '#tree=' + TREE);
  assert.equal(treeEdges(await B.drawing(page)).length, 3);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the link to the view keeps the exact weights of an example or a pasted input', async (t) => {
  // The edges chosen by the last step.
  const chosen = async (page) => {
    if (await page.isEnabled('#step-last')) await page.click('#step-last');
    return page.evaluate(() => window.Kruskal.viewer.cy().edges('.chosen').map((e) => e.id()).sort());
  };
  await t.test('an example', async () => {
    const page = await B.open(browser, server.base + '?example=fine-weights');
    const before = await chosen(page);
    assert.equal(await page.getAttribute('#permalink', 'href'), '?example=fine-weights#step=2');
    await page.click('#permalink');
    await page.waitForFunction(() => window.location.search === '?example=fine-weights');
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.deepEqual(await chosen(page), before);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
  await t.test('a pasted input', async () => {
    const page = await B.open(browser, server.base);
    const input = '3 0 1 1.0000003 1 2 1.0000002 0 2 1.0000001 -1 -1 -1';
    await page.fill('#paste-text', input);
    await page.click('#paste-draw');
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.equal(await page.getAttribute('#permalink', 'href'), '?input=' + encodeURIComponent(input));
    assert.equal(new URL(page.url()).search, '?input=' + encodeURIComponent(input));
    // Whole weights lose nothing: the graph link stays.
    await page.fill('#paste-text', '3 0 1 1 1 2 2 -1 -1 -1');
    await page.click('#paste-draw');
    await page.waitForFunction(() => document.getElementById('permalink').getAttribute('href') === '?u&w&graph=3,1,2,2,0,1,1');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

test('every link the program prints opens to an explanation', async (t) => {
  const cases = [
    ['u&w&graph=-3,2,2,1', 'tree=-3,', /has a vertex count of -3, below 1: the program builds a graph with no vertex, so its one edge names a vertex outside the graph and is left out, and its tree is empty\./],
    ['u&w&graph=0,', 'tree=0,', /has a vertex count of 0, below 1/],
    ['u&w&graph=5,', 'tree=5,', null],
  ];
  for (const [query, fragment, warning] of cases) {
    await t.test(query, async () => {
      const page = await view(query, fragment);
      assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
      assert.equal(await page.locator('#message').isVisible(), false);
      if (warning) assert.match(await B.text(page, '#warnings'), warning);
      assert.match(await B.text(page, '#verdict'), /^Checked: /);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});

test('pasted text without a link is read as the program\'s input', async () => {
  const page = await B.open(browser, server.base);
  await page.fill('#paste-text', 'Total weight = 29');
  await page.click('#paste-draw');
  await page.waitForFunction(() => document.body.dataset.renders === '2');
  assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
  assert.match(await B.text(page, '#warnings'), /^Line 1: the vertex count "Total" is not a whole number: the program takes 0\./);
  assert.match(await B.text(page, '#from-input'), /graph link: \?u&w&graph=0,$/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A text box turns CR and CR LF into LF; the program ends a line at LF
// only. What is pasted into the box is read as the program reads the same
// bytes, both by the editor as it follows the box and by the Draw button.
test('pasted text keeps its carriage returns, as the program reads them', async (t) => {
  const { execFileSync } = require('node:child_process');
  assert.ok(process.env.KRUSKAL, 'KRUSKAL must name the program to run (CTest sets it)');
  const programLink = (input) => /\?(u&w&graph=\S*)/.exec(execFileSync(process.env.KRUSKAL, [],
    { input, encoding: 'latin1' }))[1];
  const cases = [
    // [what is typed first, what is pasted after it]
    ['', '3\r0 x 5\r0 1 7\r-1 -1 -1'],
    ['', '3\r\n0 x 5\r\n0 1 7\r\n-1 -1 -1'],
    ['3 0 1 5\n', '0 2 x\r1 2 3\r\n0 1 1\n-1 -1 -1'],
  ];
  for (const [typed, pasted] of cases) {
    await t.test(JSON.stringify(typed + pasted), async () => {
      const page = await browser.newPage({ permissions: ['clipboard-read', 'clipboard-write'] });
      page.on('pageerror', (err) => assert.fail(err.message));
      await page.goto(server.base);
      await page.focus('#paste-text');
      if (typed) await page.keyboard.type(typed);
      await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
      await page.keyboard.press('Control+V');
      const want = 'Read as the program\u2019s input. The program would print this graph link: ?' +
        programLink(typed + pasted);
      // The editor draws the box a moment after the last change.
      const shown = () => document.getElementById('from-input').textContent;
      await page.waitForFunction((w) => document.getElementById('from-input').textContent === w, want)
        .catch(async () => assert.equal(await page.evaluate(shown), want));
      const before = Number(await page.getAttribute('body', 'data-renders'));
      await page.click('#paste-draw');
      await page.waitForFunction((n) => Number(document.body.dataset.renders) > n, before);
      assert.equal(await B.text(page, '#from-input'), want);
      if (/\r(?!\n)/.test(pasted)) assert.match(await B.text(page, '#warnings'), /carriage return with no line feed/);
      await page.close();
    });
  }
});

// The box's own undo brings back the line feed form of what it held; the
// page reads the carriage returns that were pasted, as the program would.
test('carriage returns come back with the box\u2019s undo', async () => {
  const page = await browser.newPage({ permissions: ['clipboard-read', 'clipboard-write'] });
  page.on('pageerror', (err) => assert.fail(err.message));
  await page.goto(server.base);
  const pasted = '3\r0 x 5\r0 1 7\r-1 -1 -1';
  await page.focus('#paste-text');
  await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
  await page.keyboard.press('Control+V');
  const read = () => page.evaluate(() => window.Kruskal.Page.boxText());
  assert.equal(await read(), pasted);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('y');
  assert.equal(await read(), 'y');
  await page.keyboard.press('Control+Z');
  await page.waitForFunction(() => document.getElementById('paste-text').value !== 'y');
  assert.equal(await page.inputValue('#paste-text'), pasted.replace(/\r/g, '\n'));
  assert.equal(await read(), pasted);
  await page.close();
});

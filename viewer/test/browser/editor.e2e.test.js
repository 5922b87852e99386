'use strict';
// Drawing a graph by hand in headless Chromium: with the mouse, with the
// keyboard and the form, and through the input box; and the exports of
// what was drawn.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const B = require('../support/browser.js');

const SAMPLE = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1';
const GRAPH = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';

const { browser, server } = B.session();

const box = (page) => page.inputValue('#paste-text');

// Waits for the page to draw again after an edit.
async function edited(page, action) {
  const before = Number(await page.getAttribute('body', 'data-renders'));
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.renders) > n, before);
}

// Where vertex v, or the label of the edge at link index i, is on the screen.
async function screenPoint(page, what) {
  await B.stableDrawing(page);
  return page.evaluate((w) => {
    const cy = window.Kruskal.viewer.cy();
    const el = document.getElementById('drawing');
    const r = el.getBoundingClientRect();
    const p = w.vertex !== undefined ? cy.getElementById('v' + w.vertex).renderedPosition()
      : cy.getElementById('e' + w.edge).renderedMidpoint();
    return { x: r.left + el.clientLeft + p.x, y: r.top + el.clientTop + p.y };
  }, what);
}

async function clickAt(page, p) {
  await page.mouse.click(p.x, p.y);
}

async function clickVertex(page, v) {
  await clickAt(page, await screenPoint(page, { vertex: v }));
}

// A graph drawn by hand keeps its picture: its address, and the link to the
// view, carry the places of its vertices (pos=) after its graph link. Checks
// them against the drawing and returns the address without them.
async function placed(page, query) {
  const m = /^(.*)&pos=([-0-9,]+)$/.exec(query);
  assert.ok(m, query + ' carries the places of the vertices');
  const nodes = (await B.drawing(page)).nodes;
  assert.deepEqual(m[2].split(',').map(Number), nodes.flatMap((n) => [Math.round(n.x), Math.round(n.y)]));
  return m[1];
}

async function drawnEdges(page) {
  return (await B.drawing(page)).edges.map((e) => [e.a, e.b, e.label]);
}

test('the sample graph drawn by hand, vertex by vertex, with an undo and a redo', async () => {
  const page = await B.open(browser, server.base);
  await edited(page, () => page.click('#edit-start'));
  assert.equal(await page.getAttribute('#edit-mode', 'aria-pressed'), 'true');
  assert.equal(await box(page), '');

  // Spots in the drawing, as fractions of its size.
  const spots = [[0.25, 0.25], [0.7, 0.25], [0.7, 0.75], [0.25, 0.75]];
  const inDrawing = async ([x, y]) => {
    const r = await page.locator('#drawing').boundingBox();
    return { x: r.x + r.width * x, y: r.y + r.height * y };
  };
  for (let v = 0; v < 4; v++) {
    await edited(page, async () => clickAt(page, await inDrawing(spots[v])));
    assert.equal(await box(page), (v + 1) + ' -1 -1 -1');
    assert.equal(await B.text(page, '#edit-status'), 'Added vertex ' + v + '.');
  }
  // Each vertex sits where it was put.
  for (let v = 0; v < 4; v++) {
    const p = await screenPoint(page, { vertex: v });
    const s = await inDrawing(spots[v]);
    assert.ok(Math.hypot(p.x - s.x, p.y - s.y) < 3, 'vertex ' + v + ' stays put');
  }
  await edited(page, () => page.keyboard.press('Control+z'));
  assert.equal(await box(page), '3 -1 -1 -1');
  assert.equal(await B.text(page, '#edit-status'), 'Undone: added vertex 3.');
  await edited(page, () => page.keyboard.press('Control+Shift+Z'));
  assert.equal(await box(page), '4 -1 -1 -1');

  const edges = [[0, 1, '10'], [1, 2, '12'], [2, 3, '8'], [0, 3, '13'], [3, 1, '11']];
  for (const [a, b, w] of edges) {
    await clickVertex(page, a);
    assert.match(await B.text(page, '#edit-status'), new RegExp('^Vertex ' + a + ' selected'));
    await edited(page, () => clickVertex(page, b));
    // The weight is typed in place: a field over the new edge, holding 1.
    const field = page.locator('#edit-weight');
    assert.equal(await field.inputValue(), '1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'edit-weight');
    await page.keyboard.type(w);
    await edited(page, () => page.keyboard.press('Enter'));
    assert.equal(await field.count(), 0);
    assert.equal(await B.text(page, '#edit-status'), 'Added edge (' + a + ',' + b + ':' + w + ').');
  }
  assert.equal(await box(page), SAMPLE);
  // Undo takes back the edge and its weight in one step; Ctrl+Y brings both back.
  await edited(page, () => page.keyboard.press('Control+z'));
  assert.equal(await box(page), '4 0 1 10 1 2 12 2 3 8 0 3 13 -1 -1 -1');
  assert.equal(await B.text(page, '#edit-status'), 'Undone: added edge (3,1:11).');
  await edited(page, () => page.keyboard.press('Control+y'));

  assert.equal(await box(page), SAMPLE);
  assert.equal(await placed(page, await page.getAttribute('#permalink', 'href')), '?' + GRAPH);
  assert.equal(await placed(page, new URL(page.url()).search), '?' + GRAPH);
  assert.equal(await B.text(page, '#from-input'),
    'Read as the program\u2019s input. The program would print this graph link: ?' + GRAPH);
  assert.deepEqual(await drawnEdges(page), [[3, 1, '11'], [0, 3, '13'], [2, 3, '8'], [1, 2, '12'], [0, 1, '10']]);
  // The replay works on the drawn graph at once.
  await page.click('#step-last');
  assert.match(await B.text(page, '#step-text'), /Total weight 29;/);
  assert.deepEqual(page.problems, []);
  await B.screenshot(page, 'editor');

  // The drawing follows the text, and keeps its vertices where they were.
  const before = await B.drawing(page);
  await edited(page, () => page.fill('#paste-text', '5 0 1 5 1 2 7 4 0 2 -1 -1 -1'));
  const after = await B.drawing(page);
  assert.equal(after.nodes.length, 5);
  assert.deepEqual(await drawnEdges(page), [[4, 0, '2'], [1, 2, '7'], [0, 1, '5']]);
  assert.deepEqual(after.nodes.slice(0, 4), before.nodes);
  assert.equal(new URL(page.url()).search, '?u&w&graph=5,4,0,2,1,2,7,0,1,5');
  assert.equal(await box(page), '5 0 1 5 1 2 7 4 0 2 -1 -1 -1');
  // A bad token is read as the program reads it, and the page says what it did;
  // the box keeps what was typed.
  await edited(page, () => page.fill('#paste-text', '5 0 1 x -1 -1 -1'));
  assert.deepEqual(await drawnEdges(page), []);
  assert.match(await B.text(page, '#warnings'), /Line 1: "x" is not a number \(the weight of edge 1\)/);
  assert.equal(await box(page), '5 0 1 x -1 -1 -1');
  // A graph the page cannot draw leaves the drawing alone and says why.
  await page.fill('#paste-text', '1001 -1 -1 -1');
  await page.waitForFunction(() => /not drawn yet/.test(document.getElementById('edit-status').textContent));
  assert.match(await B.text(page, '#edit-status'), /asks for 1001 vertices; this page draws at most 1000/);
  assert.equal((await B.drawing(page)).nodes.length, 5);
  // Undo goes back through the text edits too.
  await page.locator('#edit-undo').click();
  await page.locator('#edit-undo').click();
  assert.equal(await box(page), SAMPLE);
  // A count of 0: no vertex, and the edge out of range is still in the link.
  await edited(page, () => page.fill('#paste-text', '0 0 1 5 -1 -1 -1'));
  await page.waitForFunction(() => window.location.search === '?u&w&graph=0,0,1,5');
  assert.equal(await page.getAttribute('#permalink', 'href'), '?u&w&graph=0,0,1,5');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a click on a weight edits it; Delete removes a vertex and the higher ids move down', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH);
  await page.keyboard.press('d');
  assert.equal(await page.getAttribute('#edit-mode', 'aria-pressed'), 'true');
  assert.equal(await box(page), SAMPLE);
  // The edge 0-1 is last in the link (index 4).
  await clickAt(page, await screenPoint(page, { edge: 4 }));
  const field = page.locator('#edit-weight');
  assert.equal(await field.inputValue(), '10');
  await field.fill('4.5');
  await edited(page, () => field.press('Enter'));
  assert.equal(await box(page), '4 0 1 4.5 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1');
  assert.equal(await B.text(page, '#edit-status'), 'Edge (0,1:10) now weighs 4.5.');
  // A weight the program would not read is refused, and the edge keeps its weight.
  await clickAt(page, await screenPoint(page, { edge: 4 }));
  await field.fill('heavy');
  await field.press('Enter');
  assert.match(await B.text(page, '#edit-status'), /The weight "heavy" is not a number.*keeps its weight of 4\.5\./);
  assert.equal(await box(page), '4 0 1 4.5 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1');

  await clickVertex(page, 1);
  await edited(page, () => page.keyboard.press('Delete'));
  assert.equal(await box(page), '3 1 2 8 0 2 13 -1 -1 -1');
  assert.equal(await B.text(page, '#edit-status'),
    'Removed vertex 1 and its 3 edges. Vertices 2 to 3 are now 1 to 2.');
  assert.equal(await placed(page, new URL(page.url()).search), '?u&w&graph=3,0,2,13,1,2,8');
  // Clicking a vertex and then the same vertex draws no edge; Escape lets go.
  await clickVertex(page, 0);
  await clickVertex(page, 0);
  assert.match(await B.text(page, '#edit-status'), /no edge is drawn/);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Delete');
  assert.match(await B.text(page, '#edit-status'), /^Select a vertex or an edge first/);
  assert.equal(await box(page), '3 1 2 8 0 2 13 -1 -1 -1');
  // Out of draw mode, clicks change nothing.
  await page.keyboard.press('d');
  const renders = await page.getAttribute('body', 'data-renders');
  const r = await page.locator('#drawing').boundingBox();
  await page.mouse.click(r.x + 10, r.y + 10);
  assert.equal(await page.getAttribute('body', 'data-renders'), renders);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the keyboard and the form do everything the mouse does', async () => {
  const page = await B.open(browser, server.base);
  await page.focus('#edit-start');
  await edited(page, () => page.keyboard.press('Enter'));
  for (let v = 0; v < 3; v++) {
    await page.focus('#edit-add-vertex');
    await edited(page, () => page.keyboard.press('Enter'));
  }
  // Insert adds one more in draw mode.
  await page.focus('#drawing');
  await edited(page, () => page.keyboard.press('Insert'));
  assert.equal(await box(page), '4 -1 -1 -1');
  const add = async (text) => {
    await page.fill('#edit-edge', text);
    await edited(page, () => page.press('#edit-edge', 'Enter'));
  };
  for (const t of ['0 1 10', '1 2 12', '2 3 8', '0 3 13', '3 1 11']) await add(t);
  assert.equal(await box(page), SAMPLE);
  assert.equal(await placed(page, new URL(page.url()).search), '?' + GRAPH);

  // Refusals leave the graph as it is and say why, in the live region.
  await page.fill('#edit-edge', '0 9 1');
  await page.press('#edit-edge', 'Enter');
  assert.equal(await B.text(page, '#edit-status'), 'Vertex 9 does not exist: the vertices are 0 to 3.');
  assert.equal(await page.getAttribute('#edit-edge', 'aria-invalid'), 'true');
  assert.equal(await page.getAttribute('#edit-status', 'role'), 'status');

  await page.fill('#edit-edge', '1 3');
  await edited(page, () => page.click('#edit-remove-edge'));
  assert.equal(await B.text(page, '#edit-status'), 'Removed edge (3,1:11).');
  await page.fill('#edit-vertex', '0');
  await edited(page, () => page.click('#edit-remove-vertex'));
  assert.equal(await B.text(page, '#edit-status'),
    'Removed vertex 0 and its 2 edges. Vertices 1 to 3 are now 0 to 2.');
  assert.equal(await box(page), '3 0 1 12 1 2 8 -1 -1 -1');
  await page.focus('#edit-undo');
  await edited(page, () => page.keyboard.press('Enter'));
  await edited(page, () => page.keyboard.press('Enter'));
  assert.equal(await box(page), SAMPLE);
  await page.focus('#edit-redo');
  await edited(page, () => page.keyboard.press('Enter'));
  assert.equal(await box(page), '4 0 1 10 1 2 12 2 3 8 0 3 13 -1 -1 -1');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('at 375 px wide the editor fits and still draws', async () => {
  const page = await browser.newPage({ viewport: { width: 375, height: 800 } });
  page.problems = [];
  page.on('pageerror', (err) => page.problems.push(err.message));
  await page.goto(server.base + '?' + GRAPH);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  await page.click('#edit-mode');
  const widths = await page.evaluate(() => ['editor', 'edit-form', 'drawing'].map((id) => {
    const el = document.getElementById(id);
    return [id, el.getBoundingClientRect().right, el.scrollWidth, el.clientWidth];
  }));
  for (const [id, right, scroll, client] of widths) {
    assert.ok(right <= 375, id + ' ends inside the window: ' + right);
    assert.ok(scroll <= client + 1, id + ' does not scroll sideways');
  }
  await page.locator('#drawing').scrollIntoViewIfNeeded();
  const r = await B.stableBox(page, '#drawing');
  await page.mouse.click(r.x + 12, r.y + 12);
  await page.waitForFunction(() => document.getElementById('paste-text').value.startsWith('5 '));
  await B.screenshot(page, 'editor-375px');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the export buttons hand over what is drawn', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH);
  const files = {};
  for (const [id, name] of [['svg', 'kruskal-graph.svg'], ['graphml', 'kruskal-graph.graphml'],
    ['gexf', 'kruskal-graph.gexf'], ['dot', 'kruskal-graph.dot'], ['json', 'kruskal-graph.json']]) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-' + id)]);
    assert.equal(download.suggestedFilename(), name);
    files[id] = fs.readFileSync(await download.path(), 'utf8');
  }
  const json = JSON.parse(files.json);
  assert.deepEqual(json.links.filter((l) => l.tree).map((l) => [l.source, l.target, l.choice]),
    [[3, 1, 3], [2, 3, 1], [0, 1, 2]]);
  assert.equal(json.graph.treeWeight, 29);
  // The vertices are where the drawing has them.
  const d = await B.drawing(page);
  assert.deepEqual(json.nodes.map((n) => [n.x, n.y]),
    d.nodes.map((n) => [Math.round(n.x * 100) / 100, Math.round(n.y * 100) / 100]));
  assert.equal((files.svg.match(/<g class="vertex"/g) || []).length, 4);
  assert.equal((files.svg.match(/<g class="edge[ "]/g) || []).length, 5);
  assert.match(files.dot, /"3" -- "1" \[label="11", link=1, tree=true, choice=3/);
  assert.match(files.graphml, /<data key="graphLink">u&amp;w&amp;graph=4,3,1,11/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The program's output for 3 0 1 4 1 2 2 0 2 5, cut to its links and total.
const TRANSCRIPT = [
  'main(): Building MST from graph with edges: ',
  'file:///usr/share/kruskal/viewer/index.html?u&w&graph=3,0,2,5,1,2,2,0,1,4',
  'MST Edge list is: ',
  '(1,2:2)',
  '(0,1:4)',
  'Total weight = 6',
  'file:///usr/share/kruskal/viewer/index.html?u&w&graph=3,1,2,2,0,1,4',
].join('\n');

test('a pasted output or input drawn with the Draw button is what the address reopens', async (t) => {
  const cases = [
    ['the whole output', TRANSCRIPT, '?u&w&graph=3,0,2,5,1,2,2,0,1,4', '#tree=3,1,2,2,0,1,4'],
    ['the input', '3 0 1 4\n1 2 2\n0 2 5\n-1 -1 -1', '?u&w&graph=3,0,2,5,1,2,2,0,1,4', ''],
  ];
  for (const [name, text, search, hash] of cases) {
    await t.test(name, async () => {
      // Opened at a step of another graph, which the address must not keep.
      const page = await B.open(browser, server.base + '?' + GRAPH + '#step=3');
      await page.fill('#paste-text', text);
      await edited(page, () => page.click('#paste-draw'));
      const url = new URL(page.url());
      assert.equal(url.search, search);
      assert.equal(url.hash, hash);
      assert.equal(await page.getAttribute('#permalink', 'href'), search + hash);
      // The replay's step follows into the address, as for an opened link.
      await page.click('#step-next');
      await page.waitForFunction(() => /step=1/.test(window.location.hash));
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.state === 'ready');
      assert.deepEqual(await drawnEdges(page), [[0, 2, '5'], [1, 2, '2'], [0, 1, '4']]);
      assert.equal(await page.evaluate(() => window.Kruskal.viewer.step()), 1);
      if (hash) assert.equal((await B.drawing(page)).edges.filter((e) => e.tree).length, 2);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});

test('draw mode by clicks: the status line says what happened, and a second click keeps the first end', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH);
  await page.keyboard.press('d');
  await clickVertex(page, 0);
  await edited(page, () => clickVertex(page, 2));
  assert.equal(await B.text(page, '#edit-status'),
    'Added edge (0,2:1). Type its weight and press Enter (Escape keeps 1).');
  // Escape keeps the weight of 1, and the status no longer asks for one.
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#edit-weight').count(), 0);
  assert.equal(await B.text(page, '#edit-status'), 'Added edge (0,2:1).');
  assert.equal(await box(page), '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 0 2 1 -1 -1 -1');

  // The same vertex twice draws nothing, and it stays the first end.
  await clickVertex(page, 1);
  await clickVertex(page, 1);
  assert.equal(await B.text(page, '#edit-status'),
    'Vertex 1 stays selected; no edge is drawn. Click another vertex to join them, or Escape lets go.');
  await edited(page, () => clickVertex(page, 3));
  assert.match(await B.text(page, '#edit-status'), /^Added edge \(1,3:1\)\. The pair is already joined/);
  await page.keyboard.type('6');
  await edited(page, () => page.keyboard.press('Enter'));
  assert.match(await box(page), / 1 3 6 -1 -1 -1$/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Where the vertices are in the drawing's own box, in pixels.
async function rendered(page) {
  return page.evaluate(() => window.Kruskal.viewer.cy().nodes().map((n) => n.renderedPosition()));
}

test('new vertices land where they are seen, at any width', async (t) => {
  for (const width of [375, 1280]) {
    await t.test(width + ' px', async () => {
      const page = await B.open(browser, server.base + '?' + GRAPH, { viewport: { width, height: 800 } });
      // The editor's tools show in draw mode, and the drawing takes its
      // size beside them.
      await page.click('#edit-mode');
      await B.stableBox(page, '#drawing');
      const size = await page.evaluate(() => {
        const el = document.getElementById('drawing');
        return { w: el.clientWidth, h: el.clientHeight };
      });
      // The button, and Insert, the button's key.
      for (let k = 0; k < 3; k++) {
        if (k < 2) await edited(page, () => page.click('#edit-add-vertex'));
        else await edited(page, () => page.keyboard.press('Insert'));
      }
      assert.equal(await box(page), '7 ' + SAMPLE.slice(2));
      const at = await rendered(page);
      for (let v = 4; v < 7; v++) {
        const p = at[v];
        assert.ok(p.x >= 15 && p.x <= size.w - 15 && p.y >= 15 && p.y <= size.h - 15,
          'vertex ' + v + ' at ' + JSON.stringify(p) + ' is inside the ' + size.w + 'x' + size.h + ' drawing');
        for (let u = 0; u < v; u++) {
          assert.ok(Math.hypot(p.x - at[u].x, p.y - at[u].y) >= 30, 'vertex ' + v + ' is off vertex ' + u);
        }
      }
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});

test('the form\'s fields by keyboard: Enter does the field\'s own edit, and Ctrl+Z undoes the graph once it is done', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH);
  // The form is one of draw mode's tools.
  await page.click('#edit-mode');
  await page.focus('#edit-edge');
  await page.keyboard.type('0 2 7');
  await edited(page, () => page.keyboard.press('Enter'));
  const withEdge = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 0 2 7 -1 -1 -1';
  assert.equal(await box(page), withEdge);
  // The field is ready for the next edge: a second Enter adds no copy.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'edit-edge');
  assert.equal(await page.inputValue('#edit-edge'), '');
  await page.keyboard.press('Enter');
  assert.equal(await B.text(page, '#edit-status'), 'Type an edge as two vertex ids and a weight, such as 0 1 10.');
  assert.equal(await box(page), withEdge);
  // Ctrl+Z in the emptied field takes back the edge, Ctrl+Shift+Z brings it back.
  await edited(page, () => page.keyboard.press('Control+z'));
  assert.equal(await box(page), SAMPLE);
  assert.equal(await B.text(page, '#edit-status'), 'Undone: added edge (0,2:7).');
  await edited(page, () => page.keyboard.press('Control+Shift+Z'));
  assert.equal(await box(page), withEdge);
  // While something is typed there, Ctrl+Z is the field's own.
  await page.keyboard.type('1 3');
  const renders = await page.getAttribute('body', 'data-renders');
  await page.keyboard.press('Control+z');
  assert.equal(await page.getAttribute('body', 'data-renders'), renders);
  assert.equal(await box(page), withEdge);

  // Enter in the vertex field removes that vertex, once.
  await page.focus('#edit-vertex');
  await page.keyboard.type('2');
  await edited(page, () => page.keyboard.press('Enter'));
  assert.equal(await B.text(page, '#edit-status'), 'Removed vertex 2 and its 3 edges. Vertex 3 is now vertex 2.');
  assert.equal(await box(page), '3 0 1 10 0 2 13 2 1 11 -1 -1 -1');
  assert.equal(await page.inputValue('#edit-vertex'), '');
  await page.keyboard.press('Enter');
  assert.equal(await box(page), '3 0 1 10 0 2 13 2 1 11 -1 -1 -1');
  await edited(page, () => page.keyboard.press('Control+z'));
  assert.equal(await B.text(page, '#edit-status'), 'Undone: removed vertex 2 and its 3 edges. Vertex 2 is vertex 3 again.');
  assert.equal(await box(page), withEdge);
  assert.deepEqual(page.problems, []);
  await page.close();
});

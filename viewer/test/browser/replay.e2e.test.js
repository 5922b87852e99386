'use strict';
// The replay in headless Chromium: stepping, the keys and the fragment,
// the styles that tell edge states apart, a wrong tree's certificate, the
// program's own input pasted, "copy as input", the PNG export and the
// page's Content-Security-Policy.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const B = require('../support/browser.js');

// The sample input with a self-loop (2 2 9) and a repeated pair (3 2 10.5)
// added, as the program prints it: newest edge first.
const GRAPH = 'u&w&graph=4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';

const { browser, server } = B.session();

// Each edge of the drawing as its text form with its state and the style
// that shows it.
async function edgeStates(page) {
  return page.evaluate(() => window.Kruskal.viewer.cy().edges().map((e) => ({
    edge: '(' + e.source().data('label') + ',' + e.target().data('label') + ':' + e.data('label') + ')',
    state: ['chosen', 'skipped'].find((c) => e.hasClass(c)) || 'unexamined',
    current: e.hasClass('current'),
    lineStyle: e.style('line-style'),
    width: parseFloat(e.style('width')),
    halo: Number(e.style('overlay-opacity')),
  })));
}

// Pastes `text` and presses Draw. A program's input typed in the box is also
// drawn by itself a moment after the last key, which on a busy machine may
// come before the click: what counts is that the click's drawing is the last.
async function drawPasted(page, text) {
  const before = Number(await page.getAttribute('body', 'data-renders'));
  await page.fill('#paste-text', text);
  await page.click('#paste-draw');
  await B.until(page, (n) => Number(document.body.dataset.renders) > n, before, 'the pasted text drawn');
}

async function step(page) {
  return Number(await page.getAttribute('body', 'data-step'));
}

async function pops(page) {
  return page.locator('#pops li').evaluateAll((items) =>
    items.map((li) => (li.classList.contains('current') ? '>' : '') + li.textContent));
}

test('the sample graph stepped end to end', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH + '#tree=' + TREE);
  assert.equal(await step(page), 0, 'starts paused at step 0');
  assert.match(await B.text(page, '#parity'),
    /^The tree link agrees with the replay: the replay chose the same 3 edges in the same order\.$/);
  let states = await edgeStates(page);
  assert.ok(states.every((s) => s.state === 'unexamined' && !s.current && s.lineStyle === 'solid'));
  const thin = states[0].width;
  assert.deepEqual(await pops(page), []);
  assert.equal(await page.locator('#next li').first().innerText(), '(2,3:8)');
  assert.equal(await page.locator('#groups tbody tr').count(), 0);
  assert.equal(await B.text(page, '#singles'), 'On their own (4): 0 1 2 3');
  await B.screenshot(page, 'replay-step-0');

  // Each row: the edge, its verdict (as the pops list has it), why (as the
  // step's sentence says it), the sentence's tail and the groups.
  const kept = (a, b, ra, rb) => ': ' + a + ' and ' + b + ' were in different groups (roots ' +
    ra + ' and ' + rb + '), so it closes no cycle';
  const expected = [
    ['(2,3:8)', 'chosen', kept(2, 3, 2, 3), 'Total weight 8; 6 edges still queued.',
      [['2', '2 3', '2']]],
    ['(2,2:9)', 'skipped: a self-loop', ', which closes a cycle by itself',
      'Total weight 8; 5 edges', [['2', '2 3', '2']]],
    ['(0,1:10)', 'chosen', kept(0, 1, 0, 1), 'Total weight 18; 4 edges',
      [['0', '0 1', '2'], ['2', '2 3', '2']]],
    ['(3,2:10.5)', 'skipped: 3 and 2 are already connected',
      ' (both in the group of root 2), so it would close a cycle', 'Total weight 18; 3 edges',
      [['0', '0 1', '2'], ['2', '2 3', '2']]],
    ['(3,1:11)', 'chosen', kept(3, 1, 2, 0), 'Total weight 29; 2 edges still queued. The tree ' +
      'is complete with 3 edges; the 2 edges left in the queue are never examined.',
      [['2', '0 1 2 3', '4']]],
  ];
  for (let k = 1; k <= expected.length; k++) {
    await page.click('#step-next');
    const [edge, verdict, why, tail, groups] = expected[k - 1];
    assert.equal(await step(page), k);
    assert.equal(await B.text(page, '#step-text'),
      'Step ' + k + ' of 5: popped ' + edge + ' \u2014 ' + verdict + why + '. ' +
      (tail.startsWith('Total') && !tail.includes('queued') ? tail + ' still queued.' : tail));
    const p = await pops(page);
    assert.equal(p.length, k);
    assert.equal(p[k - 1], '>' + edge + ' \u2014 ' + verdict);
    assert.deepEqual(await page.locator('#groups tbody tr').evaluateAll((rows) =>
      rows.map((r) => Array.from(r.cells, (c) => c.textContent))), groups);

    states = await edgeStates(page);
    const current = states.filter((s) => s.current);
    assert.deepEqual(current.map((s) => s.edge), [edge]);
    assert.ok(current[0].halo > 0, 'the current edge has a halo');
    for (const s of states) {
      if (s.state === 'chosen') assert.ok(s.lineStyle === 'solid' && s.width > thin * 2, s.edge);
      if (s.state === 'skipped') assert.ok(s.lineStyle === 'dashed', s.edge);
      if (s.state === 'unexamined') assert.ok(s.lineStyle === 'solid' && s.width === thin, s.edge);
      if (!s.current) assert.equal(s.halo, 0, s.edge);
    }
    if (k === 3) await B.screenshot(page, 'replay-step-3-middle');
  }
  // Skipped edges stay marked after the step that skipped them.
  assert.deepEqual(states.filter((s) => s.state === 'skipped').map((s) => s.edge),
    ['(3,2:10.5)', '(2,2:9)']);
  assert.deepEqual(states.filter((s) => s.state === 'unexamined').map((s) => s.edge),
    ['(0,3:13)', '(1,2:12)']);
  assert.equal(await page.isDisabled('#step-next'), true);
  assert.deepEqual(await page.locator('#next li').allInnerTexts(),
    ['(1,2:12) (never examined)', '(0,3:13) (never examined)']);
  // The three vertex colours of step 4 are one after the last merge.
  const colours = await page.evaluate(() =>
    window.Kruskal.viewer.cy().nodes().map((n) => n.style('background-color')));
  assert.equal(new Set(colours).size, 1);
  assert.ok(await page.locator('#legend-key').isVisible());
  await B.screenshot(page, 'replay-step-5-last');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('back and forth: buttons, keys, the slider and the #step= fragment', async () => {
  const url = B.fileBase(B.VIEWER_DIR) + '?' + GRAPH + '#tree=' + TREE;
  const page = await B.open(browser, url + '&step=3');
  assert.equal(await step(page), 3, 'reopens at the linked step');
  assert.equal((await pops(page)).length, 3);

  const moves = [
    ['ArrowRight', 4], ['ArrowRight', 5], ['ArrowRight', 5], ['ArrowLeft', 4],
    ['Home', 0], ['ArrowLeft', 0], ['End', 5],
  ];
  for (const [key, k] of moves) {
    await page.keyboard.press(key);
    assert.equal(await step(page), k, key);
    const hash = '#tree=' + TREE + (k > 0 ? '&step=' + k : '');
    await page.waitForFunction((h) => window.location.hash === h, hash);
  }
  await page.click('#step-prev');
  await page.click('#step-prev');
  assert.equal(await step(page), 3);
  assert.deepEqual((await edgeStates(page)).filter((s) => s.state !== 'unexamined').length, 3);
  await page.click('#step-first');
  assert.equal(await step(page), 0);
  assert.equal((await edgeStates(page)).filter((s) => s.state !== 'unexamined').length, 0);
  await page.locator('#step-slider').fill('2');
  assert.equal(await step(page), 2);

  // Space plays to the end at the chosen speed, and pauses.
  await page.selectOption('#speed', '40');
  await page.locator('#drawing').click();
  await page.keyboard.press(' ');
  await page.waitForFunction(() => document.body.dataset.step === '5');
  assert.equal(await B.text(page, '#play'), '\u25B6 Play');
  // On a focused button, Space presses that button and does not play.
  await page.locator('#step-first').focus();
  await page.keyboard.press(' ');
  assert.equal(await step(page), 0);
  // Playing would have taken its first step on the page's next turn.
  await B.settled(page);
  assert.equal(await step(page), 0);
  assert.equal(await B.text(page, '#play'), '\u25B6 Play');
  await page.locator('#step-last').click();
  await page.waitForFunction(() => /step=5$/.test(window.location.hash));

  // A step typed into the address moves the replay without drawing afresh.
  const renders = await page.getAttribute('body', 'data-renders');
  await page.evaluate(() => { window.location.hash = window.location.hash.replace(/step=\d+/, 'step=1'); });
  await page.waitForFunction(() => document.body.dataset.step === '1');
  assert.equal(await page.getAttribute('body', 'data-renders'), renders);
  // The link to this view carries the step too.
  assert.match(await page.getAttribute('#permalink', 'href'), /#tree=4,2,3,8,0,1,10,3,1,11&step=1$/);

  // Reloading the address opens at its step.
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(await step(page), 1);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Every control that has a key tells the one the key table binds
// (lessons/keymap.js): to assistive tech (aria-keyshortcuts), in its
// tooltip, beside its text on the bar, and in its text where it says it.
test('the controls tell the keys the key table binds', async () => {
  const K = require('../../lessons/keymap.js');
  const page = await B.open(browser, server.base + '?' + GRAPH, { viewport: { width: 1280, height: 800 } });
  const told = await page.evaluate(() => Array.from(document.querySelectorAll('[aria-keyshortcuts]'), (e) => ({
    id: e.id, action: e.getAttribute('data-key-action'), aria: e.getAttribute('aria-keyshortcuts'),
    title: e.getAttribute('title'), badge: e.getAttribute('data-key'),
    shown: getComputedStyle(e, '::after').content, text: e.textContent })));
  const ids = told.map((t) => t.id);
  for (const id of ['step-first', 'step-prev', 'play', 'step-next', 'step-last', 'edit-mode', 'edit-undo',
    'edit-redo', 'edit-delete', 'edit-add-vertex', 'lesson-leave', 'focus-follow', 'focus-zoom']) {
    assert.ok(ids.includes(id), id + ' tells its key');
  }
  const inBrackets = (text) => { const m = /\(([^)]+)\)$/.exec(text || ''); return m && m[1]; };
  for (const t of told) {
    const label = K.label(t.action);
    assert.ok(label, t.id + ' names an action of the table, not ' + t.action);
    assert.equal(t.aria, label.aria, t.id);
    // A tooltip or a text says the key shown, or every key.
    for (const [where, text] of [['tooltip', t.title], ['text', t.text]]) {
      const said = inBrackets(text);
      if (said !== null) assert.ok(said === label.key || said === label.all, t.id + '\'s ' + where + ' says ' + said);
    }
    if (t.badge !== null) assert.equal(t.shown, JSON.stringify(label.key), t.id + '\'s key beside its text');
  }
  // The bar's buttons show their keys; what they say is as before.
  assert.deepEqual(told.filter((t) => t.badge !== null).map((t) => [t.id, t.shown, t.title]), [
    ['step-first', '"Home"', 'First step (Home)'], ['step-prev', '"\u2190"', 'Previous step (\u2190)'],
    ['play', '"Space"', 'Play or pause (Space)'], ['step-next', '"\u2192"', 'Next step (\u2192)'],
    ['step-last', '"End"', 'Last step (End)'], ['edit-mode', '"D"', 'Switch draw mode on or off (D)']]);
  assert.equal(told.find((t) => t.id === 'lesson-leave').text, 'Leave (Esc)');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a wrong tree gets a certificate, highlighted in the drawing', async (t) => {
  const cases = [
    { name: 'a lighter edge outside the tree', graph: 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10',
      tree: '4,2,3,8,0,3,13,3,1,11',
      text: 'Graph edge (0,1:10) is not in the tree, but it is lighter than (0,3:13), the heaviest ' +
        'edge on the tree\u2019s path 0 \u2013 3 \u2013 1 between its ends. Taking (0,1:10) instead ' +
        'of (0,3:13) gives a lighter tree.',
      edges: ['(0,1:10)', '(0,3:13)', '(3,1:11)'], vertices: ['0', '1', '3'] },
    { name: 'a cycle', graph: 'u&w&graph=3,0,1,1,1,2,1,0,2,1', tree: '3,0,1,1,1,2,1,0,2,1',
      text: 'The tree has a cycle: 0 \u2013 1 \u2013 2 \u2013 0, through (0,1:1), (1,2:1), (0,2:1). A tree has none.',
      edges: ['(0,1:1)', '(1,2:1)', '(0,2:1)'], vertices: ['0', '1', '2'] },
    { name: 'vertices left apart', graph: 'u&w&graph=5,2,3,1,0,1,1,1,2,4,3,4,2', tree: '5,2,3,1,0,1,1,3,4,2',
      text: 'The tree does not span the graph: graph edge (1,2:4) joins vertices 1 and 2, but the ' +
        'tree leaves vertices 2, 3, 4 apart from vertex 1.',
      edges: ['(1,2:4)'], vertices: ['2', '3', '4'] },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await B.open(browser, server.base + '?' + c.graph + '#tree=' + c.tree);
      assert.equal(await page.getAttribute('#verdict', 'class'), 'bad');
      assert.equal(await B.text(page, '#certificate'), c.text);
      const marked = await page.evaluate(() => {
        const cy = window.Kruskal.viewer.cy();
        return {
          edges: cy.edges('.cert').map((e) => '(' + e.source().data('label') + ',' +
            e.target().data('label') + ':' + e.data('label') + ')'),
          vertices: cy.nodes('.cert').map((n) => n.data('label')),
          ring: cy.nodes('.cert').map((n) => n.style('border-style')),
        };
      });
      assert.deepEqual(marked.edges.sort(), c.edges.slice().sort());
      assert.deepEqual(marked.vertices.sort(), c.vertices);
      assert.ok(marked.ring.every((s) => s === 'double'));
      assert.ok(await page.locator('#legend-key .cert-key').isVisible());
      assert.deepEqual(page.problems, []);
      if (c.name === 'a lighter edge outside the tree') await B.screenshot(page, 'certificate-lighter-edge');
      await page.close();
    });
  }
});

test('the program\'s own input, pasted, and "copy as input"', async () => {
  const page = await B.open(browser, server.base);
  const input = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 2 2 9\n3 2 10.5 -1 -1 -1';
  await drawPasted(page, input);
  assert.equal(await B.text(page, '#from-input'),
    'Read as the program\u2019s input. The program would print this graph link: ?' + GRAPH);
  assert.equal(await step(page), 0);
  assert.match(await B.text(page, '#step-text'), /^Step 0 of 5: 7 edges are queued/);
  await page.keyboard.press('End');
  assert.match(await B.text(page, '#step-text'), /Total weight 29;/);
  // A pasted graph's address reopens it, and follows the step a moment after.
  assert.equal(await page.getAttribute('#permalink', 'href'), '?' + GRAPH + '#step=5');
  await B.until(page, (a) => window.location.search + window.location.hash === a, '?' + GRAPH + '#step=5',
    'the address at step 5');

  await page.click('#copy-input');
  assert.equal(await page.inputValue('#input-line'), input.replace('\n', ' '));

  // Weights that six digits cannot tell apart: the link prints both as 1,
  // and from the link alone (1,2:1), pushed first, would come out first.
  // The pasted input gives the exact weights, and the lighter one first.
  await drawPasted(page, '3 0 1 1.0000001 1 2 1.0000002 -1 -1 -1');
  assert.match(await B.text(page, '#from-input'), /graph link: \?u&w&graph=3,1,2,1,0,1,1$/);
  await page.keyboard.press('ArrowRight');
  assert.match(await B.text(page, '#step-text'), /^Step 1 of 2: popped \(0,1:1\)/);
  await drawPasted(page, '?u&w&graph=3,1,2,1,0,1,1');
  await page.keyboard.press('ArrowRight');
  assert.match(await B.text(page, '#step-text'), /^Step 1 of 2: popped \(1,2:1\)/);

  // An input with an id out of range and a bad token.
  await drawPasted(page, '3 0 1 2 0 7 1 -1 0 0');
  assert.match(await B.text(page, '#from-input'), /graph link: \?u&w&graph=3,0,7,1,0,1,2$/);
  assert.match(await B.text(page, '#warnings'), /\(0 7 1\) names vertex 7, outside 0\.\.2: it is left out\./);
  await page.click('#copy-input');
  assert.equal(await page.inputValue('#input-line'), '3 0 1 2 0 7 1 -1 -1 -1');
  await drawPasted(page, '3 0 1 x -1 -1 -1');
  // The program asks again for the weight, and the input ends.
  assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
  assert.match(await B.text(page, '#from-input'), /graph link: \?u&w&graph=3,$/);
  assert.match(await B.text(page, '#warnings'), /^Line 1: "x" is not a number \(the weight of edge 1\): the program prints "That's not a float - please try again:", throws away "x -1 -1 -1", the rest of the line, and finds the end of the input\./);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the drawing exports as a PNG of the current step', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + GRAPH + '#step=2');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-png')]);
  assert.equal(download.suggestedFilename(), 'kruskal-graph-step-2.png');
  const png = fs.readFileSync(await download.path());
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  assert.ok(width > 100 && height > 100, width + 'x' + height);
  // Under the picture, the two lines that say what it shows (the step and
  // how its edges are marked), as the SVG has them.
  const bare = await page.evaluate(async () => {
    const b = await createImageBitmap(window.Kruskal.viewer.cy().png({ output: 'blob', full: true, scale: 2,
      maxWidth: 4000, maxHeight: 4000 }));
    return { width: b.width, height: b.height };
  });
  assert.ok(height >= bare.height + 2 * 40, height + ' against ' + bare.height);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The panel interface the page's parts plug into: a panel mounted late hears
// each step and the clear before the next graph, and a tap subscriber
// hears real clicks on a vertex, an edge and the background, until it
// unsubscribes.
test('a panel and a tap subscriber hear steps, clicks and the clear', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + GRAPH + '#tree=' + TREE);
  await page.evaluate(() => {
    window.heard = [];
    window.Kruskal.Page.definePanel('listener', 'body', () => ({
      onGraph: (ctx) => window.heard.push('graph ' + ctx.graph.vertexCount),
      onStep: (ctx, k) => window.heard.push('step ' + k + ' ' + ctx.step + ' ' + ctx.groups.groups.length),
      onClear: () => window.heard.push('clear'),
    }));
    window.Kruskal.Page.mount('listener', document.body);
    window.unsubscribe = window.Kruskal.Page.onTap((t) =>
      window.heard.push(t.kind + ' ' + t.id + ' ' + (t.ctx === window.Kruskal.Page.ctx)));
  });
  await page.click('#step-next');
  await page.keyboard.press('End');
  // Where the vertex 2 and the edge 0-1 (index 6) are drawn, in the page.
  const at = await page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    const box = document.getElementById('drawing').getBoundingClientRect();
    const p = (q) => ({ x: box.left + q.x, y: box.top + q.y });
    const e = cy.getElementById('e6');
    const a = e.source().renderedPosition();
    const b = e.target().renderedPosition();
    return { vertex: p(cy.getElementById('v2').renderedPosition()),
      edge: p({ x: a.x + (b.x - a.x) * 0.3, y: a.y + (b.y - a.y) * 0.3 }),
      corner: p({ x: 3, y: 3 }) };
  });
  for (const q of [at.vertex, at.edge, at.corner]) await page.mouse.click(q.x, q.y);
  await page.evaluate(() => window.unsubscribe());
  await page.mouse.click(at.vertex.x, at.vertex.y);
  await page.fill('#paste-text', '3 0 1 5 -1 -1 -1');
  await page.click('#paste-draw');
  assert.deepEqual(await page.evaluate(() => window.heard), [
    'step 1 1 3', 'step 5 5 1', 'vertex 2 true', 'edge 6 true', 'background null true',
    'clear', 'graph 3', 'step 0 0 3']);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the Content-Security-Policy lets only the page\'s own scripts run', async (t) => {
  for (const [name, base] of [['over http', () => server.base], ['from file://', () => B.fileBase(B.VIEWER_DIR)]]) {
    await t.test(name, async () => {
      const page = await B.open(browser, base() + '?' + GRAPH + '#tree=' + TREE);
      assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
      // Code run by the test driver itself may eval; a string given to
      // setTimeout is the page's own eval, and the policy must refuse it.
      const ran = await page.evaluate(async () => {
        const seen = [];
        document.addEventListener('securitypolicyviolation', (e) => seen.push(e.violatedDirective));
        const inline = document.createElement('script');
        inline.textContent = 'window.ran = (window.ran || []).concat("inline script");';
        document.body.appendChild(inline);
        const handler = document.createElement('div');
        handler.setAttribute('onclick', 'window.ran = (window.ran || []).concat("handler");');
        document.body.appendChild(handler);
        handler.click();
        setTimeout('window.ran = (window.ran || []).concat("eval");', 0);
        const foreign = document.createElement('script');
        foreign.src = 'data:text/javascript,window.ran=(window.ran||[]).concat("data: script")';
        document.body.appendChild(foreign);
        // The three refusals arrive as events; a run without them waits
        // here until the test's time runs out.
        await new Promise((resolve) => {
          const check = () => (new Set(seen).size >= 3 ? resolve() : requestAnimationFrame(check));
          check();
        });
        await new Promise((resolve) => setTimeout(resolve, 0));
        return { ran: window.ran || [], seen };
      });
      assert.deepEqual(ran.ran, []);
      assert.deepEqual([...new Set(ran.seen)].sort(),
        ['script-src', 'script-src-attr', 'script-src-elem']);
      // The refusals above are the only complaints.
      assert.ok(page.problems.every((p) => /Content Security Policy/.test(p)), page.problems.join('\n'));
      await page.close();
    });
  }
});

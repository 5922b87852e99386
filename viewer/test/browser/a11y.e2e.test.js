'use strict';
// The page for everyone, in headless Chromium: axe-core's WCAG 2.0/2.1 A
// and AA rules and its best practices in every state of the page, in the
// light and the dark scheme; the drawing's colours in both; the keyboard's
// walk over the drawing; a visible focus on every stop of the Tab key;
// nothing wider than a 375 px screen. Screenshots of the dark scheme and of
// the narrow page go to the artefacts.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const B = require('../support/browser.js');
const Practice = require('../support/practice.js');
const Mis = require('../../lessons/misconceptions.js');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

// The sample input with a self-loop and a repeated pair: its replay skips
// an edge for each reason.
const GRAPH = 'u&w&graph=4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';
const LONG = '1234567890123456789012345678901234567890.123456789';

// 40 vertices on a ring with chords: long enough lists to scroll.
function bigGraph() {
  const edges = [];
  for (let v = 0; v < 40; v++) {
    edges.push(v, (v + 1) % 40, 1 + (v * 7) % 13, v, (v + 9) % 40, 2 + (v * 5) % 11);
  }
  return 'u&w&graph=40,' + edges.join(',');
}

// A transcript too long for the box: the echoes of its lists, then its links.
const LONG_TRANSCRIPT = 'Edge Weighted Graphs\n' + '0->(0,1:10)\n'.repeat(20000) + '?' + GRAPH +
  '\nTotal weight = 29\n?u&w&graph=' + TREE + '\n';

async function paste(page, text) {
  const renders = Number(await page.getAttribute('body', 'data-renders'));
  await page.fill('#paste-text', text);
  await page.click('#paste-draw');
  await page.waitForFunction((n) => Number(document.body.dataset.renders) > n, renders);
}

// Waits for the page to draw again after `action`.
async function redrawn(page, action) {
  const renders = Number(await page.getAttribute('body', 'data-renders'));
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.renders) > n, renders);
}

// A click at a spot of the drawing, given as fractions of its size, or on
// vertex v.
async function clickDrawing(page, x, y) {
  await page.locator('#drawing').scrollIntoViewIfNeeded();
  await B.stableDrawing(page);
  const r = await page.locator('#drawing').boundingBox();
  await page.mouse.click(r.x + r.width * x, r.y + r.height * y);
}

async function clickVertex(page, v) {
  await B.stableDrawing(page);
  const p = await page.evaluate((id) => {
    const el = document.getElementById('drawing');
    const r = el.getBoundingClientRect();
    const at = window.Kruskal.viewer.cy().getElementById('v' + id).renderedPosition();
    return { x: r.left + el.clientLeft + at.x, y: r.top + el.clientTop + at.y };
  }, v);
  await page.mouse.click(p.x, p.y);
}

// On a narrow screen, shows the lab's view that holds what comes next.
async function reveal(page, view) {
  if (await page.locator('#views').isVisible()) await page.click('#views [data-view="' + view + '"]');
}

// Shows the union-find ('uf') or why minimum ('proof') in the heap's
// column of a wide window, or as the view of a narrow one.
async function showInColumn(page, view) {
  if (await page.locator('#views').isVisible()) await page.click('#views [data-view="' + view + '"]');
  else await page.click(view === 'uf' ? '#uf-show' : '#uf-show-proof');
}

// The results link of a set of two examples, every pop answered as the
// heap gives it but pop 1 of each graph, called the other way round first.
function setResultQuery(at) {
  const A = require('../../core/address.js');
  const R = require('../../core/replay.js');
  const Exercise = require('../../core/exercise.js');
  const Results = require('../../lessons/results.js');
  const sheet = Exercise.read(Exercise.write('', { items: ['example=sample', 'example=forest'], title: 'A set',
    practice: true }));
  const pops = [1, 2].map((i) => R.replay(A.open(Exercise.read(Exercise.itemQuery(sheet, i, true)).rest, '').input.graph)
    .steps.map((st, k) => {
      const call = st.chosen ? 'taken' : 'skipped';
      const right = { level: 'pop', edge: st.edge.index, call };
      return { tries: k === 0 ? [Object.assign({}, right, { call: st.chosen ? 'skipped' : 'taken' }), right] : [right] };
    }));
  return Exercise.setQuery(Object.assign({}, sheet, { answers: Results.encode(pops) }), at, null, 'Ana');
}

// Every state the page can be in, as the address it opens and what the
// user does then.
const STATES = [
  { name: 'the empty page', url: '' },
  { name: 'replay step 0', url: '?' + GRAPH + '#tree=' + TREE },
  { name: 'replay step 3 of 5', url: '?' + GRAPH + '#tree=' + TREE + '&step=3' },
  { name: 'replay, last step', url: '?' + GRAPH + '#tree=' + TREE + '&step=5' },
  { name: 'a certificate: a wrong tree',
    url: '?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10#tree=4,2,3,8,0,3,13,3,1,11' },
  // In a wide window the head scrolls its texts: the certificate and the
  // replay's comparison at the last step fill more than it shows.
  { name: 'a wrong tree\u2019s certificate at the last step, in a wide window',
    url: '?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10#tree=4,2,3,8,0,3,13,3,1,11',
    viewport: { width: 1280, height: 800 }, act: (page) => page.click('#step-last') },
  { name: 'a directed graph and its tree', url: '?d&w&graph=3,0,1,2,1,2,3,2,0,4#tree=3,0,1,2,1,2,3' },
  { name: 'a graph of 40 vertices at its last step', url: '?' + bigGraph() + '#step=39' },
  { name: 'a tree link on its own', url: '?u&w&graph=4,2,3,8,0,1,10,3,1,11' },
  { name: 'weights too long for a phone',
    url: '?u&w&graph=3,0,1,' + LONG + ',1,2,' + LONG + '#tree=3,0,1,' + LONG + ',1,2,' + LONG },
  { name: 'a link that cannot be read', url: '?u&w&graph=3,0,1,' + 'y'.repeat(90) },
  { name: 'the drawing walked from the keyboard', url: '?' + GRAPH + '#tree=' + TREE + '&step=2',
    act: async (page) => {
      await page.focus('#drawing');
      for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowDown', 'ArrowRight']) await page.keyboard.press(key);
    } },
  { name: 'the heap panel stepping through the pushes', url: '?' + GRAPH + '#tree=' + TREE,
    act: async (page) => {
      await reveal(page, 'heap');
      await page.click('#heap-pushes');
      await page.click('#heap-next');
    } },
  { name: 'the lab panels closed', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    act: async (page) => {
      await reveal(page, 'heap');
      await page.click('#heap-panel > summary');
      await reveal(page, 'code');
      await page.click('.code-toggle');
    } },
  { name: 'the editor typing a new edge\'s weight in place', url: '',
    act: async (page) => {
      await redrawn(page, () => page.click('#edit-start'));
      await redrawn(page, () => clickDrawing(page, 0.3, 0.3));
      await redrawn(page, () => clickDrawing(page, 0.7, 0.6));
      await clickVertex(page, 0);
      await redrawn(page, () => clickVertex(page, 1));
      await page.waitForSelector('#edit-weight');
    } },
  { name: 'the editor\'s form refusing an edge', url: '?' + GRAPH,
    act: async (page) => {
      await page.click('#edit-mode');
      await page.fill('#edit-edge', '0 9');
      await page.click('#edit-add-edge');
      await page.waitForSelector('#edit-edge[aria-invalid="true"]');
    } },
  { name: 'practice, after a first answer', url: '?example=ties&practice',
    act: async (page) => {
      await page.waitForFunction(() => document.body.dataset.mode === 'practice');
      await page.selectOption('#practice-edge', { index: 1 });
      await page.click('#practice-taken');
      await page.waitForFunction(() => document.body.dataset.practiceAnswered === '1');
    } },
  { name: 'practice at every level: the levels open, a lookup answered wrong',
    url: '?example=ties&practice&levels=pop,sift,find,merge', act: async (page) => {
      const practice = Practice.questionsOf('ties', ['pop', 'sift', 'find', 'merge']);
      const [pop, find] = practice.questions;
      await page.click('#practice-levels-box > summary');
      await Practice.give(page, pop, pop.right);
      await Practice.give(page, find, (find.right + 1) % practice.run.vertexCount);
      await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
    } },
  { name: 'building the tree: a wrong edge waits for Try again', url: '?example=ties&practice&levels=build',
    act: async (page) => {
      const [first] = Practice.questionsOf('ties', ['build']).questions;
      await Practice.give(page, first, 2);
      await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
    } },
  ...[1280, 375].map((width) => ({
    name: 'a practice\'s end with its mistake named, ' + width + ' px',
    url: '?example=sample&practice&levels=sift,merge', viewport: { width, height: 800 },
    act: async (page) => {
      const practice = Practice.questionsOf('sample', ['sift', 'merge']);
      const rule = Mis.byName('The heavier child');
      await Practice.answerAll(page, practice, (q) => (rule.answer(q) !== null ? rule.answer(q) : q.right));
      await page.waitForSelector('#practice-diagnosis li');
    } })),
  ...[1280, 375].map((width) => ({
    name: 'a set\'s results link at its last graph, with the whole set\'s score, ' + width + ' px',
    url: setResultQuery(2), viewport: { width, height: 800 },
    act: (page) => page.waitForSelector('#practice-set-table tbody tr') })),
  { name: 'the class view with a set\'s row opened graph by graph', url: '?class',
    act: async (page) => {
      await page.fill('#class-links', [setResultQuery(1), '?example=ties&practice&answers=1~p0t'].join('\n'));
      await page.click('#class-show');
      await page.click('#class-table .class-graphs summary');
      await page.waitForSelector('#class-table .class-graphs[open] li');
    } },
  { name: 'a lookup asked on a narrow screen', url: '?example=ties&practice&levels=find',
    viewport: { width: 375, height: 800 } },
  { name: 'an example opened', url: '?example=forest' },
  { name: 'a large graph followed and zoomed to its popped edge',
    url: '?random=5&vertices=300&edges=900&weights=1..50#step=40',
    act: async (page) => {
      await page.click('#focus-follow');
      await page.click('#focus-zoom');
      await page.waitForFunction(() => /^Zoomed/.test(document.getElementById('focus-status').textContent));
    } },
  { name: 'the workspace of a wide window', url: '?' + bigGraph() + '#step=12',
    viewport: { width: 1440, height: 900 } },
  { name: 'a practice in a wide window', url: '?example=ties&practice', viewport: { width: 1280, height: 800 } },
  { name: 'the union-find in a wide window, a move back', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    viewport: { width: 1280, height: 800 },
    act: async (page) => {
      await showInColumn(page, 'uf');
      await page.waitForFunction(() => (document.getElementById('uf-panel').dataset.shown || '') === '3:3');
      await page.click('#uf-prev');
    } },
  { name: 'a large union-find, its array folded', url: '?random=5&vertices=500&edges=1200&weights=1..9#step=200',
    viewport: { width: 1280, height: 800 }, act: (page) => showInColumn(page, 'uf') },
  { name: 'why the tree is minimum, a tree of several marked', url: '?u&w&graph=6,0,1,1,2,3,1,4,5,1,0,2,2,1,3,3,4,0,4,5,5,0,1,2,2#step=5',
    viewport: { width: 1280, height: 800 },
    act: async (page) => {
      await showInColumn(page, 'proof');
      await page.waitForFunction(() => document.getElementById('mst-count').dataset.count !== undefined);
      await page.click('#mst-tree-prev');
      await page.click('#mst-tree-show');
    } },
  { name: 'why minimum with hundreds of digits unfolded', url: '?random=3&vertices=120&edges=600&weights=1..1&ties=on#step=4',
    viewport: { width: 1280, height: 800 },
    act: async (page) => {
      await showInColumn(page, 'proof');
      await page.waitForFunction(() => document.getElementById('mst-count').dataset.count !== undefined);
      await page.click('#mst-digits-box > summary');
    } },
  ...['drawing', 'heap', 'uf', 'proof', 'code', 'steps'].map((view) => ({
    name: 'the ' + view + ' view of a narrow screen', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    viewport: { width: 375, height: 800 },
    act: (page) => page.click('#views [data-view="' + view + '"]') })),
  { name: 'a practice on a narrow screen', url: '?example=ties&practice', viewport: { width: 375, height: 800 } },
  { name: 'a random graph refused', url: '',
    act: async (page) => {
      await page.fill('#random-vertices', '8');
      await page.fill('#random-edges', '40');
      await page.click('#random-make');
      await page.waitForFunction(() => document.getElementById('random-error').textContent !== '');
    } },
  { name: 'pasted input, copied as input', url: '',
    act: async (page) => {
      await paste(page, '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 2 2 9 3 2 10.5 -1 -1 -1');
      await page.click('#copy-input');
    } },
  { name: 'pasted input with warnings', url: '',
    act: (page) => paste(page, '3 0 1 2 0 7 1 -1 0 0') },
  { name: 'a refused paste', url: '',
    act: (page) => paste(page, '3 0 1 ' + 'x'.repeat(80) + ' -1 -1 -1') },
  { name: 'a long file read in parts, half way', url: '',
    act: async (page) => {
      await B.dropFile(page, 'run.txt', LONG_TRANSCRIPT, { gated: true });
      await page.waitForFunction(() => !document.getElementById('paste-reading').hidden);
    } },
  { name: 'a file longer than a browser holds, its links offered', url: '',
    act: async (page) => {
      await B.dropFile(page, 'huge.txt', LONG_TRANSCRIPT, { size: 6e8 });
      await page.waitForFunction(() => !document.getElementById('paste-links').hidden);
    } },
];

const { browser, server } = B.session();

async function openState(state, options) {
  const page = await B.open(browser, server.base + state.url,
    Object.assign(state.viewport ? { viewport: state.viewport } : {}, options));
  if (state.act) await state.act(page);
  return page;
}

// axe's violations, one line each: the rule, what it says and where. The
// source is evaluated by the test driver, so the page's own policy (which
// lets only the page's files run) stays in force during the audit.
async function axeRun(page) {
  await page.evaluate(AXE);
  const result = await page.evaluate((tags) => window.axe.run(document,
    { runOnly: { type: 'tag', values: tags } }), RULES);
  return {
    violations: result.violations.flatMap((v) => v.nodes.map((n) =>
      v.id + ' (' + v.impact + '): ' + n.target.join(' ') + ' \u2014 ' + n.failureSummary)),
    figures: result.passes.length + ' rules pass, ' + result.incomplete.length +
      ' to review by hand' + (result.incomplete.length
      ? ' (' + result.incomplete.map((v) => v.id + ' \u00d7' + v.nodes.length).join(', ') + ')' : ''),
  };
}

// Relative luminance and contrast of CSS colours, as WCAG defines them.
function luminance(css) {
  const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// A11Y_WALK=none leaves axe's walk out, for a run that takes it in parts
// (the build runs each scheme's walk on its own, beside the rest).
const WALKS = process.env.A11Y_WALK === 'none' ? [] : ['light', 'dark'];

for (const scheme of WALKS) {
  test('axe finds nothing in the ' + scheme + ' scheme', async (t) => {
    for (const state of STATES) {
      await t.test(state.name, async () => {
        const page = await openState(state, { colorScheme: scheme });
        const colours = await page.evaluate(() => {
          const s = getComputedStyle(document.body);
          return { bg: s.backgroundColor, fg: s.color };
        });
        assert.equal(luminance(colours.bg) < luminance(colours.fg), scheme === 'dark',
          'the page follows the ' + scheme + ' setting: ' + JSON.stringify(colours));
        const axe = await axeRun(page);
        t.diagnostic(scheme + ', ' + state.name + ': ' + axe.figures);
        assert.deepEqual(axe.violations, []);
        if (scheme === 'dark' && /step 3|certificate|walked|editor typing|practice/.test(state.name)) {
          await B.screenshot(page, 'dark-' + state.name.replace(/[^a-z0-9]+/gi, '-'));
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      });
    }
  });
}

test('every stop of the Tab key shows where the focus is', async (t) => {
  for (const scheme of ['light', 'dark']) {
    await t.test(scheme, async () => {
      const page = await openState(STATES[2], { colorScheme: scheme });
      await page.click('#copy-input');
      // A click on the heading starts the Tab key's walk from the top.
      await page.click('h1');
      const stops = [];
      for (let i = 0; i < 60; i++) {
        await page.keyboard.press('Tab');
        const stop = await page.evaluate(() => {
          const el = document.activeElement;
          if (!el || el === document.body) return null;
          const s = getComputedStyle(el);
          let bg = 'rgb(255, 255, 255)';
          for (let p = el.parentElement; p; p = p.parentElement) {
            const c = getComputedStyle(p).backgroundColor;
            if (!/rgba\(.*, 0\)$|transparent/.test(c)) { bg = c; break; }
          }
          return { id: el.id || el.tagName.toLowerCase(), style: s.outlineStyle,
            width: parseFloat(s.outlineWidth), colour: s.outlineColor, bg };
        });
        if (!stop || stops.some((s) => s.id === stop.id)) break;
        stops.push(stop);
      }
      assert.ok(stops.length >= 10, 'the Tab key reaches the controls: ' +
        stops.map((s) => s.id).join(' '));
      assert.ok(stops.some((s) => s.id === 'drawing'), 'the Tab key reaches the drawing');
      for (const s of stops) {
        assert.ok(s.style !== 'none' && s.width >= 2, s.id + ' has no focus outline');
        assert.ok(contrast(s.colour, s.bg) >= 3, s.id + ': its outline ' + s.colour +
          ' is hard to see on ' + s.bg);
      }
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});

test('at 375 px wide nothing scrolls sideways', async (t) => {
  for (const state of STATES) {
    await t.test(state.name, async () => {
      const page = await openState(state, { viewport: { width: 375, height: 740 } });
      const wide = await page.evaluate(() => {
        const width = document.documentElement.clientWidth;
        const out = Array.from(document.querySelectorAll('body *'), (el) =>
          [el, el.getBoundingClientRect()])
          .filter(([, r]) => r.width > 0 && r.right > width + 0.5)
          .map(([el, r]) => (el.id ? '#' + el.id : el.tagName.toLowerCase()) + ' ends at ' +
            Math.round(r.right));
        return { scroll: document.documentElement.scrollWidth, width, out };
      });
      assert.equal(wide.scroll, wide.width, 'wider than the screen: ' + wide.out.join(', '));
      if (/step 3|refused/.test(state.name)) {
        await B.screenshot(page, 'narrow-375px-' + state.name.replace(/[^a-z0-9]+/gi, '-'));
      }
      await page.close();
    });
  }
});

// What the drawing marks as the walk's place, and the live region's text.
async function walked(page) {
  return page.evaluate(() => ({
    said: document.getElementById('drawing-status').textContent,
    step: document.body.dataset.step,
    marked: window.Kruskal.viewer.cy().elements('.focus').map((e) => ({ id: e.id(),
      ring: parseFloat(e.isNode() ? e.style('outline-width') : e.style('line-outline-width')) })),
  }));
}

test('the arrow keys walk the drawing, and a polite live region says where', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH + '#tree=' + TREE + '&step=3');
  const drawing = page.getByRole('application', { name: 'Drawing of the graph' });
  assert.equal(await drawing.count(), 1);
  assert.match(await drawing.getAttribute('aria-describedby'), /summary/);
  assert.equal(await page.getAttribute('#drawing-status', 'aria-live'), 'polite');
  await drawing.focus();
  // Edge indexes in the link: 0 (3,2:10.5) 1 (2,2:9) 2 (3,1:11) 3 (0,3:13) 4 (2,3:8) 5 (1,2:12) 6 (0,1:10)
  const walk = [
    ['ArrowRight', 'v0', 'Vertex 0, 2 edges: to 3, weight 13; to 1, weight 10. In a group of 2 with ' +
      'root 0. Down arrow for its edges.'],
    ['ArrowLeft', 'v3', /^Vertex 3, 4 edges: to 2, weight 10\.5; to 1, weight 11; to 0, weight 13; to 2, weight 8\./],
    ['ArrowDown', 'e0', 'Edge (3,2:10.5), 1 of 4 at vertex 3: to 2, weight 10.5. Still queued. ' +
      'Not in the tree link.'],
    ['ArrowLeft', 'e4', 'Edge (2,3:8), 4 of 4 at vertex 3: to 2, weight 8. Popped at step 1, chosen. ' +
      'In the tree link.'],
    ['ArrowDown', 'v2', /^Vertex 2, 4 edges: .* In a group of 2 with root 2\./],
    ['ArrowDown', 'e0', /^Edge \(3,2:10\.5\), 1 of 4 at vertex 2:/],
    ['ArrowRight', 'e1', /Popped at step 2, skipped: a self-loop\./],
    ['ArrowUp', 'v2', /^Vertex 2,/],
    ['ArrowUp', 'v2', 'On vertex 2: up leads nowhere from a vertex; down goes to its edges.'],
  ];
  for (const [key, id, said] of walk) {
    await page.keyboard.press(key);
    const w = await walked(page);
    if (typeof said === 'string') assert.equal(w.said, said, key);
    else assert.match(w.said, said, key);
    assert.equal(w.step, '3', 'the walk leaves the replay where it is');
    assert.equal(w.marked.length, 1);
    assert.equal(w.marked[0].id, id);
    assert.ok(w.marked[0].ring >= 3, 'the place is ringed in the drawing');
  }
  // Outside the drawing the arrows are the replay's again, and the ring goes.
  await page.keyboard.press('Tab');
  assert.deepEqual((await walked(page)).marked, []);
  await page.click('h1');
  await page.keyboard.press('ArrowRight');
  assert.equal((await walked(page)).step, '4');
  // A tap on a vertex puts the walk there.
  const at = await page.evaluate(() => window.Kruskal.viewer.cy().getElementById('v1').renderedPosition());
  const box = await drawing.boundingBox();
  await page.mouse.click(box.x + at.x, box.y + at.y);
  assert.match((await walked(page)).said, /^Vertex 1, 3 edges:/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the walk\'s sentence is said again for each step, never of a step the page has left', async () => {
  const page = await B.open(browser, server.base + '?' + GRAPH + '#tree=' + TREE + '&step=3');
  const drawing = page.getByRole('application', { name: 'Drawing of the graph' });
  await drawing.focus();
  // To the self-loop (2,2:9), the way the walk above goes.
  const keys = ['ArrowRight', 'ArrowLeft', 'ArrowDown', 'ArrowLeft', 'ArrowDown', 'ArrowDown', 'ArrowRight'];
  for (const key of keys) await page.keyboard.press(key);
  assert.match((await walked(page)).said, /Popped at step 2, skipped: a self-loop\./);
  await page.click('h1');
  await page.keyboard.press('Home');
  await page.waitForFunction(() => document.body.dataset.step === '0');
  assert.match((await walked(page)).said, /^Edge \(2,2:9\).*Still queued\./);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => document.body.dataset.step === '2');
  assert.match((await walked(page)).said, /Popped at this step, skipped: a self-loop\./);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the drawing takes the colours of the scheme, and follows a change of it', async (t) => {
  // Each drawn text against what is behind it, and each line against the
  // drawing's background.
  async function weakest(page) {
    const c = await page.evaluate(() => {
      const cy = window.Kruskal.viewer.cy();
      const bg = getComputedStyle(document.getElementById('drawing')).backgroundColor;
      return {
        bg,
        nodes: cy.nodes().map((n) => [n.id(), n.style('color'), n.style('background-color')]),
        labels: cy.edges().map((e) => [e.id(), e.style('color'), e.style('text-background-color')]),
        lines: cy.edges().map((e) => [e.id(), e.style('line-color'), bg]),
      };
    });
    const low = (list, min) => list.filter(([, a, b]) => contrast(a, b) < min)
      .map(([id, a, b]) => id + ' ' + a + ' on ' + b);
    return { bg: c.bg, text: low(c.nodes.concat(c.labels), 4.5), lines: low(c.lines, 3) };
  }
  const states = STATES.filter((s) => /step 3|certificate|directed|tree link on its own/.test(s.name));
  for (const scheme of ['light', 'dark']) {
    for (const state of states) {
      await t.test(scheme + ': ' + state.name, async () => {
        const page = await openState(state, { colorScheme: scheme });
        const w = await weakest(page);
        assert.equal(luminance(w.bg) < 0.2, scheme === 'dark', w.bg);
        assert.deepEqual(w.text, [], 'text too faint');
        assert.deepEqual(w.lines, [], 'lines too faint');
        await page.close();
      });
    }
  }
  await t.test('light, then dark on the open page', async () => {
    const page = await openState(STATES[2], { colorScheme: 'light' });
    const before = await weakest(page);
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForFunction(() => window.Kruskal.viewer.cy().getElementById('v0')
      .style('color') !== 'rgb(17,17,17)');
    const after = await weakest(page);
    assert.notEqual(after.bg, before.bg);
    assert.deepEqual([after.text, after.lines], [[], []]);
    // The groups keep their colours apart after the change.
    const fills = await page.evaluate(() =>
      window.Kruskal.viewer.cy().nodes().map((n) => n.style('background-color')));
    assert.equal(new Set(fills).size, 2);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

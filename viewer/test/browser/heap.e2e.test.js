'use strict';
// The heap panel in headless Chromium: stepping it through the sample and
// through a tie graph, the pushes with their sift-ups, the keys, the marks
// that do not rely on colour, a big heap, and a 375 px wide screen. A
// screenshot of the heap at a tie is kept with the other artefacts.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const H = require('../../lessons/heap.js');

const SAMPLE = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const SAMPLE_TREE = '4,2,3,8,0,1,10,3,1,11';
// 0-1, 1-2, 2-3, 3-0, 0-2, all of weight 1, typed in that order.
const TIES = '4,0,2,1,3,0,1,2,3,1,1,2,1,0,1,1';

const { browser } = B.session({ serve: false });

// Where the screenshots go: VIEWER_ARTIFACTS, as for the other browser tests.
function artifact(name) {
  const dir = process.env.VIEWER_ARTIFACTS || path.join(os.tmpdir(), 'kruskal-viewer-artifacts');
  fs.mkdirSync(dir, { recursive: true });
  return path.join(dir, name);
}

function url(value, fragment) {
  return B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + value + (fragment ? '#' + fragment : '');
}

// The heap view the model gives for `value` at replay step k.
function model(value, k) {
  const t = H.trace(L.parseGraphValue(value, 'graph link', false).graph.edges);
  const op = H.opOfStep(t, k);
  return { t, op, frames: H.framesOf(t, op) };
}

// Waits until the panel shows step k (its drawing follows the step a frame
// later), then reads what it shows.
async function panel(page, k) {
  if (k !== undefined) {
    await page.waitForFunction((s) => {
      const p = document.getElementById('heap-panel');
      return p.dataset.shown && p.dataset.shown.split(':')[0] === s;
    }, String(k));
  }
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      title: $('heap-op').textContent,
      move: $('heap-move').textContent,
      text: $('heap-text').textContent,
      held: $('heap-held').hidden ? '' : $('heap-held').textContent,
      ties: $('heap-ties').hidden ? '' : $('heap-ties').textContent,
      moves: Array.from($('heap-moves').children, (li) =>
        (li.classList.contains('current') ? '>' : '') + li.textContent),
      array: Array.from($('heap-array').children, (li) => li.textContent),
      nodes: Array.from(document.querySelectorAll('#heap-tree g.node'), (g) => ({
        label: g.querySelector('.label').textContent,
        under: g.querySelector('.slot').textContent,
        cls: g.getAttribute('class'),
        corner: g.querySelector('.box').getAttribute('rx'),
        dash: getComputedStyle(g.querySelector('.box')).strokeDasharray,
        ring: !!g.querySelector('.ring'),
      })),
      pathLinks: document.querySelectorAll('#heap-tree line.path').length,
      prev: $('heap-prev').disabled,
      next: $('heap-next').disabled,
      pushesShown: !$('heap-pushes').hidden,
    };
  });
}

test('the sample: the heap after the pushes, the pushes one move at a time, and a pop', async () => {
  const page = await B.open(browser, url(SAMPLE, 'tree=' + SAMPLE_TREE));
  let p = await panel(page, 0);
  assert.equal(p.title, 'The heap after all 5 pushes');
  assert.deepEqual(p.array, ['0: (2,3:8) \u2014 top', '1: (0,1:10)', '2: (3,1:11)',
    '3: (0,3:13)', '4: (1,2:12)']);
  assert.deepEqual(p.nodes.map((n) => n.label + ' ' + n.under),
    ['(2,3:8) 0 top', '(0,1:10) 1', '(3,1:11) 2', '(0,3:13) 3', '(1,2:12) 4']);
  assert.equal(p.move, '');
  assert.ok(p.pushesShown);
  assert.ok(p.prev && p.next, 'one frame: nothing to move to');

  // The pushes, every move of every one, by the button.
  const m = model(SAMPLE, 0);
  await page.click('#heap-pushes');
  const seen = [];
  for (;;) {
    p = await panel(page);
    seen.push(p.title + ' | ' + p.text);
    if (p.next) break;
    await page.click('#heap-next');
  }
  const expected = [];
  for (let op = 0; op < m.t.pushes; op++) {
    for (const f of H.framesOf(m.t, op)) expected.push(H.opTitle(m.t, op) + ' | ' + f.text);
  }
  assert.deepEqual(seen, expected);
  assert.equal(seen[0], 'Push 1 of 5: (3,1:11) | Push (3,1:11): it goes into a new slot at the ' +
    'end, slot 0, the top of the empty heap.');
  assert.ok(seen.includes('Push 3 of 5: (2,3:8) | Its parent is (3,1:11) in slot 0. The parent ' +
    'is heavier (11 against 8), so it moves down into the hole in slot 2, and the hole rises to ' +
    'slot 0; (2,3:8) is still held, to go in where the hole stops.'));
  assert.deepEqual(p.array.map((line) => line.split(' ')[1]),
    ['(2,3:8)', '(0,1:10)', '(3,1:11)', '(0,3:13)', '(1,2:12)']);
  // And back through them.
  await page.click('#heap-prev');
  assert.equal((await panel(page)).text, expected.at(-2).split(' | ')[1]);
  await page.click('#heap-pushes');
  assert.equal((await panel(page)).title, 'The heap after all 5 pushes');

  // The first pop: the moves listed, the last one current.
  await page.click('#step-next');
  p = await panel(page, 1);
  const pop = model(SAMPLE, 1);
  assert.equal(p.title, 'Pop 1: (2,3:8) comes out');
  assert.deepEqual(p.moves, pop.frames.map((f, i) => (i === pop.frames.length - 1 ? '>' : '') + f.text));
  assert.equal(p.move, 'Move 7 of 7');
  assert.equal(p.text, 'The last slot, where the popped top waited, is cut off. The new top is ' +
    '(0,1:10), the next edge the heap gives.');
  assert.equal(p.held, '');
  assert.equal(await page.isVisible('#heap-held'), false, 'no empty box when nothing is held');
  assert.deepEqual(p.array, ['0: (0,1:10) \u2014 top; on the path', '1: (1,2:12) \u2014 on the path',
    '2: (3,1:11)', '3: (0,3:13) \u2014 on the path']);
  assert.ok(!p.pushesShown, 'the pushes are stepped from step 0 only');

  // Its first move, chosen from the list: the top goes out, a hole is left.
  await page.locator('#heap-moves li button').first().click();
  p = await panel(page);
  assert.equal(p.move, 'Move 1 of 7');
  assert.equal(p.held, 'Held aside: (1,2:12)');
  const hole = p.nodes.find((n) => n.label === 'hole');
  assert.equal(hole.under, '0');
  assert.match(hole.cls, /\bhole\b/);
  assert.notEqual(hole.dash, 'none', 'the hole is dashed, not just coloured');
  const out = p.nodes.find((n) => /out$/.test(n.under));
  assert.deepEqual([out.label, out.under], ['(2,3:8)', '4 out']);
  assert.notEqual(out.dash, 'none');
  assert.equal(p.nodes.filter((n) => n.ring).length, 0, 'taking the top compares nothing');
  await page.click('#heap-next');
  p = await panel(page);
  assert.match(p.text, /The left child is the lighter \(10 against 11\), so it moves up/);
  // The two children compared have a ring: the one moved up into slot 0 and its sibling.
  assert.deepEqual(p.nodes.filter((n) => n.ring).map((n) => n.label + ' ' + n.under),
    ['(0,1:10) 0 top', '(3,1:11) 2']);
  assert.equal(p.pathLinks, 1);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a tie graph: the tie is marked before it is broken, and the right child wins it', async () => {
  const page = await B.open(browser, url(TIES));
  let p = await panel(page, 0);
  assert.equal(p.ties, 'Equal weights \u2014 =A: 5 entries of weight 1, tied for the top.');
  assert.ok(p.nodes.every((n) => n.under.includes('=A') && n.corner === '0'),
    'every entry carries the text mark and square corners');
  assert.match(p.text, /4 other entries weigh the same as the top \(marked =A\)/);
  assert.deepEqual(p.array.slice(0, 2), ['0: (0,2:1) =A \u2014 top', '1: (3,0:1) =A \u2014 ties with the top']);

  // By keyboard: the step, then into the panel and its moves with [ and ].
  // (A click on the page's heading: in the focused drawing the arrows walk
  // its vertices instead.)
  await page.locator('h1').click();
  await page.keyboard.press('ArrowRight');
  p = await panel(page, 1);
  assert.equal(p.title, 'Pop 1: (0,2:1) comes out');
  await page.focus('#heap-prev');
  for (let i = 0; i < 4; i++) await page.keyboard.press('[');
  p = await panel(page);
  assert.equal(p.move, 'Move 1 of 5');
  await page.keyboard.press(']');
  p = await panel(page);
  assert.equal(p.move, 'Move 2 of 5');
  assert.equal(p.text, 'The hole in slot 0 has two children, (3,0:1) in slot 1 and (2,3:1) in ' +
    'slot 2. Both weigh 1, and on a tie the heap takes the right child: (2,3:1) goes into ' +
    'slot 0, and the hole moves down to slot 2.');
  assert.deepEqual(p.nodes.map((n) => n.label + ' ' + n.under),
    ['(2,3:1) 0 =A top', '(3,0:1) 1 =A', 'hole 2', '(1,2:1) 3 =A', '(0,2:1) 4 out']);
  assert.equal(p.held, 'Held aside: (0,1:1) =A');
  await page.locator('#heap-panel').scrollIntoViewIfNeeded();
  await page.locator('#heap-panel').screenshot({ path: artifact('heap-at-a-tie.png') });

  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');  // the Move button
  p = await panel(page);
  assert.equal(p.move, 'Move 3 of 5');
  // Enter on a move in the list shows it.
  await page.locator('#heap-moves li button').nth(4).focus();
  await page.keyboard.press('Enter');
  p = await panel(page);
  assert.match(p.text, /The new top is \(2,3:1\), the next edge the heap gives; 3 other entries weigh the same/);

  // Closed, the panel does no work; opened again, it shows the current step.
  await page.click('#heap-panel > summary');
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => document.body.dataset.step === '2');
  await page.click('#heap-panel > summary');
  p = await panel(page, 2);
  assert.equal(p.title, 'Pop 2: (2,3:1) comes out');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a big heap: the top levels and the sift\'s path are drawn, the array folds and scrolls', async () => {
  const triples = [];
  for (let i = 0; i < 600; i++) triples.push(i % 200, (i * 7 + 1) % 200, i % 5);
  const value = '200,' + triples.join(',');
  const page = await B.open(browser, url(value, 'step=3'));
  await panel(page, 3);
  // So many slots start folded away, their count on the fold; unfolded,
  // the array is filled at the step shown.
  assert.equal(await page.$eval('#heap-array-box', (d) => d.open), false);
  assert.equal(await page.$$eval('#heap-array li', (l) => l.length), 0);
  assert.equal(await page.textContent('#heap-array-title'), 'The heap as an array (597 slots)');
  await page.click('#heap-array-box > summary');
  await page.waitForFunction(() => document.querySelectorAll('#heap-array li').length === 597);
  // The top four levels are asked for, whatever the window holds.
  for (;;) {
    const levels = Number(await page.getAttribute('#heap-tree', 'data-levels'));
    if (levels === H.TOP_LEVELS) break;
    await page.click(levels < H.TOP_LEVELS ? '#heap-levels-more' : '#heap-levels-fewer');
    await page.waitForFunction((n) => document.getElementById('heap-tree').dataset.levels !== n, String(levels));
  }
  let p = await panel(page, 3);
  assert.equal(p.array.length, 597);
  const pop = model(value, 3);
  // The top four levels (15 slots) and the path of the last move.
  const slots = H.frameSlots(pop.frames.at(-1));
  assert.deepEqual(p.nodes.map((n) => Number(n.under.split(' ')[0])), slots);
  assert.ok(p.nodes.length < 40, p.nodes.length + ' nodes drawn');
  assert.ok(p.pathLinks >= 8, 'the path runs to the bottom');
  const scroll = await page.$eval('#heap-array', (e) => [e.scrollHeight, e.clientHeight]);
  assert.ok(scroll[0] > scroll[1] * 5, 'the array is a scrolled list');
  // The move where the hole reaches the bottom: its slot is in view.
  await page.locator('#heap-moves li button', { hasText: 'has reached the bottom' }).click();
  p = await panel(page);
  const inView = await page.$eval('#heap-array', (list) => {
    const li = list.querySelector('li.hole');
    const top = li.offsetTop - list.offsetTop;
    return top >= list.scrollTop && top + li.offsetHeight <= list.scrollTop + list.clientHeight;
  });
  assert.ok(inView, 'the hole\'s slot is scrolled into view');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('375 px wide: the panel fits and stays readable', async () => {
  const page = await browser.newPage({ viewport: { width: 375, height: 800 } });
  page.problems = [];
  page.on('pageerror', (err) => page.problems.push('pageerror: ' + err.message));
  await page.goto(url(TIES, 'step=1'));
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  // A narrow page shows one view at a time.
  await page.click('#views [data-view="heap"]');
  await panel(page, 1);
  const sizes = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    tree: document.getElementById('heap-tree').getBoundingClientRect().width,
    font: document.querySelector('#heap-tree .label').getBoundingClientRect().height,
  }));
  assert.ok(sizes.page <= 375, 'no sideways scrolling: ' + sizes.page);
  assert.ok(sizes.tree > 250, 'the tree takes the width: ' + sizes.tree);
  assert.ok(sizes.font >= 8, 'labels at least 8 px high: ' + sizes.font);
  for (const id of ['#heap-prev', '#heap-next']) {
    const box = await page.locator(id).boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 375, id + ' on screen');
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Runs in the page: what the drawn tree breaks, in CSS pixels: a text
// under 12 px, or a line that runs through a text's box.
function treeFaults() {
  const tree = document.getElementById('heap-tree');
  const scale = tree.getBoundingClientRect().width / tree.viewBox.baseVal.width;
  const faults = [];
  // The slots' words are HTML in the drawing (each in its span), the empty
  // heap's an SVG text.
  const boxes = Array.from(tree.querySelectorAll('text, .words span'), (t) => {
    const size = parseFloat(getComputedStyle(t).fontSize) * scale;
    if (size < 12) faults.push('"' + t.textContent + '" is ' + size.toFixed(1) + ' px');
    const r = t.getBoundingClientRect();
    return { text: t.textContent, x1: r.left, y1: r.top, x2: r.right, y2: r.bottom };
  });
  // The part of the segment inside the box, clipped edge by edge.
  function crosses(a, b, r) {
    let t0 = 0;
    let t1 = 1;
    const d = { x: b.x - a.x, y: b.y - a.y };
    for (const [p, q] of [[-d.x, a.x - r.x1], [d.x, r.x2 - a.x], [-d.y, a.y - r.y1], [d.y, r.y2 - a.y]]) {
      if (p === 0) {
        if (q < 0) return false;
      } else if (p < 0) {
        t0 = Math.max(t0, q / p);
      } else {
        t1 = Math.min(t1, q / p);
      }
    }
    return t1 - t0 > 1e-6;
  }
  const m = tree.getScreenCTM();
  const at = (x, y) => ({ x: m.a * x + m.c * y + m.e, y: m.b * x + m.d * y + m.f });
  for (const line of tree.querySelectorAll('line')) {
    const g = (k) => line[k].baseVal.value;
    const a = at(g('x1'), g('y1'));
    const b = at(g('x2'), g('y2'));
    for (const r of boxes) {
      if (crosses(a, b, r)) faults.push('a ' + line.getAttribute('class') + ' crosses "' + r.text + '"');
    }
  }
  return faults;
}

test('no line of the tree crosses a label, and no text is under 12 px', async () => {
  const big = [];
  for (let i = 0; i < 900; i++) big.push(i % 300, (i * 7 + 1) % 300, i % 9);
  const cases = [['ties', TIES, [0, 1, 2, 3]], ['sample', SAMPLE, [0, 1, 2, 3]],
    ['300 vertices', '300,' + big.join(','), [0, 1, 5]]];
  for (const width of [1280, 375]) {
    const page = await browser.newPage({ viewport: { width, height: 800 } });
    for (const [name, value, steps] of cases) {
      await page.goto(url(value));
      await page.waitForFunction(() => document.body.dataset.state === 'ready');
      if (width < 600) await page.click('#views [data-view="heap"]');
      for (const k of steps) {
        await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
        await panel(page, k);
        // Every move of the step, from the first.
        const moves = await page.locator('#heap-moves li').count();
        for (let f = 0; f < moves; f++) {
          await page.locator('#heap-moves li button').nth(f).click();
          await page.waitForFunction((s) => document.getElementById('heap-panel').dataset.shown.endsWith(':' + s),
            String(f));
          assert.deepEqual(await page.evaluate(treeFaults), [], name + ' at ' + width + ' px, step ' + k +
            ', move ' + (f + 1));
        }
      }
    }
    await page.close();
  }
});

test('a directed graph, which is not replayed, has no heap panel', async () => {
  const page = await B.open(browser, url(TIES));
  await panel(page, 0);
  await page.goto(B.fileBase(B.VIEWER_DIR) + '?d&w&graph=3,0,1,1,1,2,2');
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(await page.locator('#heap-box').isVisible(), false);
  assert.equal(await page.locator('#heap-tree g.node').count(), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('axe finds no accessibility fault in the panel', async () => {
  const page = await B.open(browser, url(TIES, 'step=1'));
  await panel(page, 1);
  await page.click('#heap-prev');
  assert.deepEqual(page.problems, []);
  // Evaluated by the test, not loaded by the page: the page's script policy
  // lets only its own files run (and it refuses axe's reading of the style
  // sheet, which the page's problems would show).
  await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  const faults = await page.evaluate(() =>
    window.axe.run('#heap-box').then((r) => r.violations.map((v) => v.id + ': ' + v.help)));
  assert.deepEqual(faults, []);
  await page.close();
});

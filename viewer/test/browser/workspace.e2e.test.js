'use strict';
// The workspace's layout in headless Chromium, measured from the boxes on
// the page: at each window size, in the light and the dark scheme, in the
// replay (with the heap, or the union-find or why the tree is minimum in
// its place) and in practice,
// at every step of the sample and of a tie graph of
// 20 vertices, what the learner needs is on screen together, whole (not
// cut by a box that scrolls) and with no box over another. A wide window
// shows it all; a narrow one the control bar, the step's sentence and one
// view at a time. Nothing scrolls sideways. A picture of every layout goes
// to the artefacts.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const B = require('../support/browser.js');

const SAMPLE = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';

// 20 vertices on a ring with chords, weights 1 to 3: ties everywhere.
function tieGraph() {
  const t = [];
  for (let v = 0; v < 20; v++) t.push(v, (v + 1) % 20, 1 + (v % 3), v, (v + 7) % 20, 1 + ((v * 2) % 3));
  return 'u&w&graph=20,' + t.join(',');
}

const GRAPHS = [['sample', SAMPLE], ['ties20', tieGraph()]];
const WIDE = [[1280, 800], [1366, 768], [1440, 900]];
const NARROW = [375, 800];

// What must be on screen, by selector; `top` marks a box of which only the
// top needs to show (a list that goes on below the window).
const WIDE_REPLAY = ['#replay .controls', '#step-text', '#drawing', '#code-panel .code-line.current',
  '#heap-text', '#heap-tree g.node', { sel: '#side', top: true }];
const WIDE_PRACTICE = ['#step-text', '#drawing', '#code-panel .code-line.current',
  '#practice-prompt', '#practice-answer', { sel: '#side', top: true }];
// The union-find in the heap's column, once its switch is pressed.
const WIDE_UF = ['#replay .controls', '#step-text', '#drawing', '#code-panel .code-line.current',
  '#uf-text', '#uf-forest g.node', { sel: '#side', top: true }];
// Why the tree is minimum in the heap's column: the count and the step's
// cut or cycle (a long sentence: its top).
const WIDE_PROOF = ['#replay .controls', '#step-text', '#drawing', '#code-panel .code-line.current',
  '#mst-count-text', { sel: '#proof-text', top: true }, { sel: '#side', top: true }];
const VIEWS = {
  drawing: ['#drawing'],
  heap: ['#heap-text', '#heap-tree g.node'],
  uf: ['#uf-text', '#uf-forest g.node'],
  proof: ['#mst-count-text', { sel: '#proof-text', top: true }],
  code: ['#code-panel .code-line.current'],
  steps: [{ sel: '#side', top: true }],
};
const NARROW_BAR = ['#replay .controls', '#step-text'];

// Runs in the page: for each wanted box, the part of it that shows (cut
// by the window and by every box around it that clips), and whether that
// is all of it (or, for `top`, its first 40 px).
function measure(wanted) {
  function shown(el) {
    let r = el.getBoundingClientRect();
    let box = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    const whole = Object.assign({}, box);
    for (let p = el.parentElement; p; p = p.parentElement) {
      const s = getComputedStyle(p);
      if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
      r = p.getBoundingClientRect();
      box = { left: Math.max(box.left, r.left), top: Math.max(box.top, r.top),
        right: Math.min(box.right, r.right), bottom: Math.min(box.bottom, r.bottom) };
    }
    box = { left: Math.max(box.left, 0), top: Math.max(box.top, 0),
      right: Math.min(box.right, innerWidth), bottom: Math.min(box.bottom, innerHeight) };
    return { whole, box };
  }
  return wanted.map((w) => {
    const el = document.querySelector(w.sel);
    if (!el) return { sel: w.sel, missing: true };
    const { whole, box } = shown(el);
    const need = w.top ? Math.min(whole.bottom, whole.top + 40) : whole.bottom;
    const ok = whole.bottom > whole.top && box.left <= whole.left + 0.5 && box.right >= whole.right - 0.5 &&
      box.top <= whole.top + 0.5 && box.bottom >= need - 0.5;
    return { sel: w.sel, ok, whole, box: { left: box.left, top: box.top, right: box.right,
      bottom: w.top ? need : box.bottom } };
  });
}

function check(boxes, where) {
  for (const b of boxes) {
    assert.ok(!b.missing, where + ': ' + b.sel + ' is on the page');
    assert.ok(b.ok, where + ': ' + b.sel + ' is whole on screen: ' + JSON.stringify(b));
  }
  for (let i = 0; i < boxes.length; i++) {
    for (let j = i + 1; j < boxes.length; j++) {
      const a = boxes[i].box;
      const c = boxes[j].box;
      const overlap = Math.min(a.right, c.right) - Math.max(a.left, c.left) > 0.5 &&
        Math.min(a.bottom, c.bottom) - Math.max(a.top, c.top) > 0.5;
      assert.ok(!overlap, where + ': ' + boxes[i].sel + ' and ' + boxes[j].sel + ' do not overlap');
    }
  }
}

const want = (list) => list.map((w) => (typeof w === 'string' ? { sel: w } : w));

let browser;

test.before(async () => {
  browser = await B.launch();
});

test.after(async () => {
  if (browser) await browser.close();
});

async function openAt(query, size, scheme, practice) {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?' + query + (practice ? '&practice' : ''),
    { viewport: { width: size[0], height: size[1] }, colorScheme: scheme });
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  return page;
}

// Waits until the page shows step k: the replay, the heap and the code
// (or the union-find or why minimum, when it shows in the heap's place).
async function atStep(page, k) {
  await page.waitForFunction((n) => {
    const view = document.body.dataset.view;
    const id = { uf: 'uf-panel', proof: 'proof' }[view || ''] || 'heap-panel';
    return document.body.dataset.step === String(n) &&
      (document.getElementById(id).dataset.shown || '').startsWith(n + ':');
  }, k);
}

// In practice, answers the pop of step k as the program made it.
async function answer(page, step, k) {
  await page.selectOption('#practice-edge', String(step.edge.index));
  await page.click(step.chosen ? '#practice-taken' : '#practice-skipped');
  await page.waitForFunction((n) => document.body.dataset.step === String(n), k + 1);
}

async function noSidewaysScroll(page, where) {
  const w = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
  assert.ok(w[0] <= w[1], where + ': nothing wider than the window (' + w[0] + ' > ' + w[1] + ')');
}

for (const scheme of ['light', 'dark']) {
  for (const [name, query] of GRAPHS) {
    const graph = L.parseQuery(query).graph;
    const steps = R.replay(graph).steps;

    test(name + ', ' + scheme + ', wide windows: the lab is on screen at every step', async () => {
      for (const size of WIDE) {
        for (const mode of ['replay', 'practice', 'union-find', 'why']) {
          const practice = mode === 'practice';
          const page = await openAt(query, size, scheme, practice);
          if (mode === 'union-find') await page.click('#uf-show');
          if (mode === 'why') await page.click('#uf-show-proof');
          const where = (k) => name + ' ' + size.join('x') + ' ' + mode + ' step ' + k;
          for (let k = 0; k <= steps.length; k++) {
            if (practice) {
              if (k > 0) await answer(page, steps[k - 1], k - 1);
              await page.waitForFunction((n) => document.body.dataset.step === String(n), k);
              const list = k < steps.length ? WIDE_PRACTICE
                : WIDE_PRACTICE.filter((s) => s !== '#practice-answer');
              check(await page.evaluate(measure, want(list)), where(k));
            } else {
              await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
              await atStep(page, k);
              const list = { replay: WIDE_REPLAY, 'union-find': WIDE_UF, why: WIDE_PROOF }[mode];
              check(await page.evaluate(measure, want(list)), where(k));
            }
            if (k === 1) {
              await noSidewaysScroll(page, where(k));
              await B.screenshot(page, 'workspace-' + name + '-' + size.join('x') + '-' +
                mode + '-' + scheme, { fullPage: false });
            }
          }
          assert.deepEqual(page.problems, []);
          await page.close();
        }
      }
    });

    test(name + ', ' + scheme + ', 375 px: the bar, the sentence and each view', async () => {
      for (const practice of [false, true]) {
        const page = await openAt(query, NARROW, scheme, practice);
        const views = Object.keys(VIEWS).filter((v) => !(practice && ['heap', 'uf', 'proof'].includes(v)));
        // The first screen: the drawing starts near the top.
        const top = await page.evaluate(() => document.getElementById('drawing').getBoundingClientRect().top);
        assert.ok(top < 300, 'the drawing starts at ' + top);
        for (let k = 0; k <= steps.length; k++) {
          if (practice && k > 0) {
            await page.click('#views [data-view="drawing"]');
            await answer(page, steps[k - 1], k - 1);
          }
          if (!practice) {
            await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
            await page.waitForFunction((n) => document.body.dataset.step === String(n), k);
          }
          for (const view of views) {
            await page.click('#views [data-view="' + view + '"]');
            if (['heap', 'uf', 'proof'].includes(view)) await atStep(page, k);
            let list = (practice ? ['#step-text'] : NARROW_BAR).concat(VIEWS[view]);
            if (practice && view === 'drawing' && k < steps.length) list = list.concat(['#practice-answer']);
            const where = name + ' 375 ' + (practice ? 'practice' : 'replay') + ' step ' + k + ' ' + view;
            check(await page.evaluate(measure, want(list)), where);
            if (k === 1) {
              await noSidewaysScroll(page, where);
              await B.screenshot(page, 'workspace-' + name + '-375-' + (practice ? 'practice' : 'replay') +
                '-' + view + '-' + scheme, { fullPage: false });
            }
          }
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    });
  }
}

// A narrow window opens on the drawing alone, the view chosen stays through
// the replay's moves and a new graph, and a practice has no heap view.
test('at 375 px one view shows from the start, and stays as the page changes', async () => {
  const page = await openAt(SAMPLE, NARROW, 'light', false);
  const view = () => page.evaluate(() => [document.body.dataset.view,
    ['#drawing', '#heap-box', '#code-panel', '#side'].filter((s) => {
      const el = document.querySelector(s);
      return el && el.getClientRects().length > 0;
    })]);
  assert.deepEqual(await view(), ['drawing', ['#drawing']]);
  await page.click('#views [data-view="code"]');
  await page.evaluate(() => window.Kruskal.viewer.goTo(2));
  await page.waitForFunction(() => document.body.dataset.step === '2');
  assert.deepEqual(await view(), ['code', ['#code-panel']]);
  await page.click('#views [data-view="heap"]');
  await page.evaluate(() => window.Kruskal.Page.update({ practising: true }));
  assert.deepEqual(await view(), ['drawing', ['#drawing']]);
  assert.deepEqual(page.problems, []);
  await page.close();
});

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
const { measure, check, want } = require('../support/onscreen.js');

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

// The panels beside the drawing scroll what a step changed into view in the
// frame that lays the step out, so each measure below first lets the page
// paint (B.settled): what it measures is what the learner sees.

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
              await B.settled(page);
              check(await page.evaluate(measure, want(list)), where(k));
            } else {
              await page.evaluate((n) => window.Kruskal.viewer.goTo(n), k);
              await atStep(page, k);
              const list = { replay: WIDE_REPLAY, 'union-find': WIDE_UF, why: WIDE_PROOF }[mode];
              await B.settled(page);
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
            await B.settled(page);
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

// Draw mode in a wide window: the bar stays on one line, the editor's
// status says its whole sentence on screen, and the drawing keeps most of
// the window's height.
test('draw mode in wide windows: one line of bar, the whole status, a tall drawing', async () => {
  for (const scheme of ['light', 'dark']) {
    for (const size of WIDE) {
      const page = await openAt(SAMPLE, size, scheme, false);
      await page.click('#edit-mode');
      await page.waitForFunction(() => document.body.dataset.draw === 'on' &&
        document.getElementById('edit-status').textContent !== '');
      const where = 'draw mode ' + size.join('x') + ' ' + scheme;
      await B.settled(page);
      check(await page.evaluate(measure, want(['#replay .controls', '#step-text', '#drawing', '#edit-status',
        '#editor .controls'])), where);
      const m = await page.evaluate(() => {
        const bar = Array.from(document.querySelectorAll('#replay .controls > *'))
          .filter((el) => el.getClientRects().length > 0).map((el) => el.getBoundingClientRect());
        const status = document.getElementById('edit-status');
        return { rows: new Set(bar.map((r) => Math.round(r.top + r.height / 2))).size,
          drawing: document.getElementById('drawing').getBoundingClientRect().height,
          cut: status.scrollHeight > status.clientHeight + 1 };
      });
      assert.equal(m.rows, 1, where + ': the bar is one line');
      assert.ok(m.drawing >= size[1] / 2, where + ': the drawing is ' + m.drawing + ' px high');
      assert.ok(!m.cut, where + ': the status line shows all of its sentence');
      await noSidewaysScroll(page, where);
      await B.screenshot(page, 'workspace-draw-' + size.join('x') + '-' + scheme, { fullPage: false });
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  }
});

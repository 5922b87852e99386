'use strict';
// The code panel in headless Chromium: the line of each step marked by a
// marker and aria-current, its values and the union-find's sentences as
// lessons/code.js gives them, kept up at every step by buttons and keys, at a
// phone's width too, and with no accessibility fault that axe finds. It
// keeps pictures of the panel: code-panel.png (the last step of the test
// graph) and code-panel-375px.png (a skip that compresses two paths).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const C = require('../../lessons/code.js');

// Two groups of four joined on a tie, a skip that compresses two paths, a
// self-loop, and a merge where the first argument's group is the smaller.
const VALUE = '9,2,8,99,8,5,10,1,1,9,7,3,8,0,4,7,4,6,6,6,7,5,4,5,4,0,2,3,2,3,2,0,1,1';
const run = R.replay(L.parseGraphValue(VALUE, 'graph link', false).graph);

// A picture of the panel alone, kept with the other screenshots.
async function shootPanel(page, name) {
  const dir = process.env.VIEWER_ARTIFACTS || path.join(os.tmpdir(), 'kruskal-viewer-artifacts');
  fs.mkdirSync(dir, { recursive: true });
  await page.locator('#code-panel').screenshot({ path: path.join(dir, name + '.png') });
}

const { browser, server } = B.session();

// What the panel shows: the marked lines, the values and the sentences.
async function panel(page) {
  return page.evaluate(() => {
    const root = document.getElementById('code-panel');
    const lines = Array.from(root.querySelectorAll('.code-line'), (li) => ({
      id: li.dataset.line,
      mark: li.querySelector('.code-mark').textContent,
      current: li.getAttribute('aria-current'),
      comment: li.querySelector('.code-comment') ? li.querySelector('.code-comment').textContent : '',
    }));
    return {
      visible: root.offsetParent !== null,
      lines,
      values: Array.from(root.querySelectorAll('.code-values > div'),
        (d) => [d.querySelector('dt').textContent, d.querySelector('dd').textContent]),
      unionFind: Array.from(root.querySelectorAll('.code-uf li'), (li) => li.textContent),
      end: root.querySelector('.code-end').textContent,
    };
  });
}

// The panel against the pure texts of step k.
function assertStep(shown, k) {
  const want = C.codeStep(run, k);
  assert.ok(shown.visible, 'the panel is shown');
  const current = shown.lines.filter((l) => l.current !== null);
  assert.deepEqual(current.map((l) => [l.id, l.current, l.mark]),
    [[want.current, 'step', '\u25B6']], 'step ' + k + ': one current line, marked');
  for (const l of shown.lines) {
    if (l.id !== want.current) {
      assert.equal(l.mark, want.ran.includes(l.id) ? '\u2022' : '', 'step ' + k + ', ' + l.id);
    }
    // The comments say what this step did: the test's which way it went.
    const line = C.LINES.find((x) => x.id === l.id);
    const comment = want.comments[l.id] || line.comment;
    assert.equal(l.comment, comment ? '// ' + comment : '', 'step ' + k + ', ' + l.id);
  }
  assert.deepEqual(shown.values, want.values.map((v) => [v.name, v.value]), 'step ' + k);
  assert.deepEqual(shown.unionFind, want.unionFind, 'step ' + k);
  assert.equal(shown.end, want.end || '', 'step ' + k);
}

async function step(page) {
  return Number(await page.getAttribute('body', 'data-step'));
}

test('the panel follows every step, by button and by key', async () => {
  const page = await B.open(browser, server.base + '?u&w&graph=' + VALUE);
  assertStep(await panel(page), 0);
  const last = run.steps.length;
  for (let k = 1; k <= last; k++) {
    if (k % 2 === 1) await page.click('#step-next');
    else await page.keyboard.press('ArrowRight');
    assert.equal(await step(page), k);
    assertStep(await panel(page), k);
    if (k === last) await B.screenshot(page, 'code-panel-page');
  }
  await shootPanel(page, 'code-panel');
  // Back to the start with Home, and to a linked step.
  await page.keyboard.press('Home');
  assertStep(await panel(page), 0);
  await page.goto(server.base + '?u&w&graph=' + VALUE + '#step=8');
  await page.waitForFunction(() => document.body.dataset.step === '8');
  assertStep(await panel(page), 8);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the panel is reached and used from the keyboard, opened from file://', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + '?u&w&graph=' + VALUE);
  // Tab from the top of the page until the focus is inside the panel.
  let inside = false;
  for (let i = 0; i < 40 && !inside; i++) {
    await page.keyboard.press('Tab');
    inside = await page.evaluate(() =>
      document.getElementById('code-panel').contains(document.activeElement));
  }
  assert.ok(inside, 'Tab reaches the code panel');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  assert.equal(await step(page), 2, 'the arrows step the replay from inside the panel');
  assertStep(await panel(page), 2);
  // Enter on its button closes the panel; steps taken meanwhile show once
  // it is open again.
  const toggle = page.locator('#code-panel .code-toggle');
  assert.ok(await toggle.evaluate((b) => b === document.activeElement));
  await page.keyboard.press('Enter');
  assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
  assert.equal(await page.locator('#code-body').isVisible(), false);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
  assertStep(await panel(page), 3);
  // Space presses the button too, and does not start playing.
  await page.keyboard.press(' ');
  assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
  assert.equal(await page.locator('#play').innerText(), '\u25B6 Play');
  await page.keyboard.press(' ');
  assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
  assert.equal(await step(page), 3);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('at 375 px wide the panel fits and stays readable', async () => {
  const page = await B.open(browser, server.base + '?u&w&graph=' + VALUE + '#step=8');
  await page.setViewportSize({ width: 375, height: 800 });
  // A narrow page shows one view at a time.
  await page.click('#views [data-view="code"]');
  const fit = await page.evaluate(() => {
    const root = document.getElementById('code-panel');
    const box = root.getBoundingClientRect();
    return { right: box.right, overflow: root.scrollWidth - root.clientWidth };
  });
  assert.ok(fit.right <= 375, 'the panel ends inside the screen: ' + fit.right);
  assert.ok(fit.overflow <= 0, 'nothing in the panel sticks out');
  assertStep(await panel(page), 8);
  await shootPanel(page, 'code-panel-375px');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('axe finds no accessibility fault in the panel', async () => {
  const page = await B.open(browser, server.base + '?u&w&graph=' + VALUE + '#step=10');
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  // Evaluated by the test, not loaded by the page: the page's script policy
  // lets only its own files run.
  await page.evaluate(axe);
  const result = await page.evaluate(() =>
    window.axe.run('#code-panel').then((r) => r.violations.map((v) => v.id + ': ' + v.help)));
  assert.deepEqual(result, []);
  await page.close();
});

test('a directed graph, which is not replayed, has no code panel', async () => {
  const page = await B.open(browser, server.base + '?u&w&graph=' + VALUE);
  assert.ok(await page.locator('#code-panel').isVisible());
  await page.goto(server.base + '?d&w&graph=3,0,1,1,1,2,2');
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(await page.locator('#code-panel').isVisible(), false);
  assert.equal(await page.locator('#code-panel .code-uf li').count(), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});


// Beside the drawing the code panel and the box of the pops and groups
// scroll by themselves: after each step, walked by its button, what the
// step changed shows inside them, whole. In the code panel the current
// line, why the loop ends, the total (and, where the window leaves room for
// it, the union-find's first sentence); beside it the joined group's row
// for a step that joins two, and the pop itself for one that skips.
const TWELVE = '?random=3&vertices=12&edges=20';
const FOLDS = [
  [[1280, 800], '?example=sample', ['line', 'end', 'total', 'sentence', 'group', 'pop']],
  [[1280, 800], TWELVE, ['line', 'end', 'total', 'group', 'pop']],
  [[1366, 768], TWELVE, ['line', 'end', 'total', 'group', 'pop']],
  [[1440, 900], TWELVE, ['line', 'end', 'total', 'group', 'pop']],
];
test('what a step changes shows inside the panels that scroll beside the drawing', async () => {
  for (const [[width, height], query, wanted] of FOLDS) {
    const page = await B.open(browser, server.base + query, { viewport: { width, height } });
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    const last = await page.evaluate(() => window.Kruskal.Page.ctx.run.steps.length);
    for (let k = 0; k <= last; k++) {
      if (k > 0) await page.click('#step-next');
      // The parts, measured in a frame after which two more changed no
      // scroll position: whether each shows whole (cut by every box round
      // it and by the window), or null where the step has none.
      const seen = await B.until(page, (n) => new Promise((resolve) => {
        if (document.body.dataset.step !== String(n)) return resolve(false);
        const where = () => [document.getElementById('code-panel').scrollTop,
          document.getElementById('side').scrollTop, document.getElementById('pops').scrollTop].join();
        const first = where();
        requestAnimationFrame(() => requestAnimationFrame(() => {
          if (where() !== first) return resolve(false);
          const whole = (e) => {
            if (!e) return null;
            const r = e.getBoundingClientRect();
            if (r.height === 0) return null;
            let top = r.top;
            let bottom = r.bottom;
            for (let p = e.parentElement; p; p = p.parentElement) {
              if (getComputedStyle(p).overflowY === 'visible') continue;
              const q = p.getBoundingClientRect();
              top = Math.max(top, q.top);
              bottom = Math.min(bottom, q.bottom);
            }
            return top <= r.top + 0.5 && Math.min(bottom, innerHeight) >= r.bottom - 0.5;
          };
          const ctx = window.Kruskal.Page.ctx;
          const step = ctx.run.steps[n - 1];
          const code = document.getElementById('code-panel');
          const total = Array.from(code.querySelectorAll('.code-values > div'))
            .find((d) => d.querySelector('dt').textContent === 'total');
          const rows = Array.from(document.querySelectorAll('#groups tbody tr'));
          resolve({
            line: whole(code.querySelector('.code-line.current')),
            end: whole(code.querySelector('.code-end:not([hidden])')),
            total: whole(total),
            sentence: whole(code.querySelector('.code-uf li')),
            group: step && step.chosen
              ? whole(rows.find((tr) => tr.cells[0].textContent === String(step.root))) : null,
            pop: step && !step.chosen ? whole(document.querySelector('#pops li.current')) : null
          });
        }));
      }), k, 'step ' + k + ' laid out');
      for (const part of wanted) {
        assert.notEqual(seen[part], false, query + ' at ' + width + 'x' + height + ', step ' + k +
          ': the ' + part + ' shows ' + JSON.stringify(seen));
      }
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

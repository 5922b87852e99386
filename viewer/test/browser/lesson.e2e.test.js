'use strict';
// The first lesson in headless Chromium: walked from the keyboard to its
// end, each step pointing at its part of the page while the replay shows
// the step the lesson names; left with Escape and opened again where it was
// left; opened from the first screen; axe-core clean in every lesson state,
// light and dark, and nothing wider than a phone.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const X = require('../../core/examples.js');
const Lesson = require('../../lessons/lesson.js');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

const { browser, server } = B.session();

// The lesson the page should give on an example.
function expected(id) {
  const r = L.parseGraphValue(X.byId(id).graph, 'graph link', false);
  return Lesson.lesson(r.graph, R.replay(r.graph)).steps;
}

async function axeViolations(page) {
  await page.evaluate(AXE);
  const result = await page.evaluate((tags) => window.axe.run(document,
    { runOnly: { type: 'tag', values: tags } }), RULES);
  return result.violations.flatMap((v) => v.nodes.map((n) =>
    v.id + ': ' + n.target.join(' ') + ' \u2014 ' + n.failureSummary));
}

// What the lesson shows: its heading, text, the replay's step, where its
// ring and box are and what the ring should surround.
async function shown(page) {
  return page.evaluate(() => {
    const box = document.getElementById('lesson-box');
    const ring = document.querySelector('.lesson-ring');
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    return {
      open: !box.hidden,
      id: box.dataset.step,
      side: box.dataset.side,
      title: document.getElementById('lesson-title').textContent,
      text: document.getElementById('lesson-text').textContent,
      live: document.getElementById('lesson-text').getAttribute('aria-live'),
      replayStep: Number(document.body.dataset.step),
      ring: ring.hidden ? null : rect(ring),
      tag: ring.textContent,
      box: rect(box),
      focus: document.activeElement && document.activeElement.id,
      view: { width: document.documentElement.clientWidth, height: window.innerHeight },
      scrollWidth: document.documentElement.scrollWidth,
      cycle: window.Kruskal.viewer.cy().elements('.lesson-cycle').map((e) => e.id()).sort()
    };
  });
}

const SELECTORS = { drawing: '#drawing', cycle: '#drawing', controls: '#replay .controls',
  heap: '#heap-tree', code: '#code-panel .code-line.current', groups: '#groups' };

// Waits until the ring is round the part (a part may take a frame or two to
// settle its size, as the heap does when its view comes on a phone, or
// move when a part before it does). It must hold in two frames running,
// with the part in the same place and of the same size in both; what the
// test then measures is that settled frame: the ring, the part, the box
// and the window.
async function ringed(page, target) {
  return B.until(page, (sel) => new Promise((resolve) => {
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    // The part of a part that shows: cut by the boxes round it that
    // clip and by the window; null when none of it shows.
    const seen = (e) => {
      if (!e || e.closest('[hidden]')) return null;
      const r = rect(e);
      for (let p = e.parentElement; p && p !== document.body; p = p.parentElement) {
        const css = getComputedStyle(p);
        if (css.overflowX === 'visible' && css.overflowY === 'visible') continue;
        const q = rect(p);
        r.left = Math.max(r.left, q.left);
        r.top = Math.max(r.top, q.top);
        r.right = Math.min(r.right, q.right);
        r.bottom = Math.min(r.bottom, q.bottom);
      }
      r.left = Math.max(r.left, 0);
      r.top = Math.max(r.top, 0);
      r.right = Math.min(r.right, document.documentElement.clientWidth);
      r.bottom = Math.min(r.bottom, window.innerHeight);
      return r.right > r.left && r.bottom > r.top ? r : null;
    };
    const boxes = () => {
      const ring = document.querySelector('.lesson-ring');
      const t = document.querySelector(sel);
      if (!ring || ring.hidden || !t) return null;
      return { ring: rect(ring), target: rect(t), box: rect(document.getElementById('lesson-box')),
        side: document.getElementById('lesson-box').dataset.side,
        tag: rect(document.querySelector('.lesson-tag')),
        // What the step is read by, as far as it shows.
        read: {
          sentence: seen(document.getElementById('step-text')),
          line: seen(document.querySelector('#code-panel .code-line.current')),
          comment: seen(document.querySelector('#code-panel .code-line[data-line="test"] .code-comment'))
        },
        view: { width: document.documentElement.clientWidth, height: window.innerHeight } };
    };
    const holds = (r) => r !== null && r.ring.left <= r.target.left && r.ring.top <= r.target.top &&
      r.ring.right >= r.target.right && r.ring.bottom >= r.target.bottom;
    const first = boxes();
    if (!holds(first)) return resolve(false);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const then = boxes();
      const same = then !== null && ['ring', 'target', 'box'].every((k) =>
        ['left', 'top', 'right', 'bottom'].every((e) => then[k][e] === first[k][e]));
      resolve(holds(then) && same ? then : false);
    }));
  }), SELECTORS[target], 'the ring round ' + target);
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Checks the step the lesson shows against the pure lesson's step i.
async function checkStep(page, steps, i, where) {
  const want = steps[i];
  const at = await ringed(page, want.target);
  const s = await shown(page);
  assert.equal(s.open, true, where);
  assert.equal(s.title, Lesson.heading(steps, i), where);
  assert.equal(s.text, want.text, where);
  assert.equal(s.live, 'polite');
  assert.equal(s.replayStep, want.replayStep, where + ': the replay shows the step the text names');
  assert.equal(s.tag, 'Lesson ' + (i + 1) + '/' + steps.length, where);
  // The ring surrounds its target, in view; the box is in view and beside it.
  const t = at.target;
  assert.ok(at.ring.left <= t.left && at.ring.top <= t.top && at.ring.right >= t.right &&
    at.ring.bottom >= t.bottom, where + ': the ring surrounds ' + want.target);
  assert.ok(at.box.left >= 0 && at.box.right <= at.view.width && at.box.top >= 0 &&
    at.box.bottom <= at.view.height, where + ': the box is in view ' + JSON.stringify(at.box));
  assert.ok(t.bottom > 0 && t.top < at.view.height, where + ': the target is in view');
  if (at.side !== 'over') assert.ok(!overlap(at.box, t), where + ': the box covers ' + want.target);
  assert.equal(s.scrollWidth, s.view.width, where + ': nothing wider than the window');
  // The cycle step marks the cycle's edges and vertices on the drawing.
  const cycle = want.cycle ? want.cycle.edges.map((e) => 'e' + e.index)
    .concat([...new Set(want.cycle.vertices)].map((v) => 'v' + v)).sort() : [];
  assert.deepEqual(s.cycle, cycle, where);
  return s;
}

for (const [scheme, width] of [['light', 1280], ['dark', 375]]) {
  test('the lesson walked from the keyboard, ' + scheme + ' at ' + width + ' px, axe-clean at each step',
    async () => {
      const steps = expected('loop-and-pair');
      assert.ok(steps.some((s) => s.id === 'cycle'));
      const page = await B.open(browser, server.base + '?example=loop-and-pair&lesson',
        { viewport: { width, height: 800 }, colorScheme: scheme });
      await page.waitForSelector('#lesson-box:not([hidden])');
      // The focus is in the box, on Next: Enter walks the lesson.
      assert.equal((await shown(page)).focus, 'lesson-next');
      for (let i = 0; i < steps.length; i++) {
        await checkStep(page, steps, i, scheme + ' step ' + (i + 1));
        assert.deepEqual(await axeViolations(page), [], scheme + ' step ' + (i + 1));
        await B.screenshot(page, 'lesson-' + width + '-' + scheme + '-' + (i + 1) + '-' + steps[i].id);
        if (i < steps.length - 1) {
          await page.keyboard.press(i % 2 ? 'Enter' : 'ArrowRight');
          await page.waitForFunction((n) => document.getElementById('lesson-title')
            .textContent.startsWith('Lesson, step ' + n + ' '), i + 2);
        }
      }
      // Back from the keyboard: the left arrow in the box walks back, not the replay.
      await page.keyboard.press('ArrowLeft');
      await checkStep(page, steps, steps.length - 2, 'back');
      await page.keyboard.press('ArrowRight');
      // The last Next is Finish, which ends the lesson and gives the focus to
      // the lesson button by the replay (in its bar; on a phone, under the
      // drawing, for the bar has no room).
      assert.equal(await page.textContent('#lesson-next'), 'Finish');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#lesson-box', { state: 'hidden' });
      assert.equal((await shown(page)).focus, width > 800 ? 'lesson-start' : 'lesson-start-narrow');
      assert.equal((await shown(page)).ring, null);
      assert.deepEqual((await shown(page)).cycle, []);
      assert.deepEqual(await axeViolations(page), [], 'after the lesson');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
}

test('Escape leaves at any step, and the lesson opens again where it was left', async () => {
  const steps = expected('loop-and-pair');
  const page = await B.open(browser, server.base + '?example=loop-and-pair&lesson#step=2');
  await page.waitForSelector('#lesson-box:not([hidden])');
  await checkStep(page, steps, 0, 'opened by the address');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await checkStep(page, steps, 2, 'third step');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#lesson-box', { state: 'hidden' });
  // The address no longer asks for it, so a reload does not start it again;
  // the replay stays where the lesson left it.
  assert.equal(await page.evaluate(() => window.location.search), '?example=loop-and-pair');
  assert.equal(Number(await page.getAttribute('body', 'data-step')), steps[2].replayStep);
  // Outside the lesson the arrows move the replay again.
  await page.click('h1');
  await page.keyboard.press('ArrowRight');
  assert.equal(Number(await page.getAttribute('body', 'data-step')), steps[2].replayStep + 1);
  // Opened again from the keyboard, by the button beside the controls; a
  // playing replay stops, for the lesson moves it.
  await page.click('#play');
  await page.focus('#lesson-start');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#lesson-box:not([hidden])');
  await checkStep(page, steps, 2, 'opened again');
  assert.equal((await shown(page)).focus, 'lesson-next');
  assert.equal(await page.textContent('#play'), '\u25B6 Play');
  await B.settled(page);
  assert.equal(Number(await page.getAttribute('body', 'data-step')), steps[2].replayStep);
  // Leave, the button in the box, ends it too; the lesson closes with a new graph.
  await page.click('#lesson-leave');
  await page.waitForSelector('#lesson-box', { state: 'hidden' });
  await page.click('#lesson-start');
  await page.waitForSelector('#lesson-box:not([hidden])');
  await page.selectOption('#example-pick', 'sample');
  await page.click('#example-open');
  await page.waitForFunction(() => /example=sample/.test(window.location.search));
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal((await shown(page)).open, false);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the first screen opens the lesson on the sample, which skips no edge', async () => {
  const steps = expected('sample');
  assert.deepEqual(steps.map((s) => s.id), ['method', 'controls', 'heap', 'code', 'groups', 'end']);
  const page = await B.open(browser, server.base);
  assert.equal(await page.getAttribute('body', 'data-state'), 'empty');
  await page.focus('#intro-lesson');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#lesson-box:not([hidden])');
  assert.match(await page.evaluate(() => window.location.search), /^\?example=sample&lesson$/);
  for (let i = 0; i < steps.length; i++) {
    await checkStep(page, steps, i, 'sample step ' + (i + 1));
    await page.keyboard.press('Enter');
  }
  await page.waitForSelector('#lesson-box', { state: 'hidden' });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a short cycle on a large drawing is seen close up while its step shows', async () => {
  // Seeded: its first skipped edge closes a cycle of four vertices in one
  // corner of a drawing of sixty.
  const page = await B.open(browser, server.base + '?random=5&vertices=60&edges=90&lesson',
    { viewport: { width: 1280, height: 800 } });
  await page.waitForSelector('#lesson-box:not([hidden])');
  const view = () => page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    return { zoom: cy.zoom(), pan: cy.pan() };
  });
  const before = await view();
  while (await page.getAttribute('#lesson-box', 'data-step') !== 'cycle') await page.click('#lesson-next');
  const close = await view();
  assert.ok(close.zoom > 2 * before.zoom, JSON.stringify([before, close]));
  // The marks are as wide on the screen as on a small drawing.
  const width = await page.evaluate(() => {
    const cy = window.Kruskal.viewer.cy();
    return parseFloat(cy.nodes('.lesson-cycle')[0].style('outline-width')) * cy.zoom();
  });
  assert.ok(width >= 4 && width <= 8, 'the ring is ' + width + ' px on the screen');
  await page.click('#lesson-next');
  assert.deepEqual(await view(), before, 'the drawing goes back after the step');
  // Shown again and again, the cycle's step adds nothing to the drawing's style sheet.
  const rules = () => page.evaluate(() => window.Kruskal.viewer.cy().style().length);
  await page.click('#lesson-back');
  await page.waitForFunction(() => document.getElementById('lesson-box').dataset.step === 'cycle');
  const once = await rules();
  for (let i = 0; i < 3; i++) {
    await page.click('#lesson-next');
    await page.click('#lesson-back');
    await page.waitForFunction(() => document.getElementById('lesson-box').dataset.step === 'cycle');
  }
  assert.equal(await rules(), once);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('practice keeps the lesson out: it would show the answers', async () => {
  const page = await B.open(browser, server.base + '?example=sample&practice&lesson');
  await page.waitForFunction(() => document.body.dataset.mode === 'practice');
  await B.settled(page);
  assert.equal((await shown(page)).open, false);
  assert.equal(await page.locator('.lesson-start:visible').count(), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a lesson left at its last step opens there again; finished, it starts again', async () => {
  const steps = expected('loop-and-pair');
  const last = steps.length - 1;
  const page = await B.open(browser, server.base + '?example=loop-and-pair&lesson');
  await page.waitForSelector('#lesson-box:not([hidden])');
  for (let i = 0; i < last; i++) await page.click('#lesson-next');
  await checkStep(page, steps, last, 'the last step');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#lesson-box', { state: 'hidden' });
  await page.click('#lesson-start');
  await page.waitForSelector('#lesson-box:not([hidden])');
  await checkStep(page, steps, last, 'left at the last step, opened again');
  await page.click('#lesson-next');
  await page.waitForSelector('#lesson-box', { state: 'hidden' });
  await page.click('#lesson-start');
  await page.waitForSelector('#lesson-box:not([hidden])');
  await checkStep(page, steps, 0, 'finished, opened again');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a window made narrow mid-lesson shows the step\u2019s part in its view, and the box in the window', async () => {
  const steps = expected('loop-and-pair');
  const page = await B.open(browser, server.base + '?example=loop-and-pair&lesson',
    { viewport: { width: 1280, height: 800 } });
  await page.waitForSelector('#lesson-box:not([hidden])');
  for (const target of ['heap', 'code', 'groups']) {
    const i = steps.findIndex((s) => s.target === target);
    while (await page.getAttribute('#lesson-box', 'data-step') !== steps[i].id) await page.click('#lesson-next');
    await page.setViewportSize({ width: 1280, height: 800 });
    await checkStep(page, steps, i, target + ' at 1280 px');
    await page.setViewportSize({ width: 375, height: 800 });
    await checkStep(page, steps, i, target + ' after a resize to 375 px');
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Every step of three graphs (the sample, one that skips a self-loop and a
// repeated pair, and one of twelve vertices) at the window sizes a learner
// has: the box covers neither the part it points at nor what the step is
// read by (the step's sentence, the code's current line and the comment
// that says why an edge is kept or skipped), and the ring's tag does not
// sit on the sentence.
const GRAPHS = [['sample', '?example=sample'], ['loop-and-pair', '?example=loop-and-pair'],
  ['twelve vertices', '?random=3&vertices=12&edges=20']];
const SIZES = [[1280, 800], [1366, 768], [1440, 900], [375, 800]];
for (const [name, query] of GRAPHS) {
  test('the lesson on ' + name + ' leaves its part and the step\u2019s sentence, line and comment clear',
    async () => {
      for (const [width, height] of SIZES) {
        const page = await B.open(browser, server.base + query + '&lesson',
          { viewport: { width, height } });
        await page.waitForSelector('#lesson-box:not([hidden])');
        const count = await page.evaluate(() => Number(/of (\d+)/.exec(
          document.getElementById('lesson-title').textContent)[1]));
        for (let i = 0; i < count; i++) {
          const id = await page.getAttribute('#lesson-box', 'data-step');
          const where = name + ' at ' + width + 'x' + height + ', step ' + (i + 1) + ' (' + id + ')';
          const target = { method: 'drawing', end: 'drawing' }[id] || id;
          const at = await ringed(page, target);
          if (at.side !== 'over') assert.ok(!overlap(at.box, at.target), where + ': the box covers its part');
          for (const [part, r] of Object.entries(at.read)) {
            if (r && !(part === 'line' && target === 'code')) {
              assert.ok(!overlap(at.box, r), where + ': the box covers the ' + part + ' ' +
                JSON.stringify([at.box, r]));
            }
          }
          if (at.read.sentence) {
            assert.ok(!overlap(at.tag, at.read.sentence), where + ': the tag sits on the sentence ' +
              JSON.stringify([at.tag, at.read.sentence]));
          }
          if (i < count - 1) {
            await page.click('#lesson-next');
            await page.waitForFunction((n) => document.getElementById('lesson-title')
              .textContent.startsWith('Lesson, step ' + n + ' '), i + 2);
          }
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    });
}

'use strict';
// Practice and the examples menu in headless Chromium: a practice run with
// a right answer picked on the drawing, a tie and a wrong one picked with
// the keyboard, the score and the exercise link; what practice hides; the
// panel at 375 px; opening an example and a seeded random graph, and the
// random graph's link reopening the same graph. Practice at every level:
// each level's questions answered as the replay says and tried again, the
// tree built by clicking its edges, the levels chosen and kept by the
// exercise's link, and the mistake a practice's answers show named.
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const Text = require('../../core/text.js');
const X = require('../../core/examples.js');
const Lv = require('../../lessons/levels.js');
const Mis = require('../../lessons/misconceptions.js');
const A = require('../../core/address.js');
const B = require('../support/browser.js');

const { browser, server } = B.session();

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

// Clicks the drawn edge (a,b) a third of the way along it, clear of its
// weight label.
async function clickEdge(page, a, b) {
  await page.locator('#drawing').scrollIntoViewIfNeeded();
  // The drawing learns of a scroll from its event, which comes with the
  // next frame.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const at = await page.evaluate(([x, y]) => {
    const cy = window.Kruskal.viewer.cy();
    const e = cy.edges().filter((d) => d.source().id() === 'v' + x && d.target().id() === 'v' + y)[0];
    const s = e.source().renderedPosition();
    const t = e.target().renderedPosition();
    const box = cy.container().getBoundingClientRect();
    return { x: box.left + s.x + (t.x - s.x) / 3, y: box.top + s.y + (t.y - s.y) / 3 };
  }, [a, b]);
  await page.mouse.click(at.x, at.y);
}

// Moves the focused list of edges with the arrow keys until it shows `form`.
async function chooseByKeyboard(page, form) {
  await page.focus('#practice-edge');
  const labels = await page.locator('#practice-edge option').allInnerTexts();
  const want = labels.findIndex((t) => t.startsWith(form));
  assert.ok(want > 0, form + ' is offered');
  const now = await page.locator('#practice-edge').evaluate((s) => s.selectedIndex);
  for (let i = now; i < want; i++) await page.keyboard.press('ArrowDown');
  assert.ok((await page.locator('#practice-edge option:checked').innerText()).startsWith(form));
}

async function answered(page, n) {
  await page.waitForFunction((k) => document.body.dataset.practiceAnswered === String(k), n);
}

async function visible(page, selector) {
  return page.locator(selector).first().isVisible();
}

test('a practice run with one right, one tie and one wrong answer', async () => {
  const page = await B.open(browser, server.base + '?example=ties&practice#step=3');
  const run = R.replay(graphOf(X.byId('ties').graph));
  assert.deepEqual(run.steps.map((s) => Text.edgeForm(s.edge)),
    ['(2,0:1)', '(4,3:1)', '(2,4:1)', '(3,2:2)', '(1,0:2)']);
  assert.equal(await page.getAttribute('body', 'data-mode'), 'practice');
  assert.match(await B.text(page, '#practice-prompt'), /^Pop 1 of 5: which edge/);
  // What would tell the next pop is not on show.
  for (const hidden of ['#pops', '#next', '#step-next', '#verdict', '#edges', '#heap-box',
    '#editor']) {
    assert.equal(await visible(page, hidden), false, hidden + ' is hidden');
  }
  assert.equal(await page.evaluate(() => window.Kruskal.viewer.cy().edges('.tree').length), 0);
  assert.equal(await page.isDisabled('#practice-taken'), true, 'no answer before a pick');
  // The replay's keys do not move it on ahead of the answers.
  await page.locator('body').press('ArrowRight');
  await page.locator('body').press('End');
  await page.locator('body').press('d');
  assert.equal(await page.getAttribute('body', 'data-step'), '0');
  assert.equal(await page.getAttribute('#edit-mode', 'aria-pressed'), 'false', 'no draw mode in practice');

  // Pop 1, the heap's own, picked on the drawing.
  await clickEdge(page, 2, 0);
  await page.waitForFunction(() => document.getElementById('practice-edge').value !== '');
  assert.equal(await page.locator('#practice-edge option:checked').innerText(), '(2,0:1)  (#2)');
  assert.equal(await page.evaluate(() => window.Kruskal.viewer.cy().edges('.picked').length), 1);
  await page.click('#practice-taken');
  await answered(page, 1);
  assert.equal(await page.getAttribute('#practice-verdict', 'class'), 'right');
  assert.match(await page.textContent('#practice-verdict'),
    /^\u2713 Pop 1, you said \(2,0:1\), taken\. Right\. The heap gives \(2,0:1\) next/);
  // The replay now shows that pop, and only that one.
  assert.equal(await page.getAttribute('body', 'data-step'), '1');
  assert.equal(await page.evaluate(() => window.Kruskal.viewer.cy().edges('.picked').length), 0);

  // Pop 2: an edge as light as the heap's, with the keyboard only.
  await chooseByKeyboard(page, '(2,4:1)');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-taken');
  await page.keyboard.press('Enter');
  await answered(page, 2);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-edge',
    'the keyboard goes on from the list');
  assert.equal(await page.getAttribute('#practice-verdict', 'class'), 'tie');
  const tie = await page.textContent('#practice-verdict');
  assert.match(tie, /^\u2248 Pop 2, you said \(2,4:1\), taken\. Tie: right weight, other edge\./);
  assert.ok(tie.includes('(4,3:1) is at the top of the heap, index 0; yours is at index'), tie);
  assert.ok(tie.includes('Pop 1 took out (2,0:1) and refilled the top'), tie);
  await B.screenshot(page, 'practice-verdict-tie');

  // Pop 3: heavier than an edge still queued. The page waits with a hint
  // that does not give the answer away, and shows it when asked.
  await chooseByKeyboard(page, '(1,0:2)');
  await page.click('#practice-taken');
  await answered(page, 3);
  await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
  assert.equal(await page.getAttribute('#practice-verdict', 'class'), 'wrong');
  assert.equal(await page.textContent('#practice-verdict'), '\u2717 Pop 3, you said (1,0:2), taken. ' +
    'Wrong: not the edge the heap gives next. An edge lighter than (1,0:2) is still in the heap.');
  assert.equal(await page.getAttribute('body', 'data-step'), '2', 'the page waits');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-again');
  assert.equal(await page.isDisabled('#practice-edge'), true, 'no new pick while the page waits');
  assert.equal(await visible(page, '#practice-score'), false, 'no score before the end');
  await page.click('#practice-show');
  await page.waitForFunction(() => document.body.dataset.step === '3');
  assert.ok((await page.textContent('#practice-verdict')).includes(
    '(1,0:2) is not the lightest edge left: (2,4:1) weighs 1, less than 2, and is still queued'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-edge');
  // A popped edge cannot be picked again.
  await clickEdge(page, 2, 0);
  await page.waitForFunction(() => document.getElementById('practice-note').textContent !== '');
  assert.match(await B.text(page, '#practice-note'), /^\(2,0:1\) is no longer queued: pop 1 took it out/);
  assert.equal(await page.isDisabled('#practice-taken'), true);

  // Pops 4 and 5, right: a skip and a take.
  await chooseByKeyboard(page, '(3,2:2)');
  await page.click('#practice-skipped');
  await answered(page, 4);
  await chooseByKeyboard(page, '(1,0:2)');
  await page.click('#practice-taken');
  await answered(page, 5);
  assert.equal(await B.text(page, '#practice-score'),
    'Score: 3 right, 1 tie (right weight, other edge), 1 wrong, 5 answered of 5 pops.');
  // The score is said once: the closing line tells what the run built.
  assert.equal(await B.text(page, '#practice-final'),
    'Finished: the tree is complete, 4 edges of total weight 5.');
  assert.equal(await page.isDisabled('#practice-edge'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-link');
  assert.deepEqual(await page.locator('#practice-history li').evaluateAll((li) => li.map((x) => x.className)),
    ['right', 'tie', 'wrong', 'right', 'right']);
  assert.deepEqual(page.problems, []);

  // The link reopens the same exercise, from the start.
  const href = await page.getAttribute('#practice-link', 'href');
  assert.equal(href, '?example=ties&practice');
  const again = await B.open(browser, server.base + href);
  assert.equal(await again.getAttribute('body', 'data-mode'), 'practice');
  assert.equal(await again.getAttribute('body', 'data-practice-answered'), '0');
  assert.equal(await again.getAttribute('#practice-leave', 'href'), '?example=ties');
  await again.close();
  await page.close();
});

test('a wrong answer tried again, and weights alike in six digits told apart', async () => {
  const sample = '?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10&practice';
  const page = await B.open(browser, server.base + sample);
  // Pop 1: a heavier edge, then the heap's own on a second try, by keyboard.
  await chooseByKeyboard(page, '(0,1:10)');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
  await page.keyboard.press('Enter'); // Try again, which has the focus
  await page.waitForFunction(() => !document.body.dataset.practiceWaiting);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-edge');
  assert.equal(await page.getAttribute('body', 'data-step'), '0');
  await chooseByKeyboard(page, '(2,3:8)');
  await page.click('#practice-taken');
  await page.waitForFunction(() => document.body.dataset.step === '1');
  assert.match(await B.text(page, '#practice-verdict'), /^\u2713 Pop 1, try 2, you said \(2,3:8\), taken\. Right\./);
  for (const form of ['(0,1:10)', '(3,1:11)']) {
    await chooseByKeyboard(page, form);
    await page.click('#practice-taken');
  }
  await answered(page, 3);
  assert.deepEqual(await page.locator('#practice-history li').allTextContents(), [
    '\u2717 (0,1:10) taken \u2014 wrong',
    '\u2713 (2,3:8) taken \u2014 right (try 2); the heap gave (2,3:8), chosen',
    '\u2713 (0,1:10) taken \u2014 right; the heap gave (0,1:10), chosen',
    '\u2713 (3,1:11) taken \u2014 right; the heap gave (3,1:11), chosen']);
  // The score goes by the first tries.
  assert.equal(await B.text(page, '#practice-score'), 'Score: 2 right, 0 ties (right weight, ' +
    'other edge), 1 wrong, 3 answered of 3 pops; 1 wrong answer put right on another try.');

  // Weights that print alike in six digits are given in full in the list.
  await page.goto(server.base + '?example=fine-weights&practice');
  await page.waitForFunction(() => document.body.dataset.mode === 'practice');
  assert.deepEqual(await page.locator('#practice-edge option').allInnerTexts(), ['pick an edge\u2026',
    '(0,2:1)  weight 1.0000003  (#1)', '(1,2:1)  weight 1.0000002  (#2)', '(0,1:1)  weight 1.0000001  (#3)']);
  assert.match(await B.text(page, '#practice-fine'), /print alike in six digits but differ/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('practice on a narrow screen and from a pasted input', async () => {
  const page = await B.open(browser, server.base);
  await page.setViewportSize({ width: 375, height: 800 });
  await page.fill('#paste-text', '3 0 1 5 1 2 5 0 2 5 -1 -1 -1');
  await page.click('#paste-draw');
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  const href = await page.getAttribute('#practice-start', 'href');
  assert.equal(href, '?input=' + encodeURIComponent('3 0 1 5 1 2 5 0 2 5 -1 -1 -1') + '&practice');
  await page.click('#practice-start');
  await page.waitForFunction(() => document.body.dataset.mode === 'practice');
  assert.match(await B.text(page, '#practice-prompt'), /^Pop 1 of 2/);
  // Nothing sticks out sideways, and the answer controls fit the width.
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 375));
  for (const id of ['#practice-edge', '#practice-taken', '#practice-skipped']) {
    const box = await page.locator(id).boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 375, id + ' fits');
  }
  await page.selectOption('#practice-edge', { label: '(0,1:5)  (#3)' });
  await page.click('#practice-taken');
  await answered(page, 1);
  assert.equal(await page.getAttribute('#practice-verdict', 'class'), 'tie');
  await B.screenshot(page, 'practice-verdict-375');
  // A practice offers no lesson, at this width or after a resize.
  for (const width of [375, 1280, 375]) {
    await page.setViewportSize({ width, height: 800 });
    await B.settled(page);
    for (const id of ['#lesson-start', '#lesson-start-narrow']) {
      assert.equal(await page.isVisible(id), false, id + ' at ' + width);
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('opening an example and a seeded random graph', async () => {
  const page = await B.open(browser, server.base);
  assert.equal(await page.getAttribute('body', 'data-state'), 'empty');
  const titles = await page.locator('#example-pick option').allInnerTexts();
  assert.deepEqual(titles, X.EXAMPLES.map((e) => e.title));

  // An example, from the menu.
  await page.selectOption('#example-pick', 'forest');
  await Promise.all([page.waitForURL(/\?example=forest$/), page.click('#example-open')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(await B.text(page, '#exercise-about'),
    X.byId('forest').title + '. ' + X.byId('forest').about);
  let drawn = await B.drawing(page);
  assert.equal(drawn.nodes.length, 7);
  assert.equal(drawn.edges.length, 5);
  assert.equal(await page.getAttribute('body', 'data-mode'), null);
  assert.equal(await visible(page, '#heap-box'), true, 'the heap panel shows outside practice');
  assert.equal(await visible(page, '#edit-mode'), true, 'and so does the editor\'s switch');
  assert.equal(await page.inputValue('#example-pick'), 'forest');

  // The example given as the program's input goes through its reader.
  await page.selectOption('#example-pick', 'fine-weights');
  await Promise.all([page.waitForURL(/\?example=fine-weights$/), page.click('#example-open')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.match(await B.text(page, '#from-input'), /Read as the program.s input/);
  // Its weights are read exactly, so the replay takes what the program takes.
  await page.evaluate(() => window.Kruskal.viewer.goTo(2));
  assert.deepEqual(await page.locator('#pops li').allTextContents(),
    ['(0,1:1) \u2014 chosen', '(1,2:1) \u2014 chosen']);
  // The address takes the step once the steps pause.
  await page.waitForURL(/example=fine-weights#step=2$/);

  // A random graph from the form: a bad setting is refused in place.
  await page.fill('#random-seed', '42');
  await page.fill('#random-vertices', '8');
  await page.fill('#random-edges', '40');
  await page.click('#random-make');
  assert.match(await B.text(page, '#random-error'), /With 8 vertices the number of edges must be from 0 to 28/);
  assert.match(page.url(), /example=fine-weights#step=2$/);
  await page.fill('#random-edges', '12');
  await page.fill('#random-min', '1');
  await page.fill('#random-max', '9');
  await page.check('#random-ties');
  const params = { seed: 42, vertices: 8, edges: 12, min: 1, max: 9, ties: true };
  const address = A.write({ source: { kind: 'random', params } });
  await Promise.all([page.waitForURL((u) => u.search === address), page.click('#random-make')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(new URL(page.url()).hash, '', 'the old step stays behind');
  drawn = await B.drawing(page);
  const want = graphOf(X.randomGraph(params).value);
  const form = (e) => e.a + ',' + e.b + ':' + e.label;
  assert.deepEqual(drawn.edges.map(form), want.edges.map(form));
  assert.match(await B.text(page, '#exercise-about'), /^Random graph, seed 42\. 8 vertices, 12 edges/);
  // The form shows the settings of the graph it made.
  assert.equal(await page.inputValue('#random-seed'), '42');
  assert.equal(await page.inputValue('#random-max'), '9');

  // Its address reopens the same graph, drawn the same way.
  const again = await B.open(browser, page.url());
  assert.deepEqual(await B.drawing(again), drawn);
  await again.close();

  // A new seed, opened for practice.
  await page.click('#random-new-seed');
  const seed = await page.inputValue('#random-seed');
  assert.match(seed, /^\d+$/);
  await page.check('#open-practice');
  await Promise.all([page.waitForURL(/&practice$/), page.click('#random-make')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.equal(new URL(page.url()).search,
    A.write({ source: { kind: 'random', params: Object.assign({}, params, { seed: Number(seed) }) },
      practice: true }));
  assert.equal(await page.getAttribute('body', 'data-mode'), 'practice');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('addresses that cannot be practised on say why', async () => {
  let page = await B.open(browser, server.base + '?random=7&vertices=3&edges=9&practice');
  assert.equal(await page.getAttribute('body', 'data-state'), 'error');
  assert.match(await B.text(page, '#message'),
    /^This random graph cannot be made: With 3 vertices the number of edges must be from 0 to 3/);
  await page.close();
  // A program's two links, opened for practice: the tree stays out of it.
  const sample = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
  page = await B.open(browser, server.base + '?' + sample + '&practice#tree=4,2,3,8,0,1,10,3,1,11');
  assert.equal(await page.getAttribute('body', 'data-mode'), 'practice');
  assert.equal(await page.evaluate(() => window.Kruskal.viewer.cy().edges('.tree').length), 0);
  assert.equal(await page.getAttribute('#practice-link', 'href'), '?' + sample + '&practice');
  await page.close();
  page = await B.open(browser, server.base + '?d&w&graph=2,0,1,1&practice');
  assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
  assert.match(await B.text(page, '#practice-prompt'), /^This graph is directed/);
  assert.equal(await visible(page, '#practice-answer'), false);
  // It says only why, beside the drawing, which keeps its room.
  for (const sel of ['#practice-levels-box', '#practice .hint', '#practice-history']) {
    assert.equal(await visible(page, sel), false, sel);
  }
  await B.settled(page);
  const boxes = await page.evaluate(() => ['drawing', 'practice'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width };
  }));
  assert.ok(boxes[0].width > 400, 'the drawing is ' + boxes[0].width + ' px wide');
  assert.ok(boxes[0].right <= boxes[1].left || boxes[0].bottom <= boxes[1].top, 'the two boxes apart');
  assert.deepEqual(page.problems, []);
  await page.close();
});

const { questionsOf, asked, give, answerAll } = require('../support/practice.js');

const LEVELS = ['pop', 'sift', 'find', 'merge'];

test('every level asked pop by pop, graded as the replay says, each with Try again', async () => {
  const { graph, run, questions } = questionsOf('ties', LEVELS);
  const page = await B.open(browser, server.base + '?example=ties&practice&levels=pop,sift,find,merge',
    { viewport: { width: 1280, height: 800 } });
  assert.equal(await page.getAttribute('body', 'data-practice-levels'), 'pop sift find merge');
  // The groups would answer the lookups: they are hidden, and so is the heap.
  for (const hidden of ['#groups', '#singles', '#heap-box', '#pops', '#next']) {
    assert.equal(await visible(page, hidden), false, hidden + ' is hidden');
  }
  assert.deepEqual([...new Set(questions.map((q) => q.level))].sort(), LEVELS.slice().sort());
  // The levels stay open: the panel's box scrolls.
  await page.click('#practice-levels-box > summary');
  let wrongOnce = new Set();
  for (const q of questions) {
    await asked(page, q);
    // The replay shows the state before the pop until its questions are answered.
    assert.equal(await page.getAttribute('body', 'data-step'), String(q.pop), q.id);
    assert.equal(await B.text(page, '#practice-prompt'), q.prompt);
    const other = q.level === 'pop' ? { edge: q.right.edge, call: q.right.call === 'taken' ? 'skipped' : 'taken' }
      : (q.options.find((o) => o.value !== q.right) || { value: null }).value;
    // The first question of each level is answered wrong first, then tried again.
    if (!wrongOnce.has(q.level) && other !== null) {
      wrongOnce.add(q.level);
      await give(page, q, other);
      await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
      assert.equal(await page.getAttribute('#practice-verdict', 'class'), 'wrong');
      const verdict = (await B.text(page, '#practice-verdict')).replace(/\s+/g, ' ');
      assert.equal(verdict, '\u2717 ' + (q.level === 'pop' ? 'Pop ' + (q.pop + 1) + ', you said '
        : Lv.questionName(q) + ': you said ') + Lv.answerText(graph, q, other) + '. ' +
        Lv.gradeOne(graph, run, q, other).head + ' ' + Lv.gradeOne(graph, run, q, other).hint);
      // The hint gives nothing away: not the program's answer.
      if (q.level === 'sift') assert.ok(!verdict.includes(Lv.answerText(graph, q, q.right)), verdict);
      // The verdict's buttons are in view, in the panel's own scrolled box.
      assert.ok(await page.evaluate(() => {
        const box = document.getElementById('practice').getBoundingClientRect();
        const b = document.getElementById('practice-again').getBoundingClientRect();
        return b.top >= box.top && b.bottom <= box.bottom && b.bottom <= window.innerHeight;
      }), 'Try again is in view');
      if (q.level === 'find' || q.level === 'merge') {
        assert.equal(await visible(page, '#practice-uf'), true);
        assert.equal(await page.locator('#practice-uf tr').count(), 3);
      }
      if (q.level === 'sift') await B.screenshot(page, 'practice-level-sift-wrong');
      if (q.level === 'find') await B.screenshot(page, 'practice-level-find-wrong');
      await page.click('#practice-again');
      await page.waitForFunction(() => !document.body.dataset.practiceWaiting);
      assert.equal(await page.evaluate(() => document.activeElement.id),
        q.level === 'pop' ? 'practice-edge' : 'practice-choice');
    }
    await give(page, q, q.right);
  }
  await page.waitForFunction(() => document.body.dataset.practiceQuestion === 'done');
  assert.equal(await page.getAttribute('body', 'data-step'), String(run.steps.length));
  assert.equal(await B.text(page, '#practice-score'), 'Score: ' + (questions.length - 4) +
    ' right, 0 ties (right weight, other edge), 4 wrong, ' + questions.length + ' answered of ' +
    questions.length + ' questions; 4 wrong answers put right on another try.');
  // Four wrong answers of four kinds name no rule.
  assert.match(await B.text(page, '#practice-diagnosis'), /follow no one rule/);
  assert.equal(await page.getAttribute('#practice-link', 'href'),
    '?example=ties&practice&levels=pop,sift,find,merge');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the tree built by clicking its edges, ties accepted, a wrong edge tried again', async () => {
  const { questions } = questionsOf('ties', ['build']);
  const page = await B.open(browser, server.base + '?example=ties&practice&levels=build');
  assert.equal(await page.getAttribute('body', 'data-practice-levels'), 'build');
  assert.equal(await visible(page, '#practice-answer'), false, 'no pop question');
  // Pop 1: (4,3:1) is as light as the program's (2,0:1) and closes no cycle.
  await asked(page, questions[0]);
  await clickEdge(page, 4, 3);
  await page.waitForFunction(() => document.getElementById('practice-choice').value === '6');
  await page.click('#practice-check');
  await asked(page, questions[1]);
  assert.equal(await page.getAttribute('#practice-verdict', 'class'), 'tie');
  assert.match(await B.text(page, '#practice-verdict'), /^\u2248 Pop 1, the tree\u2019s next edge: you said \(4,3:1\)\. Tie: right weight, other edge\.\s\(4,3:1\) weighs exactly as much as \(2,0:1\) and closes no cycle/);
  // The program's edge went in: pop 2 gives (4,3:1). A heavier one is wrong.
  await clickEdge(page, 1, 0);
  await page.waitForFunction(() => document.getElementById('practice-choice').value === '2');
  await page.click('#practice-check');
  await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
  assert.match(await B.text(page, '#practice-verdict'), /Wrong\.\sAn edge lighter than \(1,0:2\) still closes no cycle\.$/);
  await B.screenshot(page, 'practice-level-build-wrong');
  await page.click('#practice-again');
  await clickEdge(page, 4, 3);
  await page.waitForFunction(() => document.getElementById('practice-choice').value === '6');
  await page.click('#practice-check');
  await asked(page, questions[2]);
  // Pop 3 by the keyboard: the list, then Check.
  await page.focus('#practice-choice');
  await page.selectOption('#practice-choice', '4');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-check');
  await page.keyboard.press('Enter');
  // The skipped pop 4 passes by itself: the last edge is asked at step 4.
  await asked(page, questions[3]);
  assert.equal(await page.getAttribute('body', 'data-step'), '4');
  await clickEdge(page, 2, 1);
  await page.waitForFunction(() => document.getElementById('practice-choice').value === '0');
  await page.click('#practice-check');
  await page.waitForFunction(() => document.body.dataset.practiceQuestion === 'done');
  assert.equal(await B.text(page, '#practice-score'), 'Score: 1 right, 2 ties (right weight, ' +
    'other edge), 1 wrong, 4 answered of 4 questions; 1 wrong answer put right on another try.');
  assert.equal(await page.evaluate(() => window.Kruskal.viewer.cy().edges('.chosen').length), 4);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the levels chosen in the panel, kept by the exercise\u2019s link', async () => {
  const page = await B.open(browser, server.base + '?example=sample&practice');
  assert.equal(await page.getAttribute('body', 'data-practice-levels'), 'pop');
  await page.click('#practice-levels-box > summary');
  assert.equal(await page.isChecked('#practice-level-pop'), true);
  await page.check('#practice-level-build');
  await page.check('#practice-level-sift');
  await page.check('#practice-level-merge');
  assert.equal(await page.getAttribute('#practice-levels-go', 'href'),
    '?example=sample&practice&levels=build,sift,merge');
  await page.check('#practice-level-none');
  await page.uncheck('#practice-level-merge');
  const href = await page.getAttribute('#practice-levels-go', 'href');
  assert.equal(href, '?example=sample&practice&levels=sift');
  await Promise.all([page.waitForURL((u) => u.search === href), page.click('#practice-levels-go')]);
  await page.waitForFunction(() => document.body.dataset.practiceLevels === 'sift');
  assert.equal(await page.getAttribute('#practice-link', 'href'), href);
  assert.equal(await visible(page, '#practice-ask'), true);
  // A name the page does not know is said, and left out.
  await page.goto(server.base + '?example=sample&practice&levels=sift,heap');
  await page.waitForFunction(() => document.body.dataset.practiceLevels === 'sift');
  assert.match(await B.text(page, '#practice-note'), /\u201cheap\u201d, which is not a level/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the mistake named at the end, with a link to the pop where it parts from the program', async () => {
  const rule = Mis.byName('The heavier child');
  const practice = questionsOf('sample', ['sift']);
  const questions = practice.questions;
  const chances = questions.filter((q) => rule.answer(q) !== null);
  assert.ok(chances.length >= 2, 'the sample gives the rule its chances');
  for (const scheme of ['light', 'dark']) {
    const page = await B.open(browser, server.base + '?example=sample&practice&levels=sift',
      { colorScheme: scheme, viewport: { width: 1280, height: 800 } });
    await answerAll(page, practice, (q) => (rule.answer(q) !== null ? rule.answer(q) : q.right));
    const text = await B.text(page, '#practice-diagnosis');
    assert.equal(text, 'What your answers show\n' + rule.name + '. ' + rule.about + ' ' +
      Mis.partText({ pop: chances[0].pop }));
    const link = page.locator('#practice-diagnosis a');
    assert.equal(await link.getAttribute('href'), '?example=sample#step=' + (chances[0].pop + 1));
    await B.screenshot(page, 'practice-diagnosis-1280-' + scheme);
    await page.setViewportSize({ width: 375, height: 800 });
    // Nothing sticks out sideways once the narrow layout has settled.
    await page.waitForFunction(() => document.documentElement.scrollWidth <= 375);
    await B.screenshot(page, 'practice-diagnosis-375-' + scheme);
    if (scheme === 'light') {
      await Promise.all([page.waitForURL(/#step=/), link.click()]);
      await page.waitForFunction((k) => document.body.dataset.step === String(k), chances[0].pop + 1);
      assert.equal(await page.getAttribute('body', 'data-mode'), null, 'out of practice');
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
  // Every answer right: the diagnosis says nothing.
  const page = await B.open(browser, server.base + '?example=sample&practice&levels=sift');
  await answerAll(page, practice, (q) => q.right);
  assert.equal(await visible(page, '#practice-diagnosis'), false);
  assert.equal(await page.locator('#practice-diagnosis').textContent(), '');
  await page.close();
});

'use strict';
// Exercises and results links in headless Chromium: an exercise's title,
// instructions and picture; a practice that survives a reload and starts
// again; the results link that shows the same finished practice wherever
// it opens, and a link changed by hand graded as it stands or refused; a
// set of graphs with a recipe that gives each learner their own seed; the
// teacher's form; axe in the new states, light and dark, and the keyboard.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const P = require('../../lessons/practice.js');
const B = require('../support/browser.js');

const { browser, server } = B.session();
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

async function axe(page) {
  await page.evaluate(AXE);
  const result = await page.evaluate((tags) => window.axe.run(document,
    { runOnly: { type: 'tag', values: tags } }), RULES);
  return result.violations.flatMap((v) => v.nodes.map((n) => v.id + ': ' + n.target.join(' ')));
}

// axe finds nothing on the page as it stands, in either scheme.
async function clean(page, what) {
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    assert.deepEqual(await axe(page), [], what + ', ' + scheme);
  }
  await page.emulateMedia({ colorScheme: 'light' });
}

// The graph the page shows and its replay, read from its graph link.
async function shown(page) {
  const value = await page.evaluate(() => window.Kruskal.Page.ctx.graph.value);
  const graph = L.parseGraphValue(value, 'graph link', false).graph;
  return { graph, run: R.replay(graph) };
}

async function answered(page) {
  return Number(await page.getAttribute('body', 'data-practice-answered'));
}

// Answers the next pop with edge `index` and `call`; waits until the page
// has taken it (a new line in the list of answers).
async function answer(page, index, call) {
  const lines = await page.locator('#practice-history li').count();
  await page.selectOption('#practice-edge', String(index));
  await page.click(call === 'taken' ? '#practice-taken' : '#practice-skipped');
  await page.waitForFunction((n) => document.querySelectorAll('#practice-history li').length > n, lines);
}

// The heap's own answer to pop k.
function rightOf(run, k) {
  return { index: run.steps[k].edge.index, call: run.steps[k].chosen ? 'taken' : 'skipped' };
}
const other = (call) => (call === 'taken' ? 'skipped' : 'taken');

// Answers every pop left right.
async function finish(page) {
  const { run } = await shown(page);
  const at = /^Pop (\d+) of/.exec(await B.text(page, '#practice-prompt'));
  for (let k = at ? Number(at[1]) - 1 : run.steps.length; k < run.steps.length; k++) {
    const r = rightOf(run, k);
    await answer(page, r.index, r.call);
  }
}

// What a finished practice shows: its score, closing line and list of answers.
async function finished(page) {
  return {
    score: await B.text(page, '#practice-score'),
    final: await B.text(page, '#practice-final'),
    history: await page.locator('#practice-history li').evaluateAll((li) =>
      li.map((x) => x.className + ' ' + x.textContent)),
  };
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state !== 'loading');
}

test('an exercise keeps its title, its picture and its practice through a reload', async () => {
  const places = [[0, 0], [400, 0], [400, 300], [0, 300]];
  const page = await B.open(browser, server.base + '?example=sample&title=Week%203&task=' +
    encodeURIComponent('Say which edge the heap gives, and why') + '&pos=' + places.join(',') + '&practice');
  assert.equal(await B.text(page, '#exercise-brief'), 'Week 3. Say which edge the heap gives, and why.');
  const where = async () => (await B.drawing(page)).nodes.map((n) => [n.x, n.y]);
  assert.deepEqual(await where(), places);
  const { run } = await shown(page);
  // Pop 1 right; pop 2 wrong, and waiting for another try.
  await answer(page, rightOf(run, 0).index, rightOf(run, 0).call);
  await answer(page, rightOf(run, 1).index, other(rightOf(run, 1).call));
  assert.equal(await page.getAttribute('body', 'data-practice-waiting'), 'retry');
  const before = await page.locator('#practice-history li').allTextContents();

  await reload(page);
  assert.deepEqual(await where(), places, 'the picture is the address\'s');
  assert.equal(await answered(page), 2);
  assert.equal(await page.getAttribute('body', 'data-practice-waiting'), 'retry');
  assert.deepEqual(await page.locator('#practice-history li').allTextContents(), before);
  assert.match(await B.text(page, '#practice-note'), /^Back where you were/);
  await page.click('#practice-again');
  await finish(page);
  const done = await finished(page);
  assert.match(done.score, /^Score: 2 right, 0 ties .*, 1 wrong, 3 answered of 3 pops; 1 wrong answer put right on another try\.$/);

  // Finished, a reload keeps it finished; "Start again" starts from the first pop.
  await reload(page);
  assert.deepEqual(await finished(page), done);
  assert.equal(await page.isVisible('#practice-result-link'), true);
  await clean(page, 'a finished practice with its results link');
  // The end's controls, one Tab after another.
  await page.focus('#practice-learner');
  const stops = [];
  for (let i = 0; i < 2; i++) {
    await page.keyboard.press('Tab');
    stops.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(stops, ['practice-result-link', 'practice-restart']);
  await page.locator('#practice-result').scrollIntoViewIfNeeded();
  await B.screenshot(page, 'practice-results-link', { fullPage: false });
  await page.click('#practice-restart');
  assert.equal(await answered(page), 0);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-edge');
  assert.equal(await page.locator('#practice-history li').count(), 0);
  assert.equal(await page.isVisible('#practice-result'), false);
  await reload(page);
  assert.equal(await answered(page), 0, 'started again, nothing is kept');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('"Link to this view" keeps a picture whose vertices were moved', async () => {
  const page = await B.open(browser, server.base + '?example=sample');
  assert.doesNotMatch(await page.getAttribute('#permalink', 'href'), /pos=/, 'a laid-out graph needs no places');
  await page.locator('#drawing').scrollIntoViewIfNeeded();
  await B.stableDrawing(page);
  const from = await page.evaluate(() => {
    const r = document.getElementById('drawing').getBoundingClientRect();
    const p = window.Kruskal.viewer.cy().getElementById('v0').renderedPosition();
    return { x: r.left + p.x, y: r.top + p.y };
  });
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 40, from.y + 30, { steps: 5 });
  await page.mouse.up();
  await page.waitForFunction(() => /pos=/.test(document.getElementById('permalink').getAttribute('href')));
  const picture = (await B.drawing(page)).nodes.map((n) => [Math.round(n.x), Math.round(n.y)]);
  const href = await page.getAttribute('#permalink', 'href');
  assert.equal(href, '?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10&pos=' + picture.join(','));
  const again = await B.open(browser, server.base + href);
  assert.deepEqual((await B.drawing(again)).nodes.map((n) => [n.x, n.y]), picture);
  assert.equal(await again.getAttribute('#permalink', 'href'), href);
  // Places that do not fit the graph are left aside, and the page says so.
  const wrong = await B.open(browser, server.base + '?example=sample&pos=1,2,3,4');
  assert.match(await B.text(wrong, '#warnings'), /places 2 vertices, and the graph has 4: the page lays them out itself/);
  assert.deepEqual([page.problems, again.problems, wrong.problems], [[], [], []]);
  await Promise.all([page.close(), again.close(), wrong.close()]);
});

test('a results link shows the same finished practice, graded again, wherever it opens', async () => {
  const page = await B.open(browser, server.base + '?example=ties&practice');
  const { graph, run } = await shown(page);
  // Pop 1 wrong, then right; pop 2 a tie; pop 3 wrong and shown; the rest right.
  await answer(page, rightOf(run, 0).index, other(rightOf(run, 0).call));
  await page.click('#practice-again');
  await answer(page, rightOf(run, 0).index, rightOf(run, 0).call);
  const tie = P.choices(graph, run, 1).find((e) => e.index !== run.steps[1].edge.index && e.weight === run.steps[1].edge.weight &&
    P.grade(graph, run, 1, e, 'taken').grade === 'tie');
  await answer(page, tie.index, 'taken');
  await answer(page, rightOf(run, 2).index, other(rightOf(run, 2).call));
  await page.click('#practice-show');
  await finish(page);
  await page.fill('#practice-learner', 'Zoë "Z" O\u2019Neil');
  const mine = await finished(page);
  const href = await page.getAttribute('#practice-result-link', 'href');
  assert.match(href, /^\?example=ties&practice&learner=Zo%C3%AB%20%22Z%22%20O%E2%80%99Neil&answers=1~/);
  assert.match(await B.text(page, '#practice-share'), /your own account of your answers, not a proof of who gave them/);

  // Opened elsewhere (another browser's storage), the same practice.
  const theirs = await B.open(browser, server.base + href);
  assert.deepEqual(await finished(theirs), mine);
  assert.equal(await B.text(theirs, '#practice-account'), 'A results link: Zoë "Z" O\u2019Neil\u2019s own account ' +
    'of their answers, graded again on this page from the graph and the answers. The link does not prove who gave them.');
  assert.equal(await theirs.isVisible('#practice-restart'), false);
  assert.equal(await theirs.isVisible('#practice-name'), false);
  assert.equal(await theirs.getAttribute('#practice-result-link', 'href'), href);
  assert.equal(await theirs.isDisabled('#practice-edge'), true);
  await clean(theirs, 'a results link opened');
  await B.screenshot(theirs, 'results-link');

  // Changed by hand: another queued edge for pop 1's first try is graded as it now stands.
  const answers = /answers=([^&]*)/.exec(href)[1];
  const first = /^1~p(\d+)([ts])/.exec(answers);
  const swap = P.choices(graph, run, 0).find((e) => e.index !== Number(first[1]) &&
    P.grade(graph, run, 0, e, first[2] === 't' ? 'taken' : 'skipped').grade === 'wrong');
  const changed = await B.open(browser, server.base + href.replace('answers=1~p' + first[1], 'answers=1~p' + swap.index));
  const now = await finished(changed);
  assert.equal(now.score, mine.score, 'still wrong at the first try');
  assert.notDeepEqual(now.history[0], mine.history[0]);
  assert.match(now.history[0], new RegExp('^wrong \u2717 ' + P.edgeName(graph, swap).replace(/[()]/g, '\\$&')));
  // An edge popped already cannot be an answer: refused, with no grade shown.
  const popped = run.steps[0].edge.index;
  const bad = href.replace(/_p\d+([ts])/, '_p' + popped + '$1');
  const refused = await B.open(browser, server.base + bad);
  assert.match(await B.text(refused, '#practice-account'), /answers, and they cannot be graded: These answers do not match the exercise: pop 2 names .*, which is not in the heap then\./);
  assert.equal(await refused.getAttribute('#practice-account', 'class'), 'error');
  assert.equal(await refused.isVisible('#practice-score'), false);
  assert.equal(await refused.isVisible('#practice-answer'), false);
  await clean(refused, 'a results link that does not match');
  assert.deepEqual([page.problems, theirs.problems, changed.problems, refused.problems], [[], [], [], []]);
  await Promise.all([page.close(), theirs.close(), changed.close(), refused.close()]);
});

test('a set of two graphs, the second a recipe: each learner their own seed, one results link', async () => {
  const set = '?item=' + encodeURIComponent('example=sample') + '&item=' +
    encodeURIComponent('random=each&vertices=5&edges=7&weights=1..4&ties=on') + '&title=Two&practice';
  const page = await B.open(browser, server.base + set);
  assert.equal(await B.text(page, '#exercise-brief'), 'Two \u2014 Graph 1 of 2.');
  await finish(page);
  assert.equal(await page.isVisible('#practice-share'), false, 'no results link before the set is done');
  assert.equal(await B.text(page, '#practice-next'), 'On to graph 2 of 2');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'practice-next');
  await Promise.all([page.waitForURL(/at=2/), page.keyboard.press('Enter')]);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  const seed = Number(/random%3Deach%26seed%3D(\d+)/.exec(page.url())[1]);
  assert.match(await B.text(page, '#exercise-brief'), new RegExp('^Two \u2014 Graph 2 of 2: your own random graph, seed ' + seed + '\\.$'));
  const value = (await shown(page)).graph.value;
  await reload(page);
  assert.equal((await shown(page)).graph.value, value, 'a reload keeps the seed');
  // Another learner draws another seed for the same set.
  const next = await B.open(browser, server.base + set.replace('&practice', '&practice&at=2'));
  assert.notEqual((await shown(next)).graph.value, value);
  await next.close();

  await finish(page);
  await page.fill('#practice-learner', 'Ana');
  const href = await page.getAttribute('#practice-result-link', 'href');
  assert.match(href, /&title=Two&practice&learner=Ana&answers=1~[^~]+~[^~]+$/);
  const mine = await finished(page);
  // The end of the set: each graph's score and the whole set's.
  const pops = (await shown(page)).run.steps.length;
  const setTable = (p) => p.locator('#practice-set-table tbody tr').evaluateAll((trs) =>
    trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
  const table = [['1', 'The sample graph', '3', '0', '0', '3'],
    ['2', 'seed ' + seed, String(pops), '0', '0', String(pops)],
    ['all', '2 graphs', String(3 + pops), '0', '0', String(3 + pops)]];
  assert.deepEqual(await setTable(page), table);
  assert.equal(await B.text(page, '#practice-set-total'), 'The whole set, 2 graphs: ' + (3 + pops) +
    ' right, 0 ties, 0 wrong of ' + (3 + pops) + ' questions; 100% right or a tie at the first try.');
  assert.deepEqual(await page.evaluate(() => window.Kruskal.Page.state.practiceScore),
    { right: 3 + pops, ties: 0, wrong: 0, answered: 3 + pops, total: 3 + pops, more: false });
  await clean(page, 'the end of a set with its score');
  for (const [width, scheme] of [[1280, 'light'], [1280, 'dark'], [375, 'light'], [375, 'dark']]) {
    await page.setViewportSize({ width, height: 800 });
    await page.emulateMedia({ colorScheme: scheme });
    await page.locator('#practice-set').scrollIntoViewIfNeeded();
    await B.screenshot(page, 'practice-set-' + width + '-' + scheme, { fullPage: false });
  }
  await page.emulateMedia({ colorScheme: 'light' });
  const theirs = await B.open(browser, server.base + href);
  assert.match(await B.text(theirs, '#practice-account'), /^A results link: Ana’s own account/);
  assert.deepEqual(await setTable(theirs), table, 'the results link holds the whole set\'s score on its first graph');
  // Changed by hand, graph 1's first pop called the other way: scored as it now stands.
  const changed = await B.open(browser, server.base + href.replace(/answers=1~p(\d+)([ts])/,
    (m, e, c) => 'answers=1~p' + e + (c === 't' ? 's' : 't')));
  assert.deepEqual((await setTable(changed)).map((r) => r.slice(2)),
    [['2', '0', '1', '3'], table[1].slice(2), [String(2 + pops), '0', '1', String(3 + pops)]]);
  await changed.close();
  assert.equal(await B.text(theirs, '#practice-next'), 'Their answers to graph 2 of 2');
  await Promise.all([theirs.waitForURL(/at=2/), theirs.click('#practice-next')]);
  await theirs.waitForFunction(() => document.body.dataset.state === 'ready');
  assert.deepEqual(await finished(theirs), mine);
  assert.equal((await shown(theirs)).graph.value, value);
  assert.deepEqual([page.problems, theirs.problems], [[], []]);
  await Promise.all([page.close(), theirs.close()]);
});

test('the teacher\'s form makes an exercise and a set, by keyboard', async () => {
  const page = await B.open(browser, server.base + '?random=5&vertices=6&edges=8&weights=1..9&ties=on');
  await page.evaluate(() => window.localStorage.clear());
  await page.focus('#exercise-maker summary');
  await page.keyboard.press('Enter');
  assert.equal(await page.getAttribute('#exercise-maker', 'open'), '');
  // Every control of the form is reached by Tab, in order.
  const stops = [];
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    stops.push(await page.evaluate(() => document.activeElement.id));
  }
  for (const id of ['exercise-title', 'exercise-task', 'exercise-levels', 'exercise-places', 'exercise-each',
    'exercise-link', 'exercise-add', 'exercise-class']) {
    assert.ok(stops.includes(id), id + ' is reached by Tab: ' + stops.join(' '));
  }
  await page.fill('#exercise-title', 'Own graphs');
  await page.fill('#exercise-task', 'Practise on a graph of your own.');
  await page.check('#exercise-each');
  const href = await page.getAttribute('#exercise-link', 'href');
  assert.equal(href, '?random=each&vertices=6&edges=8&weights=1..9&ties=on&title=Own%20graphs&task=' +
    'Practise%20on%20a%20graph%20of%20your%20own.&pos=' +
    (await B.drawing(page)).nodes.map((n) => Math.round(n.x) + ',' + Math.round(n.y)).join(',') + '&practice');
  // Other levels of practice go into the link, and open the practice at them.
  await page.selectOption('#exercise-levels', 'pop,find,merge');
  const atLevels = await page.getAttribute('#exercise-link', 'href');
  assert.match(atLevels, /&pos=[-0-9,]+&practice&levels=pop,find,merge$/);
  const asked = await B.open(browser, server.base + atLevels);
  assert.equal(await asked.getAttribute('body', 'data-practice-levels'), 'pop find merge');
  assert.deepEqual(asked.problems, []);
  await asked.close();
  await page.selectOption('#exercise-levels', 'pop');
  await page.focus('#exercise-add');
  await page.keyboard.press('Enter');
  assert.equal(await B.text(page, '#exercise-set-status'), 'Added: Random graph, seed 5 (each learner their own seed).');
  await clean(page, 'the teacher\'s form with a set');
  await page.locator('#exercise-maker').scrollIntoViewIfNeeded();
  await B.screenshot(page, 'exercise-maker', { fullPage: false });
  // The set is kept while the teacher opens the next graph.
  await page.goto(server.base + '?example=forest');
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  await page.click('#exercise-maker summary');
  await page.uncheck('#exercise-places');
  await page.click('#exercise-add');
  assert.deepEqual(await page.locator('#exercise-set li').allTextContents(),
    ['Random graph, seed 5 (each learner their own seed)', 'A forest']);
  await page.fill('#exercise-title', 'Week 4');
  const setHref = await page.getAttribute('#exercise-set-link', 'href');
  const learner = await B.open(browser, server.base + setHref);
  assert.match(await B.text(learner, '#exercise-brief'), /^Week 4 \u2014 Graph 1 of 2: your own random graph, seed \d+\.$/);
  assert.equal(await learner.getAttribute('body', 'data-mode'), 'practice');
  await page.click('#exercise-set-clear');
  assert.equal(await page.isVisible('#exercise-set-box'), false);
  assert.deepEqual([page.problems, learner.problems], [[], []]);
  await Promise.all([page.close(), learner.close()]);
});

test('a results link of a practice at several levels shows the same practice', async () => {
  const Levels = require('../../lessons/levels.js');
  const levels = ['pop', 'find', 'merge'];
  const page = await B.open(browser, server.base + '?example=loop-and-pair&title=Lookups&levels=' + levels.join(',') + '&practice');
  const { graph, run } = await shown(page);
  const questions = Levels.questions(graph, run, levels);
  let wrongOnce = false;
  for (const q of questions) {
    await page.waitForFunction((id) => document.body.dataset.practiceQuestion === id, q.id);
    const lines = await page.locator('#practice-history li').count();
    const grew = () => page.waitForFunction((n) => document.querySelectorAll('#practice-history li').length > n, lines);
    if (q.level === 'pop') {
      await page.selectOption('#practice-edge', String(q.right.edge));
      await page.click(q.right.call === 'taken' ? '#practice-taken' : '#practice-skipped');
      await grew();
      continue;
    }
    const wrong = q.options.map((o) => o.value).find((v) => v !== q.right);
    if (!wrongOnce && wrong !== undefined) {
      wrongOnce = true;
      await page.selectOption('#practice-choice', String(wrong));
      await page.click('#practice-check');
      await grew();
      await page.click('#practice-again');
    }
    const now = await page.locator('#practice-history li').count();
    await page.selectOption('#practice-choice', String(q.right));
    await page.click('#practice-check');
    await page.waitForFunction((n) => document.querySelectorAll('#practice-history li').length > n, now);
  }
  assert.ok(wrongOnce);
  await page.waitForFunction(() => document.body.dataset.practiceQuestion === 'done');
  const mine = await finished(page);
  const href = await page.getAttribute('#practice-result-link', 'href');
  assert.match(href, /levels=pop,find,merge/);
  assert.match(href, /answers=1~[^&]*far-/, 'the lookups\' answers are in the record');
  const theirs = await B.open(browser, server.base + href);
  assert.deepEqual(await finished(theirs), mine);
  assert.match(await B.text(theirs, '#practice-account'), /^A results link: a learner’s own account/);
  await clean(theirs, 'a results link at several levels');
  assert.deepEqual([page.problems, theirs.problems], [[], []]);
  await Promise.all([page.close(), theirs.close()]);
});

'use strict';
// The class view in headless Chromium: ?class shows only its own part; the
// learners' results links pasted and shown as one table, with the class's
// common mistakes, a repeat and another exercise told apart; the CSV
// downloaded; the keyboard; axe light and dark; screenshots at 1280 and
// 375 px in both schemes.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const A = require('../../core/address.js');
const Exercise = require('../../core/exercise.js');
const R = require('../../core/replay.js');
const Results = require('../../lessons/results.js');
const ClassView = require('../../lessons/classview.js');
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

// A learner's results link: the heap's own answers, but for pop 1 when
// `slip` (its call the other way round, then the right one).
function resultLink(query, learner, slip) {
  const sheet = Exercise.read(query);
  const run = R.replay(A.open(sheet.rest, '').input.graph);
  const pops = run.steps.map((s, k) => {
    const call = s.chosen ? 'taken' : 'skipped';
    const right = { level: 'pop', edge: s.edge.index, call };
    return { tries: slip && k === 0 ? [Object.assign({}, right, { call: call === 'taken' ? 'skipped' : 'taken' }), right] : [right] };
  });
  return server.base + Exercise.resultQuery(sheet, learner, Results.encode([pops]));
}

// Forty learners on one exercise, one link twice, one of another exercise
// and one that does not match.
function classLinks() {
  const links = [];
  for (let i = 1; i <= 40; i++) {
    links.push(resultLink('?example=ties&title=Week%203', (i === 7 ? '=cmd|\' /C calc\'!A0' : 'Learner ' + i), i % 3 === 0));
  }
  links.push(links[4]);
  links.push(resultLink('?example=sample', 'Late one'));
  links.push(links[1].replace(/answers=1~p\d+/, 'answers=1~p77'));
  return links;
}

test('the class view reads forty results links into one table, and downloads it', async () => {
  for (const [width, scheme] of [[1280, 'light'], [1280, 'dark'], [375, 'light'], [375, 'dark']]) {
    const page = await B.open(browser, server.base + '?class', { viewport: { width, height: 800 }, colorScheme: scheme });
    assert.equal(await page.getAttribute('body', 'data-class'), 'on');
    for (const gone of ['#intro', '#examples', '#paste', '#result']) {
      assert.equal(await page.locator(gone).isVisible(), false, gone + ' gives way to the class view');
    }
    assert.equal(await page.isDisabled('#class-csv'), true, 'nothing to download yet');
    assert.deepEqual(await axe(page), [], 'axe on the empty class view, ' + width + ' px, ' + scheme);
    const links = classLinks();
    await page.fill('#class-links', links.join('\n'));
    // By keyboard: from the box, Tab reaches the button.
    await page.focus('#class-links');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'class-show');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('class-result').hidden);
    const rows = await page.locator('#class-table tbody tr').evaluateAll((trs) =>
      trs.map((tr) => Array.from(tr.cells, (td) => td.textContent)));
    assert.equal(rows.length, links.length);
    assert.deepEqual(rows[0].slice(0, 8), ['1', 'Learner 1', 'Week 3', 'Ties: the heap is not a sorted list', '5', '0', '0', '5']);
    assert.deepEqual(rows[2].slice(4, 7), ['4', '0', '1']);
    assert.match(rows[2][9], /skipped an edge that joins two groups|took an edge that closes a cycle/);
    assert.equal(rows[40][10], 'the same link as row 5');
    assert.equal(rows[41][10], 'another exercise: The sample graph');
    assert.match(rows[42][10], /^not read: These answers do not match the exercise/);
    assert.equal(await B.text(page, '#class-summary'), '42 of 43 links read, 1 not read (see their notes), ' +
      '1 given twice, 1 of another exercise. The class\u2019s exercise: Week 3.');
    const common = await page.locator('#class-common li').allTextContents();
    assert.match(common[0], /^13 of 40 learners (skipped an edge that joins two groups|took an edge that closes a cycle)\.$/);
    assert.ok(common.includes('Pop 1: 13 of 40 wrong at the first try.'), common.join(' | '));
    assert.deepEqual(await axe(page), [], 'axe, ' + width + ' px, ' + scheme);
    // Nothing wider than the screen but the table, which scrolls in its own box.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'no page scroll sideways');
    await B.screenshot(page, 'class-view-' + width + '-' + scheme, { fullPage: false });
    if (width === 1280 && scheme === 'light') {
      await page.focus('#class-show');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'class-csv');
      const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
      assert.equal(download.suggestedFilename(), 'kruskal-class.csv');
      const text = fs.readFileSync(await download.path(), 'utf8');
      const lines = text.split('\r\n');
      assert.equal(lines[0], ClassView.COLUMNS.join(','));
      assert.equal(lines.length, 1 + links.length + 1, 'a header, a row per link, a last line end');
      assert.match(lines[7], /^7,'=cmd\|' \/C calc'!A0,Week 3,/, 'a formula is kept as text');
      // The table's box takes the focus, so that the keyboard scrolls it.
      assert.equal(await page.getAttribute('.class-table-box', 'tabindex'), '0');
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('a set\'s row shows the set\'s totals, its graphs on demand, and the CSV has them', async () => {
  const sheet = Exercise.read(Exercise.write('', { items: ['example=sample', 'example=forest'], title: 'Two',
    practice: true }));
  const pops = [1, 2].map((at) => R.replay(A.open(Exercise.read(Exercise.itemQuery(sheet, at, true)).rest, '').input.graph)
    .steps.map((s, k) => ({ tries: [{ level: 'pop', edge: s.edge.index, call: (k === 0) === s.chosen ? 'skipped' : 'taken' }] })));
  const link = server.base + Exercise.resultQuery(sheet, 'Gil', Results.encode(pops));
  const expected = ClassView.readResult(link);
  for (const [width, scheme] of [[1280, 'light'], [1280, 'dark'], [375, 'light'], [375, 'dark']]) {
    const page = await B.open(browser, server.base + '?class', { viewport: { width, height: 800 }, colorScheme: scheme });
    await page.fill('#class-links', [link, link.replace('learner=Gil', 'learner=Hal')].join('\n'));
    await page.click('#class-show');
    await page.waitForFunction(() => !document.getElementById('class-result').hidden);
    const first = page.locator('#class-table tbody tr').first();
    const cells = await first.evaluate((tr) => Array.from(tr.cells, (td) => td.textContent));
    assert.deepEqual(cells.slice(4, 8), [expected.right, expected.ties, expected.wrong, expected.pops].map(String),
      'the row holds the whole set\'s counts');
    assert.equal(await first.locator('.class-graphs summary').textContent(), '2 graphs, ' + expected.percent + '%');
    assert.equal(await first.locator('.class-graphs li').first().isVisible(), false, 'the graphs wait to be asked for');
    // By keyboard: the fold opens with Enter.
    await first.locator('.class-graphs summary').focus();
    await page.keyboard.press('Enter');
    assert.deepEqual(await first.locator('.class-graphs li').allTextContents(), ClassView.graphLines({ result: expected }));
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'no page scroll sideways');
    assert.deepEqual(await axe(page), [], 'axe, a set\'s graphs open, ' + width + ' px, ' + scheme);
    await B.screenshot(page, 'class-view-set-' + width + '-' + scheme, { fullPage: false });
    if (width === 1280 && scheme === 'light') {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#class-csv')]);
      const lines = fs.readFileSync(await download.path(), 'utf8').split('\r\n');
      assert.ok(lines[0].endsWith(',graph 2 right,graph 2 ties,graph 2 wrong,graph 2 pops'), lines[0]);
      const g = expected.byGraph;
      assert.ok(lines[1].endsWith(',' + [g[0].right, g[0].ties, g[0].wrong, g[0].pops, g[1].right, g[1].ties, g[1].wrong,
        g[1].pops].join(',')), lines[1]);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

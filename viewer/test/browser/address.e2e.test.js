'use strict';
// The page's address in headless Chromium: it follows the replay's step and
// the lesson, each once the page changes it, and keeps everything else as
// it was written, parts it does not know included; and a panel that throws
// on the real page is named in the message while the page draws on.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');

const GRAPH = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';

const { browser, server } = B.session();

const here = (page) => page.evaluate(() => ({ search: window.location.search, hash: window.location.hash }));

test('the address follows the step and the lesson and keeps the rest as written', async () => {
  const search = '?u&w&zoom&graph=' + GRAPH;
  const page = await B.open(browser, server.base + search + '#tree=' + TREE + '&x');
  assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
  assert.deepEqual(await here(page), { search, hash: '#tree=' + TREE + '&x' });
  await page.click('h1');
  await page.keyboard.press('End');
  await page.waitForFunction((h) => window.location.hash === h, '#tree=' + TREE + '&x&step=3');
  assert.equal((await here(page)).search, search);

  // Started by its button, the lesson is in the address; left, it goes.
  await page.click('#lesson-start');
  await page.waitForSelector('#lesson-box:not([hidden])');
  assert.equal((await here(page)).search, search + '&lesson');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#lesson-box', { state: 'hidden' });
  assert.equal((await here(page)).search, search);
  const step = await page.getAttribute('body', 'data-step');
  await page.waitForFunction((h) => window.location.hash === h,
    '#tree=' + TREE + '&x' + (step === '0' ? '' : '&step=' + step));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a fragment that arrives while a step is still to be written wins', async () => {
  const page = await B.open(browser, server.base + '?u&w&graph=' + GRAPH);
  await page.click('h1');
  for (const target of ['3', '2']) {
    // Step 1's write is due while the page is busy, and the new fragment
    // comes in meanwhile: the step it asks for is the one shown after.
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    await page.evaluate(() => {
      setTimeout(() => {
        const t = performance.now();
        while (performance.now() - t < 400) { /* busy */ }
      }, 0);
    });
    await page.goto(server.base + '?u&w&graph=' + GRAPH + '#step=' + target);
    await B.until(page, (k) => document.body.dataset.step === k, target, 'step ' + target + ' shown');
    await B.settled(page);
    assert.equal(await page.getAttribute('body', 'data-step'), target);
    assert.equal((await here(page)).hash, '#step=' + target);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('an address the page has not changed stays as it was written', async () => {
  const cases = [
    // A step past the end shows the last, and a directed graph has no lesson.
    ['?u&w&graph=' + GRAPH + '#step=99', '3'],
    ['?d&w&graph=2,0,1,4&lesson', null],
    ['?example=sample&lesson&practice#step=2', '0'],
    ['?random=7#step=1', '1'],
  ];
  for (const [address, step] of cases) {
    const page = await B.open(browser, server.base + address);
    assert.equal(await page.getAttribute('body', 'data-state'), 'ready', address);
    assert.equal(await page.getAttribute('body', 'data-step'), step, address);
    await B.settled(page);
    const now = await here(page);
    assert.equal(now.search + now.hash, address);
    assert.deepEqual(page.problems, [], address);
    await page.close();
  }
});

test('a panel that throws on the page is named, and the page draws on', async () => {
  for (const [width, scheme] of [[1280, 'light'], [375, 'dark']]) {
    const page = await B.open(browser, server.base + '?u&w&graph=' + GRAPH + '#tree=' + TREE,
      { viewport: { width, height: 800 }, colorScheme: scheme });
    page.problems.length = 0;
    await page.evaluate(() => {
      const Page = window.Kruskal.Page;
      Page.definePanel('broken', 'body', () => ({
        onGraph() { throw new Error('it had no room'); }
      }));
      Page.mount('broken', document.body);
      Page.renderAddress();
    });
    assert.equal(await page.getAttribute('body', 'data-state'), 'ready');
    assert.equal(await B.text(page, '#message'),
      'The broken panel failed (onGraph): it had no room. The rest of the page goes on without it.');
    assert.equal(await page.getAttribute('#message', 'class'), 'error');
    // The panels after it drew the graph and its replay.
    assert.equal((await B.drawing(page)).edges.length, 5);
    assert.match(await B.text(page, '#step-text'), /^Step 0 of 3/);
    // The console keeps the error, with where it came from.
    assert.equal(page.problems.length, 1);
    assert.match(page.problems[0], /^console: Error: it had no room\n\s+at Object\.onGraph/);
    await B.screenshot(page, 'panel-failed-' + width + '-' + scheme, { fullPage: false });
    await page.close();
  }
});

'use strict';
// The program's two links as one, in headless Chromium from file://: the
// graph link and the tree link opened one after the other in one browser,
// in either order, show the graph with its tree checked and say where the
// other link came from; a link that is not the other's tree is named and
// left apart; without storage the page says so and the field for the other
// link joins them; axe finds nothing in these states.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');
const B = require('../support/browser.js');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

const SAMPLE_INPUT = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1\n';
const GRAPH = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';
const OTHER_TREE = '4,0,2,5,2,3,8,1,3,2';
const BASE = B.fileBase(B.VIEWER_DIR);

// The program's own two links, when it is built; else the same links as text.
function programLinks() {
  if (!process.env.KRUSKAL) return ['?u&w&graph=' + GRAPH, '?u&w&graph=' + TREE];
  const out = execFileSync(process.env.KRUSKAL, { input: SAMPLE_INPUT, encoding: 'utf8' });
  const links = out.split(/\s+/).filter((w) => w.includes('graph=')).map((w) => w.slice(w.indexOf('?')));
  assert.equal(links.length, 2, out);
  return links;
}

const { browser } = B.session({ serve: false });

// One browser profile for several pages, as a person's browser is.
async function profile(options) {
  const context = await browser.newContext(Object.assign({ viewport: { width: 1000, height: 900 } },
    options));
  if (options && options.noStorage) {
    // As a browser that refuses storage to file pages: any use throws.
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', { configurable: true,
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });
    });
  }
  return { context, open: (url) => B.open({ newPage: () => context.newPage() }, url) };
}

async function seen(page) {
  return page.evaluate(() => ({
    search: window.location.search,
    hash: window.location.hash,
    note: document.getElementById('pairing-note').hidden ? ''
      : document.getElementById('pairing-note').textContent,
    form: !document.getElementById('pairing-more').hidden &&
      !document.getElementById('pairing').hidden,
    formOpen: document.getElementById('pairing-more').open,
    verdict: document.getElementById('verdict').hidden ? '' : document.getElementById('verdict').textContent,
    inTree: Array.from(document.querySelectorAll('#edges tbody tr'), (r) => r.cells[4].textContent),
    treeEdges: window.Kruskal.viewer.cy().edges('.tree').length,
  }));
}

// From file:// axe would fetch the style sheet again, which the page's
// policy refuses; it reads the styles in force instead.
async function axeViolations(page) {
  await page.evaluate(AXE);
  const result = await page.evaluate((tags) => window.axe.run(document,
    { runOnly: { type: 'tag', values: tags }, preload: false }), RULES);
  return result.violations.flatMap((v) => v.nodes.map((n) => v.id + ': ' + n.target.join(' ')));
}

const TIME = /\d\d:\d\d/.source;

test('the graph link, then the tree link, and the other way round, show as one', async () => {
  const [graphLink, treeLink] = programLinks();
  for (const [first, second, says] of [
    [graphLink, treeLink, new RegExp('^Graph from the link opened at ' + TIME + ', joined with this tree link\\.$')],
    [treeLink, graphLink, new RegExp('^Tree from the link opened at ' + TIME + ', joined with this graph link\\.$')],
  ]) {
    const p = await profile();
    const one = await p.open(BASE + first);
    const alone = await seen(one);
    assert.equal(alone.note, '', 'nothing was opened before');
    assert.equal(alone.form, true, 'the field for the other link');
    assert.equal(alone.formOpen, false, 'closed, as nothing went wrong');
    assert.equal(alone.verdict, '');
    const two = await p.open(BASE + second + '#step=2');
    const both = await seen(two);
    assert.match(both.note, says);
    assert.equal(both.search, '?u&w&graph=' + GRAPH);
    assert.equal(both.hash, '#tree=' + TREE + '&step=2', 'the step opened with is kept');
    assert.match(both.verdict, /^Checked: this is a minimum spanning tree of the graph/);
    assert.equal(both.form, false);
    assert.equal(both.treeEdges, 3);
    await two.click('#step-last');
    assert.deepEqual((await seen(two)).inTree, ['yes', '', 'yes', '', 'yes']);
    // A reload shows the same, from its address alone.
    await two.reload();
    await two.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.equal((await seen(two)).verdict.startsWith('Checked'), true);
    assert.deepEqual(one.problems.concat(two.problems), []);
    await p.context.close();
  }
});

test('a page showing the graph link offers the tree link opened later in another tab', async () => {
  const p = await profile();
  const graphPage = await p.open(BASE + '?u&w&graph=' + GRAPH);
  assert.equal(await graphPage.isVisible('#pairing-offer'), false);
  const treePage = await p.open(BASE + '?u&w&graph=' + TREE);
  assert.match((await seen(treePage)).note, /^Graph from the link opened at/);
  // The first page hears of it from the storage, and offers it.
  await graphPage.waitForSelector('#pairing-offer:not([hidden])');
  assert.match(await graphPage.textContent('#pairing-offer'),
    new RegExp('^This graph\u2019s tree link was opened at ' + TIME + ' in another tab\. Show the two together here$'));
  assert.deepEqual(await axeViolations(graphPage), []);
  await graphPage.click('#pairing-take');
  await graphPage.waitForFunction(() => !document.getElementById('verdict').hidden);
  const s = await seen(graphPage);
  assert.match(s.note, new RegExp('^Tree from the link opened at ' + TIME + ' in another tab\.$'));
  assert.equal(s.hash, '#tree=' + TREE);
  assert.match(s.verdict, /^Checked: /);
  assert.equal(await graphPage.isVisible('#pairing-offer'), false);
  assert.deepEqual(graphPage.problems.concat(treePage.problems), []);
  await p.context.close();
});

test('a tree link of another run is named and left apart; other graphs say nothing', async () => {
  const p = await profile({ colorScheme: 'dark' });
  await (await p.open(BASE + '?u&w&graph=' + OTHER_TREE)).close();
  const page = await p.open(BASE + '?u&w&graph=' + GRAPH);
  const s = await seen(page);
  assert.match(s.note, new RegExp('^The link opened at ' + TIME + ' has 4 vertices, as this graph has, ' +
    'but it is not this graph\u2019s tree: its edge \\(0,2:5\\) is not an edge of this graph\\.$'));
  assert.equal(s.verdict, '');
  assert.equal(s.hash, '');
  assert.deepEqual(await axeViolations(page), []);
  // A graph of another size is no candidate: nothing is said.
  const other = await p.open(BASE + '?u&w&graph=3,0,1,1,1,2,2');
  assert.equal((await seen(other)).note, '');
  assert.deepEqual(page.problems.concat(other.problems), []);
  await p.context.close();
});

test('without storage the page says so, and the pasted other link joins them', async () => {
  for (const scheme of ['light', 'dark']) {
    const p = await profile({ noStorage: true, colorScheme: scheme });
    const page = await p.open(BASE + '?u&w&graph=' + GRAPH);
    const s = await seen(page);
    assert.match(s.note, /^This browser keeps nothing between pages opened here, .*paste it into the field below\.$/);
    assert.equal(s.form, true);
    assert.equal(s.formOpen, true, 'open, as the page cannot join them by itself');
    assert.deepEqual(await axeViolations(page), [], scheme + ', no storage');
    // A link that does not fit is refused, and says why.
    await page.fill('#pairing-link', '?u&w&graph=5,0,1,1');
    await page.press('#pairing-link', 'Enter');
    assert.match((await seen(page)).note, /^Not joined: the pasted link has 5 vertices and this graph 4/);
    assert.equal(await page.getAttribute('#pairing-link', 'aria-invalid'), 'true');
    assert.deepEqual(await axeViolations(page), [], scheme + ', a refused link');
    // The tree link, pasted whole as the program prints it, joins.
    await page.fill('#pairing-link', BASE + '?u&w&graph=' + TREE);
    await page.click('#pairing-join');
    await page.waitForFunction(() => !document.getElementById('verdict').hidden);
    const joined = await seen(page);
    assert.equal(joined.note, 'Tree from the pasted link, joined with this graph.');
    assert.equal(joined.hash, '#tree=' + TREE);
    assert.match(joined.verdict, /^Checked: /);
    assert.deepEqual(await axeViolations(page), [], scheme + ', joined');
    await B.screenshot(page, 'pairing-joined-' + scheme);
    assert.deepEqual(page.problems, []);
    await p.context.close();
  }
});

// The sample with (0,2:1) added, as a rerun prints it; and a graph that the
// sample's tree fits but whose replay gives another tree.
const RERUN = '4,0,2,1,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const SIBLING = '4,2,3,8,0,1,10,3,1,11,1,2,9';

// Resolves once the page has heard another page keep a link (after the
// page's own listener, which was added first).
function heardKept(page) {
  return page.evaluate(() => {
    window.__heard = new Promise((resolve) => window.addEventListener('storage', () => resolve(true),
      { once: true }));
  });
}

test('a link joins a kept one only where the graph\u2019s replay gives the tree, in all three ways', async () => {
  // A rerun: the first run's tree fits the new graph but is not its tree.
  let p = await profile();
  await p.open(BASE + '?u&w&graph=' + GRAPH);
  await p.open(BASE + '?u&w&graph=' + TREE);
  const rerun = await p.open(BASE + '?u&w&graph=' + RERUN);
  let s = await seen(rerun);
  assert.match(s.note, new RegExp('^The link opened at ' + TIME + ' is a forest of the edges of this ' +
    'graph, but not the tree this graph\u2019s replay gives \\(the replay chooses \\(0,2:1\\), which it ' +
    'does not have\\), so the two are not joined\\.$'));
  assert.equal(s.search, '?u&w&graph=' + RERUN);
  assert.equal(s.hash, '');
  assert.equal(s.verdict, '');
  assert.equal(s.form, true, 'the field for the rerun\u2019s own tree link');
  await p.context.close();
  // A tree that fits two kept graphs joins the one whose replay gives it, not the newest.
  p = await profile();
  await p.open(BASE + '?u&w&graph=' + GRAPH);
  await p.open(BASE + '?u&w&graph=' + SIBLING);
  const tree = await p.open(BASE + '?u&w&graph=' + TREE);
  s = await seen(tree);
  assert.equal(s.search, '?u&w&graph=' + GRAPH);
  assert.match(s.verdict, /^Checked: this is a minimum spanning tree of the graph/);
  await p.context.close();
  // Another tab: the rerun's page is not offered the first run's tree.
  p = await profile();
  const shown = await p.open(BASE + '?u&w&graph=' + RERUN);
  await heardKept(shown);
  const other = await p.open(BASE + '?u&w&graph=' + TREE);
  await shown.evaluate(() => window.__heard);
  assert.equal(await shown.isVisible('#pairing-offer'), false);
  assert.deepEqual(shown.problems.concat(other.problems, rerun.problems, tree.problems), []);
  await p.context.close();
});

test('links that cannot tell how they go together are shown as opened, and the join is asked', async () => {
  for (const [first, second, scheme] of [
    // An edgeless graph after a graph of self-loops (whose tree link it also is).
    ['3,0,0,5,2,2,1', '3,', 'light'],
    // A forest's tree link, then its graph link: each one's replay gives the other's order.
    ['5,1,0,0,2,1,1,3,0,2,4,1,2', '5,1,0,0,2,1,1,4,1,2,3,0,2', 'dark'],
  ]) {
    const p = await profile({ colorScheme: scheme });
    await p.open(BASE + '?u&w&graph=' + first);
    const page = await p.open(BASE + '?u&w&graph=' + second);
    const s = await seen(page);
    assert.equal(s.search, '?u&w&graph=' + second, 'the link opened is the graph shown');
    assert.equal(s.hash, '');
    assert.equal(await page.evaluate(() => window.Kruskal.viewer.cy().edges().length),
      graphEdges(second));
    assert.match(await page.textContent('#pairing-offer'),
      new RegExp('^Is this the tree link of the link opened at ' + TIME + '\\? Show the two together here$'));
    assert.deepEqual(await axeViolations(page), [], scheme + ', asked');
    await page.click('#pairing-take');
    await page.waitForFunction(() => !document.getElementById('verdict').hidden);
    const joined = await seen(page);
    assert.deepEqual([joined.search, joined.hash], ['?u&w&graph=' + first, '#tree=' + second]);
    assert.match(joined.note, /^Graph from the link opened at .*, joined with this tree link\.$/);
    assert.equal(await page.isVisible('#pairing-offer'), false);
    assert.deepEqual(page.problems, []);
    await p.context.close();
  }
});

test('a storage that refuses to keep a link is told', async () => {
  const p = await profile();
  await p.context.addInitScript(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  const page = await p.open(BASE + '?u&w&graph=' + GRAPH);
  assert.match((await seen(page)).note, /^This browser refused to keep this link \(its storage for this page is full, or was turned off\), so a page opened later cannot find it: paste it into that page\u2019s field\.$/);
  assert.deepEqual(page.problems, []);
  await p.context.close();
});

function graphEdges(value) {
  return (value.split(',').length - 1) / 3 | 0;
}

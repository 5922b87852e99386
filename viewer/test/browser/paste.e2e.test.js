'use strict';
// A long transcript pasted or dropped on the box, in Chromium: it is read
// in parts, never put in the box whole, and opens the same graph and tree
// as its link; its progress shows and can be stopped; a file longer than a
// browser holds offers its two links. Runs the program named by KRUSKAL.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const B = require('../support/browser.js');
const G = require('../support/random-graphs.js');

const { browser, server } = B.session();
const PROGRAM = process.env.KRUSKAL;

// The program's transcript of a seeded random graph with ties, long enough
// (about 1.7 MB, most of it the echoed lists) to be read in parts.
function transcript(seed) {
  const random = G.seeded(seed);
  const pick = (n) => Math.floor(random() * n);
  const words = [120];
  for (let i = 0; i < 380; i++) words.push(pick(120), pick(120), [1, 2, 2.5, 3][pick(4)]);
  const text = execFileSync(PROGRAM, [], { input: words.join(' ') + ' -1 -1 -1\n', encoding: 'utf8', maxBuffer: 1 << 26 });
  const [graph, tree] = [...text.matchAll(/\?(u&w&graph=\S*)/g)].map((m) => m[1]);
  return { text, graph, tree };
}

// What the page shows of a graph: its edges (and which are the tree's),
// and its summary up to what it says of a transcript's total.
async function shown(page) {
  const d = await B.drawing(page);
  return { edges: d.edges.map((e) => [e.a, e.b, e.label, e.tree]),
    summary: (await B.text(page, '#summary')).replace(/ The transcript’s total.*$/, '') };
}

test('a long transcript pasted draws what its link draws, read in parts', { skip: !PROGRAM && 'KRUSKAL is not set' },
  async () => {
    const t = transcript(1);
    assert.ok(t.text.length > 1e6, 'the transcript is long: ' + t.text.length);
    const link = await B.open(browser, server.base + '?' + t.graph + '#tree=' + t.tree.slice(t.tree.indexOf('graph=') + 6));
    const want = await shown(link);
    await link.close();

    const page = await browser.newPage({ permissions: ['clipboard-read', 'clipboard-write'] });
    page.on('pageerror', (err) => assert.fail(err.message));
    await page.goto(server.base);
    await page.focus('#paste-text');
    await page.evaluate((text) => navigator.clipboard.writeText(text), t.text);
    await page.keyboard.press('Control+V');
    await page.waitForFunction(() => document.body.dataset.state === 'ready');
    assert.deepEqual(await shown(page), want);
    // The tree report read from the text: the total the program printed.
    assert.match(await B.text(page, '#summary'), /The transcript’s total, \S+, agrees/);
    assert.match(await B.text(page, '#paste-status'), /^Read the pasted text \(1\.\d MB\): its graph link, its tree link/);
    assert.ok(await page.locator('#paste-reading').isHidden());
    // The box holds the short text read from it, and Draw reads it again alike.
    const box = await page.inputValue('#paste-text');
    assert.ok(box.length < 20000 && box.includes(t.graph) && box.includes(t.tree), box.length);
    const renders = Number(await page.getAttribute('body', 'data-renders'));
    await page.click('#paste-draw');
    await page.waitForFunction((n) => Number(document.body.dataset.renders) > n, renders);
    assert.deepEqual(await shown(page), want);
    await page.close();
  });

test('a dropped file shows its progress, stops, and offers its links when longer than a browser holds',
  { skip: !PROGRAM && 'KRUSKAL is not set' }, async (t) => {
    const { text, graph, tree } = transcript(2);
    const looks = [];
    for (const width of [1280, 375]) {
      for (const colorScheme of ['light', 'dark']) looks.push({ width, colorScheme });
    }
    await t.test('the progress, read part by part, and stopped', async () => {
      for (const [k, look] of looks.entries()) {
        const page = await B.open(browser, server.base,
          { viewport: { width: look.width, height: 800 }, colorScheme: look.colorScheme });
        await B.dropFile(page, 'run.txt', text, { gated: true });
        await B.until(page, () => !document.getElementById('paste-reading').hidden, undefined, 'the progress shows');
        assert.match(await B.text(page, '#paste-status'), /^Reading the file “run\.txt” \(1\.\d MB\) in parts/);
        await B.releasePart(page);
        const part = await B.until(page, () => {
          const m = document.getElementById('paste-meter');
          return m.value > 0 && document.getElementById('paste-part').textContent;
        }, undefined, 'the meter moves');
        assert.equal(part, '1.0 MB of ' + (text.length / 1e6).toFixed(1) + ' MB read');
        await B.stableBox(page, '#paste-reading');
        await page.locator('#paste-reading').scrollIntoViewIfNeeded();
        await B.screenshot(page, 'paste-progress-' + look.width + '-' + look.colorScheme, { fullPage: false });
        if (k === 0) {
          // Stopped from the keyboard: nothing is drawn, whatever the file gives after.
          await page.focus('#paste-stop');
          await page.keyboard.press('Enter');
          assert.equal(await B.text(page, '#paste-status'), 'Stopped: nothing of that text was read.');
          assert.ok(await page.locator('#paste-reading').isHidden());
          await page.evaluate(() => { while (window.testGate.length > 0) window.testGate.shift()(); });
          await B.settled(page);
          assert.equal(await page.getAttribute('body', 'data-state'), 'empty');
          assert.equal(await page.inputValue('#paste-text'), '');
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    });
    await t.test('longer than a browser holds: said so, with the two links', async () => {
      for (const look of looks) {
        const page = await B.open(browser, server.base,
          { viewport: { width: look.width, height: 800 }, colorScheme: look.colorScheme });
        await B.dropFile(page, 'huge.txt', text, { size: 6e8 });
        await B.until(page, () => !document.getElementById('paste-links').hidden, undefined, 'the links offered');
        assert.equal(await B.text(page, '#paste-status'), 'The file “huge.txt” is 600.0 MB, more than a ' +
          'browser holds as one text (536.9 MB). It was read in parts, and its two links are below: open ' +
          'them, or press Draw, which draws from what the box now holds.');
        assert.equal(await page.getAttribute('#paste-graph-link', 'href'), '?' + graph);
        assert.equal(await page.getAttribute('#paste-tree-link', 'href'), '?' + tree);
        assert.equal(await page.getAttribute('body', 'data-state'), 'empty');
        await page.locator('#paste-links').scrollIntoViewIfNeeded();
        await B.screenshot(page, 'paste-too-large-' + look.width + '-' + look.colorScheme, { fullPage: false });
        if (look.width === 375 && look.colorScheme === 'light') {
          // The graph link opens the graph; Draw draws it with its tree.
          const renders = Number(await page.getAttribute('body', 'data-renders'));
          await page.click('#paste-draw');
          await page.waitForFunction((n) => Number(document.body.dataset.renders) > n, renders);
          const count = (query) => (query.slice(query.indexOf('graph=') + 6).split(',').length - 1) / 3;
          assert.equal((await B.drawing(page)).edges.filter((e) => e.tree).length, count(tree));
          await page.click('#paste-graph-link');
          await page.waitForFunction(() => document.body.dataset.state === 'ready' && location.search.includes('graph='));
          assert.equal((await B.drawing(page)).edges.length, count(graph));
        }
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    });
  });

test('a paste the browser cannot hand over is said to be too long, with what to do instead', async () => {
  const page = await B.open(browser, server.base);
  await page.evaluate(() => {
    const ev = new Event('paste', { bubbles: true, cancelable: true });
    const getData = () => { throw new RangeError('Invalid string length'); };
    Object.defineProperty(ev, 'clipboardData', { value: { getData } });
    document.getElementById('paste-text').dispatchEvent(ev);
  });
  assert.match(await B.text(page, '#paste-status'), new RegExp('^The browser could not hand over the ' +
    'pasted text: it is likely more than a browser holds as one text \\(536\\.9 MB\\)\\. Drop the saved ' +
    'output file on the box instead'));
  await B.settled(page);
  assert.equal(await page.getAttribute('body', 'data-state'), 'empty');
  assert.deepEqual(page.problems, []);
  await page.close();
});

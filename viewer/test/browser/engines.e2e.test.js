'use strict';
// The page's main paths in each browser engine: Chromium, Firefox ESR and
// WebKitGTK (ENGINE picks one; all three when it is not set). One test body
// over one small driver, so what passes in one engine is asked of all:
// the page opens from file:// with no CSP violation and no script error,
// replays to its last step with its parity line, reads pasted input and
// output (a long one in parts), grades a practice answer (at the pop level, and at the build and
// sift levels with Try again), draws an edge in the editor, exports
// JSON, joins the graph link and the tree link opened one after the other,
// opens the lesson and leaves it, follows the dark scheme, and axe finds
// nothing in two states.
// Screenshots <engine>-replay-last-step.png and <engine>-dark-practice.png
// go to the artefacts.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const E = require('../support/engines.js');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

// The sample input with a self-loop and a repeated pair: its replay skips
// an edge for each reason.
const GRAPH = 'u&w&graph=4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';
const INPUT = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1';
const INPUT_LINK = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
// What the program prints for INPUT, less its listing of the edges.
const TRANSCRIPT = `https://kruskal-viewer.example/index.html?${INPUT_LINK}

MST Edge list is: 
(2,3:8)
(0,1:10)
(3,1:11)
Total weight = 29
https://kruskal-viewer.example/index.html?u&w&graph=${TREE}
`;

const engines = process.env.ENGINE ? [process.env.ENGINE] : E.ENGINES;

// Waits for the page to have read its address.
async function ready(d) {
  return d.waitFor(() => document.body.dataset.state !== 'loading' && document.body.dataset.state);
}

async function openPage(d, address) {
  await d.open(address);
  return ready(d);
}

const renders = (d) => d.evaluate(() => Number(document.body.dataset.renders));

// Does `action`, then waits for the page to draw again.
async function redrawn(d, action) {
  const before = await renders(d);
  await action();
  await d.waitFor((n) => Number(document.body.dataset.renders) > n, before);
}

const textOf = (d, selector) => d.evaluate((s) => document.querySelector(s).textContent, selector);
const box = (d) => d.evaluate(() => document.getElementById('paste-text').value);

// The drawn edges as [a, b, label, chosen so far], read from the drawing's model.
function drawnEdges(d) {
  return d.evaluate(() => window.Kruskal.viewer.cy().edges().map((e) => [
    Number(e.source().data('label')), Number(e.target().data('label')), e.data('label'),
    e.hasClass('chosen')]));
}

// Where on the screen vertex v is, or a third of the way along edge (a,b).
function screenPoint(d, what) {
  return d.evaluate((w) => {
    const cy = window.Kruskal.viewer.cy();
    const box = cy.container().getBoundingClientRect();
    if (w.vertex !== undefined) {
      const p = cy.getElementById('v' + w.vertex).renderedPosition();
      return { x: box.left + p.x, y: box.top + p.y };
    }
    const e = cy.edges().filter((x) => x.source().id() === 'v' + w.a && x.target().id() === 'v' + w.b)[0];
    const s = e.source().renderedPosition();
    const t = e.target().renderedPosition();
    return { x: box.left + s.x + (t.x - s.x) / 3, y: box.top + s.y + (t.y - s.y) / 3 };
  }, what);
}

// The drawing scrolled into view, and its box once it has seen the scroll
// (cytoscape learns of it with the next frame).
async function drawingBox(d) {
  await d.centre('#drawing');
  return d.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const r = document.getElementById('drawing').getBoundingClientRect();
    resolve({ x: r.left, y: r.top, width: r.width, height: r.height });
  }))));
}

// axe's violations, one line each. Its source is run by the driver, so the
// page's policy stays in force; axe does not fetch the style sheets again
// (preload), which that policy rightly refuses.
async function axe(d) {
  await d.run(AXE);
  return d.evaluate((tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags },
    preload: false })
    .then((r) => r.violations.flatMap((v) => v.nodes.map((n) =>
      v.id + ' (' + v.impact + '): ' + n.target.join(' ') + ' \u2014 ' + n.failureSummary))), RULES);
}

// Relative luminance of a CSS colour, as WCAG defines it.
function luminance(css) {
  const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

for (const engine of engines) {
  test.describe(engine, () => {
    let d;

    test.before(async () => {
      d = await E.launch(engine);
    });

    test.after(async () => {
      if (d) await d.close();
    });

    // Each case leaves the page as clean as it found it.
    test.afterEach(async () => {
      assert.deepEqual(await d.problems(), []);
    });

    test('the driver hears of every kind of fault in a page', async () => {
      const faulty = await E.launch(engine, { dir: path.join(__dirname, 'fixtures', 'faults') });
      try {
        await faulty.open('');
        const kinds = [/^csp: script-src/, /^console: a console error$/, /^failed to load: .*missing\.js$/,
          /rejection/, /^(page)?error: /];
        const end = Date.now() + 30000;
        for (;;) {
          const all = await faulty.problems();
          const missing = kinds.filter((kind) => !all.some((p) => kind.test(p)));
          if (!missing.length) break;
          assert.ok(Date.now() < end, 'not heard: ' + missing.join(' ') + ' in ' + JSON.stringify(all));
          await new Promise((r) => setTimeout(r, 40));
        }
        assert.notEqual(await faulty.evaluate(() => document.title), 'an inline script ran');
      } finally {
        await faulty.close();
      }
    });

    test('the replay runs from file:// to its last step, and agrees with the tree link', async () => {
      assert.equal(await openPage(d, '?' + GRAPH + '#tree=' + TREE), 'ready');
      assert.ok(/^file:/.test(await d.evaluate(() => location.href)));
      assert.equal(await textOf(d, '#parity'),
        'The tree link agrees with the replay: the replay chose the same 3 edges in the same order.');
      // The drawing is on a canvas with something painted on it.
      assert.ok(await d.waitFor(() => Array.from(document.querySelectorAll('#drawing canvas')).some((c) => {
        if (!c.width || !c.height) return false;
        const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        for (let i = 3; i < px.length; i += 4) if (px[i]) return true;
        return false;
      })));
      await d.click('#step-next');
      await d.waitFor(() => document.body.dataset.step === '1');
      await d.evaluate(() => document.activeElement.blur());
      await d.press('End');
      await d.waitFor(() => document.body.dataset.step === '5');
      assert.match(await textOf(d, '#step-text'), /^Step 5 of 5: popped \(3,1:11\) .* Total weight 29;/);
      assert.deepEqual((await drawnEdges(d)).filter((e) => e[3]).map((e) => e.slice(0, 3)).sort(),
        [[0, 1, '10'], [2, 3, '8'], [3, 1, '11']]);
      await d.screenshot('replay-last-step');
      await d.press('ArrowLeft');
      await d.waitFor(() => document.body.dataset.step === '4');
    });

    test('pasted input and pasted output are drawn', async () => {
      assert.equal(await openPage(d, ''), 'empty');
      await d.type('#paste-text', INPUT);
      await redrawn(d, () => d.click('#paste-draw'));
      assert.equal(await textOf(d, '#from-input'),
        'Read as the program\u2019s input. The program would print this graph link: ?' + INPUT_LINK);
      assert.equal((await drawnEdges(d)).length, 5);

      assert.equal(await openPage(d, ''), 'empty');
      await d.type('#paste-text', TRANSCRIPT);
      assert.equal(await box(d), TRANSCRIPT);
      await redrawn(d, () => d.click('#paste-draw'));
      assert.match(await textOf(d, '#summary'), /total weight 29\. The transcript’s total, 29, agrees\./);
      assert.match(await textOf(d, '#verdict'), /^Checked: /);

      // A transcript too long for the box is read in parts, and its links drawn.
      assert.equal(await openPage(d, ''), 'empty');
      const long = 'Edge Weighted Graphs\n' + '0->(0,1:10)\n'.repeat(20000) + TRANSCRIPT;
      await redrawn(d, () => d.evaluate((text) => {
        const ev = new Event('paste', { bubbles: true, cancelable: true });
        Object.defineProperty(ev, 'clipboardData', { value: { getData: () => text } });
        document.getElementById('paste-text').dispatchEvent(ev);
      }, long));
      assert.match(await textOf(d, '#summary'), /total weight 29\. The transcript’s total, 29, agrees\./);
      assert.match(await textOf(d, '#paste-status'), /^Read the pasted text \(240 kB\)/);
      assert.ok((await box(d)).length < 200, 'the box holds the links only');
    });

    test('practice grades an edge picked on the drawing', async () => {
      assert.equal(await openPage(d, '?example=ties&practice'), 'ready');
      assert.equal(await d.evaluate(() => document.body.dataset.mode), 'practice');
      await drawingBox(d);
      const at = await screenPoint(d, { a: 2, b: 0 });
      await d.clickAt(at.x, at.y);
      await d.waitFor(() => document.getElementById('practice-edge').value !== '');
      await d.click('#practice-taken');
      await d.waitFor(() => document.body.dataset.practiceAnswered === '1');
      assert.equal(await d.evaluate(() => document.getElementById('practice-verdict').className), 'right');
      assert.match(await textOf(d, '#practice-verdict'), /^\u2713 Pop 1, you said \(2,0:1\), taken\. Right\./);
      assert.equal(await d.evaluate(() => document.body.dataset.step), '1');
    });

    test('practice at the build and sift levels: an edge clicked, a slot picked, Try again', async () => {
      assert.equal(await openPage(d, '?example=ties&practice&levels=build,sift'), 'ready');
      assert.equal(await d.evaluate(() => document.body.dataset.practiceLevels), 'build sift');
      await drawingBox(d);
      const at = await screenPoint(d, { a: 2, b: 0 });
      await d.clickAt(at.x, at.y);
      await d.waitFor(() => document.getElementById('practice-choice').value === '1');
      await d.click('#practice-check');
      await d.waitFor(() => /^sift:0:/.test(document.body.dataset.practiceQuestion || ''));
      assert.equal(await d.evaluate(() => document.getElementById('practice-verdict').className), 'right');
      // The first move of pop 1's sift: both children weigh 1, and the heap
      // takes the right one; the left is wrong, and is tried again.
      const pickSlot = (slot) => d.evaluate((v) => {
        const s = document.getElementById('practice-choice');
        s.value = v;
        s.dispatchEvent(new Event('change', { bubbles: true }));
      }, slot);
      await pickSlot('1');
      await d.click('#practice-check');
      await d.waitFor(() => document.body.dataset.practiceWaiting === 'retry');
      assert.match(await textOf(d, '#practice-verdict'), /^\u2717 Pop 1, the sift\u2019s move 1: you said slot 1/);
      await d.click('#practice-again');
      await d.waitFor(() => !document.body.dataset.practiceWaiting);
      await pickSlot('2');
      await d.click('#practice-check');
      await d.waitFor(() => document.body.dataset.practiceQuestion !== 'sift:0:move1');
      assert.equal(await d.evaluate(() => document.getElementById('practice-verdict').className), 'right');
    });

    test('the editor draws two vertices and an edge, and writes the input', async () => {
      assert.equal(await openPage(d, ''), 'empty');
      await redrawn(d, () => d.click('#edit-start'));
      const r = await drawingBox(d);
      for (const [v, fx] of [[0, 0.3], [1, 0.7]]) {
        await redrawn(d, () => d.clickAt(r.x + r.width * fx, r.y + r.height * 0.5));
        assert.equal(await box(d), (v + 1) + ' -1 -1 -1');
      }
      for (const v of [0, 1]) {
        const at = await screenPoint(d, { vertex: v });
        if (v === 0) await d.clickAt(at.x, at.y);
        else await redrawn(d, () => d.clickAt(at.x, at.y));
      }
      await d.waitFor(() => document.activeElement && document.activeElement.id === 'edit-weight');
      await d.press('7');
      await redrawn(d, () => d.press('Enter'));
      assert.equal(await box(d), '2 0 1 7 -1 -1 -1');
      assert.equal(await textOf(d, '#edit-status'), 'Added edge (0,1:7).');
      // The graph link, then the places of its two vertices drawn by hand.
      assert.match(await d.evaluate(() => location.search), /^\?u&w&graph=2,0,1,7&pos=-?\d+,-?\d+,-?\d+,-?\d+$/);
    });

    test('the JSON export holds the graph and its tree', async () => {
      assert.equal(await openPage(d, '?' + INPUT_LINK), 'ready');
      // The download is caught in the page: its name and its text.
      await d.evaluate(() => {
        const blobs = new Map();
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
          const url = make.call(URL, blob);
          blobs.set(url, blob);
          return url;
        };
        HTMLAnchorElement.prototype.click = function () {
          const blob = blobs.get(this.href);
          if (blob) blob.text().then((text) => { window.exported = { name: this.download, text }; });
        };
      });
      await d.click('#export-json');
      const file = await d.waitFor(() => window.exported);
      assert.equal(file.name, 'kruskal-graph.json');
      const json = JSON.parse(file.text);
      assert.deepEqual(json.links.filter((l) => l.tree).map((l) => [l.source, l.target, l.choice]),
        [[3, 1, 3], [2, 3, 1], [0, 1, 2]]);
      assert.equal(json.graph.treeWeight, 29);
    });

    // From file://, where a browser may keep storage per file, for all file
    // pages or not at all: the program's two links, opened one after the
    // other, show as one.
    test('the graph link, then the tree link, show as one', async () => {
      assert.equal(await openPage(d, '?' + INPUT_LINK), 'ready');
      assert.equal(await openPage(d, '?u&w&graph=' + TREE), 'ready');
      assert.match(await textOf(d, '#pairing-note'), /^Graph from the link opened at \d\d:\d\d, joined with this tree link\.$/);
      assert.equal(await d.evaluate(() => location.search + location.hash), '?' + INPUT_LINK + '#tree=' + TREE);
      assert.match(await textOf(d, '#verdict'), /^Checked: /);
    });

    test('the lesson opens with the address, walks on and leaves on Escape', async () => {
      assert.equal(await openPage(d, '?example=loop-and-pair&lesson'), 'ready');
      await d.waitFor(() => !document.getElementById('lesson-box').hidden);
      assert.match(await textOf(d, '#lesson-title'), /^Lesson, step 1 of 7: /);
      await d.click('#lesson-next');
      await d.waitFor(() => document.getElementById('lesson-title').textContent.startsWith('Lesson, step 2 of 7'));
      assert.equal(await d.evaluate(() => document.body.dataset.step), '1');
      await d.press('Escape');
      await d.waitFor(() => document.getElementById('lesson-box').hidden);
      assert.equal(await d.evaluate(() => location.search), '?example=loop-and-pair');
    });

    test('axe finds nothing in the replay at step 3', async () => {
      assert.equal(await openPage(d, '?' + GRAPH + '#tree=' + TREE + '&step=3'), 'ready');
      await d.waitFor(() => document.body.dataset.step === '3');
      assert.deepEqual(await axe(d), []);
    });

    test('the dark scheme: the page follows it, and axe finds nothing in practice', async () => {
      const dark = await E.launch(engine, { scheme: 'dark' });
      try {
        assert.equal(await openPage(dark, '?example=ties&practice'), 'ready');
        const colours = await dark.evaluate(() => {
          const s = getComputedStyle(document.body);
          return { dark: matchMedia('(prefers-color-scheme: dark)').matches, bg: s.backgroundColor, fg: s.color };
        });
        assert.ok(colours.dark && luminance(colours.bg) < luminance(colours.fg), JSON.stringify(colours));
        await dark.screenshot('dark-practice');
        assert.deepEqual(await axe(dark), []);
        assert.deepEqual(await dark.problems(), []);
      } finally {
        await dark.close();
      }
    });
  });
}

'use strict';
// The page's other layouts in headless Chromium: the worksheet and its key
// printed to PDF (A4 and Letter), the lab on a projector, and the replay
// alone in a frame; each under axe, light and dark.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const B = require('../support/browser.js');

const { browser, server } = B.session();
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

async function axe(page) {
  await page.evaluate(AXE);
  const r = await page.evaluate((tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags } }), RULES);
  return r.violations.flatMap((v) => v.nodes.map((n) => v.id + ': ' + n.target.join(' ')));
}

// What the page's own replay says of a graph: its pops, in order, and the
// edges as the link lists them.
function run(page) {
  return page.evaluate(() => {
    const ctx = window.Kruskal.Page.ctx;
    const form = window.Kruskal.Text.edgeForm;
    return { pops: ctx.run.steps.map((s) => form(s.edge) + ' ' + (s.chosen ? 'chosen' : 'skipped')),
      edges: ctx.graph.edges.map(form), total: ctx.run.chosen.reduce((t, e) => t + e.weight, 0) };
  });
}

const tools = ['pdftotext', 'pdfinfo'].every((t) => spawnSync('sh', ['-c', 'command -v ' + t]).status === 0);

// The PDF's page count and its text, one line a line.
function readPdf(buffer) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sheet-'));
  const file = path.join(dir, 'sheet.pdf');
  fs.writeFileSync(file, buffer);
  const info = spawnSync('pdfinfo', [file], { encoding: 'utf8' }).stdout;
  const text = spawnSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).stdout;
  fs.rmSync(dir, { recursive: true });
  return { pages: Number(/Pages:\s+(\d+)/.exec(info)[1]), text };
}

const GRAPHS = [
  ['the sample', '?example=sample'],
  ['a 40-edge graph', '?random=7&vertices=16&edges=40&weights=1..9&ties=on'],
];

test('the worksheet and the key print on at most two pages of A4 and of Letter', { skip: !tools && 'no pdftotext' }, async () => {
  for (const [name, query] of GRAPHS) {
    for (const layout of ['worksheet', 'key']) {
      const page = await B.open(browser, server.base + query + '&' + layout);
      await page.waitForFunction(() => document.querySelector('#sheet img') &&
        document.querySelector('#sheet img').complete);
      const r = await run(page);
      assert.equal(await page.isVisible('#sheet-print'), true);
      for (const format of ['A4', 'Letter']) {
        const pdf = readPdf(await page.pdf({ format, printBackground: false }));
        const where = name + ', ' + layout + ', ' + format;
        assert.ok(pdf.pages >= 1 && pdf.pages <= 2, where + ': ' + pdf.pages + ' pages');
        // The edges as the program lists them, and none of the lab's tools.
        const flat = pdf.text.replace(/\s+/g, ' ');
        assert.ok(flat.includes(r.edges.join(' ')), where + ': the edges');
        assert.doesNotMatch(flat, /Draw mode|Make the graph|Paste the program|Print\b(?! a)/, where);
        const rows = pdf.text.split('\n').map((l) => l.trim()).filter((l) => /^\d+\s+\(/.test(l))
          .map((l) => l.split(/\s+/).slice(1, 3).join(' '));
        if (layout === 'key') {
          assert.deepEqual(rows, r.pops, where + ': the pops in order');
          assert.match(flat, new RegExp('Total weight = ' + r.total.toString().replace('.', '\\.')));
        } else {
          assert.doesNotMatch(flat, /\bchosen\b|Total weight =/, where + ': nothing given away');
        }
      }
      if (name === 'a 40-edge graph') await B.screenshot(page, 'sheet-' + layout + '-40-edges');
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  }
});

test('on a projector at 1280x720 the step and the code are large and the lab stays on screen', async () => {
  for (const scheme of ['light', 'dark']) {
    const page = await B.open(browser, server.base + '?example=sample&present#step=2',
      { viewport: { width: 1280, height: 720 }, colorScheme: scheme });
    await B.stableDrawing(page);
    for (const key of ['ArrowRight', 'ArrowLeft', 'End']) {
      await page.keyboard.press(key);
      await B.settled(page);
      const m = await page.evaluate(() => {
        const box = (s) => {
          const r = document.querySelector(s).getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height };
        };
        const cy = window.Kruskal.viewer.cy();
        const bb = cy.elements().renderedBoundingBox();
        return {
          step: parseFloat(getComputedStyle(document.getElementById('step-text')).fontSize),
          code: parseFloat(getComputedStyle(document.querySelector('#code-panel .code-line')).fontSize),
          boxes: ['#replay .controls', '#step-text', '#drawing', '#code-panel .code-line.current'].map((s) => [s, box(s)]),
          fill: Math.max(bb.w / cy.width(), bb.h / cy.height()),
          scroll: document.documentElement.scrollWidth - window.innerWidth,
        };
      });
      assert.ok(m.step >= 28, 'step sentence ' + m.step + ' px');
      assert.ok(m.code >= 20, 'code lines ' + m.code + ' px');
      for (const [s, b] of m.boxes) {
        assert.ok(b.height > 0 && b.top >= 0 && b.bottom <= 720 + 0.5 && b.left >= 0 && b.right <= 1280 + 0.5,
          key + ': ' + s + ' on screen: ' + JSON.stringify(b));
      }
      assert.ok(m.fill > 0.6, 'the drawing fills its box: ' + m.fill.toFixed(2));
      assert.equal(m.scroll, 0);
      // The heap's column is left out, its switch to the union-find too.
      assert.deepEqual(await page.evaluate(() => ['#heap-box', '#uf-box', '#proof-box']
        .filter((s) => document.querySelector(s).getClientRects().length > 0)), [], key);
    }
    assert.deepEqual(await axe(page), []);
    await B.screenshot(page, 'present-1280x720-' + scheme);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('in an 800x450 frame the replay runs from step from= to step to=, and opens the whole lab', async () => {
  for (const scheme of ['light', 'dark']) {
    const page = await B.open(browser, server.base + '?example=ties&embed&from=1&to=3',
      { viewport: { width: 800, height: 450 }, colorScheme: scheme });
    await B.stableDrawing(page);
    const m = await page.evaluate(() => {
      const d = document.getElementById('drawing').getBoundingClientRect();
      return { step: document.body.dataset.step, area: (d.width * d.height) / (800 * 450),
        scroll: [document.documentElement.scrollHeight - innerHeight, document.documentElement.scrollWidth - innerWidth],
        shown: ['#code-panel', '#heap-box', '#uf-box', '#proof-box', '#side', '#examples', '#paste', '#edges']
          .filter((s) => { const e = document.querySelector(s); return e && e.getClientRects().length > 0; }) };
    });
    assert.equal(m.step, '1');
    assert.ok(m.area >= 0.4, 'the drawing takes ' + (100 * m.area).toFixed(0) + '% of the frame');
    assert.deepEqual(m.scroll, [0, 0]);
    assert.deepEqual(m.shown, []);
    assert.equal(await page.isVisible('#replay .controls'), true);
    assert.equal(await page.isVisible('#step-text'), true);
    // The bar keeps to steps 1 to 3.
    await page.click('#step-last');
    await page.waitForFunction(() => document.body.dataset.step === '3');
    assert.equal(await page.isDisabled('#step-next'), true);
    await page.click('#step-first');
    await page.waitForFunction(() => document.body.dataset.step === '1');
    assert.equal(await page.isDisabled('#step-prev'), true);
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await page.evaluate(() => document.body.dataset.step), '1');
    assert.deepEqual(await axe(page), []);
    await B.screenshot(page, 'embed-800x450-' + scheme);
    // The whole lab, on the same graph.
    const href = await page.getAttribute('#embed-open', 'href');
    assert.doesNotMatch(href, /embed|from=|to=/);
    assert.match(href, /example=ties/);
    await page.click('#embed-open');
    await page.waitForFunction(() => !document.body.dataset.layout && document.body.dataset.state === 'ready');
    assert.equal(await page.isVisible('#views'), true, 'the lab, as a narrow window shows it');
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('the lab links to each layout of the graph it shows, and the sheets pass axe', async () => {
  const page = await B.open(browser, server.base + '?example=sample#step=2');
  const links = await page.evaluate(() => Object.fromEntries(['print-worksheet', 'print-key', 'present-open', 'embed-link']
    .map((id) => [id, document.getElementById(id).getAttribute('href')])));
  assert.match(links['print-worksheet'], /^\?example=sample&worksheet#step=2$/);
  assert.match(links['print-key'], /^\?example=sample&key#step=2$/);
  assert.match(links['present-open'], /&present/);
  assert.match(links['embed-link'], /&embed/);
  for (const scheme of ['light', 'dark']) {
    for (const layout of ['worksheet', 'key']) {
      const sheet = await B.open(browser, server.base + '?example=sample&' + layout, { colorScheme: scheme });
      assert.deepEqual(await axe(sheet), [], scheme + ' ' + layout);
      // Back to the lab by keyboard.
      await sheet.focus('#sheet-back');
      await sheet.keyboard.press('Enter');
      await sheet.waitForFunction(() => !document.body.dataset.layout && document.body.dataset.state === 'ready');
      await sheet.close();
    }
  }
  await page.close();
});

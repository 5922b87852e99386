'use strict';
// Targets for a pointer, in headless Chromium: in each state of the page,
// at 1280 and at 375 px wide, every button, link, field, list, fold and
// slider is at least 24 by 24 CSS px, or far enough from the others that a
// 24 px circle on its centre meets no other target and no other small
// target's circle. A link inside a sentence is sized by the text around it
// and is left out.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('../support/browser.js');
const Practice = require('../support/practice.js');

const GRAPH = 'u&w&graph=4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const TREE = '4,2,3,8,0,1,10,3,1,11';

// Runs in the page: the targets that are too small and too near others,
// one line each.
function smallTargets() {
  const MIN = 24;
  const SEL = 'button, a[href], input:not([type="hidden"]), select, textarea, summary, ' +
    '[role="button"], [role="slider"], [role="tab"], [role="checkbox"], [role="link"]';
  const name = (el) => (el.id ? '#' + el.id : el.tagName.toLowerCase() +
    (typeof el.className === 'string' && el.className.trim() ? '.' + el.className.trim().split(/\s+/).join('.') : '') +
    ' "' + (el.textContent || el.getAttribute('aria-label') || '').trim().slice(0, 30) + '"');
  // A link with text of the sentence around it, on the same line box.
  function inSentence(el) {
    if (el.tagName !== 'A' || getComputedStyle(el).display !== 'inline') return false;
    return Array.from(el.parentElement.childNodes).some((n) => n !== el &&
      ((n.nodeType === 3 && /\S/.test(n.textContent)) ||
       (n.nodeType === 1 && n.tagName !== 'A' && getComputedStyle(n).display === 'inline' &&
        /\S/.test(n.textContent))));
  }
  const targets = [];
  for (const el of document.querySelectorAll(SEL)) {
    if (el.disabled || el.closest('[inert], [aria-hidden="true"]')) continue;
    const s = getComputedStyle(el);
    if (s.visibility !== 'visible' || s.pointerEvents === 'none') continue;
    const r = el.getBoundingClientRect();
    if (r.width < 2 || r.height < 2) continue;
    // A checkbox or a radio button inside its label is pressed through the
    // label as well.
    const label = /^(checkbox|radio)$/.test(el.type) && el.closest('label');
    const box = label ? label.getBoundingClientRect() : r;
    targets.push({ el, box, small: box.width < MIN - 0.5 || box.height < MIN - 0.5, inline: inSentence(el) });
  }
  const centre = (b) => [(b.left + b.right) / 2, (b.top + b.bottom) / 2];
  const toBox = (p, b) => Math.hypot(Math.max(b.left - p[0], 0, p[0] - b.right),
    Math.max(b.top - p[1], 0, p[1] - b.bottom));
  const out = [];
  for (const t of targets) {
    if (!t.small || t.inline) continue;
    const c = centre(t.box);
    const near = targets.filter((o) => o !== t && !o.el.contains(t.el) && !t.el.contains(o.el) &&
      (o.small ? Math.hypot(c[0] - centre(o.box)[0], c[1] - centre(o.box)[1]) < MIN - 0.5
        : toBox(c, o.box) < MIN / 2 - 0.5));
    if (near.length) {
      out.push(name(t.el) + ' ' + Math.round(t.box.width) + 'x' + Math.round(t.box.height) +
        ', too near ' + near.map((o) => name(o.el)).join(', '));
    }
  }
  return out;
}

// On a narrow screen, shows the lab's view that holds what comes next.
async function reveal(page, view) {
  if (await page.locator('#views').isVisible()) await page.click('#views [data-view="' + view + '"]');
}

const STATES = [
  { name: 'the empty page', url: '' },
  { name: 'replay step 3, the heap\'s array open', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    act: async (page) => {
      await reveal(page, 'heap');
      await page.click('.heap-array-box > summary');
    } },
  { name: 'the code and the steps', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    act: (page) => reveal(page, 'code') },
  { name: 'the list of steps', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    act: (page) => reveal(page, 'steps') },
  { name: 'the union-find, its array open', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    act: async (page) => {
      if (await page.locator('#views').isVisible()) await page.click('#views [data-view="uf"]');
      else await page.click('#uf-show');
      await page.click('.uf-array-box > summary');
    } },
  { name: 'why the tree is minimum', url: '?' + GRAPH + '#tree=' + TREE + '&step=3',
    act: async (page) => {
      if (await page.locator('#views').isVisible()) await page.click('#views [data-view="proof"]');
      else await page.click('#uf-show-proof');
    } },
  { name: 'draw mode, a vertex selected', url: '?' + GRAPH,
    act: async (page) => {
      await page.click('#edit-mode');
      await page.waitForSelector('#editor:not([hidden])');
    } },
  { name: 'a practice at every level, its levels open',
    url: '?example=ties&practice&levels=pop,sift,find,merge', act: async (page) => {
      await page.click('#practice-levels-box > summary');
      const practice = Practice.questionsOf('ties', ['pop', 'sift', 'find', 'merge']);
      await Practice.give(page, practice.questions[0], practice.questions[0].right);
    } },
  { name: 'a practice of the edges', url: '?example=ties&practice' },
  { name: 'an example opened, its lesson offered', url: '?example=sample' },
  { name: 'a directed graph', url: '?d&w&graph=3,0,1,2,1,2,3,2,0,4#tree=3,0,1,2,1,2,3' },
  { name: 'a large graph followed and zoomed', url: '?random=5&vertices=300&edges=900&weights=1..50#step=40',
    act: async (page) => {
      await page.click('#focus-follow');
      await page.click('#focus-zoom');
      await page.waitForFunction(() => /^Zoomed/.test(document.getElementById('focus-status').textContent));
    } },
];

const { browser, server } = B.session();

for (const width of [1280, 375]) {
  test('at ' + width + ' px every target is 24 px or spaced clear of the others', async (t) => {
    for (const state of STATES) {
      await t.test(state.name, async () => {
        const page = await B.open(browser, server.base + state.url, { viewport: { width, height: 800 } });
        if (state.act) await state.act(page);
        assert.deepEqual(await page.evaluate(smallTargets), []);
        assert.deepEqual(page.problems, []);
        await page.close();
      });
    }
  });
}

'use strict';
// Where a panel that scrolls by itself goes after a step: what the step
// changed, the most needed first, as much of it as fits, with the least
// scrolling.
const test = require('node:test');
const assert = require('node:assert/strict');
const Fold = require('../../../lessons/fold.js');

test('the changed parts come into the box, as many as fit, the first always', () => {
  const line = { top: 240, height: 20 };
  const values = { top: 300, height: 60 };
  const sentence = { top: 400, height: 40 };
  const cases = [
    // [scroll top, box height, parts] -> scroll top
    // All in view already: no move.
    [0, 460, [line, values, sentence], 0],
    // Below the fold: the least scroll that shows them all, 8 clear.
    [0, 356, [line, values, sentence], 92],
    // Scrolled past them: back up to the first.
    [500, 356, [line, values, sentence], 232],
    // Not all fit: the first ones that do.
    [0, 140, [line, values, sentence], 228],
    // One that does not fit with those before it is passed over, not the
    // ones after it.
    [0, 100, [line, sentence, { top: 262, height: 30 }], 200],
    // Only the first fits: it shows, nearest.
    [0, 40, [line, values, sentence], 228],
    // A first part taller than the box shows its top.
    [0, 30, [{ top: 100, height: 200 }, values], 92],
    // The order says what is needed most, not the place.
    [0, 150, [sentence, values, line], 298],
    // Hidden parts (no height) are passed over.
    [0, 356, [line, { top: 0, height: 0 }, { top: 900, height: 0 }, values], 12],
    // Nothing to show, or a box of no height: no move.
    [37, 356, [], 37],
    [37, 0, [line], 37],
    // Near the content's top it never goes below 0.
    [50, 200, [{ top: 2, height: 20 }], 0],
  ];
  for (const [at, height, parts, want] of cases) {
    assert.equal(Fold.scrollToShow(at, height, parts, 8), want, JSON.stringify([at, height, parts]));
  }
});

test('once scrolled, the first part shows whole with its margin (the content\u2019s top allowing), and stays', () => {
  // Parts of random sizes down a long panel, in a random order of need.
  let seed = 7;
  const rand = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  for (let n = 0; n < 300; n++) {
    const parts = [];
    let y = 0;
    for (let i = 0; i < 1 + Math.floor(rand() * 6); i++) {
      y += Math.floor(rand() * 80);
      const h = 1 + Math.floor(rand() * 90);
      parts.push({ top: y, height: h });
      y += h;
    }
    parts.sort(() => rand() - 0.5);
    const height = 40 + Math.floor(rand() * 400);
    const at = Math.floor(rand() * y);
    const to = Fold.scrollToShow(at, height, parts, 8);
    const first = parts[0];
    if (first.height + 16 <= height) {
      assert.ok(Math.max(0, first.top - 8) >= to && first.top + first.height + 8 <= to + height,
        JSON.stringify({ at, height, parts, to }));
    } else {
      assert.equal(to, Math.max(0, first.top - 8));
    }
    // Scrolling again from there moves nothing.
    assert.equal(Fold.scrollToShow(to, height, parts, 8), to);
  }
});

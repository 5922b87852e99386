'use strict';
// The groups' marks: a fill and a shape each, kept as a group grows, and
// groups shown together told apart by more than their colour.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const L = require('../../../core/links.js');
const R = require('../../../core/replay.js');
const GM = require('../../../lessons/groupmarks.js');

function runOf(words) {
  const r = L.parseGraphValue(words.join(','), 'graph link', false);
  assert.ok(r.ok, r.error);
  return R.replay(r.graph);
}

// The marks of the groups of two or more after k pops, by root.
function shownAt(run, markOf, k) {
  return new Map(R.groupsAt(run, k).groups.filter((g) => g.size > 1).map((g) => [g.root, markOf[g.root]]));
}

test('on random graphs, groups shown together never share a mark, and a group keeps its own', () => {
  let s = 11;
  const random = () => ((s = (s * 1103515245 + 12345) % 2147483648) / 2147483648);
  let most = 0;
  for (let g = 0; g < 150; g++) {
    const V = 2 + Math.floor(random() * 60);
    const words = [V];
    for (let i = Math.floor(random() * (g % 2 ? 3 : 0.8) * V); i > 0; i--) {
      words.push(Math.floor(random() * V), Math.floor(random() * V), Math.floor(random() * 5));
    }
    const run = runOf(words);
    const markOf = GM.marks(run);
    let before = new Map();
    let crowd = 0;
    for (let k = 0; k <= run.steps.length; k++) {
      const now = shownAt(run, markOf, k);
      most = Math.max(most, now.size);
      crowd = Math.max(crowd, now.size);
      const marks = [...now.values()];
      if (crowd <= GM.MARKS) assert.equal(new Set(marks).size, marks.length, 'graph ' + g + ' step ' + k);
      // Until more than six groups have been shown at once, no two share a
      // shape either.
      if (crowd <= GM.SHAPES.length) {
        assert.equal(new Set(marks.map(GM.shapeOf)).size, marks.length, 'graph ' + g + ' step ' + k);
      }
      for (const [root, mark] of now) if (before.has(root)) assert.equal(mark, before.get(root));
      // A merge keeps the mark of the root that stays, when it had one.
      const step = run.steps[k - 1];
      if (step && step.chosen && before.has(step.root)) assert.equal(now.get(step.root), before.get(step.root));
      before = now;
    }
  }
  assert.ok(most > GM.MARKS, 'some graph shows more groups than there are marks');
});

test('the marks of a step do not depend on the way the replay got there', () => {
  const run = runOf([8, 0, 1, 1, 2, 3, 1, 4, 5, 1, 6, 7, 1, 1, 2, 2, 5, 6, 2, 0, 7, 3]);
  const markOf = GM.marks(run);
  assert.deepEqual(GM.marks(run), markOf);
  // Four pairs first, four marks with four shapes; then the merges keep them.
  assert.deepEqual([...shownAt(run, markOf, 4).values()].sort(), [0, 1, 2, 3]);
  assert.deepEqual([0, 6, 11, -1].map(GM.shapeOf), ['round-rectangle', 'round-rectangle', 'concave-hexagon', 'ellipse']);
});

// CIE76 distance between two colours given as #rrggbb.
function lab(hex) {
  const n = parseInt(hex.slice(1), 16);
  const c = [n >> 16, (n >> 8) & 255, n & 255].map((v) => {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
  });
  const x = (c[0] * 0.4124 + c[1] * 0.3576 + c[2] * 0.1805) / 0.95047;
  const y = c[0] * 0.2126 + c[1] * 0.7152 + c[2] * 0.0722;
  const z = (c[0] * 0.0193 + c[1] * 0.1192 + c[2] * 0.9505) / 1.08883;
  const f = (t) => (t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16 / 116);
  return [116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))];
}
const distance = (a, b) => Math.hypot(...lab(a).map((v, i) => v - lab(b)[i]));

test('in both schemes the palette keeps groups with the same shape, and the first six, far apart', () => {
  const css = fs.readFileSync(path.join(__dirname, '../../../viewer.css'), 'utf8');
  const schemes = css.split('prefers-color-scheme: dark').slice(0, 2).map((part) =>
    Array.from({ length: GM.MARKS }, (x, i) => (part.match(new RegExp('--draw-group-' + i + ': (#[0-9a-f]{6})')) || [])[1]));
  assert.equal(schemes.length, 2);
  for (const palette of schemes) {
    assert.ok(palette.every(Boolean), palette.join(' '));
    for (let i = 0; i < GM.MARKS; i++) {
      for (let j = i + 1; j < GM.MARKS; j++) {
        const sameShape = GM.shapeOf(i) === GM.shapeOf(j);
        const firstSix = j < GM.SHAPES.length;
        if (!sameShape && !firstSix) continue;
        // Yellows as close as #ffec99 and #ffe066 (20 apart) read as one.
        const d = distance(palette[i], palette[j]);
        assert.ok(d >= (sameShape ? 40 : 25), palette[i] + ' and ' + palette[j] + ' are ' + d.toFixed(1) + ' apart');
      }
    }
  }
});

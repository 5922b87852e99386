// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/*
 * How the drawing tells the union-find's groups apart: each group of two or
 * more vertices gets a mark, a fill colour and a vertex shape, and keeps it
 * as it grows. Marks are given so that groups shown together differ
 * clearly, and never by colour alone:
 *   - there are MARKS marks; mark i has colour i of the scheme's palette and
 *     shape i % SHAPES.length, so two marks that share a shape are six
 *     apart, and the palette makes those two colours far apart;
 *   - the first SHAPES.length marks have six different shapes and six
 *     colours far apart from each other;
 *   - a new group takes the lowest mark whose shape no group shows, else the
 *     lowest mark no group holds: so until more than six groups have been
 *     shown at once, any two differ in shape as well as colour; only when
 *     every mark is held (more than MARKS groups at once) does it share one,
 *     the least shared (and such shared marks stay until a merge takes one),
 *     and then the groups table and the drawing's walk name each vertex's
 *     group in words.
 * When two groups merge, the merged group keeps the mark of the root that
 * stays the root, or the other's when that root was on its own. A root holds
 * one mark for as long as it is a root, so the marks after k pops depend on
 * the run alone, not on the way the replay got to step k.
 * Nothing here touches the page: the browser loads it as a classic script
 * (a global, self.Kruskal.GroupMarks) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.GroupMarks = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  const MARKS = 12;
  // The drawing library's names; a vertex on its own stays an ellipse.
  const SHAPES = ['round-rectangle', 'round-diamond', 'round-hexagon', 'rhomboid', 'round-triangle',
    'concave-hexagon'];

  /**
   * The mark of every root that ever heads a group of two or more, over the
   * whole run (-1 for a vertex that never does).
   * @param {{ vertexCount: number, steps: Array<{ chosen: boolean, root: number, attached: number }> }} run
   * @returns {Int32Array}
   */
  function marks(run) {
    const markOf = new Int32Array(run.vertexCount).fill(-1);
    const held = new Int32Array(MARKS);
    for (const s of run.steps) {
      if (!s.chosen || s.attached < 0) continue;
      const kept = markOf[s.root];
      const gone = markOf[s.attached];
      if (kept >= 0) {
        if (gone >= 0) held[gone]--;
      } else if (gone >= 0) {
        markOf[s.root] = gone;
      } else {
        markOf[s.root] = freest(held);
        held[markOf[s.root]]++;
      }
    }
    return markOf;
  }

  /*
   * The mark for a new group: the lowest free one whose shape no group
   * shows, else the lowest free one, else the lowest held by the fewest.
   */
  function freest(/** @type {Int32Array} */ held) {
    const n = SHAPES.length;
    for (let i = 0; i < MARKS; i++) {
      let shapeShown = false;
      for (let j = i % n; j < MARKS; j += n) if (held[j] > 0) shapeShown = true;
      if (!shapeShown) return i;
    }
    let best = 0;
    for (let i = 1; i < MARKS; i++) if (held[i] < held[best]) best = i;
    return best;
  }

  /** @param {number} mark */
  function shapeOf(mark) {
    return mark < 0 ? 'ellipse' : SHAPES[mark % SHAPES.length];
  }

  return { MARKS, SHAPES, marks, shapeOf };
});

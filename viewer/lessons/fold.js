// @ts-check
/*
 * Where a panel that scrolls by itself (the code, the pops and groups
 * beside the drawing) scrolls after a step, so that what the step changed
 * shows in it rather than below its fold: the parts it changed, the most
 * needed first, as many of them as fit together, with the least scrolling.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Fold) and node loads it with require(). The panels measure
 * their parts once the frame is laid out and hand the figures here.
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Fold = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  /**
   * The scroll position that shows a step's changes in a box that scrolls:
   * `scrollTop` is where it stands, `height` how much of it shows, and
   * `parts` the changed parts as { top, height } in the box's content (0
   * at its top), the most needed first. The parts are taken in that order,
   * each that fits in the box together with those taken before it, `margin`
   * clear at either end (the first always); the box then scrolls the least that shows them all, and
   * not at all when they show already. A first part taller than the box
   * shows its top. Parts of no height (hidden ones) are passed over.
   * @param {number} scrollTop
   * @param {number} height
   * @param {Array<{ top: number, height: number }>} parts
   * @param {number} margin
   * @returns {number}
   */
  function scrollToShow(scrollTop, height, parts, margin) {
    const shown = parts.filter((p) => p.height > 0);
    if (shown.length === 0 || height <= 0) return scrollTop;
    let top = shown[0].top;
    let bottom = shown[0].top + shown[0].height;
    for (const p of shown.slice(1)) {
      const t = Math.min(top, p.top);
      const b = Math.max(bottom, p.top + p.height);
      if (b - t + 2 * margin > height) continue;
      top = t;
      bottom = b;
    }
    if (bottom - top + 2 * margin > height) return Math.max(0, top - margin);
    if (top - margin < scrollTop) return Math.max(0, top - margin);
    if (bottom + margin > scrollTop + height) return bottom + margin - height;
    return scrollTop;
  }

  return { scrollToShow };
});

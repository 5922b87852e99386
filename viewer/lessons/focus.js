// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/replay.js').Run} Run */
/*
 * Following a large graph: at hundreds of vertices the whole drawing is a
 * tangle, so this view keeps in full only what the replay is about at its
 * step (the tree chosen so far and the edge just popped, with their
 * vertices) and fades the rest; and it can zoom to the popped edge, its two
 * ends and the tree edges at them, following it step by step. Here is what
 * the view holds at a step and the sentences that say so; the page puts
 * them on the drawing (page/drawing.js) and its buttons (panels/focus.js).
 * Nothing here touches the page: the browser loads it as a classic script
 * (a global, self.Kruskal.Focus) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Focus = factory(root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';

  // The view is offered from this many vertices on: below, the whole
  // graph reads well enough.
  const FROM_VERTICES = 50;

  /**
   * @typedef {{ index: number, a: number, b: number, label: string }} Edge
   * @typedef {{ edge: Edge, chosen: boolean }} Step
   */

  /**
   * What the view draws in full after k pops of `run` (the replay): the
   * tree's edges so far in order of choice, the popped edge (null at step
   * 0), and the vertices they touch, by id. Everything else is faded.
   * @param {{ steps: Step[] }} run
   * @param {number} k
   */
  function view(run, k) {
    /** @type {Edge[]} */
    const tree = [];
    const vertices = new Set();
    for (let i = 0; i < k && i < run.steps.length; i++) {
      const s = run.steps[i];
      if (!s.chosen) continue;
      tree.push(s.edge);
      vertices.add(s.edge.a);
      vertices.add(s.edge.b);
    }
    const current = k > 0 && k <= run.steps.length ? run.steps[k - 1].edge : null;
    if (current) {
      vertices.add(current.a);
      vertices.add(current.b);
    }
    return { step: k, tree, current, vertices: [...vertices].sort((x, y) => x - y) };
  }

  /**
   * Where the zoom goes after k pops: the popped edge's ends and the
   * vertices joined to them by the tree so far (the popped edge itself
   * included when it was chosen), by id; null at step 0, when no edge is
   * being decided.
   * @param {{ steps: Step[] }} run
   * @param {number} k
   */
  function zoomTarget(run, k) {
    const v = view(run, k);
    if (!v.current) return null;
    const ends = new Set([v.current.a, v.current.b]);
    const near = new Set();
    for (const e of v.tree) {
      if (ends.has(e.a) && !ends.has(e.b)) near.add(e.b);
      if (ends.has(e.b) && !ends.has(e.a)) near.add(e.a);
    }
    return { step: k, edge: v.current, ends: [...ends], neighbours: [...near].sort((x, y) => x - y),
      vertices: [...ends, ...near].sort((x, y) => x - y) };
  }

  const plural = Text.plural;

  // The buttons' labels, each with its key.
  /** @param {boolean} on */
  function followLabel(on) {
    return 'Follow the tree (F): ' + (on ? 'on' : 'off');
  }
  /** @param {boolean} zoomed */
  function zoomLabel(zoomed) {
    return zoomed ? 'Back to the whole graph (Z)' : 'Zoom to the popped edge (Z)';
  }

  /**
   * What the status line says when the view is switched on or off. It
   * names its step: the view moves on with the replay, the sentence is
   * said once.
   * @param {boolean} on
   * @param {ReturnType<typeof view>} v
   * @param {number} vertexCount
   */
  function followText(on, v, vertexCount) {
    if (!on) return 'The whole graph is drawn in full again.';
    if (!v.current) {
      return 'Following the tree. At step 0 no edge is popped yet, so all is faded; ' +
        'the view follows every step.';
    }
    return 'Following the tree. At step ' + v.step + ', drawn in full: the tree so far (' +
      plural(v.tree.length, 'edge') + ') and the popped edge ' + Text.edgeForm(v.current) +
      ', with their ' + plural(v.vertices.length, 'vertex', 'vertices') + ' of ' + vertexCount +
      '; the rest is faded. The view follows every step.';
  }

  /**
   * What the status line says when the zoom goes to the popped edge (or
   * cannot) and when it goes back; like followText, it names its step.
   * @param {boolean} zoomed
   * @param {ReturnType<typeof zoomTarget>} target
   */
  function zoomText(zoomed, target) {
    if (!zoomed) return 'Back to the whole graph.';
    if (!target) return 'No edge is popped at step 0: step forward, then zoom.';
    const e = target.edge;
    const ends = e.a === e.b ? 'its vertex ' + e.a : 'its ends ' + e.a + ' and ' + e.b;
    const near = target.neighbours.length === 0 ? ''
      : ' and ' + plural(target.neighbours.length, 'vertex', 'vertices') + ' the tree joins to them';
    return 'Zoomed to the edge popped at step ' + target.step + ', ' + Text.edgeForm(e) + ': ' +
      ends + near + '. The zoom follows each step; Z goes back to the whole graph.';
  }

  /**
   * What the status line says once the replay has moved on from the step
   * that followText or zoomText named: the same view, in words that name
   * no step, so that the line never tells of a step the page has left and
   * is said once, not at every step of a play. Empty when neither view is
   * on.
   * @param {boolean} following
   * @param {boolean} zoomed
   */
  function movedOnText(following, zoomed) {
    const parts = [];
    if (following) parts.push('Following the tree: the tree so far and the popped edge are drawn in full, ' +
      'the rest is faded.');
    if (zoomed) parts.push('Zoomed to the popped edge and the tree edges at its ends; Z goes back to ' +
      'the whole graph.');
    if (parts.length === 0) return '';
    return parts.join(' ') + ' The view follows every step.';
  }

  /** @param {number} vertexCount */
  function offered(vertexCount) {
    return vertexCount >= FROM_VERTICES;
  }

  // A drawing is too dense to read whole when, fitted in its box, its
  // vertices are drawn too small for their numbers: the drawing leaves out
  // labels under 7 px, and a vertex's number is 14/30 of its width.
  const LEAST_READABLE = 7 * 30 / 14;

  /**
   * What the page says of a graph too dense to read whole, and the views
   * that help; null when it reads well enough. vertexPixels: how wide the
   * fitted drawing draws a vertex, in CSS pixels.
   * @param {number} vertexCount
   * @param {number} edgeCount
   * @param {number} vertexPixels
   */
  function denseText(vertexCount, edgeCount, vertexPixels) {
    if (!offered(vertexCount) || !(vertexPixels < LEAST_READABLE)) return null;
    const across = vertexPixels < 1 ? 'under a pixel' : Math.round(vertexPixels) + ' px';
    return 'Too dense to read whole: fitted in this box, ' + plural(vertexCount, 'vertex', 'vertices') +
      ' and ' + plural(edgeCount, 'edge') + ' leave each vertex ' + across + ' across, too small for ' +
      'its number. Follow the tree (F) draws in full only the tree so far and the popped edge, ' +
      'with their vertices; Zoom (Z) goes close to the popped edge at every step; the tree alone ' +
      'draws the tree without the other edges.';
  }

  /**
   * The tree the replay chooses (all its steps) as the program's input:
   * the vertex count, each chosen edge as a, b and its weight as printed,
   * in the order chosen, and the closing -1 -1 -1. Opened, the page draws
   * it on its own, as a tree, since it has no cycle.
   * @param {{ steps: Step[] }} run
   * @param {number} vertexCount
   */
  function treeInput(run, vertexCount) {
    const parts = [String(vertexCount)];
    for (const s of run.steps) if (s.chosen) parts.push(String(s.edge.a), String(s.edge.b), s.edge.label);
    return parts.concat(['-1', '-1', '-1']).join(' ');
  }

  return { view, zoomTarget, followLabel, zoomLabel, followText, zoomText, movedOnText, offered, denseText,
    treeInput };
});

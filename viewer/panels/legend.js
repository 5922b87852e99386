// @ts-check
/*
 * The legend under the workspace: the key to the replay's marks, what the
 * drawing shows, and the drawing's keys. A panel of the page (see
 * page.js).
 */
window.Kruskal.Page.definePanel('legend', '#legend-box', function create(host, page) {
  'use strict';
  const D = window.Kruskal.Drawing;
  const $ = page.within(host);

  /**
   * @param {Graph} graph
   * @param {Graph | null} tree
   * @param {Shown['description']} d
   * @param {boolean} replaying
   */
  function legendText(graph, tree, d, replaying) {
    let legend;
    if (tree) {
      legend = replaying ? '' : 'Thick green edges are the tree\u2019s; thin grey edges are the ' +
        'rest of the graph.';
    } else if (d.asTree) {
      legend = 'Each tree hangs from its lowest-numbered vertex.';
    } else {
      legend = graph.edges.length === 0
        ? 'The graph has no edges.'
        : 'Open both links (or paste the whole output) to see the tree ' +
          'highlighted and checked.';
    }
    if (!d.asTree && graph.edges.length > 0 && graph.vertexCount > D.FORCE_LAYOUT_LIMIT) {
      legend += ' With more than ' + D.FORCE_LAYOUT_LIMIT + ' vertices, they are ' +
        'placed on a circle in order.';
    }
    return legend.trim();
  }

  /** @param {Shown | null} ctx */
  function show(ctx) {
    const key = $('legend-key');
    if (!ctx) {
      key.hidden = true;
      return;
    }
    const replaying = !ctx.graph.directed;
    $('legend').textContent = ctx.input.fromEditor
      ? 'Drawn by hand: the replay above builds its tree.'
      : legendText(ctx.graph, ctx.tree, ctx.description, replaying);
    key.hidden = !replaying;
    key.className = (ctx.cert ? '' : 'no-cert') + (ctx.tree ? '' : ' no-tree');
  }

  return {
    onUpdate(state, changes) {
      if ('ctx' in changes) show(state.ctx);
    },
    destroy() { show(null); }
  };
});

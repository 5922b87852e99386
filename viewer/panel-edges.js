/*
 * The table of the graph's edges, in the order of the link, with the tree's
 * marked. A panel of the page (see viewer.js).
 */
(function () {
  'use strict';
  const page = window.KruskalPage;
  const $ = page.$;

  function fillEdgeTable(graph, treeEdgeIndexes, withTree) {
    const body = $('edges').tBodies[0];
    for (const e of graph.edges) {
      const inTree = !!treeEdgeIndexes[e.index];
      body.appendChild(page.tableRow([String(e.index + 1), String(e.a), String(e.b), e.label,
        withTree ? (inTree ? 'yes' : '') : '\u2013'], inTree ? 'tree' : ''));
    }
  }

  page.addPanel({
    name: 'edges',
    onGraph(ctx) { fillEdgeTable(ctx.graph, ctx.treeEdgeIndexes, !!ctx.tree); },
    onClear() { $('edges').tBodies[0].textContent = ''; }
  });
})();

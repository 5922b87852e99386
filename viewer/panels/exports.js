/*
 * The export buttons beside the PNG: the graph on the page as SVG, GraphML,
 * GEXF, DOT or node-link JSON, with the vertices where the drawing has them
 * and the tree's edges marked in their order of choice. The writers are in
 * exports.js. A panel of the page (see viewer.js).
 */
(function () {
  'use strict';
  const L = window.Kruskal.Links;
  const X = window.Kruskal.Exports;
  const page = window.Kruskal.Page;
  const $ = page.$;

  // The tree to mark: the program's own (the tree link's) when the page
  // has it, else the replay's choices (see markedTree in exports.js).
  function chosen(ctx) {
    const check = ctx.description && ctx.description.check;
    return X.markedTree(ctx.run ? ctx.run.chosen.map((e) => e.index) : null, check ? check.matches : null);
  }

  function positions(ctx) {
    const nodes = ctx.cy.nodes();
    const out = [];
    for (let v = 0; v < ctx.graph.vertexCount; v++) {
      const p = nodes[v].position();
      out.push({ x: p.x, y: p.y });
    }
    return out;
  }

  function download(text, name, type) {
    const url = URL.createObjectURL(new Blob([text], { type: type + ';charset=utf-8' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function exportAs(format) {
    const ctx = page.ctx;
    if (!ctx || !ctx.cy) return;
    const text = format.write(ctx.graph, { chosen: chosen(ctx), positions: positions(ctx),
      link: L.graphQuery(ctx.graph) });
    download(text, 'kruskal-graph.' + format.ext, format.type);
  }

  for (const format of X.FORMATS) {
    $('export-' + format.id).addEventListener('click', () => exportAs(format));
  }

  page.addPanel({ name: 'exports' });
})();

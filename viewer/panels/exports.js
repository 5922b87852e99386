// @ts-check
/*
 * The exports: the drawing as a PNG; the graph on the page as SVG, GraphML,
 * GEXF, DOT or node-link JSON, with the vertices where the drawing has them
 * and the tree's edges marked in their order of choice (the writers are in
 * editing/exports.js); the graph as the program's input line, to copy;
 * and the links under the drawing: "Link to this view", which follows the
 * step, and "Practise on this graph". A panel of the page (see page.js).
 */
(function () {
  'use strict';
  const Transcript = window.Kruskal.Transcript;
  const LinkWriter = window.Kruskal.LinkWriter;
  const E = window.Kruskal.Exports;
  const D = window.Kruskal.Drawing;

  // The tree to mark: the program's own (the tree link's) when the page
  // has it, else the replay's choices (see markedTree in exports.js).
  /** @param {Shown} ctx */
  function chosen(ctx) {
    const check = ctx.description && ctx.description.check;
    return E.markedTree(ctx.run ? ctx.run.chosen.map((e) => e.index) : null, check ? check.matches : null);
  }

  // The lines under the PNG: the drawing as it stands, said as the SVG's
  // lines say what the SVG shows.
  /** @param {Shown} ctx */
  function caption(ctx) {
    if (!ctx.run) return E.caption(ctx.graph, { chosen: chosen(ctx) }, null);
    const k = ctx.step;
    const s = k > 0 ? ctx.run.steps[k - 1] : null;
    let treeSize = 0;
    for (let i = 0; i < k; i++) if (ctx.run.steps[i].chosen) treeSize++;
    return E.caption(ctx.graph, {}, { step: k, steps: ctx.run.steps.length, popped: s ? s.edge : null,
      chosen: !!(s && s.chosen), treeSize, total: s ? s.total : 0 });
  }

  /** @param {Shown} ctx */
  function positions(ctx) {
    const nodes = ctx.cy.nodes();
    /** @type {{ x: number, y: number }[]} */
    const out = [];
    for (let v = 0; v < ctx.graph.vertexCount; v++) {
      const p = nodes[v].position();
      out.push({ x: p.x, y: p.y });
    }
    return out;
  }

  window.Kruskal.Page.definePanel('exports', '#exports', function create(host, page) {
    const $ = page.within(host);
    const A = window.Kruskal.Address;

    const Exercise = window.Kruskal.Exercise;

    // The link's parts that do not move with the step, encoded once a
    // graph: a large graph's link is tens of kilobytes. The link keeps
    // what makes the graph an exercise (its title, its line of
    // instructions, its levels) and, for a graph whose vertices have places
    // of their own (drawn by hand, given by the address, or moved), those
    // places, so that the link shows the same picture.
    /** @type {{ ctx: Shown, query: string, tree: string } | null} */
    let linkParts = null;
    /** @param {Shown} ctx */
    function permalink(ctx) {
      if (!linkParts || linkParts.ctx !== ctx) {
        const exercise = ctx.input && ctx.input.exercise;
        const query = A.exact(exercise ? exercise.source : null, ctx.graph);
        const open = exercise && exercise.open;
        const placed = ctx.graph.positions || (ctx.cy && ctx.cy.scratch('kruskal-moved'));
        linkParts = { ctx, query: Exercise.write(query, Object.assign(open ? Exercise.teacherParts(open) : {},
          { items: [], each: false, positions: placed && ctx.cy ? placesOf(ctx) : null })),
          tree: ctx.tree ? LinkWriter.treeFragment(ctx.tree) : '' };
      }
      const fragment = A.withStep(linkParts.tree, ctx.run ? ctx.step : 0);
      $('permalink').setAttribute('href', linkParts.query + (fragment ? '#' + fragment : ''));
    }

    /**
     * The places of the drawing's vertices, in the drawing's own units.
     * @param {Shown} ctx
     */
    function placesOf(ctx) {
      /** @type {{ x: number, y: number }[]} */
      const out = [];
      for (let v = 0; v < ctx.graph.vertexCount; v++) {
        const p = ctx.cy.getElementById('v' + v).position();
        out.push({ x: p.x, y: p.y });
      }
      return out;
    }

    const events = page.listeners();
    const on = (/** @type {string} */ id, /** @type {() => void} */ fn) => events.on($(id), 'click', fn);

    /** @param {typeof E.FORMATS[number]} format */
    function exportAs(format) {
      const ctx = page.ctx;
      if (!ctx || !ctx.cy) return;
      const text = format.write(ctx.graph, { chosen: chosen(ctx), positions: positions(ctx),
        link: LinkWriter.graphQuery(ctx.graph) });
      page.download(new Blob([text], { type: format.type + ';charset=utf-8' }),
        'kruskal-graph.' + format.ext);
    }

    function exportPng() {
      const ctx = page.ctx;
      if (!ctx || !ctx.cy) return;
      D.exportPng(ctx.cy, 'kruskal-graph' + (ctx.run ? '-step-' + ctx.step : '') + '.png', caption(ctx));
    }

    function copyAsInput() {
      const ctx = page.ctx;
      if (!ctx) return;
      const p = Transcript.toProgramInput(ctx.graph);
      const field = $('input-line', HTMLInputElement);
      field.value = p.line;
      $('input-line-box').hidden = false;
      field.focus();
      field.select();
      const note = p.leftOut > 0 ? ' (' + p.leftOut + ' edge(s) with a negative id cannot be typed and are left out)' : '';
      const status = $('copy-status');
      status.textContent = 'Select the line and copy it.' + note;
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(p.line).then(
          () => { status.textContent = 'Copied.' + note; },
          () => { /* the selected line stays for copying by hand */ });
      }
    }

    on('export-png', exportPng);
    for (const format of E.FORMATS) on('export-' + format.id, () => exportAs(format));
    on('copy-input', copyAsInput);

    return {
      onGraph(ctx) {
        permalink(ctx);
        // A vertex moved by hand gives the picture places of its own.
        if (ctx.cy) {
          ctx.cy.on('dragfree', 'node', () => {
            if (page.state.drawing) return;
            ctx.cy.scratch('kruskal-moved', true);
            linkParts = null;
            permalink(ctx);
          });
        }
        const ex = ctx.input.exercise;
        if (!ex) return;
        $('practice-start').setAttribute('href', A.write({ source: ex.source, practice: true }));
        $('practice-start').hidden = !ctx.run;
      },
      onStep(ctx) { permalink(ctx); },
      onClear() {
        linkParts = null;
        $('input-line-box').hidden = true;
      },
      destroy: events.off
    };
  });
})();

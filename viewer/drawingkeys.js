/*
 * The drawing from the keyboard: with the drawing focused, the arrow keys
 * walk its vertices and edges (graphnav.js says where each key goes and
 * what is said there), the element walked to is ringed in the drawing and
 * a polite live region reads its sentence. A tap on a vertex or an edge
 * puts the cursor there too. Other keys go on to the replay's own.
 *
 * The page calls KruskalDrawingKeys.create once and then reset() for every
 * drawing it makes; `context()` gives what the page shows at the time.
 */
(function (root) {
  'use strict';
  const N = root.KruskalGraphNav;
  const ARROWS = { ArrowLeft: true, ArrowRight: true, ArrowUp: true, ArrowDown: true };

  /*
   * options:
   *   container  the drawing's element (it takes the focus)
   *   status     the live region
   *   context    () => { run, step, rootOf, tree, certEdges, certVertices }
   *              as graphnav's describe takes them (without pops)
   */
  function create(options) {
    const container = options.container;
    const status = options.status;
    let cy = null;
    let graph = null;
    let at = null;
    let pops = null;
    let popsOf = null;
    let cursor = null;

    function elementOf(c) {
      if (!cy || !c) return null;
      return cy.getElementById(c.kind === 'vertex' ? 'v' + c.v : 'e' + c.index);
    }

    function mark() {
      if (!cy) return;
      cy.batch(() => {
        cy.elements('.focus').removeClass('focus');
        const el = elementOf(cursor);
        if (el && document.activeElement === container) el.addClass('focus');
      });
    }

    // Pans the drawing when the element walked to is out of its view.
    function keepInView(el) {
      const box = el.renderedBoundingBox();
      if (box.x1 < 0 || box.y1 < 0 || box.x2 > cy.width() || box.y2 > cy.height()) cy.center(el);
    }

    function sentence() {
      const ctx = Object.assign({}, options.context());
      if (ctx.run) {
        if (popsOf !== ctx.run) {
          pops = N.popNumbers(ctx.run);
          popsOf = ctx.run;
        }
        ctx.pops = pops;
      }
      return N.describe(graph, at, cursor, ctx);
    }

    function say(text) {
      status.textContent = text;
    }

    function goTo(next) {
      cursor = next;
      mark();
      const el = elementOf(cursor);
      if (el) keepInView(el);
      say(sentence());
    }

    container.addEventListener('keydown', (ev) => {
      if (!graph || !ARROWS[ev.key] || ev.altKey || ev.ctrlKey || ev.metaKey || ev.shiftKey) return;
      const r = N.move(graph, at, cursor, ev.key);
      if (r.moved) goTo(r.cursor);
      else say(r.note);
      ev.preventDefault();
      ev.stopPropagation();
    });
    container.addEventListener('focus', mark);
    container.addEventListener('blur', mark);

    function reset(newCy, newGraph) {
      cy = newCy;
      graph = newGraph;
      at = graph ? N.incidence(graph) : null;
      cursor = null;
      popsOf = null;
      say('');
      if (!cy) return;
      cy.on('tap', 'node, edge', (ev) => {
        const el = ev.target;
        const id = el.id();
        const n = Number(id.slice(1));
        container.focus({ preventScroll: true });
        goTo(el.isNode() ? { kind: 'vertex', v: n }
          : { kind: 'edge', index: n, from: Number(el.source().id().slice(1)) });
      });
    }

    return {
      reset,
      cursor: () => cursor,
    };
  }

  root.KruskalDrawingKeys = { create };
})(typeof self !== 'undefined' ? self : this);

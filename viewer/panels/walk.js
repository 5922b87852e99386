// @ts-check
/*
 * The drawing from the keyboard: with the drawing focused, the arrow keys
 * walk its vertices and edges (lessons/walk.js says where each key goes and
 * what is said there), the element walked to is ringed in the drawing and
 * the polite live region under it reads the sentence. A tap on a vertex or
 * an edge puts the walk there too, outside draw mode. Other keys go on to the replay's own
 * (controls.js). A panel of the page (see page.js).
 */
/**
 * A place of the walk: a vertex, or an edge entered from one of its ends.
 * @typedef {NonNullable<Parameters<typeof import('../lessons/walk.js').describe>[2]>} Cursor
 */
/**
 * The walk over a graph drawn: its drawing, the graph and its edges at
 * each vertex, where the walk is, and each edge's pop.
 * @typedef {{ cy: cytoscape.Core, graph: Graph,
 *   at: ReturnType<typeof import('../lessons/walk.js').incidence>, cursor: Cursor | null,
 *   pops: ReturnType<typeof import('../lessons/walk.js').popNumbers> }} Walking
 */
window.Kruskal.Page.definePanel('walk', '#drawing-status', function create(host, page) {
  'use strict';
  const W = window.Kruskal.Walk;
  // The polite live region under the drawing is the panel; the drawing
  // itself is the drawing's (walk.cy.container()).
  const status = host;

  // The walk over the graph now drawn; null while nothing is.
  /** @type {Walking | null} */
  let walk = null;

  /**
   * The walk, where only a shown graph leads (a key, a tap or a step, each
   * of which checks that there is one first).
   * @returns {Walking}
   */
  function walking() {
    return /** @type {Walking} */ (walk);
  }

  /** @param {Cursor} c */
  function elementOf(c) {
    const w = walking();
    return c.kind === 'vertex' ? w.cy.getElementById('v' + c.v)
      : window.Kruskal.Drawing.edge(w.cy, c.index);
  }

  // Rings the walk's place while the drawing has the focus.
  function mark() {
    if (!walk) return;
    const w = walk;
    const cy = w.cy;
    cy.batch(() => {
      cy.elements('.focus').removeClass('focus');
      if (w.cursor && document.activeElement === cy.container()) elementOf(w.cursor).addClass('focus');
    });
  }

  /**
   * Pans the drawing when the place walked to is out of its view.
   * @param {cytoscape.Element} el
   */
  function keepInView(el) {
    const cy = walking().cy;
    const box = el.renderedBoundingBox();
    if (box.x1 < 0 || box.y1 < 0 || box.x2 > cy.width() || box.y2 > cy.height()) cy.center(el);
  }

  // What the page shows besides the graph, as lessons/walk.js's describe takes it.
  function context() {
    // Asked for only while there is a walk, that is while a graph is shown.
    const ctx = /** @type {Shown} */ (page.ctx);
    const cert = ctx.cert;
    const certEdges = cert ? (cert.edges || []).concat(cert.edge ? [cert.edge] : []) : [];
    return {
      run: ctx.run, step: ctx.step, pops: walking().pops,
      rootOf: ctx.groups ? ctx.groups.rootOf : null,
      tree: ctx.tree ? new Set(Object.keys(ctx.treeEdgeIndexes).map(Number)) : null,
      certEdges: cert ? new Set(certEdges.map((e) => e.index)) : null,
      certVertices: cert ? new Set(cert.vertices) : null
    };
  }

  /** @param {Cursor} cursor */
  function goTo(cursor) {
    const w = walking();
    w.cursor = cursor;
    mark();
    keepInView(elementOf(cursor));
    status.textContent = W.describe(w.graph, w.at, cursor, context());
  }

  const events = page.listeners();
  // The arrows while the drawing has the focus (keymap.js: the drawing's
  // own keys, which it takes before the replay's).
  const stopKeys = page.onKey('walk', (ev) => {
    if (!walk) return false;
    const r = W.move(walk.graph, walk.at, walk.cursor, ev.key);
    // A move always lands somewhere.
    if (r.moved) goTo(/** @type {Cursor} */ (r.cursor));
    else status.textContent = r.note || '';
    return true;
  });
  // The ring shows while the drawing has the focus.
  /** @type {HTMLElement | null} */
  let watched = null;
  /** @param {HTMLElement | null} container */
  function watch(container) {
    if (watched === container) return;
    unwatch();
    watched = container;
    if (container) {
      container.addEventListener('focus', mark);
      container.addEventListener('blur', mark);
    }
  }
  function unwatch() {
    if (!watched) return;
    watched.removeEventListener('focus', mark);
    watched.removeEventListener('blur', mark);
    watched = null;
  }

  // A tap outside draw mode puts the walk there (in draw mode the editor
  // owns the taps, and says what they did).
  const stopTaps = page.onTap((info) => {
    if (!walk || info.kind === 'background' || page.state.drawing) return;
    // A vertex's or an edge's tap has its number.
    const id = /** @type {number} */ (info.id);
    goTo(info.kind === 'vertex' ? { kind: 'vertex', v: id }
      : { kind: 'edge', index: id, from: Number(info.element.source().id().slice(1)) });
  });

  return {
    onGraph(ctx) {
      walk = { cy: ctx.cy, graph: ctx.graph, at: W.incidence(ctx.graph), cursor: null,
        pops: W.popNumbers(ctx.run) };
      watch(ctx.cy ? ctx.cy.container() : null);
      status.textContent = '';
    },
    // The sentence tells what the replay has done with the element walked
    // to, so it is said again for the step now shown (never of a step the
    // page has left, which in practice would tell what comes next).
    onStep() {
      if (!walk || !walk.cursor) return;
      const text = W.describe(walk.graph, walk.at, walk.cursor, context());
      if (status.textContent !== text) status.textContent = text;
    },
    onClear() {
      walk = null;
      status.textContent = '';
    },
    destroy() {
      events.off();
      unwatch();
      stopKeys();
      stopTaps();
      walk = null;
      status.textContent = '';
    }
  };
});

// @ts-check
/*
 * The drawing from the keyboard: with the drawing focused, the arrow keys
 * walk its vertices and edges (lessons/walk.js says where each key goes and
 * what is said there), the element walked to is ringed in the drawing and
 * the polite live region under it reads the sentence. A tap on a vertex or
 * an edge puts the walk there too, outside draw mode. Other keys go on to the replay's own
 * (controls.js). A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('walk', '#drawing-status', function create(host, page) {
  'use strict';
  const W = window.Kruskal.Walk;
  // The polite live region under the drawing is the panel; the drawing
  // itself is the drawing's (walk.cy.container()).
  const status = host;

  // The walk over the graph now drawn; null while nothing is.
  let walk = null;

  function elementOf(c) {
    return c.kind === 'vertex' ? walk.cy.getElementById('v' + c.v)
      : window.Kruskal.Drawing.edge(walk.cy, c.index);
  }

  // Rings the walk's place while the drawing has the focus.
  function mark() {
    if (!walk) return;
    const cy = walk.cy;
    cy.batch(() => {
      cy.elements('.focus').removeClass('focus');
      if (walk.cursor && document.activeElement === cy.container()) elementOf(walk.cursor).addClass('focus');
    });
  }

  // Pans the drawing when the place walked to is out of its view.
  function keepInView(el) {
    const cy = walk.cy;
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
      run: ctx.run, step: ctx.step, pops: walk.pops,
      rootOf: ctx.groups ? ctx.groups.rootOf : null,
      tree: ctx.tree ? new Set(Object.keys(ctx.treeEdgeIndexes).map(Number)) : null,
      certEdges: cert ? new Set(certEdges.map((e) => e.index)) : null,
      certVertices: cert ? new Set(cert.vertices) : null
    };
  }

  function goTo(cursor) {
    walk.cursor = cursor;
    mark();
    keepInView(elementOf(cursor));
    status.textContent = W.describe(walk.graph, walk.at, cursor, context());
  }

  const events = page.listeners();
  // The arrows while the drawing has the focus (keymap.js: the drawing's
  // own keys, which it takes before the replay's).
  const stopKeys = page.onKey('walk', (ev) => {
    if (!walk) return false;
    const r = W.move(walk.graph, walk.at, walk.cursor, ev.key);
    if (r.moved) goTo(r.cursor);
    else status.textContent = r.note || '';
    return true;
  });
  // The ring shows while the drawing has the focus.
  let watched = null;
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
    goTo(info.kind === 'vertex' ? { kind: 'vertex', v: info.id }
      : { kind: 'edge', index: info.id, from: Number(info.element.source().id().slice(1)) });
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

/*
 * The backdrop of a large drawing: a canvas under cytoscape's own on which
 * the page paints the edges that only the replay has marked (not examined
 * yet, chosen, skipped), all at once as three straight-line paths.
 * cytoscape redraws every element it holds at every change, and on a graph
 * of thousands of edges that redraw is most of a replay step; with those
 * edges out of its drawing (class `bulk`, display: none) it draws the
 * vertices and the few marked edges only, and the backdrop costs a few
 * milliseconds. The edges stay in cytoscape's model with their classes.
 *
 * An edge leaves the backdrop, and cytoscape draws it as usual, as soon as
 * it has any class beyond the replay's (chosen, skipped, current): the
 * tree's, a certificate's, or a class a panel gives it. The popped edge
 * stays on the backdrop, painted last with its halo: taking an edge out of
 * cytoscape's drawing or putting it back makes it sort every element again.
 * window.KruskalBackdrop.
 */
(function () {
  'use strict';

  // The classes an edge may have and stay on the backdrop.
  const BULK_CLASSES = new Set(['plain', 'chosen', 'skipped', 'current', 'bulk']);

  function onlyReplayClasses(edge) {
    for (const c of edge.classes()) if (!BULK_CLASSES.has(c)) return false;
    return true;
  }

  // How the replay's states are painted: as cytoscape's stylesheet draws
  // them (drawing.js), widths and dashes in the graph's units.
  // The colours are the scheme's (light or dark), read when painting.
  const LOOKS = [
    { cls: null, colour: 'edge-muted', width: 1.5, dash: null },
    { cls: 'skipped', colour: 'skipped', width: 2.5, dash: [7, 5] },
    { cls: 'chosen', colour: 'chosen', width: 6, dash: null }
  ];

  function schemeColours() {
    return window.KruskalDrawing.colours();
  }

  // Paints the bulk edges of `cy` on a 2D context already transformed to
  // the graph's units; dashScale stretches the dashes as drawing.js does.
  // Each edge of the backdrop as { edge, a, b }, its two end vertices.
  function ends(cy) {
    return cy.edges('.plain').map((edge) => ({ edge, a: edge.source(), b: edge.target() }));
  }

  function stroke(ctx, items, colour, width, dash) {
    ctx.beginPath();
    for (const it of items) {
      const a = it.a.position();
      const b = it.b.position();
      ctx.moveTo(a.x, a.y);
      ctx.lineTo(b.x, b.y);
    }
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.setLineDash(dash || []);
    ctx.stroke();
  }

  function lookOf(edge) {
    return edge.hasClass('chosen') ? 2 : edge.hasClass('skipped') ? 1 : 0;
  }

  function paint(ctx, items, dashScale) {
    const groups = LOOKS.map(() => []);
    const current = [];
    for (const it of items) {
      if (!it.edge.hasClass('bulk')) continue;
      groups[lookOf(it.edge)].push(it);
      if (it.edge.hasClass('current')) current.push(it);
    }
    const c = schemeColours();
    ctx.lineCap = 'butt';
    LOOKS.forEach((look, i) => {
      if (groups[i].length === 0) return;
      stroke(ctx, groups[i], c[look.colour], look.width,
        look.dash && look.dash.map((d) => d * dashScale));
    });
    // The popped edge on top, with the shaded halo of edge.current.
    for (const it of current) {
      const look = LOOKS[lookOf(it.edge)];
      ctx.globalAlpha = 0.18;
      stroke(ctx, [it], c.halo, look.width + 14, null);
      ctx.globalAlpha = 1;
      stroke(ctx, [it], c[look.colour], look.width, look.dash && look.dash.map((d) => d * dashScale));
    }
    ctx.setLineDash([]);
  }

  // Distance from p to the segment a-b.
  function distance(p, a, b) {
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const len2 = dx * dx + dy * dy;
    const t = len2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2));
    return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  }

  /* Puts a backdrop under cy's drawing in `container`. Returns
   * { refresh(), edgeAt(position), paint(ctx, dashScale) }. */
  function attach(cy, container) {
    const canvas = document.createElement('canvas');
    canvas.className = 'backdrop';
    canvas.setAttribute('aria-hidden', 'true');
    const s = canvas.style;
    s.position = 'absolute';
    s.left = '0';
    s.top = '0';
    s.pointerEvents = 'none';
    container.insertBefore(canvas, container.firstChild);
    let dashScale = 1;
    let pending = false;
    const items = ends(cy);

    function draw() {
      pending = false;
      if (cy.destroyed()) return;
      const ratio = window.devicePixelRatio || 1;
      const w = cy.width();
      const h = cy.height();
      if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
        canvas.width = Math.round(w * ratio);
        canvas.height = Math.round(h * ratio);
        s.width = w + 'px';
        s.height = h + 'px';
      }
      const ctx = canvas.getContext('2d');
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, canvas.width, canvas.height);
      const zoom = cy.zoom();
      const pan = cy.pan();
      ctx.setTransform(zoom * ratio, 0, 0, zoom * ratio, pan.x * ratio, pan.y * ratio);
      paint(ctx, items, dashScale);
    }

    function refresh() {
      if (pending) return;
      pending = true;
      requestAnimationFrame(draw);
    }

    // Keeps the `bulk` class true to the rule above as classes change.
    cy.on('style', 'edge.plain', (ev) => {
      const e = ev.target;
      const bulk = onlyReplayClasses(e);
      if (bulk !== e.hasClass('bulk')) {
        if (bulk) e.addClass('bulk');
        else e.removeClass('bulk');
      }
      refresh();
    });
    cy.on('viewport resize', refresh);
    cy.on('position', 'node', refresh);
    cy.on('destroy', () => canvas.remove());
    refresh();

    return {
      refresh,
      setDashScale(x) {
        dashScale = x;
        refresh();
      },
      paint(ctx) { paint(ctx, items, dashScale); },
      // The bulk edge nearest a point in the graph's units, within a few
      // pixels, or null: cytoscape cannot find edges it does not draw.
      edgeAt(p) {
        const reach = 6 / cy.zoom();
        let best = null;
        let bestD = reach;
        for (const it of items) {
          if (!it.edge.hasClass('bulk')) continue;
          const d = distance(p, it.a.position(), it.b.position());
          if (d <= bestD) {
            bestD = d;
            best = it.edge;
          }
        }
        return best;
      }
    };
  }

  window.KruskalBackdrop = { attach, onlyReplayClasses };
})();

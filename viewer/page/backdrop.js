/*
 * The backdrop of a large drawing: a canvas under cytoscape's own on which
 * the page paints the edges that only the replay marks (not examined yet,
 * chosen, skipped), all at once as three straight-line paths.
 * Those edges are not in cytoscape at all: it styles, measures and redraws
 * every element it holds, and on a graph of thousands of edges that was
 * most of the opening and of every replay step. Here they are plain
 * records ({ index, a, b, label, look, current }), and a step costs a few
 * milliseconds of painting.
 *
 * An edge that needs more than the replay's marks (a certificate's, a
 * ring of the keyboard's walk, a practice pick) is released for good, and
 * cytoscape draws it from then on with the replay's classes it had
 * (KruskalDrawing.edge). The popped edge stays on the
 * backdrop, painted last with its halo.
 * window.Kruskal.Backdrop.
 */
(function () {
  'use strict';

  // The replay's marks: what an edge looks like (an index into LOOKS) and
  // whether it is the popped one.
  const UNEXAMINED = 0;
  const SKIPPED = 1;
  const CHOSEN = 2;

  // How the replay's states are painted: as cytoscape's stylesheet draws
  // them (drawing.js), widths and dashes in the graph's units.
  // The colours are the scheme's (light or dark), which the drawing hands
  // to attach() as a function and which are read when painting.
  const LOOKS = [
    { colour: 'edge-muted', width: 1.5, dash: null },
    { colour: 'skipped', width: 2.5, dash: [7, 5] },
    { colour: 'chosen', width: 6, dash: null }
  ];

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

  // Paints the backdrop's edges on a 2D context already transformed to the
  // graph's units; dashScale stretches the dashes as drawing.js does.
  function paint(ctx, items, dashScale, schemeColours) {
    const groups = LOOKS.map(() => []);
    const current = [];
    for (const it of items) {
      if (it.released) continue;
      groups[it.look].push(it);
      if (it.current) current.push(it);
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
      const look = LOOKS[it.look];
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

  /* Puts a backdrop under cy's drawing in `container`, holding `edges`
   * (the graph's edges, { index, a, b, ... } with vertex ids), none of
   * which is in cy. Returns { holds(index), mark(index, look, current),
   * release(index), count(), refresh(), edgeAt(position), paint(ctx),
   * setDashScale(x) }. */
  function attach(cy, container, edges, schemeColours) {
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
    const items = edges.map((e) => ({ index: e.index, edge: e,
      a: cy.getElementById('v' + e.a), b: cy.getElementById('v' + e.b),
      look: UNEXAMINED, current: false, released: false }));
    const byIndex = new Map(items.map((it) => [it.index, it]));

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
      paint(ctx, items, dashScale, schemeColours);
    }

    function refresh() {
      if (pending) return;
      pending = true;
      requestAnimationFrame(draw);
    }

    cy.on('viewport resize', refresh);
    cy.on('position', 'node', refresh);
    cy.on('destroy', () => canvas.remove());
    refresh();

    return {
      holds(index) {
        const it = byIndex.get(index);
        return it !== undefined && !it.released;
      },
      // The replay's marks of a held edge; painted at the next frame.
      mark(index, look, current) {
        const it = byIndex.get(index);
        if (it.look === look && it.current === current) return;
        it.look = look;
        it.current = current;
        refresh();
      },
      // Stops painting a held edge, which cytoscape is to draw from now
      // on; returns { edge, look, current }, the graph's edge and its marks.
      release(index) {
        const it = byIndex.get(index);
        it.released = true;
        refresh();
        return { edge: it.edge, look: it.look, current: it.current };
      },
      // How many edges the backdrop still paints.
      count() {
        return items.reduce((n, it) => n + (it.released ? 0 : 1), 0);
      },
      refresh,
      setDashScale(x) {
        dashScale = x;
        refresh();
      },
      paint(ctx) { paint(ctx, items, dashScale, schemeColours); },
      // The index of the held edge nearest a point in the graph's units,
      // within a few pixels, or null: cytoscape cannot find edges it does
      // not hold.
      edgeAt(p) {
        const reach = 6 / cy.zoom();
        let best = null;
        let bestD = reach;
        for (const it of items) {
          if (it.released) continue;
          const d = distance(p, it.a.position(), it.b.position());
          if (d <= bestD) {
            bestD = d;
            best = it.index;
          }
        }
        return best;
      }
    };
  }

  window.Kruskal.Backdrop = { attach, UNEXAMINED, SKIPPED, CHOSEN };
})();

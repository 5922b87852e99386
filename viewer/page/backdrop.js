// @ts-check
/*
 * The backdrop of a large drawing: a canvas under cytoscape's own on which
 * the page paints the edges that only the replay marks (not examined yet,
 * chosen, skipped), all at once as three paths: the plain edges of a large
 * graph as straight lines, and the edges of a crowded bundle (hundreds of
 * edges between two vertices, or loops at one) as the curves and loops
 * cytoscape would give them.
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
/**
 * What the backdrop hands out (window.Kruskal.Backdrop): attach(), an
 * edge's shape() and the replay's marks an edge is painted with. The
 * scheme's colours are the drawing's (KruskalDrawing.colours(), whose
 * members are CSS colours, and one the list of the groups' colours).
 * @typedef {{ attach: (cy: cytoscape.Core, container: HTMLElement, edges: import('../core/links.js').Edge[],
 *   schemeColours: () => Object<string, any>, bends: Map<number, number | BackdropLoop>,
 *   nodes?: cytoscape.Collection | null) => HeldBackdrop,
 *   shape: (a: Point, b: Point, bend: number, loop?: BackdropLoop | null) => Curve,
 *   UNEXAMINED: number, SKIPPED: number, CHOSEN: number }} Backdrop
 */
/** A place in the graph's units. @typedef {{ x: number, y: number }} Point */
/** A loop, the j-th of `size` at its vertex. @typedef {{ size: number, j: number }} BackdropLoop */
/** A cubic curve's control points, or null for a straight line. @typedef {{ c1: Point, c2: Point } | null} Curve */
/**
 * A backdrop put under a drawing (see attach()).
 * @typedef {{ holds: (index: number) => boolean,
 *   mark: (index: number, look: number, current: boolean) => void,
 *   release: (index: number) => { edge: import('../core/links.js').Edge, look: number, current: boolean,
 *     bend: number | undefined },
 *   count: () => number, refresh: () => void, setFaded: (lit: Set<number> | null) => void,
 *   paintsFills: () => boolean, setFills: (colours: string[]) => void,
 *   setDashScale: (x: number) => void, paint: (ctx: CanvasRenderingContext2D, scale?: number) => void,
 *   edgeAt: (p: Point) => number | null }} HeldBackdrop
 */
/**
 * An edge the backdrop holds: its ends (cytoscape's vertices), its curve,
 * and the replay's marks it is painted with.
 * @typedef {{ index: number, edge: import('../core/links.js').Edge, a: cytoscape.Element,
 *   b: cytoscape.Element, bend: number, loop: BackdropLoop | null, look: number, current: boolean,
 *   released: boolean }} Held
 */
/**
 * The vertices' fills: cytoscape's vertices in id order, a colour each,
 * and the followed ones (the others faded), or null.
 * @typedef {{ nodes: cytoscape.Collection | null, colours: string[] | null,
 *   faded: Set<number> | null }} Fills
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

  // A loop leaves its vertex at this angle, as cytoscape's stylesheet
  // has it (loop-direction -45deg, loop-sweep -60deg, in drawing.js), on
  // either side of the direction.
  const LOOP_DIRECTION = -Math.PI / 4;
  const LOOP_SWEEP = -Math.PI / 3;

  /* The shape of an edge from a to b (positions): null for a straight
   * line, else the control points { c1, c2 } of a cubic curve from a to b.
   * `bend` is the distance of a curve's control point from the middle of
   * the straight line (its own middle is half as far), as cytoscape's
   * control-point-distances; a loop { size, j }, the j-th at its vertex,
   * is drawn as cytoscape draws its loops. */
  /** @type {Backdrop['shape']} */
  function shape(a, b, bend, loop) {
    if (loop) {
      const grow = 1.4 * loop.size * (loop.j / 3 + 1);
      const mid = LOOP_DIRECTION - Math.PI / 2;
      const out = mid - LOOP_SWEEP / 2;
      const back = mid + LOOP_SWEEP / 2;
      return { c1: { x: a.x + Math.cos(out) * grow, y: a.y + Math.sin(out) * grow },
        c2: { x: a.x + Math.cos(back) * grow, y: a.y + Math.sin(back) * grow } };
    }
    if (!bend) return null;
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const len = Math.sqrt(dx * dx + dy * dy) || 1;
    // A quadratic curve with its control point `bend` off the middle, as
    // cytoscape's unbundled-bezier puts it, written as a cubic.
    const q = { x: (a.x + b.x) / 2 - (dy / len) * bend, y: (a.y + b.y) / 2 + (dx / len) * bend };
    return { c1: { x: a.x + (q.x - a.x) * 2 / 3, y: a.y + (q.y - a.y) * 2 / 3 },
      c2: { x: b.x + (q.x - b.x) * 2 / 3, y: b.y + (q.y - b.y) * 2 / 3 } };
  }

  /**
   * @param {CanvasRenderingContext2D} ctx
   * @param {Held[]} items
   * @param {string} colour
   * @param {number} width
   * @param {number[] | null} dash
   */
  function stroke(ctx, items, colour, width, dash) {
    ctx.beginPath();
    for (const it of items) {
      const a = it.a.position();
      const b = it.b.position();
      const s = shape(a, b, it.bend, it.loop);
      ctx.moveTo(a.x, a.y);
      if (s) ctx.bezierCurveTo(s.c1.x, s.c1.y, s.c2.x, s.c2.y, b.x, b.y);
      else ctx.lineTo(b.x, b.y);
    }
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.setLineDash(dash || []);
    ctx.stroke();
  }

  // The backdrop's layers, bottom to top, each its own canvas: every edge
  // it holds as not examined yet (under a skipped edge, covered by a solid
  // stroke in the background's colour, so that its dashes show gaps), the
  // skipped ones, the chosen ones, the popped one with its halo, and, when
  // asked, the vertices' fills (cytoscape draws their rings and numbers).
  // A step forward only adds the popped edge on top of its layers and
  // repaints the popped one's, instead of painting thousands of edges
  // again.
  const LAYERS = ['base', 'skipped', 'chosen', 'current', 'fills'];

  /** @param {number} look */
  function layerOf(look) {
    return look === SKIPPED ? 'skipped' : look === CHOSEN ? 'chosen' : null;
  }

  /* Paints held edges of one layer on a 2D context already transformed to
   * the graph's units; dashScale stretches the dashes as drawing.js does.
   * On the base layer, `coversOnly` paints only the covers of the skipped
   * ones among them. */
  /**
   * @param {CanvasRenderingContext2D} ctx
   * @param {string} layer
   * @param {Held[]} items
   * @param {number} dashScale
   * @param {() => Object<string, any>} schemeColours
   * @param {boolean} [coversOnly]
   */
  function paintLayer(ctx, layer, items, dashScale, schemeColours, coversOnly) {
    if (items.length === 0) return;
    const c = schemeColours();
    const dash = (/** @type {typeof LOOKS[number]} */ look) => look.dash && look.dash.map((d) => d * dashScale);
    ctx.lineCap = 'butt';
    if (layer === 'base') {
      if (!coversOnly) stroke(ctx, items, c[LOOKS[UNEXAMINED].colour], LOOKS[UNEXAMINED].width, null);
      stroke(ctx, items.filter((it) => it.look === SKIPPED), c.bg, LOOKS[SKIPPED].width, null);
    } else if (layer === 'current') {
      // The popped edge on top, with the shaded halo of edge.current.
      for (const it of items) {
        const look = LOOKS[it.look];
        ctx.globalAlpha = 0.18;
        stroke(ctx, [it], c.halo, look.width + 14, null);
        ctx.globalAlpha = 1;
        stroke(ctx, [it], c[look.colour], look.width, dash(look));
      }
    } else if (layer === 'skipped') {
      // Each dashed edge on its own path, so that its dashes start at its
      // end however it came to be painted (a path's dashes run on from one
      // line to the next).
      const look = LOOKS[SKIPPED];
      for (const it of items) stroke(ctx, [it], c[look.colour], look.width, dash(look));
    } else {
      stroke(ctx, items, c[LOOKS[CHOSEN].colour], LOOKS[CHOSEN].width, null);
    }
    ctx.setLineDash([]);
  }

  // The least radius of a vertex's disc on the screen, in CSS pixels, and
  // that of a vertex the view follows (fills.faded holds the others): a
  // thousand vertices fitted in a window are a pixel across, so that the
  // drawing would be edges with no vertices.
  const LEAST_RADIUS = 2;
  const LIT_RADIUS = 3;

  /**
   * The radius of a vertex's disc in the graph's units at `zoom`.
   * @param {Fills} fills @param {cytoscape.Element} n @param {number} v @param {number} zoom
   */
  function fillRadius(fills, n, v, zoom) {
    const faded = fills.faded && !fills.faded.has(v);
    return Math.max(n.width() / 2, (faded || !fills.faded ? LEAST_RADIUS : LIT_RADIUS) / zoom);
  }

  // Vertex fills as cytoscape draws a vertex's body: a disc of the node's
  // width, at least a few pixels across at `zoom`; a faded vertex
  // (fills.faded, a Set of the other vertices' ids, or null) as cytoscape
  // fades it. A followed vertex that the zoom shrinks gets a ring.
  /**
   * @param {CanvasRenderingContext2D} ctx
   * @param {Fills} fills
   * @param {number} zoom
   * @param {string} ring
   * @param {(v: number) => boolean} [only] the vertices painted (all when not given)
   */
  function paintFills(ctx, fills, zoom, ring, only) {
    if (!fills.nodes || !fills.colours) return;
    const colours = fills.colours;
    /** @type {{ p: Point, r: number }[]} */
    const ringed = [];
    fills.nodes.forEach((/** @type {cytoscape.Element} */ n, /** @type {number} */ v) => {
      if (only && !only(v)) return;
      const p = n.position();
      const faded = fills.faded && !fills.faded.has(v);
      const own = n.width() / 2;
      const r = fillRadius(fills, n, v, zoom);
      ctx.globalAlpha = faded ? 0.25 : 1;
      ctx.fillStyle = colours[v];
      ctx.beginPath();
      ctx.arc(p.x, p.y, r, 0, 2 * Math.PI);
      ctx.fill();
      if (fills.faded && !faded && r > own) ringed.push({ p, r });
    });
    ctx.globalAlpha = 1;
    if (ringed.length === 0) return;
    ctx.beginPath();
    for (const { p, r } of ringed) {
      ctx.moveTo(p.x + r, p.y);
      ctx.arc(p.x, p.y, r, 0, 2 * Math.PI);
    }
    ctx.strokeStyle = ring;
    ctx.lineWidth = 0.75 / zoom;
    ctx.stroke();
  }

  /**
   * The held edges each layer paints.
   * @param {string} layer
   * @param {Held} it
   */
  function inLayer(layer, it) {
    if (it.released) return false;
    if (layer === 'base') return true;
    if (layer === 'current') return it.current;
    return layerOf(it.look) === layer;
  }

  // Paints every layer on one 2D context, as the canvases stack them, the
  // vertices as they look at `zoom`.
  /**
   * @param {CanvasRenderingContext2D} ctx
   * @param {Held[]} items
   * @param {number} dashScale
   * @param {() => Object<string, any>} schemeColours
   * @param {Fills} fills
   * @param {number} zoom
   */
  function paint(ctx, items, dashScale, schemeColours, fills, zoom) {
    for (const layer of LAYERS) {
      if (layer === 'fills') paintFills(ctx, fills, zoom, schemeColours()['node-border']);
      else paintLayer(ctx, layer, items.filter((it) => inLayer(layer, it)), dashScale, schemeColours);
    }
  }

  /**
   * Distance from p to the segment a-b.
   * @param {Point} p
   * @param {Point} a
   * @param {Point} b
   */
  function segmentDistance(p, a, b) {
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const len2 = dx * dx + dy * dy;
    const t = len2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2));
    return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  }

  /**
   * Distance from p to an edge's line or curve (as 16 segments).
   * @param {Point} p
   * @param {Point} a
   * @param {Point} b
   * @param {number} bend
   * @param {BackdropLoop | null} loop
   */
  function distance(p, a, b, bend, loop) {
    const s = shape(a, b, bend, loop);
    if (!s) return segmentDistance(p, a, b);
    let best = Infinity;
    let prev = a;
    for (let i = 1; i <= 16; i++) {
      const t = i / 16;
      const u = 1 - t;
      const q = {
        x: u * u * u * a.x + 3 * u * u * t * s.c1.x + 3 * u * t * t * s.c2.x + t * t * t * b.x,
        y: u * u * u * a.y + 3 * u * u * t * s.c1.y + 3 * u * t * t * s.c2.y + t * t * t * b.y };
      best = Math.min(best, segmentDistance(p, prev, q));
      prev = q;
    }
    return best;
  }

  /* Puts a backdrop under cy's drawing in `container`, holding `edges`
   * (the graph's edges, { index, a, b, ... } with vertex ids), none of
   * which is in cy; schemeColours() gives the drawing's colours. `bends`
   * (a Map, may be empty) gives the curve of each edge of a crowded bundle:
   * a number, its bend, or for a loop { size, j }. With `nodes` (cy's, in
   * id order) it paints their fills too. Returns { holds(index),
   * mark(index, look, current), release(index), count(), refresh(),
   * edgeAt(position), paint(ctx, scale), setFaded(lit), paintsFills(),
   * setFills(colours), setDashScale(x) }. */
  /** @type {Backdrop['attach']} */
  function attach(cy, container, edges, schemeColours, bends, nodes) {
    /** @type {Fills} */
    const fills = { nodes: nodes || null, colours: null, faded: null };
    /** @type {Object<string, HTMLCanvasElement>} */
    const canvases = {};
    const first = container.firstChild;
    for (const layer of LAYERS) {
      const canvas = document.createElement('canvas');
      canvas.className = 'backdrop';
      canvas.dataset.layer = layer;
      canvas.setAttribute('aria-hidden', 'true');
      const s = canvas.style;
      s.position = 'absolute';
      s.left = '0';
      s.top = '0';
      s.pointerEvents = 'none';
      container.insertBefore(canvas, first);
      canvases[layer] = canvas;
    }
    let dashScale = 1;
    let pending = false;
    /** @type {Held[]} */
    const items = edges.map((e) => {
      const bend = bends ? bends.get(e.index) : undefined;
      return { index: e.index, edge: e,
        a: cy.getElementById('v' + e.a), b: cy.getElementById('v' + e.b),
        bend: typeof bend === 'number' ? bend : 0, loop: typeof bend === 'object' ? bend : null,
        look: UNEXAMINED, current: false, released: false };
    });
    const byIndex = new Map(items.map((it) => [it.index, it]));
    // What the next frame paints: the layers painted again from nothing,
    // and the edges only added on top of the others in their layer.
    const whole = new Set(LAYERS);
    /** @type {Object<string, Held[]>} */
    const added = { base: [], skipped: [], chosen: [] };
    // The vertices whose fill changed since the last frame: a merge
    // changes the fills of one group, and only their discs are painted
    // again, in the boxes they cover (with whatever else shows there).
    /** @type {Set<number>} */
    let refilled = new Set();
    // Past this many, the fills are painted again whole.
    const MOST_REFILLED = 200;

    function draw() {
      pending = false;
      if (cy.destroyed()) return;
      const ratio = window.devicePixelRatio || 1;
      const w = cy.width();
      const h = cy.height();
      const zoom = cy.zoom();
      const pan = cy.pan();
      for (const layer of LAYERS) {
        const canvas = canvases[layer];
        if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
          canvas.width = Math.round(w * ratio);
          canvas.height = Math.round(h * ratio);
          canvas.style.width = w + 'px';
          canvas.style.height = h + 'px';
          whole.add(layer);
        }
        const more = added[layer] || [];
        if (!whole.has(layer) && more.length === 0 && (layer !== 'fills' || refilled.size === 0)) continue;
        // A canvas always gives its 2D context (asked for no other kind).
        const ctx = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        if (whole.has(layer)) ctx.clearRect(0, 0, canvas.width, canvas.height);
        ctx.setTransform(zoom * ratio, 0, 0, zoom * ratio, pan.x * ratio, pan.y * ratio);
        if (layer === 'fills') {
          if (whole.has(layer)) paintFills(ctx, fills, zoom, schemeColours()['node-border']);
          else repaintFills(ctx, ratio, zoom, pan);
        } else if (whole.has(layer)) paintLayer(ctx, layer, items.filter((it) => inLayer(layer, it)), dashScale, schemeColours);
        else paintLayer(ctx, layer, more.filter((it) => inLayer(layer, it)), dashScale, schemeColours, true);
      }
      whole.clear();
      for (const layer in added) added[layer] = [];
      refilled = new Set();
    }

    // Paints the changed vertices' discs again: each one's box (a pixel
    // wider than its disc and its ring) is cleared, and every disc is
    // painted within those boxes, so that a neighbour that overlaps one
    // keeps its part of it.
    /**
     * @param {CanvasRenderingContext2D} ctx @param {number} ratio @param {number} zoom
     * @param {Point} pan
     */
    function repaintFills(ctx, ratio, zoom, pan) {
      const nodes = fills.nodes;
      if (!nodes) return;
      /** @type {{ x1: number, y1: number, x2: number, y2: number }[]} */
      const boxes = [];
      for (const v of refilled) {
        const n = nodes[v];
        const p = n.position();
        const r = (fillRadius(fills, n, v, zoom) * zoom + 2) * ratio;
        const x = (p.x * zoom + pan.x) * ratio;
        const y = (p.y * zoom + pan.y) * ratio;
        boxes.push({ x1: Math.floor(x - r), y1: Math.floor(y - r), x2: Math.ceil(x + r), y2: Math.ceil(y + r) });
      }
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      for (const b of boxes) {
        ctx.clearRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
        ctx.rect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
      }
      ctx.clip();
      ctx.setTransform(zoom * ratio, 0, 0, zoom * ratio, pan.x * ratio, pan.y * ratio);
      // Only the discs that reach into a box.
      /** @param {number} v */
      const touches = (v) => {
        const n = nodes[v];
        const p = n.position();
        const r = (fillRadius(fills, n, v, zoom) * zoom + 2) * ratio;
        const x = (p.x * zoom + pan.x) * ratio;
        const y = (p.y * zoom + pan.y) * ratio;
        return boxes.some((b) => x + r > b.x1 && x - r < b.x2 && y + r > b.y1 && y - r < b.y2);
      };
      paintFills(ctx, fills, zoom, schemeColours()['node-border'], touches);
      ctx.restore();
    }

    function schedule() {
      if (pending) return;
      pending = true;
      requestAnimationFrame(draw);
    }

    // Everything painted again at the next frame.
    function refresh() {
      for (const layer of LAYERS) whole.add(layer);
      schedule();
    }

    cy.on('viewport resize', refresh);
    cy.on('position', 'node', refresh);
    cy.on('destroy', () => LAYERS.forEach((layer) => canvases[layer].remove()));
    refresh();

    return {
      holds(index) {
        const it = byIndex.get(index);
        return it !== undefined && !it.released;
      },
      // The replay's marks of a held edge; painted at the next frame.
      mark(index, look, current) {
        // Asked only of an edge it holds (holds()).
        const it = /** @type {Held} */ (byIndex.get(index));
        if (it.look === look && it.current === current) return;
        if (it.current !== current) whole.add('current');
        if (it.look !== look) {
          const from = layerOf(it.look);
          const to = layerOf(look);
          // An edge leaving a layer takes the layer's repaint; one that
          // joins a layer is only painted on top of it.
          if (from) whole.add(from);
          if (to && !whole.has(to)) added[to].push(it);
          // The base layer covers the skipped edges.
          if (it.look === SKIPPED) whole.add('base');
          else if (look === SKIPPED && !whole.has('base')) added.base.push(it);
          if (current) whole.add('current');
        }
        it.look = look;
        it.current = current;
        schedule();
      },
      // Stops painting a held edge, which cytoscape is to draw from now
      // on; returns { edge, look, current, bend }, the graph's edge, its
      // marks and its curve's bend (undefined for a straight line).
      release(index) {
        // Asked only of an edge it holds (holds()).
        const it = /** @type {Held} */ (byIndex.get(index));
        it.released = true;
        whole.add('base');
        const layer = layerOf(it.look);
        if (layer) whole.add(layer);
        if (it.current) whole.add('current');
        schedule();
        return { edge: it.edge, look: it.look, current: it.current,
          bend: it.loop ? it.loop.size : it.bend ? it.bend : undefined };
      },
      // How many edges the backdrop still paints.
      count() {
        return items.reduce((n, it) => n + (it.released ? 0 : 1), 0);
      },
      refresh,
      // Following a large graph: the edges not examined yet and the
      // skipped ones faded, the tree and the popped edge in full.
      // `lit`, a Set of vertex ids, or null when nothing is faded.
      setFaded(lit) {
        for (const layer of ['base', 'skipped']) canvases[layer].style.opacity = lit ? '0.2' : '';
        if (fills.nodes) {
          fills.faded = lit;
          whole.add('fills');
          schedule();
        }
      },
      // Whether the backdrop paints the vertices' fills, given by
      // setFills(colours), one CSS colour a vertex.
      paintsFills() { return fills.nodes !== null; },
      setFills(colours) {
        const was = fills.colours;
        fills.colours = colours.slice();
        if (!was || was.length !== colours.length) whole.add('fills');
        else if (!whole.has('fills')) {
          colours.forEach((c, v) => {
            if (c !== was[v]) refilled.add(v);
          });
          if (refilled.size > MOST_REFILLED) whole.add('fills');
        }
        schedule();
      },
      setDashScale(x) {
        dashScale = x;
        refresh();
      },
      // A picture of the whole graph, at `scale` pixels a unit of the
      // graph (the drawing's zoom when not given).
      paint(ctx, scale) { paint(ctx, items, dashScale, schemeColours, fills, scale || cy.zoom()); },
      // The index of the held edge nearest a point in the graph's units,
      // within a few pixels, or null: cytoscape cannot find edges it does
      // not hold.
      edgeAt(p) {
        const reach = 6 / cy.zoom();
        let best = null;
        let bestD = reach;
        for (const it of items) {
          if (it.released) continue;
          const d = distance(p, it.a.position(), it.b.position(), it.bend, it.loop);
          if (d <= bestD) {
            bestD = d;
            best = it.index;
          }
        }
        return best;
      }
    };
  }

  window.Kruskal.Backdrop = { attach, shape, UNEXAMINED, SKIPPED, CHOSEN };
})();

// @ts-check
/*
 * The drawing: cytoscape's setup, its stylesheet and layout, the tree and
 * certificate marks, and the restyle of one replay step. Labels come from
 * the graph's own text and go in as cytoscape labels, never as HTML.
 * It is the page's first panel (at the end of this file); the panels use
 * window.Kruskal.Drawing for an edge's element, the PNG and the colours.
 */
/**
 * What the drawing hands out (window.Kruskal.Drawing); see each function.
 * @typedef {{ FORCE_LAYOUT_LIMIT: number, LARGE_GRAPH_ELEMENTS: number,
 *   isLarge: (graph: { directed?: boolean, vertexCount: number, edges: unknown[] }) => boolean,
 *   groupColour: (root: number, size: number) => string,
 *   edge: (cy: cytoscape.Core, index: number) => cytoscape.Element,
 *   exportPng: (cy: cytoscape.Core, name: string, caption: string[]) => void,
 *   showFocus: (cy: cytoscape.Core, lit: { vertices: number[], edges: number[] } | null) => void,
 *   zoomTo: (cy: cytoscape.Core, ends: number[] | null, near: number[] | null,
 *     view?: { zoom: number, pan: { x: number, y: number } }) => void,
 *   refit: (cy: cytoscape.Core) => void,
 *   setRules: (cy: cytoscape.Core, name: string, rules: cytoscape.StylesheetRule[]) => void,
 *   colours: () => Colours }} Drawing
 */
/**
 * The drawing's colours, the style sheet's --draw-* values: one CSS colour
 * a name, and the groups' fills in order.
 * @typedef {{ bg: string, edge: string, 'edge-muted': string, 'edge-faded': string, node: string,
 *   'node-border': string, 'node-text': string, label: string, 'label-bg': string, halo: string,
 *   tree: string, chosen: string, skipped: string, cert: string, focus: string, single: string,
 *   groups: string[] }} Colours
 */
/**
 * The curve of an edge of a large bundle (see bundleBends()).
 * @typedef {{ bend: number, loop: BackdropLoop | null, crowded: boolean }} Bend
 */
/**
 * What draw() keeps on its drawing (cy.scratch('kruskal')): the graph and
 * how it is shown, the fit's zoom, the edges of crowded bundles and the
 * bundles' curves, the panels' rule sets by name, the dashes' scale and
 * the labels' size.
 * @typedef {{ graph: Graph, replaying: boolean, highlighting: boolean, fitZoom: number,
 *   crowded: Edge[], bends: Map<number, Bend>, rules: Object<string, cytoscape.StylesheetRule[]>,
 *   dashScale: number, labelFont: number }} DrawnGraph
 */
/** @typedef {import('../core/links.js').Edge} Edge */
(function () {
  'use strict';
  const T = window.Kruskal.TreeCheck;

  const GROUP_COUNT = 12;
  // The force layout's cost grows with the square of the vertex count; past
  // this many vertices the vertices go on a circle instead.
  const FORCE_LAYOUT_LIMIT = 300;
  // The seed of every layout's random draws.
  const LAYOUT_SEED = 20240601;
  // Past this many vertices and edges together, an undirected graph takes
  // the drawing's cheaper forms: its plain edges on the backdrop and its
  // vertices' fills below them (backdrop.js), which repaint only what a step
  // changes, where cytoscape redraws every element it holds at every frame
  // and restyles every vertex it fills one by one. Either kind of element
  // counts: a path of 1000 vertices cost cytoscape as much a step as 1000
  // vertices and 5000 edges on the backdrop, and 300 vertices and 900 edges
  // more. Arrows, and edges whose labels must show (a directed graph, a
  // small one), stay in cytoscape.
  const LARGE_GRAPH_ELEMENTS = 1000;
  /** @type {Drawing['isLarge']} */
  function isLarge(graph) {
    return !graph.directed && graph.vertexCount + graph.edges.length > LARGE_GRAPH_ELEMENTS;
  }
  // Past this many edges between one pair of vertices (or loops at one
  // vertex), the drawing spreads them itself: the library's own spreading
  // looks at every edge of the bundle for each one, so a bundle of a
  // thousand took seconds, and fanned them out thousands of pixels wide.
  const BUNDLE_SPREAD = 8;
  const EDGE_STEP = 40; // between the curves of a bundle, as below
  const BUNDLE_WIDTH = 480; // at most, across a bundle's curves
  // Past this many, a bundle is painted on the backdrop (backdrop.js), as
  // the plain edges of a large graph: cytoscape restyles every loop at a
  // vertex for each one of them.
  const BUNDLE_BACKDROP = 60;

  // Runs a layout with Math.random replaced by a seeded generator (the
  // examples' mulberry32), so that each link draws the same way every time
  // it is opened. With animate:false cytoscape's layouts run to the end
  // synchronously, so the swap covers every random draw they make.
  /**
   * @param {{ run: () => void }} layout  a layout of the drawing library
   * @param {number} seed
   */
  function runSeeded(layout, seed) {
    const saved = Math.random;
    Math.random = window.Kruskal.Examples.generator(seed);
    try {
      layout.run();
    } finally {
      Math.random = saved;
    }
  }

  // The drawing's colours are the style sheet's custom properties (its
  // light or its dark set, as the system asks), read as plain values when
  // the graph is drawn and when the scheme changes: the drawing library's
  // styles take no functions.
  /** @returns {Colours} */
  function readColours() {
    const css = getComputedStyle(document.documentElement);
    const get = (/** @type {string} */ name) => css.getPropertyValue('--draw-' + name).trim();
    // Filled with every name of Colours just below.
    const c = /** @type {Colours} */ (/** @type {unknown} */ ({}));
    const named = /** @type {Object<string, string>} */ (/** @type {unknown} */ (c));
    for (const name of ['bg', 'edge', 'edge-muted', 'edge-faded', 'node', 'node-border',
      'node-text', 'label', 'label-bg', 'halo', 'tree', 'chosen', 'skipped', 'cert', 'focus',
      'single']) named[name] = get(name);
    c.groups = Array.from({ length: GROUP_COUNT }, (x, i) => get('group-' + i));
    return c;
  }
  let colours = readColours();

  // Each group's mark (lessons/groupmarks.js) by its root, for the run
  // shown: a group keeps its fill and shape as it grows, and groups shown
  // together differ in both.
  const GM = window.Kruskal.GroupMarks;
  /** @type {WeakMap<object, Int32Array>} */
  const marksOfRun = new WeakMap();
  /** @type {Int32Array} */
  let marks = new Int32Array(0);
  /** @param {import('../core/replay.js').Run} run */
  function useMarks(run) {
    let m = marksOfRun.get(run);
    if (!m) marksOfRun.set(run, (m = GM.marks(run)));
    marks = m;
  }
  /** @param {number} root @param {number | undefined} size */
  function markOf(root, size) {
    return size === undefined || size <= 1 || root >= marks.length ? -1 : marks[root];
  }
  /** @param {number} root @param {number | undefined} size */
  function groupColour(root, size) {
    const m = markOf(root, size);
    return m < 0 ? colours.single : colours.groups[m % GROUP_COUNT];
  }

  /**
   * Lowest vertex id of each component: the roots of the tree layout.
   * @param {Graph} graph
   */
  function componentRoots(graph) {
    /** @type {string[]} */
    const roots = [];
    /** @type {Object<number, boolean>} */
    const seen = {};
    T.components(graph).of.forEach((c, v) => {
      if (!seen[c]) {
        seen[c] = true;
        roots.push('v' + v);
      }
    });
    return roots;
  }

  // The weight labels' size in the graph's units; labelFont (below) makes
  // them larger on a drawing zoomed out.
  const LABEL_FONT = 13;

  /**
   * @param {Graph} graph
   * @param {boolean} replaying
   * @param {boolean} highlighting
   * @param {number} [font]  the weight labels' size
   * @returns {cytoscape.StylesheetRule[]}
   */
  function stylesheet(graph, replaying, highlighting, font = LABEL_FONT) {
    const c = colours;
    const base = replaying ? c['edge-muted'] : highlighting ? c['edge-faded'] : c.edge;
    return [
      { selector: 'node', style: {
        'label': 'data(label)', 'text-valign': 'center', 'text-halign': 'center',
        'background-color': replaying ? 'data(colour)' : c.node,
        'shape': replaying ? 'data(shape)' : 'ellipse',
        'border-width': 2, 'border-color': c['node-border'],
        'width': 30, 'height': 30, 'font-size': 14, 'color': c['node-text'],
        'min-zoomed-font-size': 7 } },
      { selector: 'edge', style: {
        'label': 'data(label)',
        'control-point-step-size': EDGE_STEP, 'loop-direction': '-45deg', 'loop-sweep': '-60deg',
        'width': replaying ? 1.5 : 2, 'line-color': base, 'target-arrow-color': base,
        'target-arrow-shape': graph.directed ? 'triangle' : 'none',
        'font-size': font, 'color': c.label,
        'text-background-color': c['label-bg'], 'text-background-opacity': 1,
        'text-background-padding': 2,
        // Where placeLabels moved the label from the edge's middle.
        'text-margin-x': 'data(lx)', 'text-margin-y': 'data(ly)',
        // Labels too small to read are not drawn: with thousands of edges
        // they cost most of each frame.
        'min-zoomed-font-size': 7 } },
      // A haystack edge is a plain straight line, the cheapest edge to
      // compute and draw; on a large graph the parallel edges it puts on
      // top of each other are too close to tell apart anyway.
      // Not 'bezier' first for the edges of a large bundle: every change of
      // an edge from or to 'bezier' makes the library look at the whole
      // bundle again.
      { selector: 'edge[^bend]', style: { 'curve-style': 'bezier' } },
      // An undirected edge ends at its vertices' centres, under them: its
      // curve and its middle, which its label is placed from, then stay
      // where they are when a step gives a vertex another shape. (An arrow
      // has to stop at the vertex's rim.)
      ...(graph.directed ? [] : [{ selector: 'edge', style: {
        'source-endpoint': 'inside-to-node', 'target-endpoint': 'inside-to-node' } }]),
      { selector: 'edge.plain', style: { 'curve-style': 'haystack', 'haystack-radius': 0 } },
      // A large bundle: each curve's bend (a loop's size) is its own
      // data, computed by bundleBends.
      { selector: 'edge.bundle', style: { 'curve-style': 'unbundled-bezier',
        'control-point-distances': 'data(bend)', 'control-point-weights': 0.5 } },
      { selector: 'edge.tree', style: replaying
        ? { 'underlay-color': c.tree, 'underlay-opacity': 0.3, 'underlay-padding': 5 }
        : { 'width': 5, 'line-color': c.tree, 'target-arrow-color': c.tree,
          'color': c.tree, 'font-weight': 'bold' } },
      { selector: 'edge.chosen', style: {
        'width': 6, 'line-style': 'solid', 'line-color': c.chosen, 'color': c.chosen } },
      { selector: 'edge.skipped', style: {
        'width': 2.5, 'line-style': 'dashed', 'line-dash-pattern': [7, 5],
        'line-color': c.skipped, 'color': c.skipped } },
      { selector: 'edge.current', style: {
        'overlay-color': c.halo, 'overlay-opacity': 0.18, 'overlay-padding': 7,
        // Bold, not larger: a larger label would cover its neighbours,
        // placed round it at its size (placeLabels).
        'font-weight': 'bold', 'z-index': 20 } },
      // Raising an edge sorts every element again: too dear at each step of
      // a large graph, where the halo shows the popped edge well enough.
      { selector: 'edge.plain.current', style: { 'z-index': 0 } },
      { selector: 'edge.cert', style: {
        'underlay-color': c.cert, 'underlay-opacity': 0.35, 'underlay-padding': 6 } },
      { selector: 'edge.cert-key', style: { 'underlay-opacity': 0.6, 'underlay-padding': 9 } },
      { selector: 'node.cert', style: {
        'border-color': c.cert, 'border-width': 6, 'border-style': 'double' } },
      // Following a large graph (panels/focus.js): what the step is not
      // about fades, by its opacity; the tree so far stays thick and solid.
      { selector: 'node.faded', style: { 'opacity': 0.25 } },
      // On a large graph the backdrop paints the vertices' fills (below).
      { selector: 'node.filled-below', style: { 'background-opacity': 0 } },
      { selector: 'edge.faded', style: { 'opacity': 0.2 } },
      // Where the keyboard's walk is (panels/walk.js): a ring round the
      // vertex or the edge.
      { selector: 'node.focus', style: {
        'outline-width': 4, 'outline-color': c.focus, 'outline-offset': 3, 'outline-opacity': 1 } },
      { selector: 'edge.focus', style: {
        'line-outline-width': 3, 'line-outline-color': c.focus, 'font-weight': 'bold' } }
    ];
  }

  // The vertices in order on a circle, clockwise from the top, as
  // cytoscape's circle layout puts them in a w x h box: far enough apart
  // that the vertices, NODE_OUTER across, do not overlap.
  const NODE_OUTER = 30 + 2; // width and border (half of it on each side)
  /**
   * @param {number} n
   * @param {number} w
   * @param {number} h
   */
  function circlePositions(n, w, h) {
    const dTheta = (2 * Math.PI - 2 * Math.PI / n) / Math.max(1, n - 1);
    let r = n <= 1 ? 0 : Math.min(h, w) / 2 - NODE_OUTER;
    if (n > 1) {
      const min = NODE_OUTER * 1.75;
      const dcos = Math.cos(dTheta) - 1;
      const dsin = Math.sin(dTheta);
      r = Math.max(Math.sqrt(min * min / (dcos * dcos + dsin * dsin)), r);
    }
    /** @type {Point[]} */
    const at = [];
    for (let i = 0; i < n; i++) {
      const theta = 3 / 2 * Math.PI + i * dTheta;
      at.push({ x: w / 2 + r * Math.cos(theta), y: h / 2 + r * Math.sin(theta) });
    }
    return at;
  }

  // Passes the drawing's clicks and taps on to the page's subscribers.
  /**
   * @param {cytoscape.Core} cy
   * @param {Graph} graph
   */
  function forwardTaps(cy, graph) {
    cy.on('tap', (/** @type {cytoscape.EventObject} */ ev) => {
      // The element tapped, or null for the background (the drawing).
      const el = 'isNode' in ev.target ? ev.target : null;
      const at = { position: ev.position, event: ev, graph };
      /** @type {Tap} */
      let info = { kind: 'background', id: null, element: null, ...at };
      if (el && el.isNode()) {
        info = { kind: 'vertex', id: Number(el.id().slice(1)), element: el, ...at };
      } else if (el && el.isEdge()) {
        info = { kind: 'edge', id: el.data('index'), element: el, ...at };
      } else {
        const backdrop = cy.scratch('kruskalBackdrop');
        const index = backdrop ? backdrop.edgeAt(ev.position) : null;
        if (index !== null) info = { kind: 'edge', id: index, element: edge(cy, index), ...at };
      }
      window.Kruskal.Page.tapped(info);
    });
  }

  // A graph edge as cytoscape's element; bend: its curve's, in a large
  // bundle (bundleBends).
  /**
   * @param {Edge} e
   * @param {string} classes
   * @param {number} [bend]
   * @returns {cytoscape.EdgeDefinition}
   */
  function edgeElement(e, classes, bend) {
    /** @type {cytoscape.EdgeData} */
    const data = { id: 'e' + e.index, source: 'v' + e.a, target: 'v' + e.b,
      label: e.label, index: e.index, lx: 0, ly: 0 };
    if (bend !== undefined) data.bend = bend;
    return { group: 'edges', classes: (bend === undefined ? classes : classes + ' bundle').trim(),
      data };
  }

  /* The curves of the edges in bundles of more than BUNDLE_SPREAD: a Map
   * from an edge's index to { bend, loop, crowded }. bend is the distance of
   * its curve's control point from the middle of the straight line, in the
   * graph's units, on the left of the line from its `a` to its `b` (so the
   * sign flips for the edges written the other way round), as cytoscape's
   * control-point-distances; for a self-loop, the size of the first loop at
   * its vertex, and loop is { size, j }, the j-th loop there. Curves go
   * EDGE_STEP apart, as cytoscape spreads smaller bundles, closer in a
   * bundle that would be wider than BUNDLE_WIDTH. crowded: the bundle has
   * more than BUNDLE_BACKDROP edges, which the backdrop paints. */
  /** @param {Edge[]} edges */
  function bundleBends(edges) {
    /** @type {Map<string, Edge[]>} */
    const bundles = new Map();
    for (const e of edges) {
      const key = Math.min(e.a, e.b) + ',' + Math.max(e.a, e.b);
      let list = bundles.get(key);
      if (!list) bundles.set(key, (list = []));
      list.push(e);
    }
    /** @type {Map<number, Bend>} */
    const bends = new Map();
    for (const list of bundles.values()) {
      const k = list.length;
      if (k <= BUNDLE_SPREAD) continue;
      const crowded = k > BUNDLE_BACKDROP;
      if (list[0].a === list[0].b) {
        // cytoscape grows the j-th loop at a vertex by j/3 + 1 times this.
        const size = Math.min(EDGE_STEP, BUNDLE_WIDTH / (k / 3 + 1) / 1.4);
        list.forEach((e, j) => bends.set(e.index, { bend: size, loop: { size, j }, crowded }));
        continue;
      }
      const step = Math.min(EDGE_STEP, BUNDLE_WIDTH / (k - 1));
      const first = Math.min(list[0].a, list[0].b);
      list.forEach((e, i) => {
        const d = (i - (k - 1) / 2) * step;
        bends.set(e.index, { bend: e.a === first ? d : -d, loop: null, crowded });
      });
    }
    return bends;
  }

  // The element of edge `index`; an edge the backdrop paints is handed to
  // cytoscape first, with the replay's marks as its classes, for whoever
  // asks wants to mark it.
  /** @type {Drawing['edge']} */
  function edge(cy, index) {
    const backdrop = cy.scratch('kruskalBackdrop');
    if (!backdrop || !backdrop.holds(index)) return cy.getElementById('e' + index);
    const B = window.Kruskal.Backdrop;
    const r = backdrop.release(index);
    const focus = cy.scratch('kruskalFocus');
    return cy.add(edgeElement(r.edge, (r.bend === undefined ? 'plain' : '') +
      (r.look === B.CHOSEN ? ' chosen' : r.look === B.SKIPPED ? ' skipped' : '') +
      (r.current ? ' current' : '') + (focus && !focus.edges.has(index) ? ' faded' : ''), r.bend));
  }

  /* ---- The edges' labels ------------------------------------------------ */

  // Past this many edges in cytoscape the labels stay in the middle of
  // their edges: the drawing is then zoomed out past reading them anyway.
  const LABEL_PLACE_LIMIT = 400;
  // How much wider a label is in bold, at most (digits, a point, a sign).
  const BOLD_WIDTH = 1.12;
  // Half a vertex's side, its border included (NODE_OUTER below).
  const VERTEX_HALF = 16;

  /* The line cytoscape draws for edge `el`, as points from its source to
   * its target: a straight edge's two ends, or a curve's points (its
   * control points make a chain of quadratic curves, joined halfway
   * between each two). */
  /** @param {cytoscape.Element} el */
  function edgePath(el) {
    const a = el.sourceEndpoint();
    const b = el.targetEndpoint();
    const ctrl = el.controlPoints();
    if (!ctrl || ctrl.length === 0) return [a, b];
    /** @type {{ x: number, y: number }[]} */
    const path = [a];
    let from = a;
    for (let i = 0; i < ctrl.length; i++) {
      const c = ctrl[i];
      const to = i + 1 < ctrl.length
        ? { x: (c.x + ctrl[i + 1].x) / 2, y: (c.y + ctrl[i + 1].y) / 2 } : b;
      for (let k = 1; k <= 6; k++) {
        const t = k / 6;
        const u = 1 - t;
        path.push({ x: u * u * from.x + 2 * u * t * c.x + t * t * to.x,
          y: u * u * from.y + 2 * u * t * c.y + t * t * to.y });
      }
      from = to;
    }
    return path;
  }

  /* Places the edges' labels where they cover no other label, vertex or
   * edge (core/labelplace.js), as each label's margin from the middle of
   * its edge. Run when the vertices have their places: after the layout,
   * and after a vertex is moved by hand. Returns how badly they fit: the
   * labels that found no place clear of the others, each counting more
   * than all those nearer another edge than their own. */
  /** @param {cytoscape.Core} cy @returns {number} */
  function placeLabels(cy) {
    const edges = cy.edges();
    if (edges.length === 0 || edges.length > LABEL_PLACE_LIMIT) return 0;
    const box = { includeLabels: true, includeNodes: false, includeEdges: false,
      includeOverlays: false, includeUnderlays: false, includeMainLabels: true,
      includeSourceLabels: false, includeTargetLabels: false };
    const input = {
      vertices: cy.nodes().map((/** @type {cytoscape.Element} */ n) => n.position()),
      half: VERTEX_HALF,
      edges: edges.map((/** @type {cytoscape.Element} */ el) => {
        const bb = el.boundingBox(box);
        // Room for the bold of the edge a step pops.
        return { path: edgePath(el), w: bb.w * BOLD_WIDTH, h: bb.h };
      })
    };
    const spots = window.Kruskal.LabelPlace.place(input);
    cy.batch(() => edges.forEach((/** @type {cytoscape.Element} */ el, /** @type {number} */ i) => {
      // The margins move the label from the edge's middle, where
      // cytoscape puts it.
      const mid = el.midpoint();
      el.data({ lx: spots[i].x - mid.x, ly: spots[i].y - mid.y });
    }));
    return spots.reduce((bad, s) => bad + (s.clear ? 0 : spots.length + 1) + (s.nearest ? 0 : 1), 0);
  }

  // Up to this many edges, a layout whose labels find no room is drawn
  // taller or wider (spreadForLabels).
  const SPREAD_LIMIT = 150;
  const MOST_STRETCH = 2.2;

  /* Places the labels of a graph the page laid out itself; when some find
   * no room, or sit nearer another edge than their own, the layout is
   * stretched into what the drawing's box leaves empty (a side the fit does
   * not fill, or all round when the fit stops at the largest zoom), as far
   * as the box allows and no further: the labels then get room without the
   * drawing being zoomed out further, which would make them smaller on the
   * screen. The first stretch where every label is clear and nearest its
   * own edge is kept, else the one where they fit best. */
  /** @param {cytoscape.Core} cy */
  function spreadForLabels(cy) {
    let unclear = placeLabels(cy);
    const nodes = cy.nodes();
    const w = cy.width() - 60;
    const h = cy.height() - 60;
    if (unclear === 0 || cy.edges().length > SPREAD_LIMIT || nodes.length < 2 || w <= 0 || h <= 0) return;
    /** @type {{ x: number, y: number }[]} */
    const base = nodes.map((/** @type {cytoscape.Element} */ n) => Object.assign({}, n.position()));
    const xs = base.map((p) => p.x);
    const ys = base.map((p) => p.y);
    const x1 = Math.min(...xs);
    const y1 = Math.min(...ys);
    const wide = Math.max(...xs) - x1 + NODE_OUTER;
    const high = Math.max(...ys) - y1 + NODE_OUTER;
    const zoom = Math.min(cy.maxZoom(), w / wide, h / high);
    // How far each way the layout can grow at that zoom.
    const roomX = Math.min(MOST_STRETCH, w / zoom / wide);
    const roomY = Math.min(MOST_STRETCH, h / zoom / high);
    const most = Math.max(roomX, roomY);
    if (most < 1.05) return;
    const cx = x1 + (wide - NODE_OUTER) / 2;
    const cy0 = y1 + (high - NODE_OUTER) / 2;
    const stretch = (/** @type {number} */ s) => {
      const fx = Math.min(s, roomX);
      const fy = Math.min(s, roomY);
      nodes.forEach((/** @type {cytoscape.Element} */ n, /** @type {number} */ i) => {
        const p = base[i];
        n.position({ x: cx + (p.x - cx) * fx, y: cy0 + (p.y - cy0) * fy });
      });
      return placeLabels(cy);
    };
    let best = 1;
    let last = 1;
    for (const s of [1.15, 1.3, 1.45, 1.6, 1.8, 2].filter((f) => f < most).concat([most])) {
      last = s;
      const u = stretch(s);
      if (u < unclear) {
        unclear = u;
        best = s;
      }
      if (u === 0) break;
    }
    if (best !== last) stretch(best);
  }

  // On the screen, at the zoom a drawing is fitted at, a weight label is at
  // least this many pixels high, up to MOST_LABEL_FONT in the graph's units
  // (on a phone a graph of 20 vertices is drawn at a third of its size,
  // where 13 units are 4 pixels, which the library does not draw at all).
  // Past LABEL_GROW_LIMIT edges the labels keep their size: they could not
  // all be read at once anyway.
  const SCREEN_LABEL_FONT = 11;
  const MOST_LABEL_FONT = 32;
  const LABEL_GROW_LIMIT = 80;

  /* The labels' size for the drawing's box, as the vertices are placed:
   * the fit's zoom is reckoned from the vertices (the labels are placed
   * round them afterwards). */
  /** @param {cytoscape.Core} cy @returns {number} */
  function labelFont(cy) {
    const nodes = cy.nodes();
    if (nodes.length === 0 || cy.edges().length > LABEL_GROW_LIMIT) return LABEL_FONT;
    const bb = nodes.boundingBox({ includeLabels: false, includeOverlays: false });
    const zoom = Math.min(cy.maxZoom(), (cy.width() - 60) / Math.max(1, bb.w),
      (cy.height() - 60) / Math.max(1, bb.h));
    if (!(zoom > 0)) return LABEL_FONT;
    // The labels at the rim widen the fit a little: a tenth, reckoned.
    return Math.min(MOST_LABEL_FONT, Math.max(LABEL_FONT, Math.ceil(SCREEN_LABEL_FONT / (0.9 * zoom))));
  }

  /**
   * Draws the graph into `container` and returns the cytoscape instance.
   * @param {HTMLElement} container
   * @param {Graph} graph
   * @param {Shown['treeEdgeIndexes']} treeEdgeIndexes
   * @param {boolean} asTree
   * @param {boolean} replaying
   * @returns {cytoscape.Core}
   */
  function draw(container, graph, treeEdgeIndexes, asTree, replaying) {
    colours = readColours();
    /** @type {cytoscape.NodeDefinition[]} */
    const nodes = [];
    /** @type {cytoscape.EdgeDefinition[]} */
    const edges = [];
    // Arrows and loops need the bezier form.
    const plain = isLarge(graph);
    // The edges the backdrop paints instead of cytoscape (backdrop.js).
    /** @type {Edge[]} */
    const painted = [];
    const bends = bundleBends(graph.edges);
    // On a large graph that replays, the group fills go on the backdrop:
    // a vertex restyled in cytoscape makes it draw every vertex one by one
    // for a while, instead of from its cached layers, at each step.
    const fillsBelow = plain && replaying;
    for (let v = 0; v < graph.vertexCount; v++) {
      nodes.push({ group: 'nodes', classes: fillsBelow ? 'filled-below' : '',
        data: { id: 'v' + v, label: String(v), colour: colours.single, shape: 'ellipse' } });
    }
    for (const e of graph.edges) {
      // A crowded bundle keeps its curves on a large graph too, fanned out
      // on the backdrop: a thousand edges between two vertices drawn
      // straight would be one line.
      const own = bends.get(e.index);
      const straight = plain && e.a !== e.b && !(own && own.crowded);
      const curve = straight ? undefined : own;
      if ((straight || (curve && curve.crowded && !graph.directed)) && !treeEdgeIndexes[e.index]) {
        painted.push(e);
        continue;
      }
      edges.push(edgeElement(e, treeEdgeIndexes[e.index] ? 'tree' + (straight ? ' plain' : '') : '',
        curve && curve.bend));
    }
    const cy = window.cytoscape({
      container,
      boxSelectionEnabled: false,
      maxZoom: zoomCap(container.clientWidth, container.clientHeight),
      style: stylesheet(graph, replaying, Object.keys(treeEdgeIndexes).length > 0),
      layout: { name: 'preset' }
    });
    // A graph drawn by hand brings the places of its vertices.
    const places = graph.positions;
    const placed = places && places.length === graph.vertexCount && places.every((p) => p);
    const laidOut = !placed && !asTree && graph.edges.length > 0;
    if (laidOut) {
      // Placed here rather than by a layout of the library: the elements
      // then come in at their places, instead of moving there one by one
      // and recomputing every edge each time.
      const at = graph.vertexCount > FORCE_LAYOUT_LIMIT
        ? circlePositions(graph.vertexCount, cy.width(), cy.height())
        : window.Kruskal.ForceLayout.place(graph.vertexCount, graph.edges.map((e) => [e.a, e.b]),
          window.Kruskal.Examples.generator(LAYOUT_SEED));
      for (let v = 0; v < graph.vertexCount; v++) nodes[v].position = at[v];
    }
    cy.add([...nodes, ...edges]);

    // The layouts leave the fitting to the one cy.fit below.
    let layout = null;
    if (placed) {
      // Every vertex has its place, as tested above.
      const at = /** @type {Point[]} */ (places);
      layout = cy.layout({ name: 'preset', animate: false, fit: false,
        positions: (/** @type {cytoscape.Element} */ n) => at[Number(n.id().slice(1))] });
    } else if (asTree) {
      layout = cy.layout({ name: 'breadthfirst', roots: componentRoots(graph),
        directed: false, spacingFactor: 1.75, animate: false, padding: 30, fit: false });
    } else if (graph.edges.length === 0) {
      layout = cy.layout({ name: 'grid', animate: false, padding: 30, fit: false });
    }
    if (layout) runSeeded(layout, LAYOUT_SEED);
    const font = labelFont(cy);
    if (font !== LABEL_FONT) cy.style(stylesheet(graph, replaying, Object.keys(treeEdgeIndexes).length > 0, font));
    if (laidOut) spreadForLabels(cy);
    else placeLabels(cy);
    // A vertex moved by hand takes its edges' labels along: they are
    // placed again round its new place.
    cy.on('dragfree', 'node', () => placeLabels(cy));
    const crowded = graph.edges.filter((e) => {
      const own = bends.get(e.index);
      return painted.length > 0 && own !== undefined && own.crowded && !treeEdgeIndexes[e.index];
    });
    fitAll(cy, crowded, bends);
    cy.scratch('kruskal', { graph, replaying,
      highlighting: Object.keys(treeEdgeIndexes).length > 0, fitZoom: cy.zoom(), crowded, bends,
      rules: {}, dashScale: 1, labelFont: font });
    scaleDashes(cy);
    if (painted.length > 0 || fillsBelow) {
      const zoom = cy.zoom();
      /** @type {Map<number, number | BackdropLoop>} */
      const curves = new Map();
      for (const e of painted) {
        const c = bends.get(e.index);
        if (c) curves.set(e.index, c.loop || c.bend);
      }
      const backdrop = window.Kruskal.Backdrop.attach(cy, container, painted, () => colours, curves,
        fillsBelow ? cy.nodes() : null);
      if (fillsBelow) backdrop.setFills(new Array(graph.vertexCount).fill(colours.single));
      if (zoom < 1) backdrop.setDashScale(1 / zoom);
      cy.scratch('kruskalBackdrop', backdrop);
    }
    forwardTaps(cy, graph);
    return cy;
  }

  /*
   * How far a fit may zoom in a box of width by height pixels. On a
   * projector and in a frame a small graph fills its box. In the lab it
   * grows with its box too, but a vertex (30 units across) is never wider
   * than an eighth of the box's shorter side: two or three vertices stay a
   * picture of a graph, not discs as big as the box, and the sample's four
   * take more than half of the box's height. A small box keeps the zoom of
   * 1.6 it always had.
   */
  const VERTEX_ACROSS = 30;
  const VERTICES_ACROSS_BOX = 8;
  const SMALL_BOX_ZOOM = 1.6;
  /** @param {number} width @param {number} height */
  function zoomCap(width, height) {
    if (['present', 'embed'].indexOf(window.Kruskal.Page.state.layout) >= 0) return 8;
    return Math.max(SMALL_BOX_ZOOM, Math.min(width, height) / (VERTEX_ACROSS * VERTICES_ACROSS_BOX));
  }

  /* Fits the drawing to its elements and to the curves of `crowded`, the
   * edges of crowded bundles that the backdrop paints (cytoscape knows
   * nothing of them), 30 pixels in. The zoom's limit follows the box, for
   * the fits of the other panels and the reader's wheel as well. */
  /**
   * @param {cytoscape.Core} cy
   * @param {Edge[]} crowded
   * @param {Map<number, Bend> | null} bends
   */
  function fitAll(cy, crowded, bends) {
    cy.maxZoom(zoomCap(cy.width(), cy.height()));
    if (crowded.length === 0) {
      cy.fit(undefined, 30);
      return;
    }
    const bb = extent(cy, crowded, bends);
    const w = Math.max(1, bb.x2 - bb.x1);
    const h = Math.max(1, bb.y2 - bb.y1);
    const zoom = Math.min(cy.maxZoom(), (cy.width() - 60) / w, (cy.height() - 60) / h);
    centre(cy, bb, zoom);
  }

  /**
   * @param {cytoscape.Core} cy
   * @param {{ x1: number, x2: number, y1: number, y2: number }} bb
   * @param {number} zoom
   */
  function centre(cy, bb, zoom) {
    cy.viewport({ zoom, pan: { x: (cy.width() - zoom * (bb.x1 + bb.x2)) / 2,
      y: (cy.height() - zoom * (bb.y1 + bb.y2)) / 2 } });
  }

  // The box, in the graph's units, of the elements and the backdrop's
  // curves of `crowded`.
  /**
   * @param {cytoscape.Core} cy
   * @param {Edge[]} crowded  edges each with its Bend in `bends`
   * @param {Map<number, Bend> | null} bends
   */
  function extent(cy, crowded, bends) {
    /** @type {{ x1: number, x2: number, y1: number, y2: number }} */
    const bb = Object.assign({}, cy.elements().boundingBox());
    const take = (/** @type {Point} */ p) => {
      bb.x1 = Math.min(bb.x1, p.x);
      bb.x2 = Math.max(bb.x2, p.x);
      bb.y1 = Math.min(bb.y1, p.y);
      bb.y2 = Math.max(bb.y2, p.y);
    };
    for (const e of crowded) {
      // A crowded edge has its curve.
      const c = /** @type {Bend} */ (/** @type {Map<number, Bend>} */ (bends).get(e.index));
      const a = cy.getElementById('v' + e.a).position();
      const b = cy.getElementById('v' + e.b).position();
      const s = window.Kruskal.Backdrop.shape(a, b, c.loop ? 0 : c.bend, c.loop);
      // The curve stays inside its control points.
      if (s) [s.c1, s.c2].forEach(take);
    }
    return bb;
  }

  /* After the drawing's box has changed size, the drawing is fitted to it
   * as draw() first fitted it: it grows and shrinks with its box. */
  /** @param {cytoscape.Core} cy */
  function refit(cy) {
    const s = cy.scratch('kruskal');
    fitAll(cy, s ? s.crowded : [], s ? s.bends : null);
  }

  /*
   * The drawing's style sheet: its own rules (stylesheet()), the rule sets
   * that panels give it by name (setRules), and the skipped edges' dashes
   * at the scale of the zoom. Each part replaces what it held, so the sheet
   * keeps its size however often a step zooms or a panel marks.
   */
  /** @param {cytoscape.Core} cy */
  function applyStyle(cy) {
    const s = cy.scratch('kruskal');
    if (!s) return; // a drawing not made by draw() has no parts to apply
    const rules = stylesheet(s.graph, s.replaying, s.highlighting, s.labelFont);
    for (const name of Object.keys(s.rules)) rules.push(...s.rules[name]);
    if (s.dashScale !== 1) {
      rules.push({ selector: 'edge.skipped',
        style: { 'line-dash-pattern': [7 * s.dashScale, 5 * s.dashScale] } });
    }
    cy.style(rules);
  }

  /* A panel's rules (as cytoscape's style takes them) on the drawing, under
   * `name`, in place of those it set before; [] takes them away. */
  /** @type {Drawing['setRules']} */
  function setRules(cy, name, rules) {
    const s = cy.scratch('kruskal');
    if (!s) {
      // A drawing not made by draw() keeps no parts: the rules are added.
      const style = cy.style();
      for (const r of rules) style.selector(r.selector).style(r.style);
      style.update();
      return;
    }
    if (rules.length === 0 && !s.rules[name]) return;
    if (rules.length === 0) delete s.rules[name];
    else s.rules[name] = rules;
    applyStyle(cy);
  }

  // Dashes are drawn in the graph's units: on a big graph zoomed far out
  // they would shrink to specks that cost more to draw than the rest of the
  // picture. Sized by the zoom the graph was fitted at, they look the same
  // at any size.
  /**
   * @param {cytoscape.Core} cy
   * @param {number} [at]  the zoom now, when it is not the fitted one
   */
  function scaleDashes(cy, at) {
    const s = cy.scratch('kruskal');
    if (!s) return; // nor dashes to scale
    const zoom = at || s.fitZoom;
    const scale = zoom < 1 ? 1 / zoom : 1;
    if (scale !== s.dashScale) {
      s.dashScale = scale;
      applyStyle(cy);
    }
    const backdrop = cy.scratch('kruskalBackdrop');
    if (at && backdrop) backdrop.setDashScale(scale);
  }

  /* Following a large graph: the vertices (ids) and edges (indexes) of
   * `lit` drawn in full and the rest faded, or everything in full when lit
   * is null. Only the elements whose state changes are restyled. */
  /** @type {Drawing['showFocus']} */
  function showFocus(cy, lit) {
    const vertices = lit ? new Set(lit.vertices) : null;
    const edges = lit ? new Set(lit.edges) : null;
    cy.scratch('kruskalFocus', vertices && edges ? { vertices, edges } : null);
    cy.batch(() => {
      cy.nodes().forEach((/** @type {cytoscape.Element} */ n) => {
        const faded = vertices !== null && !vertices.has(Number(n.id().slice(1)));
        if (faded !== n.hasClass('faded')) n.toggleClass('faded', faded);
      });
      cy.edges().forEach((/** @type {cytoscape.Element} */ e) => {
        const faded = edges !== null && !edges.has(e.data('index'));
        if (faded !== e.hasClass('faded')) e.toggleClass('faded', faded);
      });
    });
    const backdrop = cy.scratch('kruskalBackdrop');
    if (backdrop) backdrop.setFaded(vertices);
  }

  /* Zooms to the vertices `ends` and those of `near` that are close to
   * them (the popped edge's neighbourhood: on a circle a neighbour can be
   * across the drawing), or back to `view` ({ zoom, pan }, as cy.viewport
   * takes it) when ends is null; dashes keep their size on the screen. */
  /** @type {Drawing['zoomTo']} */
  function zoomTo(cy, ends, near, view) {
    if (ends) {
      const node = (/** @type {number} */ v) => cy.getElementById('v' + v);
      const box = cy.collection(ends.map(node)).boundingBox();
      const reach = Math.max(box.w, box.h, 270);
      const cx = (box.x1 + box.x2) / 2;
      const cy0 = (box.y1 + box.y2) / 2;
      const close = (near || []).map(node).filter((/** @type {cytoscape.Element} */ n) => {
        const p = n.position();
        return Math.abs(p.x - cx) <= reach && Math.abs(p.y - cy0) <= reach;
      });
      cy.fit(cy.collection(ends.map(node)).union(cy.collection(close)), 60);
    } else if (view) {
      cy.viewport(view);
    }
    scaleDashes(cy, cy.zoom());
  }

  // The system's colour scheme changed: the drawing takes the new colours
  // in place, keeping its layout, its marks and its step.
  /** @param {Shown} ctx */
  function restyle(ctx) {
    colours = readColours();
    const cy = ctx.cy;
    const s = cy.scratch('kruskal');
    if (s) {
      // The panels set their rules again in the new colours (onRestyle).
      s.rules = {};
      s.dashScale = s.fitZoom < 1 ? 1 / s.fitZoom : 1;
    }
    applyStyle(cy);
    if (ctx.groups) {
      // Every vertex still has the old scheme's fill.
      coloured = { cy, fills: new Array(ctx.groups.rootOf.length).fill(null) };
      const groups = ctx.groups;
      cy.batch(() => colourGroups(cy, groups, /** @type {import('../core/replay.js').Run} */ (ctx.run)));
    } else {
      cy.nodes().data({ colour: colours.single, shape: 'ellipse' });
    }
    const backdrop = cy.scratch('kruskalBackdrop');
    if (backdrop) backdrop.refresh();
    window.Kruskal.Page.restyled(ctx);
  }

  /**
   * @param {cytoscape.Core} cy
   * @param {Certificate | null} cert
   */
  function markCertificate(cy, cert) {
    if (!cert) return;
    const edges = cert.edges ? cert.edges.slice() : [];
    if (cert.edge) edges.push(cert.edge);
    for (const e of edges) edge(cy, e.index).addClass('cert');
    for (const e of [cert.edge, cert.heaviest]) {
      if (e && cert.kind === 'lighter') edge(cy, e.index).addClass('cert-key');
    }
    for (const v of cert.vertices) cy.getElementById('v' + v).addClass('cert');
  }

  // Edge classes for the state after k pops, for the edges popped in steps
  // from..to (1-based, inclusive).
  /**
   * @param {cytoscape.Core} cy
   * @param {import('../core/replay.js').Step[]} steps
   * @param {number} from
   * @param {number} to
   * @param {number} k
   */
  function restyleSteps(cy, steps, from, to, k) {
    const backdrop = cy.scratch('kruskalBackdrop');
    const B = window.Kruskal.Backdrop;
    for (let i = Math.max(from, 1); i <= Math.min(to, steps.length); i++) {
      const s = steps[i - 1];
      if (backdrop && backdrop.holds(s.edge.index)) {
        backdrop.mark(s.edge.index, i > k ? B.UNEXAMINED : s.chosen ? B.CHOSEN : B.SKIPPED, i === k);
        continue;
      }
      const el = cy.getElementById('e' + s.edge.index);
      el.removeClass('chosen skipped current');
      if (i <= k) el.addClass(s.chosen ? 'chosen' : 'skipped');
      if (i === k) el.addClass('current');
    }
  }

  // Vertex fills by union-find group; only the vertices whose fill changed
  // since the last call are touched (each one restyles its edges too).
  /** @type {{ cy: cytoscape.Core | null, fills: Array<string | null> }} */
  let coloured = { cy: null, fills: [] };
  /**
   * @param {cytoscape.Core} cy
   * @param {NonNullable<Shown['groups']>} g
   * @param {import('../core/replay.js').Run} run
   */
  function colourGroups(cy, g, run) {
    useMarks(run);
    // The vertices come in the fill of a vertex on its own (draw).
    if (coloured.cy !== cy) coloured = { cy, fills: new Array(g.rootOf.length).fill(colours.single) };
    const fills = coloured.fills;
    const nodes = cy.nodes();
    const sizes = new Map(g.groups.map((x) => [x.root, x.size]));
    const backdrop = cy.scratch('kruskalBackdrop');
    const below = backdrop && backdrop.paintsFills();
    let changed = false;
    for (let v = 0; v < g.rootOf.length; v++) {
      const fill = groupColour(g.rootOf[v], sizes.get(g.rootOf[v]));
      if (fills[v] === fill) continue;
      fills[v] = fill;
      changed = true;
      // The backdrop paints round fills under the vertices, so there the
      // vertices keep their round shape.
      if (!below) nodes[v].data({ colour: fill, shape: GM.shapeOf(markOf(g.rootOf[v], sizes.get(g.rootOf[v]))) });
    }
    // The loop above gave every vertex its fill.
    if (below && changed) backdrop.setFills(/** @type {string[]} */ (fills));
  }

  // The drawing's part of a move from step `old` to step k; ctx.groups holds
  // the union-find's groups after k pops.
  /**
   * @param {Replayed} ctx
   * @param {number} old
   * @param {number} k
   */
  function showStep(ctx, old, k) {
    restyleSteps(ctx.cy, ctx.run.steps, Math.min(old, k), Math.max(old, k), k);
    // The page sets the groups after k pops before the move is drawn (goTo).
    colourGroups(ctx.cy, /** @type {NonNullable<Shown['groups']>} */ (ctx.groups), ctx.run);
  }

  // The whole graph as a PNG, offered as a download, with `caption` (the
  // lines that say what it shows, editing/exports.js) written under it.
  /** @param {cytoscape.Core} cy @param {string} name @param {string[]} caption */
  function exportPng(cy, name, caption) {
    const download = window.Kruskal.Page.download;
    const scale = 2;
    /** @type {cytoscape.PngOptions & { output: 'blob' }} */
    const opts = { output: 'blob', bg: colours.bg, full: true, scale, maxWidth: 4000, maxHeight: 4000 };
    const backdrop = cy.scratch('kruskalBackdrop');
    // cytoscape's picture leaves the backdrop's edges out: they are painted
    // under it, over the same box (the elements it draws).
    const bb = cy.elements().boundingBox();
    const png = cy.png(backdrop ? Object.assign({}, opts, { bg: undefined }) : opts);
    createImageBitmap(png).then((img) => {
      const canvas = document.createElement('canvas');
      const probe = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
      const font = 12 * scale;
      const line = 20 * scale;
      probe.font = font + 'px sans-serif';
      const textWidth = Math.max(0, ...caption.map((t) => probe.measureText(t).width));
      canvas.width = Math.max(img.width, Math.ceil(textWidth + 16 * scale));
      canvas.height = img.height + caption.length * line + (caption.length ? 8 * scale : 0);
      // A new canvas always has a 2D context to give.
      const ctx = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
      ctx.fillStyle = colours.bg;
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      // The picture is centred over a wider caption.
      const dx = Math.floor((canvas.width - img.width) / 2);
      if (backdrop) {
        const sx = img.width / bb.w;
        const sy = img.height / bb.h;
        ctx.setTransform(sx, 0, 0, sy, dx - bb.x1 * sx, -bb.y1 * sy);
        backdrop.paint(ctx, Math.min(sx, sy));
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      }
      ctx.drawImage(img, dx, 0);
      ctx.fillStyle = colours.label;
      ctx.font = font + 'px sans-serif';
      ctx.textBaseline = 'middle';
      caption.forEach((text, i) => ctx.fillText(text, 8 * scale, img.height + 4 * scale + (i + 0.5) * line));
      // A blob always comes: the canvas is cytoscape's picture and its
      // caption, at most a few thousand pixels a side, which every engine
      // encodes.
      canvas.toBlob((blob) => download(/** @type {Blob} */ (blob), name), 'image/png');
    }, () => download(png, name));
  }

  /*
   * The drawing is the first panel, over the element it draws in: it draws
   * each graph before the other panels hear of it, and the page hands it
   * every move of the replay, inside one batch of the drawing library,
   * before the others. It follows the system's colour scheme.
   */
  window.Kruskal.Page.definePanel('drawing', '#drawing', function create(host, page) {
    const darkQuery = window.matchMedia('(prefers-color-scheme: dark)');
    function onScheme() {
      const ctx = page.ctx;
      if (ctx && ctx.cy) restyle(ctx);
    }
    if (darkQuery.addEventListener) darkQuery.addEventListener('change', onScheme);
    /** @type {cytoscape.Core | null} */
    let cy = null;
    function clear() {
      if (cy) cy.destroy();
      cy = null;
      fitted = null;
    }

    // The drawing's box changes size with the layout: another view, another
    // column count, draw mode's tools, practice's answers, a scroll bar. A
    // drawing the reader has not zoomed or panned is fitted again.
    /** @type {{ cy: cytoscape.Core, zoom: number, x: number, y: number } | null} */
    let fitted = null; // { cy, zoom, x, y }: the viewport as last fitted
    /** @param {cytoscape.Core} c */
    function remember(c) {
      const p = c.pan();
      fitted = { cy: c, zoom: c.zoom(), x: p.x, y: p.y };
    }
    function refitDrawing() {
      if (!cy || !fitted || fitted.cy !== cy) return;
      const p = cy.pan();
      if (cy.zoom() !== fitted.zoom || p.x !== fitted.x || p.y !== fitted.y) return;
      cy.resize();
      if (cy.width() === 0 || cy.height() === 0 || cy.nodes().length === 0) return;
      refit(cy);
      remember(cy);
    }
    const resized = typeof ResizeObserver === 'function' ? new ResizeObserver(refitDrawing) : null;
    if (resized) resized.observe(host);

    return {
      onGraph(ctx) {
        clear();
        cy = draw(host, ctx.graph, ctx.treeEdgeIndexes, ctx.description.asTree, !ctx.graph.directed);
        ctx.cy = cy;
        markCertificate(cy, ctx.cert);
        // The viewport as the other panels leave it once the graph is shown
        // (the editor keeps the one from before an edit).
        const drawn = cy;
        Promise.resolve().then(() => {
          if (cy === drawn) remember(drawn);
        });
      },
      drawStep: showStep,
      onClear: clear,
      parts() {
        return { drawing: host };
      },
      destroy() {
        if (resized) resized.disconnect();
        clear();
        if (darkQuery.removeEventListener) darkQuery.removeEventListener('change', onScheme);
      }
    };
  });

  window.Kruskal.Drawing = { FORCE_LAYOUT_LIMIT, LARGE_GRAPH_ELEMENTS, isLarge, groupColour, edge, exportPng,
    showFocus, zoomTo, refit, setRules,
    colours: () => colours };
})();

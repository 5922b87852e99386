/*
 * The drawing: cytoscape's setup, its stylesheet and layout, the tree and
 * certificate marks, and the restyle of one replay step. Labels come from
 * the graph's own text and go in as cytoscape labels, never as HTML.
 * window.KruskalDrawing.
 */
(function () {
  'use strict';
  const T = window.KruskalTreeCheck;

  const TREE_COLOUR = '#1b7f3b';
  const CHOSEN_COLOUR = '#1f4e9c';
  const SKIPPED_COLOUR = '#b03a2e';
  const CERT_COLOUR = '#d0102a';
  // Light fills for the union-find's groups, picked by the group's root so
  // that a group keeps its colour as it grows.
  const GROUP_COLOURS = ['#ffd8a8', '#b2f2bb', '#a5d8ff', '#eebefa', '#ffec99',
    '#c3fae8', '#ffc9c9', '#d0bfff', '#d8f5a2', '#99e9f2', '#fcc2d7', '#ffe066'];
  const SINGLE_COLOUR = '#ffffff';
  // The force layout's cost grows with the square of the vertex count; past
  // this many vertices it would hold the tab for many seconds, so the
  // vertices go on a circle instead.
  const FORCE_LAYOUT_LIMIT = 300;
  // Past this many edges the drawing takes its cheaper forms: every frame
  // redraws every edge, so each one's cost counts thousands of times.
  const LARGE_GRAPH_EDGES = 1000;

  // A small seeded generator (mulberry32): the force layout places vertices
  // at random to start with, and a fixed seed makes each link draw the same
  // way every time it is opened.
  function seededRandom(seed) {
    let s = seed >>> 0;
    return function () {
      s = (s + 0x6D2B79F5) >>> 0;
      let t = s;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  // Runs a layout with Math.random replaced by the seeded generator. With
  // animate:false cytoscape's layouts run to the end synchronously, so the
  // swap covers every random draw they make.
  function runSeeded(layout, seed) {
    const saved = Math.random;
    Math.random = seededRandom(seed);
    try {
      layout.run();
    } finally {
      Math.random = saved;
    }
  }

  function groupColour(root, size) {
    if (size <= 1) return SINGLE_COLOUR;
    const h = Math.imul(root + 1, 0x9E3779B1) >>> 0;
    return GROUP_COLOURS[h % GROUP_COLOURS.length];
  }

  // Lowest vertex id of each component: the roots of the tree layout.
  function componentRoots(graph) {
    const roots = [];
    const seen = {};
    T.components(graph).of.forEach((c, v) => {
      if (!seen[c]) {
        seen[c] = true;
        roots.push('v' + v);
      }
    });
    return roots;
  }

  function stylesheet(graph, replaying, highlighting) {
    const base = replaying ? '#9a9a9a' : highlighting ? '#b8b8b8' : '#555';
    return [
      { selector: 'node', style: {
        'label': 'data(label)', 'text-valign': 'center', 'text-halign': 'center',
        'background-color': replaying ? 'data(colour)' : '#dfe8f5',
        'border-width': 2, 'border-color': '#35577f',
        'width': 30, 'height': 30, 'font-size': 14, 'color': '#111',
        'min-zoomed-font-size': 7 } },
      { selector: 'edge', style: {
        'label': 'data(label)', 'curve-style': 'bezier',
        'control-point-step-size': 40, 'loop-direction': '-45deg', 'loop-sweep': '-60deg',
        'width': replaying ? 1.5 : 2, 'line-color': base, 'target-arrow-color': base,
        'target-arrow-shape': graph.directed ? 'triangle' : 'none',
        'font-size': 13, 'color': '#222',
        'text-background-color': '#fff', 'text-background-opacity': 0.85,
        'text-background-padding': 2,
        // Labels too small to read are not drawn: with thousands of edges
        // they cost most of each frame.
        'min-zoomed-font-size': 7 } },
      // A haystack edge is a plain straight line, the cheapest edge to
      // compute and draw; on a large graph the parallel edges it puts on
      // top of each other are too close to tell apart anyway.
      { selector: 'edge.plain', style: { 'curve-style': 'haystack', 'haystack-radius': 0 } },
      { selector: 'edge.tree', style: replaying
        ? { 'underlay-color': TREE_COLOUR, 'underlay-opacity': 0.3, 'underlay-padding': 5 }
        : { 'width': 5, 'line-color': TREE_COLOUR, 'target-arrow-color': TREE_COLOUR,
          'color': TREE_COLOUR, 'font-weight': 'bold' } },
      { selector: 'edge.chosen', style: {
        'width': 6, 'line-style': 'solid', 'line-color': CHOSEN_COLOUR, 'color': CHOSEN_COLOUR } },
      { selector: 'edge.skipped', style: {
        'width': 2.5, 'line-style': 'dashed', 'line-dash-pattern': [7, 5],
        'line-color': SKIPPED_COLOUR, 'color': SKIPPED_COLOUR } },
      { selector: 'edge.current', style: {
        'overlay-color': '#000', 'overlay-opacity': 0.18, 'overlay-padding': 7,
        'font-size': 17, 'font-weight': 'bold', 'z-index': 20 } },
      // Raising an edge sorts every element again: too dear at each step of
      // a large graph, where the halo shows the popped edge well enough.
      { selector: 'edge.plain.current', style: { 'z-index': 0 } },
      { selector: 'edge.cert', style: {
        'underlay-color': CERT_COLOUR, 'underlay-opacity': 0.35, 'underlay-padding': 6 } },
      { selector: 'edge.cert-key', style: { 'underlay-opacity': 0.6, 'underlay-padding': 9 } },
      { selector: 'node.cert', style: {
        'border-color': CERT_COLOUR, 'border-width': 6, 'border-style': 'double' } },
      // Painted on the backdrop instead (backdrop.js).
      { selector: 'edge.bulk', style: { 'display': 'none' } }
    ];
  }

  // The vertices in order on a circle, clockwise from the top, as
  // cytoscape's circle layout puts them in a w x h box: far enough apart
  // that the vertices, NODE_OUTER across, do not overlap.
  const NODE_OUTER = 30 + 2; // width and border (half of it on each side)
  function circlePositions(n, w, h) {
    const dTheta = (2 * Math.PI - 2 * Math.PI / n) / Math.max(1, n - 1);
    let r = n <= 1 ? 0 : Math.min(h, w) / 2 - NODE_OUTER;
    if (n > 1) {
      const min = NODE_OUTER * 1.75;
      const dcos = Math.cos(dTheta) - 1;
      const dsin = Math.sin(dTheta);
      r = Math.max(Math.sqrt(min * min / (dcos * dcos + dsin * dsin)), r);
    }
    const at = [];
    for (let i = 0; i < n; i++) {
      const theta = 3 / 2 * Math.PI + i * dTheta;
      at.push({ x: w / 2 + r * Math.cos(theta), y: h / 2 + r * Math.sin(theta) });
    }
    return at;
  }

  // Passes the drawing's clicks and taps on to the page's subscribers.
  function forwardTaps(cy, graph) {
    cy.on('tap', (ev) => {
      const el = ev.target;
      const info = { kind: 'background', id: null, element: null,
        position: ev.position, event: ev };
      if (el !== cy && el.isNode && el.isNode()) {
        info.kind = 'vertex';
        info.id = Number(el.id().slice(1));
        info.element = el;
      } else if (el !== cy && el.isEdge && el.isEdge()) {
        info.kind = 'edge';
        info.id = el.data('index');
        info.element = el;
      } else {
        const backdrop = cy.scratch('kruskalBackdrop');
        const edge = backdrop && backdrop.edgeAt(ev.position);
        if (edge) {
          info.kind = 'edge';
          info.id = edge.data('index');
          info.element = edge;
        }
      }
      info.graph = graph;
      window.KruskalPage.tapped(info);
    });
  }

  // Draws the graph into `container` and returns the cytoscape instance.
  function draw(container, graph, treeEdgeIndexes, asTree, replaying) {
    const elements = [];
    // Arrows and loops need the bezier form.
    const plain = graph.edges.length > LARGE_GRAPH_EDGES && !graph.directed;
    for (let v = 0; v < graph.vertexCount; v++) {
      elements.push({ group: 'nodes',
        data: { id: 'v' + v, label: String(v), colour: SINGLE_COLOUR } });
    }
    for (const e of graph.edges) {
      elements.push({
        group: 'edges',
        data: { id: 'e' + e.index, source: 'v' + e.a, target: 'v' + e.b,
          label: e.label, index: e.index },
        classes: treeEdgeIndexes[e.index] ? 'tree' + (plain && e.a !== e.b ? ' plain' : '')
          : plain && e.a !== e.b ? 'plain bulk' : ''
      });
    }
    const cy = window.cytoscape({
      container,
      boxSelectionEnabled: false,
      maxZoom: 1.6,
      style: stylesheet(graph, replaying, Object.keys(treeEdgeIndexes).length > 0),
      layout: { name: 'preset' }
    });
    const onCircle = !asTree && graph.edges.length > 0 && graph.vertexCount > FORCE_LAYOUT_LIMIT;
    if (onCircle) {
      // Placed here rather than by the circle layout: the elements then
      // come in at their places, instead of moving there one by one and
      // recomputing every edge each time.
      const at = circlePositions(graph.vertexCount, cy.width(), cy.height());
      for (let v = 0; v < graph.vertexCount; v++) elements[v].position = at[v];
    }
    cy.add(elements);

    // The layouts leave the fitting to the one cy.fit below.
    let layout = null;
    if (asTree) {
      layout = cy.layout({ name: 'breadthfirst', roots: componentRoots(graph),
        directed: false, spacingFactor: 1.75, animate: false, padding: 30, fit: false });
    } else if (graph.edges.length === 0) {
      layout = cy.layout({ name: 'grid', animate: false, padding: 30, fit: false });
    } else if (!onCircle) {
      layout = cy.layout({ name: 'cose', animate: false, randomize: true, fit: false,
        padding: 30, idealEdgeLength: 90, nodeRepulsion: 400000, numIter: 1000 });
    }
    if (layout) runSeeded(layout, 20240601);
    cy.fit(undefined, 30);
    // Dashes are drawn in the graph's units: on a big graph zoomed far out
    // they would shrink to specks that cost more to draw than the rest of
    // the picture. Sized by the zoom, they look the same at any size.
    const zoom = cy.zoom();
    if (zoom < 1) {
      cy.style().selector('edge.skipped')
        .style('line-dash-pattern', [7 / zoom, 5 / zoom]).update();
    }
    if (plain) {
      const backdrop = window.KruskalBackdrop.attach(cy, container);
      if (zoom < 1) backdrop.setDashScale(1 / zoom);
      cy.scratch('kruskalBackdrop', backdrop);
    }
    forwardTaps(cy, graph);
    return cy;
  }

  function markCertificate(cy, cert) {
    if (!cert) return;
    const edges = cert.edges ? cert.edges.slice() : [];
    if (cert.edge) edges.push(cert.edge);
    for (const e of edges) cy.getElementById('e' + e.index).addClass('cert');
    for (const e of [cert.edge, cert.heaviest]) {
      if (e && cert.kind === 'lighter') cy.getElementById('e' + e.index).addClass('cert-key');
    }
    for (const v of cert.vertices) cy.getElementById('v' + v).addClass('cert');
  }

  // Edge classes for the state after k pops, for the edges popped in steps
  // from..to (1-based, inclusive).
  function restyleSteps(cy, steps, from, to, k) {
    for (let i = Math.max(from, 1); i <= Math.min(to, steps.length); i++) {
      const s = steps[i - 1];
      const el = cy.getElementById('e' + s.edge.index);
      el.removeClass('chosen skipped current');
      if (i <= k) el.addClass(s.chosen ? 'chosen' : 'skipped');
      if (i === k) el.addClass('current');
    }
  }

  // Vertex fills by union-find group; only the vertices whose fill changed
  // since the last call are touched (each one restyles its edges too).
  let coloured = { cy: null, fills: null };
  function colourGroups(cy, g) {
    // The vertices come in white (draw).
    if (coloured.cy !== cy) coloured = { cy, fills: new Array(g.rootOf.length).fill(SINGLE_COLOUR) };
    const fills = coloured.fills;
    const nodes = cy.nodes();
    const sizes = new Map(g.groups.map((x) => [x.root, x.size]));
    for (let v = 0; v < g.rootOf.length; v++) {
      const fill = groupColour(g.rootOf[v], sizes.get(g.rootOf[v]));
      if (fills[v] === fill) continue;
      fills[v] = fill;
      nodes[v].data('colour', fill);
    }
  }

  // The drawing's part of a move from step `old` to step k; ctx.groups holds
  // the union-find's groups after k pops.
  function showStep(ctx, old, k) {
    restyleSteps(ctx.cy, ctx.run.steps, Math.min(old, k), Math.max(old, k), k);
    colourGroups(ctx.cy, ctx.groups);
  }

  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The whole graph as a PNG, offered as a download.
  function exportPng(cy, name) {
    const opts = { output: 'blob', bg: '#ffffff', full: true, scale: 2,
      maxWidth: 4000, maxHeight: 4000 };
    const backdrop = cy.scratch('kruskalBackdrop');
    if (!backdrop) {
      download(cy.png(opts), name);
      return;
    }
    // cytoscape's picture leaves the backdrop's edges out: they are painted
    // under it, over the same box (the elements it draws).
    const bb = cy.elements().boundingBox();
    const png = cy.png(Object.assign({}, opts, { bg: undefined }));
    createImageBitmap(png).then((img) => {
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#ffffff';
      ctx.fillRect(0, 0, img.width, img.height);
      const sx = img.width / bb.w;
      const sy = img.height / bb.h;
      ctx.setTransform(sx, 0, 0, sy, -bb.x1 * sx, -bb.y1 * sy);
      backdrop.paint(ctx);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(img, 0, 0);
      canvas.toBlob((blob) => download(blob, name), 'image/png');
    }, () => download(png, name));
  }

  window.KruskalDrawing = { FORCE_LAYOUT_LIMIT, LARGE_GRAPH_EDGES, groupColour, stylesheet, draw,
    markCertificate, restyleSteps, colourGroups, showStep, exportPng };
})();

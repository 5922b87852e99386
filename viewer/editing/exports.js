// @ts-check
/*
 * The graph on the page written out for other tools: SVG for a slide,
 * GraphML and GEXF for graph tools, DOT for Graphviz and node-link JSON for
 * scripts. Every format carries every edge of the graph link (ids out of
 * range and repeated pairs included), its weight as a number and as the
 * program prints it, whether the tree took it and in which order.
 *
 * Input of every writer: a graph as the page holds it ({ vertexCount,
 * directed, edges, skipped }, each edge { index, a, b, weight, label } with
 * `index` its place in the graph link) and options:
 *   chosen     the tree's edge indexes in their order of choice (or none)
 *   positions  positions[v] = {x, y} in the drawing's units, y downwards
 *   link       the graph link's query, kept as a note in the file
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Exports) and node loads it with require().
 */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {{ x: number, y: number }} Point */
/**
 * What every writer takes (see above): the graph, and its tree, places and
 * link.
 * @typedef {{ vertexCount: number, directed?: boolean, edges: Edge[], skipped?: Edge[] }} ExportGraph
 * @typedef {{ chosen?: number[], positions?: (Point | null | undefined)[] | null,
 *   link?: string }} ExportOptions
 */
/**
 * The graph as the writers see it (see prepare()): an edge with its place
 * in the tree's order of choice (0 when not in it), and the vertices.
 * @typedef {{ index: number, a: number, b: number, weight: number, label: string,
 *   choice: number }} ExportEdge
 * @typedef {{ id: number, outside: boolean }} ExportNode
 * @typedef {{ directed: boolean, vertexCount: number, nodes: ExportNode[], edges: ExportEdge[],
 *   treeSize: number, total: number, link: string, pos: (v: number) => Point | null,
 *   outsidePos: Map<number, Point> }} Prepared
 */
/**
 * The step a caption says the drawing shows: its number, the run's count
 * of pops, the edge popped (null at step 0) and whether it was chosen, the
 * tree so far.
 * @typedef {{ step: number, steps: number, popped: Edge | null, chosen: boolean, treeSize: number,
 *   total: number }} CaptionStep
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/numbers.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Exports = factory(root.Kruskal.Numbers, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/numbers.js')} */ Numbers,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const formatG = Numbers.formatG;
  const { edgeForm, plural, ordinal } = Text;

  /* ---- Escaping ------------------------------------------------------ */

  // Characters XML 1.0 cannot hold at all, not even escaped.
  const XML_FORBIDDEN = /[^\t\n\r\u0020-\uD7FF\uE000-\uFFFD\uD800-\uDBFF\uDC00-\uDFFF]/g;
  /** @type {Record<string, string>} */
  const XML_ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\'': '&apos;' };

  /* Text fit for both XML content and a double-quoted attribute. */
  /** @param {string | number} text */
  function xml(text) {
    return String(text).replace(XML_FORBIDDEN, '\uFFFD')
      .replace(/[&<>"']/g, (c) => XML_ENTITIES[c]);
  }

  /* A DOT double-quoted string, quotes included. */
  /** @param {string} text */
  function dotString(text) {
    return '"' + String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"')
      .replace(/\r\n|\r|\n/g, '\\n') + '"';
  }

  // Numbers in full: what a reader needs to get the very same double back.
  // A GraphML double, whose types are Java's: "Infinity" and "-Infinity"
  // are how Java (and Python's float()) write and read the infinities, and
  // -0 keeps its sign, as a weight's label does.
  /** @param {number} x */
  function xmlNumber(x) {
    if (x === Infinity) return 'Infinity';
    if (x === -Infinity) return '-Infinity';
    if (Number.isNaN(x)) return 'NaN';
    return Object.is(x, -0) ? '-0' : String(x);
  }

  /*
   * A number in JSON. JSON has no -0 of its own: "-0.0" is what both
   * JavaScript's and Python's readers take back as -0 ("-0" reads as the
   * integer 0 in Python). Nor has it infinities: a total that overflows is
   * the string "Infinity" (or "-Infinity"), which Number() and float() both
   * read exactly. The text is put in after JSON.stringify, in place of a
   * marker string.
   */
  const JSON_MARK = '\u0000number:';
  /**
   * @param {number} x
   * @returns {number | string}
   */
  function jsonNumber(x) {
    if (Object.is(x, -0)) return JSON_MARK + '-0.0';
    if (x === Infinity) return 'Infinity';
    if (x === -Infinity) return '-Infinity';
    return x;
  }

  /** @param {number} x */
  function coordinate(x) {
    return String(Math.round(x * 100) / 100);
  }

  /* ---- What every format says ---------------------------------------- */

  /*
   * The graph as the writers see it: the vertices (0..V-1, then any id an
   * edge names outside that range, marked `outside`), every edge in the
   * order of the graph link with its place in the tree's order of choice
   * (0 when not in the tree), and the tree's total weight, summed in order
   * of choice as the program sums it.
   */
  /**
   * @param {ExportGraph} graph
   * @param {ExportOptions} [options]
   * @returns {Prepared}
   */
  function prepare(graph, options) {
    const opts = options || {};
    const chosen = opts.chosen || [];
    const choiceOf = new Map(chosen.map((index, k) => [index, k + 1]));
    const edges = graph.edges.concat(graph.skipped || []).slice().sort((x, y) => x.index - y.index)
      .map((e) => ({ index: e.index, a: e.a, b: e.b, weight: e.weight, label: e.label,
        choice: choiceOf.get(e.index) || 0 }));
    /** @type {ExportNode[]} */
    const nodes = [];
    for (let v = 0; v < graph.vertexCount; v++) nodes.push({ id: v, outside: false });
    /** @type {Set<number>} */
    const outside = new Set();
    for (const e of edges) {
      for (const v of [e.a, e.b]) {
        if (v < 0 || v >= graph.vertexCount) outside.add(v);
      }
    }
    for (const v of Array.from(outside).sort((x, y) => x - y)) nodes.push({ id: v, outside: true });
    const byIndex = new Map(edges.map((e) => [e.index, e]));
    let total = 0;
    // The tree's edges are edges of the graph.
    for (const index of chosen) total += /** @type {ExportEdge} */ (byIndex.get(index)).weight;
    const positions = opts.positions || null;
    const pos = (/** @type {number} */ v) => (positions && v >= 0 && v < positions.length && positions[v]) || null;
    return { directed: !!graph.directed, vertexCount: graph.vertexCount, nodes, edges,
      treeSize: chosen.length, total, link: opts.link || '', pos,
      outsidePos: outsidePlaces(nodes, graph.vertexCount, pos) };
  }

  /*
   * Places for the vertices outside 0..V-1, which the drawing has not:
   * a row under the drawn ones, so that a tool that wants every vertex
   * placed (neato -n) can place them too. Empty without positions.
   */
  /**
   * @param {ExportNode[]} nodes
   * @param {number} vertexCount
   * @param {(v: number) => Point | null} pos
   * @returns {Map<number, Point>}
   */
  function outsidePlaces(nodes, vertexCount, pos) {
    /** @type {Map<number, Point>} */
    const at = new Map();
    let left = Infinity;
    let bottom = -Infinity;
    for (let v = 0; v < vertexCount; v++) {
      const p = pos(v);
      if (!p) return at;
      left = Math.min(left, p.x);
      bottom = Math.max(bottom, p.y);
    }
    if (vertexCount === 0) left = bottom = 0;
    let k = 0;
    for (const n of nodes) {
      if (n.outside) at.set(n.id, { x: left + 60 * k++, y: bottom + 80 });
    }
    return at;
  }

  /*
   * The tree the exports mark, as edge indexes in order of choice. The
   * tree link, when the page has one whose every edge is a graph edge
   * (`matches`, from the tree check), is the program's own choice, made
   * with weights that the graph link may have rounded; else the replay's
   * choices (`replayed`), or what of the tree link matched.
   */
  /**
   * @param {number[] | null} replayed
   * @param {({ index: number } | null)[] | null} matches
   * @returns {number[]}
   */
  function markedTree(replayed, matches) {
    const found = /** @type {{ index: number }[]} */ ((matches || []).filter((g) => g)); // the nulls left out
    if (matches && matches.length > 0 && found.length === matches.length) return found.map((g) => g.index);
    if (replayed) return replayed;
    return found.map((g) => g.index);
  }

  /** @param {Prepared} g */
  function treeNote(g) {
    if (g.treeSize === 0) return 'No tree is marked.';
    return 'The tree has ' + plural(g.treeSize, 'edge') +
      ' of total weight ' + formatG(g.total) + '.';
  }

  /** @param {ExportEdge} e */
  function edgeTitle(e) {
    return edgeForm(e) + (e.choice ? ': in the tree, chosen ' + ordinal(e.choice) : ': not in the tree');
  }

  /* ---- GraphML ------------------------------------------------------- */

  /**
   * @param {ExportGraph} graph
   * @param {ExportOptions} [options]
   * @returns {string}
   */
  function toGraphML(graph, options) {
    const g = prepare(graph, options);
    /** @type {string[]} */
    const out = [];
    /** @type {(id: string, what: string, name: string, type: string, dflt?: string) => number} */
    const key = (id, what, name, type, dflt) => out.push('  <key id="' + id + '" for="' + what +
      '" attr.name="' + name + '" attr.type="' + type + '"' +
      (dflt === undefined ? '/>' : '><default>' + dflt + '</default></key>'));
    /** @type {(indent: string, id: string, value: string | number) => number} */
    const data = (indent, id, value) => out.push(indent + '<data key="' + id + '">' + xml(value) + '</data>');
    out.push('<?xml version="1.0" encoding="UTF-8"?>');
    out.push('<graphml xmlns="http://graphml.graphdrawing.org/xmlns"' +
      ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"' +
      ' xsi:schemaLocation="http://graphml.graphdrawing.org/xmlns' +
      ' http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd">');
    key('vertexCount', 'graph', 'vertexCount', 'int');
    key('treeWeight', 'graph', 'treeWeight', 'double');
    key('graphLink', 'graph', 'graphLink', 'string');
    key('vlabel', 'node', 'label', 'string');
    key('outside', 'node', 'outside', 'boolean', 'false');
    key('x', 'node', 'x', 'double');
    key('y', 'node', 'y', 'double');
    key('weight', 'edge', 'weight', 'double');
    key('label', 'edge', 'label', 'string');
    key('tree', 'edge', 'tree', 'boolean', 'false');
    key('choice', 'edge', 'choice', 'int');
    key('link', 'edge', 'link', 'int');
    out.push('  <graph id="G" edgedefault="' + (g.directed ? 'directed' : 'undirected') + '">');
    out.push('    <desc>' + xml(treeNote(g)) + '</desc>');
    data('    ', 'vertexCount', g.vertexCount);
    data('    ', 'treeWeight', xmlNumber(g.total));
    if (g.link) data('    ', 'graphLink', g.link);
    for (const n of g.nodes) {
      out.push('    <node id="' + n.id + '">');
      data('      ', 'vlabel', n.id);
      if (n.outside) data('      ', 'outside', 'true');
      const p = g.pos(n.id);
      if (p) {
        data('      ', 'x', coordinate(p.x));
        data('      ', 'y', coordinate(p.y));
      }
      out.push('    </node>');
    }
    for (const e of g.edges) {
      out.push('    <edge id="e' + e.index + '" source="' + e.a + '" target="' + e.b + '">');
      data('      ', 'weight', xmlNumber(e.weight));
      data('      ', 'label', e.label);
      if (e.choice) {
        data('      ', 'tree', 'true');
        data('      ', 'choice', e.choice);
      }
      data('      ', 'link', e.index + 1);
      out.push('    </edge>');
    }
    out.push('  </graph>');
    out.push('</graphml>');
    return out.join('\n') + '\n';
  }

  /* ---- GEXF ---------------------------------------------------------- */

  /**
   * @param {ExportGraph} graph
   * @param {ExportOptions} [options]
   * @returns {string}
   */
  function toGEXF(graph, options) {
    const g = prepare(graph, options);
    /** @type {string[]} */
    const out = [];
    out.push('<?xml version="1.0" encoding="UTF-8"?>');
    out.push('<gexf xmlns="http://www.gexf.net/1.2draft" xmlns:viz="http://www.gexf.net/1.2draft/viz"' +
      ' version="1.2">');
    out.push('  <meta>');
    out.push('    <creator>kruskal viewer</creator>');
    out.push('    <description>' + xml(treeNote(g) + (g.link ? ' Graph link: ?' + g.link : '')) +
      '</description>');
    out.push('  </meta>');
    out.push('  <graph mode="static" defaultedgetype="' + (g.directed ? 'directed' : 'undirected') + '">');
    out.push('    <attributes class="node">');
    out.push('      <attribute id="outside" title="outside" type="boolean"><default>false</default></attribute>');
    out.push('    </attributes>');
    out.push('    <attributes class="edge">');
    out.push('      <attribute id="tree" title="tree" type="boolean"><default>false</default></attribute>');
    out.push('      <attribute id="choice" title="choice" type="integer"/>');
    out.push('      <attribute id="link" title="link" type="integer"/>');
    out.push('    </attributes>');
    out.push('    <nodes>');
    for (const n of g.nodes) {
      const p = g.pos(n.id);
      const inner = [];
      if (n.outside) inner.push('<attvalues><attvalue for="outside" value="true"/></attvalues>');
      if (p) inner.push('<viz:position x="' + coordinate(p.x) + '" y="' + coordinate(-p.y) + '" z="0"/>');
      out.push('      <node id="' + n.id + '" label="' + n.id + '"' +
        (inner.length ? '>' + inner.join('') + '</node>' : '/>'));
    }
    out.push('    </nodes>');
    out.push('    <edges>');
    for (const e of g.edges) {
      const values = ['<attvalue for="link" value="' + (e.index + 1) + '"/>'];
      if (e.choice) {
        values.unshift('<attvalue for="tree" value="true"/>', '<attvalue for="choice" value="' + e.choice + '"/>');
      }
      // GEXF reads a weight as a float: a weight that is not finite keeps only its label.
      const weight = Number.isFinite(e.weight) ? ' weight="' + xmlNumber(e.weight) + '"' : '';
      out.push('      <edge id="' + e.index + '" source="' + e.a + '" target="' + e.b + '"' + weight +
        ' label="' + xml(e.label) + '"><attvalues>' + values.join('') + '</attvalues></edge>');
    }
    out.push('    </edges>');
    out.push('  </graph>');
    out.push('</gexf>');
    return out.join('\n') + '\n';
  }

  /* ---- DOT ----------------------------------------------------------- */

  /*
   * Graphviz's own `weight` attribute is a whole-number pull used by its
   * layout, so the edge weight goes in `label` (and in the plain attributes
   * `tree` and `choice`, which Graphviz keeps but does not use). Positions,
   * in points with y upwards, are for `neato -n`.
   */
  /**
   * @param {ExportGraph} graph
   * @param {ExportOptions} [options]
   * @returns {string}
   */
  function toDOT(graph, options) {
    const g = prepare(graph, options);
    const arrow = g.directed ? ' -> ' : ' -- ';
    /** @type {string[]} */
    const out = [];
    out.push('// ' + treeNote(g).replace(/\n/g, ' '));
    out.push((g.directed ? 'digraph' : 'graph') + ' kruskal {');
    out.push('  graph [comment=' + dotString(treeNote(g)) + '];');
    // Graphviz takes no line or quoted string past about 16 K characters
    // (a longer comment even empties its output without a word), so the
    // link, which runs to tens of kilobytes, is joined from short pieces.
    if (g.link) out.push('  graph [graphLink=' + dotPieces('?' + g.link) + '];');
    out.push('  node [shape=circle];');
    for (const n of g.nodes) {
      const attrs = ['label=' + dotString(String(n.id))];
      const p = g.pos(n.id) || g.outsidePos.get(n.id);
      if (p) attrs.push('pos=' + dotString(coordinate(p.x) + ',' + coordinate(-p.y)));
      if (n.outside) attrs.push('style=dashed', 'outside=true');
      out.push('  ' + dotString(String(n.id)) + ' [' + attrs.join(', ') + '];');
    }
    for (const e of g.edges) {
      const attrs = ['label=' + dotString(e.label), 'link=' + (e.index + 1)];
      if (e.choice) {
        attrs.push('tree=true', 'choice=' + e.choice, 'penwidth=3', 'style=bold',
          'tooltip=' + dotString(edgeTitle(e)));
      } else {
        attrs.push('tree=false');
      }
      out.push('  ' + dotString(String(e.a)) + arrow + dotString(String(e.b)) + ' [' + attrs.join(', ') + '];');
    }
    out.push('}');
    return out.join('\n') + '\n';
  }

  // A long DOT string as quoted pieces joined by "+", one a line.
  const DOT_PIECE = 1000;
  /** @param {string} text */
  function dotPieces(text) {
    const pieces = [];
    for (let i = 0; i < text.length || i === 0; i += DOT_PIECE) pieces.push(dotString(text.slice(i, i + DOT_PIECE)));
    return pieces.join('\n    + ');
  }

  /* ---- Node-link JSON ------------------------------------------------- */

  /*
   * The node-link layout that graph libraries read (nodes, and links with
   * source, target and key). Always a multigraph: the program keeps
   * repeated pairs as edges of their own.
   */
  /**
   * @param {ExportGraph} graph
   * @param {ExportOptions} [options]
   * @returns {string}
   */
  function toJSON(graph, options) {
    const g = prepare(graph, options);
    /** @type {{ vertexCount: number, treeWeight: number | string, treeWeightLabel: string, treeEdges: number, graphLink?: string }} */
    const about = { vertexCount: g.vertexCount, treeWeight: jsonNumber(g.total),
      treeWeightLabel: formatG(g.total), treeEdges: g.treeSize };
    const doc = {
      directed: g.directed,
      multigraph: true,
      graph: about,
      nodes: g.nodes.map((n) => {
        /** @type {{ id: number, label: string, outside?: boolean, x?: number, y?: number }} */
        const node = { id: n.id, label: String(n.id) };
        if (n.outside) node.outside = true;
        const p = g.pos(n.id);
        if (p) {
          node.x = Number(coordinate(p.x));
          node.y = Number(coordinate(p.y));
        }
        return node;
      }),
      links: g.edges.map((e) => {
        /** @type {{ source: number, target: number, key: number, weight: number | string, label: string, tree: boolean, link: number, choice?: number }} */
        const link = { source: e.a, target: e.b, key: e.index,
          weight: jsonNumber(e.weight), label: e.label,
          tree: e.choice > 0, link: e.index + 1 };
        if (e.choice) link.choice = e.choice;
        return link;
      })
    };
    if (g.link) doc.graph.graphLink = g.link;
    return JSON.stringify(doc, null, 1).replace(/"\\u0000number:([^"]*)"/g, '$1') + '\n';
  }

  /* ---- SVG ----------------------------------------------------------- */

  const RADIUS = 15;
  const PAD = 40;
  const SPREAD = 36;      // gap between parallel edges at their middle
  const LOOP = 46;        // how far a self-loop reaches out

  /**
   * @param {number} n
   * @returns {Point[]}
   */
  function circlePositions(n) {
    const r = Math.max(120, n * 14);
    const out = [];
    for (let v = 0; v < n; v++) {
      const t = -Math.PI / 2 + (2 * Math.PI * v) / Math.max(n, 1);
      out.push({ x: r * Math.cos(t), y: r * Math.sin(t) });
    }
    return out;
  }

  /**
   * @param {Point} from
   * @param {Point} towards
   * @param {number} distance
   * @returns {Point}
   */
  function pointAt(from, towards, distance) {
    const dx = towards.x - from.x;
    const dy = towards.y - from.y;
    const len = Math.hypot(dx, dy) || 1;
    return { x: from.x + (dx / len) * distance, y: from.y + (dy / len) * distance };
  }

  const fmt = (/** @type {Point} */ p) => coordinate(p.x) + ' ' + coordinate(p.y);

  /*
   * Geometry of one edge: its path and the place of its label. Edges that
   * join the same pair bow out on alternate sides, like the page draws
   * them; a self-loop is a loop above its vertex, larger for each one more.
   */
  /**
   * @param {Point} p
   * @param {Point} q
   * @param {number} slot
   * @param {number} slots
   * @param {boolean} directed
   * @returns {{ d: string, label: Point }}
   */
  function edgeShape(p, q, slot, slots, directed) {
    if (p === q) {
      const reach = LOOP + slot * 18;
      const c1 = { x: p.x - reach * 0.9, y: p.y - reach * 1.3 };
      const c2 = { x: p.x + reach * 0.9, y: p.y - reach * 1.3 };
      const s = pointAt(p, c1, RADIUS);
      const t = pointAt(p, c2, RADIUS);
      return { d: 'M ' + fmt(s) + ' C ' + fmt(c1) + ' ' + fmt(c2) + ' ' + fmt(t),
        label: { x: p.x, y: p.y - reach * 0.98 - 9 } };
    }
    const offset = (slot - (slots - 1) / 2) * SPREAD;
    const mid = { x: (p.x + q.x) / 2, y: (p.y + q.y) / 2 };
    const len = Math.hypot(q.x - p.x, q.y - p.y) || 1;
    const normal = { x: -(q.y - p.y) / len, y: (q.x - p.x) / len };
    const apex = { x: mid.x + normal.x * offset, y: mid.y + normal.y * offset };
    if (offset === 0) {
      const s = pointAt(p, q, RADIUS);
      const t = pointAt(q, p, RADIUS + (directed ? 2 : 0));
      return { d: 'M ' + fmt(s) + ' L ' + fmt(t), label: apex };
    }
    const control = { x: mid.x + normal.x * offset * 2, y: mid.y + normal.y * offset * 2 };
    const s = pointAt(p, control, RADIUS);
    const t = pointAt(q, control, RADIUS + (directed ? 2 : 0));
    return { d: 'M ' + fmt(s) + ' Q ' + fmt(control) + ' ' + fmt(t), label: apex };
  }

  /*
   * A standalone picture of the drawing: one <g class="vertex"> per vertex
   * and one <g class="edge"> per drawn edge, with plain presentation
   * attributes so that any viewer shows it the same. Tree edges are thick
   * and solid, the others thin and dashed, and each tree edge's label says
   * its place in the order of choice, so the picture needs no colour to be
   * read. Edges naming a vertex outside 0..V-1 have nowhere to be drawn:
   * a line under the picture lists them.
   */
  /**
   * @param {ExportGraph} graph
   * @param {ExportOptions} [options]
   * @returns {string}
   */
  function toSVG(graph, options) {
    const g = prepare(graph, options);
    const given = options && options.positions;
    const fallback = circlePositions(g.vertexCount);
    const at = (/** @type {number} */ v) => (given && g.pos(v)) || fallback[v];
    let minX = Infinity;
    let minY = Infinity;
    let maxX = -Infinity;
    let maxY = -Infinity;
    for (let v = 0; v < g.vertexCount; v++) {
      const p = at(v);
      minX = Math.min(minX, p.x);
      maxX = Math.max(maxX, p.x);
      minY = Math.min(minY, p.y);
      maxY = Math.max(maxY, p.y);
    }
    if (g.vertexCount === 0) minX = minY = maxX = maxY = 0;
    const drawn = g.edges.filter((e) => !g.nodes.some((n) => n.outside && (n.id === e.a || n.id === e.b)));
    const notDrawn = g.edges.filter((e) => drawn.indexOf(e) < 0);
    // Room for loops above the top row and the notes below the picture.
    const hasLoop = drawn.some((e) => e.a === e.b);
    const top = minY - PAD - (hasLoop ? LOOP + 20 : 0);
    const left = minX - PAD;
    const notes = captionOf(g, null, notDrawn);
    // About 6.5 units a character at the notes' 12-unit size.
    const width = Math.max(maxX - minX + 2 * PAD, 240,
      ...notes.map((n) => n.length * 6.5 + 16));
    const height = maxY + PAD - top + notes.length * 20;
    const out = [];
    out.push('<?xml version="1.0" encoding="UTF-8"?>');
    out.push('<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="' + coordinate(width) +
      '" height="' + coordinate(height) + '" viewBox="' + coordinate(left) + ' ' + coordinate(top) + ' ' +
      coordinate(width) + ' ' + coordinate(height) + '" font-family="sans-serif" role="img">');
    out.push('<title>' + xml('Graph with ' + g.vertexCount + ' vertices and ' + g.edges.length +
      ' edges. ' + treeNote(g)) + '</title>');
    if (g.link) out.push('<desc>' + xml('Graph link: ?' + g.link) + '</desc>');
    if (g.directed) {
      out.push('<defs><marker id="arrow" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7"' +
        ' markerHeight="7" orient="auto-start-reverse"><path d="M 0 0 L 10 5 L 0 10 z" fill="#444"/>' +
        '</marker></defs>');
    }
    out.push('<rect x="' + coordinate(left) + '" y="' + coordinate(top) + '" width="' + coordinate(width) +
      '" height="' + coordinate(height) + '" fill="#ffffff"/>');
    // Parallel edges are counted per unordered pair so that a-b and b-a share the spread.
    /** @type {Map<string, number>} */
    const slots = new Map();
    /** @type {Map<ExportEdge, number>} */
    const slotOf = new Map();
    for (const e of drawn) {
      const k = Math.min(e.a, e.b) + ',' + Math.max(e.a, e.b);
      slotOf.set(e, slots.get(k) || 0);
      slots.set(k, (slots.get(k) || 0) + 1);
    }
    out.push('<g class="edges">');
    for (const e of drawn) {
      const lo = Math.min(e.a, e.b);
      const hi = Math.max(e.a, e.b);
      // Every drawn edge has its slot and its pair's count, set just above.
      const shape = edgeShape(at(lo), at(hi), /** @type {number} */ (slotOf.get(e)),
        /** @type {number} */ (slots.get(lo + ',' + hi)), false);
      // The path runs from the lower id; a directed edge's arrow sits on its own head.
      const reversed = e.a !== lo;
      const tree = e.choice > 0;
      const label = tree ? e.label + ' #' + e.choice : e.label;
      out.push('<g class="edge' + (tree ? ' tree' : '') + '" id="e' + e.index + '"' +
        (tree ? ' data-choice="' + e.choice + '"' : '') + '>' +
        '<title>' + xml(edgeTitle(e)) + '</title>' +
        '<path d="' + shape.d + '" fill="none" stroke="' + (tree ? '#1b7f3b' : '#666666') +
        '" stroke-width="' + (tree ? 5 : 2) + '"' + (tree ? '' : ' stroke-dasharray="6 4"') +
        (g.directed ? (reversed ? ' marker-start="url(#arrow)"' : ' marker-end="url(#arrow)"') : '') + '/>' +
        '<text x="' + coordinate(shape.label.x) + '" y="' + coordinate(shape.label.y) +
        '" text-anchor="middle" dominant-baseline="central" font-size="13"' +
        (tree ? ' font-weight="bold"' : '') +
        ' stroke="#ffffff" stroke-width="4" paint-order="stroke" fill="#111111">' + xml(label) + '</text></g>');
    }
    out.push('</g>');
    out.push('<g class="vertices">');
    for (let v = 0; v < g.vertexCount; v++) {
      const p = at(v);
      out.push('<g class="vertex" id="v' + v + '"><circle cx="' + coordinate(p.x) + '" cy="' +
        coordinate(p.y) + '" r="' + RADIUS + '" fill="#dfe8f5" stroke="#35577f" stroke-width="2"/>' +
        '<text x="' + coordinate(p.x) + '" y="' + coordinate(p.y) + '" text-anchor="middle"' +
        ' dominant-baseline="central" font-size="14" fill="#111111">' + v + '</text></g>');
    }
    out.push('</g>');
    notes.forEach((text, i) => {
      out.push('<text class="note" x="' + coordinate(left + 8) + '" y="' +
        coordinate(maxY + PAD + 14 + i * 20) + '" font-size="12" fill="#333333">' + xml(text) + '</text>');
    });
    out.push('</svg>');
    return out.join('\n') + '\n';
  }

  /*
   * The lines under a picture of the graph, which say what it shows, the
   * same way for each picture: what is drawn (the graph with its tree, or
   * the drawing at a step of the replay), how its edges are marked, and the
   * edges that could not be drawn. `at` is null for the graph with its tree
   * marked, or the step the drawing shows.
   */
  /**
   * @param {Prepared} g
   * @param {CaptionStep | null} at
   * @param {ExportEdge[]} notDrawn
   * @returns {string[]}
   */
  function captionOf(g, at, notDrawn) {
    const what = 'Graph with ' + plural(g.vertexCount, 'vertex', 'vertices') + ' and ' +
      plural(g.edges.length, 'edge');
    const lines = [];
    if (!at) {
      const tree = g.treeSize < g.vertexCount - 1 ? 'forest' : 'tree';
      lines.push(what + (g.treeSize > 0 ? ', with its minimum spanning ' + tree + '.' : '.'));
      if (g.treeSize > 0) {
        lines.push('Thick solid edges: the minimum spanning ' + tree + ', total weight ' + formatG(g.total) +
          '; #k after a weight: the k-th edge chosen.');
      }
    } else {
      lines.push(what + ', at step ' + at.step + ' of ' + at.steps + ' of the replay' +
        (at.popped ? ': popped ' + edgeForm(at.popped) + ', ' + (at.chosen ? 'chosen.' : 'skipped.')
          : ': nothing is popped yet.'));
      if (at.step > 0) {
        lines.push('Thick solid edges: chosen so far (' + plural(at.treeSize, 'edge') + ', total weight ' +
          formatG(at.total) + '); dashed edges: skipped; a halo and a bold label: the edge just popped.');
      }
    }
    if (notDrawn.length > 0) {
      lines.push('Not drawn (a vertex outside 0..' + (g.vertexCount - 1) + '): ' +
        notDrawn.map(edgeForm).join(' ') + '.');
    }
    return lines;
  }

  /**
   * The lines under a picture of the graph (see captionOf): the SVG's for
   * the graph with the tree of `options.chosen` marked when `at` is null, or
   * the drawing's at a step of the replay.
   * @param {ExportGraph} graph   as links.js reads it
   * @param {{ chosen?: number[] }} options  as the writers take them
   * @param {CaptionStep | null} at  the step shown
   * @returns {string[]}
   */
  function caption(graph, options, at) {
    const g = prepare(graph, options);
    const notDrawn = g.edges.filter((e) => g.nodes.some((n) => n.outside && (n.id === e.a || n.id === e.b)));
    return captionOf(g, at, notDrawn);
  }

  /* The export buttons' formats: file extension, media type and writer. */
  /** @type {{ id: string, name: string, ext: string, type: string, write: (graph: ExportGraph, options?: ExportOptions) => string }[]} */
  const FORMATS = [
    { id: 'svg', name: 'SVG', ext: 'svg', type: 'image/svg+xml', write: toSVG },
    { id: 'graphml', name: 'GraphML', ext: 'graphml', type: 'application/xml', write: toGraphML },
    { id: 'gexf', name: 'GEXF', ext: 'gexf', type: 'application/xml', write: toGEXF },
    { id: 'dot', name: 'DOT', ext: 'dot', type: 'text/vnd.graphviz', write: toDOT },
    { id: 'json', name: 'JSON', ext: 'json', type: 'application/json', write: toJSON }
  ];

  return { markedTree, caption, toSVG, toGraphML, toGEXF, toDOT, toJSON, FORMATS };
});

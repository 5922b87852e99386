// @ts-check
/** @typedef {import('./links.js').Graph} Graph */
/** @typedef {import('./links.js').Edge} Edge */
/*
 * Checking a tree against its graph: whether it is a minimum spanning
 * forest, and when it is not, a certificate that shows why (a cycle, the
 * vertices it leaves apart, or a lighter edge it could have taken). Also
 * the texts of the page's summary and verdict.
 *
 * Graphs are the objects that KruskalLinks.parseGraphValue returns. No DOM
 * code: the page loads this as a classic script (it sets
 * self.Kruskal.TreeCheck) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./numbers.js'), require('./links.js'), require('./text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.TreeCheck = factory(root.Kruskal.Numbers, root.Kruskal.Links, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./numbers.js')} */ Numbers,
  /** @type {typeof import('./links.js')} */ Links,
  /** @type {typeof import('./text.js')} */ Text) {
  'use strict';
  const formatG = Numbers.formatG;
  const { edgeForm, plural } = Text;

  // Plain disjoint sets for the checks (the replay has its own, exact one).
  /** @param {number} n */
  function makeUnionFind(n) {
    /** @type {number[]} */
    const parent = [];
    for (let i = 0; i < n; i++) parent.push(i);
    /** @param {number} x */
    function find(x) {
      while (parent[x] !== x) {
        parent[x] = parent[parent[x]];
        x = parent[x];
      }
      return x;
    }
    return {
      find,
      /**
       * @param {number} x
       * @param {number} y
       */
      union(x, y) {
        const rx = find(x);
        const ry = find(y);
        if (rx === ry) return false;
        parent[rx] = ry;
        return true;
      }
    };
  }

  /* Component number (0, 1, ...) of each vertex, numbered by lowest id. */
  /** @param {Graph} graph */
  function components(graph) {
    const uf = makeUnionFind(graph.vertexCount);
    for (const e of graph.edges) uf.union(e.a, e.b);
    /** @type {Object<number, number>} */
    const number = {};
    const of = [];
    let count = 0;
    for (let v = 0; v < graph.vertexCount; v++) {
      const r = uf.find(v);
      if (!(r in number)) number[r] = count++;
      of.push(number[r]);
    }
    return { count, of };
  }

  /* True when the graph has no cycle (self-loops and parallel edges count). */
  /** @param {Graph} graph */
  function isForest(graph) {
    const uf = makeUnionFind(graph.vertexCount);
    return graph.edges.every((/** @type {Edge} */ e) => uf.union(e.a, e.b));
  }

  /** @param {Edge[]} edges */
  function sumWeights(edges) {
    return edges.reduce((s, /** @type {Edge} */ e) => s + e.weight, 0);
  }

  /* Kruskal's method over the graph's edges, ignoring direction. */
  /** @param {Graph} graph */
  function minimumSpanningForest(graph) {
    const order = graph.edges.slice().sort((x, y) =>
      x.weight < y.weight ? -1 : x.weight > y.weight ? 1 : x.index - y.index);
    const uf = makeUnionFind(graph.vertexCount);
    const chosen = order.filter((/** @type {Edge} */ e) => uf.union(e.a, e.b));
    return { edges: chosen, total: sumWeights(chosen) };
  }

  /**
   * @param {Edge} x
   * @param {Edge} y
   */
  function sameEnds(x, y) {
    return (x.a === y.a && x.b === y.b) || (x.a === y.b && x.b === y.a);
  }

  /** @param {Edge} e */
  function edgeText(e) {
    return e.a + ',' + e.b + ',' + e.label;
  }

  /**
   * Pairs each tree edge with one graph edge that has the same ends, in
   * either orientation, and the same weight: the same text when there is
   * one, else the same value. A graph edge is used at most once, so two tree
   * edges never mark the same parallel edge.
   * @param {Pick<Graph, 'edges'>} graph
   * @param {Pick<Graph, 'edges'>} tree
   */
  function matchTree(graph, tree) {
    /** @type {Object<number, boolean>} */
    const used = {};
    const matches = [];
    const unmatched = [];
    for (const t of tree.edges) {
      let found = null;
      for (let pass = 0; pass < 2 && found === null; pass++) {
        for (const g of graph.edges) {
          if (used[g.index] || !sameEnds(g, t)) continue;
          if (pass === 0 ? g.label === t.label : g.weight === t.weight) {
            found = g;
            break;
          }
        }
      }
      if (found) used[found.index] = true;
      else unmatched.push(t);
      matches.push(found);
    }
    return { matches, unmatched };
  }

  /**
   * A forest rooted at the lowest vertex of each of its trees, for walks
   * between two vertices: parent, the edge to it and the depth of each
   * vertex, and the tree each vertex is in.
   * @param {number} n
   * @param {Edge[]} edges
   */
  function rootedForest(n, edges) {
    const adj = adjacency(n, edges);
    const parent = new Int32Array(n).fill(-1);
    const up = new Array(n).fill(null);
    const depth = new Int32Array(n);
    const treeOf = new Int32Array(n).fill(-1);
    for (let r = 0; r < n; r++) {
      if (treeOf[r] >= 0) continue;
      treeOf[r] = r;
      const queue = [r];
      for (let i = 0; i < queue.length; i++) {
        const v = queue[i];
        for (const [w, e] of adj[v]) {
          if (treeOf[w] >= 0) continue;
          treeOf[w] = r;
          parent[w] = v;
          up[w] = e;
          depth[w] = depth[v] + 1;
          queue.push(w);
        }
      }
    }
    // The path from `from` to `to` as vertices and edges, or null when the
    // two are in different trees.
    /**
     * @param {number} from
     * @param {number} to
     */
    function path(from, to) {
      if (treeOf[from] !== treeOf[to]) return null;
      const head = [from];
      const headEdges = [];
      const tail = [to];
      const tailEdges = [];
      let x = from;
      let y = to;
      while (x !== y) {
        if (depth[x] >= depth[y]) {
          headEdges.push(up[x]);
          x = parent[x];
          head.push(x);
        } else {
          tailEdges.push(up[y]);
          y = parent[y];
          tail.push(y);
        }
      }
      tail.pop();
      return { vertices: head.concat(tail.reverse()), edges: headEdges.concat(tailEdges.reverse()) };
    }
    return { treeOf, path };
  }

  /**
   * The cycle property, checked exactly: a spanning forest is minimal when
   * no graph edge outside it is lighter than the heaviest forest edge on the
   * path between its ends. Weights are only compared, never added, so
   * neither rounding nor overflow can hide a lighter edge. Returns the first
   * graph edge that breaks it, with that heaviest edge and the path, or null.
   * `treeEdges` are graph edges forming a forest.
   * @param {Graph} graph
   * @param {Edge[]} treeEdges
   */
  function lighterEdge(graph, treeEdges) {
    const forest = rootedForest(graph.vertexCount, treeEdges);
    const inTree = new Set(treeEdges.map((/** @type {Edge} */ e) => e.index));
    for (const e of graph.edges) {
      if (inTree.has(e.index) || e.a === e.b) continue;
      const path = forest.path(e.a, e.b);
      if (path === null) continue;
      let heaviest = path.edges[0];
      for (const x of path.edges) if (x.weight > heaviest.weight) heaviest = x;
      if (e.weight < heaviest.weight) return { edge: e, heaviest, path };
    }
    return null;
  }

  /**
   * Decides whether the tree is a minimum spanning forest of the graph: its
   * edges are graph edges, it has no cycle, it joins every pair of vertices
   * that the graph joins, and it has the cycle property (see lighterEdge).
   * The tree link and the graph link print each weight from the same double
   * with the same six digits, and rounding to six digits keeps the order of
   * weights, so a tree minimal for the program's weights is minimal for the
   * printed ones too.
   * @param {Graph} graph
   * @param {Graph} tree
   */
  function checkTree(graph, tree) {
    const problems = [];
    if (tree.vertexCount !== graph.vertexCount) {
      problems.push('The tree link has ' + tree.vertexCount + ' vertices but ' +
        'the graph link has ' + graph.vertexCount + ': they are not from the ' +
        'same run.');
    }
    for (const t of tree.skipped) {
      problems.push('Tree edge ' + edgeText(t) + ' names a vertex outside ' +
        '0..' + (tree.vertexCount - 1) + '.');
    }
    const m = matchTree(graph, tree);
    if (graph.directed) {
      return {
        matches: m.matches, total: sumWeights(tree.edges), minimal: null,
        problems, certificate: null,
        verdict: 'Not checked: the graph is directed, and this page checks ' +
          'spanning trees of undirected graphs only.'
      };
    }
    for (const t of m.unmatched) {
      problems.push('Tree edge ' + edgeText(t) + ' is not an edge of the ' +
        'graph (no graph edge left unmatched joins ' + t.a + ' and ' + t.b +
        ' with weight ' + t.label + ').');
    }

    const uf = makeUnionFind(graph.vertexCount);
    let forest = true;
    for (const t of tree.edges) {
      if (t.a >= graph.vertexCount || t.b >= graph.vertexCount) continue;
      if (!uf.union(t.a, t.b)) {
        forest = false;
        problems.push('Tree edge ' + edgeText(t) + ' closes a cycle: a tree ' +
          'has none.');
      }
    }

    const comps = components(graph);
    const gap = graph.edges.find((/** @type {Edge} */ e) => uf.find(e.a) !== uf.find(e.b)) || null;
    const spans = gap === null;
    if (!spans) {
      problems.push('The tree does not span the graph: graph edge ' +
        edgeText(gap) + ' joins vertices ' + gap.a + ' and ' + gap.b +
        ', which the tree leaves apart.');
    }

    const total = sumWeights(tree.edges);
    const msf = minimumSpanningForest(graph);
    const treeInGraph = m.matches.filter((g) => g !== null);
    if (forest && spans && m.unmatched.length === 0) {
      const lighter = lighterEdge(graph, treeInGraph);
      if (lighter !== null) {
        const shown = formatG(total) !== formatG(msf.total)
          ? ' The tree weighs ' + formatG(total) + '; a minimum spanning ' +
            (comps.count > 1 ? 'forest' : 'tree') + ' of the graph weighs ' +
            formatG(msf.total) + '.'
          : '';
        problems.push('Graph edge ' + edgeForm(lighter.edge) + ' is lighter than ' +
          edgeForm(lighter.heaviest) + ', the heaviest edge on the tree\u2019s path ' +
          'between its ends.' + shown);
      }
    }

    const minimal = problems.length === 0;
    const kind = comps.count > 1
      ? 'minimum spanning forest of the graph (one tree for each of its ' +
        comps.count + ' components)'
      : 'minimum spanning tree of the graph';
    let verdict;
    if (!minimal) {
      verdict = 'Not a minimum spanning ' + (comps.count > 1 ? 'forest' : 'tree') +
        ' of the graph. ' + problems.join(' ');
    } else if (graph.vertexCount === 0) {
      verdict = 'Checked: the graph has no vertex, so its only spanning tree is the ' +
        'empty one, which is what the tree link holds.';
    } else {
      verdict = 'Checked: this is a ' + kind + '. No graph edge outside it is lighter ' +
        'than the heaviest tree edge on the path between its ends. Its total weight is ' +
        formatG(total) + '.';
    }
    return {
      matches: m.matches,
      total,
      minimumTotal: msf.total,
      components: comps.count,
      spans,
      minimal,
      problems,
      certificate: minimal ? null : certificate(graph, treeInGraph),
      verdict
    };
  }

  /** @param {number[]} vs */
  function listVertices(vs) {
    const shown = vs.slice(0, 20).join(', ');
    return vs.length > 20 ? shown + ' and ' + (vs.length - 20) + ' more' : shown;
  }

  // Adjacency of a set of edges: for each vertex, [neighbour, edge] pairs.
  /**
   * @param {number} n
   * @param {Edge[]} edges
   */
  function adjacency(n, edges) {
    /** @type {Array<Array<[number, Edge]>>} */
    const adj = [];
    for (let v = 0; v < n; v++) adj.push([]);
    for (const e of edges) {
      adj[e.a].push([e.b, e]);
      if (e.a !== e.b) adj[e.b].push([e.a, e]);
    }
    return adj;
  }

  // The path from `from` to `to` in a forest, as vertices and edges, or null.
  /**
   * @param {Array<Array<[number, Edge]>>} adj
   * @param {number} from
   * @param {number} to
   */
  function forestPath(adj, from, to) {
    /** @type {Map<number, [number, Edge] | null>} */
    const via = new Map([[from, null]]);
    const queue = [from];
    for (let i = 0; i < queue.length && !via.has(to); i++) {
      for (const [w, e] of adj[queue[i]]) {
        if (!via.has(w)) {
          via.set(w, [queue[i], e]);
          queue.push(w);
        }
      }
    }
    if (!via.has(to)) return null;
    const vertices = [to];
    const edges = [];
    for (let step = via.get(to); step; step = via.get(step[0])) {
      edges.unshift(step[1]);
      vertices.unshift(step[0]);
    }
    return { vertices, edges };
  }

  // The path from `from` to `to` through `edges`, a forest on n vertices,
  // as { vertices, edges }, or null when they are apart.
  /**
   * @param {Edge[]} edges
   * @param {number} n
   * @param {Edge[]} edges
   * @param {number} from
   * @param {number} to
   */
  function pathIn(n, edges, from, to) {
    return forestPath(adjacency(n, edges), from, to);
  }

  /**
   * Why a tree (given as the graph edges it marks) is not a minimum spanning
   * forest, as one of:
   *   { kind: 'cycle', edges, vertices, text }  the tree has a cycle;
   *   { kind: 'apart', edge, vertices, text }   it leaves `vertices` apart
   *     from the rest of their component, which graph edge `edge` joins;
   *   { kind: 'lighter', edge, heaviest, edges, vertices, text }  graph edge
   *     `edge` is lighter than `heaviest`, the heaviest edge on the tree's
   *     path between its ends (`edges`, through `vertices`), so swapping the
   *     two gives a lighter tree.
   * `edges` and `edge` are graph edges; null when none of these applies.
   * @param {Graph} graph
   * @param {Edge[]} treeEdges
   */
  function certificate(graph, treeEdges) {
    const n = graph.vertexCount;
    const uf = makeUnionFind(n);
    const kept = [];
    for (const e of treeEdges) {
      if (uf.union(e.a, e.b)) {
        kept.push(e);
        continue;
      }
      // The union failed, so the forest kept so far joins e's ends.
      const path = e.a === e.b ? { vertices: [e.a], edges: /** @type {Edge[]} */ ([]) }
        : /** @type {{ vertices: number[], edges: Edge[] }} */ (forestPath(adjacency(n, kept), e.a, e.b));
      const vertices = path.vertices.concat([e.a]);
      return {
        kind: 'cycle', edges: path.edges.concat([e]), vertices,
        text: 'The tree has a cycle: ' + vertices.join(' \u2013 ') + ', through ' +
          path.edges.concat([e]).map(edgeForm).join(', ') + '. A tree has none.'
      };
    }

    const gap = graph.edges.find((/** @type {Edge} */ e) => uf.find(e.a) !== uf.find(e.b));
    if (gap) {
      // The tree's part that holds gap.b, which cannot hold gap.a.
      const apart = [];
      for (let v = 0; v < n; v++) if (uf.find(v) === uf.find(gap.b)) apart.push(v);
      return {
        kind: 'apart', edge: gap, vertices: apart,
        text: 'The tree does not span the graph: graph edge ' + edgeForm(gap) + ' joins ' +
          'vertices ' + gap.a + ' and ' + gap.b + ', but the tree leaves ' +
          (apart.length === 1 ? 'vertex ' : 'vertices ') + listVertices(apart) +
          ' apart from vertex ' + gap.a + '.'
      };
    }

    const lighter = lighterEdge(graph, kept);
    if (lighter === null) return null;
    const { edge, heaviest, path } = lighter;
    return {
      kind: 'lighter', edge, heaviest, edges: path.edges, vertices: path.vertices,
      text: 'Graph edge ' + edgeForm(edge) + ' is not in the tree, but it is ' +
        'lighter than ' + edgeForm(heaviest) + ', the heaviest edge on the ' +
        'tree\u2019s path ' + path.vertices.join(' \u2013 ') + ' between its ends. ' +
        'Taking ' + edgeForm(edge) + ' instead of ' + edgeForm(heaviest) +
        ' gives a lighter tree.'
    };
  }

  /**
   * Compares the "Total weight = " line of a pasted transcript with the
   * tree. With `exact` (the exact total, when the transcript holds the
   * program's input) the line must be that total as the program prints it.
   * Otherwise only the tree link's six-digit weights are known: each stands
   * for any weight within half a unit of its sixth digit, and so does the
   * printed total, so they agree when those ranges meet. The sums are taken
   * scaled down by 2^-64 so that no sum overflows; a printed inf agrees when
   * the tree's weights can reach past the largest double.
   * @param {string} printedText
   * @param {Graph} tree
   * @param {number | null | undefined} exact
   */
  function totalAgrees(printedText, tree, exact) {
    if (exact !== undefined && exact !== null) return printedText === formatG(exact);
    const total = sumWeights(tree.edges);
    if (printedText === formatG(total)) return true;
    const printed = Links.parseWeight(printedText);
    if (isNaN(printed)) return false;
    const k = 2 ** -64;
    let sum = 0;
    let spread = 0;
    for (const e of tree.edges) {
      sum += e.weight * k;
      spread += 5e-6 * Math.abs(e.weight) * k;
    }
    if (!isFinite(printed)) {
      return Math.sign(printed) === Math.sign(sum) && Math.abs(sum) + spread >= Number.MAX_VALUE * k;
    }
    return Math.abs(printed * k - sum) <= spread + 5e-6 * Math.abs(printed) * k;
  }

  /**
   * The tree's total from the graph's exact weights (`exactWeights[k]` for
   * the link's k-th edge), summed in the tree link's order as the program
   * sums it; null unless every tree edge is one of the graph's.
   * @param {{ matches: Array<Edge | null> }} check
   * @param {number[] | undefined} exactWeights
   */
  function exactTotal(check, exactWeights) {
    if (!exactWeights || !check.matches.every((g) => g)) return null;
    // Every match is an edge by the test above.
    return check.matches.reduce((s, g) => s + exactWeights[/** @type {Edge} */ (g).index], 0);
  }

  /**
   * What the page says about one input (see Links.readLink):
   *   summary   the sentence above the drawing;
   *   verdict   null, or { text, cls } with cls 'ok', 'bad' or 'unchecked';
   *   check     checkTree's result when a tree came with the graph;
   *   asTree    true when the graph itself is a forest, drawn as one.
   * @param {import('./links.js').Read} input
   */
  function describe(input) {
    const graph = input.graph;
    const tree = input.tree;
    let summary = plural(graph.vertexCount, 'vertex', 'vertices') +
      ', ' + plural(graph.edges.length, 'edge') +
      (graph.directed ? ', directed' : '') + '.';
    let verdict = null;
    let check = null;
    let asTree = false;
    if (tree) {
      check = checkTree(graph, tree);
      const exact = exactTotal(check, input.exactWeights);
      summary += ' Tree: ' + plural(tree.edges.length, 'edge') +
        ', total weight ' + formatG(exact === null ? check.total : exact) + '.';
      verdict = { text: check.verdict,
        cls: check.minimal === null ? 'unchecked' : check.minimal ? 'ok' : 'bad' };
      if (input.printedTotal !== null && input.printedTotal !== undefined) {
        const weights = exact === null ? 'the tree link\u2019s weights' : 'the exact weights of the input';
        summary += totalAgrees(input.printedTotal, tree, exact)
          ? ' The transcript\u2019s total, ' + input.printedTotal + ', agrees' +
            (exact === null ? '.' : ' with ' + weights + '.')
          : ' The transcript says the total is ' + input.printedTotal +
            ', which does not match ' + weights + '.';
      }
    } else if (!graph.directed && graph.edges.length > 0 && isForest(graph)) {
      asTree = true;
      const comps = components(graph).count;
      summary += ' It has no cycles, so it is drawn as a ' +
        (comps > 1 ? 'forest of ' + comps + ' trees' : 'tree') +
        ': total weight ' + formatG(sumWeights(graph.edges)) + '.';
    }
    return { summary, verdict, check, asTree };
  }

  return {
    makeUnionFind,
    pathIn,
    components,
    isForest,
    minimumSpanningForest,
    matchTree,
    checkTree,
    certificate,
    totalAgrees,
    describe
  };
});

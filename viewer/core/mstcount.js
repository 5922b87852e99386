// @ts-check
/*
 * How many minimum spanning forests a graph has, exactly, and for a small
 * graph every one of them.
 *
 * The forests are counted as drawn: copies of one pair at one weight are
 * one edge (a forest that takes one copy is the same drawing as one that
 * takes another), a pair typed at two weights is two edges (of which only
 * the lighter can be in a minimum forest, unless both weigh the same), and
 * a self-loop is in no forest. Weights are the doubles the program holds.
 *
 * Every minimum spanning forest takes, weight by weight from the lightest,
 * a spanning forest of the graph whose vertices are the groups the lighter
 * edges joined and whose edges are the edges of that weight between two
 * groups: the count is the product, over the weights and over the parts of
 * each such graph, of its number of spanning trees. Kirchhoff's theorem
 * gives that number as the determinant of the graph's Laplacian with one
 * row and column taken out, computed here with BigInt by Bareiss's
 * fraction-free elimination, exact at any size.
 *
 *   count(graph)        { count (a BigInt; 0n when a weight is not a
 *                       number), nan, edges (distinct edges), copies (the
 *                       copies merged into them), loops, classes: [{ weight,
 *                       factor (BigInt), choices (edges of that weight
 *                       between groups), needed (how many of them a
 *                       minimum forest takes) }] }
 *   countSteps(graph)   the same, a step at a time (see below)
 *   distinctEdges(graph)  the edges as drawn: the first copy of each pair
 *                       and weight, in link order, self-loops left out
 *   determinant(matrix)   of a square matrix of BigInt, by Bareiss
 *   forests(graph, most)  every minimum spanning forest as a sorted list of
 *                       distinct edges, or null when there are more than
 *                       `most` (or too many edge sets to try)
 *   digits(n)           a BigInt's short form and its digits: { short,
 *                       full, length }
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.MstCount) and node loads it with require().
 */
/** @typedef {import('./links.js').Graph} Graph */
/** @typedef {import('./links.js').Edge} Edge */
/**
 * One weight's part of a count: its weight, the number of its minimum
 * forests' choices (a BigInt), the edges of that weight between groups, and
 * how many of them a minimum forest takes.
 * @typedef {{ weight: number, factor: bigint, choices: number, needed: number }} WeightClass
 */
/**
 * What count() gives (see above).
 * @typedef {{ count: bigint, nan: boolean, edges: number, copies: number, loops: number,
 *   classes: WeightClass[] }} Count
 */
/** A step of countSteps(): the work done so far and in all. @typedef {{ done: number, total: number }} Progress */
/**
 * A weight's edges between groups of lighter edges: their groups' roots
 * (pair by pair), and the parts of the graph they make on those groups.
 * @typedef {{ weight: number, crossing: Edge[], roots: [number, number][],
 *   parts: { vertices: Set<number>, edges: Edge[] }[] }} ClassPart
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./treecheck.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.MstCount = factory(root.Kruskal.TreeCheck);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./treecheck.js')} */ TreeCheck) {
  'use strict';

  // Groups of vertices, as the tree check keeps them.
  const makeUnionFind = TreeCheck.makeUnionFind;

  /**
   * @param {{ edges: Edge[] }} graph
   * @returns {Edge[]}
   */
  function distinctEdges(graph) {
    /** @type {Set<string>} */
    const seen = new Set();
    const out = [];
    for (const e of graph.edges) {
      if (e.a === e.b) continue;
      const lo = Math.min(e.a, e.b);
      const hi = Math.max(e.a, e.b);
      // -0 and 0 are one weight, as the heap compares them.
      const key = lo + ',' + hi + ',' + String(e.weight === 0 ? 0 : e.weight);
      if (seen.has(key)) continue;
      seen.add(key);
      out.push(e);
    }
    return out;
  }

  /*
   * The determinant of `m` (rows of BigInt; m is changed). Bareiss: after
   * step k every entry below and right of the pivot is a minor of the
   * matrix, so each division is exact.
   */
  /** @param {bigint[][]} m */
  function determinant(m) {
    return finish(determinantSteps(m));
  }

  // Runs a generator of steps to its end and gives what it returns.
  /**
   * @template Y, R
   * @param {Generator<Y, R>} steps
   * @returns {R}
   */
  function finish(steps) {
    for (;;) {
      const r = steps.next();
      if (r.done) return r.value;
    }
  }

  // determinant(m), one elimination step at a time: yields the rows done.
  /**
   * @param {bigint[][]} m
   * @returns {Generator<number, bigint>}
   */
  function* determinantSteps(m) {
    const n = m.length;
    if (n === 0) return 1n;
    let sign = 1n;
    /** @type {bigint} */
    let prev = 1n;
    for (let k = 0; k < n - 1; k++) {
      if (m[k][k] === 0n) {
        let swap = -1;
        for (let i = k + 1; i < n; i++) {
          if (m[i][k] !== 0n) {
            swap = i;
            break;
          }
        }
        if (swap < 0) return 0n;
        const t = m[k];
        m[k] = m[swap];
        m[swap] = t;
        sign = -sign;
      }
      const pivot = m[k][k];
      const rowK = m[k];
      for (let i = k + 1; i < n; i++) {
        const row = m[i];
        const lead = row[k];
        if (lead === 0n) {
          // Only the scale changes: a zero stays zero.
          for (let j = k + 1; j < n; j++) if (row[j] !== 0n) row[j] = row[j] * pivot / prev;
          continue;
        }
        for (let j = k + 1; j < n; j++) {
          const x = rowK[j];
          if (x === 0n) {
            if (row[j] !== 0n) row[j] = row[j] * pivot / prev;
          } else {
            row[j] = (row[j] * pivot - lead * x) / prev;
          }
        }
        row[k] = 0n;
      }
      prev = pivot;
      yield k + 1;
    }
    return sign * m[n - 1][n - 1];
  }

  /*
   * The spanning trees of the multigraph on `n` vertices with edges
   * `pairs` ([u, v], u !== v), which must be connected.
   */
  /**
   * @param {number} n
   * @param {[number, number][]} pairs
   * @returns {Generator<number, bigint>}
   */
  function* spanningTrees(n, pairs) {
    if (n <= 1) return 1n;
    if (n === 2) return BigInt(pairs.length);
    // The rows in the order of least fill: a zero that elimination never
    // fills costs nothing, and a sparse graph's Laplacian stays sparse
    // longer. The vertex left last is the one taken out.
    const order = leastFillOrder(n, pairs);
    const at = new Int32Array(n);
    order.forEach((v, i) => { at[v] = i; });
    const size = n - 1;
    const m = Array.from({ length: size }, () => /** @type {bigint[]} */ (new Array(size).fill(0n)));
    for (const [x, y] of pairs) {
      const u = at[x];
      const v = at[y];
      if (u < size) m[u][u] += 1n;
      if (v < size) m[v][v] += 1n;
      if (u < size && v < size) {
        m[u][v] -= 1n;
        m[v][u] -= 1n;
      }
    }
    return yield* determinantSteps(m);
  }

  /*
   * The vertices in the order a greedy elimination takes them, each time
   * one of fewest neighbours left (its neighbours then become neighbours
   * of each other, as elimination fills their entries).
   */
  // Neighbours beyond which the rest of the elimination counts as dense.
  const DENSE = 48;

  /**
   * @param {number} n
   * @param {[number, number][]} pairs
   * @returns {number[]}
   */
  function leastFillOrder(n, pairs) {
    const near = Array.from({ length: n }, () => /** @type {Set<number>} */ (new Set()));
    for (const [u, v] of pairs) {
      near[u].add(v);
      near[v].add(u);
    }
    const done = new Uint8Array(n);
    const order = [];
    for (let step = 0; step < n; step++) {
      let best = -1;
      for (let v = 0; v < n; v++) {
        if (!done[v] && (best < 0 || near[v].size < near[best].size)) best = v;
      }
      done[best] = 1;
      order.push(best);
      // What is left is dense: its order no longer matters.
      if (near[best].size > DENSE) {
        for (let v = 0; v < n; v++) if (!done[v]) order.push(v);
        break;
      }
      const around = [...near[best]];
      for (const u of around) {
        near[u].delete(best);
        for (const w of around) if (w !== u) near[u].add(w);
      }
      near[best].clear();
    }
    return order;
  }

  // The distinct edges grouped by weight, lightest first.
  /**
   * @param {Edge[]} edges
   * @returns {{ weight: number, edges: Edge[] }[]}
   */
  function weightClasses(edges) {
    /** @type {Map<number, Edge[]>} */
    const byWeight = new Map();
    for (const e of edges) {
      const w = e.weight === 0 ? 0 : e.weight;
      let list = byWeight.get(w);
      if (!list) byWeight.set(w, list = []);
      list.push(e);
    }
    return [...byWeight].sort((x, y) => x[0] - y[0]).map(([w, list]) => ({ weight: w, edges: list }));
  }

  /*
   * Each weight's part of the count, lightest first: the edges of that
   * weight between groups of lighter edges, and the parts of the graph
   * they make on those groups ({ vertices: group roots, edges }).
   */
  /**
   * @param {{ vertexCount: number }} graph
   * @param {Edge[]} edges
   * @returns {ClassPart[]}
   */
  function classParts(graph, edges) {
    const uf = makeUnionFind(graph.vertexCount);
    /** @type {ClassPart[]} */
    const out = [];
    for (const cls of weightClasses(edges)) {
      const crossing = cls.edges.filter((e) => uf.find(e.a) !== uf.find(e.b));
      const local = makeUnionFind(graph.vertexCount);
      for (const e of crossing) local.union(uf.find(e.a), uf.find(e.b));
      /** @type {Map<number, ClassPart['parts'][number]>} */
      const parts = new Map();
      for (const e of crossing) {
        const ra = uf.find(e.a);
        const key = local.find(ra);
        let part = parts.get(key);
        if (!part) parts.set(key, part = { vertices: new Set(), edges: [] });
        part.vertices.add(ra);
        part.vertices.add(uf.find(e.b));
        part.edges.push(e);
      }
      const roots = crossing.map((e) => /** @type {[number, number]} */ ([uf.find(e.a), uf.find(e.b)]));
      out.push({ weight: cls.weight, crossing, roots, parts: [...parts.values()] });
      for (const e of crossing) uf.union(e.a, e.b);
    }
    return out;
  }

  /**
   * @param {Graph} graph
   * @returns {Count}
   */
  function count(graph) {
    return finish(countSteps(graph));
  }

  /*
   * count(graph) as steps, for a page that must not stop while a large
   * graph is counted: yields { done, total }, the work done so far and in
   * all (rows of elimination, weighed by their length), and returns what
   * count() returns.
   */
  /**
   * @param {Graph} graph
   * @returns {Generator<Progress, Count>}
   */
  function* countSteps(graph) {
    const edges = distinctEdges(graph);
    const loops = graph.edges.filter((e) => e.a === e.b).length;
    const copies = graph.edges.length - loops - edges.length;
    if (edges.some((e) => e.weight !== e.weight)) {
      return { count: 0n, nan: true, edges: edges.length, copies, loops, classes: [] };
    }
    const all = classParts(graph, edges);
    const work = (/** @type {number} */ size) => (size > 2 ? (size - 1) * (size - 1) * (size - 1) / 3 : 0);
    let total = 0;
    for (const c of all) for (const part of c.parts) total += work(part.vertices.size);
    let done = 0;
    let product = 1n;
    const classes = [];
    for (const c of all) {
      let factor = 1n;
      let needed = 0;
      const rootOf = new Map(c.crossing.map((e, i) => [e, c.roots[i]]));
      for (const part of c.parts) {
        const size = part.vertices.size;
        const index = new Map([...part.vertices].map((v, i) => [v, i]));
        // Every edge of a part is one of the class's crossing edges, and both
        // its roots are among the part's vertices, so each get() finds.
        const pairs = part.edges.map((e) => {
          const [ra, rb] = /** @type {[number, number]} */ (rootOf.get(e));
          return /** @type {[number, number]} */ ([index.get(ra), index.get(rb)]);
        });
        const trees = spanningTrees(size, pairs);
        let r = trees.next();
        while (!r.done) {
          // Row k of n - 1 leaves (n - 1 - k)^2 entries to the rows after it.
          const left = size - 1 - r.value;
          yield { done: done + work(size) - left * left * left / 3, total };
          r = trees.next();
        }
        done += work(size);
        factor *= r.value;
        needed += size - 1;
      }
      product *= factor;
      classes.push({ weight: c.weight, factor, choices: c.crossing.length, needed });
    }
    return { count: product, nan: false, edges: edges.length, copies, loops, classes };
  }

  // Every way to take `r` of `items` in order; fn(subset); stops when it
  // returns false.
  /**
   * @template T
   * @param {T[]} items
   * @param {number} r
   * @param {(subset: T[]) => boolean | void} fn
   */
  function subsets(items, r, fn) {
    /** @type {T[]} */
    const chosen = [];
    let going = true;
    const go = (/** @type {number} */ from) => {
      if (!going) return;
      if (chosen.length === r) {
        if (fn(chosen.slice()) === false) going = false;
        return;
      }
      for (let i = from; i <= items.length - (r - chosen.length) && going; i++) {
        chosen.push(items[i]);
        go(i + 1);
        chosen.pop();
      }
    };
    go(0);
  }

  /**
   * @param {Graph} graph
   * @param {number} most
   * @returns {Edge[][] | null}
   */
  function forests(graph, most) {
    const edges = distinctEdges(graph);
    const c = count(graph);
    if (c.nan || c.count > BigInt(most)) return null;
    const parts = classParts(graph, edges);
    // Each weight's sets of edges are tried one by one: too many to try is
    // too large a graph to list.
    const binomial = (/** @type {number} */ n, /** @type {number} */ r) => {
      let b = 1;
      for (let i = 1; i <= r; i++) b = b * (n - r + i) / i;
      return b;
    };
    if (parts.some((c) => binomial(c.crossing.length,
      c.parts.reduce((s, p) => s + p.vertices.size - 1, 0)) > 200000)) return null;
    const uf = makeUnionFind(graph.vertexCount);
    /** @type {Edge[][]} */
    let all = [[]];
    for (const cls of parts) {
      const needed = cls.parts.reduce((s, p) => s + p.vertices.size - 1, 0);
      /** @type {Edge[][]} */
      const options = [];
      subsets(cls.crossing, needed, (pick) => {
        const local = makeUnionFind(graph.vertexCount);
        if (pick.every((e) => local.union(uf.find(e.a), uf.find(e.b)))) options.push(pick);
      });
      /** @type {Edge[][]} */
      const next = [];
      for (const f of all) for (const o of options) next.push(f.concat(o));
      all = next;
      for (const e of cls.crossing) uf.union(e.a, e.b);
    }
    return all.map((f) => f.slice().sort((x, y) => x.index - y.index));
  }

  /**
   * @param {bigint} n
   * @returns {{ short: string, full: string, length: number }}
   */
  function digits(n) {
    const full = n.toString();
    if (full.length <= 12) {
      return { short: full.replace(/\B(?=(\d{3})+(?!\d))/g, ','), full, length: full.length };
    }
    const lead = full.slice(0, 3);
    return { short: 'about ' + lead[0] + '.' + lead.slice(1) + ' \u00d7 10^' + (full.length - 1),
      full, length: full.length };
  }

  return { count, countSteps, distinctEdges, determinant, forests, digits };
});

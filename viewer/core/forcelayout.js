/*
 * Where the drawing puts the vertices of a graph that is neither a tree nor
 * placed by hand: a force layout. Each pair of vertices joined by an edge is
 * held together by a spring, every two vertices push each other apart, and
 * a weak pull to the middle keeps the parts of a disconnected graph in
 * sight. Positions start from a seeded random draw and cool down over a
 * fixed number of rounds, so a link is drawn the same way every time it is
 * opened, in every browser: only + - * / and square roots, which are exact
 * in IEEE arithmetic.
 *
 * It runs before the drawing library sees the graph, whose elements then
 * come in at their places; the library's own force layout moves them one by
 * one, recomputing every edge at each move, which on a few hundred vertices
 * or a thousand parallel edges held the tab for seconds.
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.ForceLayout) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.ForceLayout = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  const DEFAULTS = { edgeLength: 90, rounds: 300 };

  /**
   * Places `n` vertices joined by `edges` ([a, b] pairs of ids in 0..n-1;
   * repeated pairs and self-loops pull no harder than one edge). `random`
   * gives numbers in [0, 1), seeded by the caller. Returns n { x, y },
   * centred on 0, about options.edgeLength apart along the edges.
   * @param {number} n
   * @param {Array<[number, number]>} edges
   * @param {() => number} random
   * @param {{ edgeLength?: number, rounds?: number }} [options]
   * @returns {Array<{ x: number, y: number }>}
   */
  function place(n, edges, random, options) {
    const o = Object.assign({}, DEFAULTS, options || {});
    const k = o.edgeLength;
    const x = new Float64Array(n);
    const y = new Float64Array(n);
    const dx = new Float64Array(n);
    const dy = new Float64Array(n);
    const side = k * Math.sqrt(n);
    for (let i = 0; i < n; i++) {
      x[i] = (random() - 0.5) * side;
      y[i] = (random() - 0.5) * side;
    }
    // Each joined pair once, as two flat arrays of ends.
    const seen = new Set();
    const from = [];
    const to = [];
    for (const [a, b] of edges) {
      if (a === b || a < 0 || b < 0 || a >= n || b >= n) continue;
      const key = a < b ? a * n + b : b * n + a;
      if (seen.has(key)) continue;
      seen.add(key);
      from.push(a);
      to.push(b);
    }
    const kk = k * k;
    const near2 = kk / 4;
    // The pull to the middle grows with the distance; at 4 / n a connected
    // graph, which its springs hold together, settles in a disc about as
    // wide as its side above. Nothing but that pull holds a part of the
    // graph against the push of the vertices outside it, which grows with
    // their number: a lone vertex among n would settle n / 2 edges out, and
    // a few hundred of them drew the graph as specks. So a vertex is pulled
    // harder the more vertices lie outside its part, up to about 4 for a
    // lone one, at which the push of n others balances half a side out.
    const part = parts(n, from, to);
    const gravity = new Float64Array(n);
    for (let i = 0; i < n; i++) gravity[i] = 4 * (1 + n - part[i]) / Math.max(1, n);
    const start = side / 8 + k;
    for (let round = 0; round < o.rounds; round++) {
      dx.fill(0);
      dy.fill(0);
      for (let i = 0; i < n; i++) {
        const xi = x[i];
        const yi = y[i];
        let fx = 0;
        let fy = 0;
        for (let j = i + 1; j < n; j++) {
          let ex = xi - x[j];
          let ey = yi - y[j];
          let d2 = ex * ex + ey * ey;
          if (d2 < 1e-6) {
            // Two vertices on one spot: pushed apart along a fixed slant.
            ex = 0.01 * (j - i);
            ey = 0.01;
            d2 = ex * ex + ey * ey;
          }
          // Closer than half an edge, they push much harder: the
          // vertices are drawn a third of an edge wide.
          const f = d2 < near2 ? 5 * kk / d2 : kk / d2;
          fx += ex * f;
          fy += ey * f;
          dx[j] -= ex * f;
          dy[j] -= ey * f;
        }
        dx[i] += fx - xi * gravity[i];
        dy[i] += fy - yi * gravity[i];
      }
      for (let e = 0; e < from.length; e++) {
        const a = from[e];
        const b = to[e];
        const ex = x[a] - x[b];
        const ey = y[a] - y[b];
        const f = Math.sqrt(ex * ex + ey * ey) / k;
        dx[a] -= ex * f;
        dy[a] -= ey * f;
        dx[b] += ex * f;
        dy[b] += ey * f;
      }
      // Each vertex moves along its force, by at most the temperature,
      // which falls to nothing over the rounds.
      const t = start * (1 - round / o.rounds);
      for (let i = 0; i < n; i++) {
        const len = Math.sqrt(dx[i] * dx[i] + dy[i] * dy[i]);
        if (len === 0) continue;
        const s = Math.min(len, t) / len;
        x[i] += dx[i] * s;
        y[i] += dy[i] * s;
      }
    }
    let cx = 0;
    let cy = 0;
    for (let i = 0; i < n; i++) {
      cx += x[i];
      cy += y[i];
    }
    cx /= Math.max(1, n);
    cy /= Math.max(1, n);
    const at = [];
    for (let i = 0; i < n; i++) at.push({ x: x[i] - cx, y: y[i] - cy });
    return at;
  }

  /**
   * The size of the part (connected component) of each vertex, joined by
   * the pairs from[e]-to[e].
   * @param {number} n
   * @param {ArrayLike<number>} from
   * @param {ArrayLike<number>} to
   */
  function parts(n, from, to) {
    const up = new Int32Array(n);
    for (let i = 0; i < n; i++) up[i] = i;
    const root = (/** @type {number} */ v) => {
      while (up[v] !== v) v = up[v] = up[up[v]];
      return v;
    };
    for (let e = 0; e < from.length; e++) up[root(from[e])] = root(to[e]);
    const size = new Int32Array(n);
    for (let i = 0; i < n; i++) size[root(i)]++;
    const of = new Int32Array(n);
    for (let i = 0; i < n; i++) of[i] = size[root(i)];
    return of;
  }

  return { place, DEFAULTS };
});

/*
 * Where each edge's weight label goes in the drawing. A label sits on its
 * own edge (its background hides the line under it) or just beside it, at
 * a point along it chosen so that it covers no other label, no vertex and
 * no other edge. Each label tries points from the middle of its edge
 * outwards, on the line and then on either side; the labels with the
 * fewest free points choose first, and then each chooses again, the others
 * held, while that helps. A label that finds no free point takes the one
 * that covers least, another label counting far more than an edge.
 *
 * Everything is in the drawing's units: vertices are squares of one size
 * (whatever their shape, it fits in the square), edges are paths of points (a straight edge two, a curve a few more), a
 * label is a box of its own width and height, centred on its point.
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.LabelPlace) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.LabelPlace = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  /**
   * @typedef {{ x: number, y: number }} Point
   * @typedef {{ x1: number, y1: number, x2: number, y2: number }} Box
   * @typedef {{ path: Point[], w: number, h: number }} LabelEdge
   *   path: the edge's points from one end to the other; w, h: its label's size
   * @typedef {{ x: number, y: number, clear: boolean }} Spot
   *   the label's centre, and whether it covers nothing but its own edge
   */

  // The points along an edge a label tries, as fractions of its length,
  // middle first; and the room kept round a label, in the drawing's units.
  const ALONG = [0.5];
  for (let d = 0.05; d < 0.41; d += 0.05) ALONG.push(0.5 - d, 0.5 + d);
  const GAP = 1;
  // What a label's covering costs: another label hides digits, an edge or
  // a vertex under it only crowds them; a point away from the middle, or
  // off the line, is a little harder to pair with its edge.
  const COST = { label: 1000, vertex: 100, edge: 100, along: 4, aside: [0, 3, 12] };
  const ROUNDS = 4;

  /**
   * The point at fraction t of the path's length, and the path's direction
   * there (a unit vector).
   * @param {Point[]} path
   * @param {number} t
   * @returns {{ x: number, y: number, ux: number, uy: number }}
   */
  function pointAt(path, t) {
    let total = 0;
    for (let i = 1; i < path.length; i++) {
      total += Math.hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    }
    let left = total * t;
    for (let i = 1; i < path.length; i++) {
      const p = path[i - 1];
      const q = path[i];
      const len = Math.hypot(q.x - p.x, q.y - p.y);
      if (len > 0 && (left <= len || i === path.length - 1)) {
        const s = Math.min(1, left / len);
        return { x: p.x + (q.x - p.x) * s, y: p.y + (q.y - p.y) * s,
          ux: (q.x - p.x) / len, uy: (q.y - p.y) / len };
      }
      left -= len;
    }
    const p = path[0];
    return { x: p.x, y: p.y, ux: 1, uy: 0 };
  }

  /**
   * Whether the segment p-q meets the box.
   * @param {Point} p
   * @param {Point} q
   * @param {Box} b
   */
  function segmentMeetsBox(p, q, b) {
    // Liang-Barsky: clip the segment's parameter range to the box's slabs.
    let t0 = 0;
    let t1 = 1;
    const dx = q.x - p.x;
    const dy = q.y - p.y;
    const sides = [[-dx, p.x - b.x1], [dx, b.x2 - p.x], [-dy, p.y - b.y1], [dy, b.y2 - p.y]];
    for (const [d, room] of sides) {
      if (d === 0) {
        if (room < 0) return false;
        continue;
      }
      const r = room / d;
      if (d < 0) {
        if (r > t1) return false;
        if (r > t0) t0 = r;
      } else {
        if (r < t0) return false;
        if (r < t1) t1 = r;
      }
    }
    return true;
  }

  /**
   * Whether the path meets the box.
   * @param {Point[]} path
   * @param {Box} b
   */
  function pathMeetsBox(path, b) {
    for (let i = 1; i < path.length; i++) if (segmentMeetsBox(path[i - 1], path[i], b)) return true;
    return false;
  }

  /** @param {Box} a @param {Box} b */
  function boxesMeet(a, b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
  }

  /**
   * The box of a w x h label centred on (x, y), with `pad` round it.
   * @param {number} x
   * @param {number} y
   * @param {number} w
   * @param {number} h
   * @param {number} pad
   * @returns {Box}
   */
  function boxAt(x, y, w, h, pad) {
    return { x1: x - w / 2 - pad, y1: y - h / 2 - pad, x2: x + w / 2 + pad, y2: y + h / 2 + pad };
  }

  /**
   * The spot of each edge's label.
   * @param {{ vertices: Point[], half: number, edges: LabelEdge[] }} drawing
   *   vertices: the centres of the vertices, each a square `half` each way
   * @returns {Spot[]} one for each edge, in the order given
   */
  function place(drawing) {
    const { vertices, half, edges } = drawing;
    const vertexBoxes = vertices.map((v) => boxAt(v.x, v.y, 2 * half, 2 * half, 0));
    const n = edges.length;
    // Each label's candidate spots, with what the fixed parts (vertices,
    // other edges) cost there.
    /** @type {Array<Array<{ x: number, y: number, box: Box, cost: number, fixed: number }>>} */
    const spots = [];
    // The edges' boxes, to skip the far ones quickly.
    const edgeBoxes = edges.map((e) => {
      const b = { x1: Infinity, y1: Infinity, x2: -Infinity, y2: -Infinity };
      for (const p of e.path) {
        b.x1 = Math.min(b.x1, p.x);
        b.y1 = Math.min(b.y1, p.y);
        b.x2 = Math.max(b.x2, p.x);
        b.y2 = Math.max(b.y2, p.y);
      }
      return b;
    });
    for (let i = 0; i < n; i++) {
      const e = edges[i];
      const list = [];
      for (const t of ALONG) {
        const at = pointAt(e.path, t);
        // Just clear of the line, on either side: the box's half-width
        // across the line, and the gap.
        const nx = -at.uy;
        const ny = at.ux;
        const off = (e.w / 2) * Math.abs(nx) + (e.h / 2) * Math.abs(ny) + GAP + 1;
        for (const side of [0, 1, -1, 2, -2]) {
          const x = at.x + side * off * nx;
          const y = at.y + side * off * ny;
          const box = boxAt(x, y, e.w, e.h, GAP);
          let fixed = 0;
          for (const v of vertexBoxes) if (boxesMeet(v, box)) fixed += COST.vertex;
          for (let j = 0; j < n; j++) {
            if (j !== i && boxesMeet(edgeBoxes[j], box) && pathMeetsBox(edges[j].path, box)) {
              fixed += COST.edge;
            }
          }
          const cost = COST.along * Math.abs(t - 0.5) * 10 + COST.aside[Math.abs(side)];
          list.push({ x, y, box, cost, fixed });
        }
      }
      spots.push(list);
    }
    /** @type {number[]} */
    const chosen = new Array(n).fill(-1);
    // What spot s of label i costs with the others where they are.
    const costOf = (/** @type {number} */ i, /** @type {number} */ s) => {
      const c = spots[i][s];
      let total = c.cost + c.fixed;
      for (let j = 0; j < n; j++) {
        if (j !== i && chosen[j] >= 0 && boxesMeet(spots[j][chosen[j]].box, c.box)) total += COST.label;
      }
      return total;
    };
    const best = (/** @type {number} */ i) => {
      let at = 0;
      let low = Infinity;
      for (let s = 0; s < spots[i].length; s++) {
        // Fixed costs alone already worse: no need to look at the labels.
        if (spots[i][s].cost + spots[i][s].fixed >= low) continue;
        const c = costOf(i, s);
        if (c < low) {
          low = c;
          at = s;
        }
      }
      return at;
    };
    // The labels with the fewest free spots choose first; ties by order.
    const free = spots.map((list) => list.filter((c) => c.fixed === 0).length);
    const order = Array.from({ length: n }, (_, i) => i).sort((a, b) => free[a] - free[b] || a - b);
    for (const i of order) chosen[i] = best(i);
    for (let round = 0; round < ROUNDS; round++) {
      let moved = false;
      for (const i of order) {
        const was = chosen[i];
        const before = costOf(i, was);
        const s = best(i);
        if (s !== was && costOf(i, s) < before) {
          chosen[i] = s;
          moved = true;
        }
      }
      if (!moved) break;
    }
    return chosen.map((s, i) => {
      const c = spots[i][s];
      return { x: c.x, y: c.y, clear: costOf(i, s) - c.cost === 0 };
    });
  }

  return { place, pointAt, segmentMeetsBox };
});

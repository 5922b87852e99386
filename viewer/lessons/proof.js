// @ts-check
/*
 * Why the replay's tree is minimum, step by step, and how many minimum
 * trees there are.
 *
 *   proofAt(run, graph, k)  what pop k shows (k >= 1), or null at step 0:
 *     a chosen edge: { kind: 'cut', edge, side (the first end's group
 *       before the pop, sorted), crossing (the edges as drawn with one end
 *       on that side), ties (crossing edges as light as it, itself left
 *       out), lighter (every edge lighter than it: each lies inside a
 *       group already), text }
 *     a skipped edge: { kind: 'cycle', edge, vertices (the cycle, from
 *       one end round to it again), edges (the chosen edges that close it
 *       with the skipped one), ties, text }; a self-loop has edges [].
 *   countText(result)       #mst-count's sentence for MstCount.count():
 *     { short, full (the digits, or '' when short says them all), text }
 *   trees(run, graph, most) for a small graph with several minimum trees:
 *     { forests (each a list of edges as drawn, by link order), heap (the
 *     index of the one the heap's order picks) }, or null
 *   treeText(run, t, i)     what tree i is, and why the heap's order picks
 *     the one it picks
 *
 * The edges are counted as drawn: copies of one pair at one weight are one
 * edge (the first copy stands for them), self-loops none (see mstcount.js).
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Proof) and node loads it with require().
 */
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/**
 * What a pop shows (see proofAt() above).
 * @typedef {{ kind: 'cut', edge: Edge, side: number[], crossing: Edge[], ties: Edge[],
 *   lighter: Edge[], text: string }} Cut
 * @typedef {{ kind: 'cycle', edge: Edge, vertices: number[], edges: Edge[], ties: Edge[],
 *   text: string }} Cycle
 */
/**
 * The minimum trees of a small graph, and which the heap's order picks
 * (see trees() above).
 * @typedef {{ forests: Edge[][], heap: number }} Trees
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('../core/treecheck.js'),
      require('../core/mstcount.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Proof = factory(root.Kruskal.Replay, root.Kruskal.TreeCheck,
      root.Kruskal.MstCount, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('../core/treecheck.js')} */ TreeCheck,
  /** @type {typeof import('../core/mstcount.js')} */ MstCount,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const { edgeForm, plural } = Text;

  // The most edges a sentence names; the rest are counted.
  const MOST_NAMED = 8;

  /** @param {{ a: number, b: number, label: string }[]} edges */
  function named(edges) {
    const shown = edges.slice(0, MOST_NAMED).map(edgeForm);
    if (edges.length > MOST_NAMED) shown.push(plural(edges.length - MOST_NAMED, 'more edge'));
    if (shown.length <= 1) return shown.join('');
    return shown.slice(0, -1).join(', ') + ' and ' + shown[shown.length - 1];
  }

  // "{0, 1, 2}", the first 12 of a larger group and how many more.
  /** @param {number[]} list */
  function vertexSet(list) {
    const shown = list.slice(0, 12).join(', ');
    return '{' + shown + (list.length > 12 ? ', \u2026 and ' + (list.length - 12) + ' more' : '') + '}';
  }

  // The edge as drawn that stands for `e` (the first copy of its pair and weight).
  /** @param {Edge} e */
  function drawnKey(e) {
    return Math.min(e.a, e.b) + ',' + Math.max(e.a, e.b) + ',' + String(e.weight === 0 ? 0 : e.weight);
  }

  // What the run builds, in the sentences' words: a tree when the graph is
  // connected (the run ends with V - 1 edges), else a forest, one tree for
  // each part.
  /** @param {Run} run */
  function whole(run) {
    return run.chosen.length >= run.treeSize ? 'tree' : 'forest';
  }

  /**
   * @param {Run} run
   * @param {Graph} graph
   * @param {number} k
   * @returns {Cut}
   */
  function cutAt(run, graph, k) {
    const step = run.steps[k - 1];
    const e = step.edge;
    const rootOf = Replay.groupsAt(run, k - 1).rootOf;
    const r = rootOf[e.a];
    /** @type {number[]} */
    const side = [];
    for (let v = 0; v < run.vertexCount; v++) if (rootOf[v] === r) side.push(v);
    const drawn = MstCount.distinctEdges(graph);
    const key = drawnKey(e);
    const self = drawn.find((d) => drawnKey(d) === key) || e;
    const crossing = drawn.filter((d) => (rootOf[d.a] === r) !== (rootOf[d.b] === r));
    const ties = crossing.filter((d) => d !== self && d.weight === e.weight);
    const lighter = drawn.filter((d) => d.weight < e.weight);
    const others = run.vertexCount - side.length;
    const tree = whole(run);
    let text = 'The cut: the group of ' + e.a + ', ' + vertexSet(side) + ', against the other ' +
      plural(others, 'vertex', 'vertices') + '. ' +
      (crossing.length === 1 ? 'Only ' + edgeForm(e) + ' crosses it' : plural(crossing.length, 'edge') +
        ' cross it: ' + named(crossing)) + '. ';
    if (ties.length === 0) {
      text += edgeForm(e) + ' is the lightest edge across the cut, so every minimum ' + tree +
        ' takes it: a ' + tree + ' without it would have to cross the cut by a heavier edge, and ' +
        'swapping that for ' +
        edgeForm(e) + ' would make it lighter.';
    } else {
      text += edgeForm(e) + ' is among the lightest across the cut: ' + named(ties) +
        (ties.length === 1 ? ' weighs' : ' weigh') + ' the same, and none crosses more lightly. ' +
        'An edge as light as any across a cut is in some minimum ' + tree + ', so taking it is ' +
        'safe; ' + (ties.length === 1 ? 'the other' : 'each of the others') + ' may be taken later ' +
        'too, or closes a cycle then and is left to another minimum ' + tree + '.';
    }
    text += lighter.length === 0 ? ' No edge is lighter.'
      : ' Every lighter edge lies inside one group already: ' + named(lighter) + '; each was ' +
        'taken, or closed a cycle.';
    return { kind: 'cut', edge: e, side, crossing, ties, lighter, text };
  }

  /**
   * @param {Run} run
   * @param {Graph} graph
   * @param {number} k
   * @returns {Cycle}
   */
  function cycleAt(run, graph, k) {
    const step = run.steps[k - 1];
    const e = step.edge;
    const tree = whole(run);
    if (e.a === e.b) {
      return { kind: 'cycle', edge: e, vertices: [e.a, e.a], edges: [], ties: [],
        text: edgeForm(e) + ' is a self-loop: a cycle by itself, which no ' + tree + ' takes.' };
    }
    const kept = [];
    for (let i = 0; i < k - 1; i++) if (run.steps[i].chosen) kept.push(run.steps[i].edge);
    const path = TreeCheck.pathIn(run.vertexCount, kept, e.a, e.b);
    const edges = path ? path.edges : [];
    const ring = path ? path.vertices.concat([e.a]) : [e.a, e.b, e.a];
    const ties = edges.filter((d) => d.weight === e.weight);
    let text = edgeForm(e) + ' would close the cycle ' + ring.join('\u2013') + ' with the chosen ' +
      (edges.length === 1 ? 'edge ' : 'edges ') + named(edges) + ', each popped before it and so ' +
      'no heavier. ';
    text += ties.length === 0
      ? 'It is the heaviest edge of that cycle, so no minimum ' + tree + ' takes it: a ' + tree +
        ' with it could drop it for an edge of the cycle that crosses the gap, and be lighter.'
      : 'It is among the heaviest of that cycle, with ' + named(ties) + ', so leaving it out costs ' +
        'nothing: another minimum ' + tree + ' may take it instead.';
    return { kind: 'cycle', edge: e, vertices: ring, edges, ties, text };
  }

  /**
   * @param {Run} run
   * @param {Graph} graph
   * @param {number} k
   * @returns {Cut | Cycle | null}
   */
  function proofAt(run, graph, k) {
    if (k <= 0 || k > run.steps.length) return null;
    return run.steps[k - 1].chosen ? cutAt(run, graph, k) : cycleAt(run, graph, k);
  }

  /**
   * @param {import('../core/mstcount.js').Count} result
   * @param {boolean} connected
   * @returns {{ short: string, full: string, text: string }}
   */
  function countText(result, connected) {
    const what = connected ? ['minimum spanning tree', 'minimum spanning trees']
      : ['minimum spanning forest', 'minimum spanning forests'];
    if (result.nan) {
      return { short: '', full: '', text: 'A weight is not a number, so no tree is lighter than ' +
        'another and the minimum ones cannot be counted.' };
    }
    const d = MstCount.digits(result.count);
    const one = result.count === 1n;
    let text = 'The graph has ' + (one ? 'exactly one ' + what[0] : d.short + ' ' + what[1]) +
      (d.full.length > 12 ? ' (' + d.length + ' digits)' : '') + '.';
    if (result.copies > 0) {
      text += ' Copies of one pair at one weight count as one edge (' +
        plural(result.copies, 'copy', 'copies') + ' merged), as the drawing shows them.';
    }
    if (!one) {
      const ties = result.classes.filter((c) => c.factor > 1n);
      text += ' The choice lies among equal weights: ' + ties.slice(0, 4).map((c) =>
        'weight ' + String(c.weight) + ' gives ' + MstCount.digits(c.factor).short + ' ways').join(', ') +
        (ties.length > 4 ? ', and ' + (ties.length - 4) + ' more weights' : '') + '.';
    }
    return { short: d.short, full: d.full.length > 12 ? d.full : '', text };
  }

  /**
   * @param {Run} run
   * @param {Graph} graph
   * @param {number} most
   * @returns {Trees | null}
   */
  function trees(run, graph, most) {
    const forests = MstCount.forests(graph, most);
    if (!forests || forests.length < 2) return null;
    const keys = new Set(run.chosen.map(drawnKey));
    const heap = forests.findIndex((f) => f.length === keys.size && f.every((e) => keys.has(drawnKey(e))));
    return { forests, heap };
  }

  // The step at which the heap gave an edge as drawn, or -1.
  /**
   * @param {Run} run
   * @param {Edge} e
   */
  function stepOf(run, e) {
    const key = drawnKey(e);
    return run.steps.findIndex((s) => drawnKey(s.edge) === key);
  }

  /**
   * @param {Run} run
   * @param {Trees} t
   * @param {number} i
   */
  function treeText(run, t, i) {
    const f = t.forests[i];
    const head = 'Tree ' + (i + 1) + ' of ' + t.forests.length + ': ' + named(f) + '. ';
    if (i === t.heap) {
      return head + 'This is the one the heap\u2019s order picks: the replay\u2019s chosen edges.';
    }
    const mine = new Set(f.map(drawnKey));
    const heapTree = t.heap >= 0 ? t.forests[t.heap] : [];
    const theirs = new Set(heapTree.map(drawnKey));
    const onlyHere = f.filter((e) => !theirs.has(drawnKey(e)));
    // The lightest place where the two differ, in the heap's order.
    const byStep = onlyHere.map((e) => ({ e, k: stepOf(run, e) }));
    byStep.sort((x, y) => x.e.weight - y.e.weight || (x.k < 0 ? 1 : y.k < 0 ? -1 : x.k - y.k));
    const first = byStep[0];
    const w = first.e.weight;
    const heapSide = heapTree.filter((e) => !mine.has(drawnKey(e)) && e.weight === w)
      .map((e) => ({ e, k: stepOf(run, e) })).sort((x, y) => x.k - y.k);
    let why = 'It weighs as much as the heap\u2019s tree, and differs from it among the edges of ' +
      'weight ' + first.e.label + ': it takes ' + named(onlyHere.filter((e) => e.weight === w)) +
      ', the heap\u2019s tree ' + named(heapSide.map((h) => h.e)) + '. ';
    if (first.k < 0) {
      why += 'The heap never gave ' + edgeForm(first.e) + ': the tree was complete first.';
    } else {
      why += 'The heap gave ' + edgeForm(first.e) + ' at step ' + (first.k + 1) + ', and by then its ' +
        'ends were joined' + (heapSide.length > 0 && heapSide[0].k < first.k
        ? ' through ' + edgeForm(heapSide[0].e) + ', given at step ' + (heapSide[0].k + 1) : '') +
        ', so it was skipped. Among equal weights the heap gives its entries in the order its ' +
        'moves make, not the order they were typed.';
    }
    return head + why;
  }

  return { proofAt, countText, trees, treeText };
});

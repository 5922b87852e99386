// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/*
 * Walking the drawing from the keyboard: where each arrow key goes from a
 * vertex or an edge, and the sentence a screen reader announces there.
 *
 * The cursor is on a vertex, { kind: 'vertex', v }, or on an edge reached
 * from one of its ends, { kind: 'edge', index, from }:
 *
 *   on a vertex   ← →  the previous or next vertex (by id, round the end)
 *                 ↓    its first edge
 *   on an edge    ← →  the previous or next edge at the same vertex
 *                 ↑    back to that vertex
 *                 ↓    across, to the edge's other end
 *
 * So ↓ ↓ follows an edge to its far end, and the walk can go on from there.
 * Edges are listed at each vertex in the link's order. Nothing here touches
 * the page: the browser loads it as a classic script (a global,
 * self.Kruskal.Walk) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Walk = factory(root.Kruskal.Replay, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ R,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const plural = Text.plural;

  // At most this many edges are read out with a vertex; the rest are
  // counted.
  /**
   * Where the walk is: on a vertex, or on an edge reached from one of its ends.
   * @typedef {{ kind: 'vertex', v: number } | { kind: 'edge', index: number, from: number }} Cursor
   */
  /**
   * What the page shows besides the graph (see describe); every member
   * may be left out.
   * @typedef {{ run?: Run | null, step?: number, pops?: Map<number, number>,
   *   rootOf?: ArrayLike<number> | null, tree?: Set<number> | null,
   *   certEdges?: Set<number> | null, certVertices?: Set<number> | null }} WalkContext
   */
  const EDGES_READ = 6;

  /* The edges at each vertex, in the link's order; a self-loop once. */
  /** @param {Graph} graph */
  function incidence(graph) {
    const at = Array.from({ length: graph.vertexCount }, () => /** @type {Edge[]} */ ([]));
    for (const e of graph.edges) {
      at[e.a].push(e);
      if (e.b !== e.a) at[e.b].push(e);
    }
    return at;
  }

  /** @param {Graph} graph */
  function edgeByIndex(graph) {
    const m = new Map();
    for (const e of graph.edges) m.set(e.index, e);
    return m;
  }

  /**
   * @param {number} i
   * @param {number} n
   */
  function wrap(i, n) {
    return ((i % n) + n) % n;
  }

  /**
   * Where `key` (ArrowLeft, ArrowRight, ArrowUp, ArrowDown) takes the
   * cursor; `at` is incidence(graph). With no cursor yet, any arrow starts
   * on vertex 0. Returns { cursor, moved, note }: where the key leads
   * nowhere the cursor stays and the note says why.
   * @param {Graph} graph
   * @param {Edge[][]} at
   * @param {Cursor | null} cursor
   * @param {string} key
   * @returns {{ cursor: Cursor | null, moved: boolean, note?: string }}
   */
  function move(graph, at, cursor, key) {
    if (graph.vertexCount === 0) return { cursor: null, moved: false, note: 'The graph is empty.' };
    if (!cursor) return { cursor: { kind: 'vertex', v: 0 }, moved: true };
    const stay = (/** @type {string} */ note) => ({ cursor, moved: false, note });
    if (cursor.kind === 'vertex') {
      const v = cursor.v;
      if (key === 'ArrowRight' || key === 'ArrowLeft') {
        if (graph.vertexCount === 1) return stay('Vertex ' + v + ' is the only vertex.');
        const next = wrap(v + (key === 'ArrowRight' ? 1 : -1), graph.vertexCount);
        return { cursor: { kind: 'vertex', v: next }, moved: true };
      }
      if (key === 'ArrowDown') {
        if (at[v].length === 0) return stay('Vertex ' + v + ' has no edges.');
        return { cursor: { kind: 'edge', index: at[v][0].index, from: v }, moved: true };
      }
      return stay('On vertex ' + v + ': up leads nowhere from a vertex; down goes to its edges.');
    }
    const list = at[cursor.from];
    const i = list.findIndex((/** @type {Edge} */ e) => e.index === cursor.index);
    if (key === 'ArrowRight' || key === 'ArrowLeft') {
      if (list.length === 1) return stay('The only edge at vertex ' + cursor.from + '.');
      const j = wrap(i + (key === 'ArrowRight' ? 1 : -1), list.length);
      return { cursor: { kind: 'edge', index: list[j].index, from: cursor.from }, moved: true };
    }
    if (key === 'ArrowUp') return { cursor: { kind: 'vertex', v: cursor.from }, moved: true };
    const e = list[i];
    return { cursor: { kind: 'vertex', v: e.a === cursor.from ? e.b : e.a }, moved: true };
  }

  /**
   * The pop (1-based) at which the replay takes each edge, by edge index.
   * @param {Run | null} run
   */
  function popNumbers(run) {
    /** @type {Map<number, number>} */
    const m = new Map();
    if (run) run.steps.forEach((/** @type {Step} */ s, /** @type {number} */ i) => m.set(s.edge.index, i + 1));
    return m;
  }

  // One edge as seen from vertex v: "to 3, weight 8".
  /**
   * @param {Graph} graph
   * @param {Edge} e
   * @param {number} v
   */
  function seenFrom(graph, e, v) {
    let where;
    if (e.a === e.b) where = 'a loop to itself';
    else if (!graph.directed) where = 'to ' + (e.a === v ? e.b : e.a);
    else where = e.a === v ? 'to ' + e.b : 'from ' + e.a;
    return where + ', weight ' + e.label;
  }

  /**
   * What the replay has done with an edge after `step` pops: chosen or
   * skipped (and why) at its pop, still queued, or never examined once the
   * replay is over.
   * @param {WalkContext & { run: Run }} ctx
   * @param {Edge} e
   */
  function replayState(ctx, e) {
    const run = ctx.run;
    // A context with a run has its pops and step (see describe).
    const pop = /** @type {Map<number, number>} */ (ctx.pops).get(e.index);
    const step = /** @type {number} */ (ctx.step);
    if (pop !== undefined && pop <= step) {
      return (pop === step ? 'Popped at this step, ' : 'Popped at step ' + pop + ', ') +
        R.verdictText(run.steps[pop - 1]) + '.';
    }
    if (step === run.steps.length && pop === undefined) {
      return 'Never examined: the tree was complete first.';
    }
    return 'Still queued.';
  }

  /**
   * The sentence for the cursor. `ctx` tells what the page shows besides
   * the graph; every field may be left out:
   *   run, step, pops   the replay, its step and popNumbers(run)
   *   rootOf            each vertex's union-find root at that step
   *   tree              the edge indexes in the tree link, as a Set
   *   certEdges, certVertices   what the certificate marks, as Sets
   * @param {Graph} graph
   * @param {Edge[][]} at
   * @param {Cursor | null} cursor
   * @param {WalkContext} [ctx]
   */
  function describe(graph, at, cursor, ctx) {
    ctx = ctx || {};
    if (!cursor) return '';
    if (cursor.kind === 'vertex') {
      const v = cursor.v;
      const list = at[v];
      let text = 'Vertex ' + v + ', ' + plural(list.length, 'edge') +
        (list.length === 0 ? '.' : ': ' + list.slice(0, EDGES_READ)
          .map((/** @type {Edge} */ e) => seenFrom(graph, e, v)).join('; ') +
          (list.length > EDGES_READ ? '; and ' + (list.length - EDGES_READ) + ' more.' : '.'));
      if (ctx.rootOf) {
        const r = ctx.rootOf[v];
        let size = 0;
        for (let u = 0; u < ctx.rootOf.length; u++) if (ctx.rootOf[u] === r) size++;
        text += size === 1 ? ' On its own.' : ' In a group of ' + size + ' with root ' + r + '.';
      }
      if (ctx.certVertices && ctx.certVertices.has(v)) text += ' Marked as part of why the tree is wrong.';
      if (list.length > 0) text += ' Down arrow for its edges.';
      return text;
    }
    const e = edgeByIndex(graph).get(cursor.index);
    const list = at[cursor.from];
    const i = list.findIndex((x) => x.index === cursor.index);
    let text = 'Edge ' + Text.edgeForm(e) + ', ' + (i + 1) + ' of ' + list.length +
      ' at vertex ' + cursor.from + ': ' + seenFrom(graph, e, cursor.from) + '.';
    if (ctx.run) text += ' ' + replayState({ ...ctx, run: ctx.run }, e);
    if (ctx.tree) text += ctx.tree.has(e.index) ? ' In the tree link.' : ' Not in the tree link.';
    if (ctx.certEdges && ctx.certEdges.has(e.index)) text += ' Marked as part of why the tree is wrong.';
    return text;
  }

  return { incidence, move, popNumbers, describe };
});

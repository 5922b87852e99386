// @ts-check
/*
 * The tree builder run again, pop by pop, from the graph link alone.
 *
 * kruskal pushes the edges onto a binary heap in the order of its graph
 * link (newest first), leaving out edges whose ids are out of range, and
 * pops the lightest until it has V-1 edges or the heap is empty. Which of
 * several equally heavy edges comes out first depends on the heap's exact
 * push and pop steps and on its union-find's tie rule, so both are copied
 * here step for step; a plain sort would break ties differently.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Replay) and node loads it with require().
 */
/** An edge as links.js reads it. @typedef {import('./links.js').Edge} Edge */
/** @typedef {import('./links.js').Graph} Graph */
/**
 * One lookup of the union-find: the vertex looked up, its root, the path
 * walked to it, and the vertices whose pointer the compression moved.
 * @typedef {{ of: number, root: number, path: number[], repointed: number[] }} Lookup
 */
/**
 * A merge: the merged group's root, the root put under it (-1 when the two
 * were one group already), and the two roots and sizes before it.
 * @typedef {{ root: number, attached: number, rootA: number, rootB: number, sizeA: number,
 *   sizeB: number }} Merge
 */
/**
 * One pop of the replay (see replay()).
 * @typedef {{ edge: Edge, chosen: boolean, reason: string, total: number, queued: number,
 *   root: number, attached: number, lookups: Lookup[], merge: Merge | null }} Step
 */
/**
 * The replay of the tree builder over one graph (see replay()).
 * @typedef {{ vertexCount: number, steps: Step[], chosen: Edge[], unexamined: Edge[],
 *   treeSize: number, pushed: number }} Run
 */

(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./numbers.js'), require('./text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Replay = factory(root.Kruskal.Numbers, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./numbers.js')} */ Numbers,
  /** @type {typeof import('./text.js')} */ Text) {
  'use strict';
  const formatG = Numbers.formatG;
  const { edgeForm, plural, ordinal } = Text;

  // x belongs below y in the heap. A NaN weight is never heavier.
  /**
   * @param {Edge} x
   * @param {Edge} y
   */
  function heavier(x, y) {
    return x.weight > y.weight;
  }

  /*
   * Binary min-heap of edges in a 0-based array; it mirrors mst/binary_heap.h
   * loop for loop. Push never lifts an entry above an equal parent; pop walks
   * the hole from the root to the bottom, taking the right child unless it
   * is strictly heavier than the left, and then sifts the last entry up from
   * there.
   */
  class EdgeHeap {
    constructor() {
      /** @type {Edge[]} */
      this.heap = [];
    }

    get size() { return this.heap.length; }

    top() { return this.heap[0]; }

    /** @param {Edge} value */
    push(value) {
      this.heap.push(value);
      this.siftUp(this.heap.length - 1, value);
    }

    pop() {
      const heap = this.heap;
      const s = heap.length;
      if (s > 1) {
        const value = heap[s - 1];
        heap[s - 1] = heap[0];
        const hole = this.siftHoleToBottom(s - 1);
        this.siftUp(hole, value);
      }
      heap.pop();
    }

    // Moves the hole at the root down to a leaf of the first `len` slots,
    // each time filling it from the right child unless that one is strictly
    // heavier than the left. Returns where the hole ends.
    /** @param {number} len */
    siftHoleToBottom(len) {
      const heap = this.heap;
      let hole = 0;
      for (let child = 1; child < len; child = 2 * hole + 1) {
        if (child + 1 < len && !heavier(heap[child + 1], heap[child])) ++child;
        heap[hole] = heap[child];
        hole = child;
      }
      return hole;
    }

    // Lifts `value` from `hole` while its parent is heavier, then stores it.
    /**
     * @param {number} hole
     * @param {Edge} value
     */
    siftUp(hole, value) {
      const heap = this.heap;
      while (hole > 0) {
        const parent = (hole - 1) >> 1;
        if (!heavier(heap[parent], value)) break;
        heap[hole] = heap[parent];
        hole = parent;
      }
      heap[hole] = value;
    }
  }

  /*
   * Disjoint sets over 0..n-1, merged by size; on equal sizes the first
   * argument's root stays the root. Every lookup points the whole path at
   * the root.
   *
   * With `log` set to an array, every lookup appends what it did:
   * { of, root, path (of up to root, the links followed), repointed (the
   * elements on the path whose parent was not yet the root) }.
   */
  class UnionFind {
    /** @param {number} n */
    constructor(n) {
      this.parents = new Int32Array(n);   // parents[x] === x exactly when x is a root
      this.groupSize = new Int32Array(n); // members of a root's group; 0 once attached
      /** @type {Lookup[] | null} the lookups are logged here while it is set */
      this.log = null;
      for (let i = 0; i < n; i++) {
        this.parents[i] = i;
        this.groupSize[i] = 1;
      }
    }

    /** @param {number} a */
    getGroup(a) {
      const parents = this.parents;
      let root = a;
      while (parents[root] !== root) root = parents[root];
      const log = this.log;
      const lookup = log
        ? { of: a, root, path: [a], repointed: /** @type {number[]} */ ([]) } : null;
      while (a !== root) {
        const next = parents[a];
        if (lookup) {
          if (next !== root) lookup.repointed.push(a);
          lookup.path.push(next);
        }
        parents[a] = root;
        a = next;
      }
      if (log && lookup) log.push(lookup);
      return root;
    }

    /**
     * @param {number} a
     * @param {number} b
     */
    isConnected(a, b) {
      return this.getGroup(a) === this.getGroup(b);
    }

    /**
     * Merges the groups of a and b; returns { root, attached, rootA, rootB,
     * sizeA, sizeB }: the merged group's root, the root put under it (-1
     * when they were one group already), and the two roots and their group
     * sizes before the merge.
     * @param {number} a
     * @param {number} b
     * @returns {Merge}
     */
    unify(a, b) {
      const rootA = this.getGroup(a);
      const rootB = this.getGroup(b);
      const size = this.groupSize;
      const before = { rootA, rootB, sizeA: size[rootA], sizeB: size[rootB] };
      if (rootA === rootB) return { root: rootA, attached: -1, ...before };
      if (size[rootA] < size[rootB]) {
        this.parents[rootA] = rootB;
        size[rootB] += size[rootA];
        size[rootA] = 0;
        return { root: rootB, attached: rootA, ...before };
      }
      this.parents[rootB] = rootA;
      size[rootA] += size[rootB];
      size[rootB] = 0;
      return { root: rootA, attached: rootB, ...before };
    }
  }


  /**
   * Runs the builder over `graph` (links.js's graph: `edges` holds the
   * in-range edges in link order). Result:
   *   steps       one per pop: { edge, chosen, reason ('chosen', 'connected'
   *               or 'self-loop'), total (chosen weight so far), queued
   *               (entries left after this pop), root, attached, lookups
   *               (the union-find's lookups, as its log has them), merge
   *               (what unify returned, or null) }
   *   chosen      the chosen edges in order of choice
   *   unexamined  what was still queued when the tree was complete, in the
   *               order the heap would have given it
   *   treeSize    V-1, the number of edges a spanning tree has
   *   pushed      how many edges went onto the heap
   * @returns {Run}
   * @param {{ vertexCount: number, edges: Edge[] }} graph
   */
  function replay(graph) {
    const treeSize = graph.vertexCount - 1;
    const pq = new EdgeHeap();
    for (const e of graph.edges) pq.push(e);
    const uf = new UnionFind(graph.vertexCount);
    const steps = [];
    const chosen = [];
    let total = 0;
    while (pq.size > 0 && chosen.length < treeSize) {
      const edge = pq.top();
      const v = edge.a;
      const w = edge.b;
      const step = { edge, chosen: false, reason: v === w ? 'self-loop' : 'connected',
        total, queued: 0, root: -1, attached: -1, lookups: /** @type {Lookup[]} */ ([]),
        merge: /** @type {Merge | null} */ (null) };
      uf.log = step.lookups;
      if (!uf.isConnected(v, w)) { // v-w does not close a cycle
        const u = uf.unify(v, w);
        step.merge = u;
        step.root = u.root;
        step.attached = u.attached;
        step.chosen = true;
        step.reason = 'chosen';
        chosen.push(edge);
        total += edge.weight;
        step.total = total;
      }
      pq.pop();
      step.queued = pq.size;
      steps.push(step);
    }
    const unexamined = [];
    while (pq.size > 0) {
      unexamined.push(pq.top());
      pq.pop();
    }
    return { vertexCount: graph.vertexCount, steps, chosen, unexamined, treeSize,
      pushed: graph.edges.length };
  }

  /** @type {WeakMap<Run, { uf: UnionFind, k: number }>} */
  const unionFinds = new WeakMap();

  /**
   * The union-find's groups after `k` pops: the root of every vertex and
   * the groups as { root, members, size }, ordered by root.
   * @param {Run} run
   * @param {number} k
   */
  function groupsAt(run, k) {
    // The union-find as the last call on this run left it, taken on from
    // there when k is as far or further: a replay mostly moves a step on,
    // and the merges before it need not be done again. The roots are the
    // same whichever way it got there (the same merges in the same order).
    let at = unionFinds.get(run);
    if (!at || at.k > k) {
      at = { uf: new UnionFind(run.vertexCount), k: 0 };
      unionFinds.set(run, at);
    }
    const uf = at.uf;
    for (let i = at.k; i < k; i++) {
      const s = run.steps[i];
      if (s.chosen) uf.unify(s.edge.a, s.edge.b);
    }
    at.k = Math.max(at.k, k);
    const rootOf = new Int32Array(run.vertexCount);
    const byRoot = new Map();
    for (let v = 0; v < run.vertexCount; v++) {
      const r = uf.getGroup(v);
      rootOf[v] = r;
      if (!byRoot.has(r)) byRoot.set(r, []);
      byRoot.get(r).push(v);
    }
    const groups = [...byRoot.keys()].sort((x, y) => x - y)
      .map((r) => ({ root: r, members: byRoot.get(r), size: uf.groupSize[r] }));
    return { rootOf, groups };
  }

  /* The next `n` entries the heap gives after `k` pops, each { edge, popped }. */
  /**
   * @param {Run} run
   * @param {number} n
   * @param {Run} run
   * @param {number} k
   * @param {number} n
   */
  function upcoming(run, k, n) {
    const out = [];
    for (let i = k; i < run.steps.length && out.length < n; i++) {
      out.push({ edge: run.steps[i].edge, popped: true });
    }
    for (let i = 0; i < run.unexamined.length && out.length < n; i++) {
      out.push({ edge: run.unexamined[i], popped: false });
    }
    return out;
  }

  /**
   * The verdict on one pop.
   * @param {Step} step
   */
  function verdictText(step) {
    if (step.chosen) return 'chosen';
    if (step.reason === 'self-loop') return 'skipped: a self-loop';
    return 'skipped: ' + step.edge.a + ' and ' + step.edge.b + ' are already connected';
  }

  /**
   * Why the verdict on one pop is what it is, from the roots its lookups
   * found: said after verdictText in the step's sentence.
   * @param {Step} step
   */
  function whyText(step) {
    const { a, b } = step.edge;
    if (step.chosen) {
      return ': ' + a + ' and ' + b + ' were in different groups (roots ' + step.lookups[0].root +
        ' and ' + step.lookups[1].root + '), so it closes no cycle';
    }
    if (step.reason === 'self-loop') return ', which closes a cycle by itself';
    return ' (both in the group of root ' + step.lookups[0].root + '), so it would close a cycle';
  }

  /* The sentence under the controls after `k` pops (0 <= k <= steps). */
  /**
   * @param {Run} run
   * @param {number} k
   */
  function stepText(run, k) {
    const last = run.steps.length;
    const head = 'Step ' + k + ' of ' + last + ': ';
    if (k === 0) {
      return head + (run.pushed === 0
        ? 'the queue is empty, so nothing is chosen.'
        : plural(run.pushed, 'edge is', 'edges are') + ' queued, nothing popped yet. ' +
          (run.treeSize === 0 ? 'With one vertex the tree needs no edge.'
            : 'Each step pops the lightest.'));
    }
    const s = run.steps[k - 1];
    let text = head + 'popped ' + edgeForm(s.edge) + ' \u2014 ' + verdictText(s) + whyText(s) +
      '. ' +
      'Total weight ' + formatG(s.total) + '; ' +
      plural(s.queued, 'edge', 'edges') + ' still queued.';
    if (k === last) {
      const count = run.chosen.length;
      text += count === run.treeSize
        ? ' The tree is complete with ' + plural(count, 'edge') +
          (run.unexamined.length > 0
            ? '; the ' + plural(run.unexamined.length, 'edge') + ' left in the queue ' +
              (run.unexamined.length === 1 ? 'is' : 'are') + ' never examined.'
            : '.')
        : ' The queue is empty: the graph is not connected, and the ' +
          plural(count, 'edge') + ' chosen form a spanning forest.';
    }
    return text;
  }

  /**
   * @param {Edge} x
   * @param {Edge} y
   */
  function sameEdge(x, y) {
    return x.a === y.a && x.b === y.b && x.weight === y.weight;
  }

  /**
   * Compares the replay's choice with the tree link's edges, in order.
   * Result { same, tiesOnly, index (first difference, or -1), text }.
   * tiesOnly: the first difference is between two edges of equal printed
   * weight. The links round weights to six digits, so the program may have
   * seen two different weights there and broken the tie by them.
   * @param {Pick<Run, 'chosen'>} run
   * @param {Graph} tree
   */
  function compareWithTree(run, tree) {
    const mine = run.chosen;
    const theirs = tree.edges;
    const n = Math.min(mine.length, theirs.length);
    let i = 0;
    while (i < n && sameEdge(mine[i], theirs[i])) i++;
    if (i === n && mine.length === theirs.length) {
      return { same: true, tiesOnly: false, index: -1,
        text: 'The tree link agrees with the replay: the replay chose the same ' +
          plural(n, 'edge') + ' in the same order.' };
    }
    const where = 'The replay and the tree link first differ at the ' + ordinal(i + 1) +
      ' edge of the tree: ';
    if (i === n) {
      const longer = mine.length > theirs.length;
      const extra = longer ? mine[i] : theirs[i];
      return { same: false, tiesOnly: false, index: i,
        text: where + (longer
          ? 'the replay chose ' + edgeForm(extra) + ' there, but the tree link ends after ' +
            plural(theirs.length, 'edge') + '.'
          : 'the tree link has ' + edgeForm(extra) + ' there, but the replay ended after ' +
            plural(mine.length, 'edge') + '.') };
    }
    const a = mine[i];
    const b = theirs[i];
    const base = where + 'the replay chose ' + edgeForm(a) + ', the tree link has ' +
      edgeForm(b) + '.';
    if (a.weight === b.weight) {
      return { same: false, tiesOnly: true, index: i,
        text: base + ' Both weigh ' + formatG(a.weight) + ' as printed: the difference ' +
          'lies only among edges with equal printed weights. The links round weights to ' +
          'six significant digits, so the program may have seen two different weights ' +
          'there and taken the lighter; this does not show that the program is wrong.' };
    }
    return { same: false, tiesOnly: false, index: i,
      text: base + ' Their weights differ, so the tree link does not follow the order ' +
        'in which the tree builder takes edges from its heap.' };
  }

  return { EdgeHeap, heavier, UnionFind, replay, groupsAt, upcoming, verdictText, stepText,
    compareWithTree };
});

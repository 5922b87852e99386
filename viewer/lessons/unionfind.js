// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/** @typedef {import('../core/replay.js').Lookup} Lookup */
/** @typedef {import('../core/replay.js').Merge} Merge */
/** The replay's union-find. @typedef {InstanceType<import('../core/replay.js')['UnionFind']>} Sets */
/**
 * The union-find over a run's pops (see trace()).
 * @typedef {{ vertexCount: number, run: Run, ufAt: (k: number) => Sets,
 *   stateAt: (k: number) => { parents: Int32Array, sizes: Int32Array } }} Trace
 */
/** A parent pointer a move changed, and where it pointed before. @typedef {{ element: number, was: number }} Repointed */
/**
 * One move of a pop (see framesOf() below).
 * @typedef {{ stage: 'start' | 'lookup' | 'again' | 'merge', call: string | null, of: number,
 *   root: number, path: number[], repointed: Repointed[], merge: Merge | null, ends: number[],
 *   parents: Int32Array, sizes: Int32Array, text: string }} Frame
 */
/**
 * Where forestLayout() draws the forest: its elements, its "+N" marks, and
 * its size in slots and levels.
 * @typedef {{ element: number, x: number, depth: number, parent: number, size: number, y: number,
 *   row: number }} ForestNode
 * @typedef {{ parent: number, count: number, x: number, depth: number, y: number,
 *   row: number }} ForestMore
 * @typedef {{ nodes: ForestNode[], more: ForestMore[], width: number, depth: number, rows: number,
 *   trees: number, left: number, leftElements: number }} ForestLayout
 * @typedef {{ first?: number[], keep?: number[], most?: number, children?: number,
 *   rowWidth?: number }} ForestOptions
 */
/*
 * The union-find, step by step: what a learner needs to follow every
 * lookup and merge that the tree builder makes at each pop.
 *
 * The builder asks isConnected(v, w), which looks up v and then w; when
 * the roots differ it calls unify(v, w), which looks both up again and
 * merges the groups by size (on equal sizes the first end's root stays the
 * root). Every lookup points each element on its path straight at the root.
 *
 *   t = trace(run)          run: Kruskal.Replay.replay(graph). Replays the
 *                           union-find over every pop, the skipped ones too
 *                           (their lookups compress paths as well).
 *   t.stateAt(k)            { parents, sizes } after k pops: fresh
 *                           Int32Arrays as the program keeps them (a root
 *                           names itself; sizes[x] is x's group size while x
 *                           is a root, 0 once it is put under another).
 *   framesOf(t, k)          the moves of pop k (k = 0: one frame, the
 *                           union-find before any pop). Each frame:
 *     stage      'start', 'lookup' (one getGroup), 'again' (unify's two
 *                lookups, which find both ends pointing at their roots
 *                already) or 'merge'
 *     call       'isConnected' or 'unify' (null at the start)
 *     of, root   the element looked up and the root it found (-1 if none)
 *     path       the elements from `of` up to the root
 *     repointed  [{ element, was }]: the parent pointers this move changed
 *                (for a merge, the root put under the other, was itself)
 *     merge      what unify returned: { rootA, rootB, sizeA, sizeB, root,
 *                attached }, on a merge frame, else null
 *     ends       [v, w] of the pop (empty at the start)
 *     parents, sizes  the union-find after this move (Int32Array copies)
 *     text       the sentence: what the move did and why
 *   The last frame's parents and sizes are the program's after the pop.
 *   stepTitle(t, k), moveText(i, n)  the headings of a step and a move.
 *   forestText(parents, sizes, layout)  the drawing's label in words.
 *   rowView(frame, x)       one row of the array: { element, parent, size
 *                           ('' unless a root), note (what this move did
 *                           to x, in words, or '') , states }.
 *   forestLayout(parents, sizes, options)  where to draw the forest.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.UnionFind) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.UnionFind = factory(root.Kruskal.Replay, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const { plural } = Text;

  // Pops between two kept copies of the union-find.
  const CHECKPOINT_EVERY = 64;

  /* One pop's work on `uf`, as the builder does it. */
  /**
   * @param {Sets} uf
   * @param {Step} step
   */
  function applyStep(uf, step) {
    if (!uf.isConnected(step.edge.a, step.edge.b)) uf.unify(step.edge.a, step.edge.b);
  }

  /**
   * @param {Run} run
   * @returns {Trace}
   */
  function trace(run) {
    const n = run.vertexCount;
    /** @type {{ parents: Int32Array, sizes: Int32Array }[]} */
    const kept = [];
    const uf = new Replay.UnionFind(n);
    for (let k = 0; k <= run.steps.length; k++) {
      if (k % CHECKPOINT_EVERY === 0) {
        kept.push({ parents: uf.parents.slice(), sizes: uf.groupSize.slice() });
      }
      if (k < run.steps.length) applyStep(uf, run.steps[k]);
    }
    /** @param {number} k */
    function ufAt(k) {
      const at = Math.floor(k / CHECKPOINT_EVERY);
      const u = new Replay.UnionFind(n);
      u.parents = kept[at].parents.slice();
      u.groupSize = kept[at].sizes.slice();
      for (let i = at * CHECKPOINT_EVERY; i < k; i++) applyStep(u, run.steps[i]);
      return u;
    }
    return {
      vertexCount: n,
      run,
      ufAt,
      stateAt(k) {
        const u = ufAt(k);
        return { parents: u.parents, sizes: u.groupSize };
      },
    };
  }

  /** @param {number} n */
  function elements(n) {
    return n === 1 ? '1 element' : n + ' elements';
  }

  // "5", "5 and 7", "5, 7 and 9".
  /** @param {Array<string | number>} items */
  function list(items) {
    if (items.length <= 1) return items.join('');
    return items.slice(0, -1).join(', ') + ' and ' + items[items.length - 1];
  }

  /**
   * The sentence of one lookup: `head` says which call makes it ("isConnected(1,
   * 3) looks up 1 first"), then the path, the root, and what compression
   * changed.
   * @param {string} head
   * @param {Lookup} lookup
   */
  function lookupText(head, lookup) {
    const { of, root, path } = lookup;
    if (path.length === 1) {
      return head + ': ' + of + ' points at itself, so it is the root of its group.';
    }
    if (path.length === 2) {
      return head + ': ' + of + ' points at ' + root + ', which points at itself, so its root is ' +
        root + '. Nothing to compress: ' + of + ' already points at its root.';
    }
    const was = lookup.repointed.map((x) => x + ' (it pointed at ' + path[path.indexOf(x) + 1] + ')');
    return head + ': ' + path.join(' \u2192 ') + ', so its root is ' + root + '. Path compression ' +
      're-points ' + list(was) + ' straight at ' + root + ', so the next lookup ' +
      (lookup.repointed.length === 1 ? 'from it takes' : 'from any of them takes') + ' one link.';
  }

  /* The sentence of a merge, with the sizes that decide it. */
  /**
   * @param {number} v
   * @param {number} w
   * @param {Merge} merge
   */
  function mergeText(v, w, merge) {
    const { rootA, rootB, sizeA, sizeB, root, attached } = merge;
    const after = attached + ' now points at ' + root + ', and the group of ' + root + ' has ' +
      elements(sizeA + sizeB) + '.';
    if (sizeA === sizeB) {
      return 'unify(' + v + ', ' + w + ') merges the groups: both groups have ' + elements(sizeA) +
        ', so the first end\u2019s root, ' + rootA + ', stays the root and ' + rootB + ' goes under ' +
        'it. ' + after;
    }
    return 'unify(' + v + ', ' + w + ') merges the groups: the first end\u2019s group (root ' + rootA +
      ') has ' + elements(sizeA) + ', the second end\u2019s (root ' + rootB + ') has ' +
      elements(sizeB) + ', so the smaller group\u2019s root, ' + attached + ', goes under the ' +
      'larger\u2019s root, ' + root + ', which stays the root (so that paths stay short). ' + after;
  }

  /** @param {number} n */
  function startText(n) {
    if (n === 0) return 'The union-find is empty: the graph has no vertex.';
    if (n === 1) return 'The union-find holds one element, 0, its own root: one group of 1 element.';
    return 'Before the first pop every element points at itself: ' + n + ' roots, each a group ' +
      'of 1 element.';
  }

  /**
   * @param {Trace} t
   * @param {number} k
   * @returns {Frame[]}
   */
  function framesOf(t, k) {
    const uf = t.ufAt(Math.max(0, k - 1));
    /** @type {(props: Partial<Frame>) => Frame} */
    const frame = (props) => Object.assign({ stage: 'lookup', call: null, of: -1, root: -1,
      path: [], repointed: [], merge: null, ends: [],
      parents: uf.parents.slice(), sizes: uf.groupSize.slice(), text: '' }, props);
    if (k <= 0) return [frame({ stage: 'start', text: startText(t.vertexCount) })];
    const step = t.run.steps[k - 1];
    const v = step.edge.a;
    const w = step.edge.b;
    const ends = [v, w];
    /** @type {Frame[]} */
    const frames = [];
    const look = (/** @type {string} */ call, /** @type {string} */ head, /** @type {number} */ x) => {
      /** @type {Lookup[]} */
      const log = [];
      uf.log = log;
      const r = uf.getGroup(x);
      uf.log = null;
      const l = log[0];
      const repointed = l.repointed.map((y) => ({ element: y, was: l.path[l.path.indexOf(y) + 1] }));
      return { root: r, lookup: l, props: { call, of: x, root: r, path: l.path, repointed, ends },
        head };
    };
    const test = 'isConnected(' + v + ', ' + w + ')';
    const first = look('isConnected', test + ' looks up ' + v + ' first', v);
    frames.push(frame(Object.assign(first.props, { text: lookupText(first.head, first.lookup) })));
    const second = look('isConnected', test + (v === w ? ' then looks up ' + w + ' again'
      : ' then looks up ' + w), w);
    let verdict;
    if (v === w) {
      verdict = ' Both ends are ' + v + ', so isConnected is true: a self-loop closes a cycle by ' +
        'itself, and the edge is skipped with no merge.';
    } else if (first.root === second.root) {
      verdict = ' Both roots are ' + first.root + ': ' + v + ' and ' + w + ' are already in one ' +
        'group, so the edge would close a cycle; it is skipped with no merge.';
    } else {
      verdict = ' The roots ' + first.root + ' and ' + second.root + ' differ, so the edge closes ' +
        'no cycle: unify(' + v + ', ' + w + ') will merge the two groups.';
    }
    frames.push(frame(Object.assign(second.props,
      { text: lookupText(second.head, second.lookup) + verdict })));
    if (first.root === second.root) return frames;
    // unify looks both ends up again: right after isConnected they point
    // at their roots, so one frame says so, unless a lookup changed something.
    const againV = look('unify', 'unify(' + v + ', ' + w + ') looks up ' + v + ' again', v);
    const afterV = frame({});
    const againW = look('unify', 'then ' + w, w);
    if (againV.props.repointed.length === 0 && againW.props.repointed.length === 0) {
      frames.push(frame({ stage: 'again', call: 'unify', of: v, root: againV.root, path: [v, w],
        ends,
        text: 'unify(' + v + ', ' + w + ') looks both ends up again and finds the roots ' +
          againV.root + ' and ' + againW.root + ': nothing is left to re-point.' }));
    } else {
      frames.push(Object.assign(afterV, againV.props, { text: lookupText(againV.head, againV.lookup) }));
      frames.push(frame(Object.assign(againW.props, { text: lookupText(againW.head, againW.lookup) })));
    }
    const merge = uf.unify(v, w);
    frames.push(frame({ stage: 'merge', call: 'unify', of: -1, root: merge.root,
      path: [], repointed: [{ element: merge.attached, was: merge.attached }], merge, ends,
      text: mergeText(v, w, merge) }));
    return frames;
  }

  /**
   * @param {Trace} t
   * @param {number} k
   */
  function stepTitle(t, k) {
    if (k <= 0) return 'Before the first pop';
    const e = t.run.steps[k - 1].edge;
    return 'Pop ' + k + ': the ends ' + e.a + ' and ' + e.b;
  }

  /* "Move 2 of 4", or '' for a single frame. */
  /**
   * @param {number} index
   * @param {number} count
   */
  function moveText(index, count) {
    return count > 1 ? 'Move ' + (index + 1) + ' of ' + count : '';
  }

  /* The roots of every group, in element order. */
  /**
   * @param {Int32Array} parents
   * @returns {number[]}
   */
  function rootsOf(parents) {
    const out = [];
    for (let x = 0; x < parents.length; x++) if (parents[x] === x) out.push(x);
    return out;
  }

  // The root of x, by following parents (without changing them).
  /**
   * @param {Int32Array} parents
   * @param {number} x
   */
  function rootOf(parents, x) {
    let r = x;
    while (parents[r] !== r) r = parents[r];
    return r;
  }

  /**
   * One row of the array in `frame`: the element, its parent, its group
   * size ('' unless it is a root), `states` (of 'end', 'path', 'root',
   * 'repointed', 'attached', 'kept') and `note`, the states in words.
   * @param {Frame} frame
   * @param {number} x
   * @returns {{ element: number, parent: number, size: string, note: string, states: string[] }}
   */
  function rowView(frame, x) {
    const parent = frame.parents[x];
    /** @type {string[]} */
    const states = [];
    /** @type {string[]} */
    const notes = [];
    if (frame.ends.indexOf(x) >= 0 && frame.stage !== 'start') {
      states.push('end');
      notes.push(x === frame.ends[0] ? 'the first end' : 'the second end');
      if (frame.ends[0] === frame.ends[1]) notes[notes.length - 1] = 'both ends';
    }
    if (frame.merge) {
      if (x === frame.merge.attached) {
        states.push('attached');
        notes.push('put under ' + frame.merge.root);
      } else if (x === frame.merge.root) {
        states.push('kept');
        notes.push('stays the root');
      }
    } else if (frame.path.indexOf(x) >= 0 && frame.stage === 'lookup') {
      const re = frame.repointed.find((r) => r.element === x);
      if (re) {
        states.push('repointed');
        notes.push('re-pointed: it pointed at ' + re.was);
      } else if (x === frame.root) {
        states.push('root');
        notes.push('the root found');
      } else {
        states.push('path');
        notes.push('on the path');
      }
    }
    return { element: x, parent, size: parent === x ? String(frame.sizes[x]) : '',
      note: notes.join('; '), states };
  }

  /*
   * Where to draw the forest of `parents`: each drawn tree with its root on
   * top, trees side by side, children in element order; x in slots (one
   * per leaf, a gap between trees), depth in levels.
   *   options.first  elements whose trees come first (the pop's ends)
   *   options.keep   elements that must be drawn (the current path)
   *   options.most   the most elements drawn in all (default 48)
   *   options.children  the most children drawn under one element
   *                     (default 8); the rest are one "+N" mark
   * Result { nodes: [{ element, x, depth, parent (-1 for a root), size }],
   *   more: [{ parent, count, x, depth }], width, depth, trees (drawn),
   *   left (trees not drawn), leftElements }.
   */
  /**
   * @param {Int32Array} parents
   * @param {Int32Array} sizes
   * @param {ForestOptions} [options]
   * @returns {ForestLayout}
   */
  function forestLayout(parents, sizes, options) {
    const o = options || {};
    const most = o.most || 48;
    const maxChildren = o.children || 8;
    const keep = new Set(o.keep || []);
    const n = parents.length;
    /** @type {Map<number, number[]>} */
    const children = new Map();
    for (let x = 0; x < n; x++) {
      const p = parents[x];
      if (p === x) continue;
      let under = children.get(p);
      if (!under) children.set(p, under = []);
      under.push(x);
    }
    // Everything on the way from a kept element up to its root is kept.
    for (const x of [...keep]) {
      for (let y = x; parents[y] !== y; y = parents[y]) keep.add(parents[y]);
    }
    const order = [];
    /** @type {Set<number>} */
    const seen = new Set();
    for (const x of o.first || []) {
      if (x < 0 || x >= n) continue;
      const r = rootOf(parents, x);
      if (!seen.has(r)) {
        seen.add(r);
        order.push(r);
      }
    }
    for (const r of rootsOf(parents)) {
      if (!seen.has(r)) {
        seen.add(r);
        order.push(r);
      }
    }
    /** @type {ForestNode[]} */
    const nodes = [];
    /** @type {ForestMore[]} */
    const more = [];
    let x = 0;
    let drawn = 0;
    let trees = 0;
    let maxDepth = 0;
    let leftElements = 0;
    // Lays out the subtree of `e` at `depth`; returns its x.
    /**
     * @param {number} e
     * @param {number} depth
     * @param {number} parent
     */
    function place(e, depth, parent) {
      maxDepth = Math.max(maxDepth, depth);
      // y and row are set once the whole tree is placed and its row known.
      const node = /** @type {ForestNode} */ ({ element: e, x: 0, depth, parent,
        size: parent < 0 ? sizes[e] : 0 });
      nodes.push(node);
      drawn++;
      const all = children.get(e) || [];
      /** @type {number[]} */
      const shown = [];
      /** @type {number[]} */
      const hidden = [];
      for (const c of all) {
        if (keep.has(c) || (shown.length < maxChildren && drawn + shown.length < most)) shown.push(c);
        else hidden.push(c);
      }
      /** @type {number[]} */
      const xs = [];
      for (const c of shown) xs.push(place(c, depth + 1, e));
      if (hidden.length > 0) {
        let count = 0;
        /** @type {(y: number) => void} */
        const countIn = (y) => {
          count++;
          for (const z of children.get(y) || []) countIn(z);
        };
        for (const c of hidden) countIn(c);
        // y and row are set with the tree's nodes'.
        more.push(/** @type {ForestMore} */ ({ parent: e, count, x, depth: depth + 1 }));
        xs.push(x);
        x++;
      }
      if (xs.length === 0) {
        node.x = x;
        x++;
      } else {
        node.x = (xs[0] + xs[xs.length - 1]) / 2;
      }
      return node.x;
    }
    let row = 0;
    let rowTop = 0;
    let rowDepth = 0;
    let width = 0;
    for (const r of order) {
      const mustDraw = trees === 0 || (o.first || []).some((e) => e >= 0 && e < n &&
        rootOf(parents, e) === r) || [...keep].some((e) => rootOf(parents, e) === r);
      if (!mustDraw && drawn + 1 > most) {
        leftElements += sizes[r];
        continue;
      }
      if (x > 0) x += 0.5;
      const startX = x;
      const firstNode = nodes.length;
      const firstMore = more.length;
      maxDepth = 0;
      place(r, 0, -1);
      // A tree that would run past the row's width starts the next row.
      if (o.rowWidth && startX > 0 && x > o.rowWidth) {
        for (let i = firstNode; i < nodes.length; i++) nodes[i].x -= startX;
        for (let i = firstMore; i < more.length; i++) more[i].x -= startX;
        x -= startX;
        row++;
        rowTop += rowDepth + 1;
        rowDepth = 0;
      }
      for (let i = firstNode; i < nodes.length; i++) Object.assign(nodes[i], { y: rowTop + nodes[i].depth, row });
      for (let i = firstMore; i < more.length; i++) Object.assign(more[i], { y: rowTop + more[i].depth, row });
      rowDepth = Math.max(rowDepth, maxDepth);
      width = Math.max(width, x);
      trees++;
    }
    return { nodes, more, width, depth: rowTop + rowDepth, rows: row + 1, trees,
      left: order.length - trees, leftElements };
  }

  /* What the forest drawing says in words, for its label. */
  /**
   * @param {Int32Array} parents
   * @param {Int32Array} sizes
   * @param {ForestLayout} layout
   */
  function forestText(parents, sizes, layout) {
    const roots = rootsOf(parents);
    let text = 'The union-find as a forest of parent pointers: ' + plural(roots.length, 'group') +
      ' of ' + elements(parents.length) + '.';
    if (layout.left > 0) {
      text += ' ' + plural(layout.left, 'more group is', 'more groups are') + ' not drawn (' +
        elements(layout.leftElements) + '); the array lists every element.';
    }
    return text;
  }

  return { trace, framesOf, stepTitle, moveText, rowView, forestLayout, forestText };
});

// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/*
 * A first lesson on any graph: a short guided walk over the page, each step
 * pointing at one part of it (the drawing, the control bar, the heap, the
 * code's line, the groups, a skipped edge's cycle) while the replay shows a
 * step where that part has something to say. Which steps there are, their
 * texts and the replay step each one shows are decided here, from the
 * graph and its replay; the lesson panel only points and moves the replay.
 *
 * Also where to put the lesson's text box beside the part it points at.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Lesson) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/text.js'), require('../core/numbers.js'),
      require('../core/treecheck.js'), require('../core/replay.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Lesson = factory(root.Kruskal.Text, root.Kruskal.Numbers,
      root.Kruskal.TreeCheck, root.Kruskal.Replay);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/text.js')} */ Text,
  /** @type {typeof import('../core/numbers.js')} */ Numbers,
  /** @type {typeof import('../core/treecheck.js')} */ TreeCheck,
  /** @type {typeof import('../core/replay.js')} */ Replay) {
  'use strict';
  const formatG = Numbers.formatG;
  const { edgeForm, plural } = Text;

  /**
   * One step of the lesson.
   * @typedef {Object} LessonStep
   * @property {string} id        what it teaches: 'method', 'controls', 'heap',
   *                              'code', 'groups', 'cycle' or 'end'
   * @property {string} target    the part of the page it points at (TARGETS)
   * @property {string} title
   * @property {string} text
   * @property {number} replayStep  the replay shows the state after this many pops
   * @property {{ edge: Edge, edges: Edge[], vertices: number[] } | null} cycle
   *   for the cycle step: the skipped edge, the cycle's edges (the skipped
   *   one last) and its vertices, first and last the same
   */

  // The parts of the page a step may point at.
  const TARGETS = Object.freeze(['drawing', 'controls', 'heap', 'code', 'groups', 'cycle']);
  const MAX_STEPS = 8;

  // "5", "5 and 7", "5, 7 and 9".
  /** @param {Array<string | number>} items */
  function list(items) {
    if (items.length <= 1) return items.join('');
    return items.slice(0, -1).join(', ') + ' and ' + items[items.length - 1];
  }

  /**
   * The path between `from` and `to` through the edges kept in the first
   * `k` pops of `run`, as { vertices, edges }, or null when they are apart.
   * @param {Run} run
   * @param {number} k
   * @param {number} from
   * @param {number} to
   */
  function keptPath(run, k, from, to) {
    const kept = run.steps.slice(0, k).filter((/** @type {Step} */ s) => s.chosen).map((/** @type {Step} */ s) => s.edge);
    return TreeCheck.pathIn(run.vertexCount, kept, from, to);
  }

  /**
   * The first skipped edge of the run and the cycle it would close: an edge
   * whose ends were already joined when it was popped, else a self-loop.
   * Returns { k (its step, 1-based), edge, edges, vertices } or null when
   * the run skips nothing.
   * @param {Run} run
   */
  function skippedCycle(run) {
    let loop = null;
    for (let i = 0; i < run.steps.length; i++) {
      const s = run.steps[i];
      if (s.chosen) continue;
      if (s.reason === 'self-loop') {
        if (!loop) loop = { k: i + 1, edge: s.edge, edges: [s.edge], vertices: [s.edge.a, s.edge.a] };
        continue;
      }
      // A skipped edge that is no self-loop has its ends joined by the kept edges.
      const path = /** @type {{ vertices: number[], edges: Edge[] }} */ (keptPath(run, i, s.edge.a, s.edge.b));
      return { k: i + 1, edge: s.edge, edges: path.edges.concat([s.edge]),
        vertices: path.vertices.concat([s.edge.a]) };
    }
    return loop;
  }

  /** @param {Run} run */
  function firstChosen(run) {
    const i = run.steps.findIndex((/** @type {Step} */ s) => s.chosen);
    return i < 0 ? 0 : i + 1;
  }

  // The first pop that grows a group already joined (a merge with a group
  // of two or more), else the first that joins two vertices; 0 when none.
  /** @param {Run} run */
  function growingStep(run) {
    const i = run.steps.findIndex((/** @type {Step} */ s) => s.chosen && !!s.merge && (s.merge.sizeA > 1 || s.merge.sizeB > 1));
    return i >= 0 ? i + 1 : firstChosen(run);
  }

  /**
   * @param {Graph} graph
   * @param {Run} run
   */
  function methodStep(graph, run) {
    const parts = TreeCheck.components(graph).count;
    let text = 'This graph has ' + plural(graph.vertexCount, 'vertex', 'vertices') + ' and ' +
      plural(graph.edges.length, 'edge') + '. Kruskal\u2019s method builds a minimum spanning ' +
      'tree: it takes the edges from the lightest to the heaviest, keeps each edge that joins ' +
      'two parts not joined yet, and skips each edge that would close a cycle. It stops once ' +
      'it has V \u2212 1 edges.';
    if (run.steps.length === 0) {
      text += graph.edges.length === 0 || graph.vertexCount <= 1
        ? ' Here there is nothing to pop: ' + (graph.vertexCount <= 1
          ? 'with ' + (graph.vertexCount === 1 ? 'one vertex' : 'no vertex') + ' the tree needs no edge.'
          : 'the graph has no edge.')
        : '';
    } else if (parts > 1) {
      text += ' This graph falls into ' + parts + ' parts that no edge joins, so the result is a ' +
        'spanning forest: one tree for each part.';
    }
    return { id: 'method', target: 'drawing', title: 'What the method does', text,
      replayStep: 0, cycle: null };
  }

  /** @param {Run} run */
  function controlsStep(run) {
    if (run.steps.length === 0) {
      return { id: 'controls', target: 'controls', title: 'The control bar',
        text: 'The bar moves the replay of the tree builder one pop at a time. This graph ' +
          'gives it nothing to pop, so the replay has only its step 0.',
        replayStep: 0, cycle: null };
    }
    const s = run.steps[0];
    const ties = run.steps.filter((x) => x.edge.weight === s.edge.weight).length +
      run.unexamined.filter((x) => x.weight === s.edge.weight).length;
    return { id: 'controls', target: 'controls', title: 'One pop at a time',
      text: 'The bar moves the replay one pop at a time: Next (\u2192 key) and Back (\u2190), ' +
        'First (Home) and Last (End), Play and Pause (Space). The sentence under it says what ' +
        'the step did. Step 1 popped ' + edgeForm(s.edge) + ': with weight ' + s.edge.label +
        (ties > 1 ? ', it is one of the ' + ties + ' lightest edges.' : ', it is the lightest edge.'),
      replayStep: 1, cycle: null };
  }

  /** @param {Run} run */
  function heapStep(run) {
    const s = run.steps[0];
    return { id: 'heap', target: 'heap', title: 'The edge heap',
      text: 'The edges wait in a binary heap, the lightest at its top. Each pop takes the ' +
        'top out and the heap reorders itself, so that the next lightest edge comes to the ' +
        'top: here, after ' + edgeForm(s.edge) + ' left, ' + (run.steps.length > 1
        ? edgeForm(run.steps[1].edge) + ' is on top.' : s.queued > 0
          ? 'the edges left are never looked at.' : 'the heap is empty.') +
        ' The panel shows the heap as a tree and as its array, with every move of the pop; ' +
        'its own buttons step through them.',
      replayStep: 1, cycle: null };
  }

  /** @param {Run} run */
  function codeStep(run) {
    const k = firstChosen(run);
    if (k === 0) {
      const s = run.steps[0];
      return { id: 'code', target: 'code', title: 'The code\u2019s current line',
        text: 'The code panel marks with \u25B6 the line where the step ended. Step 1 popped ' +
          edgeForm(s.edge) + ', a self-loop: isConnected(' + s.edge.a + ', ' + s.edge.a +
          ') is true, so the loop went straight to pq.pop() and kept nothing.',
        replayStep: 1, cycle: null };
    }
    const s = run.steps[k - 1];
    const { a, b } = s.edge;
    return { id: 'code', target: 'code', title: 'The code\u2019s current line',
      text: 'The code panel marks with \u25B6 the line where the step ended and with \u2022 ' +
        'the other lines it ran. At step ' + k + ', isConnected(' + a + ', ' + b + ') was ' +
        'false: ' + a + ' and ' + b + ' had the roots ' + s.lookups[0].root + ' and ' +
        s.lookups[1].root + ', so the loop ran unify and kept ' + edgeForm(s.edge) +
        ' as tree edge number 1.',
      replayStep: k, cycle: null };
  }

  /** @param {Run} run */
  function groupsStep(run) {
    const k = growingStep(run);
    const s = run.steps[k - 1];
    // The step shown here kept its edge, so it has its merge.
    const merge = /** @type {import('../core/replay.js').Merge} */ (s.merge);
    const g = Replay.groupsAt(run, k);
    const group = g.groups.find((x) => x.root === s.root) ||
      { root: s.root, members: [s.edge.a, s.edge.b], size: 2 };
    return { id: 'groups', target: 'groups', title: 'The union-find\u2019s groups',
      text: 'The union-find keeps the vertices that the kept edges join in groups, each named ' +
        'by its root; the table lists them, and the drawing gives each group\u2019s vertices ' +
        'one fill. At step ' + k + ', ' + edgeForm(s.edge) + ' joined a group of ' +
        plural(merge.sizeA, 'vertex', 'vertices') + ' and one of ' +
        plural(merge.sizeB, 'vertex', 'vertices') + ': the group of root ' + group.root +
        ' now holds ' + list(group.members.map(String)) + '.',
      replayStep: k, cycle: null };
  }

  /** @param {NonNullable<ReturnType<typeof skippedCycle>>} c */
  function cycleStep(c) {
    const e = c.edge;
    const text = e.a === e.b
      ? 'Step ' + c.k + ' popped ' + edgeForm(e) + ', a self-loop: it joins vertex ' + e.a +
        ' to itself, a cycle on its own, so it is skipped. It stays dashed on the drawing.'
      : 'Step ' + c.k + ' popped ' + edgeForm(e) + ' and skipped it: ' + e.a + ' and ' + e.b +
        ' are already joined by kept edges, ' + list(c.edges.slice(0, -1).map(edgeForm)) +
        ', so it would close the cycle ' + c.vertices.join(' \u2013 ') + '. The cycle is ' +
        'outlined on the drawing; the skipped edge stays dashed.';
    return { id: 'cycle', target: 'cycle', title: 'A skipped edge\u2019s cycle', text,
      replayStep: c.k, cycle: { edge: e, edges: c.edges, vertices: c.vertices } };
  }

  /** @param {Run} run */
  function endStep(run) {
    const last = run.steps.length;
    const count = run.chosen.length;
    const total = last > 0 ? run.steps[last - 1].total : 0;
    let text;
    if (last === 0) {
      text = 'There is no tree to build here. Open an example or a graph of your own ' +
        'to see the method at work, or draw one by hand.';
    } else {
      text = 'After step ' + last + ' the ' + (count === run.treeSize
        ? 'tree is complete: ' + plural(count, 'edge') + ', V \u2212 1 of them'
        : 'heap is empty with ' + plural(count, 'edge') + ' kept, short of V \u2212 1: the ' +
          'graph is not connected, and they form a spanning forest') +
        ', of total weight ' + formatG(total) + '. Kept edges are thick and solid, skipped ' +
        'ones dashed' + (run.unexamined.length > 0 ? ', and the ' +
          plural(run.unexamined.length, 'edge') + ' never examined stay thin' : '') +
        '. Next, try Practise on this graph: you say what the heap gives at each pop.';
    }
    return { id: 'end', target: 'drawing', title: last > 0 ? 'The tree' : 'Nothing to build',
      text, replayStep: last, cycle: null };
  }

  /**
   * The lesson on `graph` (KruskalLinks' graph) and `run`, its replay
   * (Kruskal.Replay.replay), or null for a graph with no replay. Returns
   * { steps: LessonStep[] } with at most MAX_STEPS steps, or { steps: [],
   * why } when there is nothing to walk.
   * @param {Graph} graph
   * @param {Run} run
   */
  function lesson(graph, run) {
    if (!run) {
      return { steps: /** @type {LessonStep[]} */ ([]),
        why: 'The lesson follows the replay of the tree builder, which only undirected ' +
          'graphs have.' };
    }
    /** @type {LessonStep[]} */
    const steps = [methodStep(graph, run), controlsStep(run)];
    if (run.steps.length > 0) {
      steps.push(heapStep(run), codeStep(run));
      if (run.chosen.length > 0) steps.push(groupsStep(run));
      const c = skippedCycle(run);
      if (c) steps.push(cycleStep(c));
    }
    steps.push(endStep(run));
    return { steps: steps.slice(0, MAX_STEPS), why: '' };
  }

  /* "Lesson, step 2 of 7: One pop at a time". */
  /**
   * @param {LessonStep[]} steps
   * @param {number} i
   */
  function heading(steps, i) {
    return 'Lesson, step ' + (i + 1) + ' of ' + steps.length + ': ' + steps[i].title;
  }

  /** @typedef {{ left: number, top: number, width: number, height: number }} Rect */

  /**
   * How much of `rect` the rectangles of `others` cover, in square pixels
   * (an overlap counted once for each rectangle it is in); 0 when none
   * touches it.
   * @param {Rect} rect
   * @param {Rect[]} others
   */
  function coveredArea(rect, others) {
    let area = 0;
    for (const o of others) {
      const w = Math.min(rect.left + rect.width, o.left + o.width) - Math.max(rect.left, o.left);
      const h = Math.min(rect.top + rect.height, o.top + o.height) - Math.max(rect.top, o.top);
      if (w > 0 && h > 0) area += w * h;
    }
    return area;
  }

  /**
   * Where to put a box of size `box` ({ width, height }) beside `target`
   * (a rectangle { left, top, width, height }), inside `view` (the visible
   * rectangle, same coordinates), `gap` apart: to its right, else its left,
   * else below, else above, the first side with room; when no side has
   * room, over the target's lower part, inside the view. The box is kept
   * inside the view along the other axis.
   *
   * `obstacles` are rectangles the box must leave clear too (the step's
   * sentence, the code's current line): on each side the box slides along
   * the target, level with its start when it can, else just past one of
   * them (below or above the target, also further out, past one that lies
   * across that side), and a side where every spot covers one gives way
   * to the next.
   * When every side's spots cover some, the box goes where it covers
   * least. Returns { left, top, side }.
   * @param {Rect} target
   * @param {{ width: number, height: number }} box
   * @param {Rect} view
   * @param {number} gap
   * @param {Rect[]} [obstacles]
   */
  function placeBeside(target, box, view, gap, obstacles) {
    const others = obstacles || [];
    const right = view.left + view.width;
    const bottom = view.top + view.height;
    const tRight = target.left + target.width;
    const tBottom = target.top + target.height;
    const clamp = (/** @type {number} */ x, /** @type {number} */ lo, /** @type {number} */ hi) => Math.max(lo, Math.min(x, Math.max(lo, hi)));
    const clampY = (/** @type {number} */ y) => clamp(y, view.top + gap, bottom - box.height - gap);
    const clampX = (/** @type {number} */ x) => clamp(x, view.left + gap, right - box.width - gap);
    const alongY = clampY(target.top);
    const alongX = clampX(target.left);
    // The spots along one axis: level with the target first, then just
    // past each obstacle's either end, nearest first.
    const spots = (/** @type {number} */ first, /** @type {boolean} */ vertical) => {
      const all = [first];
      for (const o of others) {
        if (vertical) all.push(clampY(o.top + o.height + gap), clampY(o.top - gap - box.height));
        else all.push(clampX(o.left + o.width + gap), clampX(o.left - gap - box.width));
      }
      return [...new Set(all)].sort((a, b) => Math.abs(a - first) - Math.abs(b - first));
    };
    /** @type {Array<{ left: number, top: number, side: string }>} */
    const tries = [];
    if (tRight + gap + box.width + gap <= right) {
      for (const top of spots(alongY, true)) tries.push({ left: tRight + gap, top, side: 'right' });
    }
    if (target.left - gap - box.width - gap >= view.left) {
      for (const top of spots(alongY, true)) {
        tries.push({ left: target.left - gap - box.width, top, side: 'left' });
      }
    }
    // Below (or above) the target, the box may also sit past an obstacle
    // that lies across that side, as the step's sentence under the bar.
    const belows = [tBottom + gap].concat(others.map((o) => o.top + o.height + gap)
      .filter((y) => y > tBottom + gap).sort((a, b) => a - b));
    for (const top of belows) {
      if (top + box.height + gap > bottom) break;
      for (const left of spots(alongX, false)) tries.push({ left, top, side: 'below' });
    }
    const aboves = [target.top - gap - box.height].concat(others.map((o) => o.top - gap - box.height)
      .filter((y) => y < target.top - gap - box.height).sort((a, b) => b - a));
    for (const top of aboves) {
      if (top - gap < view.top) break;
      for (const left of spots(alongX, false)) tries.push({ left, top, side: 'above' });
    }
    if (tries.length === 0) {
      return { left: alongX, top: clamp(bottom - box.height - gap, view.top + gap, bottom),
        side: 'over' };
    }
    let best = tries[0];
    let least = Infinity;
    for (const at of tries) {
      const area = coveredArea({ left: at.left, top: at.top, width: box.width, height: box.height },
        others);
      if (area === 0) return at;
      if (area < least) {
        least = area;
        best = at;
      }
    }
    return best;
  }

  /**
   * Where the ring's tag goes: 'above' the ring (at its right end, outside
   * it), else 'below' it, else 'inside' its top right corner, the first
   * that leaves every rectangle of `obstacles` clear (above and below only
   * inside `view`); when none does, the one that covers least. `ring` is
   * the ring's rectangle and `tag` the tag's size.
   * @param {Rect} ring
   * @param {{ width: number, height: number }} tag
   * @param {Rect} view
   * @param {Rect[]} obstacles
   */
  function placeTag(ring, tag, view, obstacles) {
    /** @type {Array<['above' | 'below' | 'inside', number]>} */
    const tries = [['above', ring.top - tag.height], ['below', ring.top + ring.height],
      ['inside', ring.top]];
    let best = 'inside';
    let least = Infinity;
    for (const [side, top] of tries) {
      if (side !== 'inside' && (top < view.top || top + tag.height > view.top + view.height)) continue;
      const area = coveredArea({ left: ring.left + ring.width - tag.width, top, width: tag.width,
        height: tag.height }, obstacles);
      if (area === 0) return side;
      if (area < least) {
        least = area;
        best = side;
      }
    }
    return best;
  }

  /**
   * The rectangle of a tag of size `tag` put `side` of `ring` (placeTag).
   * @param {Rect} ring
   * @param {{ width: number, height: number }} tag
   * @param {string} side
   * @returns {Rect}
   */
  function tagRect(ring, tag, side) {
    const top = side === 'above' ? ring.top - tag.height
      : side === 'below' ? ring.top + ring.height : ring.top;
    return { left: ring.left + ring.width - tag.width, top, width: tag.width, height: tag.height };
  }

  /**
   * How far to scroll down (negative: up) so that a target with the given
   * top and height in the view comes into a view `viewHeight` high, `above`
   * clear above it (for its tag) and `below` under it: not at all when it is
   * in already, else the least that brings it in; a target taller than the
   * room shows its top.
   * @param {number} top
   * @param {number} height
   * @param {number} viewHeight
   * @param {number} above
   * @param {number} below
   */
  function scrollDelta(top, height, viewHeight, above, below) {
    if (height + above + below > viewHeight || top < above) return top - above;
    const over = top + height + below - viewHeight;
    return over > 0 ? over : 0;
  }

  return { TARGETS, MAX_STEPS, lesson, keptPath, heading, coveredArea, placeBeside, placeTag,
    tagRect, scrollDelta };
});

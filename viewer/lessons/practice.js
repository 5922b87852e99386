// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/*
 * Practice: the learner plays the tree builder. Before each pop they pick
 * the edge they think the heap gives next and say whether it is taken or
 * skipped; this module grades the answer against the replay and writes
 * why.
 *
 * A pick is graded on two counts:
 *   the edge  the heap's own top is right; another queued edge of exactly
 *             the same weight is "right weight, other tie" (the heap's push
 *             and pop steps, not the weight, put the other one on top);
 *             anything else is wrong, because a lighter edge is queued;
 *   the call  taken or skipped, for the edge the learner picked, in the
 *             union-find's state before this pop: skipped exactly when it
 *             would close a cycle of chosen edges.
 * An answer is right or a tie only when its call is right too.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Practice) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/numbers.js'), require('../core/replay.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Practice = factory(root.Kruskal.Numbers, root.Kruskal.Replay, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/numbers.js')} */ Numbers,
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const formatG = Numbers.formatG;
  const { edgeForm, ordinal } = Text;

  /**
   * The heap's array after `k` pops, entry for entry: the graph's edges
   * pushed in link order, then k pops, exactly as the replay does it.
   * @param {Graph} graph
   * @param {number} k
   */
  function heapAt(graph, k) {
    const pq = new Replay.EdgeHeap();
    for (const e of graph.edges) pq.push(e);
    for (let i = 0; i < k && pq.size > 0; i++) pq.pop();
    return pq.heap.slice();
  }

  // Link indexes of the edges popped in the first k steps, with the step
  // (1-based) that popped each.
  /**
   * @param {Run} run
   * @param {number} k
   */
  function poppedBy(run, k) {
    const at = new Map();
    for (let i = 0; i < k && i < run.steps.length; i++) at.set(run.steps[i].edge.index, i + 1);
    return at;
  }

  /**
   * The path from a to b along the edges chosen in the first k pops, as
   * { vertices, edges }, or null when a and b are not connected yet.
   * @param {Run} run
   * @param {number} k
   * @param {number} a
   * @param {number} b
   */
  function treePath(run, k, a, b) {
    /** @type {Map<number, Array<{ to: number, edge: Edge }>>} */
    const adj = new Map();
    const link = (/** @type {number} */ x, /** @type {number} */ y, /** @type {Edge} */ e) => {
      const out = adj.get(x) || [];
      adj.set(x, out);
      out.push({ to: y, edge: e });
    };
    for (let i = 0; i < k && i < run.steps.length; i++) {
      const s = run.steps[i];
      if (!s.chosen) continue;
      link(s.edge.a, s.edge.b, s.edge);
      link(s.edge.b, s.edge.a, s.edge);
    }
    /** @type {Map<number, { prev: number, edge: Edge } | null>} */
    const from = new Map([[a, null]]);
    const queue = [a];
    for (let q = 0; q < queue.length && !from.has(b); q++) {
      const x = queue[q];
      for (const n of adj.get(x) || []) {
        if (from.has(n.to)) continue;
        from.set(n.to, { prev: x, edge: n.edge });
        queue.push(n.to);
      }
    }
    if (!from.has(b)) return null;
    const vertices = [b];
    const edges = [];
    for (let x = b; x !== a;) {
      // Every vertex of the path back from b was reached from another.
      const f = /** @type {{ prev: number, edge: Edge }} */ (from.get(x));
      edges.push(f.edge);
      x = f.prev;
      vertices.push(x);
    }
    return { vertices: vertices.reverse(), edges: edges.reverse() };
  }

  /* The edges a learner may pick before pop k+1: the ones still queued, in link order. */
  /**
   * @param {Graph} graph
   * @param {Run} run
   * @param {number} k
   */
  function choices(graph, run, k) {
    const popped = poppedBy(run, k);
    return graph.edges.filter((/** @type {Edge} */ e) => !popped.has(e.index));
  }

  /**
   * @param {Edge} x
   * @param {Edge} y
   */
  function samePair(x, y) {
    return (x.a === y.a && x.b === y.b) || (x.a === y.b && x.b === y.a);
  }

  /**
   * How the practice names edge `e` of `graph`: its text form, and "#n"
   * (its place in the link, as the list of edges shows it) when another
   * copy of the same pair prints the same, so that the two can be told
   * apart.
   * @param {Graph} graph
   * @param {Edge} e
   */
  function edgeName(graph, e) {
    const twin = graph.edges.some((x) => x !== e && samePair(x, e) && x.label === e.label);
    return edgeForm(e) + (twin ? ' #' + (e.index + 1) : '');
  }

  /**
   * The weight of `e` in full when another weight of `graph` prints the
   * same six digits, else null: two edges that look equally heavy in
   * their labels but are not.
   * @param {Graph} graph
   * @param {Edge} e
   */
  function exactWeight(graph, e) {
    const alike = graph.edges.some((x) => x.label === e.label && x.weight !== e.weight &&
      x.weight === x.weight && e.weight === e.weight);
    return alike ? String(e.weight) : null;
  }

  /* The text of `e` in the list the learner picks from: "(0,1:1)  weight 1.0000003  (#2)". */
  /**
   * @param {Graph} graph
   * @param {Edge} e
   */
  function choiceText(graph, e) {
    const exact = exactWeight(graph, e);
    return edgeForm(e) + (exact === null ? '' : '  weight ' + exact) + '  (#' + (e.index + 1) + ')';
  }

  /**
   * A sentence for the practice's hint when some weights of `graph` print
   * alike in six digits but differ, else ''.
   * @param {Graph} graph
   */
  function finePrintText(graph) {
    return graph.edges.some((/** @type {Edge} */ e) => exactWeight(graph, e) !== null)
      ? 'Some weights print alike in six digits but differ: the list gives them in full.' : '';
  }

  /**
   * Whether edge `e` may be picked before pop k+1: { ok, text } with the
   * reason when it may not (it was popped already, or nothing is left).
   * @param {Run} run
   * @param {number} k
   * @param {Edge} e
   */
  function pickable(run, k, e) {
    if (k >= run.steps.length) {
      return { ok: false, text: 'The practice is over: the heap gives no more pops.' };
    }
    const at = poppedBy(run, k).get(e.index);
    if (at !== undefined) {
      return { ok: false, text: edgeForm(e) + ' is no longer queued: pop ' + at +
        ' took it out. Pick an edge that is still in the heap.' };
    }
    return { ok: true, text: '' };
  }

  /** @param {number} i */
  function level(i) {
    return Math.floor(Math.log2(i + 1));
  }

  // How the heap's top got there, ahead of `mine`, an edge of the same
  // weight at index i of `heap` (the heap after k pops).
  /**
   * @param {Graph} graph
   * @param {number} k
   * @param {Edge[]} heap
   * @param {Edge} top
   * @param {Edge} mine
   */
  function tieReason(graph, k, heap, top, mine) {
    const nameOf = (/** @type {Edge} */ e) => edgeName(graph, e);
    const i = heap.findIndex((/** @type {Edge} */ e) => e.index === mine.index);
    const levels = level(i);
    const head = nameOf(top) + ' is at the top of the heap, index 0; yours is at index ' + i +
      ', ' + (levels === 1 ? 'one level' : levels + ' levels') + ' below. ';
    if (k === 0) {
      const order = (/** @type {Edge} */ e) => graph.edges.findIndex((x) => x.index === e.index) + 1;
      return head + 'Nothing has been popped yet, so the pushes alone placed them: the ' +
        'edges go in in the order of the link, ' + nameOf(top) + ' ' + ordinal(order(top)) +
        ' and yours ' + ordinal(order(mine)) + ', and a push never lifts an edge above a ' +
        'parent of equal weight, so of equal edges the one pushed first keeps the top.';
    }
    // The pop before this one refilled the top from one of its children.
    // (The last entry can also sift up into the top, but only when it is
    // strictly lighter than everything on the hole's way down, and then no
    // queued edge weighs as much as it does.)
    const before = heapAt(graph, k - 1);
    const j = before.findIndex((e) => e.index === top.index);
    const was = before.findIndex((e) => e.index === mine.index);
    const pop = 'Pop ' + k + ' took out ' + nameOf(before[0]) + ' and refilled the top: ';
    if (j === 2) {
      return head + pop + 'the hole took the right child, ' + nameOf(top) + ' at index 2, ' +
        'since it is not heavier than the left' + (was === 1 ? ', which was yours.'
          : ', ' + nameOf(before[1]) + '.') + ' On equal weights the right child wins.';
    }
    if (before.length === 3) {
      return head + pop + nameOf(top) + ' at index 1 was the only child the hole could take.';
    }
    return head + pop + 'the hole took the left child, ' + nameOf(top) + ' at index 1, ' +
      'since the right one, ' + nameOf(before[2]) + ', is heavier.';
  }

  /**
   * @param {Graph} graph
   * @param {Edge} e
   * @param {{ vertices: number[], edges: Edge[] }} path
   */
  function cycleText(graph, e, path) {
    const nameOf = (/** @type {Edge} */ x) => edgeName(graph, x);
    if (e.a === e.b) return nameOf(e) + ' is a self-loop: it closes a cycle by itself';
    const around = path.vertices.concat([path.vertices[0]]).join(' \u2013 ');
    return e.a + ' and ' + e.b + ' are already joined by the chosen ' +
      (path.edges.length === 1 ? 'edge ' : 'edges ') + path.edges.map(nameOf).join(', ') +
      ', so ' + nameOf(e) + ' would close the cycle ' + around;
  }

  // Two different weights as text that tells them apart: six digits, as
  // the program prints them, unless those look the same.
  /**
   * @param {number} x
   * @param {number} y
   */
  function weightTexts(x, y) {
    const a = formatG(x);
    const b = formatG(y);
    return a !== b ? [a, b] : [String(x), String(y)];
  }

  /**
   * @param {import("../core/replay.js").Run} run
   * @param {number} k
   * @param {Edge} e
   */
  function differentGroups(run, k, e) {
    const rootOf = Replay.groupsAt(run, k).rootOf;
    return e.a + ' and ' + e.b + ' are in different groups (roots ' + rootOf[e.a] + ' and ' +
      rootOf[e.b] + ')';
  }

  /**
   * Grades the answer to pop k+1 (k pops done): the learner picked edge
   * `pick` (an edge of graph.edges still queued) and called it `call`
   * ('taken' or 'skipped'). Result:
   *   grade     'right', 'tie' or 'wrong'
   *   edge      'right', 'tie' or 'wrong': the pick alone
   *   callRight the call was right for the picked edge
   *   closes    the picked edge would close a cycle (so it would be skipped)
   *   path      the chosen edges between its ends, or null
   *   heapIndex where the picked edge sits in the heap before this pop
   *   program   the replay's step for this pop
   *   head      the grade's name (GRADE_NAMES) as a heading, and for a
   *             wrong answer what was wrong: the edge, the call or both
   *   hint      for a wrong answer, what to look at again, without giving
   *             the answer away ('' otherwise)
   *   reasons   the sentences that say why, one for the edge, one for
   *             the call, and what the program did
   *   text      head and reasons in one
   * @param {Graph} graph
   * @param {Run} run
   * @param {number} k
   * @param {Edge} pick
   * @param {string} call
   */
  function grade(graph, run, k, pick, call) {
    const nameOf = (/** @type {Edge} */ e) => edgeName(graph, e);
    const program = run.steps[k];
    const top = program.edge;
    const heap = heapAt(graph, k);
    const heapIndex = heap.findIndex((e) => e.index === pick.index);
    const path = pick.a === pick.b ? { vertices: [pick.a], edges: [] }
      : treePath(run, k, pick.a, pick.b);
    const closes = path !== null;
    const callRight = (call === 'skipped') === closes;
    /** @type {'right' | 'tie' | 'wrong'} */
    const edge = pick.index === top.index ? 'right'
      : pick.weight === top.weight ? 'tie' : 'wrong';
    /** @type {'right' | 'tie' | 'wrong'} */
    const grade = !callRight || edge === 'wrong' ? 'wrong' : edge;

    const parts = [];
    if (edge === 'right') {
      parts.push('The heap gives ' + nameOf(top) + ' next: it is at the top.');
    } else if (edge === 'tie' && samePair(pick, top)) {
      parts.push(nameOf(pick) + ' is another copy of the pair ' + pick.a + '\u2013' + pick.b +
        ', exactly as heavy as the heap\u2019s next pop, ' + nameOf(top) + ', but the heap ' +
        'gives that copy first. ' + tieReason(graph, k, heap, top, pick));
    } else if (edge === 'tie') {
      parts.push(nameOf(pick) + ' weighs ' + pick.label + ', exactly as much as the ' +
        'heap\u2019s next pop, ' + nameOf(top) + ', but the heap gives that one first. ' +
        tieReason(graph, k, heap, top, pick));
    } else if (pick.weight > top.weight) {
      const [lighter, heavier] = weightTexts(top.weight, pick.weight);
      parts.push(nameOf(pick) + ' is not the lightest edge left: ' + nameOf(top) +
        ' weighs ' + lighter + ', less than ' + heavier + ', and is still queued, so the ' +
        'heap gives it first.' + (lighter === formatG(top.weight) ? ''
        : ' Their labels look equal because they show six digits only.'));
    } else {
      parts.push('The heap gives ' + nameOf(top) + ' next: it is at the top, and ' +
        nameOf(pick) + ' is at index ' + heapIndex + '.');
    }

    const fate = closes
      ? cycleText(graph, pick, path) + '. It would be skipped.'
      : differentGroups(run, k, pick) + ', so ' + nameOf(pick) +
        ' closes no cycle. It would be taken.';
    parts.push((callRight ? 'Your call \u201c' + call + '\u201d is right: '
      : 'Your call \u201c' + call + '\u201d is wrong: ') + fate);

    if (grade === 'tie' && !closes && samePair(pick, top)) {
      parts.push('Taking ' + nameOf(pick) + ' first would give the same tree: the same pair, ' +
        'of the same weight, in the place of ' + nameOf(top) + '.');
    } else if (grade === 'tie' && !closes) {
      parts.push('Taking yours first would also give a minimum spanning tree of the same ' +
        'total weight; only the order, and perhaps the tree, would differ from the program\u2019s.');
    }
    if (edge !== 'right') {
      parts.push('The program popped ' + nameOf(top) + ': ' + Replay.verdictText(program) + '.');
    }
    return { grade, edge, callRight, closes, path: closes ? path : null, heapIndex, program,
      head: headText(edge, callRight), hint: hintText(graph, pick, call, edge, callRight),
      reasons: parts, text: headText(edge, callRight) + ' ' + parts.join(' ') };
  }

  /*
   * The names of the grades, the same in the verdicts, the list of answers
   * and the score: a tie is an edge as heavy as the heap's next pop, with
   * the right call for it, that the heap does not give first.
   */
  const GRADE_NAMES = Object.freeze({
    right: 'right', tie: 'tie (right weight, other edge)', wrong: 'wrong' });

  /* The heading of a verdict: the grade's name, and what a wrong answer got wrong. */
  /**
   * @param {string} edge
   * @param {boolean} callRight
   */
  function headText(edge, callRight) {
    if (callRight && edge === 'right') return 'Right.';
    if (callRight && edge === 'tie') return 'Tie: right weight, other edge.';
    if (edge === 'right') return 'Wrong: the right edge, but the wrong call.';
    if (edge === 'tie') return 'Wrong: a tie (right weight, other edge), but the wrong call.';
    return callRight ? 'Wrong: not the edge the heap gives next.'
      : 'Wrong: not the edge the heap gives next, and the wrong call for it.';
  }

  // What to look at again after a wrong answer, without the answer.
  /**
   * @param {Graph} graph
   * @param {Edge} pick
   * @param {string} call
   * @param {string} edge
   * @param {boolean} callRight
   */
  function hintText(graph, pick, call, edge, callRight) {
    const hints = [];
    if (edge === 'wrong') {
      hints.push('An edge lighter than ' + edgeName(graph, pick) + ' is still in the heap.');
    }
    if (!callRight) {
      hints.push('For ' + edgeName(graph, pick) + ', \u201c' + call + '\u201d is not right: are ' +
        'its ends already joined by the edges chosen so far?');
    }
    return hints.join(' ');
  }

  /**
   * Counts of graded answers, one per pop, by the first try: { right,
   * ties, wrong, answered, mended (wrong at first, right or a tie on a
   * later try: an answer's `later` is the grade of its last try) }.
   * @param {Array<{ grade: string, later?: string | null }>} answers
   */
  function score(answers) {
    const s = { right: 0, ties: 0, wrong: 0, answered: answers.length, mended: 0 };
    for (const a of answers) {
      if (a.grade === 'right') s.right++;
      else if (a.grade === 'tie') s.ties++;
      else s.wrong++;
      if (a.grade === 'wrong' && a.later && a.later !== 'wrong') s.mended++;
    }
    return s;
  }

  /**
   * @param {ReturnType<typeof score>} s
   * @param {number} [total]
   */
  function scoreText(s, total) {
    const of = total === undefined ? '' : ' of ' + total + (total === 1 ? ' pop' : ' pops');
    const ties = s.ties === 1 ? GRADE_NAMES.tie : GRADE_NAMES.tie.replace(/^tie/, 'ties');
    return s.right + ' ' + GRADE_NAMES.right + ', ' + s.ties + ' ' + ties + ', ' + s.wrong + ' ' +
      GRADE_NAMES.wrong + (of ? ', ' + s.answered + ' answered' + of : '') +
      (s.mended > 0 ? '; ' + (s.mended === 1 ? '1 wrong answer' : s.mended + ' wrong answers') +
        ' put right on another try' : '') + '.';
  }

  /* What the practice says once every pop is answered: what the run built. */
  /** @param {Run} run */
  function finalText(run) {
    const count = run.chosen.length;
    const total = count === 0 ? 0 : run.steps[run.steps.length - 1].total;
    const edges = count + (count === 1 ? ' edge' : ' edges');
    return count === run.treeSize
      ? 'Finished: the tree is complete, ' + edges + ' of total weight ' + formatG(total) + '.'
      : 'Finished: the graph is not connected; the ' + edges + ' chosen form a spanning forest ' +
        'of total weight ' + formatG(total) + '.';
  }

  /* What the learner is asked before pop k+1. */
  /**
   * @param {Run} run
   * @param {number} k
   */
  function promptText(run, k) {
    if (run.steps.length === 0) return 'The heap is empty: there is nothing to practise on.';
    if (k >= run.steps.length) return 'Done: every pop of the heap is answered.';
    return 'Pop ' + (k + 1) + ' of ' + run.steps.length + ': which edge does the heap ' +
      'give next, and is it taken or skipped?';
  }

  /* Why a graph that was asked to be practised on cannot be. */
  /** @param {Graph} graph */
  function cannotPractiseText(graph) {
    return 'This graph is ' + (graph.directed ? 'directed' : 'not replayed') + ', and the ' +
      'tree builder is replayed, and practised on, only for undirected graphs.';
  }

  return { heapAt, choices, pickable, grade, score, scoreText, promptText, cannotPractiseText,
    edgeName, choiceText, finePrintText, finalText, GRADE_NAMES };
});

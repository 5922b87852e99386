// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/*
 * The tree builder's loop as short pseudocode, and what each replay step
 * did in it: the line it stopped at, the values of v, w, their roots, the
 * count and the total, and the union-find's part told in sentences.
 *
 * The lines follow the program's own selection loop one for one, so a
 * learner reading them reads what the program runs. Every text here comes
 * from the replay's record of the run (replay.js): the lookups each step's
 * union-find made and what its unify returned.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Code) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/numbers.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Code = factory(root.Kruskal.Numbers, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/numbers.js')} */ Numbers,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const formatG = Numbers.formatG;
  const { edgeForm, plural } = Text;

  /*
   * The loop, one entry per line: id (what the steps name it by), depth
   * (indentation, in levels), code and an optional comment. No-break
   * spaces keep "V - 1" and "count + 1" whole on a narrow screen. The program
   * fills the queue newest edge first, then pops until it has V-1 edges or
   * the queue is empty; a popped edge is kept when its ends are not yet
   * connected, and popped either way.
   */
  const LINES = Object.freeze([
    { id: 'start', depth: 0, code: 'count \u2190 0' },
    { id: 'push', depth: 0, code: 'for each edge e, newest first: pq.push(e)' },
    { id: 'while', depth: 0, code: 'while pq is not empty and count < V\u00a0\u2212\u00a01:' },
    { id: 'top', depth: 1, code: 'e \u2190 pq.top()' },
    { id: 'ends', depth: 1, code: 'v \u2190 e.either();  w \u2190 e.other(v)' },
    { id: 'test', depth: 1, code: 'if not uf.isConnected(v, w):',
      comment: 'true when v and w are in different groups' },
    { id: 'unify', depth: 2, code: 'uf.unify(v, w)' },
    { id: 'keep', depth: 2, code: 'tree[count] \u2190 e;  count \u2190 count\u00a0+\u00a01' },
    { id: 'pop', depth: 1, code: 'pq.pop()' },
  ].map((line) => Object.freeze(line)));

  // The lines one pass of the loop runs, for a kept and a skipped edge.
  const PASS_KEPT = ['while', 'top', 'ends', 'test', 'unify', 'keep', 'pop'];
  const PASS_SKIPPED = ['while', 'top', 'ends', 'test', 'pop'];

  // "5", "5 and 7", "5, 7 and 9".
  /** @param {Array<string | number>} items */
  function list(items) {
    if (items.length <= 1) return items.join('');
    return items.slice(0, -1).join(', ') + ' and ' + items[items.length - 1];
  }

  /**
   * One lookup of the union-find, as a sentence: the links it followed and
   * the elements it pointed straight at the root.
   * @param {import('../core/replay.js').Lookup} lookup
   */
  function lookupText(lookup) {
    const head = 'getGroup(' + lookup.of + ') ';
    if (lookup.path.length === 1) return head + 'finds ' + lookup.of + ' is a root.';
    const walk = 'follows ' + lookup.path.join(' \u2192 ') + ' to the root ' + lookup.root;
    if (lookup.repointed.length === 0) {
      return head + walk + '; ' + lookup.of + ' already points at it.';
    }
    return head + walk + ' and re-points ' + list(lookup.repointed) + ' at ' +
      lookup.root + '.';
  }

  /**
   * The merge, with the sizes that decided it: the smaller group's root
   * goes under the larger's; on equal sizes the first argument's root
   * stays the root.
   * @param {import('../core/replay.js').Merge} merge
   */
  function mergeText(merge) {
    const { rootA, rootB, sizeA, sizeB, root, attached } = merge;
    const groups = (/** @type {number} */ n) => 'a group of ' + plural(n, 'vertex', 'vertices');
    const why = sizeA === sizeB
      ? 'The roots ' + rootA + ' and ' + rootB + ' both have ' + groups(sizeA) +
        ': on equal sizes the first argument\u2019s root stays the root'
      : 'The root ' + rootA + ' has ' + groups(sizeA) + ', the root ' + rootB + ' ' +
        groups(sizeB) + ': the smaller group\u2019s root goes under the larger\u2019s';
    return why + ', so ' + attached + ' goes under ' + root + ', whose group now has ' +
      (sizeA + sizeB) + ' vertices.';
  }

  // The sentences for the lookups that unify repeats. Right after
  // isConnected every element it looked up points at its root, so they
  // usually change nothing; then one sentence says so.
  /**
   * @param {number} a
   * @param {number} b
   * @param {import('../core/replay.js').Lookup[]} lookups
   */
  function unifyLookupsText(a, b, lookups) {
    if (lookups.every((l) => l.repointed.length === 0) && lookups.length === 2) {
      return ['unify(' + a + ', ' + b + ') looks both up again and finds the roots ' +
        lookups[0].root + ' and ' + lookups[1].root + ', with nothing left to re-point.'];
    }
    return lookups.map(lookupText);
  }

  // How many edges were kept in the first k pops.
  /**
   * @param {Run} run
   * @param {number} k
   */
  function countAt(run, k) {
    let n = 0;
    for (let i = 0; i < k; i++) if (run.steps[i].chosen) n++;
    return n;
  }

  // Why the loop ends after the last pop, or null when it goes on.
  /**
   * @param {Run} run
   * @param {number} k
   * @param {number} count
   */
  function endText(run, k, count) {
    if (k < run.steps.length) return null;
    if (count >= run.treeSize) {
      const left = run.unexamined.length;
      return 'Back at the while: count = ' + count + ' = V \u2212 1, so the loop ends' +
        (left > 0 ? '; the ' + plural(left, 'edge') + ' left in pq ' +
          (left === 1 ? 'is' : 'are') + ' never examined.' : '.');
    }
    return 'Back at the while: pq is empty, so the loop ends with count = ' + count +
      ', short of V \u2212 1 = ' + run.treeSize + ': the graph is not connected.';
  }

  /**
   * The comment on the test line after a pop: which way it went, and why.
   * @param {Step} s
   */
  function testComment(s) {
    const v = s.edge.a;
    const w = s.edge.b;
    const rootV = s.lookups[0].root;
    const rootW = s.lookups[1].root;
    if (s.chosen) {
      return 'true: the roots ' + rootV + ' and ' + rootW + ' differ, so ' + v + '\u2013' + w +
        ' closes no cycle and is kept';
    }
    if (v === w) return 'false: v = w, a self-loop closes a cycle by itself, so it is skipped';
    return 'false: ' + v + ' and ' + w + ' share the root ' + rootV + ', so ' + v + '\u2013' + w +
      ' would close a cycle and is skipped';
  }

  /**
   * What the code panel shows after `k` pops (0 <= k <= steps) of `run`, a
   * result of Kruskal.Replay.replay:
   *   current   the id of the line where the step ended: the filling of the
   *             queue at step 0, pq.pop() after each pop, and the while's
   *             test after the last pop, where the loop ends
   *   ran       the ids of the lines this step ran (the while's test twice
   *             at the last step: at the start of the pass and at its end)
   *   comments  { id: text } for the lines whose comment this step sets:
   *             the test's says which way it went
   *   values    [{ name, value }] as texts: e, v, w, their roots, count,
   *             V - 1 and the total
   *   unionFind the union-find's part, as sentences
   *   end       why the loop ends here, or null
   * @param {Run} run
   * @param {number} k
   */
  function codeStep(run, k) {
    const V = run.vertexCount;
    const treeSize = String(V - 1);
    if (k === 0) {
      let start;
      if (V <= 0) start = 'The union-find is empty: the graph has no vertex.';
      else if (V === 1) start = 'The union-find holds one group: vertex 0, its own root.';
      else {
        start = 'The union-find holds ' + V + ' groups of one vertex each: every vertex ' +
          'is its own root.';
      }
      const unionFind = [start];
      let end = null;
      if (run.steps.length === 0) {
        end = run.treeSize <= 0
          ? 'The while does not run: count = 0 is not below V \u2212 1 = ' + treeSize + '.'
          : 'The while does not run: pq is empty.';
      }
      return {
        current: 'push', ran: ['start', 'push'], comments: {},
        values: [
          { name: 'V', value: String(V) },
          { name: 'pushed', value: plural(run.pushed, 'edge') },
          { name: 'count', value: '0' },
          { name: 'V \u2212 1', value: treeSize },
          { name: 'total', value: '0' },
        ],
        unionFind, end,
      };
    }
    const s = run.steps[k - 1];
    const v = s.edge.a;
    const w = s.edge.b;
    const [lookV, lookW] = s.lookups;
    const count = countAt(run, k);
    const unionFind = [
      'isConnected(' + v + ', ' + w + ') looks up ' + v + ' and then ' + w + '.',
      lookupText(lookV), lookupText(lookW),
    ];
    if (s.chosen) {
      unionFind.push('The roots ' + lookV.root + ' and ' + lookW.root + ' differ, so ' +
        v + '\u2013' + w + ' closes no cycle: the edge is kept.');
      unionFind.push(...unifyLookupsText(v, w, s.lookups.slice(2)));
      // A kept edge's step has its merge.
      unionFind.push(mergeText(/** @type {import('../core/replay.js').Merge} */ (s.merge)));
    } else if (v === w) {
      unionFind.push('v and w are the same vertex, so isConnected is true: a ' +
        'self-loop is a cycle by itself, and the edge is skipped.');
    } else {
      unionFind.push('Both have the root ' + lookV.root + ': ' + v + ' and ' + w +
        ' are already connected, so ' + v + '\u2013' + w + ' would close a cycle; ' +
        'the edge is skipped.');
    }
    const end = endText(run, k, count);
    return {
      current: end ? 'while' : 'pop',
      ran: s.chosen ? PASS_KEPT : PASS_SKIPPED,
      comments: { test: testComment(s) },
      values: [
        { name: 'e', value: edgeForm(s.edge) },
        { name: 'v', value: String(v) },
        { name: 'w', value: String(w) },
        { name: 'root of v', value: String(lookV.root) },
        { name: 'root of w', value: String(lookW.root) },
        { name: 'count', value: String(count) },
        { name: 'V \u2212 1', value: treeSize },
        { name: 'total', value: formatG(s.total) },
      ],
      unionFind,
      end,
    };
  }

  // What the total beside the loop is: the program adds the kept weights
  // after the loop, in order of choice; the replay adds them as it keeps
  // them, in the same order, so the sums are the same double.
  const TOTAL_NOTE = 'total: the weights of tree[0 \u2026 count \u2212 1] added in the ' +
    'order they were kept, as the program adds them after the loop.';

  return { LINES, TOTAL_NOTE, codeStep, mergeText };
});

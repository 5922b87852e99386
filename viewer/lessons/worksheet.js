// @ts-check
/*
 * The worksheet and its answer key, for paper: the graph, its edges as the
 * program lists them, and a table of the tree builder's pops to fill in
 * (pop, edge, taken or skipped, the groups after it). The key fills the
 * table in from the replay, and adds the heap's array once every edge is
 * pushed and the program's "Total weight = " line. What the page prints is
 * made here; panels/sheet.js lays it out.
 * Nothing here touches the page: the browser loads it as a classic script
 * (a global, self.Kruskal.Worksheet) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/numbers.js'), require('../core/text.js'),
      require('../core/replay.js'), require('./heap.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Worksheet = factory(root.Kruskal.Numbers, root.Kruskal.Text, root.Kruskal.Replay,
      root.Kruskal.Heap);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/numbers.js')} */ Numbers,
  /** @type {typeof import('../core/text.js')} */ Text,
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('./heap.js')} */ HeapTrace) {
  'use strict';

  /** @typedef {import('../core/links.js').Graph} Graph */
  /** @typedef {import('../core/replay.js').Run} Run */
  /**
   * @typedef {{ pop: number, edge: string, verdict: string, groups: string }} Row
   * @typedef {{ kind: 'worksheet' | 'key', heading: string, about: string, edges: string[],
   *   rows: Row[], heap: string[], total: string, end: string, columns: string[] }} Sheet
   */

  const COLUMNS = ['Pop', 'Edge', 'Taken or skipped', 'Groups after it'];
  // The most edges a sheet takes: two pages of paper.
  const MAX_EDGES = 50;

  /*
   * The groups after pop k in words: those of two or more vertices, each as
   * its members in braces; "none yet" before any merge.
   */
  /**
   * @param {Run} run
   * @param {number} k
   * @returns {string}
   */
  function groupsText(run, k) {
    const groups = Replay.groupsAt(run, k).groups.filter((g) => g.size > 1);
    if (groups.length === 0) return 'none yet';
    return groups.map((g) => '{' + g.members.join(' ') + '}').join(' ');
  }

  /**
   * The sheet for `graph` (as links.js reads it), undirected: `key` fills
   * in the answers. `title` and `about` are the exercise's own, if it has
   * them.
   * @param {Graph} graph
   * @param {{ key: boolean, title?: string, about?: string }} options
   * @returns {Sheet}
   */
  function sheet(graph, options) {
    const run = Replay.replay(graph);
    const key = !!options.key;
    const all = graph.edges.concat(graph.skipped || []).slice().sort((x, y) => x.index - y.index);
    const name = options.title || 'A graph of ' + Text.plural(graph.vertexCount, 'vertex', 'vertices') +
      ' and ' + Text.plural(all.length, 'edge');
    // The worksheet has a row for every edge the heap holds, so that it
    // does not tell when the tree is complete; the key has the pops made.
    const rows = key
      ? run.steps.map((s, i) => ({ pop: i + 1, edge: Text.edgeForm(s.edge),
        verdict: s.chosen ? 'chosen' : 'skipped', groups: groupsText(run, i + 1) }))
      : graph.edges.map((e, i) => ({ pop: i + 1, edge: '', verdict: '', groups: '' }));
    /** @type {string[]} */
    let heap = [];
    let total = '';
    let end = '';
    if (key) {
      const t = HeapTrace.trace(graph.edges);
      heap = t.arrayBefore(t.pushes).map((e, slot) => slot + ': ' + Text.edgeForm(e));
      let sum = 0;
      for (const e of run.chosen) sum += e.weight;
      total = 'Total weight = ' + Numbers.formatG(sum);
      const left = graph.edges.length - run.steps.length;
      if (left > 0) {
        end = 'The tree is complete after pop ' + run.steps.length + ': ' +
          Text.plural(left, 'edge') + (left === 1 ? ' stays' : ' stay') + ' in the heap, never popped.';
      }
    }
    return {
      kind: key ? 'key' : 'worksheet',
      heading: (key ? 'Answer key: ' : 'Worksheet: ') + name,
      about: options.about || (key ? 'Every pop of the edge heap, in order, as the program makes it.'
        : 'Run Kruskal\u2019s method by hand: pop the edges from the heap lightest first (the heap ' +
          'decides between equal weights), and for each pop write the edge, whether it is taken or ' +
          'skipped, and the groups of the union-find after it.'),
      edges: all.map(Text.edgeForm),
      rows,
      heap,
      total,
      end,
      columns: COLUMNS
    };
  }

  return { sheet, MAX_EDGES };
});

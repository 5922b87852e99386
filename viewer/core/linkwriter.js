// @ts-check
/*
 * Writing the links that kruskal prints: a graph link's query, a tree
 * link's value in a fragment, and the escaping that keeps them readable in
 * an address. links.js reads what these write.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.LinkWriter) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.LinkWriter = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  // Keeps a value readable in an address: only the characters that would
  // break it are escaped (none of those the program prints).
  /** @param {string} value */
  function encodeValue(value) {
    return value.replace(/[^-0-9A-Za-z.,+_~]/g, (c) => encodeURIComponent(c));
  }

  /**
   * The query of the graph link: what the program prints after "?".
   * @param {{ directed: boolean, value: string }} graph
   */
  function graphQuery(graph) {
    return (graph.directed ? 'd' : 'u') + '&w&graph=' + encodeValue(graph.value);
  }

  /**
   * The tree link's fragment, without its "#".
   * @param {{ value: string }} tree
   */
  function treeFragment(tree) {
    return 'tree=' + encodeValue(tree.value);
  }

  return { encodeValue, graphQuery, treeFragment };
});

// @ts-check
/*
 * The table of the graph's edges, in the order of the link, with the tree's
 * marked. A panel of the page (see page.js). A long table is built as it
 * is scrolled into view, a chunk at a time, so that opening a large graph
 * does not wait for thousands of rows nobody has looked at yet.
 */
window.Kruskal.Page.definePanel('edges', '#edges', function create(host, page) {
  'use strict';
  const $ = page.within(host);
  const FIRST_ROWS = 200;
  const CHUNK_ROWS = 500;
  /** @type {IntersectionObserver | null} */
  let observer = null;

  /**
   * @param {import('../core/links.js').Edge} e
   * @param {Shown['treeEdgeIndexes']} treeEdgeIndexes
   * @param {boolean} withTree
   */
  function row(e, treeEdgeIndexes, withTree) {
    const inTree = !!treeEdgeIndexes[e.index];
    return page.tableRow([String(e.index + 1), String(e.a), String(e.b), e.label,
      withTree ? (inTree ? 'yes' : '') : '\u2013'], inTree ? 'tree' : '');
  }

  function stopObserving() {
    if (observer) observer.disconnect();
    observer = null;
  }

  /**
   * @param {Graph} graph
   * @param {Shown['treeEdgeIndexes']} treeEdgeIndexes
   * @param {boolean} withTree
   */
  function fillEdgeTable(graph, treeEdgeIndexes, withTree) {
    const body = $('edges', HTMLTableElement).tBodies[0];
    const edges = graph.edges;
    let done = 0;
    // The rows are built here, so the body holds one by the time this asks.
    const lastRow = () => /** @type {Element} */ (body.lastElementChild);
    /** @param {number} n */
    function more(n) {
      const frag = document.createDocumentFragment();
      const end = Math.min(edges.length, done + n);
      for (; done < end; done++) frag.appendChild(row(edges[done], treeEdgeIndexes, withTree));
      body.appendChild(frag);
    }
    more(FIRST_ROWS);
    if (done === edges.length || typeof IntersectionObserver !== 'function') {
      more(edges.length);
      return;
    }
    // The last row built so far, coming near the window, asks for more.
    const watch = new IntersectionObserver((entries) => {
      if (!entries.some((en) => en.isIntersecting)) return;
      watch.unobserve(lastRow());
      more(CHUNK_ROWS);
      if (done < edges.length) watch.observe(lastRow());
      else stopObserving();
    }, { rootMargin: '800px 0px' });
    observer = watch;
    watch.observe(lastRow());
  }

  return {
    onGraph(ctx) { fillEdgeTable(ctx.graph, ctx.treeEdgeIndexes, !!ctx.tree); },
    onClear() {
      stopObserving();
      $('edges', HTMLTableElement).tBodies[0].textContent = '';
    },
    // Empties what it filled: the parts are the page's.
    destroy() { this.onClear(); }
  };
});

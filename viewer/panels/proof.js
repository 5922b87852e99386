// @ts-check
/*
 * Why the tree is minimum: how many minimum spanning trees the graph has
 * (#mst-count, its digits counted a slice at a time so that a large graph
 * does not stop the page), and at each step the cut that the chosen edge
 * is lightest across, or the cycle in which the skipped edge is heaviest,
 * marked in the drawing while the panel shows. On a small graph with
 * several minimum trees the learner steps through them, and the page says
 * which one the heap's order picks and why. The texts come from
 * proof.js and mstcount.js. It shows in the heap's column when
 * page.state.view is 'proof' (the union-find panel's switch, or the
 * narrow screen's views). A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('proof', '#proof-box', function create(host, page) {
  'use strict';
  const Proof = window.Kruskal.Proof;
  const MstCount = window.Kruskal.MstCount;
  const D = window.Kruskal.Drawing;
  // The most minimum trees a learner steps through.
  const MOST_TREES = 24;
  // The most edges marked in the drawing for a cut: beyond it only the
  // sentence names them (marking would hand every plain edge of a large
  // drawing to the drawing library).
  const MOST_MARKED = 300;
  const SLICE_MS = 12;

  /**
   * @param {string} tag
   * @param {Object<string, string>} [attrs]
   * @param {string} [text]
   * @returns {HTMLElement}
   */
  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    const a = attrs || {};
    for (const k in a) e.setAttribute(k, a[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  host.textContent = '';
  const box = el('section', { id: 'proof', class: 'proof-panel', 'aria-labelledby': 'proof-title' });
  box.appendChild(el('h2', { id: 'proof-title', class: 'proof-title' }, 'Why the tree is minimum'));
  const count = el('div', { id: 'mst-count', class: 'mst-count' });
  const countText = el('p', { id: 'mst-count-text', class: 'mst-count-text', 'aria-live': 'polite' });
  const digitsBox = /** @type {HTMLDetailsElement} */ (el('details', { id: 'mst-digits-box', hidden: '' }));
  const digitsSummary = el('summary', {}, 'All the digits');
  const digits = el('p', { id: 'mst-digits', class: 'mst-digits' });
  digitsBox.append(digitsSummary, digits);
  count.append(countText, digitsBox);
  const stepTitle = el('h3', { id: 'proof-step-title' }, 'At this step');
  const text = el('p', { id: 'proof-text', class: 'proof-text', 'aria-live': 'polite' });
  const markBar = el('p', { class: 'proof-mark-bar' });
  const markToggle = el('button', { id: 'proof-mark', type: 'button', 'aria-pressed': 'true' },
    'Mark the cut or the cycle in the drawing');
  markBar.appendChild(markToggle);
  const marks = el('p', { id: 'proof-key', class: 'proof-key' });
  const treesBox = el('div', { id: 'mst-trees', class: 'mst-trees', hidden: '' });
  treesBox.appendChild(el('h3', { id: 'mst-trees-title' }, 'The minimum trees'));
  const treeBar = el('div', { class: 'controls', role: 'group', 'aria-labelledby': 'mst-trees-title' });
  const treePrev = /** @type {HTMLButtonElement} */ (el('button', { id: 'mst-tree-prev', type: 'button' },
    '\u2039 Tree'));
  const treeN = el('span', { id: 'mst-tree-n', class: 'mst-tree-n' });
  const treeNext = /** @type {HTMLButtonElement} */ (el('button', { id: 'mst-tree-next', type: 'button' },
    'Tree \u203A'));
  const treeShow = el('button', { id: 'mst-tree-show', type: 'button', 'aria-pressed': 'false' },
    'Mark this tree in the drawing');
  treeBar.append(treePrev, treeN, treeNext, treeShow);
  const treeText = el('p', { id: 'mst-tree-text', class: 'mst-tree-text', 'aria-live': 'polite' });
  treesBox.append(treeBar, treeText);
  box.append(count, stepTitle, text, markBar, marks, treesBox);
  host.appendChild(box);

  /** @type {Replayed | null} */
  let ctx = null;
  /** @type {ReturnType<typeof MstCount.count> | null} */
  let result = null;   // MstCount.count's, once counted
  /** @type {ReturnType<typeof setTimeout> | null} */
  let counting = null; // the timer of the count's next slice
  /** @type {ReturnType<typeof Proof.trees> | null} */
  let trees = null;    // Proof.trees, for a small graph with several minimum trees
  let tree = 0;
  let showTree = false;
  /** @type {cytoscape.Collection | null} */
  let marked = null;   // the cytoscape elements marked, or null

  /**
   * The graph shown, where only a shown replay leads: the count runs only
   * while its graph is shown (clear() stops it), and render() checks first.
   * @returns {Replayed}
   */
  function shown() {
    return /** @type {Replayed} */ (ctx);
  }
  // The step's cut or cycle is marked in the drawing once the panel has
  // shown for this graph, and stays marked from one step and one view to
  // the next (on a narrow screen the drawing is another view) until the
  // learner turns it off.
  let markOn = true;
  let seen = false;

  function shows() {
    return !host.hidden && page.state.view === 'proof' && !page.state.practising &&
      box.getClientRects().length > 0;
  }

  // Whether the drawing carries the marks.
  function marking() {
    if (shows()) seen = true;
    return seen && !page.state.practising && (markOn || (trees !== null && showTree));
  }

  function startCount() {
    const graph = shown().graph;
    const steps = MstCount.countSteps(graph);
    countText.textContent = 'Counting the minimum spanning trees\u2026';
    const slice = () => {
      counting = null;
      const until = Date.now() + SLICE_MS;
      let r = steps.next();
      while (!r.done && Date.now() < until) r = steps.next();
      if (!r.done) {
        const v = /** @type {{ done: number, total: number }} */ (r.value);
        countText.textContent = 'Counting the minimum spanning trees\u2026 ' +
          Math.floor(100 * v.done / Math.max(1, v.total)) + '%';
        counting = setTimeout(slice, 0);
        return;
      }
      result = r.value;
      showCount();
    };
    counting = setTimeout(slice, 0);
  }

  function showCount() {
    const ctx = shown();
    // Shown once the count is done, which sets it.
    const counted = /** @type {ReturnType<typeof MstCount.count>} */ (result);
    const t = Proof.countText(counted, ctx.run.chosen.length === ctx.run.treeSize);
    countText.textContent = t.text;
    digitsBox.hidden = t.full === '';
    digitsSummary.textContent = 'All ' + t.full.length + ' digits';
    digits.textContent = t.full;
    count.dataset.count = counted.nan ? '' : counted.count.toString();
    trees = counted.count > 1n && counted.count <= BigInt(MOST_TREES)
      ? Proof.trees(ctx.run, ctx.graph, MOST_TREES) : null;
    tree = trees && trees.heap >= 0 ? trees.heap : 0;
    treesBox.hidden = !trees;
    render();
  }

  function unmark() {
    if (!marked) return;
    marked.removeClass('proof-side proof-cross proof-cycle proof-tree');
    marked = null;
  }

  /** @param {cytoscape.Core} cy */
  function addStyles(cy) {
    const focus = D.colours().focus;
    cy.style()
      .selector('edge.proof-cross').style({ 'underlay-color': focus, 'underlay-opacity': 0.45,
        'underlay-padding': 7, 'underlay-shape': 'rectangle', 'z-index': 30 })
      .selector('edge.proof-cycle, edge.proof-tree').style({ 'underlay-color': focus,
        'underlay-opacity': 0.55, 'underlay-padding': 9, 'font-weight': 'bold', 'z-index': 30 })
      .selector('node.proof-side').style({ 'outline-width': 4, 'outline-color': focus,
        'outline-offset': 3, 'outline-opacity': 1, 'outline-style': 'dashed', 'z-index': 30 })
      .update();
  }

  // Marks graph edges whose ends and weight are those of `edges` (their
  // copies too) with `cls`.
  /**
   * @param {cytoscape.Core} cy
   * @param {{ a: number, b: number, weight: number }[]} edges
   * @param {string} cls
   */
  function markEdges(cy, edges, cls) {
    const keys = new Set(edges.map((e) => Math.min(e.a, e.b) + ',' + Math.max(e.a, e.b) + ',' + e.weight));
    for (const e of shown().graph.edges) {
      if (keys.has(Math.min(e.a, e.b) + ',' + Math.max(e.a, e.b) + ',' + e.weight)) {
        const x = D.edge(cy, e.index);
        x.addClass(cls);
        marked = marked ? marked.union(x) : x;
      }
    }
  }

  function render() {
    if (!ctx || !ctx.run) return;
    const cy = ctx.cy;
    // Hidden and marking nothing, the panel does no work: a view shown
    // again renders.
    if (!marking()) {
      if (cy && marked) cy.batch(unmark);
      marks.textContent = '';
      if (!shows()) return;
    }
    const proof = Proof.proofAt(ctx.run, ctx.graph, ctx.step);
    text.textContent = proof ? proof.text
      : 'Step through the replay: at each chosen edge this shows the cut it is lightest across, ' +
        'and at each skipped edge the cycle in which it is heaviest.';
    stepTitle.textContent = ctx.step > 0 ? 'At step ' + ctx.step : 'At this step';
    if (trees) {
      treeN.textContent = 'Tree ' + (tree + 1) + ' of ' + trees.forests.length;
      treeText.textContent = Proof.treeText(ctx.run, trees, tree);
      treePrev.disabled = tree === 0;
      treeNext.disabled = tree === trees.forests.length - 1;
      treeShow.setAttribute('aria-pressed', String(showTree));
    }
    markToggle.setAttribute('aria-pressed', String(markOn));
    // What is on show, for the browser tests: the step, and whether the count is done.
    box.dataset.shown = ctx.step + ':' + (result ? 'counted' : 'counting');
    if (!cy) return;
    cy.batch(() => {
      unmark();
      if (!marking()) {
        marks.textContent = '';
        return;
      }
      if (trees && showTree) {
        markEdges(cy, trees.forests[tree], 'proof-tree');
        marks.textContent = 'In the drawing: the edges of tree ' + (tree + 1) + ' have a wide shade.';
      } else if (!markOn) {
        marks.textContent = '';
      } else if (proof && proof.kind === 'cut' && proof.crossing.length <= MOST_MARKED) {
        for (const v of proof.side) {
          const n = cy.getElementById('v' + v);
          n.addClass('proof-side');
          marked = marked ? marked.union(n) : n;
        }
        markEdges(cy, proof.crossing, 'proof-cross');
        marks.textContent = 'In the drawing: the group\u2019s vertices have a dashed ring, the edges ' +
          'across the cut a square shade.';
      } else if (proof && proof.kind === 'cycle') {
        markEdges(cy, proof.edges.concat([proof.edge]), 'proof-cycle');
        marks.textContent = 'In the drawing: the cycle\u2019s edges have a wide shade.';
      } else {
        marks.textContent = '';
      }
    });
  }

  const events = page.listeners();
  events.on(treePrev, 'click', () => {
    tree = Math.max(0, tree - 1);
    render();
  });
  events.on(treeNext, 'click', () => {
    if (trees) tree = Math.min(trees.forests.length - 1, tree + 1);
    render();
  });
  events.on(markToggle, 'click', () => {
    markOn = !markOn;
    render();
  });
  events.on(treeShow, 'click', () => {
    showTree = !showTree;
    render();
  });

  function clear() {
    if (counting !== null) clearTimeout(counting);
    counting = null;
    unmark();
    ctx = null;
    result = null;
    trees = null;
    showTree = false;
    seen = false;
    countText.textContent = '';
    digits.textContent = '';
    digitsBox.hidden = true;
    treesBox.hidden = true;
    text.textContent = '';
    marks.textContent = '';
    delete count.dataset.count;
  }

  return {
    onGraph(c) {
      clear();
      host.hidden = !c.run;
      if (!c.run) return;
      ctx = /** @type {Replayed} */ (c); // it has a run, as checked
      if (c.cy) addStyles(c.cy);
      startCount();
    },
    onStep() { render(); },
    // Shown again, the panel marks the drawing; a practice takes the marks away.
    onUpdate(state, changes) {
      if ('view' in changes || 'practising' in changes) render();
    },
    onRestyle(c) {
      if (ctx && c.cy) addStyles(c.cy);
    },
    onClear() {
      clear();
      host.hidden = true;
    },
    destroy() {
      events.off();
      clear();
      host.textContent = '';
    }
  };
});

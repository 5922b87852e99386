// @ts-check
/*
 * Following a large graph: "Follow the tree" (key F) fades all but the tree
 * so far and the popped edge, at every step; "Zoom to the popped edge" (key
 * Z) zooms to that edge's ends and the tree edges at them, and follows it
 * step by step until pressed again. What is shown and said comes from
 * lessons/focus.js; the status line says it as text. A graph too
 * dense to read whole says so, and links to its tree alone. A panel of the
 * page (see page.js), offered on graphs of 50 vertices or more.
 */
window.Kruskal.Page.definePanel('focus', '#focus-box', function create(host, page) {
  'use strict';
  const F = window.Kruskal.Focus;
  const D = window.Kruskal.Drawing;
  const events = page.listeners();

  /**
   * @param {string} id
   * @param {string} action  what it does, as the key table names it (its
   *   key is written from there when the panel is mounted)
   */
  function button(id, action) {
    const b = document.createElement('button');
    b.id = id;
    b.type = 'button';
    b.setAttribute('data-key-action', action);
    return b;
  }
  const group = document.createElement('div');
  group.className = 'controls';
  group.setAttribute('role', 'group');
  group.setAttribute('aria-label', 'Following a large graph');
  const follow = button('focus-follow', 'follow');
  const zoom = button('focus-zoom', 'zoom');
  const status = document.createElement('p');
  status.id = 'focus-status';
  status.setAttribute('role', 'status');
  group.append(follow, zoom);
  const dense = document.createElement('p');
  dense.id = 'focus-dense';
  dense.hidden = true;
  const denseText = document.createElement('span');
  const treeAlone = document.createElement('a');
  treeAlone.id = 'focus-tree';
  treeAlone.textContent = 'The tree alone';
  dense.append(denseText, ' ', treeAlone);
  host.append(dense, group, status);

  let on = false;
  let zoomed = false;
  // The drawing's zoom and pan before the zoom went in, to go back to.
  /** @type {{ zoom: number, pan: { x: number, y: number } } | null} */
  let before = null;
  // The step that the status line's sentence names, or null when it names
  // none: once the replay leaves it, the line says the view in words that
  // name no step.
  /** @type {number | null} */
  let saidAt = null;

  /** @param {string} text @param {number | null} step */
  function say(text, step) {
    status.textContent = text;
    saidAt = step;
  }

  /**
   * @param {import('../core/replay.js').Run} run
   * @param {number} k
   */
  function lit(run, k) {
    const v = F.view(run, k);
    return { vertices: v.vertices, edges: v.tree.map((e) => e.index).concat(v.current ? [v.current.index] : []) };
  }

  function showLabels() {
    follow.textContent = F.followLabel(on);
    follow.setAttribute('aria-pressed', on ? 'true' : 'false');
    zoom.textContent = F.zoomLabel(zoomed);
  }

  /** @param {Replayed} ctx */
  function showZoom(ctx) {
    const target = F.zoomTarget(ctx.run, ctx.step);
    if (zoomed && target) D.zoomTo(ctx.cy, target.ends, target.neighbours);
    else if (before) D.zoomTo(ctx.cy, null, null, before);
    return target;
  }

  function toggleFollow() {
    const ctx = page.ctx;
    if (!ctx || !ctx.run) return;
    on = !on;
    D.showFocus(ctx.cy, on ? lit(ctx.run, ctx.step) : null);
    showLabels();
    say(F.followText(on, F.view(ctx.run, ctx.step), ctx.graph.vertexCount), on ? ctx.step : null);
  }

  function toggleZoom() {
    const ctx = page.ctx;
    if (!ctx || !ctx.run) return;
    const asked = !zoomed;
    if (asked) before = { zoom: ctx.cy.zoom(), pan: Object.assign({}, ctx.cy.pan()) };
    zoomed = asked;
    const target = showZoom(/** @type {Replayed} */ (ctx)); // checked above: it has a run
    // At step 0 no edge is popped: the zoom stays off, and says why.
    if (!target) zoomed = false;
    if (!zoomed) before = null;
    showLabels();
    say(F.zoomText(asked, target), asked ? ctx.step : null);
  }

  events.on(follow, 'click', toggleFollow);
  events.on(zoom, 'click', toggleZoom);
  // F and Z from anywhere on the page (keymap.js), while offered.
  const offered = (/** @type {() => void} */ fn) => () => {
    if (host.hidden) return false;
    fn();
    return true;
  };
  const keys = [page.onKey('follow', offered(toggleFollow)), page.onKey('zoom', offered(toggleZoom))];

  function clear() {
    on = false;
    zoomed = false;
    before = null;
    host.hidden = true;
    say('', null);
    dense.hidden = true;
  }

  /**
   * How wide the fitted drawing draws a vertex, in CSS pixels.
   * @param {cytoscape.Core | null} cy
   */
  function vertexPixels(cy) {
    const s = cy && cy.scratch('kruskal');
    const nodes = cy ? cy.nodes() : null;
    return s && nodes && nodes.length > 0 ? nodes[0].width() * s.fitZoom : NaN;
  }

  return {
    onGraph(ctx) {
      clear();
      host.hidden = !ctx.run || !F.offered(ctx.graph.vertexCount);
      showLabels();
      const run = ctx.run;
      const text = run ? F.denseText(ctx.graph.vertexCount, ctx.graph.edges.length, vertexPixels(ctx.cy)) : null;
      dense.hidden = text === null;
      denseText.textContent = text || '';
      if (run && text !== null) {
        // Given as the program's input, the tree is drawn on its own: a link
        // would be joined again with the graph it came from.
        treeAlone.href = '?input=' + encodeURIComponent(F.treeInput(run, ctx.graph.vertexCount));
      }
    },
    // In the drawing's batch: the fading follows the step.
    drawStep(ctx, old, k) {
      if (on) D.showFocus(ctx.cy, lit(ctx.run, k));
    },
    onStep(ctx) {
      if (zoomed) showZoom(ctx);
      if (saidAt !== null && saidAt !== ctx.step) say(F.movedOnText(on, zoomed), null);
    },
    onClear: clear,
    destroy() {
      events.off();
      for (const off of keys) off();
      clear();
      host.textContent = '';
    }
  };
});

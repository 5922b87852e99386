// @ts-check
/*
 * The lab's views on a narrow screen, and the first screen's ways in.
 * A wide window shows the drawing, the code, the pops and groups and the
 * heap side by side; a narrow one shows one of them at a time, chosen with
 * the buttons of #views: the view is page.state.view, which viewer.css
 * reads as body[data-view]. The first screen's buttons hand on to the
 * paste box and the editor. A drawing the reader has not zoomed or panned
 * is fitted again when its box changes size. A panel of the page (see
 * page.js).
 */
window.Kruskal.Page.definePanel('views', 'main', function create(host, page) {
  'use strict';
  const $ = page.within(host);
  const buttons = Array.from(/** @type {NodeListOf<HTMLElement>} */ (
    host.querySelectorAll('#views [data-view]')));
  const events = page.listeners();

  // The view is the page's state, which writes body[data-view]: a write of
  // the attribute here would be undone by the page's next.
  function show(view) {
    page.update({ view });
    for (const b of buttons) b.setAttribute('aria-pressed', String(b.dataset.view === view));
  }

  for (const b of buttons) events.on(b, 'click', () => show(b.dataset.view));
  show('drawing');

  events.on($('intro-paste'), 'click', () => {
    const box = $('paste-text', HTMLTextAreaElement);
    box.scrollIntoView({ block: 'center' });
    box.focus();
  });
  events.on($('intro-draw'), 'click', () => $('edit-start').click());

  // The drawing's box changes size with the layout: another view, another
  // column count, draw mode's tools, practice's answers, a scroll bar.
  let fitted = null; // { cy, zoom, x, y }: the viewport as last fitted
  function remember(cy) {
    const p = cy.pan();
    fitted = { cy, zoom: cy.zoom(), x: p.x, y: p.y };
  }
  function refit() {
    const cy = page.ctx && page.ctx.cy;
    if (!cy || !fitted || fitted.cy !== cy) return;
    const p = cy.pan();
    if (cy.zoom() !== fitted.zoom || p.x !== fitted.x || p.y !== fitted.y) return;
    cy.resize();
    if (cy.width() === 0 || cy.height() === 0 || cy.nodes().length === 0) return;
    window.Kruskal.Drawing.refit(cy);
    remember(cy);
  }
  const resized = typeof ResizeObserver === 'function' ? new ResizeObserver(refit) : null;
  if (resized) resized.observe($('drawing'));

  return {
    onGraph(ctx) { remember(ctx.cy); },
    // A practice has no heap, union-find or proof view (they would tell the
    // answers): the drawing comes back in their place. The union-find's switch sets the view too.
    onUpdate(state, changes) {
      if (state.practising && ['heap', 'uf', 'proof'].indexOf(state.view || '') >= 0) show('drawing');
      else if ('view' in changes) {
        for (const b of buttons) b.setAttribute('aria-pressed', String(b.dataset.view === state.view));
      }
    },
    onClear() { fitted = null; },
    destroy() {
      events.off();
      if (resized) resized.disconnect();
      fitted = null;
      page.update({ view: null });
    }
  };
});

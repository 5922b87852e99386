// @ts-check
/*
 * The lab's views on a narrow screen. A wide window shows the drawing, the
 * code, the pops and groups and the heap side by side; a narrow one shows
 * one of them at a time, chosen with these buttons: the view is
 * page.state.view, which viewer.css reads as body[data-view], and which
 * another panel (the lesson) may set too. A panel of the page (see
 * page.js).
 */
window.Kruskal.Page.definePanel('views', '#views', function create(host, page) {
  'use strict';
  const buttons = Array.from(/** @type {NodeListOf<HTMLElement>} */ (
    host.querySelectorAll('[data-view]')));
  const events = page.listeners();

  /** @param {string | null} view */
  function pressed(view) {
    for (const b of buttons) b.setAttribute('aria-pressed', String(b.dataset.view === view));
  }

  for (const b of buttons) events.on(b, 'click', () => page.update({ view: b.dataset.view }));
  page.update({ view: 'drawing' });
  pressed(page.state.view);

  return {
    // A practice has no heap, union-find or proof view (they would tell the
    // answers): the drawing comes back in their place. The union-find's
    // switch sets the view too.
    onUpdate(state, changes) {
      if (state.practising && ['heap', 'uf', 'proof'].indexOf(state.view || '') >= 0) {
        page.update({ view: 'drawing' });
      } else if ('view' in changes) pressed(state.view);
    },
    parts() {
      return { views: host };
    },
    destroy() {
      events.off();
      page.update({ view: null });
    }
  };
});

// @ts-check
/*
 * The first screen of a page opened with no graph: what the method does,
 * and the ways in (the sample, the paste box, drawing by hand, the first
 * lesson), which ask the panels that do them through the page's state.
 * A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('intro', '#intro', function create(host, page) {
  'use strict';
  const $ = page.within(host);
  const events = page.listeners();
  events.on($('intro-paste'), 'click', () => page.update({ request: { what: 'paste' } }));
  events.on($('intro-draw'), 'click', () => page.update({ request: { what: 'new drawing' } }));
  events.on($('intro-lesson'), 'click', () => page.update({ lesson: true }));
  // The lesson opens the sample graph for itself from here.
  $('intro-lesson').hidden = false;
  return {
    parts() {
      return { 'intro.lesson': $('intro-lesson') };
    },
    destroy() {
      events.off();
      $('intro-lesson').hidden = true;
    }
  };
});

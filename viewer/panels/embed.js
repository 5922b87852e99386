// @ts-check
/*
 * In a frame (&embed): only the drawing, the control bar and the step's
 * sentence show (viewer.css), and this link opens the whole lab on the
 * same graph, in the window above the frame. A panel of the page (see
 * page.js).
 */
window.Kruskal.Page.definePanel('embed', '#embed-box', function create(host, page) {
  'use strict';
  const A = window.Kruskal.Address;
  const open = document.createElement('a');
  open.id = 'embed-open';
  open.textContent = 'Open the whole lab';
  open.target = '_top';
  open.href = '#';
  host.append(open);

  function refresh() {
    const on = page.state.layout === 'embed' && !!page.ctx;
    host.hidden = !on;
    if (!on) return;
    open.href = A.follow(window.location.search + window.location.hash,
      { parts: { embed: false, from: null, to: null } });
  }

  return {
    onGraph: refresh,
    onStep: refresh,
    onUpdate: refresh,
    onClear() {
      host.hidden = true;
    },
    destroy() {
      host.textContent = '';
    }
  };
});

// @ts-check
/*
 * What the page says of the last address or paste: its message (an error,
 * or why nothing is drawn) and what the readers noted on it, from
 * page.state.message and page.state.warnings. A panel of the page (see
 * page.js).
 */
window.Kruskal.Page.definePanel('messages', '#messages', function create(host, page) {
  'use strict';
  const $ = page.within(host);

  /** @param {PageState['message']} message */
  function showMessage(message) {
    const msg = $('message');
    msg.textContent = message ? message.text : '';
    msg.className = message ? (message.error ? 'error' : 'info') : '';
    msg.hidden = !message;
  }

  /** @param {string[]} list */
  function showWarnings(list) {
    const warn = $('warnings');
    warn.textContent = '';
    for (const w of list) warn.appendChild(page.listItem(w));
    warn.hidden = list.length === 0;
  }

  showMessage(page.state.message);
  showWarnings(page.state.warnings);
  return {
    onUpdate(state, changes) {
      if ('message' in changes) showMessage(state.message);
      if ('warnings' in changes) showWarnings(state.warnings);
    },
    destroy() {
      showMessage(null);
      showWarnings([]);
    }
  };
});

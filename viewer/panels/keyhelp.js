// @ts-check
/*
 * The help's list of keys: the key table (keymap.js) as the reader sees it,
 * built from the table itself, so that a key added there is listed here.
 * A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('keyhelp', '#key-help', function create(host, page) {
  'use strict';
  const K = window.Kruskal.KeyMap;

  /**
   * @template {keyof HTMLElementTagNameMap} T
   * @param {T} tag
   * @param {string} [text]
   * @returns {HTMLElementTagNameMap[T]}
   */
  function el(tag, text) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  const summary = el('summary', 'Every key on the page');
  const table = el('table');
  table.className = 'key-table';
  const head = el('thead');
  const top = el('tr');
  for (const name of ['keys', 'what it does', 'when']) {
    const th = el('th', name);
    th.setAttribute('scope', 'col');
    top.appendChild(th);
  }
  head.appendChild(top);
  table.appendChild(head);
  for (const group of K.helpRows()) {
    const body = el('tbody');
    const tr = el('tr');
    const th = el('th', group.where.charAt(0).toUpperCase() + group.where.slice(1));
    th.setAttribute('scope', 'rowgroup');
    th.setAttribute('colspan', '3');
    tr.appendChild(th);
    body.appendChild(tr);
    for (const row of group.rows) {
      const r = el('tr');
      const keys = el('td');
      keys.appendChild(el('kbd', row.keys));
      r.append(keys, el('td', row.does), el('td', row.when));
      body.appendChild(r);
    }
    table.appendChild(body);
  }
  host.textContent = '';
  host.append(summary, table);

  return {
    destroy() { host.textContent = ''; }
  };
});

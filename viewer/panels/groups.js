// @ts-check
/*
 * The side panel's table of the union-find's groups, and the vertices still
 * on their own. A panel of the page (see page.js).
 */
/** @typedef {NonNullable<Shown['groups']>} Groups */
window.Kruskal.Page.definePanel('groups', '#groups-box', function create(host, page) {
  'use strict';
  const Text = window.Kruskal.Text;
  const $ = page.within(host);
  const SINGLES_SHOWN = 40;
  // Rows built at each step, unless asked for all: a large graph has
  // hundreds of groups midway, and the table is rebuilt at every step.
  const ROWS_SHOWN = 50;
  let showAll = false;
  /** @type {Groups | null} */
  let last = null;

  /** @param {number} left */
  function moreRow(left) {
    const tr = document.createElement('tr');
    const td = document.createElement('td');
    td.colSpan = 3;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Show ' + Text.plural(left, 'more group');
    button.addEventListener('click', () => {
      showAll = true;
      if (last) showGroups(last);
    });
    td.appendChild(button);
    tr.appendChild(td);
    return tr;
  }

  /** @param {Groups} g */
  function showGroups(g) {
    last = g;
    const body = $('groups', HTMLTableElement).tBodies[0];
    body.textContent = '';
    const frag = document.createDocumentFragment();
    const singles = [];
    let rows = 0;
    for (const group of g.groups) {
      if (group.size === 1) {
        singles.push(group.root);
        continue;
      }
      rows++;
      if (showAll || rows <= ROWS_SHOWN) {
        frag.appendChild(page.tableRow([String(group.root), group.members.join(' '),
          String(group.size)]));
      }
    }
    if (rows > ROWS_SHOWN && !showAll) frag.appendChild(moreRow(rows - ROWS_SHOWN));
    body.appendChild(frag);
    $('groups').hidden = singles.length === g.groups.length;
    $('singles').textContent = singles.length === 0 ? ''
      : (singles.length === 1 ? 'On its own: ' : 'On their own (' + singles.length + '): ') +
        singles.slice(0, SINGLES_SHOWN).join(' ') +
        (singles.length > SINGLES_SHOWN ? ' \u2026' : '');
  }

  return {
    parts() {
      return { groups: host, 'groups.table': $('groups'), 'groups.singles': $('singles') };
    },
    onStep(ctx, k, change) {
      // A move sets the groups before the panels hear of it (page.goTo).
      if (change.groupsChanged) showGroups(/** @type {Groups} */ (ctx.groups));
    },
    onClear() {
      showAll = false;
      last = null;
      $('groups', HTMLTableElement).tBodies[0].textContent = '';
    },
    // Empties what it filled: the parts are the page's.
    destroy() { this.onClear(); }
  };
});

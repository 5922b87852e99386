/*
 * The side panel's table of the union-find's groups, and the vertices still
 * on their own. A panel of the page (see viewer.js).
 */
(function () {
  'use strict';
  const page = window.KruskalPage;
  const $ = page.$;
  const SINGLES_SHOWN = 40;

  function showGroups(g) {
    const body = $('groups').tBodies[0];
    body.textContent = '';
    const frag = document.createDocumentFragment();
    const singles = [];
    for (const group of g.groups) {
      if (group.size === 1) {
        singles.push(group.root);
        continue;
      }
      frag.appendChild(page.tableRow([String(group.root), group.members.join(' '),
        String(group.size)]));
    }
    body.appendChild(frag);
    $('groups').hidden = singles.length === g.groups.length;
    $('singles').textContent = singles.length === 0 ? ''
      : (singles.length === 1 ? 'On its own: ' : 'On their own (' + singles.length + '): ') +
        singles.slice(0, SINGLES_SHOWN).join(' ') +
        (singles.length > SINGLES_SHOWN ? ' \u2026' : '');
  }

  page.addPanel({
    name: 'groups',
    onStep(ctx) { showGroups(ctx.groups); },
    onClear() { $('groups').tBodies[0].textContent = ''; }
  });
})();

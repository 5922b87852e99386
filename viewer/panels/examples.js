// @ts-check
/*
 * The examples menu and the random graph form. Both open their graph by
 * going to its address (Kruskal.Address.write), so the address bar then
 * holds a link that reopens it, for practice when that box is ticked: the
 * link is the exercise. Not tied to a drawn graph, so it needs no panel
 * hooks; the form starts from the settings the address names.
 */
window.Kruskal.Page.definePanel('examples', '#examples', function create(host, page) {
  'use strict';
  const X = window.Kruskal.Examples;
  const A = window.Kruskal.Address;
  const $ = page.within(host);
  const events = page.listeners();

  // A relative "?..." address: the old fragment (a tree, a step) goes.
  function go(source) {
    page.go(A.write({ source, practice: $('open-practice').checked }));
  }

  function whole(id) {
    const t = $(id).value.trim();
    return /^-?\d+$/.test(t) ? Number(t) : NaN;
  }

  function showError(text) {
    const el = $('random-error');
    el.textContent = text;
    el.hidden = text === '';
  }

  const opened = A.readQuery(window.location.search);
  const select = $('example-pick');
  for (const ex of X.EXAMPLES) {
    const o = document.createElement('option');
    o.value = ex.id;
    o.textContent = ex.title;
    select.appendChild(o);
  }
  if (opened.source.kind === 'example') select.value = opened.source.id;
  const p = opened.source.kind === 'random' ? opened.source.params
    : Object.assign({ seed: X.newSeed() }, X.DEFAULTS);
  $('random-seed').value = String(p.seed);
  $('random-vertices').value = String(p.vertices);
  $('random-edges').value = String(p.edges);
  $('random-min').value = String(p.min);
  $('random-max').value = String(p.max);
  $('random-ties').checked = p.ties;
  $('open-practice').checked = opened.practice;

  events.on($('example-open'), 'click', () => go({ kind: 'example', id: select.value }));
  events.on($('random-new-seed'), 'click', () => {
    $('random-seed').value = String(X.newSeed());
  });
  events.on($('random-make'), 'click', () => {
    const params = { seed: whole('random-seed'), vertices: whole('random-vertices'),
      edges: whole('random-edges'), min: whole('random-min'), max: whole('random-max'),
      ties: $('random-ties').checked };
    const c = X.checkParams(params);
    if (!c.ok) {
      showError(c.error);
      return;
    }
    showError('');
    go({ kind: 'random', params });
  });

  return {
    destroy() {
      events.off();
      select.textContent = '';
    }
  };
});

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

  /**
   * A relative "?..." address: the old fragment (a tree, a step) goes.
   * @param {Parameters<typeof A.write>[0]['source']} source
   */
  function go(source) {
    page.go(A.write({ source, practice: $('open-practice', HTMLInputElement).checked }));
  }

  /** @param {string} id */
  function whole(id) {
    const t = $(id, HTMLInputElement).value.trim();
    return /^-?\d+$/.test(t) ? Number(t) : NaN;
  }

  /** @param {string} text */
  function showError(text) {
    const el = $('random-error');
    el.textContent = text;
    el.hidden = text === '';
  }

  const opened = A.readQuery(window.location.search);
  const select = $('example-pick', HTMLSelectElement);
  for (const ex of X.EXAMPLES) {
    const o = document.createElement('option');
    o.value = ex.id;
    o.textContent = ex.title;
    select.appendChild(o);
  }
  if (opened.source.kind === 'example') select.value = opened.source.id;
  const p = opened.source.kind === 'random' ? opened.source.params
    : Object.assign({ seed: X.newSeed() }, X.DEFAULTS);
  $('random-seed', HTMLInputElement).value = String(p.seed);
  $('random-vertices', HTMLInputElement).value = String(p.vertices);
  $('random-edges', HTMLInputElement).value = String(p.edges);
  $('random-min', HTMLInputElement).value = String(p.min);
  $('random-max', HTMLInputElement).value = String(p.max);
  $('random-ties', HTMLInputElement).checked = p.ties;
  $('open-practice', HTMLInputElement).checked = opened.practice;

  events.on($('example-open'), 'click', () => go({ kind: 'example', id: select.value }));
  events.on($('random-new-seed'), 'click', () => {
    $('random-seed', HTMLInputElement).value = String(X.newSeed());
  });
  events.on($('random-make'), 'click', () => {
    const params = { seed: whole('random-seed'), vertices: whole('random-vertices'),
      edges: whole('random-edges'), min: whole('random-min'), max: whole('random-max'),
      ties: $('random-ties', HTMLInputElement).checked };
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

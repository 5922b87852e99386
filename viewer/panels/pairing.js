/*
 * The other link: what the page says when it joined the link opened with
 * one opened before (page/linkstore.js), or why it did not, and a field to
 * paste the other link of the run, the graph link or the tree link, which
 * joins the two. The texts and the joining come from core/linkpair.js. A
 * panel of the page (see viewer.js).
 */
(function () {
  'use strict';
  const P = window.Kruskal.LinkPair;
  const page = window.Kruskal.Page;

  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    for (const k in attrs || {}) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  /*
   * Builds the panel over `host` (emptied first) and `page`; returns its
   * hooks and destroy().
   */
  function create(host, page) {
    host.textContent = '';
    const note = el('p', { id: 'pairing-note', role: 'status' });
    // One line until opened: the lab's drawing stays near the top.
    const more = el('details', { id: 'pairing-more' });
    const summary = el('summary', {}, 'Join this run’s other link');
    const form = el('form', { id: 'pairing-form', class: 'controls', novalidate: '' });
    const label = el('label', { for: 'pairing-link' }, 'The run\u2019s other link (its graph link or its tree link)');
    const field = el('input', { id: 'pairing-link', type: 'text', spellcheck: 'false',
      autocomplete: 'off', placeholder: '?u&w&graph=\u2026' });
    const join = el('button', { id: 'pairing-join', type: 'submit' }, 'Join the two');
    form.append(label, field, join);
    more.append(summary, form);
    host.append(note, more);

    let pending = ''; // what to say once the joined links are drawn

    function say(text) {
      note.textContent = text;
      note.hidden = text === '';
    }

    function onSubmit(ev) {
      ev.preventDefault();
      const ctx = page.ctx;
      if (!ctx) return;
      const r = P.joinPasted(ctx.graph, field.value);
      if (!r.joined) {
        say(r.text);
        field.setAttribute('aria-invalid', 'true');
        field.focus();
        return;
      }
      const ex = ctx.input.exercise;
      const a = P.jointAddress(r.graph, r.tree, ctx.step, ex && ex.lesson ? ['lesson'] : []);
      history.replaceState(history.state, '', window.location.pathname + a.query + a.hash);
      pending = r.text;
      page.renderAddress();
    }

    form.addEventListener('submit', onSubmit);
    field.addEventListener('input', () => field.removeAttribute('aria-invalid'));

    return {
      name: 'pairing',
      onGraph(ctx) {
        const pairing = ctx.input.pairing;
        const text = pending || (pairing ? pairing.text : '');
        pending = '';
        say(text);
        // Only a link of the program's has another link to join.
        const ex = ctx.input.exercise;
        more.hidden = !!ctx.tree || ctx.graph.directed || !ex || ex.source.kind !== 'link' ||
          !!ctx.input.fromInput || !!ctx.input.fromEditor;
        // Open when the page could not join the links by itself.
        more.open = !more.hidden && !!pairing && text !== '';
        field.value = '';
        field.removeAttribute('aria-invalid');
        host.hidden = note.hidden && more.hidden;
      },
      onClear() {
        say('');
        host.hidden = true;
      },
      destroy() {
        form.removeEventListener('submit', onSubmit);
        host.textContent = '';
      }
    };
  }

  page.addPanel(create(page.$('pairing'), page));
})();

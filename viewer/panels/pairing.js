// @ts-check
/*
 * The other link: what the page says when it joined the link opened with
 * one opened before (page/linkstore.js), or why it did not, and a field to
 * paste the other link of the run, the graph link or the tree link, which
 * joins the two. The texts and the joining come from core/pairing.js. A
 * panel of the page (see viewer.js).
 */
/**
 * A join of the link shown with another (core/pairing.js).
 * @typedef {Extract<ReturnType<typeof import('../core/pairing.js').pairWithKept>, { joined: true }>} Pair
 */
(function () {
  'use strict';
  const Pairing = window.Kruskal.Pairing;
  const A = window.Kruskal.Address;
  const S = window.Kruskal.LinkStore;
  const page = window.Kruskal.Page;

  /**
   * @template {keyof HTMLElementTagNameMap} T
   * @param {T} tag
   * @param {Object<string, string>} [attrs]
   * @param {string} [text]
   * @returns {HTMLElementTagNameMap[T]}
   */
  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    const given = attrs || {};
    for (const k in given) e.setAttribute(k, given[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  /*
   * Builds the panel over `host` (emptied first) and `page`; returns its
   * hooks and destroy().
   */
  /**
   * @param {HTMLElement} host
   * @param {Page} page
   * @returns {PanelHooks}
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
    // The other half, opened later in another tab.
    const offer = el('p', { id: 'pairing-offer', class: 'actions', hidden: '' });
    const offerText = el('span');
    const take = el('button', { id: 'pairing-take', type: 'button' }, 'Show the two together here');
    offer.append(offerText, document.createTextNode(' '), take);
    host.append(note, offer, more);

    let pending = ''; // what to say once the joined links are drawn

    /** @param {string} text */
    function say(text) {
      note.textContent = text;
      note.hidden = text === '';
    }

    /** @param {Event} ev */
    function onSubmit(ev) {
      ev.preventDefault();
      const ctx = page.ctx;
      if (!ctx) return;
      const r = Pairing.joinPasted(ctx.graph, field.value);
      if (!r.joined) {
        say(r.text);
        field.setAttribute('aria-invalid', 'true');
        field.focus();
        return;
      }
      showJoined(r, r.text);
    }

    // Joins the graph shown with `pair` (from Pairing): the address names
    // both, and the page draws it again.
    /**
     * @param {{ graph: Graph, tree: Graph }} pair
     * @param {string} text
     */
    function showJoined(pair, text) {
      // A join is offered or pasted only while a graph is shown.
      const ctx = /** @type {Shown} */ (page.ctx);
      const ex = ctx.input.exercise;
      pending = text;
      page.renderAddress(A.write({ source: { kind: 'link', value: pair.graph.value,
        directed: !!pair.graph.directed }, tree: pair.tree, step: ctx.step, lesson: !!(ex && ex.lesson) }));
    }

    /** @type {Pair | null} */
    let offered = null; // what another tab's link would join
    const stopHearing = S.onKept((kept) => {
      const ctx = page.ctx;
      if (!ctx || more.hidden) return;
      const pair = Pairing.pairWithKept(ctx.graph, kept, Date.now());
      if (!pair.joined) return;
      offered = pair;
      offerText.textContent = Pairing.offerText(pair, Date.now());
      offer.hidden = false;
      host.hidden = false;
    });
    take.addEventListener('click', () => {
      if (offered) showJoined(offered, offered.ask ? offered.text : Pairing.takenText(offered, Date.now()));
    });

    form.addEventListener('submit', onSubmit);
    field.addEventListener('input', () => field.removeAttribute('aria-invalid'));

    return {
      name: 'pairing',
      onGraph(ctx) {
        const pairing = ctx.input.pairing;
        const text = pending || (pairing ? pairing.text : '');
        pending = '';
        say(text);
        // A join the page would not make by itself, asked about (a graph
        // joined here has its tree, and so no pairing to ask about).
        const ask = pairing && pairing.offer;
        offered = ask || null;
        // An offer without a question says nothing (as a missing text did).
        offerText.textContent = ask ? ask.ask || '' : '';
        offer.hidden = !ask;
        // Only a link of the program's has another link to join.
        const ex = ctx.input.exercise;
        // What reopens a reading drawn from an address or a paste is known.
        more.hidden = !!ctx.tree || ctx.graph.directed || !ex ||
          /** @type {NonNullable<import('../core/links.js').Exercise['source']>} */ (ex.source).kind !== 'link' ||
          !!ctx.input.fromInput || !!ctx.input.fromEditor;
        // Open when the page could not join the links by itself.
        more.open = !more.hidden && !!pairing && text !== '';
        field.value = '';
        field.removeAttribute('aria-invalid');
        host.hidden = note.hidden && more.hidden && offer.hidden;
      },
      onClear() {
        say('');
        offered = null;
        offer.hidden = true;
        host.hidden = true;
      },
      destroy() {
        stopHearing();
        form.removeEventListener('submit', onSubmit);
        host.textContent = '';
      }
    };
  }

  page.definePanel('pairing', '#pairing', create);
})();

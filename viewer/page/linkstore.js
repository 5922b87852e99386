// @ts-check
/*
 * The links the page has opened, kept in the browser's local storage, so
 * that the program's graph link and tree link, opened one after the other
 * in either order, show as one: the graph with its tree. Which kept link
 * joins which, and what the page says of it, is decided by
 * core/pairing.js; this file only reads and writes the storage.
 * window.Kruskal.LinkStore.
 *
 * From file:// Chromium gives every file page one storage, so the links
 * of one run find each other; a browser may also refuse storage there
 * (access throws) or keep it per file. Then the page says that the other
 * link has to be pasted into its field.
 */
/**
 * What the kept links hand out (window.Kruskal.LinkStore); see each function.
 * @typedef {{ pairAddress: (opened: Opened) => { joined: true, text: string, address: string,
 *   offer?: undefined } |
 *   { joined: false, text: string, offer?: Offer } | null,
 *   onKept: (fn: (kept: Kept[]) => void) => () => void, available: () => boolean }} LinkStore
 */
/** @typedef {ReturnType<typeof import('../core/address.js').open>} Opened */
/** @typedef {ReturnType<typeof import('../core/pairing.js').readKept>[number]} Kept */
/**
 * The join the page asks about when it does not join by itself.
 * @typedef {Extract<ReturnType<typeof import('../core/pairing.js').pairWithKept>, { joined: false }>['offer']} Offer
 */
(function () {
  'use strict';
  const Pairing = window.Kruskal.Pairing;
  const A = window.Kruskal.Address;
  const KEY = 'kruskal-viewer-links';

  // The storage, or null when the browser gives none or refuses it.
  function storage() {
    try {
      const s = window.localStorage;
      if (!s) return null;
      s.getItem(KEY);
      return s;
    } catch (err) {
      return null;
    }
  }

  /**
   * @param {Storage} s
   * @returns {Kept[]}
   */
  function load(s) {
    try {
      return Pairing.readKept(s.getItem(KEY));
    } catch (err) {
      return [];
    }
  }

  /**
   * False when the write is refused (storage full, or turned off meanwhile).
   * @param {Storage} s
   * @param {Kept[]} list
   */
  function save(s, list) {
    try {
      s.setItem(KEY, JSON.stringify(list));
      return true;
    } catch (err) {
      return false;
    }
  }

  const UNAVAILABLE = 'This browser keeps nothing between pages opened here, so the page ' +
    'cannot find the other link of this run by itself: paste it into the field below.';

  const UNSAVED = 'This browser refused to keep this link (its storage for this page is ' +
    'full, or was turned off), so a page opened later cannot find it: paste it into that ' +
    'page\u2019s field.';

  /*
   * The entry's step for an address that opens one link alone (`opened`,
   * what Address.open read from it): keeps the link, and when a kept link
   * is its other half returns { joined: true, text, address }, the address
   * that names both, which the entry then opens. Otherwise
   * { joined: false, text, offer } with what to say and the join to ask
   * about (Pairing.pairWithKept), or
   * null for an address this does not concern (an example, practice, a
   * tree already in the fragment, a directed graph, an unreadable link).
   */
  /** @type {LinkStore['pairAddress']} */
  function pairAddress(opened) {
    const input = opened.input;
    if (!input.ok || input.tree || opened.source.kind !== 'link' || opened.practice ||
      input.graph.directed || input.fromInput) return null;
    const s = storage();
    if (!s) return { joined: false, text: UNAVAILABLE };
    const now = Date.now();
    const kept = load(s);
    const pair = Pairing.pairWithKept(input.graph, kept, now);
    const full = !save(s, Pairing.keep(kept, input.graph, now)) ? ' ' + UNSAVED : '';
    if (!pair.joined) return { joined: false, text: (pair.text + full).trim(), offer: pair.offer };
    const address = A.write({ source: { kind: 'link', value: pair.graph.value,
      directed: !!pair.graph.directed }, tree: pair.tree, step: input.step, lesson: opened.lesson });
    return { joined: true, text: pair.text + full, address };
  }

  /*
   * fn(kept) whenever another page of this browser keeps a link: `kept` is
   * the kept links, newest first. Returns a function that stops it.
   */
  /** @type {LinkStore['onKept']} */
  function onKept(fn) {
    /** @param {StorageEvent} ev */
    const listen = (ev) => {
      if (ev.key === KEY) fn(Pairing.readKept(ev.newValue));
    };
    window.addEventListener('storage', listen);
    return () => window.removeEventListener('storage', listen);
  }

  window.Kruskal.LinkStore = { pairAddress, onKept, available: () => storage() !== null };
})();

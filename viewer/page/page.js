/*
 * The shared page object, window.Kruskal.Page: the panel registry, the
 * drawing's taps, the move to a step, and small helpers for putting text on
 * the page. viewer.js (the entry) describes how a panel plugs in; this file
 * is loaded before every panel.
 */
(function () {
  'use strict';
  const R = window.Kruskal.Replay;
  const panels = [];
  const tapListeners = [];

  function $(id) { return document.getElementById(id); }

  function showText(id, text, cls) {
    const el = $(id);
    el.textContent = text;
    el.className = cls || '';
    el.hidden = false;
  }

  function listItem(text, cls) {
    const li = document.createElement('li');
    li.textContent = text;
    if (cls) li.className = cls;
    return li;
  }

  // A table row of text cells.
  function tableRow(texts, cls) {
    const tr = document.createElement('tr');
    if (cls) tr.className = cls;
    for (const text of texts) {
      const td = document.createElement('td');
      td.textContent = text;
      tr.appendChild(td);
    }
    return tr;
  }

  // Calls `name` on every panel that has it, in the order they registered.
  function each(name, args) {
    for (const p of panels) {
      if (typeof p[name] === 'function') p[name].apply(p, args);
    }
  }

  const page = {
    ctx: null, // what is shown (see viewer.js), null while nothing is
    $, showText, listItem, tableRow,

    addPanel(panel) {
      panels.push(panel);
      return panel;
    },

    // fn({ kind: 'vertex' | 'edge' | 'background', id, element, position,
    // event, ctx }) on every click or tap in the drawing; id is the vertex
    // number or the edge's index in the graph (null on the background).
    // Returns a function that ends the subscription.
    onTap(fn) {
      tapListeners.push(fn);
      return function () {
        const i = tapListeners.indexOf(fn);
        if (i >= 0) tapListeners.splice(i, 1);
      };
    },

    // Used by the entry and the drawing: tells the panels.
    graphShown(ctx) {
      page.ctx = ctx;
      each('onGraph', [ctx]);
    },
    // The drawing was restyled for a new colour scheme (drawing.js): the
    // panels that add styles of their own add them again.
    restyled(ctx) {
      each('onRestyle', [ctx]);
    },
    cleared() {
      each('onClear', []);
      page.ctx = null;
    },
    tapped(info) {
      info.ctx = page.ctx;
      for (const fn of tapListeners.slice()) fn(info);
    },

    /* Shows the state after k pops (clamped to the run). fromAddress: the
     * move comes from the address, which then is not written back. */
    goTo(k, fromAddress) {
      const ctx = page.ctx;
      if (!ctx || !ctx.run) return;
      const last = ctx.run.steps.length;
      k = Math.max(0, Math.min(last, k));
      const old = ctx.step;
      ctx.groups = R.groupsAt(ctx.run, k);
      ctx.fromAddress = !!fromAddress;
      // The drawing (the first panel) restyles the step in one batch.
      ctx.cy.batch(() => each('drawStep', [ctx, old, k]));
      ctx.step = k;
      each('onStep', [ctx, k]);
      document.body.setAttribute('data-step', String(k));
    }
  };

  // The paste box's text as it was given, CRs kept (see boxEdit in
  // links.js): page.boxText() is what the program would read.
  const L = window.Kruskal.Links;
  let box = null;
  let given = null;
  const pasteBox = $('paste-text');
  // The box as it stands before a change: the page may have set its text.
  const sync = () => {
    if (!box || box.shown !== pasteBox.value) box = { raw: pasteBox.value, shown: pasteBox.value };
  };
  const keepGiven = (data) => {
    sync();
    given = data ? { text: data.getData('text/plain'), start: pasteBox.selectionStart,
      end: pasteBox.selectionEnd } : null;
  };
  pasteBox.addEventListener('paste', (ev) => keepGiven(ev.clipboardData));
  pasteBox.addEventListener('drop', (ev) => keepGiven(ev.dataTransfer));
  pasteBox.addEventListener('beforeinput', sync);
  pasteBox.addEventListener('input', () => {
    box = L.boxEdit(box, pasteBox.value, given);
    given = null;
  });
  page.boxText = () => L.boxText(box, pasteBox.value);

  window.Kruskal.Page = page;
})();

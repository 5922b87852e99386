// @ts-check
/*
 * The union-find panel: the tree builder's union-find at the replay's
 * step, as a forest of parent pointers (SVG) with each root's group size
 * and as its array (a table, one row per element), with every lookup and
 * merge of the current pop in words. What it shows and says comes from
 * lessons/unionfind.js; this file only puts it on the page, all text through
 * textContent. It shares the heap's column: the switch at its top picks
 * what shows there, the heap, this panel (page.state.view 'uf') or why the
 * tree is minimum ('proof', panels/proof.js); on a narrow screen the
 * views' buttons pick it. A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('unionfind', '#uf-box', function create(host, page) {
  'use strict';
  /** @typedef {import('../lessons/unionfind.js').Frame} Frame */
  /** @typedef {import('../lessons/unionfind.js').ForestNode} ForestNode */
  const U = window.Kruskal.UnionFind;
  const SVG = 'http://www.w3.org/2000/svg';
  // The forest is drawn at these sizes in CSS pixels, never scaled, so its
  // text stays at 12 px; a wide forest scrolls sideways in its box.
  const SLOT_W = 40;
  const ROW_H = 62;
  const R = 14;
  const PAD = 12;
  // Rows of trees are this much further apart than levels, for the roots'
  // sizes.
  const ROW_GAP = 6;
  // A union-find of more elements than this starts with its array folded:
  // a step would otherwise lay out thousands of rows.
  const ARRAY_OPEN_LIMIT = 400;

  /**
   * @param {string} tag
   * @param {Object<string, string>} [attrs]
   * @param {string} [text]
   * @returns {HTMLElement}
   */
  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    const a = attrs || {};
    for (const k in a) e.setAttribute(k, a[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  /**
   * @param {string} tag
   * @param {Object<string, any>} attrs
   * @param {string} [text]
   */
  function svg(tag, attrs, text) {
    const e = document.createElementNS(SVG, tag);
    for (const k in attrs) if (attrs[k] !== undefined) e.setAttribute(k, String(attrs[k]));
    if (text !== undefined) e.textContent = text;
    return e;
  }

  host.textContent = '';
  const pick = el('div', { class: 'uf-switch', role: 'group', 'aria-label': 'What this column shows' });
  const showHeap = el('button', { id: 'uf-show-heap', type: 'button', 'aria-pressed': 'true' }, 'Edge heap');
  const showUf = el('button', { id: 'uf-show', type: 'button', 'aria-pressed': 'false' }, 'Union-find');
  const showProof = el('button', { id: 'uf-show-proof', type: 'button', 'aria-pressed': 'false' },
    'Why minimum');
  pick.append(showHeap, showUf, showProof);
  const box = el('section', { id: 'uf-panel', class: 'uf-panel', 'aria-labelledby': 'uf-title' });
  const title = el('h2', { id: 'uf-title', class: 'uf-title' }, 'The union-find');
  const op = el('p', { id: 'uf-op', class: 'uf-op' });
  const controls = el('div', { class: 'controls', role: 'group', 'aria-label': 'Moves of the union-find' });
  const prev = /** @type {HTMLButtonElement} */ (el('button', { id: 'uf-prev', type: 'button', title: 'Previous move of the union-find ([)' },
    '\u2039 Move'));
  const move = el('span', { id: 'uf-move', class: 'uf-move' });
  const next = /** @type {HTMLButtonElement} */ (el('button', { id: 'uf-next', type: 'button', title: 'Next move of the union-find (])' },
    'Move \u203A'));
  controls.append(prev, move, next);
  const text = el('p', { id: 'uf-text', class: 'uf-text', 'aria-live': 'polite' });
  // A wide forest scrolls sideways: the box takes the focus so that keys
  // scroll it.
  const figure = el('div', { class: 'uf-forest-box', tabindex: '0', role: 'group',
    'aria-label': 'The forest of parent pointers' });
  const forest = svg('svg', { id: 'uf-forest', class: 'uf-forest', role: 'img' });
  figure.appendChild(forest);
  const key = el('ul', { class: 'uf-key' });
  for (const [cls, words] of [
    ['root', 'a root: double ring, its group size under it'],
    ['end', 'the pop\u2019s two ends: square'],
    ['path', 'the lookup\u2019s path: thick outline and links'],
    ['was', 'a pointer before compression: dashed'],
  ]) {
    const li = el('li');
    const s = svg('svg', { width: 30, height: 18, 'aria-hidden': 'true', class: 'uf-swatch ' + cls });
    if (cls === 'was') s.appendChild(svg('line', { x1: 2, y1: 9, x2: 28, y2: 9 }));
    else s.appendChild(svg('rect', { x: 8, y: 2, width: 14, height: 14, rx: cls === 'end' ? 1 : 7 }));
    if (cls === 'root') s.appendChild(svg('rect', { x: 5, y: -1, width: 20, height: 20, rx: 10, class: 'ring' }));
    li.append(s, document.createTextNode(' ' + words));
    key.appendChild(li);
  }
  const movesTitle = el('h3', {}, 'Moves of this pop');
  const moves = el('ol', { id: 'uf-moves', class: 'uf-moves' });
  const arrayBox = /** @type {HTMLDetailsElement} */ (el('details', { id: 'uf-array-box',
    class: 'uf-array-box', open: '' }));
  const arraySummary = el('summary');
  const arrayTitle = el('h3', { id: 'uf-array-title' }, 'The union-find as an array');
  arraySummary.appendChild(arrayTitle);
  const arrayScroll = el('div', { class: 'uf-array-scroll', tabindex: '0', role: 'region',
    'aria-labelledby': 'uf-array-title' });
  const array = /** @type {HTMLTableElement} */ (el('table', { id: 'uf-array', class: 'uf-array' }));
  const head = el('thead');
  const headRow = el('tr');
  for (const h of ['element', 'parent', 'group size', 'this move']) {
    headRow.appendChild(el('th', { scope: 'col' }, h));
  }
  head.appendChild(headRow);
  const body = el('tbody');
  array.append(head, body);
  arrayScroll.appendChild(array);
  arrayBox.append(arraySummary, arrayScroll);
  box.append(title, op, controls, text, figure, key, movesTitle, moves, arrayBox);
  host.append(pick, box);

  /** @type {import('../lessons/unionfind.js').Trace | null} */
  let trace = null;
  /** @type {import('../core/replay.js').Run | null} */
  let run = null;
  let step = -1;
  /** @type {Frame[]} */
  let frames = [];
  let f = 0;
  let dirty = true;
  let arrayStale = true;
  /** @type {string[]} */
  let shownRows = [];  // the text of each row as it stands
  /** @type {HTMLTableRowElement[]} */
  let rows = [];       // the rows, element by element

  // The forest box's width as the resize observer below last heard it: 0
  // while the panel is hidden or in a view the page does not show. A step
  // never reads it from the page, which would lay the page out in the
  // middle of the step's changes (the panel draws from a frame callback,
  // after the step has changed the rest of the page).
  let boxWidth = 0;

  // Shown and laid out: a view that the page does not show is not.
  function isOpen() {
    return !host.hidden && boxWidth > 0;
  }

  function fillMoves() {
    moves.textContent = '';
    const frag = document.createDocumentFragment();
    frames.forEach((fr, i) => {
      const li = el('li');
      const b = el('button', { type: 'button', class: 'uf-move-item' }, fr.text);
      b.addEventListener('click', () => {
        f = i;
        render();
      });
      li.appendChild(b);
      frag.appendChild(li);
    });
    moves.appendChild(frag);
  }

  function render() {
    if (!isOpen()) {
      dirty = true;
      return;
    }
    if (!run) return;
    if (!trace) trace = U.trace(run);
    if (frames.length === 0) {
      frames = U.framesOf(trace, step);
      f = frames.length - 1;
      fillMoves();
    }
    dirty = false;
    const frame = frames[f];
    op.textContent = U.stepTitle(trace, step);
    move.textContent = U.moveText(f, frames.length);
    text.textContent = frame.text;
    prev.disabled = f === 0;
    next.disabled = f === frames.length - 1;
    Array.from(moves.children).forEach((li, i) => {
      li.className = i === f ? 'current' : '';
      const b = /** @type {HTMLElement} */ (li.firstChild);
      if (i === f) b.setAttribute('aria-current', 'step');
      else b.removeAttribute('aria-current');
    });
    drawForest(frame);
    const n = frame.parents.length;
    arrayTitle.textContent = 'The union-find as an array (' + n + (n === 1 ? ' element)' : ' elements)');
    if (arrayBox.open) fillArray(frame);
    else arrayStale = true;
    // What is on show, for the browser tests: step and move.
    box.dataset.shown = step + ':' + f;
  }

  // Steps can come faster than frames: the panel follows the latest step
  // once per frame.
  let framePending = false;
  function renderSoon() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(() => {
      framePending = false;
      render();
    });
  }

  /** @param {Frame} frame */
  function drawForest(frame) {
    forest.textContent = '';
    const keep = frame.path.concat(frame.merge ? [frame.merge.root, frame.merge.attached] : [])
      .concat(frame.repointed.map((r) => r.was));
    // Trees wrap into rows as wide as the box (a tree wider than it scrolls).
    const rowWidth = Math.max(4, Math.floor((boxWidth - 2 * PAD) / SLOT_W));
    const lay = U.forestLayout(frame.parents, frame.sizes, { first: frame.ends, keep, rowWidth });
    forest.setAttribute('aria-label', U.forestText(frame.parents, frame.sizes, lay));
    const width = Math.max(1, lay.width) * SLOT_W + 2 * PAD;
    const height = lay.depth * ROW_H + (lay.rows - 1) * ROW_GAP + 2 * R + 22 + 2 * PAD;
    forest.setAttribute('viewBox', '0 0 ' + width + ' ' + height);
    forest.setAttribute('width', String(width));
    forest.setAttribute('height', String(height));
    if (lay.nodes.length === 0) return;
    const at = new Map(lay.nodes.map((p) => [p.element, p]));
    const cx = (/** @type {ForestNode} */ p) => PAD + p.x * SLOT_W + SLOT_W / 2;
    const cy = (/** @type {ForestNode} */ p) => PAD + R + 2 + p.y * ROW_H + p.row * ROW_GAP;
    const onPath = new Set(frame.path);
    const ends = new Set(frame.stage === 'start' ? [] : frame.ends);
    const links = svg('g', { class: 'links' });
    const nodes = svg('g', { class: 'nodes' });
    // A pointer runs from an element up to its parent.
    /** @type {(from: ForestNode, to: ForestNode, cls: string) => SVGElement} */
    const pointer = (from, to, cls) => {
      const x1 = cx(from);
      const y1 = cy(from) - R - 1;
      const x2 = cx(to);
      const y2 = cy(to) + R + (to.parent < 0 ? 16 : 2);
      return svg('line', { x1, y1, x2, y2, class: cls });
    };
    for (const p of lay.nodes) {
      const q = at.get(p.parent);
      if (p.parent >= 0 && q) {
        const fresh = frame.repointed.some((r) => r.element === p.element) ||
          (frame.merge && frame.merge.attached === p.element);
        const path = fresh || (onPath.has(p.element) && onPath.has(p.parent));
        links.appendChild(pointer(p, q, 'link' + (path ? ' path' : '')));
      }
    }
    for (const r of frame.repointed) {
      const from = at.get(r.element);
      const to = at.get(r.was);
      if (r.was === r.element || !from || !to) continue;
      links.appendChild(pointer(from, to, 'link was'));
    }
    for (const m of lay.more) {
      const q = at.get(m.parent);
      // A mark stands under a drawn element, always.
      if (!q) continue;
      const x = PAD + m.x * SLOT_W + SLOT_W / 2;
      const y = PAD + R + 2 + m.y * ROW_H + m.row * ROW_GAP;
      links.appendChild(svg('line', { x1: x, y1: y - 8, x2: cx(q), y2: cy(q) + R + (q.parent < 0 ? 16 : 2),
        class: 'link stub' }));
      nodes.appendChild(svg('text', { x, y: y + 4, 'text-anchor': 'middle', class: 'more' }, '+' + m.count));
    }
    for (const p of lay.nodes) {
      const v = U.rowView(frame, p.element);
      const cls = ['node'];
      if (p.parent < 0) cls.push('root');
      if (ends.has(p.element)) cls.push('end');
      if (onPath.has(p.element) && frame.stage === 'lookup') cls.push('path');
      if (v.states.indexOf('kept') >= 0 || v.states.indexOf('attached') >= 0) cls.push('path');
      const g = svg('g', { class: cls.join(' '), transform: 'translate(' + cx(p) + ',' + cy(p) + ')' });
      g.appendChild(svg('title', {}, p.element + ': parent ' + v.parent +
        (v.size ? ', group size ' + v.size : '') + (v.note ? '; ' + v.note : '')));
      if (p.parent < 0) g.appendChild(svg('circle', { r: R + 3.5, class: 'ring' }));
      const square = ends.has(p.element);
      g.appendChild(svg('rect', { x: -R, y: -R, width: 2 * R, height: 2 * R, rx: square ? 2 : R,
        class: 'box' }));
      const label = String(p.element);
      g.appendChild(svg('text', { y: 4, 'text-anchor': 'middle', class: 'label',
        textLength: label.length > 3 ? 2 * R - 2 : undefined, lengthAdjust: 'spacingAndGlyphs' }, label));
      if (p.parent < 0) {
        g.appendChild(svg('text', { y: R + 16, 'text-anchor': 'middle', class: 'size' }, 'size ' + p.size));
      }
      nodes.appendChild(g);
    }
    forest.append(links, nodes);
  }

  // Updates only the rows that changed: a pop changes a few elements of a
  // union-find that may hold thousands.
  /** @param {Frame} frame */
  function fillArray(frame) {
    arrayStale = false;
    const n = frame.parents.length;
    while (rows.length > n) {
      const row = rows.pop();
      if (row) row.remove();
    }
    shownRows.length = Math.min(shownRows.length, n);
    const frag = document.createDocumentFragment();
    let current = null;
    for (let x = 0; x < n; x++) {
      const v = U.rowView(frame, x);
      const line = v.parent + '|' + v.size + '|' + v.note + '|' + v.states.join(' ');
      let tr = rows[x];
      if (!tr) {
        tr = page.tableRow([String(x), '', '', '']);
        rows.push(tr);
        frag.appendChild(tr);
      }
      if (shownRows[x] !== line) {
        const cells = tr.cells;
        cells[1].textContent = String(v.parent);
        cells[2].textContent = v.size;
        cells[3].textContent = v.note;
        tr.className = v.states.join(' ');
        shownRows[x] = line;
      }
      if (current === null && v.note) current = tr;
    }
    body.appendChild(frag);
    if (current) scrollTo(current);
  }

  /** @param {HTMLTableRowElement} tr */
  function scrollTo(tr) {
    const top = tr.offsetTop - array.offsetTop;
    if (top < arrayScroll.scrollTop || top + tr.offsetHeight > arrayScroll.scrollTop + arrayScroll.clientHeight) {
      arrayScroll.scrollTop = Math.max(0, top - arrayScroll.clientHeight / 3);
    }
  }

  /** @param {number} d */
  function moveBy(d) {
    if (frames.length === 0) return;
    f = Math.max(0, Math.min(frames.length - 1, f + d));
    render();
  }

  /** @param {string} view */
  function showView(view) {
    page.update({ view });
  }

  const events = page.listeners();
  events.on(prev, 'click', () => moveBy(-1));
  events.on(next, 'click', () => moveBy(1));
  events.on(showHeap, 'click', () => showView('heap'));
  events.on(showUf, 'click', () => showView('uf'));
  events.on(showProof, 'click', () => showView('proof'));
  events.on(arrayBox, 'toggle', () => {
    if (arrayBox.open && arrayStale && !dirty && frames.length > 0) fillArray(frames[f]);
  });
  // [ and ] move through the union-find's moves from anywhere on the page
  // (keymap.js) while the panel shows; the heap, which hears the same
  // keys, does not show then.
  const byKey = (/** @type {number} */ n) => () => {
    if (frames.length === 0 || !isOpen()) return false;
    moveBy(n);
    return true;
  };
  const keys = [page.onKey('heap-back', byKey(-1)), page.onKey('heap-next', byKey(1))];
  // A view shown again draws what it missed. The observer runs after the
  // frame's layout, where the width costs nothing to read.
  const resized = typeof ResizeObserver === 'function' ? new ResizeObserver(() => {
    boxWidth = figure.clientWidth;
    if (run && dirty && isOpen()) renderSoon();
  }) : null;
  if (resized) resized.observe(figure);

  /** @param {PageState} state */
  function reflect(state) {
    const view = state.view === 'uf' || state.view === 'proof' ? state.view : 'heap';
    showUf.setAttribute('aria-pressed', String(view === 'uf'));
    showProof.setAttribute('aria-pressed', String(view === 'proof'));
    showHeap.setAttribute('aria-pressed', String(view === 'heap'));
  }
  reflect(page.state);

  function clear() {
    run = null;
    trace = null;
    frames = [];
    step = -1;
    body.textContent = '';
    rows = [];
    shownRows = [];
    moves.textContent = '';
    forest.textContent = '';
  }

  return {
    onGraph(ctx) {
      clear();
      host.hidden = !ctx.run;
      if (!ctx.run) return;
      run = ctx.run;
      arrayBox.open = run.vertexCount <= ARRAY_OPEN_LIMIT;
      arrayStale = true;
      dirty = true;
    },
    onStep(ctx, k) {
      if (!run || (k === step && frames.length > 0)) return;
      step = k;
      frames = [];
      renderSoon();
    },
    onUpdate(state, changes) {
      if ('view' in changes) {
        reflect(state);
        if (run && dirty) renderSoon();
      }
    },
    onClear() {
      clear();
      host.hidden = true;
    },
    moveBy,
    destroy() {
      events.off();
      for (const off of keys) off();
      if (resized) resized.disconnect();
      clear();
      host.textContent = '';
    }
  };
});

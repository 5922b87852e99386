// @ts-check
/*
 * The heap panel: the tree builder's edge heap at the replay's step, as a
 * binary tree (SVG) and as its array, with every move of the current push
 * or pop in words. What it shows and says comes from lessons/heap.js; this
 * file only puts it on the page, all text through textContent. A panel of
 * the page (see page.js).
 *
 * The panel is made by the functions below, each of which keeps its own
 * state and hands the others only what it returns:
 *   build        the markup, and its parts by name
 *   boxSize      the tree box's width and the text's size, as last heard
 *   treeDrawing  the heap as a binary tree, and the levels drawn
 *   arrayList    the heap as an array, filled while it is unfolded
 *   heapMoves    the trace, the operation shown, its moves and the buttons
 *                that walk them
 * create() makes them and draws a move with them, once a frame, while the
 * panel is open; the panel's hooks (at the bottom) hand it the graph and
 * the replay's steps.
 */
/** @typedef {import('../lessons/heap.js').Frame} HeapFrame */
/** @typedef {ReturnType<typeof import('../lessons/heap.js').frameMarks>} HeapMarks */
/**
 * What a slot of the drawn tree shows (see showSlot()).
 * @typedef {{ cls: string, transform: string, title: string, ring: boolean, rx: number,
 *   label: string, under: string }} SlotShown
 */
/**
 * A slot of the drawn tree: its elements, kept from one step to the next,
 * and what they show (nothing yet when new).
 * @typedef {{ g: SVGElement, title: SVGElement, ring: SVGElement | null, box: SVGElement,
 *   words: { box: SVGElement, label: HTMLSpanElement, under: HTMLSpanElement },
 *   shown: Partial<SlotShown> }} DrawnSlot
 */
(function () {
  'use strict';
  const H = window.Kruskal.Heap;
  const page = window.Kruskal.Page;
  const SVG = 'http://www.w3.org/2000/svg';
  // The tree is drawn at these sizes in CSS pixels, never scaled down: its
  // text stays at its 12 px, and grows only with the page's text on a large
  // screen (the style sheet's steps of the root's size). A slot's number sits under its box, and the links
  // leave a box from below that number, so that no line crosses a label.
  const NODE_W = 78;
  const NODE_H = 30;
  const GAP = 6;
  const SLOT_H = 17;
  const ROW_H = NODE_H + SLOT_H + 22;
  const PAD = 8;
  const MAX_LEVELS = 6;
  const CHAR_W = 7.3; // the width of a character of the labels' 12 px monospace
  // A heap of more slots than this starts with its array folded away:
  // laying out thousands of lines at every step would halve the replay's
  // pace, and the tree above already shows where the move is.
  const ARRAY_OPEN_LIMIT = 400;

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

  /**
   * @param {string} tag
   * @param {Object<string, string | number | undefined>} attrs
   * @param {string} [text]
   */
  function svg(tag, attrs, text) {
    const e = document.createElementNS(SVG, tag);
    for (const k in attrs) if (attrs[k] !== undefined) e.setAttribute(k, String(attrs[k]));
    if (text !== undefined) e.textContent = text;
    return e;
  }

  /**
   * Sets an element's attributes that differ from `attrs`.
   * @param {Element} e
   * @param {Object<string, string | number>} attrs
   */
  function setAttrs(e, attrs) {
    for (const k in attrs) {
      const v = String(attrs[k]);
      if (e.getAttribute(k) !== v) e.setAttribute(k, v);
    }
  }

  /**
   * Writes an element's words where they differ.
   * @param {Element} e
   * @param {string} words
   */
  function setText(e, words) {
    if (e.textContent !== words) e.textContent = words;
  }

  /* ---- The markup ------------------------------------------------------- */

  /**
   * The panel's markup inside `container` (emptied first), and its parts
   * by name.
   * @param {HTMLElement} container
   */
  function build(container) {
    container.textContent = '';
    const box = el('details', { id: 'heap-panel', class: 'heap-panel', open: '' });
    const summary = el('summary');
    summary.appendChild(el('h2', { class: 'heap-title' }, 'The edge heap'));
    const title = el('p', { id: 'heap-op', class: 'heap-op' });
    const controls = el('div', { class: 'controls', role: 'group',
      'aria-label': 'Moves of the edge heap' });
    const prev = el('button', { id: 'heap-prev', type: 'button',
      title: 'Previous move of the heap ([)' }, '\u2039 Move');
    const move = el('span', { id: 'heap-move', class: 'heap-move' });
    const next = el('button', { id: 'heap-next', type: 'button',
      title: 'Next move of the heap (])' }, 'Move \u203A');
    const pushes = el('button', { id: 'heap-pushes', type: 'button', 'aria-pressed': 'false' },
      'Step through the pushes');
    controls.append(prev, move, next, pushes);
    const text = el('p', { id: 'heap-text', class: 'heap-text', 'aria-live': 'polite' });
    const held = el('p', { id: 'heap-held', class: 'heap-held' });
    const ties = el('p', { id: 'heap-ties', class: 'heap-ties' });
    const figure = el('div', { class: 'heap-tree-box' });
    const tree = svg('svg', { id: 'heap-tree', class: 'heap-tree', role: 'img' });
    figure.appendChild(tree);
    // As many levels as the box holds are drawn; more make the box scroll.
    const levelBar = el('div', { class: 'heap-levels', role: 'group', 'aria-label': 'Levels of the tree drawn' });
    const fewer = el('button', { id: 'heap-levels-fewer', type: 'button' }, '\u2212 Fewer levels');
    const more = el('button', { id: 'heap-levels-more', type: 'button' }, '+ More levels');
    levelBar.append(fewer, more);
    const movesTitle = el('h3', {}, 'Moves of this operation');
    const moves = el('ol', { id: 'heap-moves', class: 'heap-moves' });
    const arrayBox = el('details', { id: 'heap-array-box', class: 'heap-array-box', open: '' });
    const arraySummary = el('summary');
    const arrayTitle = el('h3', { id: 'heap-array-title' }, 'The heap as an array');
    arraySummary.appendChild(arrayTitle);
    const array = el('ol', { id: 'heap-array', class: 'heap-array', start: '0', tabindex: '0',
      'aria-labelledby': 'heap-array-title' });
    arrayBox.append(arraySummary, array);
    const key = el('ul', { class: 'heap-key' });
    for (const [cls, words] of [
      ['top', 'top: thick outline'],
      ['focus', 'compared now: double outline, bold'],
      ['hole', 'the hole: dashed outline, "hole"'],
      ['leaving', 'popped top on its way out: dotted outline'],
      ['tie', 'equal weights: square corners and a mark such as =A'],
      ['path', 'path of the sift: thick links'],
    ]) {
      const li = el('li');
      const s = svg('svg', { width: 30, height: 18, 'aria-hidden': 'true', class: 'heap-swatch ' + cls });
      s.appendChild(svg('rect', { x: 3, y: 3, width: 24, height: 12, rx: cls === 'tie' ? 0 : 5 }));
      li.append(s, document.createTextNode(' ' + words));
      key.appendChild(li);
    }
    box.append(summary, title, controls, text, held, figure, levelBar, ties, movesTitle, moves, arrayBox,
      key);
    container.appendChild(box);
    return { box, title, prev, move, next, pushes, text, held, ties, figure, tree, levelBar, fewer,
      more, moves, arrayBox, arrayTitle, array };
  }
  /** @typedef {ReturnType<typeof build>} HeapMarkup */

  /* ---- The tree box's size ---------------------------------------------- */

  /**
   * The tree box's width and the page's text against the browser's 16 px
   * (at least 1), as the resize observer last heard them: the width is 0
   * while the panel is folded, hidden or in a view the narrow page does
   * not show. A step never reads them from the page, which would lay the
   * page out in the middle of the step's changes. `heard` hears each new
   * width.
   * @param {HTMLElement} figure
   * @param {(width: number) => void} heard
   */
  function boxSize(figure, heard) {
    let width = 0;
    let scale = 1;
    // The observer runs after the frame's layout, where the width and the
    // text's size cost nothing to read. (The text's size changes only with
    // the window, and the column's width with it.)
    const resized = new ResizeObserver(() => {
      width = figure.clientWidth;
      scale = Math.max(1, parseFloat(getComputedStyle(document.documentElement).fontSize) / 16 || 1);
      heard(width);
    });
    resized.observe(figure);
    return {
      width: () => width,
      scale: () => scale,
      disconnect: () => resized.disconnect()
    };
  }

  /* ---- The tree --------------------------------------------------------- */

  // A slot's words, its entry in the box and its number under it, as
  // HTML in the slot's place: some engines lay out every SVG text of a
  // drawing again whenever the page around it is laid out, about a
  // millisecond each, and the tree holds some eighty of them; HTML text
  // is laid out when it changes. A label longer than the box is squeezed
  // across, at its full height.
  function words() {
    const box = svg('foreignObject', { width: NODE_W, height: NODE_H + SLOT_H, class: 'words' });
    const top = el('div', { class: 'label' });
    const label = el('span', {});
    top.appendChild(label);
    const slot = el('div', { class: 'slot' });
    const under = el('span', {});
    slot.appendChild(under);
    box.append(top, slot);
    return { box, label, under };
  }

  /**
   * Writes what slot `s` is to show where it differs from what it shows.
   * @param {DrawnSlot} s
   * @param {SlotShown} view
   */
  function showSlot(s, view) {
    const was = s.shown;
    if (was.cls !== view.cls) s.g.setAttribute('class', view.cls);
    if (was.transform !== view.transform) s.g.setAttribute('transform', view.transform);
    if (was.title !== view.title) s.title.textContent = view.title;
    if (view.ring && !s.ring) {
      s.ring = svg('rect', { x: -4, y: -4, width: NODE_W + 8, height: NODE_H + 8, class: 'ring' });
      s.g.insertBefore(s.ring, s.box);
    } else if (!view.ring && s.ring) {
      s.ring.remove();
      s.ring = null;
    }
    if (s.ring) setAttrs(s.ring, { rx: view.rx ? view.rx + 3 : 0 });
    if (was.rx !== view.rx) s.box.setAttribute('rx', String(view.rx));
    const label = s.words.label;
    if (was.label !== view.label) {
      label.textContent = view.label;
      if (view.label.length > 10) {
        label.classList.add('squeezed');
        label.style.setProperty('--squeeze', String(Math.min(1, (NODE_W - 6) / (view.label.length * CHAR_W))));
      } else if (label.classList.contains('squeezed')) {
        label.classList.remove('squeezed');
        label.style.removeProperty('--squeeze');
      }
    }
    if (was.under !== view.under) s.words.under.textContent = view.under;
    s.shown = view;
  }

  /**
   * The heap as a binary tree: as many levels as fit the box (and as the
   * reader asks beyond that, by the Fewer and More levels buttons), the
   * path of the current move, and a stub where a drawn slot has children
   * that are not.
   * @param {HeapMarkup} parts
   * @param {ReturnType<typeof boxSize>} size
   */
  function treeDrawing(parts, size) {
    const { tree, levelBar, fewer, more } = parts;
    let levelShift = 0;  // levels asked for beyond (or short of) those that fit
    let drawnWidth = -1; // the box's width when the tree was drawn
    let drawnScale = 1;  // the scale the tree was drawn at
    // The tree's elements as drawn, kept from one step to the next: a step
    // moves a few entries of some forty slots, and only what changed is
    // written (a slot's words laid out again, its class, its place), which
    // in some engines is most of what a step costs. `slots` holds each
    // drawn slot's elements and what they show, `lines` the links in
    // order.
    /** @type {Map<number, DrawnSlot>} */
    let slots = new Map();
    /** @type {DrawnSlot[]} */
    let spare = [];
    /** @type {WeakMap<Element, DrawnSlot>} */
    const drawnOf = new WeakMap();
    /** @type {SVGElement[]} */
    let lines = [];
    /** @type {SVGElement | null} */
    let links = null;
    /** @type {SVGElement | null} */
    let nodes = null;

    // The levels that fit the box's width at the tree's own size, then the
    // reader's shift, within what the heap holds.
    /** @param {number} count */
    function levelsFor(count) {
      const w = size.width();
      let fit = 2;
      while (fit < MAX_LEVELS && Math.pow(2, fit) * (NODE_W + GAP) * size.scale() <= w) fit++;
      const all = Math.max(1, H.depthOf(Math.max(0, count - 1)) + 1);
      const levels = Math.max(1, Math.min(MAX_LEVELS, fit + levelShift));
      fewer.disabled = levels <= 1;
      more.disabled = levels >= Math.min(MAX_LEVELS, all);
      levelBar.hidden = fewer.disabled && more.disabled;
      return levels;
    }

    function clear() {
      tree.textContent = '';
      slots = new Map();
      spare = [];
      lines = [];
      links = null;
      nodes = null;
    }

    /**
     * The slot's group, made once.
     * @param {number} slot
     * @returns {DrawnSlot}
     */
    function slotNode(slot) {
      let s = slots.get(slot);
      if (s) return s;
      // A slot no longer drawn lends its elements to one drawn anew: the
      // slots below the top levels are the current move's path, which
      // changes at each step, and an element reused in its place is only
      // written, not made, styled and laid out from nothing.
      s = spare.shift();
      if (s) {
        slots.set(slot, s);
        return s;
      }
      const g = svg('g', {});
      const title = svg('title', {});
      const box = svg('rect', { width: NODE_W, height: NODE_H, class: 'box' });
      const w = words();
      g.append(title, box, w.box);
      s = { g, title, ring: null, box, words: w, shown: {} };
      slots.set(slot, s);
      drawnOf.set(g, s);
      return s;
    }

    /**
     * @param {HeapFrame} frame
     * @param {HeapMarks} marks
     */
    function draw(frame, marks) {
      drawnWidth = size.width();
      drawnScale = size.scale();
      const scale = drawnScale;
      const count = frame.array.length;
      const levels = levelsFor(count);
      tree.dataset.levels = String(levels);
      tree.setAttribute('aria-label', count === 0 ? 'The heap is empty.'
        : 'The heap as a binary tree: ' + count + (count === 1 ? ' entry' : ' entries') +
          (count >= Math.pow(2, levels) ? '; the top ' + levels + ' levels and the path ' +
            'of the current move are drawn' : '') + '.');
      if (count === 0) {
        clear();
        tree.setAttribute('viewBox', '0 0 300 40');
        tree.setAttribute('width', String(300 * scale));
        tree.setAttribute('height', String(40 * scale));
        tree.appendChild(svg('text', { x: 150, y: 24, 'text-anchor': 'middle', class: 'heap-empty' },
          'empty heap'));
        return;
      }
      if (!links) {
        tree.textContent = '';
        links = svg('g', { class: 'links' });
        nodes = svg('g', { class: 'nodes' });
        tree.append(links, nodes);
      }
      // Made together, just above or at an earlier step.
      const linkGroup = /** @type {SVGElement} */ (links);
      const nodeGroup = /** @type {SVGElement} */ (nodes);
      const shown = H.frameSlots(frame, levels);
      const width = Math.pow(2, levels - 1) * (NODE_W + GAP);
      const pos = H.treeLayout(shown, width, levels, NODE_W + GAP);
      const at = new Map(pos.map((p) => [p.slot, p]));
      const depth = Math.max(...pos.map((p) => p.y));
      const height = PAD * 2 + depth * ROW_H + NODE_H + SLOT_H;
      setAttrs(tree, { viewBox: '0 0 ' + width + ' ' + height, width: width * scale, height: height * scale });
      const y = (/** @type {{ y: number }} */ p) => PAD + p.y * ROW_H;
      const onPath = new Set(frame.path);
      const wanted = [];
      for (const p of pos) {
        const q = at.get(p.parent);
        if (p.parent >= 0 && q) {
          const path = onPath.has(p.slot) && onPath.has(p.parent);
          wanted.push({ x1: q.x, y1: y(q) + NODE_H + SLOT_H, x2: p.x, y2: y(p),
            class: path ? 'link path' : 'link' });
        }
        // Children that exist but are not drawn: a stub says there is more.
        for (const c of [2 * p.slot + 1, 2 * p.slot + 2]) {
          if (c < count && !at.has(c)) {
            const dx = c % 2 === 1 ? -14 : 14;
            wanted.push({ x1: p.x, y1: y(p) + NODE_H + SLOT_H, x2: p.x + dx,
              y2: y(p) + NODE_H + SLOT_H + 12, class: 'link stub' });
          }
        }
      }
      while (lines.length > wanted.length) /** @type {SVGElement} */ (lines.pop()).remove();
      wanted.forEach((attrs, i) => {
        if (!lines[i]) {
          lines[i] = svg('line', {});
          linkGroup.appendChild(lines[i]);
        }
        setAttrs(lines[i], attrs);
      });
      // The slots in the layout's order; those no longer drawn are spare,
      // in the order they stand, for the slots new to the tree.
      const kept = new Set(pos.map((p) => p.slot));
      const leaving = new Set();
      for (const [slot, s] of slots) {
        if (!kept.has(slot)) {
          leaving.add(s.g);
          slots.delete(slot);
        }
      }
      spare = Array.from(nodeGroup.children).filter((g) => leaving.has(g))
        .map((g) => /** @type {DrawnSlot} */ (drawnOf.get(g)));
      let before = nodeGroup.firstChild;
      for (const p of pos) {
        const v = H.slotView(frame, marks, p.slot);
        const s = slotNode(p.slot);
        showSlot(s, {
          cls: 'node ' + v.states.join(' '),
          transform: 'translate(' + (p.x - NODE_W / 2) + ',' + y(p) + ')',
          title: H.slotLine(v),
          ring: v.states.indexOf('focus') >= 0,
          rx: v.states.indexOf('tie') >= 0 ? 0 : 8,
          label: v.entry ? v.label : 'hole',
          under: p.slot + (v.mark ? ' ' + v.mark : '') +
            (v.states.indexOf('top') >= 0 ? ' top' : '') +
            (v.states.indexOf('leaving') >= 0 ? ' out' : '') });
        if (s.g !== before) nodeGroup.insertBefore(s.g, before);
        else before = s.g.nextSibling; // s.g is `before` here
      }
      for (const s of spare) s.g.remove();
      spare = [];
    }

    return {
      draw,
      clear,
      /** The reader asks for `d` levels more (or fewer). @param {number} d */
      shift(d) {
        levelShift += d;
      },
      /** A new graph: as many levels as fit. */
      fitLevels() {
        levelShift = 0;
      },
      /**
       * Whether the tree was drawn at this width and text size.
       * @param {number} width
       */
      drawnAt: (width) => width === drawnWidth && size.scale() === drawnScale
    };
  }

  /* ---- The array -------------------------------------------------------- */

  /**
   * The heap as an array, in a box that folds: filled while it is
   * unfolded, and once it is unfolded again when it was folded.
   * @param {HeapMarkup} parts
   */
  function arrayList(parts) {
    const { arrayBox, arrayTitle, array } = parts;
    /** @type {string[]} */
    let shownArray = []; // the text of each array item as it stands
    /** @type {HTMLLIElement[]} */
    let items = [];      // the array's list items, slot by slot
    let stale = true;    // to fill the array once it is unfolded

    // The slot of the current move is scrolled into the array's view once
    // the frame has laid it out: a resize observer hears of an item it
    // starts to watch after the frame's layout, where positions cost
    // nothing to read and a scroll position lays nothing out again.
    /** @type {HTMLLIElement | null} */
    let scrollItem = null;
    const placed = new ResizeObserver(() => {
      placed.disconnect();
      const item = scrollItem;
      scrollItem = null;
      if (!item || !item.isConnected) return;
      const top = item.offsetTop - array.offsetTop;
      if (top < array.scrollTop || top + item.offsetHeight > array.scrollTop + array.clientHeight) {
        array.scrollTop = top - array.clientHeight / 3;
      }
    });
    /** @param {HTMLLIElement} li */
    function scrollTo(li) {
      placed.disconnect();
      scrollItem = li;
      placed.observe(li);
    }

    // Updates only the items that changed: a pop changes a few slots of
    // an array that may hold thousands.
    /**
     * @param {HeapFrame} frame
     * @param {HeapMarks} marks
     */
    function fill(frame, marks) {
      stale = false;
      const n = frame.array.length;
      // The loop runs only while there are items to take.
      while (items.length > n) /** @type {HTMLLIElement} */ (items.pop()).remove();
      shownArray.length = Math.min(shownArray.length, n);
      const frag = document.createDocumentFragment();
      let current = null;
      for (let i = 0; i < n; i++) {
        const v = H.slotView(frame, marks, i);
        const line = H.slotLine(v);
        let li = items[i];
        if (!li) {
          li = el('li');
          items.push(li);
          frag.appendChild(li);
        }
        if (shownArray[i] !== line) {
          li.textContent = line;
          li.className = v.states.join(' ');
          shownArray[i] = line;
        }
        if (current === null && (i === frame.hole || frame.focus.indexOf(i) >= 0)) current = li;
      }
      array.appendChild(frag);
      if (current) scrollTo(current);
    }

    function empty() {
      array.textContent = '';
      shownArray = [];
      items = [];
    }

    return {
      fill,
      empty,
      /**
       * A new graph of `edgeCount` edges: a large heap's array starts
       * folded.
       * @param {number} edgeCount
       */
      load(edgeCount) {
        arrayBox.open = edgeCount <= ARRAY_OPEN_LIMIT;
        stale = true;
        empty();
      },
      /**
       * The frame's array: its size in the title, its items if unfolded.
       * @param {HeapFrame} frame
       * @param {HeapMarks} marks
       */
      show(frame, marks) {
        setText(arrayTitle, 'The heap as an array (' + frame.array.length +
          (frame.array.length === 1 ? ' slot)' : ' slots)'));
        if (arrayBox.open) fill(frame, marks);
        else stale = true;
      },
      /** Whether it is unfolded with items of an earlier step. */
      wantsFill: () => arrayBox.open && stale,
      disconnect: () => placed.disconnect()
    };
  }

  /* ---- The moves -------------------------------------------------------- */

  /**
   * The heap's trace of the graph's edges, the operation the replay's step
   * is at (or, stepping through the pushes, the push shown) and its moves:
   * the move shown, the buttons that go from one to the next, and the list
   * of the operation's moves. `picked` hears a move chosen from the list.
   * @param {HeapMarkup} parts
   * @param {() => void} picked
   */
  function heapMoves(parts, picked) {
    const { title, move, prev, next, pushes, moves } = parts;
    /** @type {import('../lessons/heap.js').Trace | null} */
    let trace = null;
    /** @type {import('../core/links.js').Edge[] | null} */
    let edges = null;
    let step = -1;
    let op = -1;
    /** @type {HeapFrame[]} */
    let frames = [];
    let f = 0;
    let pushMode = false;

    // Called only once a graph is loaded.
    function ensureTrace() {
      if (!trace) trace = H.trace(/** @type {import('../core/links.js').Edge[]} */ (edges));
    }

    /**
     * Called only once the trace is made (ensureTrace, or a move on it).
     * @param {number} o
     * @param {number} frameIndex
     */
    function setOp(o, frameIndex) {
      op = o;
      frames = H.framesOf(/** @type {import('../lessons/heap.js').Trace} */ (trace), op);
      f = frameIndex < 0 ? frames.length - 1 : frameIndex;
      fillMoves();
    }

    // The list of the operation's moves, its items kept from one
    // operation to the next: only the words that differ are written.
    function fillMoves() {
      const items = Array.from(moves.children);
      frames.forEach((fr, i) => {
        const li = items[i];
        if (li) setText(/** @type {Element} */ (li.firstChild), fr.text);
        else {
          const item = el('li');
          const b = el('button', { type: 'button', class: 'heap-move-item' }, fr.text);
          b.addEventListener('click', () => {
            f = i;
            picked();
          });
          item.appendChild(b);
          moves.appendChild(item);
        }
      });
      for (let i = frames.length; i < items.length; i++) items[i].remove();
    }

    return {
      /** Whether a graph is loaded. */
      loaded: () => edges !== null,
      /** Whether the moves of an operation are at hand. */
      hasFrames: () => frames.length > 0,
      /** The move shown, or null while there is none. */
      frame: () => (trace && frames.length > 0 ? frames[f] : null),
      /** The step, the operation and the move shown. */
      shown: () => step + ':' + op + ':' + f,
      /** @param {import('../core/links.js').Edge[]} graphEdges */
      load(graphEdges) {
        edges = graphEdges;
        trace = null;
        step = -1;
        frames = [];
        pushMode = false;
      },
      /**
       * The replay is at step k; returns whether the moves are to be shown
       * again.
       * @param {number} k
       */
      show(k) {
        if (!edges || (k === step && frames.length > 0)) return false;
        step = k;
        pushMode = false;
        frames = [];
        return true;
      },
      /** The moves of the step's operation, made if need be (a graph is loaded). */
      prepare() {
        ensureTrace();
        if (frames.length === 0) setOp(H.opOfStep(/** @type {import('../lessons/heap.js').Trace} */ (trace), step), -1);
      },
      /**
       * One move back or on: into the previous or next push, stepping
       * through the pushes. Returns whether there are moves to show.
       * @param {number} d
       */
      moveBy(d) {
        if (!trace) return false;
        if (d < 0) {
          if (f > 0) f--;
          else if (pushMode && op > 0) setOp(op - 1, -1);
        } else if (f < frames.length - 1) {
          f++;
        } else if (pushMode && op < trace.pushes - 1) {
          setOp(op + 1, 0);
        }
        return true;
      },
      /** Stepping through the pushes on or off; returns whether there are moves to show. */
      togglePushes() {
        if (!trace) return false;
        pushMode = !pushMode;
        setOp(pushMode ? 0 : -1, pushMode ? 0 : -1);
        return true;
      },
      /** The operation's title and where its moves stand (a move is shown). */
      showControls() {
        const t = /** @type {import('../lessons/heap.js').Trace} */ (trace);
        setText(title, H.opTitle(t, op));
        setText(move, H.moveText(f, frames.length));
        const firstPush = pushMode && op === 0;
        const lastPush = pushMode && op === t.pushes - 1;
        prev.disabled = f === 0 && (!pushMode || firstPush);
        next.disabled = f === frames.length - 1 && (!pushMode || lastPush);
        pushes.hidden = step !== 0 || t.pushes === 0;
        pushes.setAttribute('aria-pressed', pushMode ? 'true' : 'false');
        setText(pushes, pushMode ? 'Back to the heap after all pushes' : 'Step through the pushes');
        Array.from(moves.children).forEach((li, i) => {
          li.className = i === f ? 'current' : '';
          // Each item holds its button.
          const b = /** @type {HTMLElement} */ (li.firstChild);
          if (i === f) b.setAttribute('aria-current', 'step');
          else b.removeAttribute('aria-current');
        });
      },
      clear() {
        edges = null;
        trace = null;
        frames = [];
        moves.textContent = '';
      }
    };
  }

  /* ---- The panel -------------------------------------------------------- */

  /*
   * Builds the panel inside `container` (emptied first). Returns
   * { load(graph), show(k), clear(), destroy(), element }: load() takes
   * the graph whose replay is shown, show(k) the replay's step; destroy()
   * takes it down.
   */
  /** @param {HTMLElement} container */
  function create(container) {
    const parts = build(container);
    const { box, text, held, ties } = parts;
    const moves = heapMoves(parts, () => render());
    // A new width may hold more or fewer levels; a view shown again draws.
    const size = boxSize(parts.figure, (w) => {
      if (!moves.loaded() || w === 0 || (tree.drawnAt(w) && !dirty)) return;
      if (!moves.hasFrames()) renderSoon();
      else if (isOpen()) render();
    });
    const tree = treeDrawing(parts, size);
    const array = arrayList(parts);
    let dirty = true;    // to redraw once the panel is opened

    // Open and laid out.
    function isOpen() {
      return box.open && size.width() > 0;
    }

    function render() {
      if (!isOpen()) {
        dirty = true;
        return;
      }
      const frame = moves.frame();
      if (!frame) return;
      dirty = false;
      const marks = H.frameMarks(frame);
      moves.showControls();
      setText(text, frame.text);
      setText(held, H.heldText(frame));
      held.hidden = held.textContent === '';
      tree.draw(frame, marks);
      setText(ties, H.tieSummary(frame.array, marks, 6));
      ties.hidden = ties.textContent === '';
      array.show(frame, marks);
      // What is on show, for the browser tests: step, operation, move.
      box.dataset.shown = moves.shown();
    }

    // Steps can come faster than frames (playing fast, a held arrow key):
    // the panel follows the latest step once per frame.
    let framePending = false;
    function renderSoon() {
      if (framePending) return;
      framePending = true;
      requestAnimationFrame(() => {
        framePending = false;
        if (!moves.loaded()) return;
        if (!isOpen()) {
          dirty = true;
          return;
        }
        moves.prepare();
        render();
      });
    }

    /** @param {number} d */
    function moveBy(d) {
      if (moves.moveBy(d)) render();
    }

    parts.prev.addEventListener('click', () => moveBy(-1));
    parts.next.addEventListener('click', () => moveBy(1));
    parts.pushes.addEventListener('click', () => {
      if (moves.togglePushes()) render();
    });
    for (const [button, d] of /** @type {[HTMLButtonElement, number][]} */ ([[parts.fewer, -1], [parts.more, 1]])) {
      button.addEventListener('click', () => {
        tree.shift(d);
        render();
      });
    }
    box.addEventListener('toggle', () => {
      if (box.open && dirty && moves.loaded()) renderSoon();
    });
    parts.arrayBox.addEventListener('toggle', () => {
      const frame = moves.frame();
      if (array.wantsFill() && !dirty && frame) array.fill(frame, H.frameMarks(frame));
    });
    // [ and ] move through the heap's moves from anywhere on the page
    // (keymap.js), while the panel is open.
    /** @param {number} n */
    function byKey(n) {
      return () => {
        if (!moves.hasFrames() || !isOpen()) return false;
        moveBy(n);
        return true;
      };
    }
    const keys = [page.onKey('heap-back', byKey(-1)), page.onKey('heap-next', byKey(1))];

    return {
      element: box,
      tree: parts.tree,
      /** @param {Graph} graph */
      load(graph) {
        moves.load(graph.edges);
        tree.fitLevels();
        array.load(graph.edges.length);
        dirty = true;
      },
      /** @param {number} k */
      show(k) {
        if (moves.show(k)) renderSoon();
      },
      moveBy,
      clear() {
        moves.clear();
        array.empty();
        tree.clear();
      },
      destroy() {
        for (const off of keys) off();
        size.disconnect();
        array.disconnect();
        container.textContent = '';
      },
    };
  }

  page.definePanel('heap', '#heap-box', function (box) {
    const panel = create(box);
    return {
      onGraph(ctx) {
        box.hidden = !ctx.run;
        if (ctx.run) panel.load(ctx.graph);
      },
      onStep(ctx, k) { panel.show(k); },
      onClear() {
        panel.clear();
        box.hidden = true;
      },
      parts() {
        return { heap: box, 'heap.panel': panel.element, 'heap.tree': panel.tree };
      },
      destroy: panel.destroy
    };
  });
})();

// @ts-check
/*
 * Drawing a graph by hand: the draw mode, the edge form, undo and redo, and
 * keeping the input box, the drawing and the address in step. A panel of
 * the page (see page.js). Draw mode is page.state.drawing, which the bar's
 * switch and the D key set; the paste box's text is page.state.pasted,
 * which the editor reads as it is typed and writes as it draws.
 *
 * Every change goes through editing/editor.js as one edit, and the page then
 * draws the edited graph afresh, exactly as it draws a pasted one, so the
 * replay and every other panel follow at once. The vertices keep the places
 * the learner gave them; the view keeps its zoom and pan.
 */
/** @typedef {import('../editing/editor.js').EditState} EditState */
/** @typedef {import('../editing/editor.js').EditHistory} EditHistory */
/** @typedef {import('../editing/editor.js').Edit} Edit */
/**
 * What the model says of an edit, an undo or a redo: the history after it
 * and what it did, or why it was refused (editing/editor.js's perform,
 * amend, undo and redo); of an edit alone the state after it (edit); of the
 * edge form the edit it asks for (formEdit).
 * @typedef {{ ok: true, history: EditHistory, text: string, warnings?: string[] } |
 *   { ok: false, error: string }} Done
 * @typedef {{ ok: true, state: EditState, text: string } | { ok: false, error: string }} Edited
 * @typedef {{ ok: true, op: Edit } | { ok: false, error: string }} FormEdit
 */
window.Kruskal.Page.definePanel('editor', '#edit-tools', function create(host, page) {
  'use strict';
  const L = window.Kruskal.Links;
  const Transcript = window.Kruskal.Transcript;
  const A = window.Kruskal.Address;
  const M = window.Kruskal.Editor;
  const $ = page.within(host);

  // The box is read this long after the last key, not on every key.
  const BOX_DELAY = 400;
  // Where a vertex goes that nobody placed: this far from the others.
  const GAP = 90;

  /** @type {EditHistory | null} */
  let hist = null;      // the edits so far; null while no editable graph is shown
  /** @type {number | null} */
  let pending = null;   // the first end of an edge being drawn, or null
  /** @type {{ kind: 'vertex' | 'edge', id: number } | null} */
  let selected = null;  // { kind: 'vertex' | 'edge', id }: vertex id or typed-order edge index
  /** @type {{ zoom: number, pan: { x: number, y: number } } | null} */
  let view = null;      // the zoom and pan to keep across the next redraw
  /** @type {ReturnType<typeof setTimeout> | null} */
  let boxTimer = null;
  /** @type {{ field: HTMLInputElement, edge: number, fresh: string | null } | null} */
  let weightEdit = null; // { field, edge, fresh } while a weight is typed in place; fresh:
                         // what adding the edge said when it is new, else null
  /** @type {string | null} */
  let nextText = null;   // what the next drawing says in the status line
  /** @type {number | null} */
  let reveal = null;     // a vertex just added, which the next drawing shows
  /** @type {number | null} */
  let moving = null;     // a vertex that the next click on empty space moves there, or null

  /**
   * The edits so far, where only an editable graph's drawing, its form or
   * a started draw mode lead (each of which sets them first).
   * @returns {EditHistory}
   */
  function edits() {
    return /** @type {EditHistory} */ (hist);
  }

  // The model's results are plain objects of the shapes its comments give
  // (Done, Edited, FormEdit above); these name them.
  const done = (/** @type {unknown} */ r) => /** @type {Done} */ (r);
  const edited = (/** @type {unknown} */ r) => /** @type {Edited} */ (r);
  const formed = (/** @type {unknown} */ r) => /** @type {FormEdit} */ (r);

  /**
   * @param {string} text
   * @param {boolean} [isError]
   */
  function status(text, isError) {
    const el = $('edit-status');
    el.textContent = text;
    el.className = isError ? 'error' : '';
    // A longer or shorter message moves the drawing on the page, and the
    // drawing library keeps its place from before: tell it.
    const c = cy();
    if (c) c.resize();
  }

  function cy() {
    return page.ctx && page.ctx.cy;
  }

  /* ---- From the model to the page ------------------------------------ */

  // What the page draws for a state: the graph link's reading of it, with
  // the weights as typed (the link rounds them to six digits; the program
  // does not).
  /**
   * @param {EditState} state
   * @param {number} step
   * @param {string[]} [readNotes]
   * @returns {Drawn}
   */
  function inputOf(state, step, readNotes) {
    const g = M.toGraph(state);
    /** @type {Graph} */
    let graph = g;
    /** @type {string[]} */
    let warnings = [];
    if (g.vertexCount > 0) {
      // The editor's own graph value always reads back.
      const r = /** @type {import('../core/links.js').Read} */ (L.parseGraphValue(g.value, 'input', false));
      graph = r.graph;
      graph.edges = g.edges;
      graph.skipped = g.skipped;
      warnings = r.warnings;
    }
    // Where every vertex has a place, the drawing needs no layout. The
    // places are those of the state once every one is set, as tested.
    const places = /** @type {{ x: number, y: number }[]} */ (state.pos);
    if (state.pos.every((p) => p)) graph.positions = places;
    // The address names the graph drawn (a count of 0 with edges, all of
    // them out of range, is still a link), and the places of its vertices,
    // so that a reload draws the same picture.
    const placed = state.pos.length > 0 && state.pos.every((p) => p);
    const address = g.vertexCount === 0 && g.edges.length + g.skipped.length === 0 ? ''
      : window.Kruskal.Exercise.write(A.write({ source: { kind: 'link', value: g.value, directed: !!g.directed } }),
        { positions: placed ? places : null });
    return { ok: true, graph, tree: null, warnings: (readNotes || []).concat(warnings),
      printedTotal: null, step, address,
      fromInput: true, fromEditor: true };
  }

  /*
   * Draws the present state; `fromBox` when the box itself was the edit,
   * with what the program's reader noted on it.
   */
  /**
   * @param {string} text
   * @param {boolean} [fromBox]
   * @param {string[]} [readNotes]
   */
  function show(text, fromBox, readNotes) {
    const c = cy();
    view = c ? { zoom: c.zoom(), pan: c.pan() } : null;
    nextText = text;
    const state = edits().present;
    if (!fromBox) writeBox(M.toInput(state));
    page.render(inputOf(state, page.ctx && page.ctx.run ? page.ctx.step : 0, readNotes), 'editor');
  }

  /**
   * Returns the edit's result, or null when it was refused.
   * @param {Edit} op
   * @param {boolean} [fromBox]
   */
  function perform(op, fromBox) {
    return showEdit(done(M.perform(edits(), op)), op, fromBox);
  }

  /**
   * Shows what edit `op` of the model did (by perform or amend).
   * @param {Done} r
   * @param {Edit} op
   * @param {boolean} [fromBox]
   */
  function showEdit(r, op, fromBox) {
    if (!r.ok) {
      status(r.error, true);
      return null;
    }
    hist = r.history;
    if (op.kind === 'addVertex') reveal = edits().present.vertexCount - 1;
    show(r.text, fromBox, r.warnings);
    return r;
  }

  function undo() {
    if (!hist) return;
    closeWeight(false);
    const r = done(M.undo(hist));
    if (!r.ok) return status(r.error);
    hist = r.history;
    pending = selected = null;
    setMoving(null);
    show(r.text);
  }

  function redo() {
    if (!hist) return;
    closeWeight(false);
    const r = done(M.redo(hist));
    if (!r.ok) return status(r.error);
    hist = r.history;
    pending = selected = null;
    setMoving(null);
    show(r.text);
  }

  /* ---- Places of the vertices ---------------------------------------- */

  // Puts every vertex where the state has it. Vertices without a place
  // (new ones from the box) go beside their placed neighbours, or to the
  // right of the others; when none has a place, the page's own layout
  // stands. The places found are kept in the state, so they stay put.
  /** @param {cytoscape.Core} c */
  function place(c) {
    const state = edits().present;
    const pos = state.pos.slice();
    const nodes = c.nodes();
    const any = pos.some((p) => p);
    let guessed = false;
    if (!any) {
      for (let v = 0; v < pos.length; v++) pos[v] = { x: nodes[v].position('x'), y: nodes[v].position('y') };
    } else {
      let right = -Infinity;
      let top = Infinity;
      for (const p of pos) {
        if (p) {
          right = Math.max(right, p.x);
          top = Math.min(top, p.y);
        }
      }
      for (let v = 0; v < pos.length; v++) {
        if (pos[v]) continue;
        guessed = true;
        /** @type {{ x: number, y: number }[]} */
        const near = [];
        for (const e of state.edges) {
          const w = e.a === v ? e.b : e.b === v ? e.a : -1;
          const at = w >= 0 && w < pos.length ? pos[w] : null;
          if (at) near.push(at);
        }
        if (near.length > 0) {
          const x = near.reduce((s, p) => s + p.x, 0) / near.length;
          const y = near.reduce((s, p) => s + p.y, 0) / near.length;
          pos[v] = { x: x + GAP * 0.7, y: y + GAP * 0.7 * ((v % 2) ? 1 : -1) };
        } else {
          right += GAP;
          pos[v] = { x: right, y: top };
        }
      }
      c.batch(() => pos.forEach((p, v) => nodes[v].position(p)));
    }
    hist = M.placeAll(edits(), pos);
    return guessed || !any;
  }

  /** @param {cytoscape.Core} c */
  function mark(c) {
    c.elements().removeClass('edit-selected edit-pending');
    if (pending !== null) c.getElementById('v' + pending).addClass('edit-pending');
    if (selected && selected.kind === 'vertex') c.getElementById('v' + selected.id).addClass('edit-selected');
    if (selected && selected.kind === 'edge') {
      window.Kruskal.Drawing.edge(c, M.linkIndex(edits().present, selected.id)).addClass('edit-selected');
    }
  }

  /**
   * In the drawing's colours (light or dark, as the page's scheme).
   * @param {cytoscape.Core} c
   */
  function addStyles(c) {
    const colours = window.Kruskal.Drawing.colours();
    const ink = colours['node-text'];
    window.Kruskal.Drawing.setRules(c, 'editor', [
      { selector: 'edge', style: { 'text-events': 'yes' } },
      { selector: 'node.edit-pending', style: { 'border-width': 4, 'border-style': 'dashed',
        'border-color': ink } },
      { selector: 'node.edit-selected', style: { 'border-width': 6, 'border-style': 'double',
        'border-color': ink, 'overlay-color': colours.halo, 'overlay-opacity': 0.15,
        'overlay-padding': 6 } },
      { selector: 'edge.edit-selected', style: { 'overlay-color': colours.halo,
        'overlay-opacity': 0.25, 'overlay-padding': 6, 'font-weight': 'bold' } }]);
  }

  // A place for a new vertex in the part of the drawing on screen.
  function freeSpot() {
    const c = cy();
    return M.freeSpot(edits().present, c && c.width() > 0 && c.height() > 0 ? c.extent() : null, GAP);
  }

  /**
   * Pans the drawing, if need be, so that vertex v is on screen.
   * @param {cytoscape.Core} c
   * @param {number} v
   */
  function showVertex(c, v) {
    const n = c.getElementById('v' + v);
    // A drawing that is not on the page has no view to follow.
    if (n.empty() || c.width() === 0 || c.height() === 0) return;
    const p = n.renderedPosition();
    const m = 30;
    const dx = p.x < m ? m - p.x : p.x > c.width() - m ? c.width() - m - p.x : 0;
    const dy = p.y < m ? m - p.y : p.y > c.height() - m ? c.height() - m - p.y : 0;
    if (dx || dy) c.panBy({ x: dx, y: dy });
  }

  /* ---- The weight typed in place -------------------------------------- */

  /**
   * @param {number} edge  the edge's index in the typed order
   * @param {string | null} fresh  what adding it said, when it is new
   */
  function openWeight(edge, fresh) {
    closeWeight(false);
    const c = cy();
    const el = c && window.Kruskal.Drawing.edge(c, M.linkIndex(edits().present, edge));
    if (!el || el.empty()) return;
    const field = document.createElement('input');
    field.type = 'text';
    field.id = 'edit-weight';
    field.className = 'edit-weight';
    field.setAttribute('inputmode', 'decimal');
    field.setAttribute('autocomplete', 'off');
    field.setAttribute('spellcheck', 'false');
    const e = edits().present.edges[edge];
    field.setAttribute('aria-label', 'Weight of the edge from ' + e.a + ' to ' + e.b +
      ' (Enter keeps it, Escape leaves it as it was)');
    field.value = e.text;
    const drawing = cy().container();
    const at = el.renderedMidpoint();
    field.style.left = (drawing.offsetLeft + at.x - 40) + 'px';
    field.style.top = (drawing.offsetTop + at.y - 14) + 'px';
    // The drawing always sits in its box, which holds the field beside it.
    /** @type {HTMLElement} */ (drawing.parentElement).appendChild(field);
    weightEdit = { field, edge, fresh: fresh || null };
    field.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter') {
        ev.preventDefault();
        closeWeight(true, true);
      } else if (ev.key === 'Escape') {
        ev.preventDefault();
        closeWeight(false, true);
      }
      ev.stopPropagation();
    });
    field.addEventListener('blur', () => {
      if (weightEdit && weightEdit.field === field) closeWeight(true, true);
    });
    field.focus();
    field.select();
  }

  // Ends typing a weight; keep: use what was typed; tell: say in the
  // status line what became of the weight. The weight of a new edge is part
  // of adding it, so undo takes both back in one go. `fresh` is what adding
  // a new edge said.
  /**
   * @param {boolean} keep
   * @param {boolean} [tell]
   */
  function closeWeight(keep, tell) {
    if (!weightEdit) return;
    const w = weightEdit;
    weightEdit = null;
    const text = w.field.value.trim();
    w.field.remove();
    const e = edits().present.edges[w.edge];
    if (!keep || !e || text === e.text) {
      if (tell && e) status(w.fresh || M.say.weightKept(edits().present, w.edge));
      focusDrawing();
      return;
    }
    const check = M.readWeight(text);
    if (!check.ok) {
      status(M.say.weightRefused(edits().present, w.edge, check.error), true);
      focusDrawing();
      return;
    }
    if (w.fresh) {
      /** @type {import('../editing/editor.js').Edit} */
      const op = { kind: 'addEdge', a: e.a, b: e.b, weight: text };
      showEdit(done(M.amend(edits(), op)), op);
    } else {
      perform({ kind: 'setWeight', edge: w.edge, weight: text });
    }
    selected = { kind: 'edge', id: w.edge };
    const c = cy();
    if (c) mark(c);
    focusDrawing();
  }

  function focusDrawing() {
    const c = cy();
    if (page.state.drawing && c) c.container().focus({ preventScroll: true });
  }

  /* ---- Clicks in draw mode -------------------------------------------- */

  /**
   * @param {cytoscape.Element} el
   * @param {{ x: number, y: number }} position
   */
  function onLabel(el, position) {
    const box = el.boundingBox({ includeNodes: false, includeEdges: false, includeLabels: true });
    return box.w > 0 && position.x >= box.x1 - 3 && position.x <= box.x2 + 3 &&
      position.y >= box.y1 - 3 && position.y <= box.y2 + 3;
  }

  // Moving a vertex by two clicks, for those who cannot drag: the button
  // with a vertex selected, then a click where it goes.
  /** @param {number | null} v */
  function setMoving(v) {
    moving = v;
    $('edit-move').setAttribute('aria-pressed', v === null ? 'false' : 'true');
  }

  function toggleMove() {
    if (!hist) return;
    if (moving !== null) {
      const v = moving;
      setMoving(null);
      status(M.say.moveCancelled(v));
    } else if (selected && selected.kind === 'vertex') {
      setMoving(selected.id);
      status(M.say.moveWhere(selected.id));
    } else {
      status(M.say.moveWhich());
    }
  }

  /** @param {Tap} info */
  function onTap(info) {
    if (!hist || !page.state.drawing) return;
    // While practising, a click on the drawing is an answer, not an edit.
    if (page.state.mode === 'practising') return;
    if (weightEdit) {
      closeWeight(true, true);
      return;
    }
    const state = hist.present;
    if (moving !== null) {
      const v = moving;
      setMoving(null);
      if (info.kind !== 'background') {
        status(M.say.moveCancelled(v));
        return;
      }
      pending = selected = null;
      perform({ kind: 'move', vertex: v, pos: { x: info.position.x, y: info.position.y } });
      return;
    }
    if (info.kind === 'background') {
      if (pending !== null || selected) {
        pending = null;
        selected = null;
        mark(cy());
        status(M.say.nothingSelected(true));
        return;
      }
      perform({ kind: 'addVertex', pos: { x: info.position.x, y: info.position.y } });
    } else if (info.kind === 'vertex') {
      // A vertex's tap has its number.
      const v = /** @type {number} */ (info.id);
      if (pending === null) {
        pending = v;
        selected = { kind: 'vertex', id: v };
        mark(cy());
        status(M.say.vertexSelected(v));
      } else if (pending === v) {
        // Still the first end: the next vertex clicked joins it.
        status(M.say.sameVertex(v));
      } else {
        const a = pending;
        pending = null;
        selected = null;
        const r = perform({ kind: 'addEdge', a, b: v, weight: M.DEFAULT_WEIGHT });
        if (r) {
          const i = hist.present.edges.length - 1;
          selected = { kind: 'edge', id: i };
          mark(cy());
          status(M.say.typeWeight(r.text));
          openWeight(i, r.text);
        }
      }
    } else if (info.kind === 'edge') {
      // A tap on an edge has the edge's id, as one on a vertex has the vertex's.
      const i = M.inputIndex(state, /** @type {number} */ (info.id));
      pending = null;
      selected = { kind: 'edge', id: i };
      mark(cy());
      if (onLabel(info.element, info.position)) {
        status(M.say.newWeight(state, i));
        openWeight(i, null);
      } else {
        status(M.say.edgeSelected(state, i));
      }
    }
  }

  function removeSelected() {
    if (!hist || !selected) {
      status(M.say.selectFirst());
      return;
    }
    /** @type {Edit} */
    const op = selected.kind === 'vertex' ? { kind: 'removeVertex', vertex: selected.id }
      : { kind: 'removeEdge', edge: selected.id };
    pending = null;
    selected = null;
    perform(op);
  }

  /* ---- Draw mode, keys and the form ------------------------------------ */

  function start() {
    if (!hist) {
      hist = M.history(M.emptyState());
      show(M.say.emptyGraph());
    }
  }

  /** @param {boolean} on */
  function setDrawMode(on) {
    if (on) start();
    page.update({ drawing: on });
  }

  // Draw mode went on or off (the switch in the bar, the D key, or the
  // editor itself).
  /** @param {boolean} on */
  function drawModeChanged(on) {
    if (on) start();
    pending = null;
    setMoving(null);
    if (on) {
      writeBox(M.toInput(edits().present));
      status(M.say.drawModeOn());
    } else {
      status(M.say.drawModeOff());
    }
    const c = cy();
    if (c) mark(c);
  }

  // The box shows the input of what is drawn; what is typed there after
  // is read (readBox).
  /** @type {string | null} */
  let written = null;
  /** @param {string} text */
  function writeBox(text) {
    written = text;
    page.update({ pasted: text });
  }

  /**
   * On the page now: not hidden, nor inside anything hidden.
   * @param {Element} el
   */
  function shown(el) {
    return el.getClientRects().length > 0;
  }

  // The editor's keys (keymap.js). The form's own fields empty themselves
  // once their edit is done: Ctrl+Z in one of them is the field's while
  // something is typed there, and the graph's once the field is empty
  // again (data-keys-when-empty), as the last thing done there was the
  // edit.
  /** @param {() => void} fn */
  function withHistory(fn) {
    return () => {
      if (!hist) return false;
      fn();
      return true;
    };
  }
  const keys = [
    page.onKey('undo', withHistory(undo)),
    page.onKey('redo', withHistory(redo)),
    page.onKey('draw-mode', () => {
      if (page.ctx && page.ctx.graph.directed) return false;
      setDrawMode(!page.state.drawing);
      return true;
    }),
    page.onKey('delete-selected', () => { removeSelected(); }),
    // The key of the "Add vertex" button: it works wherever that is shown.
    page.onKey('add-vertex', () => {
      if (!shown($('edit-add-vertex'))) return false;
      formVertex(false);
      return true;
    }),
    page.onKey('unselect', () => {
      pending = null;
      selected = null;
      setMoving(null);
      if (cy()) mark(cy());
      status(M.say.nothingSelected(false));
    })
  ];

  /** @param {boolean} remove */
  function formEdge(remove) {
    start();
    const field = $('edit-edge', HTMLInputElement);
    const f = formed(M.formEdit(edits().present, field.value, remove));
    if (!f.ok) {
      field.setAttribute('aria-invalid', 'true');
      status(f.error, true);
      return;
    }
    pending = selected = null;
    if (perform(f.op)) {
      field.removeAttribute('aria-invalid');
      field.value = '';
    } else {
      field.setAttribute('aria-invalid', 'true');
    }
  }

  /** @param {boolean} remove */
  function formVertex(remove) {
    start();
    if (!remove) {
      // The model always finds a spot (its search starts from none).
      perform({ kind: 'addVertex', pos: /** @type {{ x: number, y: number }} */ (freeSpot()) });
      return;
    }
    const field = $('edit-vertex', HTMLInputElement);
    const text = field.value.trim();
    if (!/^\d+$/.test(text)) {
      status(M.say.vertexToRemove(), true);
      return;
    }
    pending = selected = null;
    // Emptied, so that a second Enter cannot take the vertex that moved
    // down into that number.
    if (perform({ kind: 'removeVertex', vertex: Number(text) })) field.value = '';
  }

  function updateButtons() {
    $('edit-undo', HTMLButtonElement).disabled = !hist || hist.past.length === 0;
    $('edit-redo', HTMLButtonElement).disabled = !hist || hist.future.length === 0;
    $('edit-undo', HTMLButtonElement).title = hist && hist.past.length
      ? 'Undo: ' + hist.past[hist.past.length - 1].text + ' (Ctrl+Z)' : 'Nothing to undo (Ctrl+Z)';
    $('edit-redo', HTMLButtonElement).title = hist && hist.future.length
      ? 'Redo: ' + hist.future[0].text + ' (Ctrl+Shift+Z or Ctrl+Y)' : 'Nothing to redo (Ctrl+Shift+Z or Ctrl+Y)';
  }

  /* ---- The input box ---------------------------------------------------- */

  // The box follows the drawing, and the drawing the box: when what is typed
  // there starts as the program's input does, with a number, it is read a
  // moment after the last key, as the program would read it. Pasted output
  // still waits for the Draw button.
  const INPUT_START = /^\s*[-+]?[0-9]/;

  function readBox() {
    boxTimer = null;
    const text = page.boxText();
    if (!INPUT_START.test(text) || !Transcript.looksLikeProgramInput(text)) return;
    if (!hist) hist = M.history(M.emptyState());
    const r = edited(M.edit(hist.present, { kind: 'text', text }));
    if (!r.ok) {
      status(M.say.boxNotDrawn(r.error), true);
      return;
    }
    if (M.toInput(r.state) === M.toInput(hist.present)) return;
    perform({ kind: 'text', text }, true);
  }

  /* ---- The panel -------------------------------------------------------- */

  const events = page.listeners();
  const stopTaps = page.onTap(onTap);
  // A new graph from nothing; the one shown before is an undo away.
  function newDrawing() {
    setDrawMode(true);
    const s = edits().present;
    if (s.vertexCount > 0 || s.edges.length > 0) {
      pending = selected = null;
      perform({ kind: 'clear' });
    }
    focusDrawing();
  }
  events.on($('edit-undo'), 'click', undo);
  events.on($('edit-redo'), 'click', redo);
  events.on($('edit-delete'), 'click', removeSelected);
  events.on($('edit-move'), 'click', toggleMove);
  events.on($('edit-form'), 'submit', (ev) => {
    ev.preventDefault();
    formEdge(false);
  });
  events.on($('edit-remove-edge'), 'click', () => formEdge(true));
  events.on($('edit-add-vertex'), 'click', () => formVertex(false));
  events.on($('edit-remove-vertex'), 'click', () => formVertex(true));
  // Enter in the vertex field removes that vertex (the form's own Enter is
  // "Add edge").
  events.on($('edit-vertex', HTMLInputElement), 'keydown', (ev) => {
    if (ev.key !== 'Enter' || ev.ctrlKey || ev.altKey || ev.metaKey || ev.shiftKey) return;
    ev.preventDefault();
    formVertex(true);
  });
  function cancelBox() {
    if (boxTimer !== null) clearTimeout(boxTimer);
    boxTimer = null;
  }

  return {
    onGraph(ctx) {
      const editable = !ctx.graph.directed;
      if ($('editor').hidden === editable) {
        $('editor').hidden = $('edit-more').hidden = !editable;
        ctx.cy.resize();
      }
      if (!editable) {
        hist = null;
        if (page.state.drawing) setDrawMode(false);
        return;
      }
      const c = ctx.cy;
      if (ctx.source === 'editor') {
        const fit = place(c);
        if (fit) c.fit(undefined, 30);
        else if (view) c.viewport(view);
        if (reveal !== null) showVertex(c, reveal);
        status(nextText || '');
      } else {
        // A graph from the address or the Draw button: edits start from it.
        const box = page.boxText();
        const read = ctx.source === 'paste' && Transcript.looksLikeProgramInput(box) ? M.fromInput(box) : null;
        // A drawn graph is within the links' limits, which are the edit
        // model's, so its input always reads.
        const state = /** @type {import('../editing/editor.js').EditState} */ (read && read.ok
          ? read.state : M.fromInput(Transcript.toProgramInput(ctx.graph).line).state);
        const nodes = c.nodes();
        state.pos = state.pos.map((_p, v) => (v < nodes.length
          ? { x: nodes[v].position('x'), y: nodes[v].position('y') } : null));
        hist = M.history(state);
        pending = selected = null;
        setMoving(null);
        if (page.state.drawing) writeBox(M.toInput(state));
      }
      view = null;
      nextText = null;
      reveal = null;
      addStyles(c);
      mark(c);
      c.on('dragfree', 'node', (/** @type {cytoscape.EventObject} */ ev) => {
        const v = Number(ev.target.id().slice(1));
        const p = ev.target.position();
        const r = done(M.perform(edits(), { kind: 'move', vertex: v, pos: { x: p.x, y: p.y } }));
        if (r.ok) {
          hist = r.history;
          updateButtons();
        }
      });
      updateButtons();
    },
    // The drawing took the colours of a new scheme: its marks again.
    onUpdate(state, changes) {
      if ('drawing' in changes) drawModeChanged(state.drawing);
      // Typed in the box: read a moment after the last key.
      if ('pasted' in changes && state.pasted !== written) {
        written = null;
        cancelBox();
        boxTimer = setTimeout(readBox, BOX_DELAY);
      }
      if ('request' in changes && state.request && state.request.what === 'new drawing') newDrawing();
    },
    onRestyle(ctx) {
      if (!hist) return;
      addStyles(ctx.cy);
      mark(ctx.cy);
    },
    // The editor stays on the page from one graph to the next, so that the
    // drawing below it does not jump.
    // A graph drawn afresh (the Draw button reads the box itself) ends a
    // read of the box to come.
    onClear() {
      closeWeight(false);
      cancelBox();
    },
    destroy() {
      events.off();
      for (const off of keys) off();
      stopTaps();
      closeWeight(false);
      cancelBox();
      if (page.state.drawing) page.update({ drawing: false });
    }
  };
});

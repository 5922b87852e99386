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
 *
 * The panel is made by the functions below, each of which keeps its own
 * state and hands the others only what it returns:
 *   editHistory  the edits so far, and the Undo and Redo buttons
 *   statusLine   the line that says what happened and what to do next
 *   selection    what the next click acts on (an edge's first end, the
 *                selected vertex or edge, the vertex to move) and its marks
 *   boxReader    the paste box: what the editor wrote there, and reading
 *                what is typed there a moment after the last key
 *   redrawing    drawing an edit: the page draws the edited graph, and the
 *                drawing keeps its view and the vertices their places
 *   weightField  the field for typing a weight in place on the drawing
 *   drawingTaps  clicks, taps and drags in the drawing, the Delete and
 *                Move vertex buttons
 *   drawMode     the draw mode going on and off
 *   editForm     the form's edge and vertex fields
 * The panel's own function (at the bottom) makes them and wires them to
 * the page: its keys, its buttons and its hooks.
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
(function () {
  'use strict';
  const L = window.Kruskal.Links;
  const Transcript = window.Kruskal.Transcript;
  const A = window.Kruskal.Address;
  const M = window.Kruskal.Editor;

  // The box is read this long after the last key, not on every key.
  const BOX_DELAY = 400;
  // Where a vertex goes that nobody placed: this far from the others.
  const GAP = 90;

  // The model's results are plain objects of the shapes its comments give
  // (Done, Edited, FormEdit above); these name them.
  const done = (/** @type {unknown} */ r) => /** @type {Done} */ (r);
  const edited = (/** @type {unknown} */ r) => /** @type {Edited} */ (r);
  const formed = (/** @type {unknown} */ r) => /** @type {FormEdit} */ (r);

  /** @param {Page} page */
  function cyOf(page) {
    return page.ctx && page.ctx.cy;
  }

  /** @param {Page} page */
  function focusDrawing(page) {
    const c = cyOf(page);
    if (page.state.drawing && c) c.container().focus({ preventScroll: true });
  }

  /**
   * On the page now: not hidden, nor inside anything hidden.
   * @param {Element} el
   */
  function shown(el) {
    return el.getClientRects().length > 0;
  }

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

  /* ---- The edit history ------------------------------------------------ */

  /**
   * The edits so far, none while no editable graph is shown, and the Undo
   * and Redo buttons that offer them. An edit, an undo or a redo that the
   * model takes becomes the history; one it refuses leaves it as it was.
   * @param {Lookup} $
   */
  function editHistory($) {
    /** @type {EditHistory | null} */
    let hist = null;

    // Only an editable graph's drawing, its form or a started draw mode
    // lead to the edits (each of which starts them first).
    function all() {
      return /** @type {EditHistory} */ (hist);
    }
    /** @param {Done} r */
    function kept(r) {
      if (r.ok) hist = r.history;
      return r;
    }

    return {
      /** Whether there are edits: an editable graph is shown or drawn. */
      active: () => hist !== null,
      /** The state the edits lead to. */
      present: () => all().present,
      /** Edits start again from `state`. @param {EditState} state */
      begin(state) {
        hist = M.history(state);
      },
      /** No editable graph is shown. */
      end() {
        hist = null;
      },
      /** @param {Edit} op */
      perform: (op) => kept(done(M.perform(all(), op))),
      /** Redoes the last edit as `op` instead, as one edit. @param {Edit} op */
      amend: (op) => kept(done(M.amend(all(), op))),
      undo: () => kept(done(M.undo(all()))),
      redo: () => kept(done(M.redo(all()))),
      /**
       * Keeps the places the drawing gave the vertices, as no edit.
       * @param {Array<{ x: number, y: number } | null>} pos
       */
      placeAll(pos) {
        hist = M.placeAll(all(), pos);
      },
      /** The buttons say what an undo or a redo would take back. */
      showButtons() {
        $('edit-undo', HTMLButtonElement).disabled = !hist || hist.past.length === 0;
        $('edit-redo', HTMLButtonElement).disabled = !hist || hist.future.length === 0;
        $('edit-undo', HTMLButtonElement).title = hist && hist.past.length
          ? 'Undo: ' + hist.past[hist.past.length - 1].text + ' (Ctrl+Z)' : 'Nothing to undo (Ctrl+Z)';
        $('edit-redo', HTMLButtonElement).title = hist && hist.future.length
          ? 'Redo: ' + hist.future[0].text + ' (Ctrl+Shift+Z or Ctrl+Y)' : 'Nothing to redo (Ctrl+Shift+Z or Ctrl+Y)';
      }
    };
  }

  /* ---- The status line ------------------------------------------------- */

  /**
   * @param {Page} page
   * @param {Lookup} $
   */
  function statusLine(page, $) {
    /**
     * @param {string} text
     * @param {boolean} [isError]
     */
    return function status(text, isError) {
      const el = $('edit-status');
      el.textContent = text;
      el.className = isError ? 'error' : '';
      // A longer or shorter message moves the drawing on the page, and the
      // drawing library keeps its place from before: tell it.
      const c = cyOf(page);
      if (c) c.resize();
    };
  }

  /* ---- What the next click acts on ------------------------------------- */

  /**
   * The first end of an edge being drawn, the selected vertex or edge (an
   * edge by its index in the typed order), and the vertex that the next
   * click on empty space moves there; and their marks in the drawing.
   * @param {Page} page
   * @param {Lookup} $
   * @param {ReturnType<typeof editHistory>} history
   */
  function selection(page, $, history) {
    /** @type {number | null} */
    let pending = null;
    /** @type {{ kind: 'vertex' | 'edge', id: number } | null} */
    let selected = null;
    /** @type {number | null} */
    let moving = null;

    /** @param {cytoscape.Core} c */
    function mark(c) {
      c.elements().removeClass('edit-selected edit-pending');
      if (pending !== null) c.getElementById('v' + pending).addClass('edit-pending');
      if (selected && selected.kind === 'vertex') c.getElementById('v' + selected.id).addClass('edit-selected');
      if (selected && selected.kind === 'edge') {
        window.Kruskal.Drawing.edge(c, M.linkIndex(history.present(), selected.id)).addClass('edit-selected');
      }
    }

    return {
      pending: () => pending,
      selected: () => selected,
      moving: () => moving,
      /** Nothing selected, and no edge started. */
      clear() {
        pending = null;
        selected = null;
      },
      /** No edge started; what is selected stays. */
      clearPending() {
        pending = null;
      },
      /** Vertex v is selected, as the first end of an edge. @param {number} v */
      firstEnd(v) {
        pending = v;
        selected = { kind: 'vertex', id: v };
      },
      /** @param {number} i  the edge's index in the typed order */
      selectEdge(i) {
        selected = { kind: 'edge', id: i };
      },
      // Moving a vertex by two clicks, for those who cannot drag: the button
      // with a vertex selected, then a click where it goes.
      /** @param {number | null} v */
      setMoving(v) {
        moving = v;
        $('edit-move').setAttribute('aria-pressed', v === null ? 'false' : 'true');
      },
      mark,
      /** Marks the drawing shown, if one is. */
      markShown() {
        const c = cyOf(page);
        if (c) mark(c);
      },
      /**
       * The marks' styles, in the drawing's colours (light or dark, as the
       * page's scheme).
       * @param {cytoscape.Core} c
       */
      addStyles(c) {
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
    };
  }

  /* ---- The input box ---------------------------------------------------- */

  // The box follows the drawing, and the drawing the box: when what is typed
  // there starts as the program's input does, with a number, it is read a
  // moment after the last key, as the program would read it. Pasted output
  // still waits for the Draw button.
  const INPUT_START = /^\s*[-+]?[0-9]/;

  /**
   * The box shows the input of what is drawn; what is typed there after is
   * read, and what it reads becomes the edit `apply` is given.
   * @param {Page} page
   * @param {ReturnType<typeof editHistory>} history
   * @param {ReturnType<typeof statusLine>} status
   * @param {(op: Edit) => void} apply
   */
  function boxReader(page, history, status, apply) {
    /** @type {string | null} */
    let written = null;
    /** @type {ReturnType<typeof setTimeout> | null} */
    let timer = null;

    function read() {
      timer = null;
      const text = page.boxText();
      if (!INPUT_START.test(text) || !Transcript.looksLikeProgramInput(text)) return;
      if (!history.active()) history.begin(M.emptyState());
      const r = edited(M.edit(history.present(), { kind: 'text', text }));
      if (!r.ok) {
        status(M.say.boxNotDrawn(r.error), true);
        return;
      }
      if (M.toInput(r.state) === M.toInput(history.present())) return;
      apply({ kind: 'text', text });
    }

    function cancel() {
      if (timer !== null) clearTimeout(timer);
      timer = null;
    }

    return {
      /** Puts the input of what is drawn in the box. @param {string} text */
      write(text) {
        written = text;
        page.update({ pasted: text });
      },
      /**
       * The box's text changed: unless it is what the editor wrote, it is
       * read a moment after the last key.
       * @param {string} text
       */
      changed(text) {
        if (text === written) return;
        written = null;
        cancel();
        timer = setTimeout(read, BOX_DELAY);
      },
      /** A read to come is not done. */
      cancel
    };
  }

  /* ---- From an edit to the drawing -------------------------------------- */

  /**
   * Draws the edited graph: the page draws it afresh, and the drawing keeps
   * the view it had, shows a vertex just added and the places the vertices
   * were given, and the status line what the edit said.
   * @param {Page} page
   * @param {ReturnType<typeof editHistory>} history
   * @param {ReturnType<typeof statusLine>} status
   * @param {ReturnType<typeof boxReader>} box
   */
  function redrawing(page, history, status, box) {
    /** @type {{ zoom: number, pan: { x: number, y: number } } | null} */
    let view = null;      // the zoom and pan to keep across the next redraw
    /** @type {string | null} */
    let nextText = null;  // what the next drawing says in the status line
    /** @type {number | null} */
    let reveal = null;    // a vertex just added, which the next drawing shows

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
      const c = cyOf(page);
      view = c ? { zoom: c.zoom(), pan: c.pan() } : null;
      nextText = text;
      const state = history.present();
      if (!fromBox) box.write(M.toInput(state));
      page.render(inputOf(state, page.ctx && page.ctx.run ? page.ctx.step : 0, readNotes), 'editor');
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
      if (op.kind === 'addVertex') reveal = history.present().vertexCount - 1;
      show(r.text, fromBox, r.warnings);
      return r;
    }

    // Puts every vertex where the state has it. Vertices without a place
    // (new ones from the box) go beside their placed neighbours, or to the
    // right of the others; when none has a place, the page's own layout
    // stands. The places found are kept in the state, so they stay put.
    /** @param {cytoscape.Core} c */
    function place(c) {
      const state = history.present();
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
        // The loops above gave every vertex a place.
        c.batch(() => pos.forEach((p, v) => nodes[v].position(/** @type {{ x: number, y: number }} */ (p))));
      }
      history.placeAll(pos);
      return guessed || !any;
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

    return {
      show,
      showEdit,
      /**
       * Performs edit `op` and draws it; returns what the model said, or
       * null when it refused the edit.
       * @param {Edit} op
       * @param {boolean} [fromBox]
       */
      perform: (op, fromBox) => showEdit(history.perform(op), op, fromBox),
      /**
       * The edited graph is drawn in `c`: its vertices go to their places,
       * the view is kept (or fitted to places just found), and the status
       * line says what the edit did.
       * @param {cytoscape.Core} c
       */
      drawn(c) {
        const fit = place(c);
        if (fit) c.fit(undefined, 30);
        else if (view) c.viewport(view);
        if (reveal !== null) showVertex(c, reveal);
        status(nextText || '');
      },
      /** A graph was drawn: what was kept for it is done with. */
      forget() {
        view = null;
        nextText = null;
        reveal = null;
      }
    };
  }

  /* ---- The weight typed in place ---------------------------------------- */

  /**
   * A field over an edge's label in which its weight is typed: Enter or a
   * click elsewhere keeps it, Escape leaves the weight as it was.
   * @param {Page} page
   * @param {ReturnType<typeof editHistory>} history
   * @param {ReturnType<typeof selection>} picks
   * @param {ReturnType<typeof statusLine>} status
   * @param {ReturnType<typeof redrawing>} redraw
   */
  function weightField(page, history, picks, status, redraw) {
    /** @type {{ field: HTMLInputElement, edge: number, fresh: string | null } | null} */
    let weightEdit = null; // { field, edge, fresh } while a weight is typed in place; fresh:
                           // what adding the edge said when it is new, else null

    /**
     * @param {number} edge  the edge's index in the typed order
     * @param {string | null} fresh  what adding it said, when it is new
     */
    function open(edge, fresh) {
      close(false);
      const c = cyOf(page);
      const el = c && window.Kruskal.Drawing.edge(c, M.linkIndex(history.present(), edge));
      if (!c || !el || el.empty()) return;
      const field = document.createElement('input');
      field.type = 'text';
      field.id = 'edit-weight';
      field.className = 'edit-weight';
      field.setAttribute('inputmode', 'decimal');
      field.setAttribute('autocomplete', 'off');
      field.setAttribute('spellcheck', 'false');
      const e = history.present().edges[edge];
      field.setAttribute('aria-label', 'Weight of the edge from ' + e.a + ' to ' + e.b +
        ' (Enter keeps it, Escape leaves it as it was)');
      field.value = e.text;
      const drawing = c.container();
      const at = el.renderedMidpoint();
      field.style.left = (drawing.offsetLeft + at.x - 40) + 'px';
      field.style.top = (drawing.offsetTop + at.y - 14) + 'px';
      // The drawing always sits in its box, which holds the field beside it.
      /** @type {HTMLElement} */ (drawing.parentElement).appendChild(field);
      weightEdit = { field, edge, fresh: fresh || null };
      field.addEventListener('keydown', (ev) => {
        if (ev.key === 'Enter') {
          ev.preventDefault();
          close(true, true);
        } else if (ev.key === 'Escape') {
          ev.preventDefault();
          close(false, true);
        }
        ev.stopPropagation();
      });
      field.addEventListener('blur', () => {
        if (weightEdit && weightEdit.field === field) close(true, true);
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
    function close(keep, tell) {
      if (!weightEdit) return;
      const w = weightEdit;
      weightEdit = null;
      const text = w.field.value.trim();
      w.field.remove();
      const e = history.present().edges[w.edge];
      if (!keep || !e || text === e.text) {
        if (tell && e) status(w.fresh || M.say.weightKept(history.present(), w.edge));
        focusDrawing(page);
        return;
      }
      const check = M.readWeight(text);
      if (!check.ok) {
        status(M.say.weightRefused(history.present(), w.edge, check.error), true);
        focusDrawing(page);
        return;
      }
      if (w.fresh) {
        /** @type {Edit} */
        const op = { kind: 'addEdge', a: e.a, b: e.b, weight: text };
        redraw.showEdit(history.amend(op), op);
      } else {
        redraw.perform({ kind: 'setWeight', edge: w.edge, weight: text });
      }
      picks.selectEdge(w.edge);
      picks.markShown();
      focusDrawing(page);
    }

    return {
      open,
      close,
      /** Whether a weight is being typed. */
      isOpen: () => weightEdit !== null
    };
  }

  /* ---- Clicks in draw mode ---------------------------------------------- */

  /**
   * Whether a click at `position` is on edge `el`'s label.
   * @param {cytoscape.Element} el
   * @param {{ x: number, y: number }} position
   */
  function onLabel(el, position) {
    const box = el.boundingBox({ includeNodes: false, includeEdges: false, includeLabels: true });
    return box.w > 0 && position.x >= box.x1 - 3 && position.x <= box.x2 + 3 &&
      position.y >= box.y1 - 3 && position.y <= box.y2 + 3;
  }

  /**
   * What clicks, taps and drags in the drawing do in draw mode, and the
   * buttons that act on what they selected (Delete, Move vertex).
   * @param {Page} page
   * @param {ReturnType<typeof editHistory>} history
   * @param {ReturnType<typeof selection>} picks
   * @param {ReturnType<typeof statusLine>} status
   * @param {ReturnType<typeof redrawing>} redraw
   * @param {ReturnType<typeof weightField>} weight
   */
  function drawingTaps(page, history, picks, status, redraw, weight) {
    /** @param {Tap} info */
    function tap(info) {
      if (!history.active() || !page.state.drawing) return;
      // While practising, a click on the drawing is an answer, not an edit.
      if (page.state.mode === 'practising') return;
      if (weight.isOpen()) {
        weight.close(true, true);
        return;
      }
      const state = history.present();
      const moving = picks.moving();
      if (moving !== null) {
        picks.setMoving(null);
        if (info.kind !== 'background') {
          status(M.say.moveCancelled(moving));
          return;
        }
        picks.clear();
        redraw.perform({ kind: 'move', vertex: moving, pos: { x: info.position.x, y: info.position.y } });
        return;
      }
      const pending = picks.pending();
      if (info.kind === 'background') {
        if (pending !== null || picks.selected()) {
          picks.clear();
          picks.markShown();
          status(M.say.nothingSelected(true));
          return;
        }
        redraw.perform({ kind: 'addVertex', pos: { x: info.position.x, y: info.position.y } });
      } else if (info.kind === 'vertex') {
        // A vertex's tap has its number.
        const v = /** @type {number} */ (info.id);
        if (pending === null) {
          picks.firstEnd(v);
          picks.markShown();
          status(M.say.vertexSelected(v));
        } else if (pending === v) {
          // Still the first end: the next vertex clicked joins it.
          status(M.say.sameVertex(v));
        } else {
          picks.clear();
          const r = redraw.perform({ kind: 'addEdge', a: pending, b: v, weight: M.DEFAULT_WEIGHT });
          if (r) {
            const i = history.present().edges.length - 1;
            picks.selectEdge(i);
            picks.markShown();
            status(M.say.typeWeight(r.text));
            weight.open(i, r.text);
          }
        }
      } else if (info.kind === 'edge') {
        // A tap on an edge has the edge's id, as one on a vertex has the vertex's.
        const i = M.inputIndex(state, /** @type {number} */ (info.id));
        picks.clearPending();
        picks.selectEdge(i);
        picks.markShown();
        if (onLabel(info.element, info.position)) {
          status(M.say.newWeight(state, i));
          weight.open(i, null);
        } else {
          status(M.say.edgeSelected(state, i));
        }
      }
    }

    return {
      tap,
      /** Removes the selected vertex or edge. */
      removeSelected() {
        const selected = picks.selected();
        if (!history.active() || !selected) {
          status(M.say.selectFirst());
          return;
        }
        /** @type {Edit} */
        const op = selected.kind === 'vertex' ? { kind: 'removeVertex', vertex: selected.id }
          : { kind: 'removeEdge', edge: selected.id };
        picks.clear();
        redraw.perform(op);
      },
      /** Move vertex: the selected vertex goes where the next click is. */
      toggleMove() {
        if (!history.active()) return;
        const moving = picks.moving();
        const selected = picks.selected();
        if (moving !== null) {
          picks.setMoving(null);
          status(M.say.moveCancelled(moving));
        } else if (selected && selected.kind === 'vertex') {
          picks.setMoving(selected.id);
          status(M.say.moveWhere(selected.id));
        } else {
          status(M.say.moveWhich());
        }
      },
      /**
       * A vertex dragged in drawing `c` stays where it was let go, as an
       * edit.
       * @param {cytoscape.Core} c
       */
      followDrags(c) {
        c.on('dragfree', 'node', (/** @type {cytoscape.ElementEvent} */ ev) => {
          const v = Number(ev.target.id().slice(1));
          const p = ev.target.position();
          if (history.perform({ kind: 'move', vertex: v, pos: { x: p.x, y: p.y } }).ok) history.showButtons();
        });
      }
    };
  }

  /* ---- Draw mode -------------------------------------------------------- */

  /**
   * Draw mode going on and off (the switch in the bar, the D key, or the
   * editor itself), and the empty graph it starts from when nothing
   * editable is shown.
   * @param {Page} page
   * @param {ReturnType<typeof editHistory>} history
   * @param {ReturnType<typeof selection>} picks
   * @param {ReturnType<typeof statusLine>} status
   * @param {ReturnType<typeof redrawing>} redraw
   * @param {ReturnType<typeof boxReader>} box
   */
  function drawMode(page, history, picks, status, redraw, box) {
    function start() {
      if (!history.active()) {
        history.begin(M.emptyState());
        redraw.show(M.say.emptyGraph());
      }
    }

    return {
      start,
      /** @param {boolean} on */
      set(on) {
        if (on) start();
        page.update({ drawing: on });
      },
      /** Draw mode went on or off. @param {boolean} on */
      changed(on) {
        if (on) start();
        picks.clearPending();
        picks.setMoving(null);
        if (on) {
          box.write(M.toInput(history.present()));
          status(M.say.drawModeOn());
        } else {
          status(M.say.drawModeOff());
        }
        picks.markShown();
      }
    };
  }

  /* ---- The form --------------------------------------------------------- */

  /**
   * The form under the drawing: an edge typed as "a b weight" to add or
   * remove, a vertex added beside the others or removed by its number.
   * @param {Page} page
   * @param {Lookup} $
   * @param {ReturnType<typeof editHistory>} history
   * @param {ReturnType<typeof selection>} picks
   * @param {ReturnType<typeof statusLine>} status
   * @param {ReturnType<typeof redrawing>} redraw
   * @param {() => void} start  starts the edits, if need be
   */
  function editForm(page, $, history, picks, status, redraw, start) {
    // A place for a new vertex in the part of the drawing on screen.
    function freeSpot() {
      const c = cyOf(page);
      return M.freeSpot(history.present(), c && c.width() > 0 && c.height() > 0 ? c.extent() : null, GAP);
    }

    return {
      /** @param {boolean} remove */
      edge(remove) {
        start();
        const field = $('edit-edge', HTMLInputElement);
        const f = formed(M.formEdit(history.present(), field.value, remove));
        if (!f.ok) {
          field.setAttribute('aria-invalid', 'true');
          status(f.error, true);
          return;
        }
        picks.clear();
        if (redraw.perform(f.op)) {
          field.removeAttribute('aria-invalid');
          field.value = '';
        } else {
          field.setAttribute('aria-invalid', 'true');
        }
      },
      /** @param {boolean} remove */
      vertex(remove) {
        start();
        if (!remove) {
          // The model always finds a spot (its search starts from none).
          redraw.perform({ kind: 'addVertex', pos: /** @type {{ x: number, y: number }} */ (freeSpot()) });
          return;
        }
        const field = $('edit-vertex', HTMLInputElement);
        const text = field.value.trim();
        if (!/^\d+$/.test(text)) {
          status(M.say.vertexToRemove(), true);
          return;
        }
        picks.clear();
        // Emptied, so that a second Enter cannot take the vertex that moved
        // down into that number.
        if (redraw.perform({ kind: 'removeVertex', vertex: Number(text) })) field.value = '';
      }
    };
  }

  /* ---- The panel -------------------------------------------------------- */

  window.Kruskal.Page.definePanel('editor', '#edit-tools', function create(host, page) {
    const $ = page.within(host);
    const history = editHistory($);
    const status = statusLine(page, $);
    const picks = selection(page, $, history);
    // The box's edits are drawn as every other (redraw is made just below).
    const box = boxReader(page, history, status, (op) => redraw.perform(op, true));
    const redraw = redrawing(page, history, status, box);
    const weight = weightField(page, history, picks, status, redraw);
    const taps = drawingTaps(page, history, picks, status, redraw, weight);
    const mode = drawMode(page, history, picks, status, redraw, box);
    const form = editForm(page, $, history, picks, status, redraw, mode.start);

    /** @param {'undo' | 'redo'} which */
    function undoOrRedo(which) {
      if (!history.active()) return;
      weight.close(false);
      const r = which === 'undo' ? history.undo() : history.redo();
      if (!r.ok) return status(r.error);
      picks.clear();
      picks.setMoving(null);
      redraw.show(r.text);
    }
    const undo = () => undoOrRedo('undo');
    const redo = () => undoOrRedo('redo');

    // A new graph from nothing; the one shown before is an undo away.
    function newDrawing() {
      mode.set(true);
      const s = history.present();
      if (s.vertexCount > 0 || s.edges.length > 0) {
        picks.clear();
        redraw.perform({ kind: 'clear' });
      }
      focusDrawing(page);
    }

    // The editor's keys (keymap.js). The form's own fields empty themselves
    // once their edit is done: Ctrl+Z in one of them is the field's while
    // something is typed there, and the graph's once the field is empty
    // again (data-keys-when-empty), as the last thing done there was the
    // edit.
    /** @param {() => void} fn */
    function withHistory(fn) {
      return () => {
        if (!history.active()) return false;
        fn();
        return true;
      };
    }
    const keys = [
      page.onKey('undo', withHistory(undo)),
      page.onKey('redo', withHistory(redo)),
      page.onKey('draw-mode', () => {
        if (page.ctx && page.ctx.graph.directed) return false;
        mode.set(!page.state.drawing);
        return true;
      }),
      page.onKey('delete-selected', () => { taps.removeSelected(); }),
      // The key of the "Add vertex" button: it works wherever that is shown.
      page.onKey('add-vertex', () => {
        if (!shown($('edit-add-vertex'))) return false;
        form.vertex(false);
        return true;
      }),
      page.onKey('unselect', () => {
        picks.clear();
        picks.setMoving(null);
        picks.markShown();
        status(M.say.nothingSelected(false));
      })
    ];

    const events = page.listeners();
    const stopTaps = page.onTap(taps.tap);
    events.on($('edit-undo'), 'click', undo);
    events.on($('edit-redo'), 'click', redo);
    events.on($('edit-delete'), 'click', taps.removeSelected);
    events.on($('edit-move'), 'click', taps.toggleMove);
    events.on($('edit-form'), 'submit', (ev) => {
      ev.preventDefault();
      form.edge(false);
    });
    events.on($('edit-remove-edge'), 'click', () => form.edge(true));
    events.on($('edit-add-vertex'), 'click', () => form.vertex(false));
    events.on($('edit-remove-vertex'), 'click', () => form.vertex(true));
    // Enter in the vertex field removes that vertex (the form's own Enter is
    // "Add edge").
    events.on($('edit-vertex', HTMLInputElement), 'keydown', (ev) => {
      if (ev.key !== 'Enter' || ev.ctrlKey || ev.altKey || ev.metaKey || ev.shiftKey) return;
      ev.preventDefault();
      form.vertex(true);
    });

    return {
      onGraph(ctx) {
        const editable = !ctx.graph.directed;
        if ($('editor').hidden === editable) {
          $('editor').hidden = $('edit-more').hidden = !editable;
          ctx.cy.resize();
        }
        if (!editable) {
          history.end();
          if (page.state.drawing) mode.set(false);
          return;
        }
        const c = ctx.cy;
        if (ctx.source === 'editor') {
          redraw.drawn(c);
        } else {
          // A graph from the address or the Draw button: edits start from it.
          const text = page.boxText();
          const read = ctx.source === 'paste' && Transcript.looksLikeProgramInput(text) ? M.fromInput(text) : null;
          // A drawn graph is within the links' limits, which are the edit
          // model's, so its input always reads.
          const state = /** @type {EditState} */ (read && read.ok
            ? read.state : M.fromInput(Transcript.toProgramInput(ctx.graph).line).state);
          const nodes = c.nodes();
          state.pos = state.pos.map((_p, v) => (v < nodes.length
            ? { x: nodes[v].position('x'), y: nodes[v].position('y') } : null));
          history.begin(state);
          picks.clear();
          picks.setMoving(null);
          if (page.state.drawing) box.write(M.toInput(state));
        }
        redraw.forget();
        picks.addStyles(c);
        picks.mark(c);
        taps.followDrags(c);
        history.showButtons();
      },
      onUpdate(state, changes) {
        if ('drawing' in changes) mode.changed(state.drawing);
        // Typed in the box: read a moment after the last key.
        if ('pasted' in changes) box.changed(state.pasted);
        if ('request' in changes && state.request && state.request.what === 'new drawing') newDrawing();
      },
      // The drawing took the colours of a new scheme: its marks again.
      onRestyle(ctx) {
        if (!history.active()) return;
        picks.addStyles(ctx.cy);
        picks.mark(ctx.cy);
      },
      // The editor stays on the page from one graph to the next, so that the
      // drawing below it does not jump.
      // A graph drawn afresh (the Draw button reads the box itself) ends a
      // read of the box to come.
      onClear() {
        weight.close(false);
        box.cancel();
      },
      destroy() {
        events.off();
        for (const off of keys) off();
        stopTaps();
        weight.close(false);
        box.cancel();
        if (page.state.drawing) page.update({ drawing: false });
      }
    };
  });
})();

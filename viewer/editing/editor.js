// @ts-check
/*
 * The graph that a learner draws by hand, as plain data, and the edits that
 * change it. The editor on the page only turns clicks and keys into these
 * edits and draws the result.
 *
 * A state is { vertexCount, edges, pos }:
 *   vertexCount  V; the vertices are 0..V-1, as in the program
 *   edges        the edges in the order they were typed (oldest first), each
 *                { a, b, weight, text } where text is the weight as typed
 *   pos          pos[v] is {x, y} where vertex v was put, or null when the
 *                drawing should place it
 * States are never changed in place: every edit returns a new one, which is
 * what makes undo a matter of keeping the old ones.
 *
 * The program's input is the state's text form: "V a b w a b w ... -1 -1 -1",
 * edges oldest first. Like the program, the state keeps every typed edge,
 * ids out of range and repeated pairs included; only the edits offered by
 * the page refuse ids that are not vertices.
 *
 * Removing vertex v removes every edge at v, and each vertex above v moves
 * down by one (v+1 becomes v, ..., V-1 becomes V-2), so the ids stay
 * 0..V-2 as the program needs them. Edges between other vertices stay, with
 * their ends renumbered the same way.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Editor) and node loads it with require().
 */
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {{ x: number, y: number }} Point */
/** A typed edge: its ends, its weight and the weight as typed. @typedef {{ a: number, b: number, weight: number, text: string }} EditEdge */
/**
 * A hand-drawn graph (see the top of this file).
 * @typedef {{ vertexCount: number, edges: EditEdge[], pos: Array<Point | null> }} EditState
 */
/**
 * One edit, as below.
 * @typedef {{ kind: 'addVertex', pos?: Point | null }
 *   | { kind: 'addEdge', a: number, b: number, weight: string }
 *   | { kind: 'setWeight', edge: number, weight: string }
 *   | { kind: 'removeEdge', edge: number } | { kind: 'removeVertex', vertex: number }
 *   | { kind: 'move', vertex: number, pos: { x: number, y: number } }
 *   | { kind: 'text', text: string } | { kind: 'clear' }} Edit
 */
/**
 * The edits so far (see history()): each entry of past and future is a
 * state, the sentence that says what its edit did and the one its undo
 * says.
 * @typedef {{ state: EditState, text: string, undoText: string }} HistoryStep
 * @typedef {{ past: HistoryStep[], present: EditState, future: HistoryStep[] }} EditHistory
 */
/**
 * What an edit gives: the new state and what happened (see edit()), or
 * why it was refused.
 * @typedef {{ ok: false, error: string }} Refused
 * @typedef {{ ok: true, state: EditState, text: string, undoText?: string,
 *   warnings?: string[] }} Changed
 * @typedef {{ ok: true, history: EditHistory, text: string }} Moved
 */

(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/numbers.js'), require('../core/links.js'),
      require('../core/transcript.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Editor = factory(root.Kruskal.Numbers, root.Kruskal.Links, root.Kruskal.Transcript,
      root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/numbers.js')} */ Numbers,
  /** @type {typeof import('../core/links.js')} */ Links,
  /** @type {typeof import('../core/transcript.js')} */ Transcript,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const formatG = Numbers.formatG;
  const plural = Text.plural;
  const DEFAULT_WEIGHT = '1';
  const ID_RE = /^[-+]?\d+$/;

  /** @returns {EditState} */
  function emptyState() {
    return { vertexCount: 0, edges: [], pos: [] };
  }

  // An edge of the state in the program's text form.
  /** @param {EditEdge} e */
  function drawnEdgeForm(e) {
    return Text.edgeForm({ a: e.a, b: e.b, label: formatG(e.weight) });
  }

  /**
   * @param {EditState} state
   * @param {number} v
   */
  function inRange(state, v) {
    return Number.isInteger(v) && v >= 0 && v < state.vertexCount;
  }

  /* ---- Text forms ---------------------------------------------------- */

  /*
   * The program's input for the state, on one line. A state with no vertex
   * and no edge is the empty text: the program cannot be given 0 vertices
   * usefully, and an empty box is what a fresh editor shows.
   */
  /**
   * @param {EditState} state
   * @returns {string}
   */
  function toInput(state) {
    if (state.vertexCount === 0 && state.edges.length === 0) return '';
    /** @type {Array<string | number>} */
    const words = [String(state.vertexCount)];
    for (const e of state.edges) words.push(e.a, e.b, e.text);
    words.push('-1', '-1', '-1');
    return words.join(' ');
  }

  /*
   * Reads the program's input into a state. Vertices that `previous` had
   * keep their place in the drawing. The empty text is the empty state.
   * Returns { ok, state, warnings } or { ok:false, error }.
   */
  /**
   * @param {string} text
   * @param {EditState | null} [previous]
   * @returns {{ ok: true, state: EditState, warnings: string[] }
   *   | { ok: false, error: string, warnings: string[], state?: undefined }}
   */
  function fromInput(text, previous) {
    if (text.trim() === '') return { ok: true, state: emptyState(), warnings: [] };
    const p = Transcript.parseProgramInput(text);
    if (p.vertexCount < 0) {
      return { ok: false, error: 'The vertex count ' + p.vertexCount +
        ' is negative: a graph cannot have a negative number of vertices.', warnings: [] };
    }
    if (p.vertexCount > Links.MAX_VERTICES) {
      return { ok: false, error: 'The input asks for ' + p.vertexCount +
        ' vertices; this page draws at most ' + Links.MAX_VERTICES + '.', warnings: [] };
    }
    if (p.triples.length > Links.MAX_EDGES) {
      return { ok: false, error: 'The input has ' + p.triples.length +
        ' edges; this page draws at most ' + Links.MAX_EDGES + '.', warnings: [] };
    }
    const edges = p.triples.map((t) => ({ a: t.a, b: t.b, weight: t.weight, text: weightText(t) }));
    const old = previous ? previous.pos : [];
    const pos = [];
    for (let v = 0; v < p.vertexCount; v++) pos.push(v < old.length ? old[v] : null);
    return { ok: true, state: { vertexCount: p.vertexCount, edges, pos }, warnings: p.warnings };
  }

  // A weight the program read, written so that it reads back as the same
  // double: its printed form when that is exact, else every digit.
  /** @param {{ label: string, weight: number }} t */
  function weightText(t) {
    if (Object.is(Numbers.readWholeDouble(t.label), t.weight)) return t.label;
    return Object.is(t.weight, -0) ? '-0' : String(t.weight);
  }

  /*
   * The graph as the rest of the page knows it (the shape of a parsed graph
   * link): `edges` holds the edges the program would queue, `skipped` those
   * with an id out of range, and each edge's `index` is its place in the
   * graph link, where the newest edge comes first. Weights keep every digit
   * typed; `label` is what the program prints.
   */
  /**
   * @param {EditState} state
   * @returns {Graph}
   */
  function toGraph(state) {
    const m = state.edges.length;
    /** @type {Graph['edges']} */
    const edges = [];
    /** @type {Graph['edges']} */
    const skipped = [];
    const parts = [String(state.vertexCount)];
    for (let i = m - 1; i >= 0; i--) {
      const t = state.edges[i];
      const e = { index: m - 1 - i, a: t.a, b: t.b, label: formatG(t.weight), weight: t.weight };
      (inRange(state, e.a) && inRange(state, e.b) ? edges : skipped).push(e);
      parts.push(e.a + ',' + e.b + ',' + e.label);
    }
    const value = m === 0 ? state.vertexCount + ',' : parts.join(',');
    return { vertexCount: state.vertexCount, directed: false, edges, skipped, value };
  }

  /* Where edge i of the typed order sits in the graph link, and back. */
  /**
   * @param {EditState} state
   * @param {number} i
   */
  function linkIndex(state, i) {
    return state.edges.length - 1 - i;
  }

  const inputIndex = linkIndex;

  /* ---- Edits --------------------------------------------------------- */

  /**
   * @param {string} error
   * @returns {Refused}
   */
  function refuse(error) {
    return { ok: false, error };
  }

  /**
   * @param {EditState} state
   * @param {string} text
   * @returns {Changed}
   */
  function changed(state, text) {
    return { ok: true, state, text };
  }

  /**
   * A weight as typed: empty means the default of 1.
   * @param {string | null | undefined} text
   * @returns {{ ok: true, weight: number, text: string } | { ok: false, error: string }}
   */
  function readWeight(text) {
    const t = String(text === undefined || text === null ? '' : text).trim();
    if (t === '') return { ok: true, weight: 1, text: DEFAULT_WEIGHT };
    const w = Numbers.readWholeDouble(t);
    if (w === null) {
      return { ok: false, error: 'The weight ' + JSON.stringify(t) + ' is not a number ' +
        'the program reads (such as 10, -2.5 or 1e-05).' };
    }
    return { ok: true, weight: w, text: t };
  }

  /**
   * @param {EditState} state
   * @param {number} v
   * @param {string} [what]
   */
  function needVertex(state, v, what) {
    if (inRange(state, v)) return null;
    if (state.vertexCount === 0) return 'There is no vertex ' + v + ' yet: the graph is empty.';
    return (what || 'Vertex') + ' ' + v + ' does not exist: the vertices are 0 to ' +
      (state.vertexCount - 1) + '.';
  }

  /**
   * @param {EditState} state
   * @param {number} i
   */
  function needEdge(state, i) {
    return Number.isInteger(i) && i >= 0 && i < state.edges.length ? null
      : 'There is no such edge.';
  }

  /**
   * @param {EditState} state
   * @param {Point | null} [pos]
   * @returns {Changed | Refused}
   */
  function addVertex(state, pos) {
    if (state.vertexCount >= Links.MAX_VERTICES) {
      return refuse('The page draws at most ' + Links.MAX_VERTICES + ' vertices.');
    }
    const v = state.vertexCount;
    return changed({ vertexCount: v + 1, edges: state.edges, pos: state.pos.concat([pos || null]) },
      'Added vertex ' + v + '.');
  }

  /**
   * @param {EditState} state
   * @param {number} a
   * @param {number} b
   * @param {string} weightText
   * @returns {Changed | Refused}
   */
  function addEdge(state, a, b, weightText) {
    const bad = needVertex(state, a) || needVertex(state, b);
    if (bad) return refuse(bad);
    if (state.edges.length >= Links.MAX_EDGES) {
      return refuse('The page draws at most ' + Links.MAX_EDGES + ' edges.');
    }
    const w = readWeight(weightText);
    if (!w.ok) return refuse(w.error);
    const e = { a, b, weight: w.weight, text: w.text };
    const repeat = state.edges.some((x) => (x.a === a && x.b === b) || (x.a === b && x.b === a));
    const note = a === b ? ' It is a self-loop: the tree never takes it.'
      : repeat ? ' The pair is already joined: the program keeps both edges, and the tree takes at most one.'
        : '';
    return changed({ vertexCount: state.vertexCount, edges: state.edges.concat([e]), pos: state.pos },
      'Added edge ' + drawnEdgeForm(e) + '.' + note);
  }

  /**
   * @param {EditState} state
   * @param {number} i
   * @param {string} weightText
   * @returns {Changed | Refused}
   */
  function setWeight(state, i, weightText) {
    const bad = needEdge(state, i);
    if (bad) return refuse(bad);
    const w = readWeight(weightText);
    if (!w.ok) return refuse(w.error);
    const old = state.edges[i];
    const e = { a: old.a, b: old.b, weight: w.weight, text: w.text };
    const edges = state.edges.slice();
    edges[i] = e;
    return changed({ vertexCount: state.vertexCount, edges, pos: state.pos },
      'Edge ' + drawnEdgeForm(old) + ' now weighs ' + formatG(e.weight) + '.');
  }

  /**
   * @param {EditState} state
   * @param {number} i
   * @returns {Changed | Refused}
   */
  function removeEdge(state, i) {
    const bad = needEdge(state, i);
    if (bad) return refuse(bad);
    const edges = state.edges.slice();
    const [e] = edges.splice(i, 1);
    return changed({ vertexCount: state.vertexCount, edges, pos: state.pos },
      'Removed edge ' + drawnEdgeForm(e) + '.');
  }

  /* What removing vertex v of V vertices does to the ids, in words. */
  /**
   * @param {number} v
   * @param {number} vertexCount
   */
  function renumberText(v, vertexCount) {
    const last = vertexCount - 1;
    if (v === last) return 'No other vertex changes its number.';
    if (v + 1 === last) return 'Vertex ' + last + ' is now vertex ' + v + '.';
    return 'Vertices ' + (v + 1) + ' to ' + last + ' are now ' + v + ' to ' + (last - 1) + '.';
  }

  /* The same, told when the removal is undone and the ids move back up. */
  /**
   * @param {number} v
   * @param {number} vertexCount
   */
  function renumberBackText(v, vertexCount) {
    const last = vertexCount - 1;
    if (v === last) return '';
    if (v + 1 === last) return 'Vertex ' + v + ' is vertex ' + last + ' again.';
    return 'Vertices ' + v + ' to ' + (last - 1) + ' are ' + (v + 1) + ' to ' + last + ' again.';
  }

  /**
   * @param {EditState} state
   * @param {number} v
   * @returns {Changed | Refused}
   */
  function removeVertex(state, v) {
    const bad = needVertex(state, v);
    if (bad) return refuse(bad);
    const shift = (/** @type {number} */ x) => (x > v ? x - 1 : x);
    const edges = [];
    let gone = 0;
    for (const e of state.edges) {
      if (e.a === v || e.b === v) {
        gone += 1;
      } else {
        edges.push(e.a > v || e.b > v ? { a: shift(e.a), b: shift(e.b), weight: e.weight, text: e.text } : e);
      }
    }
    const pos = state.pos.slice();
    pos.splice(v, 1);
    const what = 'Removed vertex ' + v + (gone ? ' and its ' + plural(gone, 'edge', 'edges') : '') + '.';
    const r = changed({ vertexCount: state.vertexCount - 1, edges, pos },
      what + ' ' + renumberText(v, state.vertexCount));
    const back = renumberBackText(v, state.vertexCount);
    r.undoText = what + (back ? ' ' + back : '');
    return r;
  }

  /**
   * @param {EditState} state
   * @param {number} v
   * @param {Point} p
   * @returns {Changed | Refused}
   */
  function moveVertex(state, v, p) {
    const bad = needVertex(state, v);
    if (bad) return refuse(bad);
    const pos = state.pos.slice();
    pos[v] = { x: p.x, y: p.y };
    return changed({ vertexCount: state.vertexCount, edges: state.edges, pos },
      'Moved vertex ' + v + '.');
  }

  /* ---- A place for a new vertex ---------------------------------------- */

  /**
   * @param {Point} p
   * @param {Point} a
   * @param {Point} b
   */
  function segmentDistance(p, a, b) {
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const len = dx * dx + dy * dy;
    const t = len === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / len));
    return Math.hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
  }

  /*
   * Where a new vertex of `state` goes so that it is seen: inside `view`,
   * the part of the drawing on screen ({ x1, y1, x2, y2 } in the drawing's
   * units), half a gap in from its sides. Of the places there that are at
   * least `gap` from every placed vertex and half a gap from every edge
   * between placed vertices, the one nearest the view's centre; when the
   * view has no such room, the one farthest from them. Without a view, a
   * gap to the right of the others.
   */
  const SPOT_GRID = 30; // places tried along each side of the view

  /**
   * @param {EditState} state
   * @param {{ x1: number, y1: number, x2: number, y2: number } | null | undefined} view
   * @param {number} gap
   * @returns {Point | null} null only where no place's room compares (a NaN place)
   */
  function freeSpot(state, view, gap) {
    const placed = /** @type {Point[]} */ (state.pos.filter((p) => p)); // the nulls left out
    if (!view || !(view.x2 > view.x1) || !(view.y2 > view.y1)) {
      if (placed.length === 0) return { x: 0, y: 0 };
      return { x: Math.max(...placed.map((p) => p.x)) + gap, y: Math.min(...placed.map((p) => p.y)) };
    }
    const w = view.x2 - view.x1;
    const h = view.y2 - view.y1;
    const centre = { x: view.x1 + w / 2, y: view.y1 + h / 2 };
    if (placed.length === 0) return centre;
    /** @type {[Point, Point][]} */
    const lines = [];
    for (const e of state.edges) {
      const a = inRange(state, e.a) && state.pos[e.a];
      const b = inRange(state, e.b) && state.pos[e.b];
      if (a && b && e.a !== e.b) lines.push([a, b]);
    }
    const margin = Math.min(gap / 2, w / 4, h / 4);
    const nx = Math.max(1, Math.min(SPOT_GRID, Math.floor((w - 2 * margin) / (gap / 4))));
    const ny = Math.max(1, Math.min(SPOT_GRID, Math.floor((h - 2 * margin) / (gap / 4))));
    /** @type {Point | null} */
    let best = null;
    let bestFree = false;
    let bestScore = -Infinity;
    for (let j = 0; j <= ny; j++) {
      for (let i = 0; i <= nx; i++) {
        const p = { x: view.x1 + margin + (w - 2 * margin) * i / nx,
          y: view.y1 + margin + (h - 2 * margin) * j / ny };
        // How far p is from what is drawn, with an edge counting double, as
        // it needs only half the room.
        let room = Infinity;
        for (const q of placed) room = Math.min(room, Math.hypot(p.x - q.x, p.y - q.y));
        for (const [a, b] of lines) room = Math.min(room, 2 * segmentDistance(p, a, b));
        const free = room >= gap;
        const score = free ? -Math.hypot(p.x - centre.x, p.y - centre.y) : room;
        if ((free && !bestFree) || (free === bestFree && score > bestScore)) {
          best = p;
          bestFree = free;
          bestScore = score;
        }
      }
    }
    return best;
  }

  /*
   * The newest typed edge joining a and b (in either orientation) and, when
   * a weight is given, of that weight; -1 when there is none. The newest is
   * the one the graph link lists first.
   */
  /**
   * @param {EditState} state
   * @param {number} a
   * @param {number} b
   * @param {number | null} [weight]
   */
  function findEdge(state, a, b, weight) {
    for (let i = state.edges.length - 1; i >= 0; i--) {
      const e = state.edges[i];
      if (((e.a === a && e.b === b) || (e.a === b && e.b === a)) &&
          (weight === null || weight === undefined || e.weight === weight)) return i;
    }
    return -1;
  }

  /*
   * Reads what is typed into the edge form: "a b w" (the weight may be left
   * out; it is 1 when adding, and any weight when removing). Commas work as
   * well as spaces, so "0,1,10" from a link reads too.
   */
  /**
   * @param {string} text
   * @returns {{ ok: true, a: number, b: number, weight: string | null } | Refused}
   */
  function parseEdgeText(text) {
    const words = String(text).trim().split(/[\s,]+/).filter((w) => w !== '');
    if (words.length < 2 || words.length > 3) {
      return refuse('Type an edge as two vertex ids and a weight, such as 0 1 10.');
    }
    for (const w of words.slice(0, 2)) {
      if (!ID_RE.test(w)) return refuse('The vertex id ' + JSON.stringify(w) + ' is not a whole number.');
    }
    let weight = null;
    if (words.length === 3) {
      const w = readWeight(words[2]);
      if (!w.ok) return refuse(w.error);
      weight = w.text;
    }
    return { ok: true, a: Number(words[0]), b: Number(words[1]), weight };
  }

  /*
   * The edit that the edge form asks for: adding "a b w", or removing the
   * newest edge that matches "a b" (and w, when given). Returns { ok, op }
   * or the refusal.
   */
  /**
   * @param {EditState} state
   * @param {string} text
   * @param {boolean} remove
   * @returns {{ ok: true, op: Edit } | Refused}
   */
  function formEdit(state, text, remove) {
    const p = parseEdgeText(text);
    if (!p.ok) return p;
    if (!remove) return { ok: true, op: { kind: 'addEdge', a: p.a, b: p.b, weight: p.weight === null ? '' : p.weight } };
    const i = findEdge(state, p.a, p.b, p.weight === null ? null : Number(p.weight));
    if (i < 0) {
      return refuse('There is no edge between ' + p.a + ' and ' + p.b +
        (p.weight === null ? '' : ' of weight ' + formatG(Number(p.weight))) + '.');
    }
    return { ok: true, op: { kind: 'removeEdge', edge: i } };
  }

  /**
   * @param {EditState} state
   * @param {string} text
   * @param {boolean} remove
   */
  function byText(state, text, remove) {
    const f = formEdit(state, text, remove);
    return f.ok ? edit(state, f.op) : f;
  }

  const addEdgeByText = (/** @type {EditState} */ state, /** @type {string} */ text) =>
    byText(state, text, false);
  const removeEdgeByText = (/** @type {EditState} */ state, /** @type {string} */ text) =>
    byText(state, text, true);


  /*
   * One edit, as the page sends it:
   *   { kind: 'addVertex', pos }         { kind: 'addEdge', a, b, weight }
   *   { kind: 'setWeight', edge, weight } { kind: 'removeEdge', edge }
   *   { kind: 'removeVertex', vertex }   { kind: 'move', vertex, pos }
   *   { kind: 'text', text }             (the input box was edited)
   *   { kind: 'clear' }                  (a new, empty graph)
   * `edge` is the edge's place in the typed order. Returns
   * { ok, state, text } where text says what happened (and undoText, when
   * its undo needs other words), or { ok:false, error }.
   */
  /**
   * @param {EditState} state
   * @param {Edit} op
   * @returns {Changed | Refused}
   */
  function edit(state, op) {
    switch (op.kind) {
      case 'addVertex': return addVertex(state, op.pos);
      case 'addEdge': return addEdge(state, op.a, op.b, op.weight);
      case 'setWeight': return setWeight(state, op.edge, op.weight);
      case 'removeEdge': return removeEdge(state, op.edge);
      case 'removeVertex': return removeVertex(state, op.vertex);
      case 'move': return moveVertex(state, op.vertex, op.pos);
      case 'clear': return changed(emptyState(), 'Started a new, empty graph.');
      case 'text': {
        const r = fromInput(op.text, state);
        if (!r.ok) return refuse(r.error);
        return { ok: true, state: r.state, text: 'Read the input box.', warnings: r.warnings };
      }
      // An edit from outside the checked code may be of any kind.
      default: return refuse('Unknown edit ' + JSON.stringify(/** @type {{ kind: unknown }} */ (op).kind) + '.');
    }
  }

  /* ---- What the editor's status line says ---------------------------- */

  /*
   * The sentences of the editor's status line that are not an edit's own
   * text: what a click or a key selected, what to do next. An edge is named
   * by its place in the typed order.
   */
  const say = {
    emptyGraph: () => 'An empty graph. Click in the drawing to add vertex 0.',
    drawModeOn: () => 'Draw mode is on: click empty space to add the next vertex, a vertex and ' +
      'then another to join them, a weight to change it. D switches it off.',
    drawModeOff: () => 'Draw mode is off: clicks in the drawing no longer change it.',
    vertexSelected: (/** @type {number} */ v) => 'Vertex ' + v + ' selected: click another vertex to join them, ' +
      'Delete removes it, Escape lets go.',
    sameVertex: (/** @type {number} */ v) => 'Vertex ' + v + ' stays selected; no edge is drawn. Click another vertex ' +
      'to join them, or Escape lets go.',
    nothingSelected: (/** @type {boolean} */ drawing) => 'Nothing selected.' +
      (drawing ? ' Click empty space to add a vertex.' : ''),
    // A new edge, just added: `added` is what adding it said.
    typeWeight: (/** @type {string} */ added) => added + ' Type its weight and press Enter (Escape keeps ' +
      DEFAULT_WEIGHT + ').',
    edgeSelected: (/** @type {EditState} */ state, /** @type {number} */ i) => 'Edge ' + drawnEdgeForm(state.edges[i]) + ' selected: Delete removes ' +
      'it; click its weight to change it.',
    newWeight: (/** @type {EditState} */ state, /** @type {number} */ i) => 'Edge ' + drawnEdgeForm(state.edges[i]) + ': type its new weight and ' +
      'press Enter.',
    // The weight field closed with the weight the edge had.
    weightKept: (/** @type {EditState} */ state, /** @type {number} */ i) => 'Edge ' + drawnEdgeForm(state.edges[i]) + ' keeps its weight of ' +
      state.edges[i].text + '.',
    weightRefused: (/** @type {EditState} */ state, /** @type {number} */ i, /** @type {string} */ error) => error + ' The edge keeps its weight of ' +
      state.edges[i].text + '.',
    selectFirst: () => 'Select a vertex or an edge first (click it in draw mode), or use the form.',
    vertexToRemove: () => 'Type the number of the vertex to remove.',
    boxNotDrawn: (/** @type {string} */ error) => 'The input box is not drawn yet: ' + error,
    // Moving a vertex without dragging it: the button, then a click.
    moveWhere: (/** @type {number} */ v) => 'Click where vertex ' + v + ' goes (Escape or Move vertex again lets go).',
    moveWhich: () => 'Click a vertex first, then Move vertex, then where it goes.',
    moveCancelled: (/** @type {number} */ v) => 'Vertex ' + v + ' stays where it was.'
  };

  /* ---- Undo and redo ------------------------------------------------- */

  /*
   * The states before and after the present one, with what each edit did,
   * so that undo and redo can say what they took back. A new edit forgets
   * what could have been redone. Bounded, so a long session cannot grow
   * without end.
   */
  const HISTORY_LIMIT = 500;

  /**
   * @param {EditState} state
   * @returns {EditHistory}
   */
  function history(state) {
    return { past: [], present: state, future: [] };
  }

  // Each step of the history keeps what its edit said, and what its undo
  // says when that differs (the ids a vertex's removal moved down move back
  // up).
  /**
   * @param {EditHistory} h
   * @param {EditState} state
   * @param {string} text
   * @param {string} [undoText]
   * @returns {EditHistory}
   */
  function commit(h, state, text, undoText) {
    const past = h.past.concat([{ state: h.present, text, undoText: undoText || text }]);
    if (past.length > HISTORY_LIMIT) past.shift();
    return { past, present: state, future: [] };
  }

  /* Applies op to the present state; returns { ok, history, text } or the refusal. */
  /**
   * @param {EditHistory} h
   * @param {Edit} op
   * @returns {(Moved & { warnings: string[] }) | Refused}
   */
  function perform(h, op) {
    const r = edit(h.present, op);
    if (!r.ok) return r;
    return { ok: true, history: commit(h, r.state, r.text, r.undoText), text: r.text,
      warnings: r.warnings || [] };
  }

  /**
   * @param {EditHistory} h
   * @returns {Moved | Refused}
   */
  function undo(h) {
    if (h.past.length === 0) return { ok: false, error: 'Nothing to undo.' };
    const last = h.past[h.past.length - 1];
    return { ok: true, text: 'Undone: ' + lower(last.undoText),
      history: { past: h.past.slice(0, -1), present: last.state,
        future: [{ state: h.present, text: last.text, undoText: last.undoText }].concat(h.future) } };
  }

  /**
   * @param {EditHistory} h
   * @returns {Moved | Refused}
   */
  function redo(h) {
    if (h.future.length === 0) return { ok: false, error: 'Nothing to redo.' };
    const next = h.future[0];
    return { ok: true, text: 'Redone: ' + lower(next.text),
      history: { past: h.past.concat([{ state: h.present, text: next.text, undoText: next.undoText }]),
        present: next.state, future: h.future.slice(1) } };
  }

  /**
   * Does `op` in place of the last edit, as one edit with it: a new edge's
   * weight, typed once the edge is drawn, is part of adding it, so one undo
   * takes both back. Returns what perform() returns; with no edit to amend,
   * or when `op` is refused, the refusal (the history stays as it was).
   * @param {EditHistory} h
   * @param {Edit} op
   */
  function amend(h, op) {
    if (h.past.length === 0) return { ok: false, error: 'Nothing to amend.' };
    const last = h.past[h.past.length - 1];
    return perform({ past: h.past.slice(0, -1), present: last.state, future: [] }, op);
  }

  /**
   * The history with the present state's vertices at `pos`, where the
   * drawing laid them out. Not an edit: undo does not take it back, and
   * nothing to redo is forgotten.
   * @param {EditHistory} h
   * @param {Array<{ x: number, y: number } | null>} pos
   * @returns {EditHistory}
   */
  function placeAll(h, pos) {
    return { past: h.past, present: Object.assign({}, h.present, { pos }), future: h.future };
  }

  /** @param {string} text */
  function lower(text) {
    return text.charAt(0).toLowerCase() + text.slice(1);
  }

  return {
    DEFAULT_WEIGHT,
    emptyState,
    toInput,
    fromInput,
    toGraph,
    linkIndex,
    inputIndex,
    readWeight,
    renumberText,
    say,
    freeSpot,
    formEdit,
    addEdgeByText,
    removeEdgeByText,
    edit,
    history,
    perform,
    amend,
    placeAll,
    undo,
    redo
  };
});

// @ts-check
/*
 * The shared page object, window.Kruskal.Page: the page's state and its
 * mode, the panels and their hooks, the drawing's taps, the move to a step,
 * and small helpers for putting text on the page. This file is loaded
 * before every panel; a panel uses only what is declared here.
 *
 * A panel is a constructor over its host element and the page:
 *
 *   page.definePanel('heap', '#heap-box', function create(host, page) {
 *     // build or find its parts inside host, listen, ...
 *     return {
 *       onGraph(ctx) {},                 // a graph was drawn (ctx.cy exists)
 *       onStep(ctx, k, change) {},       // the replay now shows the state
 *                                        // after k pops (see goTo)
 *       onClear() {},                    // the page is emptied before the
 *                                        // next graph
 *       onRestyle(ctx) {},               // the drawing took a new colour
 *                                        // scheme's styles: add your own
 *                                        // cytoscape styles again
 *       onUpdate(state, changes) {},     // the page's state changed (see
 *                                        // update)
 *       parts() {},                      // its parts that others point
 *                                        // at, by name (see page.parts)
 *       destroy() {}                     // take everything down again
 *     };
 *   });
 *
 * A panel hears its keys with page.onKey(action, fn): the action is a line
 * of the key table (lessons/keymap.js), and fn returns false when it had
 * nothing to act on. There is no other keydown listener on the document.
 *
 * Every hook is optional. The entry (viewer.js) mounts each defined panel on
 * the element its selector names, in the order the scripts load; a test
 * mounts one alone with page.mount(name, host). onGraph comes once per drawn
 * graph, before the first onStep; onStep comes only for graphs that replay
 * (undirected ones). The drawing (drawing.js) is the first panel: it draws
 * the graph in its onGraph, and restyles each move in its drawStep, inside
 * one batch of the drawing library, before the other panels hear of it.
 */
/**
 * What the page shows: one graph, drawn, and where its replay stands.
 * Made by the entry (viewer.js) for each graph it draws.
 * @typedef {Object} Shown
 * @property {Graph} graph        the graph link's reading (links.js)
 * @property {Graph | null} tree  the tree link's reading, or null
 * @property {Drawn} input        what links.js or transcript.js read, with input.exercise:
 *                                what reopens it, { source, practice,
 *                                title, about } (examples.js)
 * @property {'address' | 'paste' | 'editor'} source  where it came from
 * @property {ReturnType<typeof import('../core/treecheck.js').describe>} description
 *                                treecheck's describe()
 * @property {Object<number, boolean>} treeEdgeIndexes  the tree's edges
 * @property {Certificate | null} cert  the certificate, or null
 * @property {cytoscape.Core} cy  the cytoscape drawing (once drawn)
 * @property {import('../core/replay.js').Run | null} run  the replay, or
 *                                null (directed graphs)
 * @property {number} step        k: the replay shows the state after k pops
 * @property {ReturnType<typeof import('../core/replay.js').groupsAt> | null} groups
 *                                the union-find's groups after k pops
 * @property {Page} page          this page object
 */
/** @typedef {import('../core/links.js').Graph} Graph */
/**
 * A reading the page draws: a graph read, with what the entry adds: the
 * other link's join, and the exercise sheet the address belongs to
 * (exercise.js: the sheet, and the graph of it open; an address gives
 * both, a paste neither); `fromEditor` when the editor drew it.
 * @typedef {import('../core/links.js').Read & { pairing?: ReturnType<LinkStore['pairAddress']>,
 *   fromEditor?: boolean,
 *   exercise?: { sheet: Sheet, open: Sheet } | { sheet?: undefined, open?: undefined } }} Drawn
 */
/** @typedef {ReturnType<typeof import('../core/exercise.js').read>} Sheet */
/**
 * What treecheck says breaks a wrong tree.
 * @typedef {NonNullable<ReturnType<typeof import('../core/treecheck.js').checkTree>['certificate']>} Certificate
 */
/**
 * What is shown while a replay is: the only ctx that onStep hears.
 * @typedef {Shown & { run: import('../core/replay.js').Run }} Replayed
 */
/**
 * What a move of the replay changed (see goTo).
 * @typedef {{ from: number, fromAddress: boolean, groupsChanged: boolean }} StepChange
 */
/**
 * A click or tap in the drawing (see onTap): on a vertex (its number and
 * element), on an edge (its index and element) or on the background.
 * @typedef {({ kind: 'vertex' | 'edge', id: number, element: cytoscape.Element }
 *   | { kind: 'background', id: null, element: null })
 *   & { position: { x: number, y: number }, event: cytoscape.EventObject, graph?: Graph,
 *   ctx?: Shown | null }} Tap
 */
/**
 * A panel's hooks, every one optional (see the top of this file); the
 * drawing's drawStep(ctx, from, k) restyles a move before the others hear
 * of it. A panel may hand out more members of its own.
 * @typedef {{ onGraph?: (ctx: Shown) => void,
 *   onStep?: (ctx: Replayed, k: number, change: StepChange) => void,
 *   onClear?: () => void, onRestyle?: (ctx: Shown) => void,
 *   onUpdate?: (state: PageState, changes: Partial<PageState>) => void,
 *   drawStep?: (ctx: Replayed, from: number, k: number) => void,
 *   parts?: () => Object<string, Element | null>,
 *   destroy?: () => void, name?: string }} PanelHooks
 */
/**
 * Listeners taken down together (see listeners()).
 * @typedef {{ on: (target: EventTarget, type: string, fn: (ev: any) => void,
 *   options?: boolean | AddEventListenerOptions) => void, off: () => void }} Listeners
 */
/**
 * A part of the page by its id: `$(id)` is an HTMLElement, and
 * `$(id, HTMLInputElement)` one of the type asked for (a part of another
 * type throws at once, so a changed markup fails where it is used). It is
 * null only where the page lacks the part, as a panel mounted alone may: a
 * panel that can lack one checks before use.
 * @typedef {{ (id: string): HTMLElement,
 *   <E extends Element>(id: string, type: { new (): E, prototype: E }): E }} Lookup
 */
/**
 * The page object, window.Kruskal.Page (see below for each member).
 * @typedef {Object} Page
 * @property {PageState} state
 * @property {Shown | null} ctx
 * @property {Lookup} $              a part of index.html
 * @property {(host: HTMLElement) => Lookup} within  a part inside host
 * @property {() => Listeners} listeners
 * @property {(id: string, text: string, cls?: string) => void} showText
 * @property {(text: string, cls?: string) => HTMLLIElement} listItem
 * @property {(texts: string[], cls?: string) => HTMLTableRowElement} tableRow
 * @property {(blob: Blob, name: string) => void} download
 * @property {(changes: Partial<Omit<PageState, 'mode' | 'ctx'>>) => void} update
 * @property {() => string} boxText
 * @property {(name: string, value: string | null) => void} mark
 * @property {(input: import('../core/links.js').Reading, source: Shown['source']) => void} render
 * @property {(address?: string) => void} renderAddress
 * @property {() => void} renderPasted
 * @property {() => Object<string, Element | null>} parts
 * @property {(address: string) => void} go
 * @property {<H extends PanelHooks>(name: string, host: string,
 *   create: (host: HTMLElement, page: Page) => H | void) => void} definePanel
 * @property {(name: string, host: HTMLElement) => PanelHooks} mount
 * @property {() => PanelHooks[]} mountAll
 * @property {(fn: (info: Tap) => void) => () => void} onTap
 * @property {(action: string, fn: (ev: KeyboardEvent) => boolean | void) => () => void} onKey
 * @property {(ctx: Shown) => void} graphShown
 * @property {(ctx: Shown) => void} restyled
 * @property {() => void} cleared
 * @property {(info: Tap) => void} tapped
 * @property {(k: number, fromAddress?: boolean) => void} goTo
 * @property {(ctx: Replayed) => { from: number, to: number }} span
 */
/**
 * What the page is doing. Practising (practice.js), drawing (the
 * editor's draw mode) and a lesson are asked for by their panels; the mode
 * is the first of them asked for, else replaying while a replay is shown,
 * else viewing.
 * @typedef {'viewing' | 'replaying' | 'practising' | 'drawing' | 'lesson'} Mode
 */
/**
 * The page's state: the one place a panel reads what the page is doing.
 * @typedef {Object} PageState
 * @property {'loading' | 'empty' | 'error' | 'ready'} status  how the last
 *   address or paste went
 * @property {Shown | null} ctx  what is shown, null while nothing is
 * @property {Mode} mode
 * @property {boolean} practising  a practice runs
 * @property {boolean} drawing     the editor's draw mode is on
 * @property {boolean} lesson      a lesson runs
 * @property {boolean} classView  the class view is open (?class): the
 *   page reads learners' results links instead of drawing a graph
 * @property {string | null} view  the view shown on a narrow screen
 *   (panels/views.js): 'drawing', 'code', 'steps', 'heap', 'uf' or
 *   'proof'; on a wide screen 'uf' and 'proof' put the union-find or why
 *   the tree is minimum in the heap's column
 * @property {'lab' | 'worksheet' | 'key' | 'present' | 'embed'} layout  how
 *   the page is laid out: the lab, the worksheet or its key for paper, a
 *   projector, or a frame in slides (the address says which)
 * @property {{ from: number, to: number } | null} span  the steps an
 *   embedded replay keeps to, else null
 * @property {{ address: string, title: string } | null} exercise  while a
 *   practice runs, the exercise it is (practice.js): its address, which
 *   opens it for practice at its levels, and its title
 * @property {{ right: number, ties: number, wrong: number, answered: number,
 *   total: number, more: boolean } | null} practiceScore  once every question
 *   of the practice is answered, its counts by the first tries (levels.js's
 *   grade); at the end of a set's last graph, the whole set's (results.js:
 *   setTotals); `more` while a set has graphs after this one, whose counts
 *   are then this graph's alone
 * @property {string} pasted  the paste box's text as the program would
 *   read it, CRs kept (panels/paste.js writes what is typed there; the
 *   editor writes the input of what it draws, which the box then shows)
 * @property {{ text: string, error: boolean } | null} message  what the
 *   page says of the last address or paste (panels/messages.js shows it)
 * @property {string[]} warnings  what the readers noted on it
 * @property {PanelRequest | null} request  what a panel asked another to do,
 *   heard by that one's onUpdate: { what: 'paste' } (bring the paste box
 *   into view, focused), { what: 'new drawing' } (draw mode on a graph
 *   from nothing; the one shown before is an undo away), { what: 'next
 *   graph' } (the learner follows the link to a set's next graph here)
 */
/**
 * @typedef {{ what: 'paste' | 'new drawing' | 'next graph' }} PanelRequest
 */

(function () {
  'use strict';
  const R = window.Kruskal.Replay;
  const A = window.Kruskal.Address;
  const K = window.Kruskal.KeyMap;

  /** @type {PageState} */
  const state = { status: 'loading', ctx: null, mode: 'viewing', practising: false,
    drawing: false, lesson: false, classView: false, view: null, layout: 'lab', span: null,
    exercise: null, practiceScore: null, pasted: '', message: null, warnings: [], request: null };
  /** @type {{ name: string, host: string, create: (host: HTMLElement, page: Page) => PanelHooks | void }[]} */
  const defined = []; // in the order the scripts load
  /** @type {PanelHooks[]} */
  const panels = [];  // the mounted panels' hooks, in the order they were mounted
  /** @type {((info: Tap) => void)[]} */
  const tapListeners = [];

  /**
   * The part `el` found as `id`, checked to be a `type` when one is asked.
   * @template {Element} E
   * @param {Element | null} el
   * @param {string} id
   * @param {{ new (): E, prototype: E }} [type]
   * @returns {E}
   */
  function part(el, id, type) {
    if (el && type && !(el instanceof type)) {
      throw new TypeError('#' + id + ' is a ' + el.tagName.toLowerCase() + ', not the ' + type.name + ' asked for');
    }
    // Null only where the page lacks the part (see Lookup): the caller
    // that may meet such a page checks.
    return /** @type {E} */ (el);
  }

  // A Lookup's two forms are one function; the cast says so.
  const $ = /** @type {Lookup} */ ((/** @type {string} */ id, /** @type {any} */ type) =>
    part(document.getElementById(id), id, type));

  /**
   * @param {string} id
   * @param {string} text
   * @param {string} [cls]
   */
  function showText(id, text, cls) {
    const el = $(id);
    el.textContent = text;
    el.className = cls || '';
    el.hidden = false;
  }

  /**
   * @param {string} text
   * @param {string} [cls]
   */
  function listItem(text, cls) {
    const li = document.createElement('li');
    li.textContent = text;
    if (cls) li.className = cls;
    return li;
  }

  /**
   * A table row of text cells.
   * @param {string[]} texts
   * @param {string} [cls]
   */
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

  // The parts of a panel inside its host (the host included), by id.
  /**
   * @param {HTMLElement} host
   * @returns {Lookup}
   */
  function within(host) {
    // As $, the cast joins a Lookup's two forms.
    return /** @type {Lookup} */ ((/** @type {string} */ id, /** @type {any} */ type) =>
      part(host.id === id ? host : host.querySelector('#' + id), id, type));
  }

  /**
   * Listeners to take down together: on(target, type, fn, options) adds
   * one, off() removes them all (a panel's destroy).
   * @returns {Listeners}
   */
  function listeners() {
    /** @type {[EventTarget, string, (ev: any) => void, boolean | AddEventListenerOptions | undefined][]} */
    const added = [];
    return {
      on(target, type, fn, options) {
        target.addEventListener(type, fn, options);
        added.push([target, type, fn, options]);
      },
      off() {
        for (const [target, type, fn, options] of added.splice(0)) {
          target.removeEventListener(type, fn, options);
        }
      }
    };
  }

  /**
   * Offers `blob` as a download called `name`.
   * @param {Blob} blob
   * @param {string} name
   */
  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  /*
   * A panel's hook that threw: the page's message names the panel and what
   * it said, the console keeps the error, and the other panels go on.
   */
  /**
   * @param {string} panel
   * @param {string} hook
   * @param {unknown} err
   */
  function failed(panel, hook, err) {
    // What a thrown object says of itself, else the thing thrown as text.
    const said = typeof err === 'object' && err !== null && 'message' in err ? err.message : null;
    const text = 'The ' + panel + ' panel failed (' + hook + '): ' +
      (said ? String(said) : String(err)) + '. The rest of the page goes on without it.';
    console.error(err);
    // Told once: a throw while it is told (the messages panel's own) is
    // only in the console.
    if (telling) return;
    telling = true;
    try {
      const now = state.message;
      update({ message: { text: now && now.text ? now.text + ' ' + text : text, error: true } });
    } finally {
      telling = false;
    }
  }
  let telling = false;

  /*
   * Calls `name` on every panel that has it, in the order they were
   * mounted. A panel's throw stops only that panel's hook; but the
   * drawing's, without which the others have nothing to show: the entry
   * then says the drawing failed.
   */
  /**
   * @param {'onGraph' | 'onStep' | 'onClear' | 'onRestyle' | 'onUpdate' | 'drawStep'} name
   * @param {unknown[]} args  the hook's arguments, as its type in PanelHooks has them
   */
  function each(name, args) {
    for (const p of panels.slice()) {
      // The hooks differ in their arguments; each caller below passes the
      // ones its hook's type names, so one call fits them all.
      const hook = /** @type {((...args: unknown[]) => void) | undefined} */ (p[name]);
      if (typeof hook !== 'function') continue;
      if (p.name === 'drawing') {
        hook.apply(p, args);
        continue;
      }
      try {
        hook.apply(p, args);
      } catch (err) {
        failed(p.name || 'unnamed', name, err);
      }
    }
  }

  /**
   * @param {PageState} s
   * @returns {Mode}
   */
  function modeOf(s) {
    if (s.practising) return 'practising';
    if (s.lesson) return 'lesson';
    if (s.drawing) return 'drawing';
    return s.ctx && s.ctx.run ? 'replaying' : 'viewing';
  }

  // The state as the style sheet and the tests see it, written here only:
  // body[data-state], body[data-step] (while a replay is shown),
  // body[data-mode="practice"], body[data-draw="on"] (in draw mode: the
  // editor's tools show), body[data-class="on"] (the class view) and
  // body[data-view] (the view a narrow screen shows); a panel's own marks
  // go through mark() below. Only what differs from the last write is
  // written: this runs at every step.
  /** @type {Object<string, string | null>} */
  const written = {};
  /**
   * @param {string} name
   * @param {string | null} value
   * @param {(value: string | null) => void} write
   */
  function writeOut(name, value, write) {
    if (written[name] === value) return;
    written[name] = value;
    write(value);
  }
  /**
   * @param {string} name
   * @returns {(value: string | null) => void}
   */
  function attribute(name) {
    return (value) => {
      if (value === null) document.body.removeAttribute(name);
      else document.body.setAttribute(name, value);
    };
  }
  function reflect() {
    writeOut('data-state', state.status, attribute('data-state'));
    const ctx = state.ctx;
    writeOut('data-step', ctx && ctx.run ? String(ctx.step) : null, attribute('data-step'));
    writeOut('data-mode', state.practising ? 'practice' : null, attribute('data-mode'));
    writeOut('data-view', state.view, attribute('data-view'));
    writeOut('data-draw', state.drawing ? 'on' : null, attribute('data-draw'));
    writeOut('data-class', state.classView ? 'on' : null, attribute('data-class'));
    writeOut('data-layout', state.layout === 'lab' ? null : state.layout, attribute('data-layout'));
  }

  /*
   * Changes the page's state: `changes` holds the new values of some of
   * status, practising, drawing, lesson, view, pasted, message, warnings
   * and request. The panels' onUpdate hears the
   * state and what changed: { name: its value before } for each member that
   * changed, mode included.
   */
  /** @param {Partial<Omit<PageState, 'mode' | 'ctx'>>} changes */
  function update(changes) {
    /** @type {Partial<PageState>} */
    const before = {};
    // The members are copied by name: the check below keeps to the state's
    // own, and the type of `changes` keeps each value to its member's type,
    // so the three are seen here as records of the same names.
    const from = /** @type {Object<string, unknown>} */ (changes);
    const into = /** @type {Object<string, unknown>} */ (/** @type {unknown} */ (state));
    const was = /** @type {Object<string, unknown>} */ (before);
    for (const name of Object.keys(changes)) {
      if (!(name in state) || name === 'mode' || name === 'ctx') {
        throw new Error('the page state has no member ' + name + ' to set');
      }
      if (into[name] !== from[name]) {
        was[name] = into[name];
        into[name] = from[name];
      }
    }
    settle(before);
    // The entry says how a render went once it is over: the address
    // follows what it shows from then on.
    if ('status' in changes) adopt();
  }

  // The mode follows the rest of the state; the outputs and the panels
  // follow both.
  /** @param {Partial<PageState>} before */
  function settle(before) {
    const mode = modeOf(state);
    if (mode !== state.mode) {
      before.mode = state.mode;
      state.mode = mode;
    }
    reflect();
    followState(before);
    if (Object.keys(before).length > 0) each('onUpdate', [state, before]);
  }

  /** @param {Shown | null} ctx */
  function setShown(ctx) {
    if (state.ctx === ctx) return;
    /** @type {Partial<PageState>} */
    const before = { ctx: state.ctx };
    state.ctx = ctx;
    settle(before);
  }

  // The paste box's text as the program would read it (panels/paste.js
  // keeps it in the state).
  const boxText = () => state.pasted;


  /* ---- The address ---------------------------------------------------- */

  /*
   * The address bar is an output of the state, written here only (the
   * layout test holds that no other script writes location or history).
   * What is shown reopens at ctx.input.address (the entry sets it: the
   * address it read, the link of a pasted text, the graph drawn by hand);
   * once a render is over the bar shows that, and from then on follows
   * the replay's step (but for a graph drawn by hand) and the parts of
   * FOLLOWED, each from its first change on. The rest of the address
   * stays as it was written (core/address.js: follow). A move that comes
   * from the address itself is not written back.
   */
  /**
   * The parts of the address that follow the page's state: `part` names
   * one of the address's grammar (core/address.js: QUERY_PARTS), `member`
   * the member of the state whose change writes it, and `of` what it then
   * is: true or false for a flag, the text of a value or null for none.
   * @type {{ part: string, member: keyof PageState, of: (s: PageState) => boolean | string | null }[]}
   */
  const FOLLOWED = [
    // Started, the lesson is in the address (a reload opens it again); left, it goes.
    { part: 'lesson', member: 'lesson', of: (s) => s.lesson }
  ];
  let opening = false; // a render is under way: between cleared() and its status
  /** @type {{ ctx: Shown, step: boolean, parts: Set<string> } | null} */
  let follows = null;  // what the address follows of the graph shown
  /** @type {ReturnType<typeof setTimeout> | null} */
  let stepTimer = null;

  // The address as the state has it, or null while nothing is shown.
  function addressNow() {
    const ctx = state.ctx;
    if (!ctx || !follows || follows.ctx !== ctx || !ctx.input || typeof ctx.input.address !== 'string') {
      return null;
    }
    /** @type {Object<string, boolean | string | null>} */
    const parts = {};
    for (const f of FOLLOWED) if (follows.parts.has(f.part)) parts[f.part] = f.of(state);
    return A.follow(ctx.input.address, { step: follows.step && ctx.run ? ctx.step : undefined, parts });
  }

  function cancelStepWrite() {
    if (stepTimer !== null) clearTimeout(stepTimer);
    stepTimer = null;
  }

  // The address as the page last read or wrote it. The address may have
  // moved on since (a link followed, a fragment typed, a test's goto) with
  // its hashchange still to come: the page then leaves it to that event.
  let seenAddress = window.location.search + window.location.hash;

  // The one writer of the address.
  function writeAddress() {
    cancelStepWrite();
    const here = window.location;
    if (here.search + here.hash !== seenAddress) return;
    const text = addressNow();
    if (text === null || text === seenAddress) return;
    history.replaceState(null, '', here.pathname + text);
    seenAddress = here.search + here.hash;
  }

  // A render is over: the address shows what it drew.
  function adopt() {
    opening = false;
    follows = state.ctx ? { ctx: state.ctx, step: false, parts: new Set() } : null;
    writeAddress();
  }

  /**
   * The state changed `before`'s members: the parts that follow them.
   * @param {Partial<PageState>} before
   */
  function followState(before) {
    if (opening || !follows || follows.ctx !== state.ctx) return;
    const changed = FOLLOWED.filter((f) => f.member in before);
    if (changed.length === 0) return;
    for (const f of changed) follows.parts.add(f.part);
    writeAddress();
  }

  // The step is written a moment after the last move: the browser ignores
  // address updates that come many times a second, as they do while
  // playing fast or holding an arrow key, and each write encodes the whole
  // address again, tens of kilobytes for a large graph.
  /** @param {boolean} fromAddress */
  function followStep(fromAddress) {
    const ctx = state.ctx;
    if (opening || !follows || follows.ctx !== ctx || !ctx || ctx.source === 'editor') return;
    follows.step = true;
    if (fromAddress) return;
    cancelStepWrite();
    stepTimer = setTimeout(writeAddress, 150);
  }

  // The one reader of a new fragment: one that only moves the step keeps
  // the drawing and moves the replay; anything else draws the address
  // afresh. An address set meanwhile wins over a step still to be written.
  function onHashChange() {
    cancelStepWrite();
    seenAddress = window.location.search + window.location.hash;
    const ctx = state.ctx;
    const hash = window.location.hash;
    const shown = ctx && ctx.input && typeof ctx.input.address === 'string' ? ctx.input.address : null;
    if (ctx && ctx.run && shown !== null && follows && follows.ctx === ctx && ctx.source !== 'editor' &&
      A.sameButStep(shown.indexOf('#') < 0 ? '' : shown.slice(shown.indexOf('#')), hash)) {
      const step = A.stepOf(hash);
      page.goTo(step === null ? 0 : step, true);
      return;
    }
    page.renderAddress();
  }
  window.addEventListener('hashchange', onHashChange);
  /*
   * The page's keys: one listener on the document asks the key table
   * (keymap.js) what a press means in the page's mode, from the widget the
   * focus is in (an element with data-keys="SCOPE") out to the page, and
   * calls what the panels said its action does (onKey). A handler that
   * returns false did not act (nothing to act on): the press goes on to
   * the next scope out. A key the control it lands in uses itself
   * (ownsKey: typing in a field) is left to that control.
   */
  /** @type {Object<string, ((ev: KeyboardEvent) => boolean | void)[]>} */
  const keyActions = {};
  /**
   * @param {string} action
   * @param {(ev: KeyboardEvent) => boolean | void} fn
   */
  function onKey(action, fn) {
    if (!K.BINDINGS.some((b) => b.action === action)) {
      throw new Error('the key table has no action ' + action);
    }
    (keyActions[action] = keyActions[action] || []).push(fn);
    return function () {
      const list = keyActions[action];
      const i = list.indexOf(fn);
      if (i >= 0) list.splice(i, 1);
    };
  }
  /*
   * A control tells its key as the table says, never by hand: one that
   * carries data-key-action="ACTION" gets its aria-keyshortcuts from the
   * table when its panel is mounted, and with data-key-label="title" its
   * tooltip ("Previous step (←)"), with "badge" the key it shows beside
   * its text (data-key, which the style sheet prints).
   */
  /** @param {Element} root */
  function labelKeys(root) {
    for (const e of root.querySelectorAll('[data-key-action]')) {
      const action = e.getAttribute('data-key-action') || '';
      const label = K.label(action);
      if (!label) throw new Error('the key table has no action ' + action);
      e.setAttribute('aria-keyshortcuts', label.aria);
      const shows = (e.getAttribute('data-key-label') || '').split(' ');
      if (shows.includes('title')) e.setAttribute('title', label.title);
      if (shows.includes('badge')) e.setAttribute('data-key', label.key);
    }
  }
  /**
   * @param {Element | null} target
   * @returns {string[]}
   */
  function keyScopes(target) {
    const scopes = [];
    for (let el = target; el && el.nodeType === 1; el = el.parentElement) {
      const scope = el.getAttribute('data-keys');
      if (scope) scopes.push(scope);
    }
    scopes.push('page');
    return scopes;
  }
  /** @param {KeyboardEvent} ev */
  function onKeyDown(ev) {
    if (ev.defaultPrevented || ev.isComposing) return;
    // A key lands in any element: its type and value are read where it has
    // them (an input, a select, a button) and are undefined elsewhere, as
    // the key table expects.
    const node = /** @type {Node | null} */ (ev.target);
    const target = node && node.nodeType === 1 ?
      /** @type {HTMLElement & { type?: string, value?: string }} */ (node) : null;
    const field = target && { tagName: target.tagName, type: target.type,
      isContentEditable: target.isContentEditable, value: target.value,
      keysWhenEmpty: target.hasAttribute('data-keys-when-empty') };
    for (const scope of keyScopes(target)) {
      const binding = K.find(ev, state.mode, scope);
      if (!binding) continue;
      if (K.ownsKey(field, ev, binding)) return;
      for (const fn of (keyActions[binding.action] || []).slice()) {
        if (fn(ev) !== false) {
          ev.preventDefault();
          return;
        }
      }
    }
  }
  document.addEventListener('keydown', onKeyDown);

  const notYet = () => { throw new Error('the page\u2019s entry (viewer.js) has not loaded'); };

  /** @type {Page} */
  const page = {
    state,
    // What is shown (state.ctx), null while nothing is.
    get ctx() { return state.ctx; },
    $, within, listeners, showText, listItem, tableRow, download, update, boxText, onKey,

    // Sets the body attribute `name` (a data- attribute the tests or the
    // style sheet read besides the state's own) to `value`, or removes it
    // (null): the one writer of the body's attributes is this file.
    mark(name, value) { writeOut(name, value, attribute(name)); },

    // The entry's, set when it loads: draws an input read by links.js or transcript.js
    // (source 'address', 'paste' or 'editor'), or an address ("?...#...",
    // the page's own when none is given).
    render: notYet,
    renderAddress: notYet,
    renderPasted: notYet,

    /*
     * The parts of the page by name, from every mounted panel's parts()
     * hook ({ 'heap.tree': element, ... }): how one panel (the lesson)
     * points at another's markup without knowing it.
     */
    parts() {
      /** @type {Object<string, Element | null>} */
      const all = {};
      for (const p of panels) {
        if (typeof p.parts === 'function') Object.assign(all, p.parts());
      }
      return all;
    },

    // Opens another address, as a link to it would: the page loads again.
    go(address) {
      window.location.assign(address);
    },

    /*
     * Defines a panel: create(host, page) builds it over its host element
     * and returns its hooks and destroy(). The entry mounts it on the
     * element that the selector `host` finds.
     */
    definePanel(name, host, create) {
      defined.push({ name, host, create });
    },

    /*
     * Mounts the panel `name` on `host` (an element): it hears the page's
     * hooks, after the panels mounted before it, from the next one on,
     * until destroyed; its controls' keys are written from the key table
     * (labelKeys). Returns its hooks, whose destroy() takes it down and
     * stops the hooks.
     */
    mount(name, host) {
      const def = defined.find((d) => d.name === name);
      if (!def) throw new Error('no panel is called ' + name);
      const hooks = def.create(host, page) || {};
      labelKeys(host);
      panels.push(hooks);
      const destroy = hooks.destroy;
      hooks.name = name;
      hooks.destroy = function () {
        const i = panels.indexOf(hooks);
        if (i >= 0) panels.splice(i, 1);
        if (typeof destroy === 'function') destroy.call(hooks);
      };
      return hooks;
    },

    // Mounts every defined panel on its host, in the order they were
    // defined; one that fails to build is named, and the others are built.
    mountAll() {
      const mounted = [];
      for (const d of defined) {
        try {
          // Every host is in index.html; one missing makes its panel's
          // create throw, which is told below like any other failure.
          const host = /** @type {HTMLElement} */ (document.querySelector(d.host));
          mounted.push(page.mount(d.name, host));
        } catch (err) {
          if (d.name === 'drawing') throw err;
          failed(d.name, 'create', err);
        }
      }
      return mounted;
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

    // Used by the entry: the graph is drawn (by the drawing, the first
    // panel) and the panels hear of it.
    graphShown(ctx) {
      setShown(ctx);
      each('onGraph', [ctx]);
    },
    // The drawing was restyled for a new colour scheme (drawing.js): the
    // panels that add styles of their own add them again.
    restyled(ctx) {
      each('onRestyle', [ctx]);
    },
    // Used by the entry before it draws anything else; `status` says how
    // the next address or paste went once it is known.
    cleared() {
      opening = true;
      cancelStepWrite();
      follows = null;
      each('onClear', []);
      setShown(null);
    },
    tapped(info) {
      info.ctx = state.ctx;
      for (const fn of tapListeners.slice()) fn(info);
    },

    /*
     * Shows the state after k pops (clamped to the run). fromAddress: the
     * move comes from the address, which then is not written back. The
     * panels' onStep(ctx, k, change) hears { from: the step before,
     * groupsChanged: whether the union-find's groups differ from the step
     * before's, fromAddress }.
     */
    /**
     * The steps the replay of `ctx` keeps to: all of them, or those of an
     * embed's from= and to=, clamped to the run.
     * @param {Replayed} ctx
     */
    span(ctx) {
      const last = ctx.run.steps.length;
      const s = state.span;
      if (!s) return { from: 0, to: last };
      const to = Math.min(last, s.to);
      return { from: Math.min(s.from, to), to };
    },

    goTo(k, fromAddress) {
      const ctx = state.ctx;
      if (!ctx || !ctx.run) return;
      const span = page.span(/** @type {Replayed} */ (ctx));
      k = Math.max(span.from, Math.min(span.to, k));
      const from = ctx.step;
      const groupsBefore = ctx.groups;
      ctx.groups = R.groupsAt(ctx.run, k);
      // Each merge makes one group fewer, so the same count is the same groups.
      const change = { from, fromAddress: !!fromAddress,
        groupsChanged: !groupsBefore || groupsBefore.groups.length !== ctx.groups.groups.length };
      // The drawing (the first panel) restyles the step in one batch.
      const draw = () => each('drawStep', [ctx, from, k]);
      if (ctx.cy) ctx.cy.batch(draw);
      else draw();
      ctx.step = k;
      each('onStep', [ctx, k, change]);
      followStep(!!fromAddress);
      reflect();
    }
  };

  window.Kruskal.Page = page;
})();

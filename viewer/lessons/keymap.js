// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/*
 * The page's keys: one table of every binding, which key does what in
 * which mode of the page and where, and the one rule that leaves a key to
 * the control it is typed in. The page (page.js) listens once on the
 * document and asks here what a key press means; each panel only says
 * what its actions do (page.onKey). The help lists this same table.
 *
 * A binding: { keys, action, modes, scope, does }.
 *   keys    one or more chords, space-separated: 'ArrowLeft', 'D',
 *           'Ctrl+Shift+Z'. Ctrl stands for Ctrl or Cmd; a letter is
 *           matched whatever its case, and Shift is told apart for
 *           letters and named keys, not for a printed sign such as '['
 *           (Shift is part of how the sign is typed).
 *   action  the name a panel hears it by.
 *   modes   the page's modes it works in (page.js: viewing, replaying,
 *           practising, drawing, lesson).
 *   scope   'page' (anywhere), or a widget that takes the keys first
 *           while the focus is inside it: 'drawing' or 'lesson' (the
 *           element holding it carries data-keys="NAME").
 *   does    what the help says it does.
 *   empty   (optional) it also works in a text field that is empty and
 *           says so with data-keys-when-empty: a form whose fields empty
 *           themselves once their edit is done.
 *
 * Two bindings clash when a chord of one is a chord of the other, in the
 * same scope and in a mode both work in: which would win would depend on
 * the order of the listeners. clashes() finds them and a test keeps the
 * table free of them.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.KeyMap) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.KeyMap = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  /** @typedef {'viewing' | 'replaying' | 'practising' | 'drawing' | 'lesson'} KeyMode */
  /**
   * @typedef {{ keys: string, action: string, modes: KeyMode[], scope: string, does: string,
   *   empty?: boolean }} Binding
   */

  /** @type {KeyMode[]} */
  const MODES = ['viewing', 'replaying', 'practising', 'drawing', 'lesson'];
  // A replay on the screen that the reader moves (a practice moves it by
  // its answers).
  /** @type {KeyMode[]} */
  const REPLAY = ['replaying', 'drawing', 'lesson'];
  // A replay on the screen, practice included.
  /** @type {KeyMode[]} */
  const SHOWN = ['replaying', 'practising', 'drawing', 'lesson'];
  // Everywhere but a practice: an exercise is not edited while practised.
  /** @type {KeyMode[]} */
  const EDITING = ['viewing', 'replaying', 'drawing', 'lesson'];

  /** @type {Binding[]} */
  const BINDINGS = [
    { keys: 'ArrowLeft', action: 'step-prev', modes: REPLAY, scope: 'page', does: 'Previous step' },
    { keys: 'ArrowRight', action: 'step-next', modes: REPLAY, scope: 'page', does: 'Next step' },
    { keys: 'Home', action: 'step-first', modes: REPLAY, scope: 'page', does: 'First step' },
    { keys: 'End', action: 'step-last', modes: REPLAY, scope: 'page', does: 'Last step' },
    { keys: 'Space', action: 'play', modes: REPLAY, scope: 'page', does: 'Play or pause' },
    { keys: '[', action: 'heap-back', modes: REPLAY, scope: 'page', does: 'The move before, in the heap or the union-find (whichever shows)' },
    { keys: ']', action: 'heap-next', modes: REPLAY, scope: 'page', does: 'The next move, in the heap or the union-find (whichever shows)' },
    { keys: 'F', action: 'follow', modes: SHOWN, scope: 'page', does: 'Follow the tree on a large graph (while offered)' },
    { keys: 'Z', action: 'zoom', modes: SHOWN, scope: 'page', does: 'Zoom to the edge just popped on a large graph (while offered)' },
    { keys: 'D', action: 'draw-mode', modes: EDITING, scope: 'page', does: 'Switch draw mode on or off' },
    { keys: 'Ctrl+Z', action: 'undo', modes: EDITING, scope: 'page', does: 'Undo the last edit of the graph', empty: true },
    { keys: 'Ctrl+Shift+Z Ctrl+Y', action: 'redo', modes: EDITING, scope: 'page', does: 'Redo the edit undone', empty: true },
    { keys: 'Insert', action: 'add-vertex', modes: EDITING, scope: 'page', does: 'Add a vertex (while \u201cAdd vertex\u201d shows)' },
    { keys: 'Delete Backspace', action: 'delete-selected', modes: ['drawing'], scope: 'page', does: 'Remove the selected vertex or edge' },
    { keys: 'Escape', action: 'unselect', modes: ['drawing'], scope: 'page', does: 'Drop the selection' },
    { keys: 'Escape', action: 'lesson-leave', modes: ['lesson'], scope: 'page', does: 'Leave the lesson' },
    { keys: 'ArrowLeft ArrowRight ArrowUp ArrowDown', action: 'walk', modes: MODES, scope: 'drawing', does: 'Walk the vertices and edges (\u2190 \u2192 round, \u2193 to the edges and across, \u2191 back)' },
    { keys: 'ArrowLeft', action: 'lesson-back', modes: ['lesson'], scope: 'lesson', does: 'The lesson\u2019s step before' },
    { keys: 'ArrowRight', action: 'lesson-next', modes: ['lesson'], scope: 'lesson', does: 'The lesson\u2019s next step' },
  ];

  // The scopes and how the help names where they work.
  /** @type {Object<string, string>} */
  const SCOPES = { page: 'anywhere on the page', drawing: 'in the drawing', lesson: 'in the lesson\u2019s box' };

  /** @type {Object<string, string>} */
  const NAMED = { ' ': 'Space', Spacebar: 'Space', Esc: 'Escape', Del: 'Delete',
    Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown' };

  // One chord's key name as the table writes it.
  /** @param {string} key */
  function keyName(key) {
    if (Object.prototype.hasOwnProperty.call(NAMED, key)) return NAMED[key];
    return key.length === 1 ? key.toUpperCase() : key;
  }
  // A printed sign, whose Shift is part of how it is typed.
  /** @param {string} name */
  function isSign(name) {
    return name.length === 1 && name.toLowerCase() === name.toUpperCase();
  }
  /**
   * @param {boolean} ctrl
   * @param {boolean} alt
   * @param {boolean} shift
   * @param {string} name
   */
  function chord(ctrl, alt, shift, name) {
    return (ctrl ? 'Ctrl+' : '') + (alt ? 'Alt+' : '') + (shift && !isSign(name) ? 'Shift+' : '') + name;
  }

  /**
   * The chord a key press makes, as the table writes it ('Ctrl+Shift+Z').
   * @param {{ key: string, ctrlKey?: boolean, metaKey?: boolean, altKey?: boolean,
   *   shiftKey?: boolean }} ev
   */
  function chordOf(ev) {
    return chord(!!(ev.ctrlKey || ev.metaKey), !!ev.altKey, !!ev.shiftKey, keyName(ev.key));
  }

  /** The chords of a binding's keys, written as chordOf writes them. @param {string} keys */
  function chordsOf(keys) {
    return keys.split(' ').filter(Boolean).map((k) => {
      const parts = k.split('+');
      const name = keyName(parts.pop() || '+');
      return chord(parts.includes('Ctrl'), parts.includes('Alt'), parts.includes('Shift'), name);
    });
  }

  // What a text field does with the keys it receives: all of them are its
  // own (typing, its own undo, its own arrows), as are a select's (typing
  // picks an option).
  const TEXT_TYPES = { text: 1, search: 1, url: 1, tel: 1, email: 1, password: 1, number: 1,
    date: 1, 'datetime-local': 1, month: 1, week: 1, time: 1, '': 1 };
  const SLIDER_KEYS = { ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Home: 1, End: 1,
    PageUp: 1, PageDown: 1 };

  /**
   * The one rule for "typing in a field": whether the control a key press
   * lands in uses that key itself, so that the page leaves it alone.
   *   - a text field, a text area, a select or an editable element: every
   *     key (typing, and their own undo and arrows);
   *   - a slider: the arrows, Home, End, Page Up and Page Down;
   *   - a button, link, summary, check box or radio button: Space and
   *     Enter, which press it.
   * A binding marked `empty` still works in an empty text field marked
   * data-keys-when-empty.
   * target: { tagName, type, isContentEditable, value, keysWhenEmpty }, the
   * element the key lands in, or null.
   * @param {{ tagName?: string, type?: string, isContentEditable?: boolean, value?: string,
   *   keysWhenEmpty?: boolean } | null | undefined} target
   * @param {{ key: string }} ev
   * @param {Binding} [binding]
   */
  function ownsKey(target, ev, binding) {
    if (!target) return false;
    const tag = String(target.tagName || '').toUpperCase();
    const type = String(target.type || '').toLowerCase();
    const name = keyName(ev.key);
    const field = tag === 'TEXTAREA' || tag === 'SELECT' || !!target.isContentEditable ||
      (tag === 'INPUT' && Object.prototype.hasOwnProperty.call(TEXT_TYPES, type));
    if (field) {
      return !(binding && binding.empty && target.keysWhenEmpty && tag !== 'SELECT' && target.value === '');
    }
    if (tag === 'INPUT' && type === 'range') return Object.prototype.hasOwnProperty.call(SLIDER_KEYS, name);
    const presses = tag === 'BUTTON' || tag === 'A' || tag === 'SUMMARY' ||
      (tag === 'INPUT' && type !== 'hidden');
    return presses && (name === 'Space' || name === 'Enter');
  }

  /**
   * The binding a key press means in `mode` within `scope`, or null.
   * @param {{ key: string, ctrlKey?: boolean, metaKey?: boolean, altKey?: boolean,
   *   shiftKey?: boolean }} ev
   * @param {string} mode
   * @param {string} scope
   * @param {Binding[]} [table]
   * @returns {Binding | null}
   */
  function find(ev, mode, scope, table) {
    const c = chordOf(ev);
    for (const b of table || BINDINGS) {
      if (b.scope === scope && b.modes.includes(/** @type {KeyMode} */ (mode)) &&
          chordsOf(b.keys).includes(c)) return b;
    }
    return null;
  }

  /**
   * Every pair of bindings that clash: { chord, scope, modes, actions }.
   * @param {Binding[]} [table]
   */
  function clashes(table) {
    const list = table || BINDINGS;
    const found = [];
    for (let i = 0; i < list.length; i++) {
      for (let j = i + 1; j < list.length; j++) {
        const a = list[i];
        const b = list[j];
        if (a.scope !== b.scope) continue;
        const modes = a.modes.filter((m) => b.modes.includes(m));
        if (modes.length === 0) continue;
        const theirs = chordsOf(b.keys);
        for (const c of chordsOf(a.keys)) {
          if (theirs.includes(c)) found.push({ chord: c, scope: a.scope, modes, actions: [a.action, b.action] });
        }
      }
    }
    return found;
  }

  /** @type {Object<string, string>} */
  const SHOW = { ArrowLeft: '\u2190', ArrowRight: '\u2192', ArrowUp: '\u2191', ArrowDown: '\u2193',
    Escape: 'Esc' };
  const MODE_WORDS = { viewing: 'viewing', replaying: 'the replay', practising: 'practice',
    drawing: 'draw mode', lesson: 'a lesson' };

  // A chord as the reader sees it: arrows as arrows, Escape as Esc.
  /** @param {string} c */
  function shown(c) {
    return c.split('+').map((p) => SHOW[p] || p).join('+');
  }

  /**
   * The help's rows, one a binding in the table's order, grouped by where
   * they work: [{ where, rows: [{ keys, does, when }] }].
   * @param {Binding[]} [table]
   */
  function helpRows(table) {
    const list = table || BINDINGS;
    const groups = [];
    for (const scope of Object.keys(SCOPES)) {
      const rows = list.filter((b) => b.scope === scope).map((b) => ({
        keys: chordsOf(b.keys).map(shown).join(' or '),
        does: b.does,
        when: b.modes.length === MODES.length ? 'always'
          : b.modes.map((m) => MODE_WORDS[m]).join(', ')
      }));
      if (rows.length) groups.push({ where: SCOPES[scope], rows });
    }
    return groups;
  }

  /**
   * How a control that does `action` tells its key, from the table, so
   * that no control writes a key by hand: `aria` its aria-keyshortcuts
   * (every chord, Ctrl as Control), `key` the key it shows (its first
   * chord, arrows as arrows), `all` every chord as the help prints them,
   * and `title` its tooltip, what the help says it does and its key. Null
   * for an action the table does not bind.
   * @param {string} action
   * @param {Binding[]} [table]
   * @returns {{ aria: string, key: string, all: string, title: string } | null}
   */
  function label(action, table) {
    const b = (table || BINDINGS).find((x) => x.action === action);
    if (!b) return null;
    const chords = chordsOf(b.keys);
    const key = shown(chords[0]);
    return { aria: chords.map((c) => c.replace(/(^|\+)Ctrl(?=\+)/g, '$1Control')).join(' '),
      key, all: chords.map(shown).join(' or '), title: b.does + ' (' + key + ')' };
  }

  return { BINDINGS, MODES, SCOPES, chordOf, chordsOf, ownsKey, find, clashes, helpRows, label };
});

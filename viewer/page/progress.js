// @ts-check
/*
 * What a practice and a teacher's set keep in the browser's local storage,
 * so that a reload does not lose them: a practice's answers so far, under
 * the address of the graph practised on (its exercise, with the learner's
 * seed), and the set of graphs a teacher is putting together; and, for
 * the window's visit only, whether a course package's session is open.
 * window.Kruskal.Progress.
 *
 * A browser may refuse storage (from file://, or in a private window):
 * then nothing is kept, and the page works as before, only without
 * coming back to where it was.
 */
/**
 * What the kept progress hands out (window.Kruskal.Progress). load gives
 * what JSON.parse gives (any): each caller checks the shape it kept, as a
 * reader of storage another version of the page wrote must.
 * @typedef {{ load: (name: string) => any, save: (name: string, value: any) => boolean,
 *   clear: (name: string) => void, visit: (name: string, value?: string | null) => string }} Progress
 */
(function () {
  'use strict';
  const PREFIX = 'kruskal-viewer-';
  // The practices kept at most: the oldest go first.
  const KEEP = 50;
  const INDEX = PREFIX + 'practices';

  function storage() {
    try {
      const s = window.localStorage;
      if (!s) return null;
      s.getItem(INDEX);
      return s;
    } catch (err) {
      return null;
    }
  }

  /**
   * What was kept as `name`, or null.
   * @param {string} name
   */
  function load(name) {
    const s = storage();
    if (!s) return null;
    try {
      const text = s.getItem(PREFIX + name);
      return text === null ? null : JSON.parse(text);
    } catch (err) {
      return null;
    }
  }

  /**
   * Keeps the names written last, so that storage does not fill up.
   * @param {Storage} s
   * @param {string} name
   */
  function remember(s, name) {
    /** @type {string[]} */
    let names = [];
    try {
      names = JSON.parse(s.getItem(INDEX) || '[]');
      if (!Array.isArray(names)) names = [];
    } catch (err) {
      names = [];
    }
    names = names.filter((n) => n !== name);
    names.push(name);
    while (names.length > KEEP) s.removeItem(PREFIX + names.shift());
    s.setItem(INDEX, JSON.stringify(names));
  }

  /**
   * @param {string} name
   * @param {unknown} value  kept as JSON
   */
  function save(name, value) {
    const s = storage();
    if (!s) return false;
    try {
      s.setItem(PREFIX + name, JSON.stringify(value));
      remember(s, name);
      return true;
    } catch (err) {
      return false;
    }
  }

  /** @param {string} name */
  function clear(name) {
    const s = storage();
    if (!s) return;
    try {
      s.removeItem(PREFIX + name);
    } catch (err) {
      // Nothing kept, nothing to take away.
    }
  }

  /**
   * A mark kept for this window's visit only (session storage): a course
   * package keeps there that its session with the course's system is
   * still open while the learner goes on to a set's next graph, which
   * loads the page again in the same frame. '' when none or refused.
   * @param {string} name
   * @param {string | null} [value]  kept (a text), taken away (null), or
   *   only read (left out)
   */
  function visit(name, value) {
    try {
      const s = window.sessionStorage;
      if (!s) return '';
      if (value === null) s.removeItem(PREFIX + name);
      else if (value !== undefined) s.setItem(PREFIX + name, value);
      return s.getItem(PREFIX + name) || '';
    } catch (err) {
      return '';
    }
  }

  /** @type {Progress} */
  const progress = { load, save, clear, visit };
  window.Kruskal.Progress = progress;
})();

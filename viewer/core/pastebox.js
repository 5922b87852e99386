// @ts-check
/*
 * The paste box's text as it was given. A text box shows and hands over
 * its text with every carriage return turned into a line feed, but the
 * program reads the bytes as they come: the page keeps the raw text beside
 * what the box shows and follows each edit, so that what it reads is what
 * the program would.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.PasteBox) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.PasteBox = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  /**
   * The box's text as it was given (`raw`) beside what the box shows, and
   * the raw text a change took out (`removed`), where known.
   * @typedef {{ raw: string, shown: string, removed?: string }} BoxState
   */
  /**
   * What a change was, as far as the page knows (see boxEdit).
   * @typedef {{ text: string | null, start: number | null, end: number | null }} BoxGiven
   */
  /**
   * The box followed so far (see boxFollow).
   * @typedef {{ box: BoxState, past: BoxState[], future: BoxState[], moved: string | null }} BoxFollowed
   */

  /**
   * A text box hands its text over with every CR and CR LF turned into LF,
   * but the program reads the bytes as they come, and its rest-of-line skip
   * runs to LF only: "3\r0 x 5\r..." is one line to it. So the page keeps
   * the box's text as it was given (`raw`) beside what the box shows
   * (`shown`), and follows each change of the box. `given` says what the
   * change was, as far as the page knows: the box's selection that it
   * replaced (`start`, `end`) and what was pasted or dropped, with its CRs
   * (`text`; null when typed). Without a selection that fits, the change
   * is found by the text that stayed before and after it. The part of the
   * raw text that changed takes the pasted text, or else what the box shows
   * there; whatever this cannot follow gives up the raw text for the shown
   * one. Returns the new { raw, shown }.
   * @param {BoxState | null} state
   * @param {string} shown
   * @param {BoxGiven | null} given
   * @returns {BoxState}
   */
  function boxEdit(state, shown, given) {
    if (!state || boxLines(state.raw) !== state.shown) return { raw: shown, shown };
    const old = state.shown;
    const pasted = given && typeof given.text === 'string' ? given.text : null;
    // The raw text with old[start, end) replaced, as the box now shows it.
    // CRs that come to stand just before an LF from the other side of the
    // change would make a CR LF, one line break where the box shows two:
    // those CRs cannot be kept, and become LFs. The program reads the same
    // numbers either way: CRs right before an LF and more LFs are all white
    // space, and a skip to the line's end stops at the first LF of either.
    const splice = (/** @type {number} */ start, /** @type {number} */ end) => {
      const from = rawOffset(state.raw, start);
      const to = rawOffset(state.raw, end);
      const put = shown.slice(start, shown.length - (old.length - end));
      const mid = pasted !== null && boxLines(pasted) === put ? pasted : put;
      const right = state.raw.slice(to);
      const apart = (/** @type {string} */ t, /** @type {string} */ next) => (next.charCodeAt(0) === 10
        ? t.replace(/\r+$/, (crs) => '\n'.repeat(crs.length)) : t);
      const middle = apart(mid, right);
      const raw = apart(state.raw.slice(0, from), middle + right) + middle + right;
      return boxLines(raw) === shown ? { raw, shown, removed: state.raw.slice(from, to) } : null;
    };
    if (given && typeof given.start === 'number' && typeof given.end === 'number') {
      const { start, end } = given;
      const stop = shown.length - (old.length - end);
      if (start <= end && end <= old.length && stop >= start && shown.slice(0, start) === old.slice(0, start) &&
        shown.slice(stop) === old.slice(end)) {
        const r = splice(start, end);
        if (r) return r;
      }
    }
    let p = 0;
    while (p < old.length && p < shown.length && old.charCodeAt(p) === shown.charCodeAt(p)) p++;
    let q = 0;
    while (q < old.length - p && q < shown.length - p &&
      old.charCodeAt(old.length - 1 - q) === shown.charCodeAt(shown.length - 1 - q)) q++;
    return splice(p, old.length - q) || { raw: shown, shown };
  }

  // The text as a text box shows it: CR LF and a lone CR become LF.
  /** @param {string} text */
  function boxLines(text) {
    return text.replace(/\r\n?/g, '\n');
  }

  // Where the k-th character of boxLines(raw) begins in `raw`.
  /**
   * @param {string} raw
   * @param {number} k
   */
  function rawOffset(raw, k) {
    let i = 0;
    for (let j = 0; j < k && i < raw.length; j++) i += raw.charCodeAt(i) === 13 && raw.charCodeAt(i + 1) === 10 ? 2 : 1;
    return i;
  }

  /*
   * The box's own undo and redo bring back what it showed, in LF form. The
   * page keeps the states it followed as the box keeps its history: `past`
   * up to the state shown now (its last), and `future`, the states undone,
   * the next one first. An undo goes back to the latest earlier state that
   * shows what the box now shows (the box may take back several edits at
   * once, as it does with typing), never to the state it leaves, which may
   * show the same with other bytes (a CR pasted over an LF); a redo goes on
   * to the next undone state that shows it. Null when none does.
   */
  /**
   * @param {BoxFollowed} f
   * @param {string} shown
   * @param {boolean} redo
   * @returns {{ box: BoxState, past: BoxState[], future: BoxState[] } | null}
   */
  function boxHistory(f, shown, redo) {
    const fits = (/** @type {BoxState} */ s) => s.shown === shown && boxLines(s.raw) === shown;
    if (redo) {
      const j = f.future.findIndex(fits);
      if (j < 0) return null;
      return { box: { raw: f.future[j].raw, shown }, past: f.past.concat(f.future.slice(0, j + 1)).slice(-BOX_PAST),
        future: f.future.slice(j + 1) };
    }
    for (let i = f.past.length - 2; i >= 0; i--) {
      if (fits(f.past[i])) {
        return { box: { raw: f.past[i].raw, shown }, past: f.past.slice(0, i + 1),
          future: f.past.slice(i + 1).concat(f.future).slice(0, BOX_PAST) };
      }
    }
    return null;
  }

  // How many of the box's states are kept for its undo.
  const BOX_PAST = 200;

  /**
   * Follows the paste box through its input events. `f` is what was
   * followed so far ({ box, past, moved }, null at first), `shown` what the
   * box shows now, and `change` the input event, or null when nothing
   * changed but the page may have set the box's text itself: { type (its
   * inputType), given (what boxEdit takes: the paste's or drop's text and
   * the selection it replaced, when known; for a drop, `from` and `to`, the
   * box's selection then), caret (the box's selection end after the
   * change) }. The box's undo and redo take back the raw text it
   * had (boxHistory). A drop lands where the pointer is, and leaves what it
   * put in selected or the caret after it: so it was put in just before
   * the caret. A drag within the box takes its text away first
   * ('deleteByDrag'), and the drop then puts back the raw text taken.
   * Returns the new { box, past, moved }; box.raw is what to read.
   * @param {BoxFollowed | null} f
   * @param {string} shown
   * @param {{ type: string, caret: number, given: BoxGiven & { from?: number, to?: number }
   *   | null } | null} change
   * @returns {BoxFollowed}
   */
  function boxFollow(f, shown, change) {
    if (!f || f.box.shown !== shown && !change) {
      const box = { raw: shown, shown };
      return { box, past: (f ? f.past : []).concat([box]).slice(-BOX_PAST), future: [], moved: null };
    }
    if (!change) return f;
    const { type, caret } = change;
    let given = change.given;
    /** @type {BoxState} */
    let box;
    let moved = null;
    if (type === 'historyUndo' || type === 'historyRedo') {
      const back = boxHistory(f, shown, type === 'historyRedo');
      if (back) return Object.assign(back, { moved: null });
      box = boxEdit(f.box, shown, null);
    } else if (type === 'deleteByDrag') {
      // What was dragged is what was selected when it was dropped.
      const r = boxEdit(f.box, shown, given && typeof given.from === 'number'
        ? { text: null, start: given.from, end: typeof given.to === 'number' ? given.to : null } : null);
      moved = typeof r.removed === 'string' ? r.removed : null;
      box = r;
    } else {
      if (type === 'insertFromDrop' && given && typeof given.text === 'string') {
        const text = f.moved !== null && boxLines(f.moved) === boxLines(given.text) ? f.moved
          : given.text;
        const start = caret - boxLines(text).length;
        given = { text, start, end: start };
      }
      box = boxEdit(f.box, shown, given);
    }
    box = { raw: box.raw, shown: box.shown, removed: box.removed };
    return { box, past: f.past.concat([box]).slice(-BOX_PAST), future: [], moved };
  }

  /**
   * The text to read from a box that shows `shown`: the raw text while it is in step.
   * @param {BoxState | null} state
   * @param {string} shown
   */
  function boxText(state, shown) {
    return state && state.shown === shown && boxLines(state.raw) === shown ? state.raw : shown;
  }

  /**
   * The box followed after the page set its text to `raw` itself, which
   * it shows as `shown`: the raw text is kept, CRs and all.
   * @param {BoxFollowed} f
   * @param {string} raw
   * @param {string} shown
   * @returns {BoxFollowed}
   */
  function boxSet(f, raw, shown) {
    const box = { raw: boxLines(raw) === shown ? raw : shown, shown };
    return { box, past: f.past.concat([box]).slice(-BOX_PAST), future: [], moved: null };
  }

  /*
   * A long text is not put in the box: a text box takes seconds to lay out
   * megabytes, and the page reads the text in parts instead, keeping only
   * what it draws from (see Transcript.scan and Transcript.digest). Beyond
   * LARGE characters a paste or a drop is read so.
   */
  const LARGE = 200000;
  // The longest text a browser holds as one string: V8's limit (Chromium,
  // and so the lowest of the engines the page runs in; Firefox's is 2^30).
  const HOLD = 536870888;
  // Beyond this many characters a paste is handed over slowly (see reading.slowPaste).
  const SLOW_PASTE = 30e6;

  /** @param {number} n */
  function size(n) {
    if (n >= 1e9) return (n / 1e9).toFixed(2) + ' GB';
    if (n >= 1e6) return (n / 1e6).toFixed(1) + ' MB';
    return (n > 0 ? Math.max(1, Math.round(n / 1e3)) : 0) + ' kB';
  }

  /**
   * The texts of a long text's reading. `what` names it ("the pasted text",
   * or a dropped file by its name), `length` is its length in characters
   * (a file's in bytes, the same for the program's ASCII).
   */
  const reading = {
    /** @param {string} what @param {number} length */
    start: (what, length) => 'Reading ' + what + ' (' + size(length) + ') in parts: it is too long ' +
      'for the box, so only its links and its total are kept.',
    /** @param {number} read @param {number} length */
    part: (read, length) => size(read) + ' of ' + size(length) + ' read',
    /** @param {string} what @param {number} length @param {number} links */
    done: (what, length, links) => 'Read ' + what + ' (' + size(length) + '): ' +
      (links >= 2 ? 'its graph link, its tree link' : 'its link') + ' and its total are in the box, ' +
      'and they are drawn. The rest of it, the program\u2019s echoes of its lists, is not needed.',
    /** @param {string} what @param {number} length */
    noLink: (what, length) => what[0].toUpperCase() + what.slice(1) + ' (' + size(length) +
      ') holds no viewer link, so it is read as the program\u2019s input: it is in the box, and Draw reads it.',
    /** @param {string} what @param {number} length */
    noLinkLong: (what, length) => what[0].toUpperCase() + what.slice(1) + ' (' + size(length) +
      ') holds no viewer link, and it is far longer than any input the page draws. kruskal ends ' +
      'its output with two links, lines that hold "?u&w&graph=".',
    /** @param {string} what @param {number} length @param {number} links */
    tooLarge: (what, length, links) => what[0].toUpperCase() + what.slice(1) + ' is ' + size(length) +
      ', more than a browser holds as one text (' + size(HOLD) + '). It was read in parts' +
      (links > 0 ? ', and its ' + (links >= 2 ? 'two links are' : 'link is') + ' below: open ' +
        (links >= 2 ? 'them' : 'it') + ', or press Draw, which draws from what the box now holds.'
        : ', and it holds no viewer link.'),
    failed: 'The browser could not hand over the pasted text: it is likely more than a browser ' +
      'holds as one text (' + size(HOLD) + '). Drop the saved output file on the box instead, which ' +
      'is read in parts whatever its size, or paste only its two links: kruskal prints them as the ' +
      'lines that hold "?u&w&graph=" (grep "graph=" finds them).',
    stopped: 'Stopped: nothing of that text was read.',
    // A browser hands over a paste in one piece, at about 10 ms a megabyte.
    slowPaste: 'A text this long reads faster as a file: a browser hands over a paste in one ' +
      'piece, which holds the page for a while, and a file dropped on the box is read in parts.',
  };

  return { boxEdit, boxFollow, boxSet, boxText, LARGE, HOLD, SLOW_PASTE, reading };
});

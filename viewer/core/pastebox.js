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

  /*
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
   */
  function boxEdit(state, shown, given) {
    if (!state || boxLines(state.raw) !== state.shown) return { raw: shown, shown };
    const old = state.shown;
    const pasted = given && typeof given.text === 'string' ? given.text : null;
    // The raw text with old[start, end) replaced, as the box now shows it.
    const splice = (start, end) => {
      const put = shown.slice(start, shown.length - (old.length - end));
      const raw = state.raw.slice(0, rawOffset(state.raw, start)) +
        (pasted !== null && boxLines(pasted) === put ? pasted : put) + state.raw.slice(rawOffset(state.raw, end));
      return boxLines(raw) === shown ? { raw, shown } : null;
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
  function boxLines(text) {
    return text.replace(/\r\n?/g, '\n');
  }

  // Where the k-th character of boxLines(raw) begins in `raw`.
  function rawOffset(raw, k) {
    let i = 0;
    for (let j = 0; j < k && i < raw.length; j++) i += raw.charCodeAt(i) === 13 && raw.charCodeAt(i + 1) === 10 ? 2 : 1;
    return i;
  }

  /* The text to read from a box that shows `shown`: the raw text while it is in step. */
  function boxText(state, shown) {
    return state && state.shown === shown && boxLines(state.raw) === shown ? state.raw : shown;
  }

  return { boxEdit, boxText };
});

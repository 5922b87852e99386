// @ts-check
/*
 * The small text forms every sentence of the page shares: an edge as the
 * program prints it, a count with its noun, an ordinal number, and a
 * piece of what was given, quoted.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Text) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Text = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  /**
   * The program's text form of an edge, (a,b:w), with w as the link
   * prints it.
   * @param {{ a: number, b: number, label: string }} e
   */
  function edgeForm(e) {
    return '(' + e.a + ',' + e.b + ':' + e.label + ')';
  }

  /**
   * "1 edge", "2 edges"; `many` where the plural is not `one` + "s".
   * @param {number} n
   * @param {string} one
   * @param {string} [many]
   */
  function plural(n, one, many) {
    return n + ' ' + (n === 1 ? one : many || one + 's');
  }

  /**
   * "1st", "2nd", "11th", "23rd".
   * @param {number} n
   */
  function ordinal(n) {
    const t = n % 100;
    if (t >= 11 && t <= 13) return n + 'th';
    return n + (['th', 'st', 'nd', 'rd'][n % 10] || 'th');
  }

  /**
   * A piece of a link, an address or an input as a message quotes it: in
   * straight quotes, cut short past 40 characters.
   * @param {string} text
   */
  function quote(text) {
    const shown = text.length > 40 ? text.slice(0, 40) + '\u2026' : text;
    return '"' + shown + '"';
  }

  return { edgeForm, plural, ordinal, quote };
});

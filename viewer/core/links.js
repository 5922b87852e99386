// @ts-check
/*
 * Reading the links that kruskal prints.
 *
 * A link's query looks like  u&w&graph=V,a,b,w,a,b,w,...  ("d" instead of "u"
 * for a directed graph). The page can also be given the tree link's graph
 * value in the fragment, #tree=V,a,b,w,..., and the replay's step, #step=7.
 * The program's input and its transcript are read by transcript.js, the
 * links are written by linkwriter.js, and the page's address around a link
 * is address.js's.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Links) and node loads it with require().
 */
/**
 * An edge as a link gives it: its ends, its weight (the double the program
 * holds), its weight as the link prints it, and its place in the link.
 * @typedef {{ a: number, b: number, weight: number, label: string, index: number }} Edge
 */
/**
 * A graph as read: its edges within its vertices, those outside them
 * (`skipped`, which the program refuses to file), and the link's value;
 * the page adds the places of its vertices where an exercise or the
 * editor gives them.
 * @typedef {{ vertexCount: number, directed: boolean, edges: Edge[], skipped: Edge[],
 *   value: string, positions?: { x: number, y: number }[] | null }} Graph
 */
/**
 * What a reader gives: `ok` and the graph, or the `error` that stopped it
 * (`empty`, with no error, when there was nothing to read), with its
 * warnings; a reader fills in the other members it knows: the tree link's
 * graph, the total and the step, and for the program's input what it
 * retried and the weights as typed.
 * @typedef {{ ok: true, empty?: false, error?: null, warnings: string[], graph: Graph,
 *   tree?: Graph | null, printedTotal?: string | null, step?: number | null,
 *   fromInput?: boolean, retries?: number, exactWeights?: number[], exercise?: Exercise,
 *   address?: string }} Read
 * @typedef {{ ok: false, empty?: boolean, error?: string | null, warnings: string[],
 *   step?: number | null, fromInput?: boolean, retries?: number, exercise?: Exercise }} Unread
 * @typedef {Read | Unread} Reading
 */
/**
 * What reopens a reading the page drew (address.js's source), and its
 * practice, title and about when it came from the examples; from an
 * address also its lesson and the address's other parts.
 * @typedef {{ source: NonNullable<Parameters<typeof import('./address.js').exact>[0]>,
 *   practice: boolean, title: string, about: string, lesson?: boolean,
 *   parts?: ReturnType<typeof import('./address.js').open>['parts'] }} Exercise
 */
/**
 * An edge of a link or an input before it is filed, with where it was
 * written for a warning.
 * @typedef {{ a: number, b: number, label: string, weight: number, where: () => string }} Triple
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./text.js'), require('./numbers.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Links = factory(root.Kruskal.Text, root.Kruskal.Numbers);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./text.js')} */ Text,
  /** @type {typeof import('./numbers.js')} */ Numbers) {
  'use strict';

  // The largest graph the page draws and replays. Past 300 vertices the
  // drawing already gives up the force layout for a circle; beyond these
  // sizes the drawing itself and the replay's tables grow too slow in a
  // browser tab to be of use, so the page says so instead of freezing.
  const MAX_VERTICES = 1000;
  const MAX_EDGES = 5000;

  const INT_RE = /^-?\d+$/;
  const INF_RE = /^([-+]?)inf(?:inity)?$/i;
  const NAN_RE = /^[-+]?nan/i;

  // The program holds a count and the ids in 32-bit ints.
  const BEYOND_INT = ' is beyond the 32-bit range of the program\u2019s integers, so kruskal never ' +
    'prints it.';
  /** @param {string} text */
  function int32(text) {
    const x = Number(text);
    return x >= -2147483648 && x <= 2147483647;
  }

  /**
   * @param {string} message
   * @returns {Unread}
   */
  function fail(message) {
    return { ok: false, error: message, warnings: [] };
  }

  // Percent-decoding without the form rule that turns "+" into a space:
  // weights such as 1.23457e+06 carry a literal "+".
  /**
   * @param {string} text
   * @returns {{ ok: true, text: string } | { ok: false }}
   */
  function decode(text) {
    try {
      return { ok: true, text: decodeURIComponent(text) };
    } catch (e) {
      return { ok: false };
    }
  }

  const quote = Text.quote;

  /**
   * A weight or total as the program prints it, also in the plainer forms a
   * person might type (leading "+", ".5", "3."); "inf" and "-inf" too, which
   * a total can be. NaN for anything else, "nan" included.
   * @param {string} text
   */
  function parseWeight(text) {
    const value = Numbers.readWholeDouble(text);
    if (value !== null) return value;
    const inf = INF_RE.exec(text);
    if (inf) return inf[1] === '-' ? -Infinity : Infinity;
    return NaN;
  }

  /**
   * Parses the value after "graph=": the vertex count, then flat a,b,w
   * triples. `what` names the link in messages ("graph link", "tree link").
   * @param {string} value
   * @param {string} what
   * @param {boolean} directed
   * @returns {Reading}
   */
  function parseGraphValue(value, what, directed) {
    const items = value.split(',');
    const vText = items[0];
    if (vText === '') {
      return fail('The ' + what + ' has no vertex count after "graph=".');
    }
    if (!INT_RE.test(vText)) {
      return fail('The ' + what + '\'s vertex count ' + quote(vText) +
        ' is not a whole number.');
    }
    if (!int32(vText)) {
      return fail('The ' + what + '\'s vertex count ' + quote(vText) + BEYOND_INT);
    }
    const rest = items.slice(1);
    // kruskal ends an edgeless link with the comma after V ("graph=4,").
    if (rest.length === 1 && rest[0] === '') rest.pop();
    if (rest.length % 3 !== 0) {
      const left = rest.length % 3;
      return fail('The ' + what + ' lists ' + rest.length + ' numbers after ' +
        'the vertex count, but edges come in threes (a,b,weight): ' + left +
        (left === 1 ? ' number is' : ' numbers are') + ' left over.');
    }
    if (rest.length / 3 > MAX_EDGES) return tooManyEdges(what, rest.length / 3);

    const triples = [];
    for (let i = 0; i < rest.length; i += 3) {
      const n = i / 3 + 1;
      const aText = rest[i];
      const bText = rest[i + 1];
      const label = rest[i + 2];
      const shown = aText + ',' + bText + ',' + label;
      if (!INT_RE.test(aText) || !INT_RE.test(bText)) {
        const bad = INT_RE.test(aText) ? bText : aText;
        return fail('Edge ' + n + ' of the ' + what + ' (' + quote(shown) +
          '): the vertex id ' + quote(bad) + ' is not a whole number.');
      }
      if (!int32(aText) || !int32(bText)) {
        return fail('Edge ' + n + ' of the ' + what + ' (' + quote(shown) +
          '): the vertex id ' + quote(int32(aText) ? bText : aText) + BEYOND_INT);
      }
      const weight = Numbers.readWholeDouble(label);
      if (weight === null) {
        const never = INF_RE.test(label) || NAN_RE.test(label);
        return fail('Edge ' + n + ' of the ' + what + ' (' + quote(shown) +
          '): the weight ' + quote(label) + (never
          ? ' is one that kruskal never prints: it reads only finite weights (a number ' +
            'beyond the range of a double makes it ask again), so this link was not ' +
            'printed by kruskal.'
          : beyondRange(label) ? ' is beyond the range of a double.' : ' is not a number.'));
      }
      triples.push({ a: Number(aText), b: Number(bText), label, weight,
        where: () => 'Edge ' + n + ' of the ' + what + ' (' + shown + ')' });
    }
    return buildGraph(Number(vText), triples, what, directed, value);
  }

  /** @param {string} text */
  function beyondRange(text) {
    const s = new Numbers.InputStream(text);
    const value = s.readDouble(0);
    return s.failed && s.pos === text.length && Math.abs(value) === Number.MAX_VALUE;
  }

  /**
   * @param {string} what
   * @param {number} count
   */
  function tooManyEdges(what, count) {
    return fail('The ' + what + ' has ' + count + ' edges; this page draws at most ' +
      MAX_EDGES + '.');
  }

  /**
   * The graph of a link or of the program's input: `triples` in link order
   * (newest first), each { a, b, label, weight, where } with `where()`
   * naming it in a warning. Edges whose ids fall outside 0..V-1 are kept out of
   * `edges` and reported as warnings: kruskal prints such edges in its graph
   * link after refusing to file them, and leaves them out of its queue, so
   * the page does both. A count below 1 gives a graph with no vertex, as the
   * program builds one: every edge is out of range and the tree is empty.
   * @param {number} count
   * @param {Triple[]} triples
   * @param {string} what
   * @param {boolean} directed
   * @param {string} value
   * @returns {Reading}
   */
  function buildGraph(count, triples, what, directed, value) {
    if (count > MAX_VERTICES) {
      return fail('The ' + what + ' has ' + count + ' vertices; this page ' +
        'draws at most ' + MAX_VERTICES + '.');
    }
    if (triples.length > MAX_EDGES) return tooManyEdges(what, triples.length);
    const vertexCount = count < 1 ? 0 : count;
    /** @type {Edge[]} */
    const edges = [];
    /** @type {Edge[]} */
    const skipped = [];
    /** @type {string[]} */
    const warnings = [];
    let unlisted = 0;
    if (count < 1) {
      warnings.push('The ' + what + ' has a vertex count of ' + count + ', below 1: the ' +
        'program builds a graph with no vertex' + (triples.length > 0
        ? ', so ' + (triples.length === 1 ? 'its one edge names a vertex' : 'each of its ' +
          triples.length + ' edges names vertices') + ' outside the graph and is left out, '
        : ' and no edge, ') + 'and its tree is empty.');
    }
    triples.forEach((t, index) => {
      const edge = { index, a: t.a, b: t.b, label: t.label, weight: t.weight };
      const out = [edge.a, edge.b].filter((v) => v < 0 || v >= vertexCount);
      if (out.length === 0) {
        edges.push(edge);
        return;
      }
      skipped.push(edge);
      if (count < 1) return;
      if (warnings.length >= 20) {
        unlisted++;
        return;
      }
      warnings.push(t.where() + ' names vertex ' + out[0] + ', outside 0..' +
        (vertexCount - 1) + ': it is left out.');
    });
    if (unlisted > 0) {
      warnings.push('\u2026 and ' + unlisted + ' more ' + (unlisted === 1 ? 'edge' : 'edges') +
        ' with a vertex outside 0..' + (vertexCount - 1) + ', also left out.');
    }
    return {
      ok: true,
      graph: { vertexCount, directed: !!directed, edges, skipped, value },
      warnings
    };
  }

  // Unknown parts named in a warning; past these, only counted.
  const UNKNOWN_LISTED = 5;

  /**
   * One warning for all the unknown parts of a query or fragment, however
   * many: the first few by name (decoded when they decode), then a count.
   * @param {string} whose
   * @param {string[]} parts
   */
  function unknownParts(whose, parts) {
    const named = parts.slice(0, UNKNOWN_LISTED).map((/** @type {string} */ part) => {
      const k = decode(part);
      return quote(k.ok ? k.text : part);
    });
    if (parts.length === 1) return whose + ' has an unknown part ' + named[0] + ', which is ignored.';
    const more = parts.length - named.length;
    return whose + ' has ' + parts.length + ' unknown parts, which are ignored: ' +
      (more > 0 ? named.join(', ') + ' and ' + more + ' more.'
        : named.slice(0, -1).join(', ') + ' and ' + named[named.length - 1] + '.');
  }

  /**
   * Parses a link's query (with or without the leading "?"). Returns
   * { ok:false, empty:true } when there is no query at all, so the page can
   * show its paste box without calling that an error.
   * @param {string} query
   * @param {string} what
   * @returns {Reading}
   */
  function parseQuery(query, what) {
    what = what || 'graph link';
    if (query.charAt(0) === '?') query = query.slice(1);
    if (query === '') return { ok: false, empty: true, error: null, warnings: [] };

    let directed = null;
    let weighted = false;
    let value = null;
    const warnings = [];
    const unknown = [];
    for (const part of query.split('&')) {
      const eq = part.indexOf('=');
      const key = eq < 0 ? part : part.slice(0, eq);
      const d = decode(eq < 0 ? '' : part.slice(eq + 1));
      if (!d.ok) {
        return fail('The ' + what + ' has a broken %-escape in ' +
          quote(part) + '.');
      }
      if (key === 'graph') {
        if (value !== null) return fail('The ' + what + ' has "graph=" twice: give it once.');
        value = d.text;
      } else if (eq < 0 && (key === 'u' || key === 'd')) {
        if (directed !== null && directed !== (key === 'd')) {
          return fail('The ' + what + ' says both "u" (undirected) and ' +
            '"d" (directed).');
        }
        directed = key === 'd';
      } else if (eq < 0 && key === 'w') {
        weighted = true;
      } else if (part !== '') {
        unknown.push(part);
      }
    }
    if (unknown.length > 0) warnings.push(unknownParts('The ' + what, unknown));
    if (value === null) {
      return fail('The ' + what + ' has no "graph=" part, so it is not a ' +
        'link that kruskal prints.');
    }
    if (directed === null) {
      return fail('The ' + what + ' does not say whether the graph is ' +
        'undirected ("u") or directed ("d").');
    }
    if (!weighted) {
      return fail('The ' + what + ' lacks the "w" flag: this page reads ' +
        'weighted links only.');
    }
    const r = parseGraphValue(value, what, directed);
    r.warnings = warnings.concat(r.warnings);
    return r;
  }

  /**
   * Parses the page's fragment: "#tree=V,a,b,w,...", "#step=N", both joined
   * by "&", or nothing. The step comes back as `step` (null when absent).
   * @param {string} hash
   */
  function parseFragment(hash) {
    if (hash.charAt(0) === '#') hash = hash.slice(1);
    /** @type {(warnings: string[]) => Unread} */
    const none = (warnings) => ({ ok: false, empty: true, error: null, warnings, step: null });
    if (hash === '') return none([]);
    let value = null;
    /** @type {number | null} */
    let step = null;
    const warnings = [];
    const unknown = [];
    for (const part of hash.split('&')) {
      const key = part.slice(0, 5);
      if ((key === 'tree=' && value !== null) || (key === 'step=' && step !== null)) {
        return fail('The address\'s fragment has "' + key + '" twice: give it once.');
      }
      if (key === 'tree=') {
        const d = decode(part.slice(5));
        if (!d.ok) return fail('The tree link has a broken %-escape.');
        value = d.text;
      } else if (part.slice(0, 5) === 'step=' && /^\d{1,6}$/.test(part.slice(5))) {
        step = Number(part.slice(5));
      } else if (part !== '') {
        unknown.push(part);
      }
    }
    if (unknown.length > 0) warnings.push(unknownParts('The address\'s fragment', unknown));
    if (value === null) {
      const r = none(warnings);
      r.step = step;
      return r;
    }
    const r = parseGraphValue(value, 'tree link', false);
    r.warnings = warnings.concat(r.warnings);
    r.step = step;
    return r;
  }

  /**
   * A word of a text that holds a link: its query (after any "?") and its
   * fragment (after "#").
   * @param {string} word
   * @returns {{ query: string, fragment: string }}
   */
  function linkOfWord(word) {
    const q = word.indexOf('?');
    const query = q < 0 ? word : word.slice(q + 1);
    const h = query.indexOf('#');
    return h < 0 ? { query, fragment: '' } : { query: query.slice(0, h), fragment: query.slice(h + 1) };
  }

  /**
   * Finds the viewer links in pasted text: every whitespace-separated word
   * that contains "graph=". kruskal prints the graph link first and the tree
   * link second. A word may also be a full page address with a fragment.
   * The part before "?" is never looked at.
   * @param {string} text
   */
  function findLinks(text) {
    const links = [];
    for (const word of text.split(/\s+/)) {
      if (word.indexOf('graph=') >= 0) links.push(linkOfWord(word));
    }
    const total = /Total weight = (\S+)/.exec(text);
    return { links, printedTotal: total ? total[1] : null };
  }

  /*
   * Everything the page draws from a link: the graph link's query and a
   * fragment with the tree link's value and the replay's step (an address,
   * core/address.js, holds one so; pasted text is transcript.js's).
   * Result:
   *   { ok, empty, error, warnings, graph, tree, printedTotal, step, fromInput }
   * where `tree` is null when only one link was given.
   */
  /**
   * @param {string} search
   * @param {string} hash
   * @returns {Reading}
   */
  function readLink(search, hash) {
    const g = parseQuery(search, 'graph link');
    const t = parseFragment(hash);
    return combine(g, t, null);
  }

  /**
   * One input from the graph link's reading `g` and the tree's `t` (the
   * tree link's, or a fragment's), with the total a transcript printed.
   * @param {Reading} g
   * @param {Reading} t
   * @param {string | null} printedTotal
   * @returns {Reading}
   */
  function combine(g, t, printedTotal) {
    const warnings = (g.warnings || []).concat(t.warnings || []);
    const step = t.step === undefined ? null : t.step;
    // A reading that failed with something to read always says why.
    if (!g.ok && !g.empty) return withWarnings(fail(/** @type {string} */ (g.error)), warnings);
    if (!t.ok && !t.empty) return withWarnings(fail(/** @type {string} */ (t.error)), warnings);
    // Past these, a reading that is not ok is empty.
    if (!g.ok) {
      if (!t.ok) return { ok: false, empty: true, error: null, warnings };
      // A tree link alone in the fragment: draw it on its own.
      return { ok: true, graph: t.graph, tree: null, warnings, printedTotal, step };
    }
    return { ok: true, graph: g.graph, tree: t.ok ? t.graph : null,
      warnings, printedTotal, step };
  }

  /**
   * @param {Reading} r
   * @param {string[]} warnings
   */
  function withWarnings(r, warnings) {
    r.warnings = warnings;
    return r;
  }

  return {
    MAX_VERTICES,
    MAX_EDGES,
    parseWeight,
    parseGraphValue,
    buildGraph,
    tooManyEdges,
    parseQuery,
    parseFragment,
    findLinks,
    linkOfWord,
    readLink,
    combine
  };
});

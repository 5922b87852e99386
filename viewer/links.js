/*
 * Reading what the page is given: the links that kruskal prints, pasted
 * transcripts and the program's own input.
 *
 * A link's query looks like  u&w&graph=V,a,b,w,a,b,w,...  ("d" instead of "u"
 * for a directed graph). The page can also be given the tree link's graph
 * value in the fragment, #tree=V,a,b,w,..., and the replay's step, #step=7.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.KruskalLinks) and node loads it with require().
 */
(function (root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./numberformat.js'));
  } else {
    root.KruskalLinks = factory(root.KruskalNumbers);
  }
})(typeof self !== 'undefined' ? self : this, function (Numbers) {
  'use strict';

  // Beyond these sizes the force layout takes too long in a browser tab to be
  // of any use; the page says so instead of freezing.
  const MAX_VERTICES = 1000;
  const MAX_EDGES = 5000;

  const INT_RE = /^-?\d+$/;
  // What printf's %g writes for a finite double, plus the plainer forms a
  // person might type (leading "+", ".5", "3.").
  const NUMBER_RE = /^[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?$/;
  const INF_RE = /^([-+]?)inf(?:inity)?$/i;
  const NAN_RE = /^[-+]?nan/i;
  // What the program's integer reader takes: an optional sign and digits.
  const INPUT_INT_RE = /^[-+]?\d+$/;
  const INT32_MAX = 2147483647;

  function fail(message) {
    return { ok: false, error: message, warnings: [] };
  }

  // Percent-decoding without the form rule that turns "+" into a space:
  // weights such as 1.23457e+06 carry a literal "+".
  function decode(text) {
    try {
      return { ok: true, text: decodeURIComponent(text) };
    } catch (e) {
      return { ok: false };
    }
  }

  function quote(text) {
    const shown = text.length > 40 ? text.slice(0, 40) + '\u2026' : text;
    return '"' + shown + '"';
  }

  function parseWeight(text) {
    if (NUMBER_RE.test(text)) return Number(text);
    const inf = INF_RE.exec(text);
    if (inf) return inf[1] === '-' ? -Infinity : Infinity;
    return NaN;
  }

  /*
   * Parses the value after "graph=": the vertex count, then flat a,b,w
   * triples. `what` names the link in messages ("graph link", "tree link").
   * Edges whose ids fall outside 0..V-1 are kept out of `edges` and reported
   * as warnings: kruskal prints such edges in its graph link after refusing
   * to file them, and leaves them out of its queue, so the page does both.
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
    const vertexCount = Number(vText);
    if (vertexCount === 0) {
      return fail('The ' + what + ' has 0 vertices: there is nothing to draw.');
    }
    if (vertexCount < 0) {
      return fail('The ' + what + ' has a vertex count of ' + vText +
        ': a graph cannot have a negative number of vertices.');
    }
    if (vertexCount > MAX_VERTICES) {
      return fail('The ' + what + ' has ' + vText + ' vertices; this page ' +
        'draws at most ' + MAX_VERTICES + '.');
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
    if (rest.length / 3 > MAX_EDGES) {
      return fail('The ' + what + ' has ' + (rest.length / 3) + ' edges; ' +
        'this page draws at most ' + MAX_EDGES + '.');
    }

    const edges = [];
    const skipped = [];
    const warnings = [];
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
      const weight = parseWeight(label);
      if (isNaN(weight)) {
        return fail('Edge ' + n + ' of the ' + what + ' (' + quote(shown) +
          '): the weight ' + quote(label) + ' is not a number' +
          (NAN_RE.test(label) ? ' (it is NaN)' : '') + '.');
      }
      const edge = { index: i / 3, a: Number(aText), b: Number(bText), label, weight };
      const out = [edge.a, edge.b].filter((v) => v < 0 || v >= vertexCount);
      if (out.length > 0) {
        skipped.push(edge);
        warnings.push('Edge ' + n + ' of the ' + what + ' (' + shown + ') ' +
          'names vertex ' + out[0] + ', outside 0..' + (vertexCount - 1) +
          ': it is left out.');
      } else {
        edges.push(edge);
      }
    }
    return {
      ok: true,
      graph: { vertexCount, directed: !!directed, edges, skipped, value },
      warnings
    };
  }

  /*
   * Parses a link's query (with or without the leading "?"). Returns
   * { ok:false, empty:true } when there is no query at all, so the page can
   * show its paste box without calling that an error.
   */
  function parseQuery(query, what) {
    what = what || 'graph link';
    if (query.charAt(0) === '?') query = query.slice(1);
    if (query === '') return { ok: false, empty: true, error: null, warnings: [] };

    let directed = null;
    let weighted = false;
    let value = null;
    const warnings = [];
    for (const part of query.split('&')) {
      const eq = part.indexOf('=');
      const key = eq < 0 ? part : part.slice(0, eq);
      const d = decode(eq < 0 ? '' : part.slice(eq + 1));
      if (!d.ok) {
        return fail('The ' + what + ' has a broken %-escape in ' +
          quote(part) + '.');
      }
      if (key === 'graph') {
        if (value !== null) return fail('The ' + what + ' has "graph=" twice.');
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
        const k = decode(part);
        warnings.push('The ' + what + ' has an unknown part ' +
          quote(k.ok ? k.text : part) + ', which is ignored.');
      }
    }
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

  /*
   * Parses the page's fragment: "#tree=V,a,b,w,...", "#step=N", both joined
   * by "&", or nothing. The step comes back as `step` (null when absent).
   */
  function parseFragment(hash) {
    if (hash.charAt(0) === '#') hash = hash.slice(1);
    const none = (warnings) => ({ ok: false, empty: true, error: null, warnings, step: null });
    if (hash === '') return none([]);
    let value = null;
    let step = null;
    const warnings = [];
    for (const part of hash.split('&')) {
      if (part.slice(0, 5) === 'tree=') {
        const d = decode(part.slice(5));
        if (!d.ok) return fail('The tree link has a broken %-escape.');
        value = d.text;
      } else if (part.slice(0, 5) === 'step=' && /^\d{1,6}$/.test(part.slice(5))) {
        step = Number(part.slice(5));
      } else if (part !== '') {
        const k = decode(part);
        warnings.push('The address\'s fragment has an unknown part ' +
          quote(k.ok ? k.text : part) + ', which is ignored.');
      }
    }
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

  /*
   * Finds the viewer links in pasted text: every whitespace-separated word
   * that contains "graph=". kruskal prints the graph link first and the tree
   * link second. A word may also be a full page address with a fragment.
   * The part before "?" is never looked at.
   */
  function findLinks(text) {
    const links = [];
    for (const word of text.split(/\s+/)) {
      if (word.indexOf('graph=') < 0) continue;
      const q = word.indexOf('?');
      let query = q < 0 ? word : word.slice(q + 1);
      let fragment = '';
      const h = query.indexOf('#');
      if (h >= 0) {
        fragment = query.slice(h + 1);
        query = query.slice(0, h);
      }
      links.push({ query, fragment });
    }
    const total = /Total weight = (\S+)/.exec(text);
    return { links, printedTotal: total ? total[1] : null };
  }

  /*
   * Reads the program's own input, such as
   *   4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1
   * the vertex count and then "a b weight" triples, until a triple with a
   * negative id. Every triple before that becomes an edge, as the program
   * keeps every edge in its edge list: ids out of range and repeated pairs
   * included. Returns the value of the graph link that the program would
   * print: newest edge first, numbers written as the program writes them.
   */
  function parseProgramInput(text) {
    const tokens = text.trim().split(/\s+/).filter((t) => t !== '');
    const warnings = [];
    const bad = (i, what) => fail('Token ' + (i + 1) + ' of the input, ' +
      quote(tokens[i]) + ', is not ' + what + ': the program would ask for ' +
      'it again. Correct the input and draw it again.');
    const intAt = (i) => {
      if (!INPUT_INT_RE.test(tokens[i])) return null;
      const n = Number(tokens[i]);
      return Math.abs(n) <= INT32_MAX ? n : null;
    };
    if (tokens.length === 0) return fail('The input is empty.');
    const vertexCount = intAt(0);
    if (vertexCount === null) return bad(0, 'a whole number (the vertex count)');
    const triples = [];
    let i = 1;
    let ended = false;
    while (i + 2 < tokens.length && !ended) {
      const a = intAt(i);
      if (a === null) return bad(i, 'a whole number (a vertex id)');
      const b = intAt(i + 1);
      if (b === null) return bad(i + 1, 'a whole number (a vertex id)');
      if (a < 0 || b < 0) {
        ended = true;
      } else {
        if (!NUMBER_RE.test(tokens[i + 2])) return bad(i + 2, 'a number (a weight)');
        const weight = Number(tokens[i + 2]);
        if (!isFinite(weight)) return bad(i + 2, 'a number within the range of a double');
        triples.push([a, b, weight, tokens[i + 2]]);
      }
      i += 3;
    }
    if (!ended) {
      // A negative id ends the input even when the weight after it is missing.
      const a = i < tokens.length ? intAt(i) : null;
      const b = i + 1 < tokens.length ? intAt(i + 1) : null;
      if ((a !== null && a < 0) || (b !== null && b < 0)) {
        ended = true;
        i = tokens.length;
      }
    }
    if (!ended) {
      warnings.push('The input does not end with a negative id (such as ' +
        '-1 -1 -1); the program would wait for more.' +
        (i < tokens.length ? ' The last ' + (tokens.length - i) +
          ' number(s), short of a whole edge, are left out.' : ''));
    } else if (i < tokens.length) {
      warnings.push('The ' + (tokens.length - i) + ' number(s) after the ' +
        'ending triple are ignored: the program stops reading there.');
    }
    const parts = [String(vertexCount)];
    for (let k = triples.length - 1; k >= 0; k--) {
      const [a, b, w] = triples[k];
      parts.push(a + ',' + b + ',' + Numbers.formatG(w));
    }
    const value = triples.length === 0 ? vertexCount + ',' : parts.join(',');
    // The edges as typed, oldest first: the editor keeps the typed weights.
    const typed = triples.map(([a, b, weight, text]) => ({ a, b, weight, text }));
    return { ok: true, value, vertexCount, edges: typed, warnings };
  }

  /* True when `text` is a weight the program's number reader takes. */
  function isInputNumber(text) {
    return NUMBER_RE.test(text) && isFinite(Number(text));
  }

  /* True when pasted text looks like the program's input, not its output. */
  function looksLikeProgramInput(text) {
    return text.indexOf('graph=') < 0 && /^\s*[-+]?\d/.test(text);
  }

  /*
   * The line to feed the program so that it prints this graph's link again:
   * the vertex count, the edges oldest first (the link lists them newest
   * first) and the ending triple. Edges out of range are kept, as the
   * program keeps them; an edge with a negative id cannot be typed and is
   * left out (`leftOut` counts them).
   */
  function toProgramInput(graph) {
    const all = graph.edges.concat(graph.skipped || []).sort((x, y) => y.index - x.index);
    const typed = all.filter((e) => e.a >= 0 && e.b >= 0);
    const words = [String(graph.vertexCount)];
    for (const e of typed) words.push(e.a, e.b, e.label);
    words.push('-1', '-1', '-1');
    return { line: words.join(' '), leftOut: all.length - typed.length };
  }

  /*
   * The fragment `hash` with its step set to `k`: other parts are kept, and
   * step 0 is written as no step at all. Returns it without the "#".
   */
  function fragmentWithStep(hash, k) {
    if (hash.charAt(0) === '#') hash = hash.slice(1);
    const parts = hash.split('&').filter((p) => p !== '' && p.slice(0, 5) !== 'step=');
    if (k > 0) parts.push('step=' + k);
    return parts.join('&');
  }

  /* The query of the graph link: what the program prints after "?". */
  function graphQuery(graph) {
    return (graph.directed ? 'd' : 'u') + '&w&graph=' + graph.value;
  }

  /*
   * Everything the page draws from one input, either its own address
   * (search and hash) or pasted text. Result:
   *   { ok, empty, error, warnings, graph, tree, printedTotal, step, fromInput }
   * where `tree` is null when only one link was given.
   */
  function readAddress(search, hash) {
    const g = parseQuery(search, 'graph link');
    const t = parseFragment(hash);
    return combine(g, t, null);
  }

  function readPasted(text) {
    if (looksLikeProgramInput(text)) {
      const p = parseProgramInput(text);
      if (!p.ok) return p;
      const g = parseGraphValue(p.value, 'input', false);
      const r = combine(g, { ok: false, empty: true, warnings: [], step: null }, null);
      r.warnings = p.warnings.concat(r.warnings);
      r.fromInput = true;
      return r;
    }
    const found = findLinks(text);
    const links = found.links;
    if (links.length === 0) {
      return fail('No viewer link found in the pasted text. kruskal prints ' +
        'its links as lines that contain "?u&w&graph=". The program\'s input ' +
        '(such as 4 0 1 10 1 2 12 -1 -1 -1) is read too.');
    }
    const g = parseQuery(links[0].query, 'graph link');
    let t;
    const extra = [];
    if (links.length >= 2) {
      t = parseQuery(links[1].query, 'tree link');
      t.step = parseFragment(links[0].fragment).step;
      if (links.length > 2) {
        extra.push('The pasted text holds ' + links.length + ' links; the ' +
          'first two are drawn, as the graph and its tree.');
      }
    } else {
      t = parseFragment(links[0].fragment);
    }
    const r = combine(g, t, found.printedTotal);
    r.warnings = extra.concat(r.warnings);
    return r;
  }

  function combine(g, t, printedTotal) {
    const warnings = (g.warnings || []).concat(t.warnings || []);
    const step = t.step === undefined ? null : t.step;
    if (!g.ok && !g.empty) return withWarnings(fail(g.error), warnings);
    if (!t.ok && !t.empty) return withWarnings(fail(t.error), warnings);
    if (g.empty && t.empty) {
      return { ok: false, empty: true, error: null, warnings };
    }
    if (g.empty) {
      // A tree link alone in the fragment: draw it on its own.
      return { ok: true, graph: t.graph, tree: null, warnings, printedTotal, step };
    }
    return { ok: true, graph: g.graph, tree: t.ok ? t.graph : null,
      warnings, printedTotal, step };
  }

  function withWarnings(r, warnings) {
    r.warnings = warnings;
    return r;
  }

  return {
    MAX_VERTICES,
    MAX_EDGES,
    parseWeight,
    parseGraphValue,
    parseQuery,
    parseFragment,
    findLinks,
    parseProgramInput,
    isInputNumber,
    looksLikeProgramInput,
    toProgramInput,
    graphQuery,
    fragmentWithStep,
    readAddress,
    readPasted
  };
});

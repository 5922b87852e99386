/*
 * Reading and checking the links that kruskal prints.
 *
 * A link's query looks like  u&w&graph=V,a,b,w,a,b,w,...  ("d" instead of "u"
 * for a directed graph). The page can also be given the tree link's graph
 * value in the fragment, #tree=V,a,b,w,..., or a pasted transcript holding
 * both links.
 *
 * This file has no DOM code: the page loads it as a classic script (it sets
 * window.KruskalLinks) and node loads it with require() for the unit tests.
 */
(function (root, factory) {
  'use strict';
  var api = factory();
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = api;
  } else {
    root.KruskalLinks = api;
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  // Beyond these sizes the force layout takes too long in a browser tab to be
  // of any use; the page says so instead of freezing.
  var MAX_VERTICES = 1000;
  var MAX_EDGES = 5000;

  var INT_RE = /^-?\d+$/;
  // What printf's %g writes for a finite double, plus the plainer forms a
  // person might type (leading "+", ".5", "3.").
  var NUMBER_RE = /^[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?$/;
  var INF_RE = /^([-+]?)inf(?:inity)?$/i;
  var NAN_RE = /^[-+]?nan/i;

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
    var shown = text.length > 40 ? text.slice(0, 40) + '\u2026' : text;
    return '"' + shown + '"';
  }

  function parseWeight(text) {
    if (NUMBER_RE.test(text)) return Number(text);
    var inf = INF_RE.exec(text);
    if (inf) return inf[1] === '-' ? -Infinity : Infinity;
    return NaN;
  }

  /*
   * Parses the value after "graph=": the vertex count, then flat a,b,w
   * triples. `what` names the link in messages ("graph link", "tree link").
   * Edges whose ids fall outside 0..V-1 are kept out of `edges` and reported
   * as warnings: kruskal prints such edges in its graph link after refusing
   * to file them, and the rest of the graph is still worth seeing.
   */
  function parseGraphValue(value, what, directed) {
    var items = value.split(',');
    var vText = items[0];
    if (vText === '') {
      return fail('The ' + what + ' has no vertex count after "graph=".');
    }
    if (!INT_RE.test(vText)) {
      return fail('The ' + what + '\'s vertex count ' + quote(vText) +
        ' is not a whole number.');
    }
    var vertexCount = Number(vText);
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

    var rest = items.slice(1);
    // kruskal ends an edgeless link with the comma after V ("graph=4,").
    if (rest.length === 1 && rest[0] === '') rest.pop();
    if (rest.length % 3 !== 0) {
      var left = rest.length % 3;
      return fail('The ' + what + ' lists ' + rest.length + ' numbers after ' +
        'the vertex count, but edges come in threes (a,b,weight): ' + left +
        (left === 1 ? ' number is' : ' numbers are') + ' left over.');
    }
    if (rest.length / 3 > MAX_EDGES) {
      return fail('The ' + what + ' has ' + (rest.length / 3) + ' edges; ' +
        'this page draws at most ' + MAX_EDGES + '.');
    }

    var edges = [];
    var skipped = [];
    var warnings = [];
    for (var i = 0; i < rest.length; i += 3) {
      var n = i / 3 + 1;
      var aText = rest[i], bText = rest[i + 1], label = rest[i + 2];
      var shown = aText + ',' + bText + ',' + label;
      if (!INT_RE.test(aText) || !INT_RE.test(bText)) {
        var bad = INT_RE.test(aText) ? bText : aText;
        return fail('Edge ' + n + ' of the ' + what + ' (' + quote(shown) +
          '): the vertex id ' + quote(bad) + ' is not a whole number.');
      }
      var weight = parseWeight(label);
      if (isNaN(weight)) {
        return fail('Edge ' + n + ' of the ' + what + ' (' + quote(shown) +
          '): the weight ' + quote(label) + ' is not a number' +
          (NAN_RE.test(label) ? ' (it is NaN)' : '') + '.');
      }
      var edge = { index: i / 3, a: Number(aText), b: Number(bText),
        label: label, weight: weight };
      var out = [edge.a, edge.b].filter(function (v) {
        return v < 0 || v >= vertexCount;
      });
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
      graph: { vertexCount: vertexCount, directed: !!directed, edges: edges,
        skipped: skipped, value: value },
      warnings: warnings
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

    var directed = null, weighted = false, value = null;
    var warnings = [];
    var parts = query.split('&');
    for (var i = 0; i < parts.length; i++) {
      var part = parts[i];
      var eq = part.indexOf('=');
      var key = eq < 0 ? part : part.slice(0, eq);
      var d = decode(eq < 0 ? '' : part.slice(eq + 1));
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
        var k = decode(part);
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
    var r = parseGraphValue(value, what, directed);
    r.warnings = warnings.concat(r.warnings);
    return r;
  }

  /* Parses the page's fragment: "#tree=V,a,b,w,..." or nothing. */
  function parseFragment(hash) {
    if (hash.charAt(0) === '#') hash = hash.slice(1);
    if (hash === '') return { ok: false, empty: true, error: null, warnings: [] };
    var parts = hash.split('&');
    var value = null;
    var warnings = [];
    for (var i = 0; i < parts.length; i++) {
      var part = parts[i];
      if (part.slice(0, 5) === 'tree=') {
        var d = decode(part.slice(5));
        if (!d.ok) return fail('The tree link has a broken %-escape.');
        value = d.text;
      } else if (part !== '') {
        var k = decode(part);
        warnings.push('The address\'s fragment has an unknown part ' +
          quote(k.ok ? k.text : part) + ', which is ignored.');
      }
    }
    if (value === null) {
      return { ok: false, empty: true, error: null, warnings: warnings };
    }
    var r = parseGraphValue(value, 'tree link', false);
    r.warnings = warnings.concat(r.warnings);
    return r;
  }

  /*
   * Finds the viewer links in pasted text: every whitespace-separated word
   * that contains "graph=". kruskal prints the graph link first and the tree
   * link second. A word may also be a full page address with a #tree=
   * fragment.
   */
  function findLinks(text) {
    var words = text.split(/\s+/);
    var links = [];
    for (var i = 0; i < words.length; i++) {
      var word = words[i];
      if (word.indexOf('graph=') < 0) continue;
      var q = word.indexOf('?');
      var query = q < 0 ? word : word.slice(q + 1);
      var fragment = '';
      var h = query.indexOf('#');
      if (h >= 0) {
        fragment = query.slice(h + 1);
        query = query.slice(0, h);
      }
      links.push({ query: query, fragment: fragment });
    }
    var total = /Total weight = (\S+)/.exec(text);
    return { links: links, printedTotal: total ? total[1] : null };
  }

  /*
   * Everything the page draws from one input, either its own address
   * (search and hash) or pasted text. Result:
   *   { ok, empty, error, warnings, graph, tree, printedTotal }
   * where `tree` is null when only one link was given.
   */
  function readAddress(search, hash) {
    var g = parseQuery(search, 'graph link');
    var t = parseFragment(hash);
    return combine(g, t, null);
  }

  function readPasted(text) {
    var found = findLinks(text);
    var links = found.links;
    if (links.length === 0) {
      return fail('No viewer link found in the pasted text. kruskal prints ' +
        'its links as lines that contain "?u&w&graph=".');
    }
    var g = parseQuery(links[0].query, 'graph link');
    var t;
    var extra = [];
    if (links.length >= 2) {
      t = parseQuery(links[1].query, 'tree link');
      if (links.length > 2) {
        extra.push('The pasted text holds ' + links.length + ' links; the ' +
          'first two are drawn, as the graph and its tree.');
      }
    } else {
      t = parseFragment(links[0].fragment);
    }
    var r = combine(g, t, found.printedTotal);
    r.warnings = extra.concat(r.warnings);
    return r;
  }

  function combine(g, t, printedTotal) {
    var warnings = (g.warnings || []).concat(t.warnings || []);
    if (!g.ok && !g.empty) return withWarnings(fail(g.error), warnings);
    if (!t.ok && !t.empty) return withWarnings(fail(t.error), warnings);
    if (g.empty && t.empty) {
      return { ok: false, empty: true, error: null, warnings: warnings };
    }
    if (g.empty) {
      // A tree link alone in the fragment: draw it on its own.
      return { ok: true, graph: t.graph, tree: null, warnings: warnings,
        printedTotal: printedTotal };
    }
    return { ok: true, graph: g.graph, tree: t.ok ? t.graph : null,
      warnings: warnings, printedTotal: printedTotal };
  }

  function withWarnings(r, warnings) {
    r.warnings = warnings;
    return r;
  }

  /* ---------------------------------------------------------------- */
  /* Graph checks                                                     */
  /* ---------------------------------------------------------------- */

  function makeUnionFind(n) {
    var parent = [];
    for (var i = 0; i < n; i++) parent.push(i);
    function find(x) {
      while (parent[x] !== x) {
        parent[x] = parent[parent[x]];
        x = parent[x];
      }
      return x;
    }
    return {
      find: find,
      union: function (x, y) {
        var rx = find(x), ry = find(y);
        if (rx === ry) return false;
        parent[rx] = ry;
        return true;
      }
    };
  }

  /* Component number (0, 1, ...) of each vertex, numbered by lowest id. */
  function components(graph) {
    var uf = makeUnionFind(graph.vertexCount);
    graph.edges.forEach(function (e) { uf.union(e.a, e.b); });
    var number = {};
    var of = [];
    var count = 0;
    for (var v = 0; v < graph.vertexCount; v++) {
      var r = uf.find(v);
      if (!(r in number)) number[r] = count++;
      of.push(number[r]);
    }
    return { count: count, of: of };
  }

  /* True when the graph has no cycle (self-loops and parallel edges count). */
  function isForest(graph) {
    var uf = makeUnionFind(graph.vertexCount);
    return graph.edges.every(function (e) { return uf.union(e.a, e.b); });
  }

  function sumWeights(edges) {
    return edges.reduce(function (s, e) { return s + e.weight; }, 0);
  }

  /* Kruskal's method over the graph's edges, ignoring direction. */
  function minimumSpanningForest(graph) {
    var order = graph.edges.slice().sort(function (x, y) {
      return x.weight < y.weight ? -1 : x.weight > y.weight ? 1 : x.index - y.index;
    });
    var uf = makeUnionFind(graph.vertexCount);
    var chosen = order.filter(function (e) { return uf.union(e.a, e.b); });
    return { edges: chosen, total: sumWeights(chosen) };
  }

  function sameEnds(x, y) {
    return (x.a === y.a && x.b === y.b) || (x.a === y.b && x.b === y.a);
  }

  function edgeText(e) {
    return e.a + ',' + e.b + ',' + e.label;
  }

  /*
   * Pairs each tree edge with one graph edge that has the same ends, in
   * either orientation, and the same weight: the same text when there is
   * one, else the same value. A graph edge is used at most once, so two tree
   * edges never mark the same parallel edge.
   */
  function matchTree(graph, tree) {
    var used = {};
    var matches = [];
    var unmatched = [];
    tree.edges.forEach(function (t) {
      var found = null;
      for (var pass = 0; pass < 2 && found === null; pass++) {
        for (var i = 0; i < graph.edges.length; i++) {
          var g = graph.edges[i];
          if (used[g.index] || !sameEnds(g, t)) continue;
          if (pass === 0 ? g.label === t.label : g.weight === t.weight) {
            found = g;
            break;
          }
        }
      }
      if (found) used[found.index] = true;
      else unmatched.push(t);
      matches.push(found);
    });
    return { matches: matches, unmatched: unmatched };
  }

  /*
   * Decides whether the tree is a minimum spanning forest of the graph.
   *
   * The tree link and the graph link print each weight from the same double
   * with the same six digits, so matched edges carry equal values, and
   * rounding to six digits keeps the order of weights (it never makes a
   * lighter edge heavier). A tree that is minimal for the program's exact
   * weights is therefore minimal for the printed ones as well, and the two
   * totals can differ only by the rounding of the additions themselves. The
   * tolerance covers that and nothing more: a wider one, say half a unit in
   * the sixth digit per edge, would accept a tree that took 100001 where
   * 100000 was on offer.
   */
  function checkTree(graph, tree) {
    var problems = [];
    if (tree.vertexCount !== graph.vertexCount) {
      problems.push('The tree link has ' + tree.vertexCount + ' vertices but ' +
        'the graph link has ' + graph.vertexCount + ': they are not from the ' +
        'same run.');
    }
    tree.skipped.forEach(function (t) {
      problems.push('Tree edge ' + edgeText(t) + ' names a vertex outside ' +
        '0..' + (tree.vertexCount - 1) + '.');
    });
    var m = matchTree(graph, tree);
    if (graph.directed) {
      return {
        matches: m.matches, total: sumWeights(tree.edges), minimal: null,
        problems: problems,
        verdict: 'Not checked: the graph is directed, and this page checks ' +
          'spanning trees of undirected graphs only.'
      };
    }
    m.unmatched.forEach(function (t) {
      problems.push('Tree edge ' + edgeText(t) + ' is not an edge of the ' +
        'graph (no graph edge left unmatched joins ' + t.a + ' and ' + t.b +
        ' with weight ' + t.label + ').');
    });

    var uf = makeUnionFind(graph.vertexCount);
    tree.edges.forEach(function (t) {
      if (t.a >= graph.vertexCount || t.b >= graph.vertexCount) return;
      if (!uf.union(t.a, t.b)) {
        problems.push('Tree edge ' + edgeText(t) + ' closes a cycle: a tree ' +
          'has none.');
      }
    });

    var comps = components(graph);
    var gap = null;
    for (var i = 0; i < graph.edges.length && gap === null; i++) {
      var e = graph.edges[i];
      if (uf.find(e.a) !== uf.find(e.b)) gap = e;
    }
    var spans = gap === null;
    if (!spans) {
      problems.push('The tree does not span the graph: graph edge ' +
        edgeText(gap) + ' joins vertices ' + gap.a + ' and ' + gap.b +
        ', which the tree leaves apart.');
    }

    var total = sumWeights(tree.edges);
    var msf = minimumSpanningForest(graph);
    var scale = tree.edges.concat(msf.edges).reduce(function (s, e) {
      return s + Math.abs(e.weight);
    }, 0);
    var sameTotal = total === msf.total ||
      Math.abs(total - msf.total) <= 1e-12 * scale;
    if (!sameTotal) {
      problems.push('The tree weighs ' + formatG(total) + ', but a minimum ' +
        'spanning ' + (comps.count > 1 ? 'forest' : 'tree') + ' of the graph ' +
        'weighs ' + formatG(msf.total) + '.');
    }

    var minimal = problems.length === 0;
    var kind = comps.count > 1
      ? 'minimum spanning forest of the graph (one tree for each of its ' +
        comps.count + ' components)'
      : 'minimum spanning tree of the graph';
    return {
      matches: m.matches,
      total: total,
      minimumTotal: msf.total,
      components: comps.count,
      spans: spans,
      minimal: minimal,
      problems: problems,
      verdict: minimal
        ? 'Checked: this is a ' + kind + '. Its total, ' + formatG(total) +
          ', equals the minimum this page computes.'
        : 'Not a minimum spanning ' + (comps.count > 1 ? 'forest' : 'tree') +
          ' of the graph. ' + problems.join(' ')
    };
  }

  /*
   * Compares the "Total weight = " line of a pasted transcript with the sum
   * of the tree link's weights. Here six-digit rounding matters: the
   * program printed the rounded sum of its exact weights, the page adds up
   * weights that were each rounded to six digits.
   */
  function totalAgrees(printedText, tree) {
    var printed = parseWeight(printedText);
    if (isNaN(printed)) return false;
    var total = sumWeights(tree.edges);
    if (printed === total) return true;
    var slack = 5e-6 * (Math.abs(printed) + tree.edges.reduce(function (s, e) {
      return s + Math.abs(e.weight);
    }, 0));
    return Math.abs(printed - total) <= slack;
  }

  /* ---------------------------------------------------------------- */
  /* Number printing like printf("%g")                                 */
  /* ---------------------------------------------------------------- */

  // Exact decimal digits of a finite positive double, as a digit string and
  // the power of ten of its first digit. Doubles are dyadic, so the
  // expansion is finite; BigInt keeps it exact.
  function exactDigits(x) {
    var view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    var hi = view.getUint32(0), lo = view.getUint32(4);
    var biased = (hi >>> 20) & 0x7ff;
    var mant = (BigInt(hi & 0xfffff) << 32n) | BigInt(lo);
    var exp2;
    if (biased === 0) {
      exp2 = -1074;
    } else {
      mant |= 1n << 52n;
      exp2 = biased - 1075;
    }
    var digits, pointAt; // value = 0.digits * 10^pointAt
    if (exp2 >= 0) {
      digits = (mant << BigInt(exp2)).toString();
      pointAt = digits.length;
    } else {
      // mant / 2^k = mant * 5^k / 10^k
      var k = -exp2;
      digits = (mant * 5n ** BigInt(k)).toString();
      pointAt = digits.length - k;
    }
    var lead = digits.search(/[1-9]/);
    digits = digits.slice(lead).replace(/0+$/, '');
    return { digits: digits, exp10: pointAt - lead - 1 };
  }

  // Rounds a digit string to `p` digits, half to even, as glibc does.
  function roundDigits(d, p) {
    if (d.length <= p) {
      return { digits: d + '0'.repeat(p - d.length), carry: false };
    }
    var head = d.slice(0, p);
    var next = d.charAt(p);
    var tail = d.slice(p + 1);
    var up = next > '5' || (next === '5' && (/[1-9]/.test(tail) ||
      Number(head.charAt(p - 1)) % 2 === 1));
    if (!up) return { digits: head, carry: false };
    var n = (BigInt(head) + 1n).toString();
    if (n.length > p) return { digits: n.slice(0, p), carry: true };
    return { digits: n, carry: false };
  }

  /* Writes x as printf("%g", x) does: six significant digits. */
  function formatG(x) {
    if (isNaN(x)) return 'nan';
    if (x === Infinity) return 'inf';
    if (x === -Infinity) return '-inf';
    var sign = (x < 0 || Object.is(x, -0)) ? '-' : '';
    if (x === 0) return sign + '0';
    var P = 6;
    var ex = exactDigits(Math.abs(x));
    var r = roundDigits(ex.digits, P);
    var X = ex.exp10 + (r.carry ? 1 : 0);
    var d = r.digits;
    var out;
    if (X < -4 || X >= P) {
      var mant = d.charAt(0) + '.' + d.slice(1);
      mant = mant.replace(/0+$/, '').replace(/\.$/, '');
      var e = Math.abs(X);
      out = mant + 'e' + (X < 0 ? '-' : '+') + (e < 10 ? '0' : '') + e;
    } else if (X >= 0) {
      out = d.slice(0, X + 1) + '.' + d.slice(X + 1);
      out = out.replace(/0+$/, '').replace(/\.$/, '');
    } else {
      out = '0.' + '0'.repeat(-X - 1) + d;
      out = out.replace(/0+$/, '');
    }
    return sign + out;
  }

  return {
    MAX_VERTICES: MAX_VERTICES,
    MAX_EDGES: MAX_EDGES,
    parseGraphValue: parseGraphValue,
    parseQuery: parseQuery,
    parseFragment: parseFragment,
    findLinks: findLinks,
    readAddress: readAddress,
    readPasted: readPasted,
    components: components,
    isForest: isForest,
    minimumSpanningForest: minimumSpanningForest,
    matchTree: matchTree,
    checkTree: checkTree,
    totalAgrees: totalAgrees,
    formatG: formatG
  };
});

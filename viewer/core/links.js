// @ts-check
/*
 * Reading what the page is given: the links that kruskal prints, pasted
 * transcripts and the program's own input.
 *
 * A link's query looks like  u&w&graph=V,a,b,w,a,b,w,...  ("d" instead of "u"
 * for a directed graph). The page can also be given the tree link's graph
 * value in the fragment, #tree=V,a,b,w,..., and the replay's step, #step=7.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Links) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./numberformat.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Links = factory(root.Kruskal.Numbers);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./numberformat.js')} */ Numbers) {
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
  function int32(text) {
    const x = Number(text);
    return x >= -2147483648 && x <= 2147483647;
  }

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

  /*
   * A weight or total as the program prints it, also in the plainer forms a
   * person might type (leading "+", ".5", "3."); "inf" and "-inf" too, which
   * a total can be. NaN for anything else, "nan" included.
   */
  function parseWeight(text) {
    const value = Numbers.readWholeDouble(text);
    if (value !== null) return value;
    const inf = INF_RE.exec(text);
    if (inf) return inf[1] === '-' ? -Infinity : Infinity;
    return NaN;
  }

  /*
   * Parses the value after "graph=": the vertex count, then flat a,b,w
   * triples. `what` names the link in messages ("graph link", "tree link").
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

  function beyondRange(text) {
    const s = new Numbers.InputStream(text);
    const value = s.readDouble(0);
    return s.failed && s.pos === text.length && Math.abs(value) === Number.MAX_VALUE;
  }

  function tooManyEdges(what, count) {
    return fail('The ' + what + ' has ' + count + ' edges; this page draws at most ' +
      MAX_EDGES + '.');
  }

  /*
   * The graph of a link or of the program's input: `triples` in link order
   * (newest first), each { a, b, label, weight, where } with `where()`
   * naming it in a warning. Edges whose ids fall outside 0..V-1 are kept out of
   * `edges` and reported as warnings: kruskal prints such edges in its graph
   * link after refusing to file them, and leaves them out of its queue, so
   * the page does both. A count below 1 gives a graph with no vertex, as the
   * program builds one: every edge is out of range and the tree is empty.
   */
  function buildGraph(count, triples, what, directed, value) {
    if (count > MAX_VERTICES) {
      return fail('The ' + what + ' has ' + count + ' vertices; this page ' +
        'draws at most ' + MAX_VERTICES + '.');
    }
    if (triples.length > MAX_EDGES) return tooManyEdges(what, triples.length);
    const vertexCount = count < 1 ? 0 : count;
    const edges = [];
    const skipped = [];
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

  /*
   * One warning for all the unknown parts of a query or fragment, however
   * many: the first few by name (decoded when they decode), then a count.
   */
  function unknownParts(whose, parts) {
    const named = parts.slice(0, UNKNOWN_LISTED).map((part) => {
      const k = decode(part);
      return quote(k.ok ? k.text : part);
    });
    if (parts.length === 1) return whose + ' has an unknown part ' + named[0] + ', which is ignored.';
    const more = parts.length - named.length;
    return whose + ' has ' + parts.length + ' unknown parts, which are ignored: ' +
      (more > 0 ? named.join(', ') + ' and ' + more + ' more.'
        : named.slice(0, -1).join(', ') + ' and ' + named[named.length - 1] + '.');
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

  /*
   * Parses the page's fragment: "#tree=V,a,b,w,...", "#step=N", both joined
   * by "&", or nothing. The step comes back as `step` (null when absent).
   */
  function parseFragment(hash) {
    if (hash.charAt(0) === '#') hash = hash.slice(1);
    const none = (warnings) => ({ ok: false, empty: true, error: null, warnings,
      step: /** @type {number | null} */ (null) });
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

  const RETRY_INT = "That's not an integer - please try again:";
  const RETRY_REAL = "That's not a float - please try again:";
  // Beyond this many notes on one input, the rest are only counted.
  const NOTE_LIMIT = 40;

  // Line numbers of positions that never go back, in time linear in the text.
  // The next newline is looked up once and kept, so a long line is never
  // scanned again for each position on it.
  function lineCounter(text) {
    let line = 1;
    let next = text.indexOf('\n');
    return (to) => {
      while (next >= 0 && next < to) {
        line++;
        next = text.indexOf('\n', next + 1);
      }
      return line;
    };
  }

  function isBlank(c) {
    return c === 32 || (c >= 9 && c <= 13);
  }

  // The word of `text` from `from` up to the next white space, shortened.
  function wordAt(text, from) {
    let to = from;
    while (to < text.length && to < from + 41 && !isBlank(text.charCodeAt(to))) to++;
    return text.slice(from, to);
  }

  // The rest of the line from `from`, without its newline, shortened.
  function restOfLine(text, from) {
    const nl = text.indexOf('\n', from);
    const end = nl < 0 ? text.length : nl;
    return text.slice(from, Math.min(end, from + 41)).replace(/\r$/, '');
  }

  // Control characters and the like, made visible in a note.
  function visible(text) {
    // eslint-disable-next-line no-control-regex
    return text.replace(/[\u0000-\u001f\u007f-\u00a0\u2000-\u200f\u2028\u2029\ufeff]/g,
      (c) => (c === '\t' ? '\u2192' : '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0')));
  }

  const ROLES = ['the first vertex id', 'the second vertex id', 'the weight'];

  /*
   * Reads the program's own input, such as
   *   4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1
   * exactly as the program's dialogue reads it: the vertex count with one
   * plain read, then triples of two ids and a weight through the retrying
   * readers, until a negative id or the end of the input. Every triple before
   * that is filed, as the program keeps every edge in its edge list: ids out
   * of range and repeated pairs included. Result:
   *   vertexCount  the count as the program holds it (5 when the input ends
   *                first, 0 for a token that is not a number)
   *   triples      the filed edges in the order typed: { a, b, weight (the
   *                exact double read), label (as the program prints it), line }
   *   value        the graph link's value that the program prints
   *   warnings     notes on what the program did beyond plain reading: each
   *                retry message and the line it threw away, a number split
   *                from the rest of its word, what was never read
   *   retries      how many retry messages the program prints
   *   ending       'negative' (an ending triple) or 'end' (end of input)
   */
  function parseProgramInput(text) {
    const s = new Numbers.InputStream(text);
    const lineOf = lineCounter(text);
    const warnings = [];
    let unlisted = 0;
    // A note on the line at `at`; its text is only made while there is room.
    const note = (at, message) => {
      if (warnings.length < NOTE_LIMIT) warnings.push('Line ' + lineOf(at) + ': ' + message());
      else unlisted++;
    };
    let retries = 0;

    // A read that stopped inside a word: the rest stays for the next read.
    const noteSplit = (what, value) => {
      const c = s.at();
      if (s.failed || c < 0 || (c < 128 && isBlank(c))) return;
      const start = s.tokenStart;
      const pos = s.pos;
      note(start, () => 'the program reads ' + what + ' ' + value() + ' from ' +
        quote(visible(wordAt(text, start))) + ' and leaves ' + quote(visible(wordAt(text, pos))) +
        ' for its next read: a number ends at the first character that cannot continue it.');
    };

    // getIntegerInput() and getDoubleInput(): read, and while the read
    // failed before the end, throw the rest of the line away, print the retry
    // message and read again.
    const retrying = (real, role, edge) => {
      let value = real ? s.readDouble(0) : s.readInt(0);
      while (s.failed && !s.ended) {
        const fromCount = s.tokenStart === countStart && countFailed;
        countFailed = false;
        const start = s.tokenStart;
        const pos = s.pos;
        const failed = value;
        s.clear();
        s.skipLine();
        retries++;
        const ended = s.ended;
        note(start, () => retryNote(real, role, edge, fromCount, start, pos, failed, ended));
        value = real ? s.readDouble(0) : s.readInt(0);
      }
      if (s.failed && s.tokenRead && deadToken === null) {
        deadToken = { at: s.tokenStart, role };
      }
      if (!s.failed) {
        const read = value;
        noteSplit(real ? 'the weight' : 'the id', () => real ? Numbers.formatG(read) : String(read));
      }
      return value;
    };

    // What the retry at `start` did: why the read failed, what the program
    // printed and what it threw away.
    const retryNote = (real, role, edge, fromCount, start, pos, value, ended) => {
      const word = visible(wordAt(text, start));
      let why;
      if (fromCount) {
          why = 'the vertex count ' + quote(word) + ' could not be read, so the program\u2019s ' +
            'first read of an edge finds the input failed';
        } else if (!real) {
        why = quote(word) + (value !== 0 ? ' is beyond the 32-bit range of' : ' is not') +
          ' an integer (' + role + ' of edge ' + edge + ')';
      } else {
        const begun = /[0-9]/.test(text.slice(start, Math.min(pos, start + 100)));
        why = quote(word) + (value !== 0 ? ' is beyond the range of a double'
          : begun ? ' begins a number without completing it' : ' is not a number') +
          ' (' + role + ' of edge ' + edge + ')';
      }
      const thrown = restOfLine(text, pos);
      return why + ': the program prints "' + (real ? RETRY_REAL : RETRY_INT) +
        '", throws away ' + (thrown === '' ? 'the rest of the line' : quote(visible(thrown)) +
          (thrown.length > 40 ? '' : ', the rest of the line,')) +
        (ended ? ' and finds the end of the input.' : ' and reads again.');
    };

    // The vertex count: one plain read, no retry.
    /** @type {{ at: number, role: string } | null} */
    let deadToken = null; // a token that failed at the very end of the input
    const vertexCount = s.readInt(5);
    const countStart = s.tokenStart;
    let countFailed = s.failed && !s.ended;
    const blank = s.failed && s.ended && !s.tokenRead;
    if (blank) {
      warnings.push('The input ' + (text.length === 0 ? 'is empty' : 'holds only white space') +
        ': the program keeps its vertex count of 5 and reads no edge.');
    } else if (s.failed) {
      note(countStart, () => 'the vertex count ' + quote(visible(wordAt(text, countStart))) +
        (vertexCount !== 0
        ? ' is beyond the 32-bit range: the program takes ' + vertexCount + '.'
        : ' is not a whole number: the program takes 0.'));
    } else {
      noteSplit('the vertex count', () => String(vertexCount));
    }

    const triples = [];
    let ending = 'end';
    for (;;) {
      const edge = triples.length + 1;
      const got = [];
      const x = retrying(false, ROLES[0], edge);
      if (!s.failed) got.push(x);
      const line = lineOf(s.tokenStart);
      const y = retrying(false, ROLES[1], edge);
      if (!s.failed) got.push(y);
      const w = retrying(true, ROLES[2], edge);
      if (s.failed) {
        // The input has ended: an incomplete last triple is never filed.
        // Set from within retrying(), which the checker cannot follow.
        const dead = /** @type {{ at: number, role: string } | null} */ (deadToken);
        if (dead !== null) {
          note(dead.at, () => quote(visible(wordAt(text, dead.at))) + ' at the ' +
            'very end of the input cannot be read as ' + dead.role + ': the input ends ' +
            'there, so the program asks for nothing more.');
        }
        if (got.length > 0) {
          warnings.push('The input ends inside a triple: the last ' +
            (got.length === 1 ? 'number read, ' : 'numbers read, ') + got.join(' ') +
            ', ' + (got.length === 1 ? 'is' : 'are') + ' never filed.');
        }
        if (!blank) {
          warnings.push('The input has no ending triple (such as -1 -1 -1): the program ' +
            'stops at the end of its input, as if one had been typed.');
        }
        break;
      }
      if (x < 0 || y < 0) {
        ending = 'negative';
        let q = s.pos;
        while (q < text.length && isBlank(text.charCodeAt(q))) q++;
        if (q < text.length) {
          note(q, () => 'the triple ' + x + ' ' + y + ' ' + Numbers.formatG(w) +
            ' (a negative id) ends the input, so ' + quote(visible(restOfLine(text, q))) +
            (text.length - q > 40 ? ' and what follows' : '') + ' is never read.');
        }
        break;
      }
      triples.push({ a: x, b: y, weight: w, label: Numbers.formatG(w), line });
    }
    // A lone CR matters to the program only where it throws a line away.
    const cr = retries > 0 ? loneCrNote(text) : null;
    if (cr !== null) warnings.unshift(cr);
    if (unlisted > 0) {
      warnings.push('\u2026 and ' + unlisted + ' more ' + (unlisted === 1 ? 'note' : 'notes') +
        ' of this kind (' + retries + ' retry ' + (retries === 1 ? 'message' : 'messages') +
        ' in all).');
    }

    const parts = [String(vertexCount)];
    for (let k = triples.length - 1; k >= 0; k--) {
      const t = triples[k];
      parts.push(t.a + ',' + t.b + ',' + t.label);
    }
    const value = triples.length === 0 ? vertexCount + ',' : parts.join(',');
    return { ok: true, vertexCount, triples, value, warnings, retries, ending };
  }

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

  /*
   * A note on a text that holds a lone CR (one with no LF after it), or
   * null: a box shows a new line there, and the program's line skip does
   * not stop at it.
   */
  function loneCrNote(text) {
    const at = text.search(/\r(?!\n)/);
    if (at < 0) return null;
    return 'Line ' + (text.slice(0, at).split('\n').length) + ' holds a carriage return with no ' +
      'line feed after it: a text box shows a new line there, but to the program it is white space ' +
      'within the line, so throwing away the rest of a line goes on past it.';
  }

  /*
   * True when pasted text is to be read as the program's input: it holds no
   * viewer link. Anything the program could be given is its input.
   */
  function looksLikeProgramInput(text) {
    return text.indexOf('graph=') < 0;
  }

  // A weight as typed for the program: its label when that reads back as
  // the weight itself, else the shortest digits that do (pasted input keeps
  // weights that six digits cannot tell apart).
  function typedWeight(e) {
    if (Object.is(Numbers.readWholeDouble(e.label), e.weight)) return e.label;
    return Object.is(e.weight, -0) ? '-0' : String(e.weight);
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
    for (const e of typed) words.push(e.a, e.b, typedWeight(e));
    words.push('-1', '-1', '-1');
    return { line: words.join(' '), leftOut: all.length - typed.length };
  }

  // Keeps a value readable in an address: only the characters that would
  // break it are escaped (none of those the program prints).
  function encodeValue(value) {
    return value.replace(/[^-0-9A-Za-z.,+_~]/g, (c) => encodeURIComponent(c));
  }

  /**
   * The query of the graph link: what the program prints after "?".
   * @param {{ directed: boolean, value: string }} graph
   */
  function graphQuery(graph) {
    return (graph.directed ? 'd' : 'u') + '&w&graph=' + encodeValue(graph.value);
  }

  /**
   * The tree link's fragment, without its "#".
   * @param {{ value: string }} tree
   */
  function treeFragment(tree) {
    return 'tree=' + encodeValue(tree.value);
  }

  /*
   * Everything the page draws from a link: the graph link's query and a
   * fragment with the tree link's value and the replay's step (an address,
   * core/address.js, holds one so), or from pasted text (readPasted).
   * Result:
   *   { ok, empty, error, warnings, graph, tree, printedTotal, step, fromInput }
   * where `tree` is null when only one link was given.
   */
  function readLink(search, hash) {
    const g = parseQuery(search, 'graph link');
    const t = parseFragment(hash);
    return combine(g, t, null);
  }

  function readPasted(text) {
    if (looksLikeProgramInput(text)) {
      const p = parseProgramInput(text);
      const triples = [];
      for (let k = p.triples.length > MAX_EDGES ? -1 : p.triples.length - 1; k >= 0; k--) {
        const t = p.triples[k];
        triples.push({ a: t.a, b: t.b, label: t.label, weight: t.weight,
          where: () => 'The edge typed on line ' + t.line + ' (' + t.a + ' ' + t.b + ' ' + t.label + ')' });
      }
      // The weights are the doubles the program read, not their printed
      // six digits, so that the replay breaks ties as the program did.
      const g = p.triples.length > MAX_EDGES ? tooManyEdges('input', p.triples.length)
        : buildGraph(p.vertexCount, triples, 'input', false, p.value);
      const r = combine(g, { ok: false, empty: true, warnings: [], step: null }, null);
      r.warnings = p.warnings.concat(r.warnings);
      r.fromInput = true;
      r.retries = p.retries;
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
    if (r.ok && r.tree) {
      const exact = exactWeightsIn(text, r.graph.value);
      if (exact) r.exactWeights = exact;
    }
    return r;
  }

  // The program's banner: what a transcript pasted after its input starts with.
  const BANNER = 'Edge Weighted Graphs';

  /*
   * The exact weights of the graph link `value`, when the pasted text also
   * holds the program's input that prints it, ahead of the transcript (of
   * the program's banner, or else of the first link): in an `echo "..."`
   * command, as all of that text, or on a line of its own. Returns them in
   * the link's order (exact[k] for the link's k-th edge), or null. Only an
   * input whose link is `value` itself counts, so nothing else is taken
   * for it.
   */
  function exactWeightsIn(text, value) {
    const banner = text.indexOf(BANNER);
    const head = text.slice(0, banner >= 0 ? banner : Math.max(0, text.indexOf('graph=')));
    const candidates = [head];
    for (const m of head.matchAll(/\becho\s+(?:-e\s+)?(["'])([^"'\n]*)\1/g)) candidates.push(m[2]);
    for (const line of head.split('\n')) {
      if (/^\s*[-+]?[0-9]/.test(line) && !/[(:>=]/.test(line)) candidates.push(line);
    }
    for (const c of candidates) {
      const p = parseProgramInput(c);
      if (p.value === value) return p.triples.map((t) => t.weight).reverse();
    }
    return null;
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
    looksLikeProgramInput,
    toProgramInput,
    graphQuery,
    treeFragment,
    encodeValue,
    readLink,
    readPasted,
    boxEdit,
    boxText
  };
});

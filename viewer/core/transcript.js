// @ts-check
/** @typedef {import('./links.js').Graph} Graph */
/** @typedef {import('./links.js').Edge} Edge */
/*
 * Reading what is pasted or typed for the program: its own input, read as
 * its number readers read it, and its transcript, which holds its links;
 * and the line that feeds the program a graph again.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Transcript) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./text.js'), require('./numbers.js'), require('./links.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Transcript = factory(root.Kruskal.Text, root.Kruskal.Numbers, root.Kruskal.Links);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./text.js')} */ Text,
  /** @type {typeof import('./numbers.js')} */ Numbers,
  /** @type {typeof import('./links.js')} */ Links) {
  'use strict';

  /**
   * @param {string} message
   * @returns {import('./links.js').Unread}
   */
  function fail(message) {
    return { ok: false, error: message, warnings: [] };
  }

  const quote = Text.quote;
  const MAX_EDGES = Links.MAX_EDGES;

  const RETRY_INT = "That's not an integer - please try again:";
  const RETRY_REAL = "That's not a float - please try again:";
  // Beyond this many notes on one input, the rest are only counted.
  const NOTE_LIMIT = 40;

  // Line numbers of positions that never go back, in time linear in the text.
  // The next newline is looked up once and kept, so a long line is never
  // scanned again for each position on it.
  /** @param {string | string[]} text */
  function lineCounter(text) {
    let line = 1;
    let next = text.indexOf('\n');
    return (/** @type {number} */ to) => {
      while (next >= 0 && next < to) {
        line++;
        next = text.indexOf('\n', next + 1);
      }
      return line;
    };
  }

  /** @param {number} c */
  function isBlank(c) {
    return c === 32 || (c >= 9 && c <= 13);
  }

  // The word of `text` from `from` up to the next white space, shortened.
  /**
   * @param {string} text
   * @param {number} from
   */
  function wordAt(text, from) {
    let to = from;
    while (to < text.length && to < from + 41 && !isBlank(text.charCodeAt(to))) to++;
    return text.slice(from, to);
  }

  // The rest of the line from `from`, without its newline, shortened.
  /**
   * @param {string} text
   * @param {number} from
   */
  function restOfLine(text, from) {
    const nl = text.indexOf('\n', from);
    const end = nl < 0 ? text.length : nl;
    return text.slice(from, Math.min(end, from + 41)).replace(/\r$/, '');
  }

  // Control characters and the like, made visible in a note.
  /** @param {string} text */
  function visible(text) {
    // eslint-disable-next-line no-control-regex
    return text.replace(/[\u0000-\u001f\u007f-\u00a0\u2000-\u200f\u2028\u2029\ufeff]/g,
      (/** @type {string} */ c) => (c === '\t' ? '\u2192' : '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0')));
  }

  const ROLES = ['the first vertex id', 'the second vertex id', 'the weight'];

  /**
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
   * @param {string} text
   */
  function parseProgramInput(text) {
    const s = new Numbers.InputStream(text);
    const lineOf = lineCounter(text);
    const warnings = [];
    let unlisted = 0;
    // A note on the line at `at`; its text is only made while there is room.
    const note = (/** @type {number} */ at, /** @type {() => string} */ message) => {
      if (warnings.length < NOTE_LIMIT) warnings.push('Line ' + lineOf(at) + ': ' + message());
      else unlisted++;
    };
    let retries = 0;

    // A read that stopped inside a word: the rest stays for the next read.
    const noteSplit = (/** @type {string} */ what, /** @type {() => string} */ value) => {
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
    const retrying = (/** @type {boolean} */ real, /** @type {string} */ role, /** @type {number} */ edge) => {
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
    const retryNote = (/** @type {boolean} */ real, /** @type {string} */ role, /** @type {number} */ edge, /** @type {boolean} */ fromCount, /** @type {number} */ start, /** @type {number} */ pos, /** @type {number} */ value, /** @type {boolean} */ ended) => {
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

  /**
   * A note on a text that holds a lone CR (one with no LF after it), or
   * null: a box shows a new line there, and the program's line skip does
   * not stop at it.
   * @param {string} text
   */
  function loneCrNote(text) {
    const at = text.search(/\r(?!\n)/);
    if (at < 0) return null;
    return 'Line ' + (text.slice(0, at).split('\n').length) + ' holds a carriage return with no ' +
      'line feed after it: a text box shows a new line there, but to the program it is white space ' +
      'within the line, so throwing away the rest of a line goes on past it.';
  }

  /**
   * True when pasted text is to be read as the program's input: it holds no
   * viewer link. Anything the program could be given is its input.
   * @param {string | string[]} text
   */
  function looksLikeProgramInput(text) {
    return text.indexOf('graph=') < 0;
  }

  // A weight as typed for the program: its label when that reads back as
  // the weight itself, else the shortest digits that do (pasted input keeps
  // weights that six digits cannot tell apart).
  /** @param {Edge} e */
  function typedWeight(e) {
    if (Object.is(Numbers.readWholeDouble(e.label), e.weight)) return e.label;
    return Object.is(e.weight, -0) ? '-0' : String(e.weight);
  }

  /**
   * The line to feed the program so that it prints this graph's link again:
   * the vertex count, the edges oldest first (the link lists them newest
   * first) and the ending triple. Edges out of range are kept, as the
   * program keeps them; an edge with a negative id cannot be typed and is
   * left out (`leftOut` counts them).
   * @param {Graph} graph
   */
  function toProgramInput(graph) {
    const all = graph.edges.concat(graph.skipped || []).sort((x, y) => y.index - x.index);
    const typed = all.filter((/** @type {Edge} */ e) => e.a >= 0 && e.b >= 0);
    /** @type {Array<string | number>} */
    const words = [String(graph.vertexCount)];
    for (const e of typed) words.push(e.a, e.b, typedWeight(e));
    words.push('-1', '-1', '-1');
    return { line: words.join(' '), leftOut: all.length - typed.length };
  }

  /**
   * Everything the page draws from pasted text: the program's input, or
   * its transcript with its links (the first the graph's, the second the
   * tree's) and its printed total. The result is Links.readLink's.
   * @param {string} text
   * @returns {import('./links.js').Reading}
   */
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
      const g = p.triples.length > MAX_EDGES ? Links.tooManyEdges('input', p.triples.length)
        : Links.buildGraph(p.vertexCount, triples, 'input', false, p.value);
      const r = Links.combine(g, { ok: false, empty: true, warnings: [], step: null }, null);
      r.warnings = p.warnings.concat(r.warnings);
      r.fromInput = true;
      r.retries = p.retries;
      return r;
    }
    return readScanned(scanWhole(text));
  }

  /**
   * The reading of a transcript from what scan() found in it: its links
   * (the first the graph's, the second the tree's), its printed total and
   * the text ahead of it, where the program's input may stand.
   * @param {Scanned} found
   * @returns {import('./links.js').Reading}
   */
  function readScanned(found) {
    const links = found.links;
    if (links.length === 0) {
      return fail('No viewer link found in the pasted text. kruskal prints ' +
        'its links as lines that contain "?u&w&graph=". The program\'s input ' +
        '(such as 4 0 1 10 1 2 12 -1 -1 -1) is read too.');
    }
    const g = Links.parseQuery(links[0].query, 'graph link');
    /** @type {import('./links.js').Reading} */
    let t;
    const extra = [];
    if (links.length >= 2) {
      t = Links.parseQuery(links[1].query, 'tree link');
      t.step = Links.parseFragment(links[0].fragment).step;
      if (links.length > 2) {
        extra.push('The pasted text holds ' + links.length + ' links; the ' +
          'first two are drawn, as the graph and its tree.');
      }
    } else {
      t = Links.parseFragment(links[0].fragment);
    }
    const r = Links.combine(g, t, found.printedTotal);
    r.warnings = extra.concat(r.warnings);
    if (r.ok && r.tree && found.head !== null) {
      const exact = exactWeightsIn(found.head, r.graph.value);
      if (exact) r.exactWeights = exact;
    }
    return r;
  }

  // The program's banner: what a transcript pasted after its input starts with.
  const BANNER = 'Edge Weighted Graphs';

  /**
   * What scan() finds in a transcript: the words that hold "graph=" as
   * links (each its query after "?" and its fragment after "#"), the value
   * after the first "Total weight = ", and `head`, the text ahead of the
   * transcript: up to the program's banner or the first "graph=", whichever
   * comes first (null when it was longer than the scan keeps). `text` is
   * the whole text when it holds no link and was short enough to keep, to
   * be read as the program's input; `length` counts its characters.
   * @typedef {{ links: { query: string, fragment: string }[], printedTotal: string | null,
   *   head: string | null, text: string | null, length: number }} Scanned
   */

  // White space as a regular expression's \s has it (what splits words).
  /** @param {number} c */
  function isSpace(c) {
    return c === 32 || (c >= 9 && c <= 13) || c === 0xa0 || c === 0x1680 || (c >= 0x2000 && c <= 0x200a) ||
      c === 0x2028 || c === 0x2029 || c === 0x202f || c === 0x205f || c === 0x3000 || c === 0xfeff;
  }

  const TOTAL = /Total weight = (\S+)/;
  const TOTAL_HEAD = 'Total weight = '.length - 1;

  /**
   * Reads a transcript given in parts, in order, without ever holding it
   * whole: push() each part, then end() gives what it holds (Scanned), the
   * same however the text is cut. A part is read up to its last white
   * space; the word it ends in waits for the next part. The text is kept
   * until its first link only, and only up to `keep` characters (the text
   * of an input is needed whole; a transcript's echoes are not).
   * `read` counts the characters read so far.
   * @param {{ keep?: number }} [options]
   */
  function scan(options) {
    const keep = options && typeof options.keep === 'number' ? options.keep : Infinity;
    /** @type {{ query: string, fragment: string }[]} */
    const links = [];
    let printedTotal = /** @type {string | null} */ (null);
    let pending = '';   // the part's last white space and word, not read yet
    let at = 0;         // where `pending` starts in the text
    let totalTail = ''; // the end of what was read, where a total may start
    let bannerTail = '';
    let bannerAt = -1;
    let graphAt = -1;
    /** @type {string[] | null} */
    let kept = [];      // what was read, until the first link
    let keptLength = 0;
    /** @type {string | null} */
    let head = null;
    let bannerHead = /** @type {string | null} */ (null);

    // One piece of the text, `from` its start, every word in it whole.
    const read = (/** @type {string} */ body, /** @type {number} */ from) => {
      let i = body.indexOf('graph=');
      if (i >= 0 && graphAt < 0) graphAt = from + i;
      while (i >= 0) {
        let a = i;
        while (a > 0 && !isSpace(body.charCodeAt(a - 1))) a--;
        let b = i + 6;
        while (b < body.length && !isSpace(body.charCodeAt(b))) b++;
        links.push(Links.linkOfWord(body.slice(a, b)));
        i = body.indexOf('graph=', b);
      }
      if (printedTotal === null) {
        const m = TOTAL.exec(totalTail + body);
        if (m) printedTotal = m[1];
        else totalTail = (totalTail + body.slice(-TOTAL_HEAD)).slice(-TOTAL_HEAD);
      }
      if (bannerAt < 0) {
        const seen = bannerTail + body;
        const j = seen.indexOf(BANNER);
        if (j >= 0) bannerAt = from - bannerTail.length + j;
        else bannerTail = seen.slice(-(BANNER.length - 1));
      }
      if (kept === null) return;
      kept.push(body);
      keptLength += body.length;
      if (bannerAt >= 0 && bannerHead === null) bannerHead = kept.join('').slice(0, bannerAt);
      if (graphAt >= 0) {
        head = kept.join('').slice(0, bannerAt >= 0 ? Math.min(bannerAt, graphAt) : graphAt);
        kept = null;
      } else if (keptLength > keep) {
        kept = null;
      }
    };

    return {
      get read() { return at; },
      /** @param {string} part */
      push(part) {
        const s = pending + part;
        let j = s.length;
        while (j > 0 && !isSpace(s.charCodeAt(j - 1))) j--;
        while (j > 0 && isSpace(s.charCodeAt(j - 1))) j--;
        pending = s.slice(j);
        if (j > 0) {
          read(s.slice(0, j), at);
          at += j;
        }
      },
      /** @returns {Scanned} */
      end() {
        read(pending, at);
        at += pending.length;
        pending = '';
        if (head === null && graphAt >= 0) head = bannerHead;
        const text = links.length === 0 && kept !== null ? kept.join('') : null;
        return { links, printedTotal, head, text, length: at };
      }
    };
  }

  /**
   * A short text that reads as what `found` holds: the text ahead of the
   * transcript, the banner, the total and the links, one a line. The box
   * takes it in place of a long transcript, so that Draw reads from it
   * what the whole text gives.
   * @param {Scanned} found
   */
  function digest(found) {
    const lines = [BANNER + ': the links and the total of a transcript of ' + found.length + ' characters'];
    if (found.printedTotal !== null) lines.push('Total weight = ' + found.printedTotal);
    for (const l of found.links) lines.push('?' + l.query + (l.fragment ? '#' + l.fragment : ''));
    return (found.head || '') + lines.join('\n') + '\n';
  }

  /** @param {string} text */
  function scanWhole(text) {
    const s = scan();
    s.push(text);
    return s.end();
  }

  /**
   * The exact weights of the graph link `value`, when the pasted text also
   * holds the program's input that prints it in `head`, the text ahead of
   * the transcript (see scan): in an `echo "..."` command, as all of that
   * text, or on a line of its own. Returns them in the link's order
   * (exact[k] for the link's k-th edge), or null. Only an input whose link
   * is `value` itself counts, so nothing else is taken for it.
   * @param {string} head
   * @param {string} value
   */
  function exactWeightsIn(head, value) {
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

  return { parseProgramInput, looksLikeProgramInput, toProgramInput, readPasted, readScanned, scan, digest };
});

// @ts-check
/*
 * The page's address: its grammar, read and written here only. The page
 * shows what its address names, and the address follows what the page
 * shows (page/page.js writes it, from the page's state); both directions
 * go through this module, so a part of the address has one meaning.
 *
 *   ?u&w&graph=V,a,b,w,...                a link the program prints
 *   ?example=forest                       one of the examples (examples.js)
 *   ?random=42&vertices=8&edges=12&weights=1..20&ties=on
 *                                         a seeded random graph
 *   ?input=4%200%201%2010...              the program's own input
 * any of them followed by
 *   &practice                             opened for practice
 *   &practice&levels=pop,sift,find,merge  at those levels (lessons/levels.js;
 *                                         build for the tree's next edge)
 *   &lesson                               opened with the first lesson
 *   &worksheet  or  &key                  laid out for paper: the worksheet
 *                                         or its answer key
 *   &present                              laid out for a projector
 *   &embed&from=2&to=5                    only the drawing, the bar and the
 *                                         step, replaying steps 2 to 5
 * and an exercise's parts (core/exercise.js says what they mean):
 *   &title=...&task=...&pos=x,y,...       its title, instructions, places
 *   ?random=each&seed=5&vertices=...      a recipe, and the learner's seed
 *   ?item=<query>&item=<query>...&at=2&done=...   a set of graphs, the
 *                                         one open, the answers so far
 *   &learner=Ana&answers=1~...            a results link
 *   ?class                                the class view
 * and a fragment:
 *   #tree=V,a,b,w,...                     the tree link's value
 *   #step=7  or  #tree=...&step=7         the replay's step
 *
 * The query's parts are in QUERY_PARTS below, and tokens() and
 * writeQuery() read and write any of them, in the table's order, for the
 * modules that give them a meaning; whatever is not one of them
 * is the program's link (u, d, w, graph=), which the link reader
 * (links.js: Links.readLink) reads and whose unknown parts it names in a
 * warning. The fragment is a link's too: the tree link's value and the
 * replay's step (Links.parseFragment).
 *
 * Adding a part of the query:
 *   1. Add a line to QUERY_PARTS: { name, form: 'flag' } for a bare word
 *      (&present) or { name, form: 'value' } for name=value (&key=K);
 *      `check(text)` may return a message for a value that cannot be (the
 *      address then opens nothing and says it). Parts are written in the
 *      table's order.
 *   2. readQuery() hands it out under its name in `parts` (true for a flag,
 *      the decoded text for a value), and open() passes `parts` on: the
 *      panels find them in ctx.input.exercise.parts.
 *   3. write() writes it from the same name, and follow() sets or drops it
 *      in an address as it stands, keeping the rest as written. A part
 *      that follows the page's state gets a line in FOLLOWED in
 *      page/page.js (the one writer): which member of the state, and what
 *      the part then is.
 *   4. Add it to docs/formats.md, and a case to test/unit/core/address.test.js.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Address) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./text.js'), require('./numbers.js'), require('./links.js'),
      require('./linkwriter.js'), require('./transcript.js'), require('./examples.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Address = factory(root.Kruskal.Text, root.Kruskal.Numbers, root.Kruskal.Links,
      root.Kruskal.LinkWriter, root.Kruskal.Transcript, root.Kruskal.Examples);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./text.js')} */ Text,
  /** @type {typeof import('./numbers.js')} */ Numbers,
  /** @type {typeof import('./links.js')} */ Links,
  /** @type {typeof import('./linkwriter.js')} */ LinkWriter,
  /** @type {typeof import('./transcript.js')} */ Transcript,
  /** @type {typeof import('./examples.js')} */ Examples) {
  'use strict';

  /**
   * A part of the query. `source` marks the parts that name the graph to
   * open instead of a link (`graph` is a source of its own: it says which
   * graph the part belongs to).
   * @typedef {{ name: string, form: 'flag' | 'value', source?: string, exercise?: boolean,
   *   many?: boolean, text?: boolean, check?: (text: string) => string | null }} QueryPart
   */
  /** @param {string} name */
  function stepCheck(name) {
    return (/** @type {string} */ text) => (/^\d{1,6}$/.test(text) ? null
      : 'The address\u2019s ' + name + '= takes a step of the replay, a whole number such as ' + name + '=2.');
  }

  /**
   * How the address lays the page out: 'lab', 'worksheet', 'key',
   * 'present' or 'embed' (the first of them given, in that order), and for
   * an embed the steps it replays, { from, to } (to may be past the last
   * step; the page clamps it), else null.
   * @param {Object<string, string | boolean>} parts  readQuery's
   * @returns {{ layout: 'lab' | 'worksheet' | 'key' | 'present' | 'embed',
   *   span: { from: number, to: number } | null }}
   */
  function layoutOf(parts) {
    /** @type {Array<'worksheet' | 'key' | 'present' | 'embed'>} */
    const layouts = ['worksheet', 'key', 'present', 'embed'];
    const layout = layouts.find((n) => parts[n] === true) || 'lab';
    let span = null;
    if (layout === 'embed' && (typeof parts.from === 'string' || typeof parts.to === 'string')) {
      const from = typeof parts.from === 'string' ? Number(parts.from) : 0;
      const to = typeof parts.to === 'string' ? Number(parts.to) : Infinity;
      span = { from: Math.min(from, to), to: Math.max(from, to) };
    }
    return { layout, span };
  }

  /**
   * What an address opens: an example, a seeded random graph, the
   * program's input, or a link of the program's (by its graph value once
   * read; { kind: 'link' } alone while only the query is known).
   * @typedef {{ kind: 'example', id: string } | { kind: 'random',
   *   params: Parameters<typeof import('./examples.js').checkParams>[0] } |
   *   { kind: 'input', text: string } | { kind: 'link', value?: string, directed?: boolean }} Source
   */
  /*
   * The table of the query's parts, in the order they are written. An
   * exercise's parts (`exercise`: core/exercise.js gives them their
   * meaning) are the grammar's too: `many` for a part given once for each
   * of several values (item=), `text` for a value that a person typed or a
   * query, written with every reserved character escaped.
   */
  /** @type {QueryPart[]} */
  const QUERY_PARTS = [
    // The class view, and a set's graphs: each one's query.
    { name: 'class', form: 'flag', exercise: true },
    { name: 'item', form: 'value', exercise: true, many: true, text: true },
    // What the address opens, when it is not a link of the program's;
    // random=each is a recipe, whose learner's seed is seed=.
    { name: 'example', form: 'value', source: 'example' },
    { name: 'random', form: 'value', source: 'random' },
    { name: 'seed', form: 'value', source: 'random', exercise: true },
    { name: 'input', form: 'value', source: 'input' },
    { name: 'vertices', form: 'value', source: 'random' },
    { name: 'edges', form: 'value', source: 'random' },
    { name: 'weights', form: 'value', source: 'random' },
    { name: 'ties', form: 'value', source: 'random' },
    // An exercise's title and line of instructions.
    { name: 'title', form: 'value', exercise: true, text: true },
    { name: 'task', form: 'value', exercise: true, text: true },
    // The drawn places of the vertices, x,y each.
    { name: 'pos', form: 'value', exercise: true },
    // How it opens.
    { name: 'practice', form: 'flag' },
    // The levels of practice, "pop,sift,find": lessons/levels.js reads them.
    { name: 'levels', form: 'value' },
    { name: 'lesson', form: 'flag' },
    // How it is laid out: the lab (none of these), the worksheet or its
    // answer key for paper, a projector, or a frame in slides showing the
    // replay from step from= to step to=.
    { name: 'worksheet', form: 'flag' },
    { name: 'key', form: 'flag' },
    { name: 'present', form: 'flag' },
    { name: 'embed', form: 'flag' },
    { name: 'from', form: 'value', check: stepCheck('from') },
    { name: 'to', form: 'value', check: stepCheck('to') },
    // The way through a set, and a learner's results: which graph is open,
    // the answers so far, the learner's name, the answers once all is done.
    { name: 'at', form: 'value', exercise: true },
    { name: 'done', form: 'value', exercise: true },
    { name: 'learner', form: 'value', exercise: true, text: true },
    { name: 'answers', form: 'value', exercise: true }
  ];
  const byName = new Map(QUERY_PARTS.map((p) => [p.name, p]));
  // The parts that name a graph of their own (a link's graph= is another).
  const SOURCES = ['example', 'random', 'input'];
  // The parts that set up a random graph, which only random= names.
  const SETTINGS = QUERY_PARTS.filter((p) => p.source === 'random' && p.name !== 'random')
    .map((p) => p.name);
  // The parts of a source, each taken once.
  const ONCE = QUERY_PARTS.filter((p) => p.source).map((p) => p.name);
  // Where the program's link's own parts (u, d, w, graph=) are written:
  // after the parts that say what the address opens.
  const LINK_PLACE = QUERY_PARTS.findIndex((p) => p.name === 'ties') + 0.5;

  /**
   * A part of a query as the grammar reads it: its text as written, its
   * name, its value decoded (null when it does not decode; '' for a flag)
   * and the table's line for it (null when the table has none: a part of
   * the program's link, or one unknown).
   * @typedef {{ raw: string, name: string, value: string | null, part: QueryPart | null }} Token
   */
  /**
   * The query `search` ("?" optional) as its parts, in order.
   * @param {string} search
   * @returns {Token[]}
   */
  function tokens(search) {
    return partsOf(search, '?').map((raw) => {
      const eq = raw.indexOf('=');
      const name = eq < 0 ? raw : raw.slice(0, eq);
      const known = byName.get(name);
      const part = known && known.form === (eq < 0 ? 'flag' : 'value') ? known : null;
      return { raw, name, value: eq < 0 ? '' : decode(raw.slice(eq + 1)), part };
    });
  }

  /**
   * One part as the grammar writes it: a flag by its name, a value as
   * name=value, escaped as its line of the table says.
   * @param {QueryPart} part
   * @param {string | true} value
   */
  function partText(part, value) {
    if (part.form === 'flag') return part.name;
    const v = String(value);
    return part.name + '=' + (part.text ? encodeURIComponent(v) : LinkWriter.encodeValue(v));
  }

  /**
   * A query ("?" and its parts) from `parts`, in the table's order: each
   * [name, value] (value true for a flag), or [name, value, raw] to keep a
   * part as it was written; the link's own parts `link` (as written) go
   * after the parts that say what the address opens. Parts of one name
   * keep their order (a set's graphs).
   * @param {Array<[string, string | true] | [string, string | true, string]>} parts
   * @param {string[]} [link]
   */
  function writeQuery(parts, link) {
    /** @type {{ at: number, n: number, text: string }[]} */
    const out = [];
    parts.forEach(([name, value, raw], n) => {
      const part = byName.get(name);
      if (!part) throw new Error('the address has no part called ' + name);
      out.push({ at: QUERY_PARTS.indexOf(part), n, text: raw !== undefined ? raw : partText(part, value) });
    });
    (link || []).forEach((text, n) => out.push({ at: LINK_PLACE, n: parts.length + n, text }));
    out.sort((a, b) => a.at - b.at || a.n - b.n);
    return '?' + out.map((o) => o.text).join('&');
  }

  const WHOLE_RE = /^-?\d{1,10}$/;
  const RANGE_RE = /^(-?\d{1,7})\.\.(-?\d{1,7})$/;

  /** @param {string} text @returns {string | null} */
  function decode(text) {
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return null;
    }
  }

  // A name from the address as a message shows it: quoted, cut short.
  const shown = Text.quote;

  // The address's query or fragment as its parts, without the "?" or "#".
  /** @param {string} text @param {'?' | '#'} mark @returns {string[]} */
  function partsOf(text, mark) {
    if (text.charAt(0) === mark) text = text.slice(1);
    return text === '' ? [] : text.split('&');
  }

  /**
   * What makes an address name no one graph, or null: a part given twice,
   * one that does not decode, two sources, or settings of a random graph
   * without one. `found` holds the decoded parts (null when broken),
   * `twice` those given more than once, `graphs` the count of graph= parts.
   * @param {Object<string, string | null>} found
   * @param {string[]} twice
   * @param {number} graphs
   */
  function addressProblem(found, twice, graphs) {
    if (twice.length > 0) {
      return 'The address has "' + twice[0] + '=" twice: an address names one graph, so give it once.';
    }
    const named = SOURCES.filter((k) => k in found).map((k) => k + '=');
    if (graphs > 0) named.push('graph=');
    if (named.length > 1) {
      return 'The address names more than one graph (' + named.map((n) => '"' + n + '"')
        .join(' and ') + '): an address opens one, so keep one of them.';
    }
    for (const k of ONCE) {
      if (found[k] === null) return 'The address\u2019s ' + k + '= has a broken %-escape.';
    }
    if (!('random' in found)) {
      const loose = SETTINGS.filter((k) => k in found);
      if (loose.length > 0) {
        return 'The address gives "' + loose[0] + '=", which sets up a random graph, without ' +
          '"random=" and its seed (such as random=42).';
      }
    }
    return null;
  }

  /**
   * The source that the source parts `found` name, or { error }. Every
   * part has decoded (addressProblem refuses one that does not).
   * @param {Object<string, string>} found
   * @returns {{ source: Source, error?: undefined } | { error: string, source?: undefined }}
   */
  function sourceOf(found) {
    if (found.example !== undefined) {
      const ex = Examples.byId(found.example);
      if (!ex) {
        return { error: 'No example is called ' + shown(found.example) + '. The examples are: ' +
          Examples.EXAMPLES.map((e) => e.id).join(', ') + '.' };
      }
      return { source: { kind: 'example', id: ex.id } };
    }
    if (found.random !== undefined) {
      const D = Examples.DEFAULTS;
      const num = (/** @type {string} */ name, /** @type {number} */ fallback) => {
        const t = found[name];
        if (t === undefined) return fallback;
        return t !== null && WHOLE_RE.test(t) ? Number(t) : NaN;
      };
      // A recipe opens the random graph of its learner's seed (0 until one is drawn).
      const each = found.random === 'each';
      if (!each && found.seed !== undefined) {
        return { error: 'The address gives "seed=" without "random=each": a seed of its own is written random=42.' };
      }
      const seed = each ? num('seed', 0) : num('random', NaN);
      const params = { seed, vertices: num('vertices', D.vertices),
        edges: num('edges', D.edges), min: D.min, max: D.max, ties: D.ties };
      if (found.weights !== undefined) {
        const m = RANGE_RE.exec(found.weights || '');
        if (!m) return { error: 'The weights of a random graph are written as a range, such as weights=1..20.' };
        params.min = Number(m[1]);
        params.max = Number(m[2]);
      }
      if (found.ties !== undefined) {
        if (found.ties !== 'on' && found.ties !== 'off') return { error: 'ties= takes on or off.' };
        params.ties = found.ties === 'on';
      }
      const c = Examples.checkParams(params);
      if (!c.ok) return { error: 'This random graph cannot be made: ' + c.error };
      return { source: { kind: 'random', params } };
    }
    if (found.input !== undefined) return { source: { kind: 'input', text: found.input } };
    return { source: { kind: 'link' } };
  }

  /**
   * Reads the query's own parts (QUERY_PARTS). Result:
   *   practice  the address asks for practice mode
   *   lesson    the address asks for the first lesson
   *   parts     every part of QUERY_PARTS given that is not a source's,
   *             by name: true for a flag, the decoded text for a value
   *   many      the parts given once a value (a set's item=), by name: the
   *             decoded texts in order
   *   source    { kind: 'example', id } | { kind: 'random', params } |
   *             { kind: 'input', text } | { kind: 'link' } (anything else:
   *             the query is a link of the program's)
   *   query     the rest of the query, for the link reader (with "?")
   *   error     a message when a part is given badly, else null
   * @param {string} search
   */
  function readQuery(search) {
    const rest = [];
    /** @type {Object<string, string | null>} */
    const found = {};
    /** @type {Object<string, string | boolean>} */
    const parts = {};
    const twice = [];
    /** @type {Object<string, string[]>} */
    const many = {};
    let graphs = 0;
    /** @type {string | null} */
    let error = null;
    for (const part of partsOf(search, '?')) {
      const eq = part.indexOf('=');
      const name = eq < 0 ? part : part.slice(0, eq);
      const known = byName.get(name);
      if (known && known.form === (eq < 0 ? 'flag' : 'value')) {
        if (known.form === 'flag') {
          parts[name] = true;
        } else if (known.many) {
          // An exercise's part given once a value: exercise.js reads them.
          const text = decode(part.slice(eq + 1));
          if (text === null) error = error || 'The address\u2019s ' + name + '= has a broken %-escape.';
          many[name] = (many[name] || []).concat([text === null ? '' : text]);
        } else if (known.source) {
          if (name in found && twice.indexOf(name) < 0) twice.push(name);
          found[name] = decode(part.slice(eq + 1));
        } else {
          const text = decode(part.slice(eq + 1));
          if (text === null) error = error || 'The address\u2019s ' + name + '= has a broken %-escape.';
          else error = error || (known.check ? known.check(text) : null);
          parts[name] = text === null ? '' : text;
        }
      } else if (part !== '') {
        if (name === 'graph' && eq >= 0) graphs++;
        rest.push(part);
      }
    }
    const out = { practice: parts.practice === true, lesson: parts.lesson === true, parts, many,
      source: /** @type {Source} */ ({ kind: 'link' }), query: '?' + rest.join('&'),
      error: /** @type {string | null} */ (null) };
    const problem = addressProblem(found, twice, graphs) || error;
    if (problem) {
      out.error = problem;
      return out;
    }
    const s = sourceOf(/** @type {Object<string, string>} */ (found));
    if (s.error) out.error = s.error;
    // sourceOf()'s refusals are sentences, never empty: without one it found the source.
    else out.source = /** @type {Source} */ (s.source);
    return out;
  }

  /**
   * A link read from the address or pasted is reopened by its graph value.
   * @param {Source} source
   * @param {any} input  what links.js or transcript.js read
   * @returns {Source}
   */
  function reopened(source, input) {
    if (source.kind !== 'link') return source;
    if (!input.ok) return source;
    return { kind: 'link', value: input.graph.value, directed: input.graph.directed };
  }

  /**
   * Everything the page opens from its address (`search` and `hash`, the
   * "?" and "#" optional). Result: { input (what links.js reads: ok,
   * graph, tree, ...), source (what reopens it, for write()), practice,
   * lesson, parts (readQuery's), title, about }.
   * @param {string} search
   * @param {string} hash
   */
  function open(search, hash) {
    const q = readQuery(search);
    if (q.error) {
      return { input: { ok: false, error: q.error, warnings: [] }, source: q.source,
        practice: q.practice, lesson: q.lesson, parts: q.parts, title: '', about: '' };
    }
    const r = Examples.resolve(q.source, q.query);
    /** @type {any} */
    let input;
    if (r.kind === 'input') {
      input = Transcript.readPasted(r.text);
      // The fragment's step still places the replay, and its tree link is
      // checked against the input's graph, as with a graph link.
      const t = Links.parseFragment(hash);
      if (input.ok) {
        input.step = t.step;
        input.warnings = input.warnings.concat(t.warnings || []);
        if (t.ok) input.tree = t.graph;
        else if (!t.empty) input.warnings.push(t.error + ' The input is drawn without a tree.');
      }
    } else {
      input = Links.readLink(r.query, hash);
    }
    // Practice starts at the first pop, whatever step the address names,
    // and without the tree link, which would tell the answers.
    if (q.practice && input.ok) {
      input.step = null;
      input.tree = null;
    }
    // The lesson walks the replay, and tells what practice asks.
    if (q.lesson && input.ok && (q.practice || input.graph.directed)) {
      input.warnings = input.warnings.concat(['The address asks for the first lesson (&lesson), ' +
        'but ' + (q.practice ? 'it also opens practice, whose answers the lesson would tell'
          : 'the graph is directed, and the lesson walks the tree builder\u2019s replay, which ' +
            'this page gives undirected graphs only') + ': the lesson is left out.']);
    }
    return { input, source: reopened(q.source, input), practice: q.practice, lesson: q.lesson,
      parts: q.parts, title: r.title, about: r.about };
  }

  /**
   * What reopens a pasted text once `input` has been read from it.
   * @param {string} text
   * @param {any} input
   * @returns {Source}
   */
  function pastedSource(text, input) {
    if (input.fromInput) return { kind: 'input', text };
    return reopened({ kind: 'link' }, input);
  }

  /**
   * The query parts of a source, without the "?".
   * @param {Source} source
   */
  function sourceQuery(source) {
    if (source.kind === 'example') return 'example=' + LinkWriter.encodeValue(source.id);
    if (source.kind === 'random') {
      const p = source.params;
      return 'random=' + p.seed + '&vertices=' + p.vertices + '&edges=' + p.edges +
        '&weights=' + p.min + '..' + p.max + '&ties=' + (p.ties ? 'on' : 'off');
    }
    if (source.kind === 'input') return 'input=' + encodeURIComponent(source.text);
    // A link written has its graph value (only a read one may lack it).
    return LinkWriter.graphQuery({ directed: !!source.directed, value: /** @type {string} */ (source.value) });
  }

  /**
   * What write() writes. `source` is what the address opens: an example,
   * a random graph, an input, or a link by its graph value ({ kind:
   * 'link', value, directed }); `tree` the tree link's reading (its
   * value); `step` the replay's (0 or none: no step); any other member is
   * a part of QUERY_PARTS by its name.
   * @typedef {{ source: Source, tree?: { value: string } | null, step?: number | null,
   *   practice?: boolean, lesson?: boolean, [part: string]: any }} Written
   */

  /**
   * The address ("?query#fragment", no "#" without a fragment) that opens
   * `a`. Only the characters that would break it are escaped, so it stays
   * readable.
   * @param {Written} a
   */
  function write(a) {
    /** @type {Array<[string, string | true]>} */
    const parts = [];
    for (const p of QUERY_PARTS) {
      const v = a[p.name];
      if (p.source || v === undefined || v === null || v === false) continue;
      for (const one of p.many && Array.isArray(v) ? v : [v]) parts.push([p.name, p.form === 'flag' ? true : String(one)]);
    }
    const fragment = withStep(a.tree ? LinkWriter.treeFragment(a.tree) : '', a.step || 0);
    return writeQuery(parts, [sourceQuery(a.source)]) + (fragment ? '#' + fragment : '');
  }

  /**
   * The query of "Link to this view" for `graph`, opened from `source`
   * (null when not known): the graph link, unless its six-digit weights
   * would lose some of the graph's exact ones; then the example, random
   * graph or input that the page opened, which carries them.
   * @param {Source | null} source
   * @param {{ value: string, directed: boolean, edges: { label: string, weight: number }[],
   *   skipped?: { label: string, weight: number }[] }} graph
   */
  function exact(source, graph) {
    const all = graph.edges.concat(graph.skipped || []);
    const loses = all.some((e) => !Object.is(Numbers.readWholeDouble(e.label), e.weight));
    if (source && source.kind !== 'link' && loses) return write({ source });
    return write({ source: { kind: 'link', value: graph.value, directed: graph.directed } });
  }

  /**
   * The fragment `hash` with its step set to `k`: other parts are kept, and
   * step 0 is written as no step at all. Returns it without the "#".
   * @param {string} hash
   * @param {number} k
   */
  function withStep(hash, k) {
    const parts = partsOf(hash, '#').filter((p) => p !== '' && p.slice(0, 5) !== 'step=');
    if (k > 0) parts.push('step=' + k);
    return parts.join('&');
  }

  /**
   * The replay's step that a fragment names, or null, as Links.parseFragment
   * reads it but without reading the tree link beside it.
   * @param {string} hash
   * @returns {number | null}
   */
  function stepOf(hash) {
    const steps = partsOf(hash, '#').filter((p) => p.slice(0, 5) === 'step=');
    return steps.length === 1 && /^\d{1,6}$/.test(steps[0].slice(5)) ? Number(steps[0].slice(5)) : null;
  }

  /**
   * The address `address` ("?query#fragment") as the page's state now has
   * it: `step` (a number) sets the fragment's step, `parts` ({ name: value })
   * sets parts of QUERY_PARTS: a flag by true or false, a value by its text,
   * or drops it by null. A part already as asked stays as written, and so
   * does everything else, parts unknown here included; a new part goes at
   * the end of the query.
   * @param {string} address
   * @param {{ step?: number, parts?: Object<string, boolean | string | null> }} changes
   */
  function follow(address, changes) {
    const h = address.indexOf('#');
    let query = partsOf(h < 0 ? address : address.slice(0, h), '?');
    let fragment = h < 0 ? '' : address.slice(h + 1);
    for (const [name, want] of Object.entries(changes.parts || {})) {
      const known = byName.get(name);
      if (!known) throw new Error('the address has no part called ' + name);
      const mine = (/** @type {string} */ p) => (known.form === 'flag' ? p === name : p.slice(0, name.length + 1) === name + '=');
      const had = query.filter(mine);
      const has = known.form === 'flag' ? had.length > 0
        : had.length === 1 ? decode(had[0].slice(name.length + 1)) : null;
      const wanted = known.form === 'flag' ? want === true : want === false ? null : want;
      if (has === wanted && had.length <= 1) continue;
      query = query.filter((p) => !mine(p));
      if (wanted === true || typeof wanted === 'string') query.push(partText(known, wanted));
    }
    if (typeof changes.step === 'number' && stepOf(fragment) !== (changes.step > 0 ? changes.step : null)) {
      fragment = withStep(fragment, changes.step);
    }
    return (query.length ? '?' + query.join('&') : '') + (fragment ? '#' + fragment : '');
  }

  /**
   * True when two fragments differ in their step only.
   * @param {string} a
   * @param {string} b
   */
  function sameButStep(a, b) {
    return withStep(a, 0) === withStep(b, 0);
  }

  return { readQuery, tokens, writeQuery, open, pastedSource, write, exact, withStep, stepOf, follow,
    sameButStep, layoutOf };
});

// @ts-check
/*
 * The class view: many results links, one a line, read into one table.
 * Each link is opened as the page would open it and its answers graded
 * again (results.js); nothing of a grade is read from the link. Beside the
 * rows come what the class has in common: the mistakes made by most
 * learners, the pops most often got wrong, links given twice, and links
 * of another exercise than the class's, told apart. The table also goes
 * out as CSV.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.ClassView) and node loads it with require().
 */
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/replay.js').Run} Run */
/** An exercise's parts of an address. @typedef {ReturnType<typeof import('../core/exercise.js').read>} ExerciseParts */
/** A pop's tries, as a record holds them. @typedef {Parameters<typeof import('./results.js').encodePops>[0][number]} PopAnswer */
/** @typedef {import('./results.js').Regrade} Regrade */
/**
 * A results link read (see readResult()), and a graph of it.
 * @typedef {{ name: string, graph: Graph, run: Run, grading: Regrade }} ClassGraph
 * @typedef {{ ok: boolean, error: string | null, learner: string, exercise: string, key: string,
 *   graphs: ClassGraph[], byGraph: GraphCounts[], right: number, ties: number, wrong: number,
 *   pops: number, percent: number, mistakes: Object<string, number>, misconceptions: string[] }} Result
 * @typedef {{ name: string, right: number, ties: number, wrong: number, pops: number }} GraphCounts
 */
/**
 * The class's table (see readClass()) and a row of it.
 * @typedef {{ n: number, line: string, result: Result, notes: string[], repeatOf: number,
 *   other: boolean }} Row
 * @typedef {{ rows: Row[], exercise: { key: string, name: string } | null,
 *   common: { kind: string, text: string, learners: number, times: number }[],
 *   hardest: { pop: number, wrong: number, of: number }[],
 *   misconceptions: { name: string, learners: number }[],
 *   counts: { links: number, read: number, refused: number, repeats: number, other: number },
 *   dropped: number }} Table
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('../core/address.js'),
      require('../core/exercise.js'), require('./practice.js'), require('./levels.js'),
      require('./misconceptions.js'), require('./results.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.ClassView = factory(root.Kruskal.Replay, root.Kruskal.Address,
      root.Kruskal.Exercise, root.Kruskal.Practice, root.Kruskal.Levels, root.Kruskal.Misconceptions,
      root.Kruskal.Results);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('../core/address.js')} */ Address,
  /** @type {typeof import('../core/exercise.js')} */ Exercise,
  /** @type {typeof import('./practice.js')} */ Practice,
  /** @type {typeof import('./levels.js')} */ Levels,
  /** @type {typeof import('./misconceptions.js')} */ Misconceptions,
  /** @type {typeof import('./results.js')} */ Results) {
  'use strict';

  // The most links one paste is read for: a class, or a few, not a school.
  const MAX_LINKS = 500;

  /*
   * The misconceptions a graded practice shows, by name: the practice's
   * diagnosis (misconceptions.js) of its first tries, as levels.js
   * re-grades them.
   */
  /**
   * @param {Graph} graph
   * @param {Run} run
   * @param {PopAnswer[]} pops
   * @param {string[]} levels
   * @returns {string[]}
   */
  function misconceptionsOf(graph, run, pops, levels) {
    const asked = levels.length > 0 ? Levels.readLevels(levels.join(',')).levels : ['pop'];
    const graded = Levels.grade(graph, run, Results.toRecords(pops), asked);
    return Misconceptions.diagnose(Misconceptions.firstTries(graded.results)).named.map((m) => m.name);
  }

  // The query of a results link, as pasted: what follows its "?" up to
  // any "#", or the line itself when it is only a query.
  /** @param {string} line */
  function queryOf(line) {
    const q = line.indexOf('?');
    let query = q < 0 ? line : line.slice(q + 1);
    const h = query.indexOf('#');
    if (h >= 0) query = query.slice(0, h);
    return query;
  }

  /*
   * One graph of an exercise, as the page opens it: { ok, error, graph,
   * run, name (what the graph is: an example's title, a seed) }.
   */
  /**
   * @param {ExerciseParts} parts
   * @returns {{ ok: false, error: string } | { ok: true, error: null, graph: Graph, run: Run,
   *   name: string }}
   */
  function openGraph(parts) {
    if (Exercise.needsSeed(parts)) {
      return { ok: false, error: 'The recipe\u2019s graph has no seed: the link was never practised on.' };
    }
    const o = Address.open(parts.rest, '');
    if (!o.input.ok) return { ok: false, error: o.input.error || 'The link names no graph.' };
    const graph = o.input.graph;
    if (graph.directed) return { ok: false, error: Practice.cannotPractiseText(graph) };
    return { ok: true, error: null, graph, run: Replay.replay(graph),
      name: parts.each ? 'seed ' + parts.seed : o.title || (graph.vertexCount + ' vertices, ' +
        graph.edges.length + ' edges') };
  }

  /*
   * Reads one results link (a line as pasted). Result:
   *   ok, error
   *   learner     the name it gives ('' when none)
   *   exercise    the exercise's title, or what the graph is
   *   key         the exercise's key (Exercise.key), the same for every
   *               learner of one exercise, whatever seed they drew
   *   graphs      per graph: { name, graph, run, grading (regrade()) }
   *   byGraph     per graph: { name, right, ties, wrong, pops }
   *   right, ties, wrong, pops   the counts over its graphs, first tries
   *   percent     100 x (right + ties) / pops, rounded (Results.setTotals)
   *   mistakes    { kind: count } (Results.MISTAKES)
   *   misconceptions  the names the diagnosis gives
   */
  /**
   * @param {string} line
   * @returns {Result}
   */
  function readResult(line) {
    /** @type {(error: string | null) => Result} */
    const none = (error) => ({ ok: false, error, learner: '', exercise: '', key: '',
      graphs: [], byGraph: [], right: 0, ties: 0, wrong: 0, pops: 0, percent: 0, mistakes: {},
      misconceptions: [] });
    const parts = Exercise.read(queryOf(line));
    if (parts.error) return none(parts.error);
    if (parts.classView) return none('This is the class view\u2019s own address, not a results link.');
    if (parts.answers === null) {
      return none('This link holds no answers: it opens the exercise, and a learner\u2019s results ' +
        'link is the one shown at the end of their practice.');
    }
    const record = Results.decode(parts.answers);
    if (!record.ok) return none(record.error);
    const many = parts.items.length > 0;
    const each = many ? parts.items.map((q, i) => Exercise.read(Exercise.itemQuery(parts, i + 1, true)))
      : [parts];
    const bad = each.find((p) => p.error);
    if (bad) return none(bad.error);
    if (record.graphs.length !== each.length) {
      return none('These answers do not match the exercise: they answer ' + record.graphs.length +
        (record.graphs.length === 1 ? ' graph' : ' graphs') + ', and the exercise has ' + each.length + '.');
    }
    const out = none(null);
    out.ok = true;
    out.learner = parts.learner;
    out.key = Exercise.key(parts, true);
    out.exercise = parts.title;
    for (let i = 0; i < each.length; i++) {
      const g = openGraph(each[i]);
      if (!g.ok) return none((many ? 'Graph ' + (i + 1) + ': ' : '') + g.error);
      const grading = Results.regrade(g.graph, g.run, record.graphs[i], true, each[i].levels);
      if (!grading.ok) return none((many ? 'Graph ' + (i + 1) + ': ' : '') + grading.error);
      out.graphs.push({ name: g.name, graph: g.graph, run: g.run, grading });
      out.byGraph.push({ name: String(g.name), right: grading.score.right, ties: grading.score.ties,
        wrong: grading.score.wrong, pops: grading.answers.length });
      const m = Results.mistakes(grading.graded);
      for (const k of Object.keys(m)) out.mistakes[k] = (out.mistakes[k] || 0) + m[k];
      for (const name of misconceptionsOf(g.graph, g.run, record.graphs[i], each[i].levels)) {
        if (out.misconceptions.indexOf(name) < 0) out.misconceptions.push(name);
      }
    }
    const totals = Results.setTotals(out.byGraph);
    out.right = totals.right;
    out.ties = totals.ties;
    out.wrong = totals.wrong;
    out.pops = totals.pops;
    out.percent = totals.percent;
    if (!out.exercise) {
      out.exercise = many ? 'a set of ' + each.length + ' graphs'
        : parts.each ? 'a random graph of one recipe' : out.graphs[0].name;
    }
    return out;
  }

  /* The mistakes of a row in words, the most frequent first. */
  /** @param {Object<string, number>} mistakes */
  function mistakesText(mistakes) {
    const kinds = Object.keys(mistakes).filter((k) => k !== 'tie')
      .sort((a, b) => mistakes[b] - mistakes[a]);
    return kinds.map((k) => Results.MISTAKES[k] + (mistakes[k] > 1 ? ' (\u00d7' + mistakes[k] + ')' : ''))
      .join('; ');
  }

  /*
   * Reads every results link of `text`, one a line (blank lines are left
   * out), into the class's table. Result:
   *   rows      per line: { n (from 1), line, result (readResult), notes
   *             (strings: a repeat, another exercise, a name given twice),
   *             repeatOf (n of the first copy, or 0), other (of another
   *             exercise) }
   *   exercise  the class's exercise: the one most links are of
   *             ({ key, name }), or null
   *   common    the mistakes of the class's links, by how many learners
   *             made each: [{ kind, text, learners, times }]
   *   hardest   the pops most often got wrong at first, when every link
   *             has the same graph: [{ pop, wrong, of }]
   *   misconceptions  [{ name, learners }]
   *   counts    { links, read, refused, repeats, other }
   *   dropped   lines past MAX_LINKS, not read
   */
  /**
   * @param {string} text
   * @returns {Table}
   */
  function readClass(text) {
    const lines = text.split(/\r\n|\r|\n/).map((l) => l.trim()).filter((l) => l !== '');
    const dropped = Math.max(0, lines.length - MAX_LINKS);
    /** @type {Map<string, number>} */
    const firstOf = new Map();
    /** @type {Map<string, number>} */
    const names = new Map();
    const rows = lines.slice(0, MAX_LINKS).map((line, i) => {
      const result = readResult(line);
      const query = queryOf(line);
      /** @type {Row} */
      const row = { n: i + 1, line, result, notes: [], repeatOf: 0, other: false };
      const first = firstOf.get(query);
      if (first !== undefined) {
        row.repeatOf = first;
        row.notes.push('the same link as row ' + row.repeatOf);
      } else {
        firstOf.set(query, row.n);
        const who = result.ok ? result.learner.toLowerCase() : '';
        if (who !== '' && names.has(who)) row.notes.push('the same name as row ' + names.get(who));
        else if (who !== '') names.set(who, row.n);
      }
      return row;
    });
    // The class's exercise: the key most (first) links share.
    /** @type {Map<string, { count: number, name: string }>} */
    const tally = new Map();
    for (const r of rows) {
      if (!r.result.ok || r.repeatOf) continue;
      const t = tally.get(r.result.key) || { count: 0, name: r.result.exercise };
      t.count++;
      tally.set(r.result.key, t);
    }
    /** @type {{ key: string, name: string, count: number } | null} */
    let exercise = null;
    for (const [k, t] of tally) if (!exercise || t.count > exercise.count) exercise = { key: k, name: t.name, count: t.count };
    for (const r of rows) {
      if (r.result.ok && exercise && r.result.key !== exercise.key) {
        r.other = true;
        r.notes.push('another exercise: ' + r.result.exercise);
      }
      if (!r.result.ok) r.notes.push('not read: ' + r.result.error);
    }
    const counted = rows.filter((r) => r.result.ok && !r.repeatOf && !r.other);
    const common = Object.keys(Results.MISTAKES).map((kind) => {
      const made = counted.filter((r) => r.result.mistakes[kind]);
      return { kind, text: Results.MISTAKES[kind], learners: made.length,
        times: made.reduce((s, r) => s + r.result.mistakes[kind], 0) };
    }).filter((c) => c.learners > 0).sort((a, b) => b.learners - a.learners || b.times - a.times);
    /** @type {Table['misconceptions']} */
    const misconceptions = [];
    for (const r of counted) {
      for (const name of r.result.misconceptions) {
        const m = misconceptions.find((x) => x.name === name);
        if (m) m.learners++;
        else misconceptions.push({ name, learners: 1 });
      }
    }
    misconceptions.sort((a, b) => b.learners - a.learners);
    // Pop by pop only when every counted link has the same graph (a
    // recipe gives each learner their own).
    /** @type {Table['hardest']} */
    const hardest = [];
    const one = counted.length > 0 && counted.every((r) => r.result.graphs.length === 1 &&
      r.result.graphs[0].graph.value === counted[0].result.graphs[0].graph.value);
    if (one) {
      const pops = counted[0].result.graphs[0].run.steps.length;
      for (let k = 0; k < pops; k++) {
        const wrong = counted.filter((r) => r.result.graphs[0].grading.answers[k].grade === 'wrong').length;
        if (wrong > 0) hardest.push({ pop: k + 1, wrong, of: counted.length });
      }
      hardest.sort((a, b) => b.wrong - a.wrong || a.pop - b.pop);
    }
    return { rows, exercise: exercise ? { key: exercise.key, name: exercise.name } : null, common,
      hardest: hardest.slice(0, 5), misconceptions,
      counts: { links: rows.length, read: rows.filter((r) => r.result.ok).length,
        refused: rows.filter((r) => !r.result.ok).length,
        repeats: rows.filter((r) => r.repeatOf).length, other: rows.filter((r) => r.other).length },
      dropped };
  }

  const COLUMNS = ['row', 'learner', 'exercise', 'graph', 'right', 'ties', 'wrong', 'pops',
    'misconceptions', 'mistakes', 'notes'];

  /* The cells of a row of the table, as text, in COLUMNS' order. */
  /**
   * @param {Row} row
   * @returns {string[]}
   */
  function rowCells(row) {
    const r = row.result;
    if (!r.ok) return [String(row.n), '', '', '', '', '', '', '', '', '', row.notes.join('; ')];
    return [String(row.n), r.learner || '(no name)', r.exercise,
      r.graphs.map((g) => g.name).join(', '), String(r.right), String(r.ties), String(r.wrong),
      String(r.pops), r.misconceptions.join('; '), mistakesText(r.mistakes), row.notes.join('; ')];
  }

  /*
   * A CSV field: quoted when it holds a comma, a quote, a line break or
   * white space at an end, with its quotes doubled. A text that a
   * spreadsheet would run as a formula (one that starts with =, +, -, @,
   * a tab or a carriage return) gets a leading apostrophe, which keeps it
   * text.
   */
  /**
   * @param {string} text
   * @param {boolean} isText
   */
  function csvField(text, isText) {
    let t = String(text);
    if (isText && /^[=+\-@\t\r]/.test(t)) t = '\'' + t;
    return /[",\r\n]|^\s|\s$/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
  }

  const NUMBER_COLUMNS = new Set(['row', 'right', 'ties', 'wrong', 'pops']);

  /** @type {('right' | 'ties' | 'wrong' | 'pops')[]} */
  const GRAPH_COUNTS = ['right', 'ties', 'wrong', 'pops'];

  /**
   * The most graphs a row of the table has, when some row is of a set; else 0.
   * @param {Table} table
   */
  function setWidth(table) {
    const most = table.rows.reduce((m, r) => Math.max(m, r.result.ok ? r.result.byGraph.length : 0), 0);
    return most > 1 ? most : 0;
  }

  /**
   * The CSV's columns: COLUMNS, then, when the table holds a set's links,
   * each graph's counts ("graph 1 right", ..., "graph 1 pops", "graph 2
   * right", ...) up to the largest set's graphs, so that a spreadsheet
   * sorts and sums them as numbers.
   * @param {Table} table
   */
  function csvColumns(table) {
    const out = COLUMNS.slice();
    for (let g = 1; g <= setWidth(table); g++) for (const c of GRAPH_COUNTS) out.push('graph ' + g + ' ' + c);
    return out;
  }

  /* The table as CSV: one header row, one row per link, CRLF line ends. */
  /** @param {Table} table */
  function csv(table) {
    const width = setWidth(table);
    const lines = [csvColumns(table).join(',')];
    for (const row of table.rows) {
      const cells = rowCells(row).map((c, i) => csvField(c, !NUMBER_COLUMNS.has(COLUMNS[i])));
      const byGraph = row.result.ok ? row.result.byGraph : [];
      for (let g = 0; g < width; g++) {
        for (const c of GRAPH_COUNTS) cells.push(g < byGraph.length ? String(byGraph[g][c]) : '');
      }
      lines.push(cells.join(','));
    }
    return lines.join('\r\n') + '\r\n';
  }

  /**
   * A set's row, graph by graph, for the table to show on demand: one line
   * a graph ("Graph 2, A forest: 3 right, 0 ties, 1 wrong of 4"); none for
   * a link of one graph or one not read.
   * @param {{ result: Result }} row
   */
  function graphLines(row) {
    const r = row.result;
    if (!r.ok || r.byGraph.length < 2) return [];
    return r.byGraph.map((g, i) => 'Graph ' + (i + 1) + ', ' + g.name + ': ' + Results.countsText(g));
  }

  /**
   * The summary of a set's graphs, where the table shows them on demand.
   * @param {{ result: Result }} row
   */
  function graphsText(row) {
    return row.result.byGraph.length + ' graphs, ' + row.result.percent + '%';
  }

  /* The line above the table: how many links were read, and what was set aside. */
  /** @param {Table} table */
  function summaryText(table) {
    const c = table.counts;
    if (c.links === 0) return 'No links to read: paste the learners\u2019 results links, one a line.';
    const parts = [c.read + ' of ' + c.links + (c.links === 1 ? ' link' : ' links') + ' read'];
    if (c.refused > 0) parts.push(c.refused + ' not read (see their notes)');
    if (c.repeats > 0) parts.push(c.repeats + ' given twice');
    if (c.other > 0) parts.push(c.other + ' of another exercise');
    return parts.join(', ') + '.' + (table.exercise ? ' The class\u2019s exercise: ' + table.exercise.name + '.' : '') +
      (table.dropped > 0 ? ' Only the first ' + MAX_LINKS + ' lines are read; ' + table.dropped + ' more are not.' : '');
  }

  /* The common mistakes, as lines. */
  /**
   * @param {Table} table
   * @returns {string[]}
   */
  function commonTexts(table) {
    const counted = table.rows.filter((r) => r.result.ok && !r.repeatOf && !r.other).length;
    const of = (/** @type {number} */ n) => n + ' of ' + counted + (counted === 1 ? ' learner' : ' learners');
    const out = table.misconceptions.map((m) => of(m.learners) + ': ' + m.name);
    for (const c of table.common) {
      out.push(of(c.learners) + ' ' + c.text + (c.times > c.learners ? ' (' + c.times + ' times in all)' : '') + '.');
    }
    for (const h of table.hardest) out.push('Pop ' + h.pop + ': ' + h.wrong + ' of ' + h.of + ' wrong at the first try.');
    return out;
  }

  return { MAX_LINKS, COLUMNS, readResult, readClass, rowCells, csvField, csv, graphLines,
    graphsText, summaryText, commonTexts };
});

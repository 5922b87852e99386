// @ts-check
/*
 * A learner's answers as a record that travels in an address, and the
 * practice they show, graded again.
 *
 * The record holds what the learner said and nothing the page worked out:
 * for each graph, for each pop, each try in order, as the level it
 * answers and its payload. At the pop level (the page's practice: which
 * edge the heap gives next, taken or skipped) a try is the edge's place in
 * the link and the call. Written out:
 *
 *   1~p3t_p2s.p0t_p1t~p0s_...
 *   ^ version, then one group per graph (~), one per pop (_), one per try (.)
 *
 * so "p2s.p0t" is a pop first answered with edge #3 (index 2) skipped, then,
 * on a second try, edge #1 taken. The other levels of practice (levels.js)
 * write their tries in the same groups, in the order they are asked: the
 * build level's the edge's index ("b4"), and those of the sift, the lookups
 * and the merge their question's part and the value answered ("far-2": the
 * root of the first end is 2; "mk-3", "mz-4": the root kept, the size;
 * "sm1-2", "sl-5": the sift's first move, where the held entry lands). A try that is not a pop's last was wrong
 * (the page moves on at a right answer or a tie); a pop whose last try is
 * wrong is one where the learner asked to be shown the answer.
 *
 * The grades come from practice.js, from the graph and these answers
 * alone, so that a record changed by hand is graded as it now stands; one
 * that no practice could have made (an edge not in the heap, a try after a
 * right answer, too few or too many pops) is refused, with what does not
 * match.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Results) and node loads it with require().
 */
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('./levels.js').AnswerRecord} AnswerRecord */
/** @typedef {import('./levels.js').Question} Question */
/** @typedef {import('./levels.js').Regraded} Regraded */
/** A pop's grade by practice.js. @typedef {ReturnType<typeof import('./practice.js').grade>} PopGrade */
/** A pop's first try, and the grade of its last when there were more. @typedef {PopGrade & { later?: string }} FirstTry */
/**
 * What regrade() gives (see there).
 * @typedef {{ ok: boolean, error: string | null,
 *   graded: { tries: { edge: Edge, call: string, r: PopGrade }[] }[],
 *   answers: (FirstTry | Regraded)[], open: boolean, history: { text: string, grade: string }[],
 *   score: ReturnType<typeof import('./practice.js').score> }} Regrade
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('./practice.js'),
      require('./levels.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Results = factory(root.Kruskal.Replay, root.Kruskal.Practice, root.Kruskal.Levels);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('./practice.js')} */ Practice,
  /** @type {typeof import('./levels.js')} */ Levels) {
  'use strict';

  const VERSION = 1;

  /*
   * The levels a try can answer, by the code that starts it in the record.
   * A level's payload is its own: the pop level's is the edge's index in
   * the link and 't' or 's'.
   */
  /** @type {Readonly<Record<string, string>>} */
  const LEVEL_CODES = Object.freeze({ pop: 'p', build: 'b', sift: 's', find: 'f', merge: 'm' });
  /** @type {Readonly<Record<string, string>>} */
  const LEVEL_OF = Object.freeze({ p: 'pop', b: 'build', s: 'sift', f: 'find', m: 'merge' });
  /** @type {Readonly<Record<string, string>>} */
  const PART_CODES = Object.freeze({ 'a-root': 'ar', 'a-pointer': 'ap', 'b-root': 'br',
    'b-pointer': 'bp', keep: 'k', size: 'z', land: 'l' });
  /** @type {Readonly<Record<string, string>>} */
  const PART_OF = Object.freeze({ ar: 'a-root', ap: 'a-pointer', br: 'b-root', bp: 'b-pointer',
    k: 'keep', z: 'size', l: 'land' });
  /** @type {Readonly<Record<string, 'taken' | 'skipped'>>} */
  const CALLS = Object.freeze({ t: 'taken', s: 'skipped' });

  /**
   * A try: at the pop level an edge and a call, at the build level an
   * edge, at the others a question's part and a value.
   * @typedef {{ level: string, edge?: number, call?: 'taken' | 'skipped', part?: string,
   *   value?: number }} Try
   */
  /** @typedef {{ tries: Try[] }} PopAnswer */

  /** @param {string} part */
  function partCode(part) {
    return /^move\d+$/.test(part) ? 'm' + part.slice(4) : PART_CODES[part];
  }

  /** @param {string} code */
  function partOf(code) {
    return /^m\d+$/.test(code) ? 'move' + code.slice(1) : PART_OF[code];
  }

  const MARKS = Object.freeze({ right: '\u2713', tie: '\u2248', wrong: '\u2717' });

  /** @param {Try} t */
  function tryText(t) {
    if (t.level === 'pop') return 'p' + t.edge + String(t.call).charAt(0);
    if (t.level === 'build') return 'b' + t.edge;
    // A try at the other levels has its question's part.
    return LEVEL_CODES[t.level] + partCode(/** @type {string} */ (t.part)) + '-' + t.value;
  }

  /** The record of one graph's pops. @param {PopAnswer[]} pops */
  function encodePops(pops) {
    return pops.map((p) => p.tries.map(tryText).join('.')).join('_');
  }

  /** The record of every graph's pops, versioned. @param {PopAnswer[][]} graphs */
  function encode(graphs) {
    return [String(VERSION)].concat(graphs.map(encodePops)).join('~');
  }

  /** @param {string} error */
  function fail(error) {
    return { ok: false, error, pops: /** @type {PopAnswer[]} */ ([]) };
  }

  /**
   * @param {string} text
   * @param {string} which
   * @returns {{ ok: boolean, error: string | null, pops: PopAnswer[] }}
   */
  function decodePops(text, which) {
    if (text === '') return { ok: true, error: null, pops: [] };
    const pops = [];
    const groups = text.split('_');
    for (let k = 0; k < groups.length; k++) {
      /** @type {Try[]} */
      const tries = [];
      for (const t of groups[k].split('.')) {
        const m = /^([a-z]+?)(?:([a-z]+\d*)-)?(\d{1,5})([a-z]?)$/.exec(t);
        const not = () => fail('The answers' + which + ' to pop ' + (k + 1) + ' read "' + t.slice(0, 20) + '", which is not an answer.');
        if (!m) return not();
        const level = LEVEL_OF[m[1]];
        if (!level) return fail('The answers' + which + ' hold an answer of a level this page does not know ("' + m[1] + '"): a newer page may have written them.');
        const part = m[2] === undefined ? '' : partOf(m[2]);
        if (level === 'pop') {
          if (part !== '') return not();
          if (!CALLS[m[4]]) return fail('The answers' + which + ' to pop ' + (k + 1) + ' say "' + m[4] + '", which is neither taken (t) nor skipped (s).');
          tries.push({ level, edge: Number(m[3]), call: CALLS[m[4]] });
        } else if (level === 'build') {
          if (part !== '' || m[4] !== '') return not();
          tries.push({ level, edge: Number(m[3]) });
        } else {
          if (!part || m[4] !== '') return not();
          tries.push({ level, part, value: Number(m[3]) });
        }
      }
      pops.push({ tries });
    }
    return { ok: true, error: null, pops };
  }

  /**
   * Reads a record written by encode(): { ok, error, graphs }.
   * @param {string} text
   */
  function decode(text) {
    const parts = text.split('~');
    const version = parts[0];
    const none = (/** @type {string | null} */ error) => ({ ok: false, error, graphs: /** @type {PopAnswer[][]} */ ([]) });
    if (!/^\d+$/.test(version)) return none('The answers do not start with their version, so this page cannot read them.');
    if (Number(version) !== VERSION) {
      return none('The answers are written in version ' + version + ' of the record; this page reads ' +
        'version ' + VERSION + '. A newer page may have written them.');
    }
    const graphs = [];
    for (let g = 1; g < parts.length; g++) {
      const which = parts.length > 2 ? ' for graph ' + g : '';
      const r = decodePops(parts[g], which);
      if (!r.ok) return none(r.error);
      graphs.push(r.pops);
    }
    return { ok: true, error: null, graphs };
  }

  /*
   * The line of the list of answers for one try: its mark, the edge and
   * call, the grade's name, which try it was, and what the heap gave once
   * it is no longer a question (`answered`).
   */
  /**
   * @param {Graph} graph
   * @param {PopGrade} r
   * @param {Edge} e
   * @param {string} call
   * @param {number} tries
   * @param {boolean} answered
   */
  function historyText(graph, r, e, call, tries, answered) {
    return MARKS[r.grade] + ' ' + Practice.edgeName(graph, e) + ' ' + call + ' \u2014 ' +
      Practice.GRADE_NAMES[r.grade] + (tries > 1 ? ' (try ' + tries + ')' : '') + (answered
      ? '; the heap gave ' + Practice.edgeName(graph, r.program.edge) + ', ' +
        Replay.verdictText(r.program)
      : '');
  }

  /*
   * Grades `pops` again on `graph` and its replay `run`. With `finished`,
   * every pop of the run must be answered, each to its end (as a results
   * link is); without, the last pop may still wait for another try (as a
   * practice under way is). Result:
   *   ok, error      error says what does not match, when not ok
   *   graded         per pop: { tries: [{ edge, call, r }] } (r: the grade
   *                  from practice.js)
   *   answers        the first try's grades, as the practice counts them
   *                  (later: the last try's grade, when there were more)
   *   open           the last pop waits for another try
   *   history        the list of answers' lines: { text, grade }
   *   score          practice.js's score() of answers
   */
  /**
   * @param {Graph} graph
   * @param {Run} run
   * @param {PopAnswer[]} pops
   * @param {boolean} finished
   * @param {string[] | null} [levels]
   * @returns {Regrade}
   */
  function regrade(graph, run, pops, finished, levels) {
    /** @type {(error: string) => Regrade} */
    const refuse = (error) => ({ ok: false, error: 'These answers do not match the exercise: ' + error,
      graded: [], answers: [], open: false, history: [], score: Practice.score([]) });
    const asked = levels && levels.length > 0 ? Levels.readLevels(levels.join(',')).levels : ['pop'];
    if (asked.join() !== 'pop' || pops.some((p) => p.tries.some((t) => t.level !== 'pop'))) {
      return regradeLevels(graph, run, pops, finished, asked, refuse);
    }
    const total = run.steps.length;
    if (pops.length > total) {
      return refuse('they answer ' + pops.length + ' pops, and the heap gives ' + total + '.');
    }
    if (finished && pops.length < total) {
      return refuse('they answer ' + pops.length + ' of the ' + total + ' pops, and a finished practice answers each.');
    }
    /** @type {Regrade['graded']} */
    const graded = [];
    /** @type {FirstTry[]} */
    const answers = [];
    /** @type {Regrade['history']} */
    const history = [];
    let open = false;
    for (let k = 0; k < pops.length; k++) {
      const tries = pops[k].tries;
      if (tries.length === 0) return refuse('pop ' + (k + 1) + ' has no answer.');
      const done = [];
      for (let i = 0; i < tries.length; i++) {
        const t = tries[i];
        if (t.level !== 'pop') return refuse('pop ' + (k + 1) + ' holds an answer of the level "' + t.level + '".');
        // A try at the pop level has its edge and its call (decodePops() reads both).
        const edge = /** @type {number} */ (t.edge);
        const call = /** @type {'taken' | 'skipped'} */ (t.call);
        const e = graph.edges.find((x) => x.index === edge);
        if (!e) return refuse('pop ' + (k + 1) + ' names edge #' + (edge + 1) + ', which the graph does not have.');
        const ok = Practice.pickable(run, k, e);
        if (!ok.ok) return refuse('pop ' + (k + 1) + ' names ' + Practice.edgeName(graph, e) + ', which is not in the heap then.');
        const r = Practice.grade(graph, run, k, e, call);
        const last = i === tries.length - 1;
        if (!last && r.grade !== 'wrong') {
          return refuse('pop ' + (k + 1) + ' goes on after ' + (r.grade === 'tie' ? 'a tie' : 'a right answer') +
            ', and a practice moves on there.');
        }
        done.push({ edge: e, call, r });
        const waits = last && k === pops.length - 1 && r.grade === 'wrong' && !finished;
        history.push({ text: historyText(graph, r, e, call, i + 1, last && !waits), grade: r.grade });
        if (waits) open = true;
      }
      /** @type {FirstTry} */
      const first = Object.assign({}, done[0].r);
      if (done.length > 1) first.later = done[done.length - 1].r.grade;
      answers.push(first);
      graded.push({ tries: done });
    }
    return { ok: true, error: null, graded, answers, open, history, score: Practice.score(answers) };
  }

  /*
   * The tries of `pops` as levels.js's answer records: { level, pop, part,
   * answer }, in order.
   */
  /**
   * @param {PopAnswer[]} pops
   * @returns {AnswerRecord[]}
   */
  function toRecords(pops) {
    /** @type {AnswerRecord[]} */
    const out = [];
    pops.forEach((p, k) => {
      for (const t of p.tries) {
        // A try holds the payload of its level (see Try), as decodePops() reads it.
        const edge = /** @type {number} */ (t.edge);
        out.push({ level: t.level, pop: k, part: t.part || '', answer: t.level === 'pop'
          ? { edge, call: /** @type {string} */ (t.call) } : t.level === 'build' ? edge
            : /** @type {number} */ (t.value) });
      }
    });
    return out;
  }

  /*
   * levels.js's answer records (in the order given, pop by pop) as the
   * tries of each pop, for `pops` pops: toRecords() the other way round.
   */
  /**
   * @param {AnswerRecord[]} records
   * @returns {PopAnswer[]}
   */
  function fromRecords(records) {
    /** @type {PopAnswer[]} */
    const pops = [];
    for (const r of records) {
      while (pops.length <= r.pop) pops.push({ tries: [] });
      // A record's answer is its level's (see levels.js): an edge and a call at
      // the pop level, a number at the others.
      const a = r.answer;
      const pick = /** @type {{ edge: number, call: 'taken' | 'skipped' }} */ (a);
      const n = /** @type {number} */ (a);
      pops[r.pop].tries.push(r.level === 'pop' ? { level: 'pop', edge: pick.edge, call: pick.call }
        : r.level === 'build' ? { level: 'build', edge: n } : { level: r.level, part: r.part, value: n });
    }
    return pops;
  }

  /** @type {Readonly<Record<string, string>>} */
  const LEVEL_TITLES = Object.freeze({ pop: 'the next pop', build: 'the tree\u2019s next edge',
    sift: 'the sift', find: 'the lookup', merge: 'the merge' });

  // The line of the list of answers for a try at any level.
  /**
   * @param {Graph} graph
   * @param {Question} q
   * @param {Try} t
   * @param {'right' | 'tie' | 'wrong'} grade
   * @param {number} tries
   */
  function levelLine(graph, q, t, grade, tries) {
    const edge = (/** @type {number | undefined} */ i) => {
      const e = graph.edges.find((x) => x.index === i);
      return e ? Practice.edgeName(graph, e) : 'edge #' + (/** @type {number} */ (i) + 1);
    };
    const said = t.level === 'pop' ? edge(t.edge) + ' ' + t.call : t.level === 'build' ? edge(t.edge)
      : (t.part ? t.part + ' ' : '') + t.value;
    return MARKS[grade] + ' Pop ' + (q.pop + 1) + ', ' + LEVEL_TITLES[q.level] + ': ' + said + ' \u2014 ' +
      Practice.GRADE_NAMES[grade] + (tries > 1 ? ' (try ' + tries + ')' : '');
  }

  /*
   * regrade() for a practice at levels other than the pop level alone:
   * each try graded by levels.js against the question it answers, which
   * must be one of the levels asked, at its pop, in the order asked.
   */
  /**
   * @param {Graph} graph
   * @param {Run} run
   * @param {PopAnswer[]} pops
   * @param {boolean} finished
   * @param {string[]} asked
   * @param {(error: string) => Regrade} refuse
   * @returns {Regrade}
   */
  function regradeLevels(graph, run, pops, finished, asked, refuse) {
    const questions = Levels.questions(graph, run, asked);
    if (pops.length > run.steps.length) {
      return refuse('they answer ' + pops.length + ' pops, and the heap gives ' + run.steps.length + '.');
    }
    const records = toRecords(pops);
    const tries = pops.flatMap((p) => p.tries);
    const graded = Levels.grade(graph, run, records, asked);
    /** @type {Regrade['history']} */
    const history = [];
    /** @type {Map<string, string>} */
    const lastGrade = new Map();
    let next = 0;
    for (let i = 0; i < graded.results.length; i++) {
      const r = graded.results[i];
      const q = r.question;
      if (!q) {
        return refuse('pop ' + (records[i].pop + 1) + ' holds an answer to a question the exercise does not ask.');
      }
      if (r.first) {
        if (!questions[next] || questions[next].id !== q.id) return refuse('pop ' + (q.pop + 1) + ' answers its questions out of their order.');
        next++;
      } else if (lastGrade.get(q.id) !== 'wrong') {
        return refuse('pop ' + (q.pop + 1) + ' goes on after a right answer, and a practice moves on there.');
      }
      lastGrade.set(q.id, r.grade);
      const n = records.slice(0, i + 1).filter((x) => x.level === q.level && x.pop === q.pop && x.part === q.part).length;
      history.push({ text: levelLine(graph, q, tries[i], r.grade, n), grade: r.grade });
    }
    if (finished && next < questions.length) {
      return refuse('they answer ' + next + ' of the ' + questions.length + ' questions, and a finished practice answers each.');
    }
    const s = graded.score;
    return { ok: true, error: null, graded: [], answers: graded.results.filter((r) => r.first),
      open: !finished && lastGrade.size > 0 && Array.from(lastGrade.values()).pop() === 'wrong', history,
      score: { right: s.right, ties: s.ties, wrong: s.wrong, answered: s.answered, mended: s.mended } };
  }

  /*
   * The mistakes of a graded practice, by kind, on first tries: a heavier
   * edge picked while a lighter one was queued, an edge taken that closes
   * a cycle, one skipped that closes none; and the ties (not a mistake,
   * but the heap's order among equals). { kind: count }.
   */
  /** @type {Readonly<Record<string, string>>} */
  const MISTAKES = Object.freeze({
    heavier: 'picked an edge while a lighter one was still in the heap',
    'took-cycle': 'took an edge that closes a cycle',
    'skipped-join': 'skipped an edge that joins two groups',
    tie: 'gave another edge of the same weight than the heap gives (a tie)'
  });

  /**
   * @param {Regrade['graded']} graded
   * @returns {Object<string, number>}
   */
  function mistakes(graded) {
    /** @type {Object<string, number>} */
    const counts = {};
    const add = (/** @type {string} */ k) => { counts[k] = (counts[k] || 0) + 1; };
    for (const p of graded) {
      const r = p.tries[0].r;
      if (r.edge === 'wrong') add('heavier');
      if (!r.callRight) add(r.closes ? 'took-cycle' : 'skipped-join');
      if (r.grade === 'tie') add('tie');
    }
    return counts;
  }

  /*
   * What the page says of a results link it shows: whose account it is,
   * and that it is only that; or, when it does not match (`error`), why it
   * is not graded.
   */
  /**
   * @param {string} learner
   * @param {string | null} error
   */
  function accountText(learner, error) {
    const whose = learner ? learner + '\u2019s' : 'a learner\u2019s';
    if (error) return 'This link holds ' + whose + ' answers, and they cannot be graded: ' + error;
    return 'A results link: ' + whose + ' own account of their answers, graded again on this page ' +
      'from the graph and the answers. The link does not prove who gave them.';
  }

  /* The sentence beside the results link at the end of a practice. */
  /** @param {boolean} shown */
  function shareText(shown) {
    return shown
      ? ' holds the exercise, the learner\u2019s name and their answers, as they gave them.'
      : ' holds this exercise, your name if you give it, and your answers: send it to your teacher. ' +
        'Whoever opens it sees this practice, graded again from your answers. It is your own ' +
        'account of your answers, not a proof of who gave them.';
  }

  /* The link to the next graph of a set. */
  /**
   * @param {number} at
   * @param {number} count
   * @param {boolean} shown
   */
  function nextText(at, count, shown) {
    return (shown ? 'Their answers to graph ' : 'On to graph ') + (at + 1) + ' of ' + count;
  }

  /**
   * A set's score over its graphs: `byGraph` holds each graph's counts of
   * first tries ({ right, ties, wrong, pops }, pops being the questions it
   * asked); the totals add them up, and `percent` is the share answered
   * right or with a tie, as a whole per cent (100 with nothing asked),
   * the figure a course's package reports.
   * @param {{ right: number, ties: number, wrong: number, pops: number }[]} byGraph
   */
  function setTotals(byGraph) {
    const t = { right: 0, ties: 0, wrong: 0, pops: 0, graphs: byGraph.length, percent: 100 };
    for (const g of byGraph) {
      t.right += g.right;
      t.ties += g.ties;
      t.wrong += g.wrong;
      t.pops += g.pops;
    }
    if (t.pops > 0) t.percent = Math.round(100 * (t.right + t.ties) / t.pops);
    return t;
  }

  const plural = (/** @type {number} */ n, /** @type {string} */ one, /** @type {string} */ many) => n + ' ' + (n === 1 ? one : many);

  /**
   * A graph's counts, or a set's, in words: "4 right, 1 tie, 0 wrong of 5".
   * @param {{ right: number, ties: number, wrong: number, pops: number }} c
   */
  function countsText(c) {
    return c.right + ' right, ' + plural(c.ties, 'tie', 'ties') + ', ' + c.wrong + ' wrong of ' + c.pops;
  }

  /**
   * The rows of a set's score table: one per graph (its number, what it
   * is, its counts), then the whole set's ("all"). Each row is its cells
   * as text: [graph, what, right, ties, wrong, pops].
   * @param {{ name: string, right: number, ties: number, wrong: number, pops: number }[]} byGraph
   */
  function setRows(byGraph) {
    const cells = (/** @type {string} */ head, /** @type {string} */ name,
      /** @type {{ right: number, ties: number, wrong: number, pops: number }} */ c) => [head, name, String(c.right), String(c.ties), String(c.wrong), String(c.pops)];
    const rows = byGraph.map((g, i) => cells(String(i + 1), g.name, g));
    rows.push(cells('all', plural(byGraph.length, 'graph', 'graphs'), setTotals(byGraph)));
    return rows;
  }

  /**
   * What the page says when a set's results link does not grade as a whole.
   * @param {string | null} error
   */
  function setRefusedText(error) {
    return 'The whole set cannot be scored: ' + error;
  }

  /**
   * The sentence under a set's score table.
   * @param {{ right: number, ties: number, wrong: number, pops: number }[]} byGraph
   */
  function setText(byGraph) {
    const t = setTotals(byGraph);
    return 'The whole set, ' + plural(t.graphs, 'graph', 'graphs') + ': ' + countsText(t) + ' questions; ' +
      t.percent + '% right or a tie at the first try.';
  }

  /* What a practice says when it comes back after a reload. */
  const COME_BACK = 'Back where you were: your answers so far are kept in this browser.';
  const STARTED_AGAIN = 'Started again from the first pop.';

  return { VERSION, accountText, shareText, nextText, COME_BACK, STARTED_AGAIN, MARKS, MISTAKES, encode,
    encodePops, decode, decodePops, historyText, regrade, mistakes, toRecords,
    fromRecords, setTotals, countsText, setRows, setText, setRefusedText };
});

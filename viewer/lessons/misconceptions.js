// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/** @typedef {import('./levels.js').Question} Question */
/** @typedef {import('./levels.js').PopQuestion} PopQuestion */
/** @typedef {import('./levels.js').BuildQuestion} BuildQuestion */
/** @typedef {import('./levels.js').SiftQuestion} SiftQuestion */
/** @typedef {import('./levels.js').FindQuestion} FindQuestion */
/** @typedef {import('./levels.js').MergeQuestion} MergeQuestion */
/** @typedef {import('./levels.js').Answer} Answer */
/** @typedef {import('./levels.js').PopAnswer} PopAnswer */
/** @typedef {import('./levels.js').Grade} Grade */
/** @typedef {import('./levels.js').Regraded} Regraded */
/**
 * A rule (see below): what it judges of an answer, and how a learner who
 * follows it answers.
 * @typedef {{ name: string, about: string, levels: string[],
 *   judge: (q: Question, given: Answer | null | undefined) => 'no say' | 'other' | 'fits',
 *   answer: (q: Question, pick: (n: number) => number) => Answer | null }} Rule
 */
/** A question's first try. @typedef {{ question: Question, answer: Answer, grade: Grade }} Try */
/**
 * A rule the first tries show, and what diagnose() finds.
 * @typedef {{ name: string, about: string, pop: number, fits: number, chances: number }} Named
 * @typedef {{ named: Named[], wrong: number, unexplained: number }} Diagnosis
 */
/*
 * The mistakes behind wrong answers: each misconception is a rule a
 * learner may follow instead of the program's, written as a pure function
 * of a question (levels.js) and the learner's answer.
 *
 * A rule judges one question and one answer:
 *   'no say'  the rule does not speak to this question, or would answer it
 *             as the program does (an answer by the rule would be right)
 *   'other'   the rule would answer it wrongly, and the learner did not
 *             answer as the rule would
 *   'fits'    the rule would answer it wrongly, and the learner did
 * and answer(q, pick) is the answer of a learner who follows the rule
 * (pick chooses among the rule's equal answers), or null where it has no
 * say: a learner who follows one rule and is otherwise right answers those
 * questions as the program does.
 *
 * diagnose(questions, answers) names a rule when the first tries show it:
 *   - at least two wrong answers fit it (FITS_NEEDED), and
 *   - the learner followed it at three in four or more of the questions
 *     where it would have been wrong (CONSISTENCY): a guess fits a rule now
 *     and then, a learner who holds the rule follows it each time; and
 *   - the answers are not mostly guesses: the wrong answers that no rule so
 *     named explains are no more than those it explains.
 * Two rules may both be named when they explain the same answers. A
 * practice with every answer right names nothing.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Misconceptions) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./levels.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Misconceptions = factory(root.Kruskal.Levels);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./levels.js')} */ Levels) {
  'use strict';
  const FITS_NEEDED = 2;
  const CONSISTENCY = 3 / 4;
  const SLIPS = 1 / 4;

  /** @param {number} w */
  function isNumber(w) {
    return w === w;
  }

  // The queued edges a rule for picking edges chooses from: every queued
  // edge at the pop level, and at the build level those that close no
  // cycle (a learner who builds a tree does not knowingly close one).
  /**
   * @param {PopQuestion | BuildQuestion} q
   * @returns {Edge[]}
   */
  function pool(q) {
    const f = q.facts;
    return q.level === 'pop' ? f.queued : f.queued.filter((e) => !Levels.closesCycle(f.rootOf, e));
  }

  /** @param {Edge[]} edges */
  function lightest(edges) {
    const ws = edges.map((e) => e.weight).filter(isNumber);
    if (ws.length === 0) return [];
    const w = Math.min.apply(null, ws);
    return edges.filter((e) => e.weight === w);
  }

  /** @param {Edge[]} edges */
  function heaviest(edges) {
    const ws = edges.map((e) => e.weight).filter(isNumber);
    if (ws.length === 0) return [];
    const w = Math.max.apply(null, ws);
    return edges.filter((e) => e.weight === w);
  }

  /**
   * A rule that picks edges (at the pop and build levels): `choose(q)`
   * gives the edges it would pick. It has a say only where every one of
   * them is a wrong pick: none weighs what the program's does.
   * @param {string} name
   * @param {string} about
   * @param {(q: PopQuestion | BuildQuestion) => Edge[]} choose
   * @returns {Rule}
   */
  function edgeRule(name, about, choose) {
    const says = (/** @type {Question} */ q) => {
      if (q.level !== 'pop' && q.level !== 'build') return null;
      const set = choose(q);
      if (set.length === 0 || set.some((e) => e.weight === q.facts.top.weight)) return null;
      // A rule that would pick half the edges on offer or more tells
      // little: a guess would fit it as often as not.
      if (set.length * 2 > q.facts.queued.length) return null;
      return set;
    };
    return {
      name, about, levels: ['pop', 'build'],
      judge(q, given) {
        const set = says(q);
        if (!set || given === null || given === undefined) return 'no say';
        // An answer at the pop level is an edge and a call, at the build level an edge.
        const edge = q.level === 'pop' ? /** @type {PopAnswer} */ (given).edge : given;
        return set.some((e) => e.index === edge) ? 'fits' : 'other';
      },
      answer(q, pick) {
        const set = says(q);
        if (!set) return null;
        const e = set[pick(set.length)];
        if (q.level === 'build') return e.index;
        // The rule has a say at the pop and build levels only.
        const f = /** @type {PopQuestion} */ (q).facts;
        return { edge: e.index, call: Levels.closesCycle(f.rootOf, e) ? 'skipped' : 'taken' };
      }
    };
  }

  /**
   * A rule for the call at the pop level: on a picked edge that closes a
   * cycle (`cycle` true) or not, it says `call`.
   * @param {string} name
   * @param {string} about
   * @param {boolean} cycle
   * @param {string} call
   * @returns {Rule}
   */
  function callRule(name, about, cycle, call) {
    const picked = (/** @type {PopQuestion} */ q, /** @type {PopAnswer} */ given) =>
      q.facts.queued.find((e) => e.index === given.edge) || null;
    return {
      name, about, levels: ['pop'],
      judge(q, given) {
        if (q.level !== 'pop' || !given) return 'no say';
        // An answer at the pop level is an edge and a call.
        const g = /** @type {PopAnswer} */ (given);
        const e = picked(q, g);
        if (!e || Levels.closesCycle(q.facts.rootOf, e) !== cycle) return 'no say';
        return g.call === call ? 'fits' : 'other';
      },
      answer(q) {
        if (q.level !== 'pop') return null;
        const top = q.facts.top;
        return Levels.closesCycle(q.facts.rootOf, top) === cycle ? { edge: top.index, call } : null;
      }
    };
  }

  /**
   * A rule with one answer of its own (`own(q)`, or null where it has no
   * say) for questions of `level` whose part passes `part`.
   * @template {SiftQuestion | FindQuestion | MergeQuestion} Q
   * @param {string} name
   * @param {string} about
   * @param {Q['level']} level
   * @param {(part: string) => boolean} part
   * @param {(q: Q) => number | null} own
   * @returns {Rule}
   */
  function valueRule(name, about, level, part, own) {
    const says = (/** @type {Question} */ q) => {
      if (q.level !== level || !part(q.part)) return null;
      // A question of Q's level is a Q.
      const v = own(/** @type {Q} */ (q));
      return v === null || v === q.right ? null : v;
    };
    return {
      name, about, levels: [level],
      judge(q, given) {
        const v = says(q);
        if (v === null) return 'no say';
        return given === v ? 'fits' : 'other';
      },
      answer(q) {
        return says(q);
      }
    };
  }

  const RULES = Object.freeze([
    edgeRule('Prim\u2019s rule',
      'You took the lightest edge that touches the tree grown so far, as Prim\u2019s method does; ' +
      'Kruskal\u2019s method takes the lightest edge of the whole graph that closes no cycle, ' +
      'wherever it lies.',
      (q) => {
        const f = q.facts;
        if (f.grown < 0) return [];
        return lightest(f.queued.filter((e) =>
          (f.rootOf[e.a] === f.grown) !== (f.rootOf[e.b] === f.grown)));
      }),
    callRule('A cycle taken',
      'You said \u201ctaken\u201d for edges whose ends are already joined by the chosen edges; ' +
      'such an edge would close a cycle, so the tree builder skips it.', true, 'taken'),
    callRule('A safe edge skipped',
      'You said \u201cskipped\u201d for edges whose ends are in different groups; such an edge ' +
      'closes no cycle, so the tree builder takes it.', false, 'skipped'),
    edgeRule('Heaviest first',
      'You picked the heaviest edges first; the heap is a min-heap, and gives the lightest ' +
      'edge left.', (q) => heaviest(pool(q))),
    edgeRule('Input order',
      'You picked the edges in the order they were typed; the heap gives them by weight, ' +
      'whatever their order in the input.', (q) => pool(q).slice(0, 1)),
    valueRule('The heavier child',
      'You moved the heavier child up into the hole; a min-heap moves the lighter child up, ' +
      'so that no parent is heavier than its children.', 'sift', (p) => p.startsWith('move'),
      (/** @type {SiftQuestion} */ q) => {
        // A move's question (its part starts with "move") has its move.
        const m = /** @type {import('./levels.js').SiftMove} */ (q.facts.move);
        const l = m.leftEntry.weight;
        const r = m.rightEntry.weight;
        if (!isNumber(l) || !isNumber(r) || l === r) return null;
        return l > r ? m.left : m.right;
      }),
    valueRule('The parent, not the root',
      'You answered a lookup with the element\u2019s parent; a lookup follows the parents all ' +
      'the way up to the root, the element that is its own parent.', 'find',
      (p) => p.endsWith('-root'), (/** @type {FindQuestion} */ q) => {
        const path = q.facts.lookup.path;
        return path.length > 1 ? path[1] : null;
      }),
    valueRule('The larger group under the smaller',
      'You kept the smaller group\u2019s root; merge by size puts the smaller group\u2019s root ' +
      'under the larger group\u2019s, so that the trees stay shallow.', 'merge', (p) => p === 'keep',
      (/** @type {MergeQuestion} */ q) => {
        const m = q.facts.merge;
        if (m.sizeA === m.sizeB) return null;
        return m.sizeA < m.sizeB ? m.rootA : m.rootB;
      }),
    valueRule('No path compression',
      'You left the looked-up element pointing where it pointed; path compression points every ' +
      'element on the path straight at the root, so that the next lookup is short.', 'find',
      (p) => p.endsWith('-pointer'), (/** @type {FindQuestion} */ q) => q.facts.lookup.path[1])
  ]);

  /** @param {string} name */
  function byName(name) {
    return RULES.find((r) => r.name === name) || null;
  }

  /*
   * The first try of each question: [{ question, answer, grade }], in the
   * order asked. `graded` is levels.js's grade(...).results.
   */
  /**
   * @param {Regraded[]} graded
   * @returns {Try[]}
   */
  function firstTries(graded) {
    return graded.filter((r) => r.first && r.question)
      // The filter keeps the records that name a question.
      .map((r) => ({ question: /** @type {Question} */ (r.question), answer: r.record.answer,
        grade: r.grade }));
  }

  /*
   * What the first tries show: { named: [{ name, about, pop (where the
   * learner first answered by the rule, 0-based), fits, chances }],
   * wrong (how many first tries were wrong), unexplained (how many of those
   * no named rule explains) }.
   */
  /**
   * @param {Try[]} tries
   * @returns {Diagnosis}
   */
  function diagnose(tries) {
    const wrong = tries.filter((t) => t.grade === 'wrong');
    const seen = RULES.map((rule) => {
      let fits = 0;
      let chances = 0;
      let pop = -1;
      /** @type {Set<Try>} */
      const explains = new Set();
      for (const t of tries) {
        const j = rule.judge(t.question, t.answer);
        if (j === 'no say') continue;
        chances++;
        if (j === 'fits' && t.grade === 'wrong') {
          fits++;
          explains.add(t);
          if (pop < 0) pop = t.question.pop;
        }
      }
      return { rule, fits, chances, pop, explains };
    });
    const shown = seen.filter((s) => s.fits >= FITS_NEEDED && s.fits >= CONSISTENCY * s.chances);
    const explained = wrong.filter((t) => shown.some((s) => s.explains.has(t))).length;
    const unexplained = wrong.length - explained;
    // The answers the named rules do not explain: mostly right for a
    // learner who holds those rules, mostly wrong for one who guesses.
    const rest = tries.length - explained;
    const named = explained > 0 && unexplained <= SLIPS * rest ? shown : [];
    return {
      named: named.map((s) => ({ name: s.rule.name, about: s.rule.about, pop: s.pop, fits: s.fits,
        chances: s.chances })),
      wrong: wrong.length, unexplained: named.length > 0 ? unexplained : wrong.length };
  }

  /* The sentence for a diagnosis that names nothing: '' when every answer was right. */
  /** @param {Diagnosis} d */
  function noneText(d) {
    if (d.wrong === 0) return '';
    return d.wrong === 1
      ? 'One answer was wrong: one slip names no rule. Its reason is in the list of answers.'
      : 'The wrong answers follow no one rule often enough to name it: look at each of them ' +
        'again in the list of answers.';
  }

  /* Where the link of a named rule goes, as its text says it. */
  /** @param {Named} named */
  function partText(named) {
    return 'Pop ' + (named.pop + 1) + ' is the first where your rule and the program part: ' +
      'see it in the replay.';
  }

  return { RULES, byName, firstTries, diagnose, noneText, partText, FITS_NEEDED };
});

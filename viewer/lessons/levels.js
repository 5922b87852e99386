// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/** @typedef {import('../core/replay.js').Merge} Merge */
/** @typedef {import('./unionfind.js').Trace} SetsTrace */
/** @typedef {'right' | 'tie' | 'wrong'} Grade */
/**
 * What a question about a pop's edge reads (see edgeFacts()).
 * @typedef {{ queued: Edge[], rootOf: Int32Array, top: Edge, step: Step, grown: number }} EdgeFacts
 */
/**
 * A lookup of a pop's isConnected(v, w): the element, its root, the path,
 * the elements re-pointed, and the parents as it begins.
 * @typedef {{ of: number, root: number, path: number[], repointed: number[],
 *   parents: Int32Array }} PopLookup
 */
/**
 * The union-find before a pop, and what the pop's lookups and merge do
 * (see popOf()).
 * @typedef {{ parents: Int32Array, sizes: Int32Array, lookups: PopLookup[],
 *   merge: Merge | null }} PopSets
 */
/**
 * A move of a pop's sift with two children to choose from, and the sift
 * (see siftOf()).
 * @typedef {{ hole: number, left: number, right: number, leftEntry: Edge, rightEntry: Edge,
 *   taken: number }} SiftMove
 * @typedef {{ top: Edge, held: Edge, moves: SiftMove[], bottom: number,
 *   way: { slot: number, entry: Edge | null }[], land: number }} Sift
 */
/** An option of a question. @typedef {{ value: number, text: string }} Option */
/** The answer at the pop level: the edge (a link index) and the call. @typedef {{ edge: number, call: string }} PopAnswer */
/**
 * An answer: a PopAnswer at the pop level, else a number (see the opening
 * comment).
 * @typedef {PopAnswer | number} Answer
 */
/** One try, as the answers keep it. @typedef {{ level: string, pop: number, part: string, answer: Answer }} AnswerRecord */
/**
 * A question of a practice (see the opening comment), by its level.
 * @typedef {{ id: string, pop: number, part: string, prompt: string, options: Option[] }} Asked
 * @typedef {Asked & { level: 'pop', right: PopAnswer, facts: EdgeFacts }} PopQuestion
 * @typedef {Asked & { level: 'build', right: number, facts: EdgeFacts }} BuildQuestion
 * @typedef {Asked & { level: 'sift', right: number,
 *   facts: { sift: Sift, move?: SiftMove } }} SiftQuestion
 * @typedef {Asked & { level: 'find', right: number,
 *   facts: { lookup: PopLookup, parents: Int32Array, sizes: Int32Array, edge: Edge } }} FindQuestion
 * @typedef {Asked & { level: 'merge', right: number,
 *   facts: { merge: Merge, parents: Int32Array, sizes: Int32Array, edge: Edge } }} MergeQuestion
 * @typedef {PopQuestion | BuildQuestion | SiftQuestion | FindQuestion | MergeQuestion} Question
 */
/**
 * A grade of one answer (see gradeOne()); at the pop level also the pop's
 * own grading.
 * @typedef {{ grade: Grade, head: string, hint: string, reasons: string[],
 *   pop?: ReturnType<typeof import('./practice.js').grade> }} Graded
 */
/**
 * A record graded again (see grade()), and the first tries' counts.
 * @typedef {{ record: AnswerRecord, question: Question | null, grade: Grade, first: boolean }} Regraded
 * @typedef {{ right: number, ties: number, wrong: number, answered: number, mended: number,
 *   total: number }} Score
 */
/*
 * Practice at every level: the questions a learner may be asked about the
 * tree builder's run, pop by pop, and their grades.
 *
 * The levels, by the names the exercise's address uses (levels=...):
 *   pop    which edge the heap gives next, and is it taken or skipped
 *          (graded by practice.js)
 *   build  the tree's next edge, clicked on the drawing: asked at each pop
 *          that chooses an edge, in the order the program chooses them; an
 *          edge as heavy as the program's that closes no cycle is a tie
 *   sift   each move of the pop's sift: which child moves up into the
 *          hole, and where the held entry lands
 *   find   the two lookups of isConnected(v, w): the root of each end, and
 *          where the looked-up end points once the path is compressed
 *   merge  unify(v, w): which root stays the root, and the new group's size
 * pop and build both name the popped edge, so one practice asks one of
 * them at most.
 *
 * questions(graph, run, levels) lists every question of a practice in the
 * order it is asked: pop by pop, and in a pop as the program works (the
 * edge, its lookups, the merge, then the heap's pop). A question is
 *   { id, level, pop (pops done before it, 0-based), part, prompt, options
 *     ([{ value, text }], empty for 'pop'), right (the program's answer),
 *     facts (what the grade and the misconceptions read) }.
 *
 * The answers of a practice are one plain, serialisable list: a record per
 * try, in the order given,
 *   { level, pop, part, answer }
 * where answer is { edge (a link index), call ('taken' or 'skipped') } for
 * 'pop', a link index for 'build', a heap slot for 'sift', a vertex for
 * 'find' and for merge's 'keep', a number for merge's 'size'. The first
 * record of a question is its first try, which the score and the diagnosis
 * count; later records of it are further tries.
 * grade(graph, run, answers) re-grades such a list against the run: one
 * result per record { record, question, grade ('right', 'tie' or
 * 'wrong'), first (the first try of its question) } and the score of the
 * first tries.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Levels) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('../core/text.js'),
      require('./unionfind.js'), require('./practice.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Levels = factory(root.Kruskal.Replay, root.Kruskal.Text, root.Kruskal.UnionFind,
      root.Kruskal.Practice);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('../core/text.js')} */ Text,
  /** @type {typeof import('./unionfind.js')} */ UnionFind,
  /** @type {typeof import('./practice.js')} */ Practice) {
  'use strict';
  const edgeForm = Text.edgeForm;
  const heavier = Replay.heavier;

  const NAMES = Object.freeze(/** @type {const} */ (['pop', 'build', 'sift', 'find', 'merge']));
  const TITLES = Object.freeze({
    pop: 'the next pop: which edge, taken or skipped',
    build: 'the tree: click its next edge on the drawing',
    sift: 'the sift: each move of the heap\u2019s pop',
    find: 'the lookups: the root of each end',
    merge: 'the merge: which root stays, and the group\u2019s size' });

  /**
   * The levels an address part names ("pop,sift,find"): { levels (in the
   * order of NAMES, each once), error (a sentence, or null) }. An empty or
   * missing part is the pop level alone; a name it does not know is left
   * out with an error; build wins over pop.
   * @param {string | null | undefined} text
   * @returns {{ levels: string[], error: string | null }}
   */
  function readLevels(text) {
    if (text === null || text === undefined || text === '') return { levels: ['pop'], error: null };
    const asked = String(text).split(',').map((s) => s.trim()).filter((s) => s !== '');
    /** @type {readonly string[]} */
    const names = NAMES;
    const unknown = asked.filter((s) => names.indexOf(s) < 0);
    /** @type {string[]} */
    let levels = NAMES.filter((n) => asked.indexOf(n) >= 0);
    if (levels.indexOf('build') >= 0) levels = levels.filter((n) => n !== 'pop');
    if (levels.length === 0) levels = ['pop'];
    return { levels, error: unknown.length === 0 ? null
      : 'The address\u2019s levels= names ' + unknown.map((s) => '\u201c' + s + '\u201d').join(', ') +
        ', which ' + (unknown.length === 1 ? 'is not a level' : 'are not levels') +
        ' of practice; the levels are ' + NAMES.join(', ') + '.' };
  }

  /* The value of the address's levels= for `levels`: null for the pop level alone. */
  /**
   * @param {string[]} levels
   * @returns {string | null}
   */
  function levelsText(levels) {
    const list = readLevels(levels.join(',')).levels;
    return list.length === 1 && list[0] === 'pop' ? null : list.join(',');
  }

  /*
   * The union-find before pop k+1 and what that pop's isConnected(v, w)
   * and unify(v, w) do, from the union-find's own trace (unionfind.js):
   * { parents, sizes, lookups ([{ of, root, path, repointed (elements),
   * parents (as the lookup begins) }], the first end's then the second's),
   * merge (unify's result, or null) }.
   */
  /**
   * @param {SetsTrace} t
   * @param {number} k
   * @returns {PopSets}
   */
  function popOf(t, k) {
    const before = t.stateAt(k);
    const frames = UnionFind.framesOf(t, k + 1);
    /** @type {PopLookup[]} */
    const lookups = [];
    let parents = before.parents;
    for (const f of frames) {
      if (f.stage !== 'lookup' || f.call !== 'isConnected') continue;
      lookups.push({ of: f.of, root: f.root, path: f.path,
        repointed: f.repointed.map((r) => r.element), parents });
      parents = f.parents;
    }
    const merged = frames.find((f) => f.stage === 'merge');
    return { parents: before.parents, sizes: before.sizes, lookups, merge: merged ? merged.merge : null };
  }

  /**
   * @param {Int32Array} parents
   * @param {number} x
   */
  function rootIn(parents, x) {
    while (parents[x] !== x) x = parents[x];
    return x;
  }

  // The sift of a pop of the heap whose array is `before`: the hole's
  // walk down (each move with two children to choose from), the slot where
  // it reaches the bottom, the array then, and where the held entry lands.
  // The loops are EdgeHeap's pop, move for move.
  /**
   * @param {Edge[]} before
   * @returns {Sift | null}
   */
  function siftOf(before) {
    const a = before.slice();
    const s = a.length;
    if (s < 2) return null;
    const top = a[0];
    const held = a[s - 1];
    const len = s - 1;
    /** @type {SiftMove[]} */
    const moves = [];
    let hole = 0;
    for (let child = 1; child < len; child = 2 * hole + 1) {
      const left = a[child];
      const right = child + 1 < len ? a[child + 1] : null;
      const tookRight = right !== null && !heavier(right, left);
      const taken = tookRight ? child + 1 : child;
      if (right !== null) moves.push({ hole, left: child, right: child + 1, leftEntry: left,
        rightEntry: right, taken });
      a[hole] = a[taken];
      hole = taken;
    }
    const bottom = hole;
    /** @type {Sift['way']} */
    const way = [];
    for (let h = bottom; ; h = (h - 1) >> 1) {
      way.push({ slot: h, entry: h === bottom ? null : a[h] });
      if (h === 0) break;
    }
    let land = bottom;
    while (land > 0 && heavier(a[(land - 1) >> 1], held)) land = (land - 1) >> 1;
    return { top, held, moves, bottom, way, land };
  }

  /**
   * @param {ArrayLike<number>} rootOf
   * @param {Edge} e
   */
  function closesCycle(rootOf, e) {
    return e.a === e.b || rootOf[e.a] === rootOf[e.b];
  }

  // What a pop's edge questions read: the queued edges, the roots before
  // the pop, and the group grown from the first chosen edge.
  /**
   * @param {Graph} graph
   * @param {Run} run
   * @param {number} k
   * @param {{ parents: Int32Array }} uf
   * @returns {EdgeFacts}
   */
  function edgeFacts(graph, run, k, uf) {
    const queued = Practice.choices(graph, run, k);
    const rootOf = uf.parents.map((_, v) => rootIn(uf.parents, v));
    let first = null;
    for (let i = 0; i < k; i++) {
      if (run.steps[i].chosen) {
        first = run.steps[i].edge;
        break;
      }
    }
    return { queued, rootOf, top: run.steps[k].edge, step: run.steps[k],
      grown: first === null ? -1 : rootOf[first.a] };
  }

  // Makes q[name] the value of make(), made when first read.
  /**
   * @template {object} T
   * @template {keyof T} K
   * @param {T} q
   * @param {K} name
   * @param {() => T[K]} make
   */
  function later(q, name, make) {
    Object.defineProperty(q, name, { configurable: true, enumerable: true, get() {
      const value = make();
      Object.defineProperty(q, name, { value, enumerable: true, writable: true });
      return value;
    } });
  }

  /**
   * @param {number} n
   * @returns {Option[]}
   */
  function vertexOptions(n) {
    const out = [];
    for (let v = 0; v < n; v++) out.push({ value: v, text: String(v) });
    return out;
  }

  /** @param {Edge | null} e */
  function entryText(e) {
    return e === null ? 'empty' : edgeForm(e);
  }

  /* Every question of a practice on `run` at `levels`, in the order asked. */
  /**
   * @param {Graph} graph
   * @param {Run} run
   * @param {string[]} levels
   * @returns {Question[]}
   */
  function questions(graph, run, levels) {
    const on = (/** @type {string} */ n) => levels.indexOf(n) >= 0;
    /** @type {Question[]} */
    const out = [];
    const t = UnionFind.trace(run);
    const sifting = on('sift');
    const heap = new Replay.EdgeHeap();
    if (sifting) for (const e of graph.edges) heap.push(e);
    const V = run.vertexCount;
    // The lists a lookup or a merge picks from, the same for every pop.
    const vertices = vertexOptions(V);
    const sizes = vertexOptions(V + 1).slice(2);
    let built = 0;
    for (let k = 0; k < run.steps.length; k++) {
      const step = run.steps[k];
      const e = step.edge;
      const uf = on('find') || on('merge') ? popOf(t, k) : null;
      /**
       * @param {Question['level']} level
       * @param {string} part
       * @param {string} prompt
       * @param {Option[]} options
       * @param {Answer} right
       * @param {Question['facts'] | null} facts null: set by later() below
       * @returns {Question}
       */
      const add = (level, part, prompt, options, right, facts) => {
        // Each call below gives the answer and the facts of its level.
        const q = /** @type {Question} */ ({ id: level + ':' + k + (part ? ':' + part : ''), level,
          pop: k, part, prompt, options, right, facts });
        out.push(q);
        return q;
      };
      const lead = 'Pop ' + (k + 1) + ' of ' + run.steps.length;
      // The queued edges of a pop are many on a large graph: a question
      // about an edge lists them, and reads its facts, once asked.
      const facts = () => edgeFacts(graph, run, k, uf || t.stateAt(k));
      if (on('pop')) {
        // A question of the pop level, made just now.
        const q = /** @type {PopQuestion} */ (add('pop', '', Practice.promptText(run, k), [],
          { edge: e.index, call: step.chosen ? 'taken' : 'skipped' }, null));
        later(q, 'facts', facts);
      }
      if (on('build') && step.chosen) {
        // A question of the build level, made just now.
        const q = /** @type {BuildQuestion} */ (add('build', '', 'Edge ' + (++built) + ' of the tree: ' +
          'which edge does the tree builder choose next? Click it on the drawing, or pick it in ' +
          'the list.', [], e.index, null));
        later(q, 'facts', facts);
        later(q, 'options', () => q.facts.queued.map((x) => ({ value: x.index,
          text: Practice.choiceText(graph, x) })));
      }
      const said = on('pop') ? 'The heap gave ' : 'The heap gives ';
      if (uf && on('find')) {
        const lookups = uf.lookups.slice(0, e.a === e.b ? 1 : 2);
        const names = ['first', 'second'];
        for (let i = 0; i < lookups.length; i++) {
          const l = lookups[i];
          // The parents as they stand when this lookup begins: the first
          // lookup's compression comes before the second.
          const end = i === 0 ? 'a' : 'b';
          const facts = { lookup: l, parents: l.parents, sizes: uf.sizes, edge: e };
          add('find', end + '-root', lead + ': ' + said + edgeForm(e) + ', and isConnected(' + e.a +
            ', ' + e.b + ') looks up its ' + names[i] + ' end, ' + l.of + '. What is the root of ' +
            l.of + '?', vertices, l.root, facts);
          if (l.repointed.indexOf(l.of) >= 0) {
            add('find', end + '-pointer', lead + ': the lookup of ' + l.of + ' found the root ' +
              l.root + '. Once the lookup is done, which element is ' + l.of + '\u2019s parent?',
              vertices, l.root, facts);
          }
        }
      }
      if (uf && on('merge') && uf.merge) {
        const m = uf.merge;
        const facts = { merge: m, parents: uf.parents, sizes: uf.sizes, edge: e };
        add('merge', 'keep', lead + ': ' + edgeForm(e) + ' is taken, and unify(' + e.a + ', ' +
          e.b + ') merges the group of root ' + m.rootA + ' (' + m.sizeA + ' ' +
          (m.sizeA === 1 ? 'element' : 'elements') + ') with the group of root ' + m.rootB + ' (' +
          m.sizeB + ' ' + (m.sizeB === 1 ? 'element' : 'elements') + '). Which root stays the root?',
          [{ value: m.rootA, text: String(m.rootA) }, { value: m.rootB, text: String(m.rootB) }],
          m.root, facts);
        add('merge', 'size', lead + ': ' + m.root + ' stays the root of the merged group. How ' +
          'many elements does that group have?', sizes, m.sizeA + m.sizeB, facts);
      }
      if (sifting) {
        const sift = siftOf(heap.heap);
        if (sift) {
          sift.moves.forEach((mv, i) => {
            const opening = i === 0 ? lead + ': the heap\u2019s pop takes out the top, ' +
              edgeForm(sift.top) + ', and holds ' + edgeForm(sift.held) + ', the entry of its ' +
              'last slot, aside. ' : lead + ': ';
            add('sift', 'move' + (i + 1), opening + 'The hole is in slot ' + mv.hole + '. Its ' +
              'children are ' + edgeForm(mv.leftEntry) + ' in slot ' + mv.left + ' and ' +
              edgeForm(mv.rightEntry) + ' in slot ' + mv.right + '. Which child moves up into the ' +
              'hole?', [{ value: mv.left, text: 'slot ' + mv.left + ': ' + edgeForm(mv.leftEntry) },
              { value: mv.right, text: 'slot ' + mv.right + ': ' + edgeForm(mv.rightEntry) }],
            mv.taken, { move: mv, sift });
          });
          if (sift.way.length > 1) {
            add('sift', 'land', lead + ': the hole has reached the bottom, slot ' + sift.bottom +
              '. The held entry, ' + edgeForm(sift.held) + ', goes in there and rises for as ' +
              'long as its parent is heavier. In which slot does it land?',
            sift.way.map((w) => ({ value: w.slot, text: 'slot ' + w.slot +
                (w.entry === null ? ' (the hole)' : ', now ' + entryText(w.entry)) })),
            sift.land, { sift });
          }
        }
        heap.pop();
      }
    }
    return out;
  }

  /**
   * @param {Graph} graph
   * @param {number | null | undefined} i
   */
  function edgeByIndex(graph, i) {
    return graph.edges.find((e) => e.index === i) || null;
  }

  /**
   * Grades one answer to question q: { grade, head, hint (what to look at
   * again, without the answer), reasons (the sentences that say why) }.
   * @param {Graph} graph
   * @param {Run} run
   * @param {Question} q
   * @param {Answer | null} answer
   * @returns {Graded}
   */
  function gradeOne(graph, run, q, answer) {
    if (q.level === 'pop') {
      // An answer at the pop level is an edge and a call.
      const given = /** @type {PopAnswer | null} */ (answer);
      const pick = edgeByIndex(graph, given && given.edge);
      // (With no answer no edge is found: !given only says so to the checker.)
      if (!pick || !given) return { grade: 'wrong', head: 'Wrong: no edge of this graph.', hint: '', reasons: [] };
      const r = Practice.grade(graph, run, q.pop, pick, given.call);
      return { grade: r.grade, head: r.head, hint: r.hint, reasons: r.reasons, pop: r };
    }
    // An answer at any other level is a number.
    if (q.level === 'build') return gradeBuild(graph, q, /** @type {number | null} */ (answer));
    const right = answer === q.right;
    const reasons = [explainRight(q)];
    return { grade: right ? 'right' : 'wrong', head: right ? 'Right.' : 'Wrong.',
      hint: right ? '' : hintOf(q), reasons };
  }

  /**
   * @param {Graph} graph
   * @param {BuildQuestion} q
   * @param {number | null} answer
   * @returns {Graded}
   */
  function gradeBuild(graph, q, answer) {
    const f = q.facts;
    const pick = edgeByIndex(graph, answer);
    const top = f.top;
    const name = (/** @type {Edge} */ e) => Practice.edgeName(graph, e);
    if (!pick) return { grade: 'wrong', head: 'Wrong: no edge of this graph.', hint: '', reasons: [] };
    if (pick.index === top.index) {
      return { grade: 'right', head: 'Right.', hint: '', reasons: [name(top) + ' is the ' +
        'lightest edge left that closes no cycle, and the heap gives it first.'] };
    }
    const queued = f.queued.some((e) => e.index === pick.index);
    const cycle = closesCycle(f.rootOf, pick);
    if (queued && !cycle && pick.weight === top.weight) {
      return { grade: 'tie', head: 'Tie: right weight, other edge.', hint: '', reasons: [
        name(pick) + ' weighs exactly as much as ' + name(top) + ' and closes no cycle, so a ' +
        'minimum spanning tree may take it now; the program takes ' + name(top) + ' first, ' +
        'because its heap gives that one first.'] };
    }
    const why = cycle
      ? (pick.a === pick.b ? name(pick) + ' is a self-loop: it closes a cycle by itself.'
        : pick.a + ' and ' + pick.b + ' are already joined by the tree\u2019s edges, so ' +
          name(pick) + ' would close a cycle.')
      : name(top) + ' is lighter than ' + name(pick) + ', closes no cycle and is still queued.';
    return { grade: 'wrong', head: 'Wrong.', reasons: [why, 'The program chooses ' + name(top) + '.'],
      hint: cycle ? 'Are the ends of ' + name(pick) + ' already joined by the tree so far?'
        : 'An edge lighter than ' + name(pick) + ' still closes no cycle.' };
  }

  /** @param {SiftQuestion | FindQuestion | MergeQuestion} q */
  function hintOf(q) {
    if (q.level === 'sift' && q.part === 'land') {
      return 'Compare the held entry with each entry above the hole, from the bottom up.';
    }
    // Every sift question but the landing is a move's.
    const move = () => /** @type {SiftMove} */ (/** @type {SiftQuestion} */ (q).facts.move);
    if (q.level === 'sift' && move().leftEntry.weight === move().rightEntry.weight) {
      return 'The two children weigh the same: which one does the heap take on a tie?';
    }
    if (q.level === 'sift') return 'Which of the two children should be nearer the top of a min-heap?';
    if (q.part.endsWith('-root')) return 'Follow the parents until an element is its own parent.';
    if (q.part.endsWith('-pointer')) return 'What does path compression do to every element on the path?';
    if (q.part === 'keep') return 'Merge by size: which group goes under which?';
    return 'Add up the two groups.';
  }

  /* The sentence that says the program's answer to q and why. */
  /** @param {SiftQuestion | FindQuestion | MergeQuestion} q */
  function explainRight(q) {
    if (q.level === 'sift' && q.part === 'land') {
      const s = q.facts.sift;
      return edgeForm(s.held) + ' lands in slot ' + s.land + (s.land === s.bottom
        ? ', the bottom hole: its parent there is not heavier.'
        : ': every parent it passed was heavier, ' + (s.land === 0 ? 'up to the top.'
          : 'and the parent of slot ' + s.land + ' is not.'));
    }
    if (q.level === 'sift') {
      // Every sift question but the landing is a move's.
      const m = /** @type {SiftMove} */ (q.facts.move);
      const l = m.leftEntry;
      const r = m.rightEntry;
      const why = l.weight === r.weight ? 'both weigh ' + l.label + ', and on a tie the heap ' +
        'takes the right child' : m.taken === m.right ? 'the right child is not heavier than the left'
        : 'the right child is heavier than the left';
      return 'Slot ' + m.taken + ' moves up: ' + why + '. The lighter child goes up so that no ' +
        'parent is heavier than its children.';
    }
    if (q.level === 'find' && q.part.endsWith('-root')) {
      const l = q.facts.lookup;
      return l.path.length === 1 ? l.of + ' is its own parent: it is a root.'
        : 'Following the parents ' + l.path.join(' \u2192 ') + ' ends at ' + l.root +
          ', its own parent: the root.';
    }
    if (q.level === 'find') {
      const l = q.facts.lookup;
      return 'Path compression points every element on the path ' + l.path.join(' \u2192 ') +
        ' straight at the root, ' + l.root + ', so ' + l.of + '\u2019s parent is now ' + l.root +
        ' (it was ' + l.path[1] + ').';
    }
    const m = q.facts.merge;
    if (q.part === 'keep') {
      if (m.sizeA === m.sizeB) {
        return 'Both groups have ' + m.sizeA + (m.sizeA === 1 ? ' element' : ' elements') +
          ', so the first end\u2019s root, ' + m.rootA + ', stays the root.';
      }
      return 'The larger group\u2019s root, ' + m.root + ', stays the root, and the smaller group\u2019s ' +
        'root, ' + m.attached + ', goes under it: the trees stay shallow.';
    }
    return 'The merged group has ' + m.sizeA + ' + ' + m.sizeB + ' = ' + (m.sizeA + m.sizeB) +
      ' elements.';
  }

  /**
   * Re-grades a list of answer records (see the opening comment) against
   * the run of `graph`: { results, score }. A record that names no
   * question of these levels is graded wrong with question null.
   * @param {Graph} graph
   * @param {Run} run
   * @param {AnswerRecord[]} answers
   * @param {string[]} [levels]
   * @returns {{ results: Regraded[], score: Score }}
   */
  function grade(graph, run, answers, levels) {
    const asked = levels || answers.map((r) => r.level).filter((l, i, all) => all.indexOf(l) === i);
    const qs = questions(graph, run, asked.length > 0 ? asked : ['pop']);
    const byId = new Map(qs.map((q) => [q.id, q]));
    /** @type {Set<string>} */
    const seen = new Set();
    const results = answers.map((record) => {
      const id = record.level + ':' + record.pop + (record.part ? ':' + record.part : '');
      const q = byId.get(id) || null;
      const first = !seen.has(id);
      seen.add(id);
      /** @type {Grade} */
      const g = q ? gradeOne(graph, run, q, record.answer).grade : 'wrong';
      return { record, question: q, grade: g, first };
    });
    return { results, score: scoreOf(results, qs.length) };
  }

  /* The first tries' counts: { right, ties, wrong, answered, mended, total }. */
  /**
   * @param {Regraded[]} results
   * @param {number} total
   * @returns {Score}
   */
  function scoreOf(results, total) {
    const s = { right: 0, ties: 0, wrong: 0, answered: 0, mended: 0, total };
    /** @type {Map<string, Grade>} */
    const last = new Map();
    for (const r of results) if (r.question) last.set(r.question.id, r.grade);
    for (const r of results) {
      if (!r.first) continue;
      s.answered++;
      if (r.grade === 'right') s.right++;
      else if (r.grade === 'tie') s.ties++;
      else {
        s.wrong++;
        const later = r.question ? last.get(r.question.id) : 'wrong';
        if (later !== 'wrong') s.mended++;
      }
    }
    return s;
  }

  /* "Pop 3, the lookup of 1's root" and the like: how the list of answers names a question. */
  /** @param {Question} q */
  function questionName(q) {
    const pop = 'Pop ' + (q.pop + 1);
    if (q.level === 'pop') return pop;
    if (q.level === 'build') return pop + ', the tree\u2019s next edge';
    if (q.level === 'sift') return pop + ', the sift' + (q.part === 'land' ? '\u2019s landing'
      : '\u2019s move ' + q.part.slice(4));
    if (q.level === 'find') {
      return pop + ', ' + (q.part.endsWith('root') ? 'the root of ' : 'the parent after the lookup of ') +
        q.facts.lookup.of;
    }
    return pop + ', the merge\u2019s ' + (q.part === 'keep' ? 'root' : 'size');
  }

  /* The text of answer `value` to q, as its option shows it. */
  /**
   * @param {Graph} graph
   * @param {Question} q
   * @param {Answer} value
   */
  function answerText(graph, q, value) {
    if (q.level === 'pop') {
      // An answer at the pop level is an edge and a call.
      const given = /** @type {PopAnswer} */ (value);
      const e = edgeByIndex(graph, given && given.edge);
      return (e ? Practice.edgeName(graph, e) : '?') + ', ' + given.call;
    }
    if (q.level === 'build') {
      // An answer at any other level is a number.
      const e = edgeByIndex(graph, /** @type {number} */ (value));
      return e ? Practice.edgeName(graph, e) : '?';
    }
    const o = q.options.find((x) => x.value === value);
    return o ? o.text : String(value);
  }

  /*
   * The score of the first tries as a sentence: in pops at the pop level
   * alone, as practice.js says it, else in questions.
   */
  /**
   * @param {Score} score
   * @param {string[]} levels
   */
  function scoreText(score, levels) {
    if (levels.length === 1 && levels[0] === 'pop') return Practice.scoreText(score, score.total);
    const n = (/** @type {number} */ k, /** @type {string} */ one, /** @type {string} */ many) => k + ' ' + (k === 1 ? one : many);
    return score.right + ' right, ' + n(score.ties, 'tie (right weight, other edge)',
      'ties (right weight, other edge)') + ', ' + score.wrong + ' wrong, ' + score.answered +
      ' answered of ' + n(score.total, 'question', 'questions') + (score.mended > 0 ? '; ' +
      n(score.mended, 'wrong answer', 'wrong answers') + ' put right on another try' : '') + '.';
  }

  return { TITLES, readLevels, levelsText, questions, gradeOne, grade, scoreText,
    questionName, answerText, closesCycle };
});

// @ts-check
/*
 * The practice panel: the learner answers the run's questions before the
 * replay shows their answers. A panel of the page (see page.js). While it
 * runs, the page's mode is 'practising', and the page hides what would give
 * the answer away (see viewer.css, under body[data-mode="practice"] and
 * body[data-practice-levels]): the replay's controls, the pops so far, the
 * heap's next entries, the tree link's marks, and the union-find's groups
 * while its lookups or merges are asked.
 *
 * The levels (levels.js) say what is asked at each pop: the next pop (an
 * edge, picked on the drawing or in the list, and "taken" or "skipped"),
 * the tree's next edge (clicked on the drawing or picked in the list), the
 * sift's moves, the lookups and the merge (each picked in a list). Each
 * answer is graded as it is given; a wrong one waits for "Try again" or
 * "Show the answer and go on". The replay moves on to a pop once every
 * question about it is answered. At the end the panel shows the score and
 * what the wrong answers show (misconceptions.js).
 *
 * It also shows what the address opened (an example's title and sentence),
 * the levels to choose from and the links that open the graph for practice
 * at them or leave it.
 *
 * What the learner said is kept as levels.js's records. The record of a
 * practice under way is kept in local storage (page/progress.js) under its
 * exercise, so that a reload comes back to the same question; at the end
 * it goes into the results link (results.js). A results link opened, or a
 * practice come back to, is played again through the same steps as the
 * learner's own answers, so that it shows the same verdicts, list and
 * score, graded again here.
 */
/** @typedef {import('../lessons/levels.js').Question} Question */
/** @typedef {import('../lessons/levels.js').Answer} Answer */
/** @typedef {import('../lessons/levels.js').Graded} Graded */
/**
 * A practice under way (see `state` in create() below).
 * @typedef {{ ctx: Replayed, levels: string[], questions: Question[], qi: number,
 *   records: import('../lessons/levels.js').AnswerRecord[],
 *   firsts: import('../lessons/levels.js').Grade[], tries: number,
 *   retry: { r: Graded, q: Question, value: Answer, item: HTMLLIElement } | null,
 *   quiet: boolean, shown: boolean }} Practising
 */
(function () {
  'use strict';
  const P = window.Kruskal.Practice;
  const R = window.Kruskal.Replay;
  const A = window.Kruskal.Address;
  const Lv = window.Kruskal.Levels;
  const Mis = window.Kruskal.Misconceptions;
  const Exercise = window.Kruskal.Exercise;
  const Results = window.Kruskal.Results;

  const MARKS = { right: '\u2713', tie: '\u2248', wrong: '\u2717' };

  /*
   * The panel is made of named parts, each owning its state and its
   * markup, which create() at the bottom puts together:
   * - the exercise's links (makeLinks): the exercise the address opened;
   * - the levels to choose from (makeLevels);
   * - the answer form (makeForm): the lists and buttons an answer is given
   *   by, the union-find a lookup or merge reads, and the edge or option
   *   picked;
   * - the verdict and the list of answers (makeHistory);
   * - the end (makeEnd): the score, what the wrong answers show, a set's
   *   scores and the results link;
   * - the record (makeRecord): the answers kept in the browser's storage
   *   and those of a results link, played again;
   * - the question at hand (makeQuiz): the practice under way (a
   *   Practising), its questions and the one asked, which moves the others.
   */

  /**
   * @param {string} tag
   * @param {Object<string, string | boolean>} [props]  its attributes; `text` its text, `hidden` whether hidden
   * @param {Node[]} [kids]
   * @returns {HTMLElement}
   */
  function el(tag, props, kids) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props || {})) {
      if (k === 'text') e.textContent = String(v);
      else if (k === 'hidden') e.hidden = !!v;
      else e.setAttribute(k, String(v));
    }
    for (const kid of kids || []) e.appendChild(kid);
    return e;
  }

  // The exercise as the address gave it (exercise.js): the whole sheet (one
  // graph or a set) and the graph open of it.
  /** @param {Shown} ctx */
  function sheetOf(ctx) {
    const ex = ctx.input.exercise;
    return ex && ex.sheet ? ex.sheet : null;
  }

  // The answers to the graphs of a set done before this one.
  /** @param {Sheet | null} sheet */
  function doneBefore(sheet) {
    if (!sheet || sheet.items.length === 0 || !sheet.done) return [];
    const d = Results.decode(sheet.done);
    return d.ok ? d.graphs : [];
  }

  /**
   * The links of the exercise the address opened, which it holds: the
   * exercise at some levels, and at a pop of its replay.
   */
  function makeLinks() {
    /** @type {NonNullable<Drawn['exercise']> | null} */
    let exercise = null;
    return {
      /** @param {NonNullable<Drawn['exercise']> | null} ex  the exercise opened, or null for none */
      open(ex) { exercise = ex; },
      // The exercise at `levels`, with what the teacher gave it (a title,
      // instructions, the vertices' places).
      /** @param {string[]} levels */
      address(levels) {
        if (!exercise) return '#';
        const link = A.write({ source: exercise.source, practice: true, levels: Lv.levelsText(levels) });
        const own = exercise.open;
        return own && (own.title || own.task || own.positions) ? Exercise.write(link,
          Object.assign(Exercise.teacherParts(own), { levels: [], items: [], each: false })) : link;
      },
      // Its graph's replay at pop `pop` (counted from 0).
      /** @param {number} pop */
      popAddress(pop) {
        return exercise ? A.write({ source: exercise.source, step: pop + 1 }) : '#';
      }
    };
  }
  /** @typedef {ReturnType<typeof makeLinks>} Links */

  /**
   * The levels to choose from, and the link that starts again at those
   * chosen; `onGo` hears that link followed.
   * @param {Lookup} $
   * @param {Listeners} events
   * @param {Links} links
   * @param {() => void} onGo
   */
  function makeLevels($, events, links, onGo) {
    const edgeChoices = [['pop', Lv.TITLES.pop], ['build', Lv.TITLES.build],
      ['', 'no question about the edge']];
    const fieldset = el('fieldset', { id: 'practice-levels' }, [
      el('legend', { text: 'At each pop, ask me' })]);
    for (const [value, text] of edgeChoices) {
      const input = el('input', { type: 'radio', name: 'practice-edge-level', value,
        id: 'practice-level-' + (value || 'none') });
      fieldset.appendChild(el('label', {}, [input, document.createTextNode(' ' + text)]));
    }
    for (const name of /** @type {const} */ (['sift', 'find', 'merge'])) {
      const input = el('input', { type: 'checkbox', value: name, id: 'practice-level-' + name });
      fieldset.appendChild(el('label', {}, [input, document.createTextNode(' ' + Lv.TITLES[name])]));
    }
    const go = el('a', { id: 'practice-levels-go', href: '#', text: 'Start again at these levels' });
    const box = el('details', { id: 'practice-levels-box' }, [
      el('summary', { id: 'practice-levels-title', text: 'Levels' }), fieldset,
      el('p', { class: 'actions' }, [go])]);
    $('practice-title').after(box);

    function chosen() {
      /** @type {HTMLInputElement | null} */
      const edge = fieldset.querySelector('input[name="practice-edge-level"]:checked');
      const list = edge && edge.value ? [edge.value] : [];
      for (const name of ['sift', 'find', 'merge']) {
        if ($('practice-level-' + name, HTMLInputElement).checked) list.push(name);
      }
      return Lv.readLevels(list.join(',')).levels;
    }

    function link() {
      go.setAttribute('href', links.address(chosen()));
    }

    events.on(fieldset, 'change', link);
    // Starting again at other levels (or the same) starts afresh.
    events.on(go, 'click', onGo);

    return {
      // Ticks `levels`, the practice's own.
      /** @param {string[]} levels */
      show(levels) {
        const edge = levels.indexOf('build') >= 0 ? 'build' : levels.indexOf('pop') >= 0 ? 'pop' : 'none';
        $('practice-level-' + edge, HTMLInputElement).checked = true;
        for (const name of ['sift', 'find', 'merge']) $('practice-level-' + name, HTMLInputElement).checked = levels.indexOf(name) >= 0;
        link();
      },
      remove() { box.remove(); }
    };
  }

  /**
   * The answer form: the next pop's list and its calls "taken" and
   * "skipped" (in the markup), the list and Check of the other questions
   * (made here), the union-find a lookup or merge reads, and how to pick
   * an edge. It holds what is picked (an edge's index or an option's
   * value) and marks a picked edge on the drawing. What it hears goes to
   * `hear`: `question()` the question asked (null at the end or with no
   * practice), `waiting()` whether a wrong answer waits, `changed()` after
   * a pick, `answer(value)` an answer given.
   * @param {Lookup} $
   * @param {HTMLElement} host
   * @param {Page} page
   * @param {Listeners} events
   * @param {(text: string) => void} note  the line under the form
   * @param {{ question: () => Question | null, waiting: () => boolean, changed: () => void,
   *   answer: (value: Answer) => void }} hear
   */
  function makeForm($, host, page, events, note, hear) {
    // Made as a select and a button just here.
    const choice = /** @type {HTMLSelectElement} */ (el('select', { id: 'practice-choice' }));
    const label = el('label', { for: 'practice-choice', id: 'practice-choice-label', text: 'Your answer' });
    const check = /** @type {HTMLButtonElement} */ (el('button', { type: 'button', id: 'practice-check', text: 'Check' }));
    const ask = el('div', { id: 'practice-ask', class: 'practice-answer', role: 'group',
      'aria-label': 'Your answer', hidden: true }, [label, choice, check]);
    $('practice-answer').after(ask);
    const uf = el('div', { id: 'practice-uf', class: 'practice-uf', hidden: true, tabindex: '0',
      role: 'region', 'aria-labelledby': 'practice-uf-title' });
    ask.after(uf);
    /** @type {HTMLElement | null} */
    const pickHint = host.querySelector('#practice-answer ~ p.hint:not(#practice-fine)');

    /** @type {Replayed | null} */
    let ctx = null; // the graph practised on
    /** @type {number | null} */
    let picked = null;

    function on() {
      return /** @type {Replayed} */ (ctx);
    }

    /** @param {number} index */
    function edgeOf(index) {
      return on().graph.edges.find((e) => e.index === index) || null;
    }

    /** @param {number | null} index */
    function markPicked(index) {
      const cy = on().cy;
      cy.edges('.picked').removeClass('picked');
      if (index !== null) window.Kruskal.Drawing.edge(cy, index).addClass('picked');
    }

    // Dotted, thick and glowing: told apart from chosen (solid), skipped
    // (dashed) and the rest (thin) without its colour.
    /** @param {cytoscape.Core} cy */
    function pickedStyle(cy) {
      const halo = getComputedStyle(document.documentElement).getPropertyValue('--draw-halo').trim();
      window.Kruskal.Drawing.setRules(cy, 'practice', [{ selector: 'edge.picked', style: {
        'line-style': 'dotted', 'width': 7, 'font-weight': 'bold', 'font-size': 17,
        'underlay-color': halo || '#000', 'underlay-opacity': 0.25, 'underlay-padding': 6,
        'z-index': 30 } }]);
    }

    // The next pop's list: the edges the heap may give.
    /** @param {Question | null} q */
    function fillChoices(q) {
      const now = on();
      const select = $('practice-edge', HTMLSelectElement);
      select.textContent = '';
      const none = document.createElement('option');
      none.value = '';
      none.textContent = 'pick an edge\u2026';
      select.appendChild(none);
      const frag = document.createDocumentFragment();
      const k = q ? q.pop : now.run.steps.length;
      for (const e of P.choices(now.graph, now.run, k)) {
        const o = document.createElement('option');
        o.value = String(e.index);
        o.textContent = P.choiceText(now.graph, e);
        frag.appendChild(o);
      }
      select.appendChild(frag);
      select.value = picked === null ? '' : String(picked);
    }

    /** @param {Question} q */
    function fillAsk(q) {
      choice.textContent = '';
      const none = document.createElement('option');
      none.value = '';
      none.textContent = q.level === 'build' ? 'pick an edge\u2026' : 'choose\u2026';
      choice.appendChild(none);
      for (const o of q.options) {
        const opt = document.createElement('option');
        opt.value = String(o.value);
        opt.textContent = o.text;
        choice.appendChild(opt);
      }
      choice.value = picked === null ? '' : String(picked);
      label.textContent = q.level === 'build' ? 'The tree\u2019s next edge is'
        : q.level === 'sift' ? (q.part === 'land' ? 'It lands in' : 'Moving up:')
          : q.level === 'find' ? (q.part.endsWith('-root') ? 'The root is' : 'Its parent is now')
            : q.part === 'keep' ? 'The root that stays is' : 'The group\u2019s size is';
      fillUnionFind(q);
    }

    // The parents (and each root's group size) that a lookup or merge
    // question reads, as a table of three rows.
    /** @param {Question} q */
    function fillUnionFind(q) {
      uf.textContent = '';
      if (q.level !== 'find' && q.level !== 'merge') {
        uf.hidden = true;
        return;
      }
      const f = q.facts;
      const title = document.createElement('p');
      title.id = 'practice-uf-title';
      title.textContent = q.level === 'find' ? 'The union-find as this lookup finds it'
        : 'The union-find before the merge';
      uf.appendChild(title);
      const table = document.createElement('table');
      /** @type {Array<[string, (x: number) => string]>} */
      const rows = [['element', (x) => String(x)], ['parent', (x) => String(f.parents[x])],
        ['group size', (x) => (f.parents[x] === x ? String(f.sizes[x]) : '')]];
      for (const [name, cell] of rows) {
        const tr = document.createElement('tr');
        const th = document.createElement('th');
        th.scope = 'row';
        th.textContent = name;
        tr.appendChild(th);
        for (let x = 0; x < f.parents.length; x++) {
          const td = document.createElement('td');
          td.textContent = cell(x);
          tr.appendChild(td);
        }
        table.appendChild(tr);
      }
      uf.appendChild(table);
      uf.hidden = false;
    }

    /**
     * Picks the edge `index` (null: none) for the question asked, from the
     * drawing or from a list.
     * @param {number | null} index
     * @param {boolean} fromDrawing
     */
    function pick(index, fromDrawing) {
      const q = hear.question();
      if (ctx === null || hear.waiting() || q === null) return;
      if (q.level !== 'pop' && q.level !== 'build') return;
      const e = index === null ? null : edgeOf(index);
      if (e) {
        const ok = P.pickable(ctx.run, q.pop, e);
        if (!ok.ok) {
          note(ok.text);
          return;
        }
      }
      note(e ? 'Picked ' + P.edgeName(ctx.graph, e) + '.' : '');
      picked = e ? e.index : null;
      markPicked(picked);
      if (fromDrawing) {
        const select = q.level === 'pop' ? $('practice-edge', HTMLSelectElement) : choice;
        select.value = e ? String(e.index) : '';
      }
      hear.changed();
    }

    events.on($('practice-edge', HTMLSelectElement), 'change', () => {
      const v = $('practice-edge', HTMLSelectElement).value;
      pick(v === '' ? null : Number(v), false);
    });
    events.on(choice, 'change', () => {
      const q = hear.question();
      if (ctx === null || q === null) return;
      const v = choice.value;
      if (q.level === 'build') {
        pick(v === '' ? null : Number(v), false);
        return;
      }
      picked = v === '' ? null : Number(v);
      hear.changed();
    });
    /** @param {'taken' | 'skipped'} call */
    const answerPop = (call) => {
      if (ctx === null || picked === null) return;
      hear.answer({ edge: picked, call });
    };
    events.on($('practice-taken'), 'click', () => answerPop('taken'));
    events.on($('practice-skipped'), 'click', () => answerPop('skipped'));
    events.on(check, 'click', () => {
      const q = hear.question();
      if (ctx === null || q === null || picked === null) return;
      hear.answer(picked);
    });
    const stopTaps = page.onTap((info) => {
      if (ctx !== null && info.kind === 'edge') pick(info.id, true);
    });

    return {
      // A practice on `practised` begins (null: it ends), with nothing
      // picked.
      /** @param {Replayed | null} practised */
      begin(practised) {
        ctx = practised;
        picked = null;
      },
      // The pick's style on the drawing, while a practice is under way.
      /** @param {cytoscape.Core} cy */
      restyle(cy) {
        if (ctx) pickedStyle(cy);
      },
      // The edge or option picked, not yet answered.
      picked() { return picked; },
      // An answer was given: nothing is picked.
      unpick() {
        markPicked(null);
        picked = null;
      },
      // The lists for question `q`.
      /** @param {Question} q */
      fill(q) {
        if (q.level === 'pop') fillChoices(q);
        else fillAsk(q);
      },
      /**
       * What is shown and may be used for question `q` (null at the end):
       * nothing while a wrong answer waits; at the end, the last pop's
       * list still, where pops were asked.
       * @param {Question | null} q
       * @param {boolean} waiting
       * @param {boolean} popsAsked
       */
      set(q, waiting, popsAsked) {
        const done = q === null;
        const onPop = !done && q.level === 'pop';
        const onAsk = !done && q.level !== 'pop';
        $('practice-answer').hidden = !onPop && !(done && popsAsked);
        ask.hidden = !onAsk;
        // How to pick an edge, while an edge is asked for.
        if (pickHint) pickHint.hidden = done || (q.level !== 'pop' && q.level !== 'build');
        $('practice-taken', HTMLButtonElement).disabled = !onPop || waiting || picked === null;
        $('practice-skipped', HTMLButtonElement).disabled = !onPop || waiting || picked === null;
        $('practice-edge', HTMLSelectElement).disabled = !onPop || waiting;
        choice.disabled = !onAsk || waiting;
        check.disabled = !onAsk || waiting || picked === null;
        if (done) uf.hidden = true;
      },
      // The keyboard goes on from the list that answers `q`.
      /** @param {Question} q */
      focus(q) {
        $(q.level === 'pop' ? 'practice-edge' : 'practice-choice').focus({ preventScroll: true });
      },
      // Neither list shows (answers that cannot be played).
      hideLists() {
        $('practice-answer').hidden = true;
        ask.hidden = true;
      },
      // The practice has ended: what is made here hides.
      hide() {
        ask.hidden = true;
        uf.hidden = true;
      },
      remove() {
        stopTaps();
        ask.remove();
        uf.remove();
      }
    };
  }

  /**
   * The verdict on the last answer and the list of every answer given.
   * @param {Lookup} $
   * @param {Page} page
   */
  function makeHistory($, page) {
    // The line of the list of answers; the program's answer only once it is
    // no longer a question.
    /**
     * @param {Graph} graph
     * @param {Graded} r
     * @param {Question} q
     * @param {Answer} value
     * @param {number} tries
     * @param {boolean} answered
     */
    function line(graph, r, q, value, tries, answered) {
      const at = tries > 1 ? ' (try ' + tries + ')' : '';
      if (q.level === 'pop') {
        // A pop's grade has the pop's own grading.
        const pop = /** @type {NonNullable<Graded['pop']>} */ (r.pop);
        return MARKS[r.grade] + ' ' + Lv.answerText(graph, q, value).replace(/, (taken|skipped)$/, ' $1') +
          ' \u2014 ' + P.GRADE_NAMES[r.grade] + at + (answered ? '; the heap gave ' +
          P.edgeName(graph, pop.program.edge) + ', ' + R.verdictText(pop.program) : '');
      }
      return MARKS[r.grade] + ' ' + Lv.questionName(q) + ': ' + Lv.answerText(graph, q, value) +
        ' \u2014 ' + P.GRADE_NAMES[r.grade] + at + (answered && r.grade !== 'right'
        ? '; the program: ' + Lv.answerText(graph, q, q.right) : '');
    }

    return {
      clear() {
        $('practice-verdict').hidden = true;
        $('practice-history').textContent = '';
      },
      /**
       * The verdict on answer `value` to q, graded `r` at try `tries`: the
       * head, then the hint while a wrong answer may be tried again
       * (`full` false), or every reason.
       * @param {Graph} graph
       * @param {Graded} r
       * @param {Question} q
       * @param {Answer} value
       * @param {number} tries
       * @param {boolean} full
       */
      verdict(graph, r, q, value, tries, full) {
        // A paragraph of spans: the head, then each reason on a line of its own.
        const verdict = $('practice-verdict');
        verdict.textContent = '';
        const mark = document.createElement('span');
        mark.className = 'mark';
        mark.setAttribute('aria-hidden', 'true');
        mark.textContent = MARKS[r.grade] + ' ';
        verdict.appendChild(mark);
        const head = document.createElement('strong');
        const at = tries > 1 ? ', try ' + tries : '';
        head.textContent = q.level === 'pop'
          ? 'Pop ' + (q.pop + 1) + at + ', you said ' + Lv.answerText(graph, q, value) +
            '. ' + r.head
          : Lv.questionName(q) + at + ': you said ' + Lv.answerText(graph, q, value) +
            '. ' + r.head;
        verdict.appendChild(head);
        for (const reason of full ? r.reasons : [r.hint]) {
          const span = document.createElement('span');
          span.className = 'reason';
          span.textContent = ' ' + reason;
          verdict.appendChild(span);
        }
        verdict.className = r.grade;
        verdict.hidden = false;
      },
      /**
       * Adds the answer's line to the list, and returns it.
       * @param {Graph} graph
       * @param {Graded} r
       * @param {Question} q
       * @param {Answer} value
       * @param {number} tries
       * @param {boolean} answered
       */
      add(graph, r, q, value, tries, answered) {
        const item = page.listItem(line(graph, r, q, value, tries, answered), r.grade);
        $('practice-history').appendChild(item);
        return item;
      },
      /**
       * A line added while its question was open, now that it is answered.
       * @param {HTMLLIElement} item
       * @param {Graph} graph
       * @param {Graded} r
       * @param {Question} q
       * @param {Answer} value
       * @param {number} tries
       */
      settle(item, graph, r, q, value, tries) {
        item.textContent = line(graph, r, q, value, tries, true);
      }
    };
  }

  /**
   * The end of a practice: the score, what the wrong answers show, a set's
   * scores over its graphs, and what comes next (the results link, a set's
   * next graph, a new start). It reads the practice under way it is given.
   * @param {Lookup} $
   * @param {Page} page
   * @param {Links} links
   */
  function makeEnd($, page, links) {
    const diagnosis = el('div', { id: 'practice-diagnosis', hidden: true });
    $('practice-end').appendChild(diagnosis);

    /** @param {Practising} live */
    function finish(live) {
      const graded = Lv.grade(live.ctx.graph, live.ctx.run, live.records, live.levels);
      $('practice-score').textContent = 'Score: ' + Lv.scoreText(graded.score, live.levels);
      $('practice-final').textContent = P.finalText(live.ctx.run);
      showDiagnosis(Mis.diagnose(Mis.firstTries(graded.results)));
      // The counts, for whoever reports them (a course's package): this
      // graph's, or at the end of a set the whole set's.
      const s = graded.score;
      const sheet = sheetOf(live.ctx);
      const count = sheet ? sheet.items.length : 0;
      // A count above one is a set's (`sheet &&` only says so to the types).
      const set = sheet && count > 1 ? showSet(live, sheet) : null;
      if (sheet && count > 1 && sheet.at < count) {
        page.update({ practiceScore: { right: s.right, ties: s.ties, wrong: s.wrong, answered: s.answered,
          total: s.total, more: true } });
      } else if (set) {
        page.update({ practiceScore: { right: set.right, ties: set.ties, wrong: set.wrong, answered: set.pops,
          total: set.pops, more: false } });
      } else if (count <= 1) {
        page.update({ practiceScore: { right: s.right, ties: s.ties, wrong: s.wrong, answered: s.answered,
          total: s.total, more: false } });
      }
    }

    // A set's score over its graphs, at the end of its last graph (or on any
    // graph of a results link, which holds them all): each graph's counts
    // and the whole set's, graded again from the results link as the class
    // view grades it. Returns the result read (ClassView.readResult), or
    // null when there is none to show.
    /**
     * @param {Practising} live
     * @param {Sheet} sheet
     */
    function showSet(live, sheet) {
      const box = $('practice-set');
      const body = $('practice-set-table', HTMLTableElement).tBodies[0];
      body.textContent = '';
      const count = sheet.items.length;
      if (!live.shown && sheet.at < count) {
        box.hidden = true;
        return null;
      }
      const answers = live.shown ? String(sheet.answers)
        : Results.encode(doneBefore(sheet).concat([Results.fromRecords(live.records)]));
      const r = window.Kruskal.ClassView.readResult(Exercise.resultQuery(sheet, '', answers));
      box.hidden = false;
      $('practice-set-table').hidden = !r.ok;
      if (!r.ok) {
        $('practice-set-total').textContent = Results.setRefusedText(r.error);
        return null;
      }
      const rows = Results.setRows(r.byGraph);
      rows.forEach((cells, i) => {
        const tr = document.createElement('tr');
        if (i === rows.length - 1) tr.className = 'total';
        cells.forEach((text, c) => {
          const cell = document.createElement(c === 0 ? 'th' : 'td');
          if (c === 0) cell.setAttribute('scope', 'row');
          cell.textContent = text;
          tr.appendChild(cell);
        });
        body.appendChild(tr);
      });
      $('practice-set-total').textContent = Results.setText(r.byGraph);
      return r;
    }

    // What the wrong answers show: each rule named, what it gets wrong, and
    // a link to the first pop where it and the program part. Nothing when
    // every answer was right.
    /** @param {ReturnType<typeof Mis.diagnose>} d */
    function showDiagnosis(d) {
      diagnosis.textContent = '';
      if (d.wrong === 0) {
        diagnosis.hidden = true;
        return;
      }
      const head = document.createElement('h3');
      head.textContent = 'What your answers show';
      diagnosis.appendChild(head);
      if (d.named.length === 0) {
        const p = document.createElement('p');
        p.textContent = Mis.noneText(d);
        diagnosis.appendChild(p);
      }
      const list = document.createElement('ul');
      for (const n of d.named) {
        const li = document.createElement('li');
        const name = document.createElement('strong');
        name.textContent = n.name + '.';
        li.appendChild(name);
        li.appendChild(document.createTextNode(' ' + n.about + ' '));
        const a = document.createElement('a');
        a.href = links.popAddress(n.pop);
        a.textContent = Mis.partText(n);
        li.appendChild(a);
        list.appendChild(li);
      }
      if (d.named.length > 0) diagnosis.appendChild(list);
      diagnosis.hidden = false;
    }

    // What the end of a practice offers: the results link (at the end of a
    // set, its last graph), the next graph of a set, a new start.
    /** @param {Practising} live */
    function showEnd(live) {
      const sheet = sheetOf(live.ctx);
      const count = sheet ? Math.max(1, sheet.items.length) : 1;
      const at = sheet ? sheet.at : 1;
      const last = at >= count;
      const learner = Exercise.oneLine($('practice-learner', HTMLInputElement).value).slice(0, Exercise.LIMITS.learner);
      $('practice-result').hidden = false;
      $('practice-name').hidden = live.shown;
      $('practice-restart').hidden = live.shown;
      $('practice-share').hidden = !last || !sheet;
      $('practice-result-link').textContent = live.shown ? 'This results link' : 'Your results link';
      $('practice-share-note').textContent = Results.shareText(live.shown);
      if (sheet && last) {
        const answers = live.shown ? String(sheet.answers)
          : Results.encode(doneBefore(sheet).concat([Results.fromRecords(live.records)]));
        $('practice-result-link').setAttribute('href', Exercise.resultQuery(sheet, live.shown ? sheet.learner : learner, answers));
      }
      $('practice-next').hidden = last || !sheet;
      if (sheet && !last) {
        $('practice-next').textContent = Results.nextText(at, count, live.shown);
        $('practice-next').setAttribute('href', Exercise.setQuery(sheet, at + 1, live.shown ? sheet.done
          : Results.encode(doneBefore(sheet).concat([Results.fromRecords(live.records)])), live.shown ? sheet.learner : learner));
      }
    }

    return {
      /**
       * Shows the end of `live` (`done`: every question answered), or
       * hides it.
       * @param {Practising} live
       * @param {boolean} done
       */
      set(live, done) {
        // The score once, at the end.
        $('practice-score').hidden = !done;
        $('practice-end').hidden = !done;
        if (done) {
          finish(live);
          showEnd(live);
        } else {
          $('practice-score').textContent = '';
          $('practice-final').textContent = '';
          diagnosis.hidden = true;
        }
      },
      showEnd,
      // Where the keyboard goes on at the end: a set's next graph, else the
      // exercise's link (the results link is just before it).
      focusId() {
        return $('practice-next').hidden ? 'practice-link' : 'practice-next';
      },
      hide() { diagnosis.hidden = true; },
      remove() { diagnosis.remove(); }
    };
  }

  /**
   * The record of a practice: what the learner said, kept in the browser's
   * storage under its exercise while the practice is under way, and the
   * answers to play again, whether kept or in a results link. It plays
   * them through `play` (the learner's own steps).
   * @param {Lookup} $
   * @param {Page} page
   */
  function makeRecord($, page) {
    // The name the practice under way is kept under: its exercise, which
    // graph of a set, and the learner's seed.
    /** @param {Shown} ctx */
    function keptName(ctx) {
      const sheet = sheetOf(ctx);
      // A practice is of an exercise: onGraph starts one only then.
      const ex = /** @type {NonNullable<Drawn['exercise']>} */ (ctx.input.exercise);
      const open = ex.open;
      return 'practice ' + (sheet ? Exercise.key(sheet, true) + ' at ' + sheet.at : A.write({ source: ex.source, practice: true })) +
        (open && open.seed !== null ? ' seed ' + open.seed : '');
    }

    return {
      // Keeps the record of `live`; `open` when its last question waits
      // for another try. A results link shown, or answers being played
      // again, are not kept.
      /** @param {Practising} live */
      keep(live) {
        if (live.shown || live.quiet || live.records.length === 0) return;
        window.Kruskal.Progress.save(keptName(live.ctx), {
          answers: Results.encodePops(Results.fromRecords(live.records)),
          open: live.retry !== null, learner: $('practice-learner', HTMLInputElement).value });
      },
      // Forgets what is kept of the practice on ctx.
      /** @param {Shown} ctx */
      forget(ctx) {
        window.Kruskal.Progress.clear(keptName(ctx));
      },
      /**
       * A practice under way that the page kept for this exercise, played
       * again; `levels` are the practice's. Tells "come back" in `note`.
       * @param {Replayed} ctx
       * @param {string[]} levels
       * @param {(pops: ReturnType<typeof Results.decodePops>['pops'], finished: boolean) => void} play
       * @param {(text: string) => void} note
       */
      comeBack(ctx, levels, play, note) {
        const kept = window.Kruskal.Progress.load(keptName(ctx));
        if (!kept || typeof kept.answers !== 'string') return;
        const read = Results.decodePops(kept.answers, '');
        const g = read.ok ? Results.regrade(ctx.graph, ctx.run, read.pops, false, levels) : null;
        if (!g || !g.ok) {
          window.Kruskal.Progress.clear(keptName(ctx));
          return;
        }
        if (typeof kept.learner === 'string') $('practice-learner', HTMLInputElement).value = kept.learner;
        play(read.pops, !kept.open);
        note(g.history.length > 0 ? Results.COME_BACK : '');
      },
      /**
       * The answers of a results link, graded again and played; or, when
       * they do not match the exercise, why not (and `refused` is called).
       * @param {Replayed} ctx
       * @param {Sheet} sheet
       * @param {string[]} levels
       * @param {(pops: ReturnType<typeof Results.decodePops>['pops'], finished: boolean) => void} play
       * @param {() => void} refused
       */
      showResults(ctx, sheet, levels, play, refused) {
        const record = Results.decode(String(sheet.answers));
        const count = Math.max(1, sheet.items.length);
        let error = record.ok ? null : record.error;
        if (!error && record.graphs.length !== count) {
          error = 'These answers do not match the exercise: they answer ' + record.graphs.length +
            (record.graphs.length === 1 ? ' graph' : ' graphs') + ', and the exercise has ' + count + '.';
        }
        const pops = record.ok ? record.graphs[sheet.at - 1] || [] : [];
        const g = error ? null : Results.regrade(ctx.graph, ctx.run, pops, true, levels);
        if (g && !g.ok) error = g.error;
        if (error) {
          refused();
          page.showText('practice-account', Results.accountText(sheet.learner, error), 'error');
          return;
        }
        play(pops, true);
        page.showText('practice-account', Results.accountText(sheet.learner, null));
      }
    };
  }

  /*
   * Builds the panel over `host` (the practice's section of index.html)
   * and `page`. Returns its hooks and destroy().
   */
  /**
   * @param {HTMLElement} host
   * @param {Page} page
   * @returns {PanelHooks}
   */
  function create(host, page) {
    const $ = page.within(host);
    const events = page.listeners();
    /** @param {string} text */
    const note = (text) => { $('practice-note').textContent = text; };

    // While practising: { ctx, levels, questions, qi (the question asked),
    // records (every try, as levels.js keeps them), firsts (the first try's
    // grade of each question answered), tries (of the question asked so
    // far), retry (a wrong answer waits for "Try again" or "Show the
    // answer": { r, q, value, item }), quiet (answers played again from a
    // record: the focus stays), shown (a results link is shown: nothing is
    // kept) }.
    /** @type {Practising | null} */
    let state = null;

    /**
     * The practice under way, where only one leads: the parts that ask,
     * grade and show run from start() on, and the handlers check first.
     * @returns {Practising}
     */
    function practising() {
      return /** @type {Practising} */ (state);
    }

    function current() {
      return state && state.qi < state.questions.length ? state.questions[state.qi] : null;
    }

    // The parts this panel adds to the practice's markup, in the order
    // they go in: the levels to choose from, the answer to a question
    // picked from a list and the union-find a lookup or merge reads, and
    // the diagnosis.
    const links = makeLinks();
    const levels = makeLevels($, events, links, () => {
      if (state && !state.shown) record.forget(state.ctx);
    });
    const form = makeForm($, host, page, events, note, {
      question: current,
      waiting: () => state !== null && state.retry !== null,
      changed: updateControls,
      answer
    });
    const history = makeHistory($, page);
    const end = makeEnd($, page, links);
    const record = makeRecord($, page);

    // The verdict's text above the drawing can move it on the page; the
    // drawing keeps its own idea of where it is until told, and would take
    // clicks for the wrong place.
    function relayout() {
      if (state && state.ctx.cy) state.ctx.cy.resize();
    }

    // Where the panel scrolls on its own (the wide workspace gives it a box
    // of its own), scrolls it as little as brings `el` into view; the page's
    // own scroll is left alone.
    /** @param {HTMLElement} el */
    function showInPanel(el) {
      const box = $('practice');
      if (box.scrollHeight <= box.clientHeight + 1) return;
      // Its inside, less a margin that keeps `el` clear of the border.
      const outer = box.getBoundingClientRect();
      const top = outer.top + box.clientTop + 6;
      const bottom = outer.top + box.clientTop + box.clientHeight - 6;
      const r = el.getBoundingClientRect();
      if (r.top < top) box.scrollTop -= top - r.top;
      else if (r.bottom > bottom) box.scrollTop += Math.min(r.bottom - bottom, r.top - top);
    }

    function updateControls() {
      const live = practising();
      const q = current();
      const done = q === null;
      const waiting = live.retry !== null;
      form.set(q, waiting, live.levels.indexOf('pop') >= 0);
      $('practice-retry').hidden = !waiting;
      $('practice-prompt').textContent = done ? P.promptText(live.ctx.run, live.ctx.run.steps.length)
        : q.prompt;
      end.set(live, done);
      page.mark('data-practice-answered', String(live.firsts.length));
      page.mark('data-practice-waiting', waiting ? 'retry' : null);
      page.mark('data-practice-question', done ? 'done' : q.id);
      record.keep(live);
    }

    function showQuestion() {
      const live = practising();
      const q = current();
      const target = q ? q.pop : live.ctx.run.steps.length;
      if (page.state.ctx && page.state.ctx.step !== target) page.goTo(target);
      if (q) form.fill(q);
      updateControls();
      relayout();
      // The next question, or the score at the end, in view in the panel.
      if (!live.quiet) showInPanel($(q ? 'practice-prompt' : 'practice-score'));
    }

    /** @param {Answer} value */
    function answer(value) {
      const q = current();
      if (!state || state.retry || q === null) return;
      const r = Lv.gradeOne(state.ctx.graph, state.ctx.run, q, value);
      state.tries += 1;
      state.records.push({ level: q.level, pop: q.pop, part: q.part, answer: value });
      if (state.tries === 1) state.firsts.push(r.grade);
      const wrong = r.grade === 'wrong';
      history.verdict(state.ctx.graph, r, q, value, state.tries, !wrong);
      const item = history.add(state.ctx.graph, r, q, value, state.tries, !wrong);
      form.unpick();
      note('');
      if (wrong) {
        // The page waits: the learner may try this question again.
        state.retry = { r, q, value, item };
        form.fill(q);
        updateControls();
        relayout();
        // The verdict and its buttons come into view in the panel.
        if (!state.quiet) {
          showInPanel($('practice-retry'));
          $('practice-again').focus({ preventScroll: true });
        }
        return;
      }
      goOn();
    }

    function goOn() {
      const live = practising();
      live.qi += 1;
      live.tries = 0;
      live.retry = null;
      showQuestion();
      // The button just pressed is disabled or hidden now: the keyboard goes
      // on from the next question's list, or from the exercise's link at the
      // end.
      const q = current();
      if (live.quiet) return;
      if (q === null) $(end.focusId()).focus({ preventScroll: true });
      else form.focus(q);
    }

    function tryAgain() {
      if (!state || !state.retry) return;
      const q = state.retry.q;
      state.retry = null;
      updateControls();
      if (!state.quiet) form.focus(q);
    }

    function showAnswer() {
      if (!state || !state.retry) return;
      const { r, q, value, item } = state.retry;
      history.verdict(state.ctx.graph, r, q, value, state.tries, true);
      history.settle(item, state.ctx.graph, r, q, value, state.tries);
      goOn();
    }

    // Plays `pops` again through the learner's own steps. `finished`: each
    // question is over, even one whose last try was wrong (its answer was
    // shown).
    /**
     * @param {ReturnType<typeof Results.decodePops>['pops']} pops
     * @param {boolean} finished
     */
    function playBack(pops, finished) {
      const live = practising();
      const records = Results.toRecords(pops);
      live.quiet = true;
      for (let i = 0; i < records.length; i++) {
        const r = records[i];
        answer(r.answer);
        if (!live.retry) continue;
        const next = records[i + 1];
        if (next && next.level === r.level && next.pop === r.pop && next.part === r.part) tryAgain();
        else if (finished || i < records.length - 1) showAnswer();
      }
      live.quiet = false;
    }

    function restart() {
      if (!state || state.shown) return;
      const ctx = state.ctx;
      record.forget(ctx);
      start(ctx, state.levels);
      note(Results.STARTED_AGAIN);
      const q = current();
      $(q && q.level !== 'pop' ? 'practice-choice' : 'practice-edge').focus({ preventScroll: true });
    }

    /**
     * @param {Replayed} ctx
     * @param {string[]} chosen
     */
    function start(ctx, chosen) {
      state = { ctx, levels: chosen, questions: Lv.questions(ctx.graph, ctx.run, chosen), qi: 0, records: [],
        firsts: [], tries: 0, retry: null, quiet: false, shown: false };
      form.begin(ctx);
      const about = ctx.input.exercise;
      const own = about && about.open;
      // A set's exercise is the whole set, from its first graph.
      const whole = about && about.sheet && about.sheet.items.length > 0 ? Exercise.setAddress(about.sheet) : null;
      page.update({ practising: true, practiceScore: null, exercise: { address: whole || links.address(chosen),
        title: (own && own.title) || (about && about.sheet && about.sheet.title) || (about && about.title) || '' } });
      page.mark('data-practice-levels', chosen.join(' '));
      form.restyle(ctx.cy);
      levels.show(chosen);
      $('practice').hidden = false;
      history.clear();
      const fine = P.finePrintText(ctx.graph);
      $('practice-fine').textContent = fine;
      $('practice-fine').hidden = fine === '';
      $('practice-link').setAttribute('href', links.address(chosen));
      $('practice-result').hidden = true;
      $('practice-set').hidden = true;
      $('practice-account').hidden = true;
      showQuestion();
      const sheet = sheetOf(ctx);
      if (sheet && sheet.answers !== null) {
        practising().shown = true;
        record.showResults(ctx, sheet, chosen, playBack, () => form.hideLists());
      } else {
        record.comeBack(ctx, chosen, playBack, note);
      }
    }

    function stop() {
      state = null;
      form.begin(null);
      page.update({ practising: false, exercise: null, practiceScore: null });
      for (const a of ['data-practice-answered', 'data-practice-waiting', 'data-practice-levels',
        'data-practice-question']) page.mark(a, null);
      $('practice').hidden = true;
      host.removeAttribute('data-unplayable');
      note('');
      form.hide();
      end.hide();
    }

    function clear() {
      stop();
      links.open(null);
    }

    events.on($('practice-again'), 'click', tryAgain);
    events.on($('practice-show'), 'click', showAnswer);
    events.on($('practice-restart'), 'click', restart);
    // Going on to a set's next graph in this window (not in a new one).
    events.on($('practice-next'), 'click', (ev) => {
      const e = /** @type {MouseEvent} */ (ev);
      if (e.button === 0 && !e.ctrlKey && !e.metaKey && !e.shiftKey && !e.altKey) {
        page.update({ request: { what: 'next graph' } });
      }
    });
    events.on($('practice-learner'), 'input', () => {
      if (!state) return;
      record.keep(state);
      if (current() === null) end.showEnd(state);
    });

    return {
      // The drawing took the colours of a new scheme: the pick's style again.
      onRestyle(ctx) {
        form.restyle(ctx.cy);
      },
      onGraph(ctx) {
        const ex = ctx.input.exercise;
        if (!ex) return;
        links.open(ex);
        // `levels` is a part with a value: its text, or null when absent.
        const read = Lv.readLevels(ex.parts ? /** @type {string | null} */ (ex.parts.levels) : null);
        $('practice-leave').setAttribute('href', A.write({ source: ex.source }));
        $('practice-link').setAttribute('href', links.address(read.levels));
        if (!ex.practice) return;
        if (ctx.run) {
          start(/** @type {Replayed} */ (ctx), read.levels); // it has a run, as checked
          if (read.error) note(read.error);
        } else {
          // Only why, and the ways on: no levels, hint or answers.
          $('practice').hidden = false;
          host.setAttribute('data-unplayable', '');
          $('practice-answer').hidden = true;
          $('practice-prompt').textContent = P.cannotPractiseText(ctx.graph);
        }
      },
      onClear: clear,
      destroy() {
        events.off();
        clear();
        levels.remove();
        form.remove();
        end.remove();
      }
    };
  }

  window.Kruskal.Page.definePanel('practice', '#practice', create);
})();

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
 * A practice under way (see `state` below).
 * @typedef {{ ctx: Replayed, levels: string[], questions: Question[], qi: number,
 *   records: import('../lessons/levels.js').AnswerRecord[],
 *   firsts: import('../lessons/levels.js').Grade[], picked: number | null, tries: number,
 *   retry: { r: Graded, q: Question, value: Answer, item: HTMLLIElement } | null,
 *   quiet: boolean, shown: boolean }} Practising
 */
window.Kruskal.Page.definePanel('practice', '#practice', function create(host, page) {
  'use strict';
  const P = window.Kruskal.Practice;
  const R = window.Kruskal.Replay;
  const A = window.Kruskal.Address;
  const Lv = window.Kruskal.Levels;
  const Mis = window.Kruskal.Misconceptions;
  const Exercise = window.Kruskal.Exercise;
  const Results = window.Kruskal.Results;
  const $ = page.within(host);

  const MARKS = { right: '\u2713', tie: '\u2248', wrong: '\u2717' };

  // While practising: { ctx, levels, questions, qi (the question asked),
  // records (every try, as levels.js keeps them), firsts (the first try's
  // grade of each question answered), picked (an edge picked for a pop or
  // build question), tries (of the question asked so far), retry (a wrong
  // answer waits for "Try again" or "Show the answer": { r, q, value,
  // item }), quiet (answers played again from a record: the focus stays),
  // shown (a results link is shown: nothing is kept) }.
  /** @type {Practising | null} */
  let state = null;
  // The exercise the address opened, and the levels it names.
  /** @type {NonNullable<Drawn['exercise']> | null} */
  let exercise = null;

  /**
   * The practice under way, where only one leads: the parts that ask,
   * grade and show run from start() on, and the handlers check first.
   * @returns {Practising}
   */
  function practising() {
    return /** @type {Practising} */ (state);
  }

  // The parts this panel adds to the practice's markup: the levels to
  // choose from, the answer to a question picked from a list, the
  // union-find a lookup or merge reads, and the diagnosis.
  const parts = buildParts();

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

  function buildParts() {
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
    const diagnosis = el('div', { id: 'practice-diagnosis', hidden: true });
    $('practice-end').appendChild(diagnosis);
    /** @type {HTMLElement | null} */
    const pickHint = host.querySelector('#practice-answer ~ p.hint:not(#practice-fine)');
    return { box, fieldset, go, ask, choice, check, uf, diagnosis, pickHint };
  }

  function current() {
    return state && state.qi < state.questions.length ? state.questions[state.qi] : null;
  }

  /** @param {number} index */
  function edgeOf(index) {
    const live = practising();
    return live.ctx.graph.edges.find((e) => e.index === index) || null;
  }

  /** @param {number | null} index */
  function markPicked(index) {
    const live = practising();
    const cy = live.ctx.cy;
    cy.edges('.picked').removeClass('picked');
    if (index !== null) window.Kruskal.Drawing.edge(cy, index).addClass('picked');
  }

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

  /* ---- The levels chosen -------------------------------------------- */

  function chosenLevels() {
    /** @type {HTMLInputElement | null} */
    const edge = parts.fieldset.querySelector('input[name="practice-edge-level"]:checked');
    const list = edge && edge.value ? [edge.value] : [];
    for (const name of ['sift', 'find', 'merge']) {
      if ($('practice-level-' + name, HTMLInputElement).checked) list.push(name);
    }
    return Lv.readLevels(list.join(',')).levels;
  }

  /** @param {string[]} levels */
  function showLevels(levels) {
    const edge = levels.indexOf('build') >= 0 ? 'build' : levels.indexOf('pop') >= 0 ? 'pop' : 'none';
    $('practice-level-' + edge, HTMLInputElement).checked = true;
    for (const name of ['sift', 'find', 'merge']) $('practice-level-' + name, HTMLInputElement).checked = levels.indexOf(name) >= 0;
    levelsLink();
  }

  // The exercise at `levels`, with what the teacher gave it (a title,
  // instructions, the vertices' places).
  /** @param {string[]} levels */
  function exerciseAddress(levels) {
    if (!exercise) return '#';
    const link = A.write({ source: exercise.source, practice: true, levels: Lv.levelsText(levels) });
    const own = exercise.open;
    return own && (own.title || own.task || own.positions) ? Exercise.write(link,
      Object.assign(Exercise.teacherParts(own), { levels: [], items: [], each: false })) : link;
  }

  function levelsLink() {
    parts.go.setAttribute('href', exerciseAddress(chosenLevels()));
  }

  /* ---- Asking --------------------------------------------------------- */

  function fillChoices() {
    const live = practising();
    const select = $('practice-edge', HTMLSelectElement);
    select.textContent = '';
    const none = document.createElement('option');
    none.value = '';
    none.textContent = 'pick an edge\u2026';
    select.appendChild(none);
    const frag = document.createDocumentFragment();
    const q = current();
    const k = q ? q.pop : live.ctx.run.steps.length;
    for (const e of P.choices(live.ctx.graph, live.ctx.run, k)) {
      const o = document.createElement('option');
      o.value = String(e.index);
      o.textContent = P.choiceText(live.ctx.graph, e);
      frag.appendChild(o);
    }
    select.appendChild(frag);
    select.value = live.picked === null ? '' : String(live.picked);
  }

  /** @param {Question} q */
  function fillAsk(q) {
    const live = practising();
    const select = parts.choice;
    select.textContent = '';
    const none = document.createElement('option');
    none.value = '';
    none.textContent = q.level === 'build' ? 'pick an edge\u2026' : 'choose\u2026';
    select.appendChild(none);
    for (const o of q.options) {
      const opt = document.createElement('option');
      opt.value = String(o.value);
      opt.textContent = o.text;
      select.appendChild(opt);
    }
    select.value = live.picked === null ? '' : String(live.picked);
    $('practice-choice-label').textContent = q.level === 'build' ? 'The tree\u2019s next edge is'
      : q.level === 'sift' ? (q.part === 'land' ? 'It lands in' : 'Moving up:')
        : q.level === 'find' ? (q.part.endsWith('-root') ? 'The root is' : 'Its parent is now')
          : q.part === 'keep' ? 'The root that stays is' : 'The group\u2019s size is';
    fillUnionFind(q);
  }

  // The parents (and each root's group size) that a lookup or merge
  // question reads, as a table of three rows.
  /** @param {Question} q */
  function fillUnionFind(q) {
    const box = parts.uf;
    box.textContent = '';
    if (q.level !== 'find' && q.level !== 'merge') {
      box.hidden = true;
      return;
    }
    const f = q.facts;
    const title = document.createElement('p');
    title.id = 'practice-uf-title';
    title.textContent = q.level === 'find' ? 'The union-find as this lookup finds it'
      : 'The union-find before the merge';
    box.appendChild(title);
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
    box.appendChild(table);
    box.hidden = false;
  }

  function updateControls() {
    const live = practising();
    const q = current();
    const done = q === null;
    const waiting = live.retry !== null;
    const onPop = !done && q.level === 'pop';
    const onAsk = !done && q.level !== 'pop';
    $('practice-answer').hidden = !onPop && !(done && live.levels.indexOf('pop') >= 0);
    parts.ask.hidden = !onAsk;
    // How to pick an edge, while an edge is asked for.
    if (parts.pickHint) parts.pickHint.hidden = done || (q.level !== 'pop' && q.level !== 'build');
    $('practice-taken', HTMLButtonElement).disabled = !onPop || waiting || live.picked === null;
    $('practice-skipped', HTMLButtonElement).disabled = !onPop || waiting || live.picked === null;
    $('practice-edge', HTMLSelectElement).disabled = !onPop || waiting;
    parts.choice.disabled = !onAsk || waiting;
    parts.check.disabled = !onAsk || waiting || live.picked === null;
    if (done) parts.uf.hidden = true;
    $('practice-retry').hidden = !waiting;
    $('practice-prompt').textContent = done ? P.promptText(live.ctx.run, live.ctx.run.steps.length)
      : q.prompt;
    // The score once, at the end.
    $('practice-score').hidden = !done;
    $('practice-end').hidden = !done;
    if (done) {
      finish();
      showEnd();
    } else {
      $('practice-score').textContent = '';
      $('practice-final').textContent = '';
      parts.diagnosis.hidden = true;
    }
    page.mark('data-practice-answered', String(live.firsts.length));
    page.mark('data-practice-waiting', waiting ? 'retry' : null);
    page.mark('data-practice-question', done ? 'done' : q.id);
    keep();
  }

  function finish() {
    const live = practising();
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
    const set = sheet && count > 1 ? showSet(sheet) : null;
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
  /** @param {Sheet} sheet */
  function showSet(sheet) {
    const live = practising();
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
    const box = parts.diagnosis;
    box.textContent = '';
    if (d.wrong === 0) {
      box.hidden = true;
      return;
    }
    const head = document.createElement('h3');
    head.textContent = 'What your answers show';
    box.appendChild(head);
    if (d.named.length === 0) {
      const p = document.createElement('p');
      p.textContent = Mis.noneText(d);
      box.appendChild(p);
    }
    const list = document.createElement('ul');
    for (const n of d.named) {
      const li = document.createElement('li');
      const name = document.createElement('strong');
      name.textContent = n.name + '.';
      li.appendChild(name);
      li.appendChild(document.createTextNode(' ' + n.about + ' '));
      const a = document.createElement('a');
      a.href = exercise ? A.write({ source: exercise.source, step: n.pop + 1 }) : '#';
      a.textContent = Mis.partText(n);
      li.appendChild(a);
      list.appendChild(li);
    }
    if (d.named.length > 0) box.appendChild(list);
    box.hidden = false;
  }

  function showQuestion() {
    const live = practising();
    const q = current();
    const target = q ? q.pop : live.ctx.run.steps.length;
    if (page.state.ctx && page.state.ctx.step !== target) page.goTo(target);
    if (q && q.level === 'pop') fillChoices();
    else if (q) fillAsk(q);
    updateControls();
    relayout();
    // The next question, or the score at the end, in view in the panel.
    if (!live.quiet) showInPanel($(q ? 'practice-prompt' : 'practice-score'));
  }

  /**
   * @param {number | null} index
   * @param {boolean} fromDrawing
   */
  function pick(index, fromDrawing) {
    const q = current();
    if (!state || state.retry || q === null) return;
    if (q.level !== 'pop' && q.level !== 'build') return;
    const e = index === null ? null : edgeOf(index);
    if (e) {
      const ok = P.pickable(state.ctx.run, q.pop, e);
      if (!ok.ok) {
        $('practice-note').textContent = ok.text;
        return;
      }
    }
    $('practice-note').textContent = e ? 'Picked ' + P.edgeName(state.ctx.graph, e) + '.' : '';
    state.picked = e ? e.index : null;
    markPicked(state.picked);
    if (fromDrawing) {
      const select = q.level === 'pop' ? $('practice-edge', HTMLSelectElement) : parts.choice;
      select.value = e ? String(e.index) : '';
    }
    updateControls();
  }

  // The verdict on answer `value` to q, graded `r`: the head, then the
  // hint while a wrong answer may be tried again (`full` false), or every
  // reason.
  /**
   * @param {Graded} r
   * @param {Question} q
   * @param {Answer} value
   * @param {boolean} full
   */
  function showVerdict(r, q, value, full) {
    const live = practising();
    // A paragraph of spans: the head, then each reason on a line of its own.
    const verdict = $('practice-verdict');
    verdict.textContent = '';
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.setAttribute('aria-hidden', 'true');
    mark.textContent = MARKS[r.grade] + ' ';
    verdict.appendChild(mark);
    const head = document.createElement('strong');
    const tries = live.tries > 1 ? ', try ' + live.tries : '';
    head.textContent = q.level === 'pop'
      ? 'Pop ' + (q.pop + 1) + tries + ', you said ' + Lv.answerText(live.ctx.graph, q, value) +
        '. ' + r.head
      : Lv.questionName(q) + tries + ': you said ' + Lv.answerText(live.ctx.graph, q, value) +
        '. ' + r.head;
    verdict.appendChild(head);
    for (const reason of full ? r.reasons : [r.hint]) {
      const line = document.createElement('span');
      line.className = 'reason';
      line.textContent = ' ' + reason;
      verdict.appendChild(line);
    }
    verdict.className = r.grade;
    verdict.hidden = false;
  }

  // The line of the list of answers; the program's answer only once it is
  // no longer a question.
  /**
   * @param {Graded} r
   * @param {Question} q
   * @param {Answer} value
   * @param {number} tries
   * @param {boolean} answered
   */
  function historyText(r, q, value, tries, answered) {
    const live = practising();
    const graph = live.ctx.graph;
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

  /** @param {Answer} value */
  function answer(value) {
    const q = current();
    if (!state || state.retry || q === null) return;
    const r = Lv.gradeOne(state.ctx.graph, state.ctx.run, q, value);
    state.tries += 1;
    state.records.push({ level: q.level, pop: q.pop, part: q.part, answer: value });
    if (state.tries === 1) state.firsts.push(r.grade);
    const wrong = r.grade === 'wrong';
    showVerdict(r, q, value, !wrong);
    const item = page.listItem(historyText(r, q, value, state.tries, !wrong), r.grade);
    $('practice-history').appendChild(item);
    markPicked(null);
    state.picked = null;
    $('practice-note').textContent = '';
    if (wrong) {
      // The page waits: the learner may try this question again.
      state.retry = { r, q, value, item };
      if (q.level === 'pop') fillChoices();
      else fillAsk(q);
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

  /** @param {'taken' | 'skipped'} call */
  function answerPop(call) {
    if (!state || state.picked === null) return;
    answer({ edge: state.picked, call });
  }

  function answerAsk() {
    const q = current();
    if (!state || q === null || state.picked === null) return;
    answer(state.picked);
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
    $(q === null ? endFocus() : q.level === 'pop' ? 'practice-edge' : 'practice-choice')
      .focus({ preventScroll: true });
  }

  function tryAgain() {
    if (!state || !state.retry) return;
    const q = state.retry.q;
    state.retry = null;
    updateControls();
    if (!state.quiet) $(q.level === 'pop' ? 'practice-edge' : 'practice-choice').focus({ preventScroll: true });
  }

  function showAnswer() {
    if (!state || !state.retry) return;
    const { r, q, value, item } = state.retry;
    showVerdict(r, q, value, true);
    item.textContent = historyText(r, q, value, state.tries, true);
    goOn();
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

  /* ---- The record: kept, played again, handed out ------------------------ */

  // The exercise as the address gave it (exercise.js): the whole sheet (one
  // graph or a set) and the graph open of it.
  /** @param {Shown} ctx */
  function sheetOf(ctx) {
    const ex = ctx.input.exercise;
    return ex && ex.sheet ? ex.sheet : null;
  }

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

  // Keeps the record of the practice under way; `open` when its last
  // question waits for another try.
  function keep() {
    if (!state || state.shown || state.quiet || state.records.length === 0) return;
    window.Kruskal.Progress.save(keptName(state.ctx), {
      answers: Results.encodePops(Results.fromRecords(state.records)),
      open: state.retry !== null, learner: $('practice-learner', HTMLInputElement).value });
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

  // A practice under way that the page kept for this exercise, played again.
  /** @param {Replayed} ctx */
  function comeBack(ctx) {
    const live = practising();
    const kept = window.Kruskal.Progress.load(keptName(ctx));
    if (!kept || typeof kept.answers !== 'string') return;
    const read = Results.decodePops(kept.answers, '');
    const g = read.ok ? Results.regrade(ctx.graph, ctx.run, read.pops, false, live.levels) : null;
    if (!g || !g.ok) {
      window.Kruskal.Progress.clear(keptName(ctx));
      return;
    }
    if (typeof kept.learner === 'string') $('practice-learner', HTMLInputElement).value = kept.learner;
    playBack(read.pops, !kept.open);
    $('practice-note').textContent = g.history.length > 0 ? Results.COME_BACK : '';
  }

  // The answers of a results link, graded again and played; or, when they
  // do not match the exercise, why not.
  /**
   * @param {Replayed} ctx
   * @param {Sheet} sheet
   */
  function showResults(ctx, sheet) {
    const live = practising();
    live.shown = true;
    const record = Results.decode(String(sheet.answers));
    const count = Math.max(1, sheet.items.length);
    let error = record.ok ? null : record.error;
    if (!error && record.graphs.length !== count) {
      error = 'These answers do not match the exercise: they answer ' + record.graphs.length +
        (record.graphs.length === 1 ? ' graph' : ' graphs') + ', and the exercise has ' + count + '.';
    }
    const pops = record.ok ? record.graphs[sheet.at - 1] || [] : [];
    const g = error ? null : Results.regrade(ctx.graph, ctx.run, pops, true, live.levels);
    if (g && !g.ok) error = g.error;
    if (error) {
      $('practice-answer').hidden = true;
      parts.ask.hidden = true;
      page.showText('practice-account', Results.accountText(sheet.learner, error), 'error');
      return;
    }
    playBack(pops, true);
    page.showText('practice-account', Results.accountText(sheet.learner, null));
  }

  // The answers to the graphs of a set done before this one.
  /** @param {Sheet | null} sheet */
  function doneBefore(sheet) {
    if (!sheet || sheet.items.length === 0 || !sheet.done) return [];
    const d = Results.decode(sheet.done);
    return d.ok ? d.graphs : [];
  }

  // What the end of a practice offers: the results link (at the end of a
  // set, its last graph), the next graph of a set, a new start.
  function showEnd() {
    const live = practising();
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

  // Where the keyboard goes on at the end: a set's next graph, else the
  // exercise's link (the results link is just before it).
  function endFocus() {
    return $('practice-next').hidden ? 'practice-link' : 'practice-next';
  }

  function restart() {
    if (!state || state.shown) return;
    const ctx = state.ctx;
    window.Kruskal.Progress.clear(keptName(ctx));
    start(ctx, state.levels);
    $('practice-note').textContent = Results.STARTED_AGAIN;
    const q = current();
    $(q && q.level !== 'pop' ? 'practice-choice' : 'practice-edge').focus({ preventScroll: true });
  }

  /**
   * @param {Replayed} ctx
   * @param {string[]} levels
   */
  function start(ctx, levels) {
    state = { ctx, levels, questions: Lv.questions(ctx.graph, ctx.run, levels), qi: 0, records: [],
      firsts: [], picked: null, tries: 0, retry: null, quiet: false, shown: false };
    const about = ctx.input.exercise;
    const own = about && about.open;
    // A set's exercise is the whole set, from its first graph.
    const whole = about && about.sheet && about.sheet.items.length > 0 ? Exercise.setAddress(about.sheet) : null;
    page.update({ practising: true, practiceScore: null, exercise: { address: whole || exerciseAddress(levels),
      title: (own && own.title) || (about && about.sheet && about.sheet.title) || (about && about.title) || '' } });
    page.mark('data-practice-levels', levels.join(' '));
    pickedStyle(ctx.cy);
    showLevels(levels);
    $('practice').hidden = false;
    $('practice-verdict').hidden = true;
    $('practice-history').textContent = '';
    const fine = P.finePrintText(ctx.graph);
    $('practice-fine').textContent = fine;
    $('practice-fine').hidden = fine === '';
    $('practice-link').setAttribute('href', exerciseAddress(levels));
    $('practice-result').hidden = true;
    $('practice-set').hidden = true;
    $('practice-account').hidden = true;
    showQuestion();
    const sheet = sheetOf(ctx);
    if (sheet && sheet.answers !== null) showResults(ctx, sheet);
    else comeBack(ctx);
  }

  function stop() {
    state = null;
    page.update({ practising: false, exercise: null, practiceScore: null });
    for (const a of ['data-practice-answered', 'data-practice-waiting', 'data-practice-levels',
      'data-practice-question']) page.mark(a, null);
    $('practice').hidden = true;
    $('practice-note').textContent = '';
    parts.ask.hidden = true;
    parts.uf.hidden = true;
    parts.diagnosis.hidden = true;
  }

  const events = page.listeners();
  events.on($('practice-edge', HTMLSelectElement), 'change', () => {
    const v = $('practice-edge', HTMLSelectElement).value;
    pick(v === '' ? null : Number(v), false);
  });
  events.on(parts.choice, 'change', () => {
    const q = current();
    if (!state || q === null) return;
    const v = parts.choice.value;
    if (q.level === 'build') {
      pick(v === '' ? null : Number(v), false);
      return;
    }
    state.picked = v === '' ? null : Number(v);
    updateControls();
  });
  events.on($('practice-taken'), 'click', () => answerPop('taken'));
  events.on($('practice-skipped'), 'click', () => answerPop('skipped'));
  events.on(parts.check, 'click', answerAsk);
  events.on($('practice-again'), 'click', tryAgain);
  events.on($('practice-show'), 'click', showAnswer);
  events.on(parts.fieldset, 'change', levelsLink);
  events.on($('practice-restart'), 'click', restart);
  events.on($('practice-learner'), 'input', () => {
    if (!state) return;
    keep();
    if (current() === null) showEnd();
  });
  // Starting again at other levels (or the same) starts afresh.
  events.on(parts.go, 'click', () => {
    if (state && !state.shown) window.Kruskal.Progress.clear(keptName(state.ctx));
  });
  const stopTaps = page.onTap((info) => {
    if (state && info.kind === 'edge') pick(info.id, true);
  });

  return {
    // The drawing took the colours of a new scheme: the pick's style again.
    onRestyle(ctx) {
      if (state) pickedStyle(ctx.cy);
    },
    onGraph(ctx) {
      const ex = ctx.input.exercise;
      if (!ex) return;
      exercise = ex;
      // `levels` is a part with a value: its text, or null when absent.
      const read = Lv.readLevels(ex.parts ? /** @type {string | null} */ (ex.parts.levels) : null);
      $('practice-leave').setAttribute('href', A.write({ source: ex.source }));
      $('practice-link').setAttribute('href', exerciseAddress(read.levels));
      if (!ex.practice) return;
      if (ctx.run) {
        start(/** @type {Replayed} */ (ctx), read.levels); // it has a run, as checked
        if (read.error) $('practice-note').textContent = read.error;
      } else {
        $('practice').hidden = false;
        $('practice-answer').hidden = true;
        $('practice-prompt').textContent = P.cannotPractiseText(ctx.graph);
      }
    },
    onClear() {
      stop();
      exercise = null;
    },
    destroy() {
      events.off();
      stopTaps();
      this.onClear();
      parts.box.remove();
      parts.ask.remove();
      parts.uf.remove();
      parts.diagnosis.remove();
    }
  };
});

// @ts-check
/*
 * The practice panel: the learner answers each pop before the replay shows
 * it. A panel of the page (see page.js). While it runs, the page's mode is
 * 'practising', and the page hides what would give the answer away (see
 * viewer.css, under body[data-mode="practice"]):
 * the replay's controls, the pops so far, the heap's next entries and the
 * tree link's marks. The panel asks for an edge, picked on the drawing or
 * in the list, and for "taken" or "skipped", shows the verdict from
 * practice.js, then moves the replay on by that pop.
 *
 * It also shows what the address opened (an example's title and sentence)
 * and the links that open the graph for practice or leave it.
 *
 * What the learner said is kept as a record (results.js): every try of
 * every pop. The record of a practice under way is kept in local storage
 * (page/progress.js) under its exercise, so that a reload comes back to
 * the same pop; at the end it goes into the results link. A results link
 * opened, or a practice come back to, is played again through the same
 * steps as the learner's own answers, so that it shows the same verdicts,
 * list and score, graded again here.
 */
window.Kruskal.Page.definePanel('practice', 'main', function create(host, page) {
  'use strict';
  const P = window.Kruskal.Practice;
  const A = window.Kruskal.Address;
  const Exercise = window.Kruskal.Exercise;
  const Results = window.Kruskal.Results;
  const $ = page.within(host);

  // While practising: { ctx, k, answers (one per pop, by its first try),
  // picked, tries (of pop k+1 so far), retry (a wrong answer waits for
  // "Try again" or "Show the answer": { r, e, call, item }), record (what
  // the learner said: results.js's pops), quiet (answers played again from
  // a record: the focus stays), shown (a results link is shown: nothing is
  // kept) }.
  let state = null;

  function edgeOf(index) {
    return state.ctx.graph.edges.find((e) => e.index === index) || null;
  }

  function markPicked(index) {
    const cy = state.ctx.cy;
    cy.edges('.picked').removeClass('picked');
    if (index !== null) window.Kruskal.Drawing.edge(cy, index).addClass('picked');
  }

  // The verdict's text above the drawing can move it on the page; the
  // drawing keeps its own idea of where it is until told, and would take
  // clicks for the wrong place.
  function relayout() {
    if (state && state.ctx.cy) state.ctx.cy.resize();
  }

  function fillChoices() {
    const select = $('practice-edge');
    select.textContent = '';
    const none = document.createElement('option');
    none.value = '';
    none.textContent = 'pick an edge\u2026';
    select.appendChild(none);
    const frag = document.createDocumentFragment();
    for (const e of P.choices(state.ctx.graph, state.ctx.run, state.k)) {
      const o = document.createElement('option');
      o.value = String(e.index);
      o.textContent = P.choiceText(state.ctx.graph, e);
      frag.appendChild(o);
    }
    select.appendChild(frag);
    select.value = state.picked === null ? '' : String(state.picked);
  }

  function updateControls() {
    const done = state.k >= state.ctx.run.steps.length;
    const waiting = state.retry !== null;
    $('practice-taken').disabled = done || waiting || state.picked === null;
    $('practice-skipped').disabled = done || waiting || state.picked === null;
    $('practice-edge').disabled = done || waiting;
    $('practice-retry').hidden = !waiting;
    $('practice-prompt').textContent = P.promptText(state.ctx.run, state.k);
    // The score once, at the end.
    const total = state.ctx.run.steps.length;
    $('practice-score').hidden = !done;
    $('practice-score').textContent = done
      ? 'Score: ' + P.scoreText(P.score(state.answers), total) : '';
    $('practice-end').hidden = !done;
    $('practice-final').textContent = done ? P.finalText(state.ctx.run) : '';
    if (done) showEnd();
    keep();
    page.mark('data-practice-answered', String(state.answers.length));
    page.mark('data-practice-waiting', waiting ? 'retry' : null);
  }

  function pick(index, fromDrawing) {
    if (!state || state.retry || state.k >= state.ctx.run.steps.length) return;
    const e = index === null ? null : edgeOf(index);
    if (e) {
      const ok = P.pickable(state.ctx.run, state.k, e);
      if (!ok.ok) {
        $('practice-note').textContent = ok.text;
        return;
      }
    }
    $('practice-note').textContent = e ? 'Picked ' + P.edgeName(state.ctx.graph, e) + '.' : '';
    state.picked = e ? e.index : null;
    markPicked(state.picked);
    if (fromDrawing) $('practice-edge').value = e ? String(e.index) : '';
    updateControls();
  }

  // The verdict on the answer `call` for edge `e`, graded `r`: the head,
  // then the hint while a wrong answer may be tried again (`full` false),
  // or every reason.
  function showVerdict(r, e, call, full) {
    // A paragraph of spans: the head, then each reason on a line of its own.
    const verdict = $('practice-verdict');
    verdict.textContent = '';
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.setAttribute('aria-hidden', 'true');
    mark.textContent = Results.MARKS[r.grade] + ' ';
    verdict.appendChild(mark);
    const head = document.createElement('strong');
    head.textContent = 'Pop ' + (state.k + 1) + (state.tries > 1 ? ', try ' + state.tries : '') +
      ', you said ' + P.edgeName(state.ctx.graph, e) + ', ' + call + '. ' + r.head;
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

  function answer(call) {
    if (!state || state.retry || state.picked === null ||
        state.k >= state.ctx.run.steps.length) return;
    const e = edgeOf(state.picked);
    const r = P.grade(state.ctx.graph, state.ctx.run, state.k, e, call);
    state.tries += 1;
    if (state.tries === 1) state.answers.push(r);
    else state.answers[state.k].later = r.grade;
    const wrong = r.grade === 'wrong';
    showVerdict(r, e, call, !wrong);
    if (state.tries === 1) state.record.push({ tries: [] });
    state.record[state.k].tries.push({ level: 'pop', edge: e.index, call });
    const item = page.listItem(Results.historyText(state.ctx.graph, r, e, call, state.tries, !wrong), r.grade);
    $('practice-history').appendChild(item);
    markPicked(null);
    state.picked = null;
    $('practice-note').textContent = '';
    if (wrong) {
      // The page waits: the learner may try this pop again.
      state.retry = { r, e, call, item };
      fillChoices();
      updateControls();
      relayout();
      if (!state.quiet) $('practice-again').focus({ preventScroll: true });
      return;
    }
    goOn();
  }

  function goOn() {
    state.k += 1;
    state.tries = 0;
    state.retry = null;
    page.goTo(state.k);
    fillChoices();
    updateControls();
    relayout();
    // The button just pressed is disabled or hidden now: the keyboard goes
    // on from the list of edges, or from the exercise's link at the end.
    const done = state.k >= state.ctx.run.steps.length;
    if (state.quiet) return;
    $(done ? endFocus() : 'practice-edge').focus({ preventScroll: true });
  }

  function tryAgain() {
    if (!state || !state.retry) return;
    state.retry = null;
    updateControls();
    if (!state.quiet) $('practice-edge').focus({ preventScroll: true });
  }

  function showAnswer() {
    if (!state || !state.retry) return;
    const { r, e, call, item } = state.retry;
    showVerdict(r, e, call, true);
    item.textContent = Results.historyText(state.ctx.graph, r, e, call, state.tries, true);
    goOn();
  }

  // Dotted, thick and glowing: told apart from chosen (solid), skipped
  // (dashed) and the rest (thin) without its colour.
  function pickedStyle(cy) {
    const halo = getComputedStyle(document.documentElement).getPropertyValue('--draw-halo').trim();
    cy.style().selector('edge.picked').style({
      'line-style': 'dotted', 'width': 7, 'font-weight': 'bold', 'font-size': 17,
      'underlay-color': halo || '#000', 'underlay-opacity': 0.25, 'underlay-padding': 6,
      'z-index': 30 }).update();
  }

  /* ---- The record: kept, played again, handed out ------------------------ */

  // The exercise as the address gave it (exercise.js): the whole sheet (one
  // graph or a set) and the graph open of it.
  function sheetOf(ctx) {
    const ex = ctx.input.exercise;
    return ex && ex.sheet ? ex.sheet : null;
  }

  // The name the practice under way is kept under: its exercise, which
  // graph of a set, and the learner's seed.
  function keptName(ctx) {
    const sheet = sheetOf(ctx);
    const open = ctx.input.exercise.open;
    return 'practice ' + (sheet ? Exercise.key(sheet, true) + ' at ' + sheet.at : A.write({ source: ctx.input.exercise.source, practice: true })) +
      (open && open.seed !== null ? ' seed ' + open.seed : '');
  }

  // Keeps the record of the practice under way; `open` when its last pop
  // waits for another try.
  function keep() {
    if (state.shown || state.quiet || state.record.length === 0) return;
    window.Kruskal.Progress.save(keptName(state.ctx), { answers: Results.encodePops(state.record),
      open: state.retry !== null, learner: $('practice-learner').value });
  }

  // Plays `pops` again through the learner's own steps. `finished`: each
  // pop is over, even one whose last try was wrong (its answer was shown).
  function playBack(pops, finished) {
    state.quiet = true;
    for (let k = 0; k < pops.length; k++) {
      const tries = pops[k].tries;
      for (let i = 0; i < tries.length; i++) {
        pick(tries[i].edge, true);
        answer(tries[i].call);
        if (!state.retry) continue;
        if (i < tries.length - 1) tryAgain();
        else if (finished || k < pops.length - 1) showAnswer();
      }
    }
    state.quiet = false;
  }

  // A practice under way that the page kept for this exercise, played again.
  function comeBack(ctx) {
    const kept = window.Kruskal.Progress.load(keptName(ctx));
    if (!kept || typeof kept.answers !== 'string') return;
    const read = Results.decodePops(kept.answers, '');
    const g = read.ok ? Results.regrade(ctx.graph, ctx.run, read.pops, false) : null;
    if (!g || !g.ok) {
      window.Kruskal.Progress.clear(keptName(ctx));
      return;
    }
    if (typeof kept.learner === 'string') $('practice-learner').value = kept.learner;
    playBack(read.pops, !kept.open);
    $('practice-note').textContent = g.history.length > 0 ? Results.COME_BACK : '';
  }

  // The answers of a results link, graded again and played; or, when they
  // do not match the exercise, why not.
  function showResults(ctx, sheet) {
    state.shown = true;
    const record = Results.decode(String(sheet.answers));
    const count = Math.max(1, sheet.items.length);
    let error = record.ok ? null : record.error;
    if (!error && record.graphs.length !== count) {
      error = 'These answers do not match the exercise: they answer ' + record.graphs.length +
        (record.graphs.length === 1 ? ' graph' : ' graphs') + ', and the exercise has ' + count + '.';
    }
    const pops = record.ok ? record.graphs[sheet.at - 1] || [] : [];
    const g = error ? null : Results.regrade(ctx.graph, ctx.run, pops, true);
    if (g && !g.ok) error = g.error;
    if (error) {
      $('practice-answer').hidden = true;
      page.showText('practice-account', Results.accountText(sheet.learner, error), 'error');
      return;
    }
    playBack(pops, true);
    page.showText('practice-account', Results.accountText(sheet.learner, null));
  }

  // The answers to the graphs of a set done before this one.
  function doneBefore(sheet) {
    if (!sheet || sheet.items.length === 0 || !sheet.done) return [];
    const d = Results.decode(sheet.done);
    return d.ok ? d.graphs : [];
  }

  // What the end of a practice offers: the results link (at the end of a
  // set, its last graph), the next graph of a set, a new start.
  function showEnd() {
    const sheet = sheetOf(state.ctx);
    const count = sheet ? Math.max(1, sheet.items.length) : 1;
    const at = sheet ? sheet.at : 1;
    const last = at >= count;
    const learner = Exercise.oneLine($('practice-learner').value).slice(0, Exercise.LIMITS.learner);
    $('practice-result').hidden = false;
    $('practice-name').hidden = state.shown;
    $('practice-restart').hidden = state.shown;
    $('practice-share').hidden = !last || !sheet;
    $('practice-result-link').textContent = state.shown ? 'This results link' : 'Your results link';
    $('practice-share-note').textContent = Results.shareText(state.shown);
    if (sheet && last) {
      const answers = state.shown ? String(sheet.answers)
        : Results.encode(doneBefore(sheet).concat([state.record]));
      $('practice-result-link').setAttribute('href', Exercise.resultQuery(sheet, state.shown ? sheet.learner : learner, answers));
    }
    $('practice-next').hidden = last || !sheet;
    if (sheet && !last) {
      $('practice-next').textContent = Results.nextText(at, count, state.shown);
      $('practice-next').setAttribute('href', Exercise.setQuery(sheet, at + 1, state.shown ? sheet.done
        : Results.encode(doneBefore(sheet).concat([state.record])), state.shown ? sheet.learner : learner));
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
    page.goTo(0);
    start(ctx);
    $('practice-note').textContent = Results.STARTED_AGAIN;
    $('practice-edge').focus({ preventScroll: true });
  }

  function start(ctx) {
    state = { ctx, k: 0, answers: [], picked: null, tries: 0, retry: null, record: [], quiet: false,
      shown: false };
    page.update({ practising: true });
    pickedStyle(ctx.cy);
    $('practice').hidden = false;
    $('practice-answer').hidden = false;
    $('practice-verdict').hidden = true;
    $('practice-history').textContent = '';
    const fine = P.finePrintText(ctx.graph);
    $('practice-fine').textContent = fine;
    $('practice-fine').hidden = fine === '';
    $('practice-result').hidden = true;
    $('practice-account').hidden = true;
    fillChoices();
    updateControls();
    const sheet = sheetOf(ctx);
    if (sheet && sheet.answers !== null) showResults(ctx, sheet);
    else comeBack(ctx);
  }

  function stop() {
    state = null;
    page.update({ practising: false });
    page.mark('data-practice-answered', null);
    page.mark('data-practice-waiting', null);
    $('practice').hidden = true;
    $('practice-note').textContent = '';
  }

  const events = page.listeners();
  events.on($('practice-edge'), 'change', () => {
    const v = $('practice-edge').value;
    pick(v === '' ? null : Number(v), false);
  });
  events.on($('practice-taken'), 'click', () => answer('taken'));
  events.on($('practice-skipped'), 'click', () => answer('skipped'));
  events.on($('practice-again'), 'click', tryAgain);
  events.on($('practice-show'), 'click', showAnswer);
  events.on($('practice-restart'), 'click', restart);
  events.on($('practice-learner'), 'input', () => {
    if (!state) return;
    keep();
    if (state.k >= state.ctx.run.steps.length) showEnd();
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
      $('practice-start').setAttribute('href', A.write({ source: ex.source, practice: true }));
      $('practice-leave').setAttribute('href', A.write({ source: ex.source }));
      $('practice-link').setAttribute('href', A.write({ source: ex.source, practice: true }));
      $('practice-start').hidden = !ctx.run;
      if (ex.title) page.showText('exercise-about', ex.title + '. ' + ex.about);
      if (!ex.practice) return;
      if (ctx.run) {
        start(ctx);
      } else {
        $('practice').hidden = false;
        $('practice-answer').hidden = true;
        $('practice-prompt').textContent = P.cannotPractiseText(ctx.graph);
      }
    },
    onClear() {
      stop();
      $('exercise-about').hidden = true;
    },
    destroy() {
      events.off();
      stopTaps();
      this.onClear();
    }
  };
});

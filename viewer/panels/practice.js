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
 */
window.Kruskal.Page.definePanel('practice', '#practice', function create(host, page) {
  'use strict';
  const P = window.Kruskal.Practice;
  const R = window.Kruskal.Replay;
  const A = window.Kruskal.Address;
  const $ = page.within(host);

  const MARKS = { right: '\u2713', tie: '\u2248', wrong: '\u2717' };

  // While practising: { ctx, k, answers (one per pop, by its first try),
  // picked, tries (of pop k+1 so far), retry (a wrong answer waits for
  // "Try again" or "Show the answer": { r, e, call, item }) }.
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
    document.body.setAttribute('data-practice-answered', String(state.answers.length));
    if (waiting) document.body.setAttribute('data-practice-waiting', 'retry');
    else document.body.removeAttribute('data-practice-waiting');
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
    mark.textContent = MARKS[r.grade] + ' ';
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

  // The line of the list of answers; what the heap gave only once it is
  // no longer a question.
  function historyText(r, e, call, tries, answered) {
    const graph = state.ctx.graph;
    return MARKS[r.grade] + ' ' + P.edgeName(graph, e) + ' ' + call + ' \u2014 ' +
      P.GRADE_NAMES[r.grade] + (tries > 1 ? ' (try ' + tries + ')' : '') + (answered
      ? '; the heap gave ' + P.edgeName(graph, r.program.edge) + ', ' + R.verdictText(r.program)
      : '');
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
    const item = page.listItem(historyText(r, e, call, state.tries, !wrong), r.grade);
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
      $('practice-again').focus({ preventScroll: true });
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
    $(done ? 'practice-link' : 'practice-edge').focus({ preventScroll: true });
  }

  function tryAgain() {
    if (!state || !state.retry) return;
    state.retry = null;
    updateControls();
    $('practice-edge').focus({ preventScroll: true });
  }

  function showAnswer() {
    if (!state || !state.retry) return;
    const { r, e, call, item } = state.retry;
    showVerdict(r, e, call, true);
    item.textContent = historyText(r, e, call, state.tries, true);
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

  function start(ctx) {
    state = { ctx, k: 0, answers: [], picked: null, tries: 0, retry: null };
    page.update({ practising: true });
    pickedStyle(ctx.cy);
    $('practice').hidden = false;
    $('practice-answer').hidden = false;
    $('practice-verdict').hidden = true;
    $('practice-history').textContent = '';
    const fine = P.finePrintText(ctx.graph);
    $('practice-fine').textContent = fine;
    $('practice-fine').hidden = fine === '';
    fillChoices();
    updateControls();
  }

  function stop() {
    state = null;
    page.update({ practising: false });
    document.body.removeAttribute('data-practice-answered');
    document.body.removeAttribute('data-practice-waiting');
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
      $('practice-leave').setAttribute('href', A.write({ source: ex.source }));
      $('practice-link').setAttribute('href', A.write({ source: ex.source, practice: true }));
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
    },
    destroy() {
      events.off();
      stopTaps();
      this.onClear();
    }
  };
});

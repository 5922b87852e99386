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
(function () {
  'use strict';
  const P = window.Kruskal.Practice;
  const R = window.Kruskal.Replay;
  const edgeForm = window.Kruskal.Text.edgeForm;
  const X = window.Kruskal.Examples;
  const page = window.Kruskal.Page;
  const $ = page.$;

  const MARKS = { right: '\u2713', tie: '\u2248', wrong: '\u2717' };
  const WORDS = { right: 'right', tie: 'right weight, other tie', wrong: 'wrong' };

  let state = null; // { ctx, k, answers, picked }: while practising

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
      o.textContent = edgeForm(e) + '  (#' + (e.index + 1) + ')';
      frag.appendChild(o);
    }
    select.appendChild(frag);
    select.value = state.picked === null ? '' : String(state.picked);
  }

  function updateControls() {
    const done = state.k >= state.ctx.run.steps.length;
    $('practice-taken').disabled = done || state.picked === null;
    $('practice-skipped').disabled = done || state.picked === null;
    $('practice-edge').disabled = done;
    $('practice-prompt').textContent = P.promptText(state.ctx.run, state.k);
    const total = state.ctx.run.steps.length;
    const s = P.score(state.answers);
    $('practice-score').textContent = 'Score: ' + P.scoreText(s, total);
    $('practice-end').hidden = !done;
    $('practice-final').textContent = done
      ? 'Finished: ' + P.scoreText(s, total) + ' ' + R.stepText(state.ctx.run, state.k) : '';
    document.body.setAttribute('data-practice-answered', String(state.answers.length));
  }

  function pick(index, fromDrawing) {
    if (!state || state.k >= state.ctx.run.steps.length) return;
    const e = index === null ? null : edgeOf(index);
    if (e) {
      const ok = P.pickable(state.ctx.run, state.k, e);
      if (!ok.ok) {
        $('practice-note').textContent = ok.text;
        return;
      }
    }
    $('practice-note').textContent = e ? 'Picked ' + edgeForm(e) + '.' : '';
    state.picked = e ? e.index : null;
    markPicked(state.picked);
    if (fromDrawing) $('practice-edge').value = e ? String(e.index) : '';
    updateControls();
  }

  function showVerdict(r, e, call) {
    // A paragraph of spans: the head, then each reason on a line of its own.
    const verdict = $('practice-verdict');
    verdict.textContent = '';
    const mark = document.createElement('span');
    mark.className = 'mark';
    mark.setAttribute('aria-hidden', 'true');
    mark.textContent = MARKS[r.grade] + ' ';
    verdict.appendChild(mark);
    const head = document.createElement('strong');
    head.textContent = 'Pop ' + (state.k + 1) + ', you said ' + edgeForm(e) + ', ' + call +
      '. ' + r.head;
    verdict.appendChild(head);
    for (const reason of r.reasons) {
      const line = document.createElement('span');
      line.className = 'reason';
      line.textContent = ' ' + reason;
      verdict.appendChild(line);
    }
    verdict.className = r.grade;
    verdict.hidden = false;
    $('practice-history').appendChild(page.listItem(MARKS[r.grade] + ' ' + edgeForm(e) + ' ' +
      call + ' \u2014 ' + WORDS[r.grade] + '; the heap gave ' + edgeForm(r.program.edge) +
      ', ' + R.verdictText(r.program), r.grade));
  }

  function answer(call) {
    if (!state || state.picked === null || state.k >= state.ctx.run.steps.length) return;
    const e = edgeOf(state.picked);
    const r = P.grade(state.ctx.graph, state.ctx.run, state.k, e, call);
    state.answers.push(r);
    showVerdict(r, e, call);
    markPicked(null);
    state.k += 1;
    state.picked = null;
    $('practice-note').textContent = '';
    page.goTo(state.k);
    fillChoices();
    updateControls();
    relayout();
    // The button just pressed is disabled now: the keyboard goes on from
    // the list of edges, or from the exercise's link at the end.
    const done = state.k >= state.ctx.run.steps.length;
    $(done ? 'practice-link' : 'practice-edge').focus({ preventScroll: true });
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
    state = { ctx, k: 0, answers: [], picked: null };
    page.update({ practising: true });
    pickedStyle(ctx.cy);
    $('practice').hidden = false;
    $('practice-answer').hidden = false;
    $('practice-verdict').hidden = true;
    $('practice-history').textContent = '';
    fillChoices();
    updateControls();
  }

  function stop() {
    state = null;
    page.update({ practising: false });
    document.body.removeAttribute('data-practice-answered');
    $('practice').hidden = true;
    $('practice-note').textContent = '';
  }

  page.addPanel({
    name: 'practice',
    // The drawing took the colours of a new scheme: the pick's style again.
    onRestyle(ctx) {
      if (state) pickedStyle(ctx.cy);
    },
    onGraph(ctx) {
      const ex = ctx.input.exercise;
      if (!ex) return;
      $('practice-start').setAttribute('href', X.address(ex.source, true));
      $('practice-leave').setAttribute('href', X.address(ex.source, false));
      $('practice-link').setAttribute('href', X.address(ex.source, true));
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
    }
  });

  $('practice-edge').addEventListener('change', () => {
    const v = $('practice-edge').value;
    pick(v === '' ? null : Number(v), false);
  });
  $('practice-taken').addEventListener('click', () => answer('taken'));
  $('practice-skipped').addEventListener('click', () => answer('skipped'));
  page.onTap((info) => {
    if (state && info.kind === 'edge') pick(info.id, true);
  });
})();

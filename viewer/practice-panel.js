/*
 * The practice panel: the learner answers each pop before the replay shows
 * it. The page hides what would give the answer away (the pops so far, the
 * heap's next entries, the tree link's marks and the heap and code panels:
 * see viewer.css under body[data-mode="practice"]); this panel asks for an
 * edge, picked on the drawing or in the list, and for "taken" or
 * "skipped", shows the verdict from KruskalPractice, then lets the replay
 * show the program's own pop. All text comes from practice.js.
 */
(function () {
  'use strict';
  const P = window.KruskalPractice;
  const R = window.KruskalReplay;
  const X = window.KruskalExamples;

  function $(id) { return document.getElementById(id); }

  const VERDICT_MARKS = { right: '\u2713', tie: '\u2248', wrong: '\u2717' };

  /*
   * page: { goTo(k), cy(), onEdgeClick(fn) } from the viewer. Returns the
   * panel: start(exercise) with { graph, run, source }, stop(), active().
   */
  function attach(page) {
    let state = null; // { graph, run, source, k, answers, picked }

    function edgeOf(index) {
      return state.graph.edges.find((e) => e.index === index) || null;
    }

    function markPicked(index) {
      const cy = page.cy();
      if (!cy) return;
      cy.edges('.picked').removeClass('picked');
      if (index !== null) cy.getElementById('e' + index).addClass('picked');
    }

    function fillChoices() {
      const select = $('practice-edge');
      select.textContent = '';
      const none = document.createElement('option');
      none.value = '';
      none.textContent = 'pick an edge\u2026';
      select.appendChild(none);
      for (const e of P.choices(state.graph, state.run, state.k)) {
        const o = document.createElement('option');
        o.value = String(e.index);
        o.textContent = R.edgeForm(e) + '  (#' + (e.index + 1) + ')';
        select.appendChild(o);
      }
      select.value = state.picked === null ? '' : String(state.picked);
    }

    function pick(index, fromDrawing) {
      if (!state || state.k >= state.run.steps.length) return;
      const e = index === null ? null : edgeOf(index);
      if (e) {
        const ok = P.pickable(state.run, state.k, e);
        if (!ok.ok) {
          $('practice-note').textContent = ok.text;
          return;
        }
      }
      $('practice-note').textContent = e ? 'Picked ' + R.edgeForm(e) + '.' : '';
      state.picked = e ? e.index : null;
      markPicked(state.picked);
      if (fromDrawing) $('practice-edge').value = e ? String(e.index) : '';
      updateButtons();
    }

    function updateButtons() {
      const done = !state || state.k >= state.run.steps.length;
      $('practice-taken').disabled = done || state.picked === null;
      $('practice-skipped').disabled = done || state.picked === null;
      $('practice-edge').disabled = done;
    }

    function showScore() {
      const s = P.score(state.answers);
      $('practice-score').textContent = 'Score: ' + P.scoreText(s, state.run.steps.length);
    }

    function showPrompt() {
      $('practice-prompt').textContent = P.promptText(state.run, state.k);
      const done = state.k >= state.run.steps.length;
      $('practice-end').hidden = !done;
      if (done) {
        const s = P.score(state.answers);
        $('practice-final').textContent = 'Finished: ' + P.scoreText(s, state.run.steps.length) +
          ' ' + R.stepText(state.run, state.k);
      }
    }

    function answer(call) {
      if (!state || state.picked === null || state.k >= state.run.steps.length) return;
      const e = edgeOf(state.picked);
      const r = P.grade(state.graph, state.run, state.k, e, call);
      state.answers.push(r);
      const verdict = $('practice-verdict');
      // A paragraph of spans: the head, then each reason on a line of its own.
      verdict.textContent = '';
      const mark = document.createElement('span');
      mark.className = 'mark';
      mark.setAttribute('aria-hidden', 'true');
      mark.textContent = VERDICT_MARKS[r.grade] + ' ';
      verdict.appendChild(mark);
      const head = document.createElement('strong');
      head.textContent = 'Pop ' + (state.k + 1) + ', you said ' + R.edgeForm(e) + ', ' + call +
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
      document.body.setAttribute('data-practice-verdict', r.grade);

      const li = document.createElement('li');
      li.className = r.grade;
      li.textContent = VERDICT_MARKS[r.grade] + ' ' + R.edgeForm(e) + ' ' + call + ' \u2014 ' +
        (r.grade === 'right' ? 'right' : r.grade === 'tie' ? 'right weight, other tie'
          : 'wrong') + '; the heap gave ' + R.edgeForm(r.program.edge) + ', ' +
        R.verdictText(r.program);
      $('practice-history').appendChild(li);

      state.k += 1;
      state.picked = null;
      markPicked(null);
      page.goTo(state.k);
      fillChoices();
      updateButtons();
      showScore();
      showPrompt();
      document.body.setAttribute('data-practice-answered', String(state.answers.length));
      $('practice-note').textContent = '';
      relayout();
    }

    // The verdict's text above the drawing moves it down the page; the
    // drawing keeps its own idea of where it is until told, and would take
    // clicks for the wrong place.
    function relayout() {
      const cy = page.cy();
      if (cy) cy.resize();
    }

    function start(exercise) {
      state = { graph: exercise.graph, run: exercise.run, source: exercise.source, k: 0,
        answers: [], picked: null };
      document.body.setAttribute('data-mode', 'practice');
      document.body.setAttribute('data-practice-answered', '0');
      document.body.removeAttribute('data-practice-verdict');
      const cy = page.cy();
      if (cy) {
        // The tree link's marks would give the answers away.
        cy.edges('.tree').removeClass('tree');
        cy.style().selector('edge.picked').style({
          'line-style': 'dotted', 'width': 7, 'font-weight': 'bold', 'font-size': 17,
          'underlay-color': '#000', 'underlay-opacity': 0.25, 'underlay-padding': 6,
          'z-index': 30 }).update();
      }
      page.goTo(0);
      $('practice').hidden = false;
      $('practice-verdict').hidden = true;
      $('practice-history').textContent = '';
      $('practice-link').setAttribute('href', X.address(state.source, true));
      fillChoices();
      updateButtons();
      showScore();
      showPrompt();
      relayout();
    }

    function stop() {
      state = null;
      document.body.removeAttribute('data-mode');
      $('practice').hidden = true;
    }

    $('practice-edge').addEventListener('change', () => {
      const v = $('practice-edge').value;
      pick(v === '' ? null : Number(v), false);
    });
    $('practice-taken').addEventListener('click', () => answer('taken'));
    $('practice-skipped').addEventListener('click', () => answer('skipped'));
    page.onEdgeClick((index) => {
      if (state) pick(index, true);
    });

    return { start, stop, active: () => state !== null };
  }

  window.KruskalPracticePanel = { attach };
})();

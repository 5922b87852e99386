// @ts-check
/*
 * What the graph shown is and its check, above the drawing: the summary,
 * how an input was read, a teacher's exercise, the exercise's title, the tree's verdict, its
 * certificate, whether the replay built the same tree, and the lesson's
 * button on a narrow screen. The texts come from the pure modules
 * (treecheck.js, replay.js, linkwriter.js). They are written as soon as the
 * page shows a graph (onUpdate), before the drawing measures the room left
 * to it. A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('about', '#about', function create(host, page) {
  'use strict';
  const LinkWriter = window.Kruskal.LinkWriter;
  const R = window.Kruskal.Replay;
  const Exercise = window.Kruskal.Exercise;
  const $ = page.within(host);
  const events = page.listeners();
  const PARTS = ['from-input', 'exercise-brief', 'exercise-about', 'verdict', 'certificate', 'parity'];

  /**
   * @param {string} id
   * @param {string} text
   * @param {string} [cls]
   */
  function show(id, text, cls) {
    const el = $(id);
    el.textContent = text;
    el.className = cls || '';
    el.hidden = false;
  }

  function clear() {
    $('summary').textContent = '';
    for (const id of PARTS) {
      $(id).hidden = true;
      $(id).textContent = '';
    }
    $('lesson-start-narrow').hidden = true;
  }

  /** @param {Shown} ctx */
  function fill(ctx) {
    const input = ctx.input;
    const d = ctx.description;
    $('summary').textContent = d.summary;
    if (input.fromInput) {
      show('from-input', 'Read as the program\u2019s input. The program would print ' +
        'this graph link: ?' + LinkWriter.graphQuery(ctx.graph));
    }
    const ex = input.exercise;
    // A teacher's exercise: its title and its line of instructions.
    const brief = ex && ex.sheet ? Exercise.briefText(ex.sheet, ex.open) : '';
    if (brief) show('exercise-brief', brief);
    if (ex && ex.title) show('exercise-about', ex.title + '. ' + ex.about);
    if (d.verdict) show('verdict', d.verdict.text, d.verdict.cls);
    if (ctx.cert) show('certificate', ctx.cert.text);
    if (ctx.run && ctx.tree) {
      const parity = R.compareWithTree(ctx.run, ctx.tree);
      show('parity', parity.text, parity.same ? 'same' : parity.tiesOnly ? 'ties' : 'differs');
    }
    $('lesson-start-narrow').hidden = !ctx.run;
  }

  events.on($('lesson-start-narrow'), 'click', () => page.update({ lesson: true }));

  return {
    onUpdate(state, changes) {
      if (!('ctx' in changes)) return;
      clear();
      if (state.ctx) fill(state.ctx);
    },
    parts() {
      return { 'about.lesson': $('lesson-start-narrow') };
    },
    destroy() {
      events.off();
      clear();
    }
  };
});

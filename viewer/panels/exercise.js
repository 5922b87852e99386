// @ts-check
/*
 * Exercises: what the learner is told of the exercise the address opened
 * (its title, its line of instructions, which graph of a set), and the
 * teacher's form that makes an exercise of the graph shown: a title, a
 * line of instructions, the practice, the drawing's picture (the places
 * of the vertices), for a random graph a recipe that gives each learner a
 * graph of their own, and a set of several graphs done one after another.
 * The addresses come from core/exercise.js. A panel of the page (see
 * page.js); the set being put together is kept in local storage
 * (page/progress.js), so that the teacher can open graph after graph.
 */
window.Kruskal.Page.definePanel('exercise', '#exercise-maker', function create(host, page) {
  'use strict';
  const Exercise = window.Kruskal.Exercise;
  const A = window.Kruskal.Address;
  const Progress = window.Kruskal.Progress;
  const $ = page.within(host);
  const events = page.listeners();
  const SET = 'exercise set';
  const Lv = window.Kruskal.Levels;
  // The practices the form offers: the levels asked at each pop.
  /** @type {(keyof typeof Lv.TITLES)[][]} */
  const PRACTICES = [['pop'], ['build'], ['pop', 'sift'], ['pop', 'find', 'merge'],
    ['build', 'find', 'merge'], ['pop', 'sift', 'find', 'merge']];
  const levelsBox = $('exercise-levels', HTMLSelectElement);
  levelsBox.textContent = '';
  for (const levels of PRACTICES) {
    const o = document.createElement('option');
    o.value = levels.join(',');
    o.textContent = levels.map((l) => Lv.TITLES[l]).join('; ');
    levelsBox.appendChild(o);
  }

  // The levels chosen, as the address writes them: none for the pop level alone.
  function chosenLevels() {
    const text = Lv.levelsText(Lv.readLevels(levelsBox.value).levels);
    return text ? text.split(',') : [];
  }

  /** @returns {{ query: string, name: string }[]} */
  function keptSet() {
    const set = Progress.load(SET);
    // Kept by this page or another version of it: each member checked.
    return Array.isArray(set) ? set.filter((/** @type {any} */ x) => x && typeof x.query === 'string' && typeof x.name === 'string') : [];
  }

  /** @param {Shown} ctx */
  function placesOf(ctx) {
    /** @type {{ x: number, y: number }[]} */
    const out = [];
    for (let v = 0; v < ctx.graph.vertexCount; v++) {
      const p = ctx.cy.getElementById('v' + v).position();
      out.push({ x: p.x, y: p.y });
    }
    return out;
  }

  /**
   * @param {string} id
   * @param {number} limit
   */
  function field(id, limit) {
    return Exercise.oneLine($(id, HTMLInputElement).value).slice(0, limit);
  }

  // The query of the graph shown as an exercise: for practice when it is
  // one alone, without it as a graph of a set (the set asks for it).
  /**
   * @param {Shown} ctx
   * @param {boolean} alone
   */
  function graphQuery(ctx, alone) {
    const ex = ctx.input.exercise;
    const source = ex ? ex.source : null;
    const each = $('exercise-each', HTMLInputElement).checked && source && source.kind === 'random';
    const base = each ? A.write({ source }) : A.exact(source, ctx.graph);
    return Exercise.write(base, { title: alone ? field('exercise-title', Exercise.LIMITS.title) : '',
      task: alone ? field('exercise-task', Exercise.LIMITS.task) : '',
      levels: chosenLevels(),
      positions: $('exercise-places', HTMLInputElement).checked && ctx.cy ? placesOf(ctx) : null,
      each: !!each, practice: alone });
  }

  /** @param {{ query: string, name: string }[]} set */
  function setQuery(set) {
    return Exercise.write('', { items: set.map((x) => x.query), levels: chosenLevels(),
      title: field('exercise-title', Exercise.LIMITS.title),
      task: field('exercise-task', Exercise.LIMITS.task), practice: true });
  }

  function showSet() {
    const set = keptSet();
    $('exercise-set-box').hidden = set.length === 0;
    $('exercise-set-count').textContent = Exercise.setText(set.length);
    const list = $('exercise-set');
    list.textContent = '';
    for (const x of set) list.appendChild(page.listItem(x.name));
    $('exercise-set-link').setAttribute('href', setQuery(set));
  }

  function refresh() {
    const ctx = page.ctx;
    if (!ctx || !ctx.run) return;
    $('exercise-link').setAttribute('href', graphQuery(ctx, true));
    showSet();
  }

  function add() {
    const ctx = page.ctx;
    if (!ctx || !ctx.run) return;
    const set = keptSet();
    if (set.length >= Exercise.LIMITS.items) return;
    const query = graphQuery(ctx, false).slice(1);
    const ex = ctx.input.exercise;
    const name = (ex && ex.title ? ex.title : ctx.graph.vertexCount + ' vertices, ' + ctx.graph.edges.length +
      ' edges') + ($('exercise-each', HTMLInputElement).checked && ex && ex.source && ex.source.kind === 'random'
      ? ' (each learner their own seed)' : '');
    set.push({ query, name });
    Progress.save(SET, set);
    showSet();
    $('exercise-set-status').textContent = 'Added: ' + name + '.';
  }

  function empty() {
    Progress.clear(SET);
    showSet();
    $('exercise-set-status').textContent = Exercise.setText(0);
    $('exercise-add').focus();
  }

  for (const id of ['exercise-title', 'exercise-task']) events.on($(id), 'input', refresh);
  for (const id of ['exercise-levels', 'exercise-places', 'exercise-each']) events.on($(id), 'change', refresh);
  events.on($('exercise-add'), 'click', add);
  events.on($('exercise-set-clear'), 'click', empty);

  return {
    onGraph(ctx) {
      const ex = ctx.input.exercise;
      $('exercise-maker').hidden = !ctx.run;
      const random = !!(ex && ex.source && ex.source.kind === 'random');
      $('exercise-each-box').hidden = !random;
      if (!random) $('exercise-each', HTMLInputElement).checked = false;
      if (ex && ex.open && ex.open.each) $('exercise-each', HTMLInputElement).checked = true;
      if (ex && ex.open && ex.open.levels.length > 0) {
        const asked = Lv.readLevels(ex.open.levels.join(',')).levels.join(',');
        if (PRACTICES.some((l) => l.join(',') === asked)) levelsBox.value = asked;
      }
      if (ex && ex.sheet && ex.open) {
        $('exercise-title', HTMLInputElement).value = ex.open.title || ex.sheet.title;
        $('exercise-task', HTMLInputElement).value = ex.open.task || ex.sheet.task;
      }
      refresh();
    },
    // A moved vertex changes the picture the link keeps.
    onStep() {
      if (!$('exercise-maker', HTMLDetailsElement).open) return;
      refresh();
    },
    onClear() {
      $('exercise-maker').hidden = true;
    },
    destroy() {
      events.off();
      this.onClear();
    }
  };
});

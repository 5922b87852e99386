// @ts-check
/*
 * The replay controls: the buttons, the slider, the keys, playing, and
 * "Link to this view" (the address itself follows the step: page.js). A
 * panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('controls', 'main', function create(host, page) {
  'use strict';
  const LinkWriter = window.Kruskal.LinkWriter;
  const A = window.Kruskal.Address;
  const R = window.Kruskal.Replay;
  const Exercise = window.Kruskal.Exercise;
  const $ = page.within(host);
  let timer = null; // the play timer

  function stopPlaying() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    $('play').textContent = '\u25B6 Play';
  }

  // The link's parts that do not move with the step, encoded once a graph:
  // a large graph's link is tens of kilobytes.
  // The link keeps what makes the graph an exercise (its title, its line
  // of instructions, its levels) and, for a graph whose vertices have
  // places of their own (drawn by hand, given by the address, or moved),
  // those places, so that the link shows the same picture.
  let linkParts = null;
  function permalink(ctx) {
    if (!linkParts || linkParts.ctx !== ctx) {
      const exercise = ctx.input && ctx.input.exercise;
      const query = A.exact(exercise ? exercise.source : null, ctx.graph);
      const open = exercise && exercise.open;
      const placed = ctx.graph.positions || (ctx.cy && ctx.cy.scratch('kruskal-moved'));
      linkParts = { ctx, query: Exercise.write(query, Object.assign(open ? Exercise.teacherParts(open) : {},
        { items: [], each: false, positions: placed && ctx.cy ? placesOf(ctx) : null })),
        tree: ctx.tree ? LinkWriter.treeFragment(ctx.tree) : '' };
    }
    const fragment = A.withStep(linkParts.tree, ctx.run ? ctx.step : 0);
    $('permalink').setAttribute('href', linkParts.query + (fragment ? '#' + fragment : ''));
  }

  // The places of the drawing's vertices, in the drawing's own units.
  function placesOf(ctx) {
    const out = [];
    for (let v = 0; v < ctx.graph.vertexCount; v++) {
      const p = ctx.cy.getElementById('v' + v).position();
      out.push({ x: p.x, y: p.y });
    }
    return out;
  }

  function playNext() {
    // Playing starts only on a replay, and stops when the page is cleared.
    const ctx = /** @type {Replayed} */ (page.ctx);
    const last = page.span(ctx).to;
    if (ctx.step >= last) {
      stopPlaying();
      return;
    }
    page.goTo(ctx.step + 1);
    if (ctx.step >= last) stopPlaying();
    else timer = setTimeout(playNext, Number($('speed', HTMLSelectElement).value));
  }

  function togglePlay() {
    const ctx = page.ctx;
    if (!ctx || !ctx.run) return;
    if (timer !== null) {
      stopPlaying();
      return;
    }
    const span = page.span(/** @type {Replayed} */ (ctx));
    if (ctx.step >= span.to) page.goTo(span.from);
    $('play').textContent = '\u275A\u275A Pause';
    timer = setTimeout(playNext, 0);
  }

  // A move by hand stops the playing first.
  function moveTo(k) {
    stopPlaying();
    page.goTo(k);
  }

  // The replay's keys (keymap.js): they act while a replay is shown.
  function replayKey(target) {
    return () => {
      const ctx = page.ctx;
      if (!ctx || !ctx.run) return false;
      moveTo(target(/** @type {Replayed} */ (ctx)));
      return true;
    };
  }
  const keys = [
    page.onKey('step-prev', replayKey((ctx) => ctx.step - 1)),
    page.onKey('step-next', replayKey((ctx) => ctx.step + 1)),
    page.onKey('step-first', replayKey((ctx) => page.span(ctx).from)),
    page.onKey('step-last', replayKey((ctx) => page.span(ctx).to)),
    page.onKey('play', () => {
      if (!page.ctx || !page.ctx.run) return false;
      togglePlay();
      return true;
    })
  ];

  // The step buttons show only while a replay is (onGraph shows #replay
  // for one, onClear hides it).
  const replayed = () => /** @type {Replayed} */ (page.ctx);
  const by = (n) => () => moveTo(replayed().step + n);
  const events = page.listeners();
  events.on($('step-first', HTMLButtonElement), 'click', () => moveTo(page.span(replayed()).from));
  events.on($('step-prev', HTMLButtonElement), 'click', by(-1));
  events.on($('step-next', HTMLButtonElement), 'click', by(1));
  events.on($('step-last', HTMLButtonElement), 'click', () => moveTo(page.span(replayed()).to));
  events.on($('play'), 'click', togglePlay);
  events.on($('step-slider', HTMLInputElement), 'input', () => moveTo(Number($('step-slider', HTMLInputElement).value)));

  // A step sentence of another height moves the drawing below it, which
  // keeps its own idea of where it is until told, and would take clicks
  // for the wrong place. The observer hears of a new height after the
  // frame's layout: a step that read the height itself, after setting the
  // sentence, would lay the page out at once, and again for the frame.
  let textHeight = -1;
  const sentence = new ResizeObserver((entries) => {
    const height = entries[entries.length - 1].contentRect.height;
    const moved = textHeight >= 0 && height !== textHeight;
    textHeight = height;
    if (moved && page.ctx && page.ctx.cy) page.ctx.cy.resize();
  });
  sentence.observe($('step-text'));

  return {
    onGraph(ctx) {
      if (ctx.run) {
        const span = page.span(/** @type {Replayed} */ (ctx));
        $('step-slider', HTMLInputElement).min = String(span.from);
        $('step-slider', HTMLInputElement).max = String(span.to);
        $('replay').hidden = false;
      }
      permalink(ctx);
      // A vertex moved by hand gives the picture places of its own.
      if (ctx.cy) {
        ctx.cy.on('dragfree', 'node', () => {
          if (page.state.drawing) return;
          ctx.cy.scratch('kruskal-moved', true);
          linkParts = null;
          permalink(ctx);
        });
      }
    },
    onStep(ctx, k) {
      const span = page.span(ctx);
      $('step-text').textContent = R.stepText(ctx.run, k);
      $('step-slider', HTMLInputElement).value = String(k);
      $('step-first', HTMLButtonElement).disabled = $('step-prev', HTMLButtonElement).disabled = k === span.from;
      $('step-next', HTMLButtonElement).disabled = $('step-last', HTMLButtonElement).disabled = k === span.to;
      permalink(ctx);
      // A vertex moved by hand gives the picture places of its own.
      if (ctx.cy) {
        ctx.cy.on('dragfree', 'node', () => {
          if (page.state.drawing) return;
          ctx.cy.scratch('kruskal-moved', true);
          linkParts = null;
          permalink(ctx);
        });
      }
    },
    // The lesson moves the replay itself.
    onUpdate(state, changes) {
      if ('mode' in changes && state.mode === 'lesson') stopPlaying();
    },
    onClear() {
      stopPlaying();
      linkParts = null;
      $('replay').hidden = true;
    },
    destroy() {
      events.off();
      for (const off of keys) off();
      sentence.disconnect();
      stopPlaying();
    }
  };
});

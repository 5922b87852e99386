// @ts-check
/*
 * The replay controls: the buttons, the slider, the keys and playing (the
 * address itself follows the step: page.js); in the bar also draw mode's
 * switch and the lesson's button, which set the page's state. A panel of
 * the page (see page.js).
 */
window.Kruskal.Page.definePanel('controls', '#replay', function create(host, page) {
  'use strict';
  const R = window.Kruskal.Replay;
  const $ = page.within(host);
  /** @type {ReturnType<typeof setTimeout> | null} */
  let timer = null; // the play timer

  function stopPlaying() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    // Written only when it changes: a step by hand comes here each time.
    const play = $('play');
    if (play.textContent !== '\u25B6 Play') play.textContent = '\u25B6 Play';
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

  /**
   * A move by hand stops the playing first.
   * @param {number} k
   */
  function moveTo(k) {
    stopPlaying();
    page.goTo(k);
  }

  /**
   * The replay's keys (keymap.js): they act while a replay is shown.
   * @param {(ctx: Replayed) => number} target  the step the key moves to
   */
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
  const by = (/** @type {number} */ n) => () => moveTo(replayed().step + n);
  const events = page.listeners();
  events.on($('step-first', HTMLButtonElement), 'click', () => moveTo(page.span(replayed()).from));
  events.on($('step-prev', HTMLButtonElement), 'click', by(-1));
  events.on($('step-next', HTMLButtonElement), 'click', by(1));
  events.on($('step-last', HTMLButtonElement), 'click', () => moveTo(page.span(replayed()).to));
  events.on($('play'), 'click', togglePlay);
  events.on($('step-slider', HTMLInputElement), 'input', () => moveTo(Number($('step-slider', HTMLInputElement).value)));
  // Draw mode and the lesson are the page's state: the editor and the
  // lesson follow it.
  events.on($('edit-mode'), 'click', () => page.update({ drawing: !page.state.drawing }));
  events.on($('lesson-start'), 'click', () => page.update({ lesson: true }));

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
      $('lesson-start').hidden = !ctx.run;
    },
    onStep(ctx, k) {
      const span = page.span(ctx);
      $('step-text').textContent = R.stepText(ctx.run, k);
      $('step-slider', HTMLInputElement).value = String(k);
      $('step-first', HTMLButtonElement).disabled = $('step-prev', HTMLButtonElement).disabled = k === span.from;
      $('step-next', HTMLButtonElement).disabled = $('step-last', HTMLButtonElement).disabled = k === span.to;
    },
    onUpdate(state, changes) {
      // The lesson moves the replay itself.
      if ('mode' in changes && state.mode === 'lesson') stopPlaying();
      if ('drawing' in changes) {
        const button = $('edit-mode');
        button.setAttribute('aria-pressed', state.drawing ? 'true' : 'false');
        button.textContent = state.drawing ? '\u270E Draw mode: on' : '\u270E Draw mode: off';
      }
    },
    parts() {
      return { 'controls': host, 'controls.bar': host.querySelector('.controls'),
        'controls.sentence': $('step-text'), 'controls.lesson': $('lesson-start') };
    },
    onClear() {
      stopPlaying();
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

// @ts-check
/*
 * The replay controls: the buttons, the slider, the keys, playing, and the
 * step in the address and in "Link to this view". A panel of the page
 * (see page.js).
 */
window.Kruskal.Page.definePanel('controls', 'main', function create(host, page) {
  'use strict';
  const L = window.Kruskal.Links;
  const R = window.Kruskal.Replay;
  const E = window.Kruskal.Exercise;
  const $ = page.within(host);
  let timer = null; // the play timer
  let openedHash = null; // the address's fragment without its step, as drawn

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
      const query = window.Kruskal.Examples.exactAddress(exercise ? exercise.source : null, ctx.graph);
      const open = exercise && exercise.open;
      const placed = ctx.graph.positions || (ctx.cy && ctx.cy.scratch('kruskal-moved'));
      linkParts = { ctx, query: E.write(query, Object.assign(open ? E.teacherParts(open) : {},
        { items: [], each: false, positions: placed && ctx.cy ? placesOf(ctx) : null })),
        tree: ctx.tree ? L.treeFragment(ctx.tree) : '' };
    }
    const fragment = L.fragmentWithStep(linkParts.tree, ctx.run ? ctx.step : 0);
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

  // Writes the step into the address a moment after the last move: the
  // browser ignores address updates that come many times a second, as they
  // do while playing fast or holding an arrow key.
  // Each write parses the whole address again, tens of kilobytes for a
  // large graph, so steps in quick succession write it once, at the end.
  // An address the user (or a link) sets in the meantime wins: its
  // hashchange moves the replay, and the write would undo it.
  let addressTimer = null;
  // A graph opened from the address, or pasted (which wrote its address).
  function inAddress(ctx) {
    return ctx.source === 'address' || ctx.source === 'paste';
  }
  function cancelAddress() {
    if (addressTimer !== null) clearTimeout(addressTimer);
    addressTimer = null;
  }
  function scheduleAddress() {
    cancelAddress();
    const seen = window.location.hash;
    addressTimer = setTimeout(() => {
      addressTimer = null;
      const ctx = page.ctx;
      if (!ctx || !ctx.run || !inAddress(ctx)) return;
      if (window.location.hash !== seen) return;
      const hash = L.fragmentWithStep(window.location.hash, ctx.step);
      history.replaceState(null, '', hash ? '#' + hash : window.location.pathname + window.location.search);
    }, 150);
  }

  function playNext() {
    // Playing starts only on a replay, and stops when the page is cleared.
    const ctx = /** @type {Replayed} */ (page.ctx);
    if (ctx.step >= ctx.run.steps.length) {
      stopPlaying();
      return;
    }
    page.goTo(ctx.step + 1);
    if (ctx.step >= ctx.run.steps.length) stopPlaying();
    else timer = setTimeout(playNext, Number($('speed').value));
  }

  function togglePlay() {
    const ctx = page.ctx;
    if (!ctx || !ctx.run) return;
    if (timer !== null) {
      stopPlaying();
      return;
    }
    if (ctx.step >= ctx.run.steps.length) page.goTo(0);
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
    page.onKey('step-first', replayKey(() => 0)),
    page.onKey('step-last', replayKey((ctx) => ctx.run.steps.length)),
    page.onKey('play', () => {
      if (!page.ctx || !page.ctx.run) return false;
      togglePlay();
      return true;
    })
  ];

  // A new fragment that only moves the step keeps the drawing and moves the
  // replay; anything else draws the address afresh.
  function onHashChange() {
    cancelAddress();
    const ctx = page.ctx;
    const rest = L.fragmentWithStep(window.location.hash, 0);
    if (ctx && ctx.run && inAddress(ctx) && rest === openedHash) {
      const step = L.parseFragment(window.location.hash).step;
      page.goTo(step === null ? 0 : step, true);
      return;
    }
    page.renderAddress();
  }

  // The step buttons show only while a replay is (onGraph shows #replay
  // for one, onClear hides it).
  const replayed = () => /** @type {Replayed} */ (page.ctx);
  const by = (n) => () => moveTo(replayed().step + n);
  const events = page.listeners();
  events.on($('step-first'), 'click', () => moveTo(0));
  events.on($('step-prev'), 'click', by(-1));
  events.on($('step-next'), 'click', by(1));
  events.on($('step-last'), 'click', () => moveTo(replayed().run.steps.length));
  events.on($('play'), 'click', togglePlay);
  events.on($('step-slider'), 'input', () => moveTo(Number($('step-slider').value)));
  events.on(window, 'hashchange', onHashChange);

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
      openedHash = L.fragmentWithStep(window.location.hash, 0);
      if (ctx.run) {
        $('step-slider').max = String(ctx.run.steps.length);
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
    onStep(ctx, k, change) {
      const last = ctx.run.steps.length;
      $('step-text').textContent = R.stepText(ctx.run, k);
      $('step-slider').value = String(k);
      $('step-first').disabled = $('step-prev').disabled = k === 0;
      $('step-next').disabled = $('step-last').disabled = k === last;
      permalink(ctx);
      if (inAddress(ctx) && !change.fromAddress) scheduleAddress();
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
      cancelAddress();
    }
  };
});

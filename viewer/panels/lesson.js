// @ts-check
/*
 * The first lesson: a text box beside one part of the page and a ring
 * round that part, step by step, while the replay shows the step the
 * lesson's text speaks of. The steps, their texts and their replay steps
 * come from lessons/lesson.js; this file only points and moves the replay
 * (page.goTo). A panel of the page (see viewer.js).
 *
 * The box is a non-modal dialog named by its heading, with its text in a
 * polite live region. Next and Back (or the arrow keys inside the box) walk
 * the lesson, Leave (or Escape) ends it at any step, and the lesson buttons
 * (the other panels', which set page.state.lesson) open it again where it
 * was left. &lesson in the address opens it with the graph; with no graph,
 * a lesson button opens the sample graph for it. The lesson points at the
 * other panels' parts by the names their parts() hooks give them
 * (page.parts()), and shows a narrow screen's view through the page's
 * state.
 */
/** @typedef {ReturnType<typeof import('../lessons/lesson.js').lesson>['steps']} LessonSteps */
(function () {
  'use strict';
  const Lesson = window.Kruskal.Lesson;
  const A = window.Kruskal.Address;
  const D = window.Kruskal.Drawing;
  const K = window.Kruskal.KeyMap;
  const page = window.Kruskal.Page;

  const GAP = 12;
  // The lesson buttons beside the replay (in its bar, or on a narrow screen
  // with what the graph is), where the focus goes back to.
  const BESIDE = ['controls.lesson', 'about.lesson'];
  const TAG_ROOM = 28; // above a target, for its ring's tag
  const WIDTHS = [380, 320, 260]; // the box's widths, widest first

  // Where each target is on the page: the first of these parts that is
  // shown.
  /** @type {Object<string, string[]>} */
  const TARGETS = {
    drawing: ['drawing'],
    controls: ['controls.bar', 'controls'],
    heap: ['heap.tree', 'heap.panel', 'heap'],
    code: ['code.current', 'code'],
    groups: ['groups.table', 'groups.singles', 'groups'],
    cycle: ['drawing']
  };
  // What a learner reads the step by, which the box and the ring's tag
  // leave clear wherever they point: the step's sentence, the code's
  // current line, and the comment that says why an edge is kept or
  // skipped.
  const OBSTACLES = ['controls.sentence', 'code.current', 'code.comment'];
  // On a narrow screen the lab shows one view at a time: the one that
  // holds each target.
  /** @type {Object<string, string>} */
  const VIEWS = { drawing: 'drawing', cycle: 'drawing', heap: 'heap', code: 'code',
    groups: 'steps' };

  /**
   * @template {keyof HTMLElementTagNameMap} T
   * @param {T} tag
   * @param {Object<string, string>} [attrs]
   * @param {string} [text]
   * @returns {HTMLElementTagNameMap[T]}
   */
  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    const given = attrs || {};
    for (const k in given) e.setAttribute(k, given[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  /** @param {Element | null | undefined} e */
  function shown(e) {
    if (!e || e.closest('[hidden]')) return false;
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0;
  }

  // How much of the window's top a bar that stays on screen (the replay's
  // controls, on a narrow screen) covers, for a target outside it.
  /** @param {Element} target */
  function coveredTop(target) {
    const bar = page.parts().controls;
    if (!bar || bar.contains(target) || !shown(bar)) return 0;
    const css = getComputedStyle(bar);
    if (css.position !== 'sticky' && css.position !== 'fixed') return 0;
    return (parseFloat(css.top) || 0) + bar.getBoundingClientRect().height;
  }

  // The part of `e` the window shows, cut by every box round it that
  // clips, as { left, top, width, height }; null when none of it shows.
  /** @param {Element} e */
  function visible(e) {
    const r = e.getBoundingClientRect();
    let left = r.left;
    let top = r.top;
    let right = r.right;
    let bottom = r.bottom;
    for (let p = e.parentElement; p && p !== document.body; p = p.parentElement) {
      const css = getComputedStyle(p);
      if (css.overflowX === 'visible' && css.overflowY === 'visible') continue;
      const q = p.getBoundingClientRect();
      left = Math.max(left, q.left);
      top = Math.max(top, q.top);
      right = Math.min(right, q.right);
      bottom = Math.min(bottom, q.bottom);
    }
    right = Math.min(right, document.documentElement.clientWidth);
    bottom = Math.min(bottom, window.innerHeight);
    left = Math.max(left, 0);
    top = Math.max(top, 0);
    return right > left && bottom > top ? { left, top, width: right - left, height: bottom - top } : null;
  }

  /** @param {string} name */
  function targetOf(name) {
    const parts = page.parts();
    for (const part of TARGETS[name] || []) {
      const e = parts[part];
      if (e && shown(e)) return e;
    }
    return null;
  }

  // The cycle's marks on the drawing: a wide glow under its edges and a
  // ring round its vertices, on top of the replay's own (dashed for the
  // skipped edge), so its text names them and no colour has to.
  // Sized by the zoom, so that the marks still show on a large drawing
  // seen from afar.
  /** @param {cytoscape.Core} cy */
  function cycleStyle(cy) {
    const focus = D.colours().focus;
    const k = 1 / Math.min(1, cy.zoom());
    D.setRules(cy, 'lesson', [
      { selector: 'edge.lesson-cycle', style: { 'underlay-color': focus, 'underlay-opacity': 0.55,
        'underlay-padding': 9 * k, 'font-weight': 'bold', 'z-index': 40 } },
      { selector: 'node.lesson-cycle', style: { 'outline-width': 4 * k, 'outline-color': focus,
        'outline-offset': 4 * k, 'outline-opacity': 1, 'z-index': 40 } }]);
  }

  /*
   * The lesson is made of four parts, each owning its state, which the
   * panel at the bottom puts together:
   * - the box (makeBox): the dialog with the step's heading, text and
   *   buttons;
   * - the ring (makeRing): the frame round the step's part of the page and
   *   its tag, "Lesson 2/9";
   * - the pointer (makePointer): where the ring and the box go, kept in
   *   place while the page moves under them;
   * - the cycle's marks on the drawing (makeCycleMarks);
   * and the walk (makeWalk), which holds the lesson of the graph shown and
   * the step it is at, and moves the others.
   */

  /**
   * The box: a non-modal dialog named by its heading, its text a polite
   * live region, and Back, Next and Leave. Knows nothing of where it goes.
   */
  function makeBox() {
    const box = el('section', { id: 'lesson-box', class: 'lesson-box', role: 'dialog', 'data-keys': 'lesson',
      'aria-labelledby': 'lesson-title', 'aria-describedby': 'lesson-text', tabindex: '-1',
      hidden: '' });
    const title = el('h2', { id: 'lesson-title', class: 'lesson-title' });
    const text = el('p', { id: 'lesson-text', class: 'lesson-text', 'aria-live': 'polite' });
    const bar = el('div', { class: 'controls lesson-controls', role: 'group',
      'aria-label': 'Lesson steps' });
    const back = el('button', { id: 'lesson-back', type: 'button' }, '\u2039 Back');
    const next = el('button', { id: 'lesson-next', type: 'button' }, 'Next \u203A');
    // The table binds lesson-leave: the panel's page.onKey for it throws
    // otherwise.
    const leaveKey = /** @type {{ key: string }} */ (K.label('lesson-leave'));
    const leave = el('button', { id: 'lesson-leave', type: 'button', 'data-key-action': 'lesson-leave' },
      'Leave (' + leaveKey.key + ')');
    bar.append(back, next, leave);
    box.append(title, text, bar);
    return {
      element: box,
      // Its buttons, for the walk to hear.
      back, next, leave,
      /**
       * Says step `i` of `steps`.
       * @param {LessonSteps} steps
       * @param {number} i
       */
      say(steps, i) {
        const step = steps[i];
        title.textContent = Lesson.heading(steps, i);
        text.textContent = step.text;
        box.dataset.step = step.id;
        back.disabled = i === 0;
        next.textContent = i === steps.length - 1 ? 'Finish' : 'Next \u203A';
      },
      /** @param {boolean} on */
      show(on) { box.hidden = !on; },
      /** @returns {{ width: number, height: number }} */
      size() { return { width: box.offsetWidth, height: box.offsetHeight }; },
      /** @param {number} px  its width, as wide as the window lets it be */
      setWidth(px) { box.style.width = px + 'px'; },
      /**
       * Puts it at (left, top) in the page's coordinates, on `side` of its
       * target ('none' for no target).
       * @param {number} left
       * @param {number} top
       * @param {string} side
       */
      moveTo(left, top, side) {
        box.style.left = left + 'px';
        box.style.top = top + 'px';
        box.dataset.side = side;
      }
    };
  }
  /** @typedef {ReturnType<typeof makeBox>} Box */

  /**
   * The ring round the step's part of the page, and on it the tag that
   * says which step of how many.
   */
  function makeRing() {
    const ring = el('div', { class: 'lesson-ring', 'aria-hidden': 'true', hidden: '' });
    const tag = el('span', { class: 'lesson-tag' });
    ring.appendChild(tag);
    return {
      element: ring,
      /**
       * @param {number} i
       * @param {number} count
       */
      label(i, count) { tag.textContent = 'Lesson ' + (i + 1) + '/' + count; },
      hide() { ring.hidden = true; },
      /**
       * Frames `r` (a rectangle of the window) with the page scrolled by
       * (sx, sy), and returns the frame's rectangle in the window.
       * @param {DOMRect} r
       * @param {number} sx
       * @param {number} sy
       */
      surround(r, sx, sy) {
        ring.hidden = false;
        ring.style.left = (sx + r.left - 4) + 'px';
        ring.style.top = (sy + r.top - 4) + 'px';
        ring.style.width = (r.width + 8) + 'px';
        ring.style.height = (r.height + 8) + 'px';
        return { left: r.left - 4, top: r.top - 4, width: r.width + 8, height: r.height + 8 };
      },
      /** @returns {{ width: number, height: number }} */
      tagSize() { return { width: tag.offsetWidth, height: tag.offsetHeight }; },
      /** @param {string} side  where on the ring the tag sits (Lesson.placeTag) */
      setTag(side) { ring.dataset.tag = side; }
    };
  }
  /** @typedef {ReturnType<typeof makeRing>} Ring */

  // The parts the box and the tag leave clear, as the window shows them
  // (cut by the boxes round them that scroll), but for the target and
  // what holds it or is in it.
  /** @param {Element} target */
  function obstaclesFor(target) {
    const parts = page.parts();
    /** @type {{ left: number, top: number, width: number, height: number }[]} */
    const rects = [];
    for (const name of OBSTACLES) {
      const e = parts[name];
      if (!e || !shown(e) || e.contains(target) || target.contains(e)) continue;
      const seen = visible(e);
      if (seen) rects.push(seen);
    }
    return rects;
  }

  /**
   * Brings the step's target into view, with room above it for the tag.
   * @param {Element} target
   */
  function reveal(target) {
    const r = target.getBoundingClientRect();
    const inset = coveredTop(target);
    const dy = Lesson.scrollDelta(r.top - inset, r.height, window.innerHeight - inset, TAG_ROOM, GAP);
    if (dy !== 0) window.scrollBy(0, dy);
  }

  // The target, its ancestors and their children: the boxes whose sizes
  // place the target on the page.
  /** @param {Element | null} target */
  function around(target) {
    /** @type {Element[]} */
    const boxes = [];
    for (let e = target; e && e !== document.body; e = e.parentElement) {
      boxes.push(e);
      const parent = e.parentElement;
      if (parent) for (const c of parent.children) if (c !== e) boxes.push(c);
    }
    return boxes;
  }

  /**
   * The pointer: puts the ring round a target (one of TARGETS) and the box
   * beside it, and keeps them there while the page moves (a part resized,
   * the window resized) until stopped. It holds the target it points at
   * (null while the lesson is closed) and the frames it has asked for.
   * @param {Page} page
   * @param {Ring} ring
   * @param {Box} box
   */
  function makePointer(page, ring, box) {
    /** @type {string | null} */
    let at = null;
    let frame = 0;
    let resized = 0;

    // Puts the ring round the target and the box beside it, in the page's
    // coordinates, so that both scroll with the page. The ring's tag and
    // the box leave the parts that a step is read by clear (OBSTACLES);
    // the box takes the widest of its widths that fits beside the target
    // without covering one, else the one that covers least.
    function place() {
      frame = 0;
      if (at === null) return;
      const target = targetOf(at);
      const inset = target ? coveredTop(target) : 0;
      // A target that a part laid out after it was pointed at moved out of
      // the window (a phone's view drawn a frame later) comes back into it.
      if (target) {
        const t = target.getBoundingClientRect();
        if (t.bottom <= inset || t.top >= window.innerHeight) reveal(target);
      }
      const sx = window.scrollX;
      const sy = window.scrollY;
      const view = { left: 0, top: inset, width: document.documentElement.clientWidth,
        height: window.innerHeight - inset };
      if (!target) {
        ring.hide();
        box.setWidth(Math.min(WIDTHS[0], view.width - 2 * GAP));
        const size = box.size();
        box.moveTo(sx + Math.max(GAP, (view.width - size.width) / 2),
          sy + Math.max(GAP, (view.height - size.height) / 2), 'none');
        return;
      }
      const r = target.getBoundingClientRect();
      const framed = ring.surround(r, sx, sy);
      const rect = { left: r.left, top: r.top, width: r.width, height: r.height };
      const obstacles = obstaclesFor(target);
      const tagSize = ring.tagSize();
      let tagAt = Lesson.placeTag(framed, tagSize, view, obstacles);
      const tagged = Lesson.tagRect(framed, tagSize, tagAt);
      obstacles.push(tagged);
      /** @type {{ left: number, top: number, side: string } | null} */
      let spot = null;
      let least = Infinity;
      let fits = WIDTHS[0];
      for (const width of WIDTHS) {
        box.setWidth(Math.min(width, view.width - 2 * GAP));
        const size = box.size();
        const beside = Lesson.placeBeside(rect, size, view, GAP, obstacles);
        if (beside.side === 'over') continue;
        const covered = Lesson.coveredArea({ left: beside.left, top: beside.top, width: size.width,
          height: size.height }, obstacles);
        if (covered < least) {
          least = covered;
          spot = beside;
          fits = width;
        }
        if (covered === 0) break;
      }
      box.setWidth(Math.min(spot ? fits : WIDTHS[0], view.width - 2 * GAP));
      if (!spot) {
        // No side has room in the window: under the target all the same,
        // which point() scrolls into view, rather than over it, unless the
        // target fills the window by itself.
        spot = Lesson.placeBeside(rect, box.size(), view, GAP);
        if (r.height + TAG_ROOM <= view.height) {
          spot = { left: spot.left, top: r.bottom + GAP, side: 'under' };
        }
      }
      // A box with no room but on the ring's tag: under the tag when the
      // window has room for that, else the tag moves where it is clear of
      // the box too, if there is such a place; if not, it stays clear of
      // what the step is read by, and the box may overlap it.
      const size = box.size();
      const placed = { left: spot.left, top: spot.top, width: size.width, height: size.height };
      if (Lesson.coveredArea(placed, [tagged]) > 0) {
        const under = tagged.top + tagged.height + GAP;
        const read = obstacles.slice(0, -1).concat([placed]);
        const again = Lesson.placeTag(framed, tagSize, view, read);
        if (tagAt === 'below' && spot.top >= tagged.top && under + placed.height + GAP <= view.top + view.height) {
          spot = { left: spot.left, top: under, side: spot.side };
        } else if (Lesson.coveredArea(Lesson.tagRect(framed, tagSize, again), read) === 0) {
          tagAt = again;
        }
      }
      ring.setTag(tagAt);
      box.moveTo(sx + spot.left, sy + spot.top, spot.side);
    }

    function placeSoon() {
      if (!frame) frame = requestAnimationFrame(place);
    }

    // A part that changes its size (the heap drawn again for the room it
    // has) takes the ring and the box with it.
    // So does one that moves because a part before it, or beside it in
    // a grid, changes its size: the ring follows what is round it too.
    const watch = typeof ResizeObserver === 'function' ? new ResizeObserver(placeSoon) : null;

    /**
     * Points at the part `name`: it comes into view first (on a narrow
     * screen, in the view that holds it), then the box beside it. Again
     * after the window changes size, which may change the view shown.
     * @param {string} name
     */
    function point(name) {
      at = name;
      const views = page.parts().views;
      if (views && shown(views) && page.state.view !== VIEWS[name]) {
        page.update({ view: VIEWS[name] });
      // A wide window's heap column may show the union-find or why the tree
      // is minimum: a step on the heap brings the heap back.
      } else if (VIEWS[name] === 'heap' && (page.state.view === 'uf' || page.state.view === 'proof')) {
        page.update({ view: 'heap' });
      }
      const target = targetOf(name);
      if (watch) {
        watch.disconnect();
        for (const e of around(target)) if (e !== ring.element && e !== box.element) watch.observe(e);
      }
      if (target) reveal(target);
      place();
      // A box put under its target scrolls into view whole, for its buttons:
      // on a phone the top of a tall target may then pass under the bar
      // that stays on screen.
      const b = box.element.getBoundingClientRect();
      const dy = b.bottom - (window.innerHeight - GAP);
      if (dy > 0) window.scrollBy(0, dy);
    }

    const pointSoon = () => {
      if (!resized) {
        resized = requestAnimationFrame(() => {
          resized = 0;
          if (at !== null) point(at);
        });
      }
    };
    window.addEventListener('resize', pointSoon);

    return {
      point,
      // Again where it points, once the page has laid out what moved.
      placeSoon,
      // Points no longer: the ring hides and nothing follows the page.
      stop() {
        at = null;
        if (watch) watch.disconnect();
        ring.hide();
      },
      destroy() {
        window.removeEventListener('resize', pointSoon);
        if (resized) cancelAnimationFrame(resized);
        if (watch) watch.disconnect();
        if (frame) cancelAnimationFrame(frame);
      }
    };
  }
  /** @typedef {ReturnType<typeof makePointer>} Pointer */

  /**
   * The cycle's marks on the drawing, and the close-up that shows a short
   * cycle on a large drawing: it holds the elements marked and the zoom and
   * pan to go back to.
   * @param {Page} page
   */
  function makeCycleMarks(page) {
    /** @type {cytoscape.Element[]} */
    let marked = [];
    /** @type {{ zoom: number, pan: { x: number, y: number } } | null} */
    let viewport = null; // the drawing's zoom and pan before a close-up of the cycle

    function unmark() {
      for (const e of marked) e.removeClass('lesson-cycle');
      marked = [];
      const cy = page.ctx && page.ctx.cy;
      if (viewport && cy) cy.viewport(viewport);
      viewport = null;
    }

    return {
      unmark,
      // On a large drawing a short cycle is a speck: the drawing closes in
      // on it while the step shows it, and goes back after.
      /**
       * @param {Shown} ctx
       * @param {LessonSteps[number]['cycle']} cycle
       */
      mark(ctx, cycle) {
        unmark();
        if (!cycle || !ctx.cy) return;
        const cy = ctx.cy;
        for (const e of cycle.edges) marked.push(D.edge(cy, e.index));
        for (const v of cycle.vertices) marked.push(cy.getElementById('v' + v));
        const nodes = cy.collection(marked.filter((e) => e.isNode()));
        const part = nodes.boundingBox();
        const whole = cy.nodes().boundingBox();
        if (part.w < whole.w / 3 && part.h < whole.h / 3) {
          viewport = { zoom: cy.zoom(), pan: Object.assign({}, cy.pan()) };
          cy.fit(nodes, 80);
        }
        cycleStyle(cy);
        for (const e of marked) e.addClass('lesson-cycle');
      },
      // The drawing took a new scheme's colours: the marks take them too.
      /** @param {cytoscape.Core} cy */
      restyle(cy) {
        if (marked.length) cycleStyle(cy);
      }
    };
  }

  /**
   * The walk through the lesson of the graph shown: it holds that lesson
   * ({ ctx, steps, i, done (finished, by Finish on its last step) }, kept
   * when it is left so that it opens again where it was, or from its start
   * once finished; null for no graph), whether it is open, and what had the
   * focus when it opened. Each step moves the replay, says the step in the
   * box and the ring, marks its cycle and points at its part.
   * @param {Page} page
   * @param {Box} box
   * @param {Ring} ring
   * @param {Pointer} pointer
   * @param {ReturnType<typeof makeCycleMarks>} marks
   */
  function makeWalk(page, box, ring, pointer, marks) {
    /** @type {{ ctx: Shown, steps: LessonSteps, i: number, done: boolean } | null} */
    let lesson = null;
    let open = false;
    /** @type {Element | null} */
    let opener = null; // what had the focus when it opened

    /**
     * The lesson, where only an open one leads: its box's buttons and keys
     * act while it is open, and start() makes it first.
     */
    function lessonNow() {
      return /** @type {NonNullable<typeof lesson>} */ (lesson);
    }

    /** @param {number} i */
    function show(i) {
      const now = lessonNow();
      // A lesson shows only while its graph is.
      const ctx = /** @type {Shown} */ (page.ctx);
      now.i = Math.max(0, Math.min(now.steps.length - 1, i));
      const step = now.steps[now.i];
      if (ctx.step !== step.replayStep) page.goTo(step.replayStep);
      marks.mark(ctx, step.cycle);
      box.say(now.steps, now.i);
      ring.label(now.i, now.steps.length);
      pointer.point(step.target);
    }

    function start() {
      const ctx = page.ctx;
      // A lesson asked for that cannot open here is asked for no longer.
      if (page.state.lesson && !open && (page.state.practising || !ctx || !ctx.run)) {
        page.update({ lesson: false });
      }
      if (page.state.practising) return;
      if (!ctx || !ctx.run) {
        // No graph to replay (none yet, or a directed one): the sample
        // opens, with its lesson.
        page.go(A.write({ source: { kind: 'example', id: 'sample' }, lesson: true }));
        return;
      }
      if (!lesson || lesson.ctx !== ctx) {
        lesson = { ctx, steps: Lesson.lesson(ctx.graph, ctx.run).steps, i: 0, done: false };
      } else if (lesson.done) {
        // Finished, it starts again; left at any step, it opens there.
        lesson.i = 0;
        lesson.done = false;
      }
      if (!open) opener = document.activeElement;
      open = true;
      box.show(true);
      page.update({ lesson: true });
      show(lesson.i);
      box.next.focus({ preventScroll: true });
    }

    /**
     * Ends the lesson; `quiet` when the page is emptied anyway.
     * @param {boolean} quiet
     */
    function leave(quiet) {
      if (!open) return;
      open = false;
      pointer.stop();
      box.show(false);
      page.update({ lesson: false });
      marks.unmark();
      // The address no longer asks for the lesson (page.js follows the
      // state), so a reload does not start it again.
      if (quiet) return;
      const beside = page.parts();
      const back = opener && opener !== document.body && document.contains(opener) &&
        shown(opener) ? opener : BESIDE.map((name) => beside[name]).find(shown);
      // What had the focus, or a lesson button: each takes it.
      if (back && shown(back)) /** @type {HTMLElement} */ (back).focus();
      opener = null;
    }

    /**
     * A step on (1) or back (-1) by key: false when no lesson is open.
     * @param {number} n
     */
    function walkBy(n) {
      const now = lessonNow();
      if (!open) return false;
      show(now.i + n);
      const focus = n > 0 || box.back.disabled ? box.next : box.back;
      focus.focus();
      return true;
    }

    box.next.addEventListener('click', () => {
      const now = lessonNow();
      if (now.i === now.steps.length - 1) {
        now.done = true;
        leave(false);
      } else {
        show(now.i + 1);
      }
    });
    box.back.addEventListener('click', () => {
      const now = lessonNow();
      show(now.i - 1);
      if (box.back.disabled) box.next.focus();
    });
    box.leave.addEventListener('click', () => leave(false));

    return {
      start,
      leave,
      walkBy,
      isOpen() { return open; },
      // The graph changed or went: its lesson goes with it.
      forget() { lesson = null; }
    };
  }

  /*
   * Builds the lesson over `host` (an element it fills with the box and the
   * ring) and `page`. Returns the panel's hooks, start(), leave() and
   * destroy().
   */
  /**
   * @param {HTMLElement} host
   * @param {Page} page
   * @returns {PanelHooks & { start: () => void, leave: (quiet: boolean) => void }}
   */
  function create(host, page) {
    host.textContent = '';
    host.hidden = false;
    const ring = makeRing();
    const box = makeBox();
    host.append(ring.element, box.element);
    const pointer = makePointer(page, ring, box);
    const marks = makeCycleMarks(page);
    const walk = makeWalk(page, box, ring, pointer, marks);

    // Escape leaves the lesson; inside its box the arrow keys walk the
    // lesson, not the replay (keymap.js).
    const keys = [
      page.onKey('lesson-leave', () => {
        if (!walk.isOpen()) return false;
        walk.leave(false);
        return true;
      }),
      page.onKey('lesson-back', () => walk.walkBy(-1)),
      page.onKey('lesson-next', () => walk.walkBy(1))
    ];

    let pending = false; // the address asks for the lesson with this graph
    return {
      name: 'lesson',
      start: walk.start,
      leave: walk.leave,
      onGraph(ctx) {
        walk.forget();
        const ex = ctx.input && ctx.input.exercise;
        pending = !!(ex && ex.lesson && !ex.practice && ctx.run);
        // The replay takes its first step after onGraph: the lesson starts
        // once the page has drawn.
        if (pending) {
          Promise.resolve().then(() => {
            if (pending && page.ctx === ctx) walk.start();
            pending = false;
          });
        }
      },
      // A lesson button asks for the lesson (page.state.lesson).
      onUpdate(state, changes) {
        if ('lesson' in changes && state.lesson && !walk.isOpen()) walk.start();
      },
      onStep() {
        // A step of another length moves the parts below it.
        if (walk.isOpen()) pointer.placeSoon();
      },
      onRestyle(ctx) {
        if (walk.isOpen()) marks.restyle(ctx.cy);
      },
      onClear() {
        pending = false;
        walk.leave(true);
        walk.forget();
      },
      destroy() {
        walk.leave(true);
        for (const off of keys) off();
        pointer.destroy();
        host.textContent = '';
      }
    };
  }

  page.definePanel('lesson', '#lesson', create);
})();

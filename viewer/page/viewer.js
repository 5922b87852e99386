// @ts-check
/*
 * The page's entry: reads the links (its own address or pasted text), draws
 * the graph, starts the replay and shows the check's verdict. The texts come
 * from the pure modules (links.js, transcript.js, treecheck.js, replay.js); the page files
 * only put them on the page, always as text (textContent or a cytoscape
 * label), never as HTML.
 *
 * How the page is put together. page/page.js makes window.Kruskal.Page
 * (`page`): the page's state (page.state: its status, mode and what is
 * shown) and the panels' hooks, which it describes; page/drawing.js draws,
 * as the first panel; every other part is a panel in its own file under
 * panels/, loaded between page.js and this file.
 * ctx (page.state.ctx, also page.ctx; null while nothing is drawn) holds:
 *   graph, tree (null without a tree link), input (what links.js or transcript.js read,
 *   with input.exercise: what reopens it, { source, practice, lesson,
 *   parts (the address's other parts), title, about }, from address.js
 *   and examples.js, and input.pairing: what
 *   linkstore.js found for a link opened alone, { joined, text } or null,
 *   and input.address: the address that reopens it, which the page's
 *   address shows, page.js),
 *   source ('address' | 'paste' | 'editor'), description (treecheck's
 *   describe()), treeEdgeIndexes ({ index: true } for the tree's edges),
 *   cert (the certificate or null), cy (the cytoscape drawing), run (the
 *   replay, or null), step (k), groups (the union-find's groups after k
 *   pops), page.
 * The page object gives the helpers: page.$(id), page.within(host) (a
 * panel's parts by id), page.listeners() (listeners to take down together),
 * page.showText(id, text, cls), page.listItem(text, cls),
 * page.tableRow(texts, cls), page.download(blob, name), page.boxText() (the
 * paste box as the program would read it), page.goTo(k) to move the replay,
 * page.update(changes) to change the state, and page.onTap(fn) to hear the
 * clicks and taps on the drawing: fn({ kind: 'vertex' | 'edge' |
 * 'background', id, element, position, event, ctx }), where id is the
 * vertex number or the edge's index in the graph; it returns an
 * unsubscribe function. Drawing helpers are in window.Kruskal.Drawing.
 * While a practice runs (panels/practice.js), page.state.mode is
 * 'practising' and body[data-mode="practice"] is set: a panel that shows
 * what comes next (the next pops, the heap's order, the tree) hides it
 * then, which viewer.css does for the side lists under that selector.
 *
 * On a large undirected graph (Kruskal.Drawing.isLarge: more than
 * LARGE_GRAPH_ELEMENTS vertices and edges together), the
 * edges with only the replay's classes are painted on a backdrop under
 * cytoscape's canvas (backdrop.js) and are display: none in cytoscape; an
 * edge given any other class (a panel's highlight) is drawn by cytoscape
 * again at once, and taps on backdrop edges still come as kind 'edge'.
 * A new panel: a new panels/NAME.js that defines it (see page.js) and its
 * script tag in index.html before page/viewer.js (the build copies what
 * index.html names); this file mounts every defined panel before it draws.
 */
(function () {
  'use strict';
  const Transcript = window.Kruskal.Transcript;
  const LinkWriter = window.Kruskal.LinkWriter;
  const T = window.Kruskal.TreeCheck;
  const R = window.Kruskal.Replay;
  const X = window.Kruskal.Examples;
  const A = window.Kruskal.Address;
  const Exercise = window.Kruskal.Exercise;
  const page = window.Kruskal.Page;
  const $ = page.$;
  let renders = 0;

  // Empties the page before the next graph; what a panel's throw says while
  // it is emptied (page.js) stays. The page's frame (#result, #side) is the
  // entry's; what is in it is the panels'.
  function clear() {
    page.update({ message: null, warnings: [] });
    page.cleared();
    $('result').hidden = true;
    $('side').hidden = true;
  }

  /**
   * @param {string} text
   * @param {boolean} [isError]
   */
  function showMessage(text, isError) {
    page.update({ message: { text, error: !!isError } });
  }

  /** @type {Page['render']} */
  function render(input, source) {
    clear();
    // The layout that the address asks for comes first: the drawing
    // measures the box it is laid out in.
    const asked = source === 'address' && input.exercise ? A.layoutOf(input.exercise.parts || {})
      : { layout: /** @type {'lab'} */ ('lab'), span: null };
    page.update({ layout: asked.layout, span: asked.span });
    renders += 1;
    page.mark('data-renders', String(renders));
    page.update({ warnings: input.warnings || [] });

    if (!input.ok) {
      if (input.empty) {
        showMessage(source === 'paste'
          ? 'Nothing to draw: paste text that holds a link printed by kruskal.'
          : 'No graph in this address. Open a link that kruskal prints, or ' +
            'paste its output below.', source === 'paste');
        page.update({ status: source === 'paste' ? 'error' : 'empty' });
      } else {
        // A reader that stops on something to read always says why.
        showMessage(/** @type {string} */ (input.error), true);
        page.update({ status: 'error' });
      }
      return;
    }

    const graph = input.graph;
    const tree = input.tree;
    const d = T.describe(input);
    const replaying = !graph.directed;
    /** @type {Object<number, boolean>} */
    const treeEdgeIndexes = {};
    if (d.check) d.check.matches.forEach((g) => { if (g) treeEdgeIndexes[g.index] = true; });
    const cert = d.check && d.check.certificate;
    /** @type {Shown} */
    // A reading without a tree link has none: null, as for every reader.
    // Its drawing is made by the drawing's onGraph, the first hook to hear
    // of it (the cast stands for it until then).
    const ctx = { graph, tree: tree || null, input, source, description: d, treeEdgeIndexes,
      cert: cert || null, cy: /** @type {cytoscape.Core} */ (/** @type {unknown} */ (null)), run: null,
      step: 0, groups: null, page };

    $('result').hidden = false;

    // The side panel takes its room before the drawing measures its own,
    // and the lab its columns (viewer.css reads data-replays).
    $('side').hidden = !replaying;
    $('result').dataset.replays = String(replaying);
    try {
      if (replaying) ctx.run = R.replay(graph);
      // The panels hear of it (onUpdate) and the drawing, the first panel,
      // draws it before the others' onGraph.
      page.graphShown(ctx);
      // An embed starts at the first step it shows, unless the address names one.
      const start = input.step === null || input.step === undefined ? (asked.span ? asked.span.from : 0)
        : input.step;
      if (ctx.run) page.goTo(start, true);
    } catch (err) {
      page.cleared();
      // What the drawing and the panels throw is an Error (a value thrown
      // otherwise is shown as itself, as before).
      showMessage('The drawing failed: ' + (err && /** @type {Error} */ (err).message), true);
      page.update({ status: 'error' });
      return;
    }
    page.update({ status: 'ready' });
  }

  // The exercise of the course's package this page is, or null.
  function packaged() {
    const meta = document.querySelector('meta[name="' + window.Kruskal.Scorm.META + '"]');
    return meta ? window.Kruskal.Scorm.readCourse(meta.getAttribute('content')) : null;
  }

  /**
   * An address's query and fragment, each with its mark ("?", "#") or empty.
   * @param {string} address
   */
  function split(address) {
    const h = address.indexOf('#');
    return { search: h < 0 ? address : address.slice(0, h), hash: h < 0 ? '' : address.slice(h) };
  }

  /*
   * The exercise's parts of `address` (exercise.js): the graph to open, of
   * a set the one at its place, with a recipe's seed drawn for this learner
   * and written into the address, so that a reload and the results link
   * keep it. Returns { sheet, open, error, address }.
   */
  /** @param {string} address */
  function exerciseOf(address) {
    let sheet = Exercise.read(split(address).search);
    for (let tries = 0; tries < 2 && !sheet.error; tries++) {
      const open = sheet.items.length === 0 ? sheet
        : Exercise.read(Exercise.itemQuery(sheet, sheet.at, /(^\?|&)practice(&|$)/.test(sheet.rest)));
      if (open.error) return { sheet, open, error: 'Graph ' + sheet.at + ' of the set: ' + open.error, address };
      if (!Exercise.needsSeed(open)) return { sheet, open, error: null, address };
      address = Exercise.withSeed(sheet, sheet.at, X.newSeed()) + split(address).hash;
      sheet = Exercise.read(split(address).search);
    }
    return { sheet, open: sheet, error: sheet.error, address };
  }

  // Whether the address names a graph and nothing of an exercise: only
  // such a link may find its other half among the links kept.
  /** @param {ReturnType<typeof Exercise.read>} sheet */
  function plain(sheet) {
    return sheet.items.length === 0 && !sheet.title && !sheet.task && !sheet.positions && !sheet.each &&
      sheet.levels.length === 0 && sheet.answers === null && !sheet.learner;
  }

  /*
   * Draws what `address` ("?query#fragment"; the page's own when not
   * given) names, which the address then shows.
   */
  /** @param {string} [address] */
  function renderAddress(address) {
    let input;
    try {
      if (address === undefined) address = window.location.search + window.location.hash;
      // A course's package (editing/scorm.js) opens its exercise when the
      // address it was launched at names nothing.
      const course = packaged();
      if (course && window.location.search === '') address = course.address;
      const found = exerciseOf(address);
      address = found.address;
      const sheet = found.sheet;
      page.update({ classView: !found.error && sheet.classView });
      if (found.error) {
        input = { ok: false, error: found.error, warnings: [] };
      } else if (sheet.classView) {
        clear();
        page.update({ status: 'empty' });
        return;
      } else {
        const open = found.open;
        // The address may name an example, a random graph or an input
        // instead of a link, and may ask for practice.
        let o = A.open(open.rest, split(address).hash);
        // A link opened alone may find its other half among the links opened
        // before (linkstore.js): the address then names both.
        const pairing = plain(sheet) ? window.Kruskal.LinkStore.pairAddress(o) : null;
        if (pairing && pairing.joined) {
          address = pairing.address;
          o = A.open(Exercise.read(split(address).search).rest, split(address).hash);
        }
        input = o.input;
        input.exercise = { source: o.source, practice: o.practice, lesson: o.lesson, parts: o.parts,
          title: o.title, about: o.about, sheet, open };
        input.pairing = pairing;
        input.address = address;
        placeVertices(input, open);
      }
    } catch (err) {
      // The readers throw Errors only.
      input = { ok: false, error: 'Could not read this address: ' + /** @type {Error} */ (err).message };
    }
    render(input, 'address');
  }

  /**
   * The places an exercise gives its vertices: the drawing keeps them.
   * @param {Drawn} input
   * @param {ReturnType<typeof Exercise.read>} open
   */
  function placeVertices(input, open) {
    if (!input.ok || !open.positions) return;
    const graph = input.graph;
    if (open.positions.length === graph.vertexCount) {
      graph.positions = open.positions;
    } else {
      input.warnings = (input.warnings || []).concat(['The address places ' + open.positions.length +
        (open.positions.length === 1 ? ' vertex' : ' vertices') + ', and the graph has ' +
        graph.vertexCount + ': the page lays them out itself.']);
    }
  }

  function renderPasted() {
    /** @type {import('../core/links.js').Reading} */
    let input;
    try {
      const text = page.boxText();
      input = Transcript.readPasted(text);
      input.exercise = { source: A.pastedSource(text, input), practice: false, title: '',
        about: '' };
    } catch (err) {
      // The readers throw Errors only.
      input = { ok: false, error: 'Could not read the pasted text: ' + /** @type {Error} */ (err).message,
        warnings: [] };
    }
    // The address then reopens what is drawn, as a link opened there would,
    // and follows the replay's step from here on.
    if (input.ok) {
      // A pasted input whose weights the graph link would round stays an input.
      const fragment = A.withStep(input.tree ? LinkWriter.treeFragment(input.tree) : '', input.step || 0);
      // Set just above for every reading the paste gives.
      const exercise = /** @type {import('../core/links.js').Exercise} */ (input.exercise);
      input.address = A.exact(exercise.source, input.graph) + (fragment ? '#' + fragment : '');
    }
    render(input, 'paste');
  }

  page.render = render;
  page.renderAddress = renderAddress;
  page.renderPasted = renderPasted;

  // Hooks for the browser tests, the timing script and anyone poking at
  // the page's console.
  window.Kruskal.viewer = {
    cy: function () { return page.ctx && page.ctx.cy; },
    goTo: function (/** @type {number} */ k) { page.goTo(k); },
    step: function () { return page.ctx ? page.ctx.step : null; }
  };

  page.mountAll();

  // The lab's head scrolls its texts in a wide window when they are long
  // (a wrong tree's certificate and the replay's comparison): while it
  // does, it takes the focus, so that the keyboard scrolls it too, and
  // names itself; while its texts fit, it is no stop of the Tab key.
  const head = /** @type {HTMLElement | null} */ (document.querySelector('.lab-head'));
  if (head) {
    const fit = () => {
      const scrolls = head.scrollHeight > head.clientHeight + 1;
      if (scrolls === head.hasAttribute('tabindex')) return;
      if (scrolls) {
        head.setAttribute('tabindex', '0');
        head.setAttribute('role', 'region');
        head.setAttribute('aria-label', 'What the graph is, and its check');
      } else {
        for (const a of ['tabindex', 'role', 'aria-label']) head.removeAttribute(a);
      }
    };
    new MutationObserver(fit).observe(head, { subtree: true, childList: true, characterData: true,
      attributes: true, attributeFilter: ['hidden'] });
    if (typeof ResizeObserver === 'function') new ResizeObserver(fit).observe(head);
  }

  if (typeof window.cytoscape !== 'function') {
    showMessage('The drawing library (vendor/cytoscape.min.js) did not load: ' +
      'keep it beside index.html.', true);
    page.update({ status: 'error' });
    return;
  }
  renderAddress();
})();

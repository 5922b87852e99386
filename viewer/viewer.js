/*
 * The page: reads the links (its own address or pasted text), draws the
 * graph with cytoscape, replays the tree builder step by step, highlights
 * the tree and shows the check's verdict. The texts come from the modules;
 * this file only puts them on the page. Every piece of text that comes from
 * a link goes into the page through textContent or a cytoscape label, never
 * as HTML.
 */
(function () {
  'use strict';
  const L = window.KruskalLinks;
  const T = window.KruskalTreeCheck;
  const R = window.KruskalReplay;
  const X = window.KruskalExamples;
  let opened = { source: { kind: 'link' }, practice: false, title: '', about: '' };
  const edgeClickListeners = [];
  let practice = null;
  let cy = null;
  let renders = 0;
  let view = null;  // what is shown: graph, replay run, step, source
  let timer = null; // the play timer

  const TREE_COLOUR = '#1b7f3b';
  const CHOSEN_COLOUR = '#1f4e9c';
  const SKIPPED_COLOUR = '#b03a2e';
  const CERT_COLOUR = '#d0102a';
  // Light fills for the union-find's groups, picked by the group's root so
  // that a group keeps its colour as it grows.
  const GROUP_COLOURS = ['#ffd8a8', '#b2f2bb', '#a5d8ff', '#eebefa', '#ffec99',
    '#c3fae8', '#ffc9c9', '#d0bfff', '#d8f5a2', '#99e9f2', '#fcc2d7', '#ffe066'];
  const SINGLE_COLOUR = '#ffffff';
  const NEXT_SHOWN = 6;
  // The force layout's cost grows with the square of the vertex count; past
  // this many vertices it would hold the tab for many seconds, so the
  // vertices go on a circle instead.
  const FORCE_LAYOUT_LIMIT = 300;

  function $(id) { return document.getElementById(id); }

  // A small seeded generator (mulberry32): the force layout places vertices
  // at random to start with, and a fixed seed makes each link draw the same
  // way every time it is opened.
  function seededRandom(seed) {
    let s = seed >>> 0;
    return function () {
      s = (s + 0x6D2B79F5) >>> 0;
      let t = s;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  // Runs a layout with Math.random replaced by the seeded generator. With
  // animate:false cytoscape's layouts run to the end synchronously, so the
  // swap covers every random draw they make.
  function runSeeded(layout, seed) {
    const saved = Math.random;
    Math.random = seededRandom(seed);
    try {
      layout.run();
    } finally {
      Math.random = saved;
    }
  }

  function groupColour(root, size) {
    if (size <= 1) return SINGLE_COLOUR;
    const h = Math.imul(root + 1, 0x9E3779B1) >>> 0;
    return GROUP_COLOURS[h % GROUP_COLOURS.length];
  }

  function stopPlaying() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    $('play').textContent = '\u25B6 Play';
  }

  function clear() {
    stopPlaying();
    view = null;
    const msg = $('message');
    msg.hidden = true;
    msg.textContent = '';
    msg.className = '';
    const warn = $('warnings');
    warn.hidden = true;
    warn.textContent = '';
    $('result').hidden = true;
    for (const id of ['verdict', 'certificate', 'parity', 'from-input']) {
      $(id).hidden = true;
      $(id).textContent = '';
    }
    $('replay').hidden = true;
    $('side').hidden = true;
    $('legend-key').hidden = true;
    $('input-line-box').hidden = true;
    $('pops').textContent = '';
    $('next').textContent = '';
    $('groups').tBodies[0].textContent = '';
    $('edges').tBodies[0].textContent = '';
    document.body.removeAttribute('data-step');
    if (practice) practice.stop();
    $('exercise-about').hidden = true;
    if (cy) {
      cy.destroy();
      cy = null;
    }
  }

  function showMessage(text, isError) {
    const msg = $('message');
    msg.textContent = text;
    msg.className = isError ? 'error' : 'info';
    msg.hidden = false;
  }

  function showWarnings(list) {
    if (!list.length) return;
    const warn = $('warnings');
    for (const w of list) {
      const li = document.createElement('li');
      li.textContent = w;
      warn.appendChild(li);
    }
    warn.hidden = false;
  }

  function showText(id, text, cls) {
    const el = $(id);
    el.textContent = text;
    el.className = cls || '';
    el.hidden = false;
  }

  // Lowest vertex id of each component: the roots of the tree layout.
  function componentRoots(graph) {
    const roots = [];
    const seen = {};
    T.components(graph).of.forEach((c, v) => {
      if (!seen[c]) {
        seen[c] = true;
        roots.push('v' + v);
      }
    });
    return roots;
  }

  function stylesheet(graph, replaying, highlighting) {
    const base = replaying ? '#9a9a9a' : highlighting ? '#b8b8b8' : '#555';
    return [
      { selector: 'node', style: {
        'label': 'data(label)', 'text-valign': 'center', 'text-halign': 'center',
        'background-color': replaying ? 'data(colour)' : '#dfe8f5',
        'border-width': 2, 'border-color': '#35577f',
        'width': 30, 'height': 30, 'font-size': 14, 'color': '#111' } },
      { selector: 'edge', style: {
        'label': 'data(label)', 'curve-style': 'bezier',
        'control-point-step-size': 40, 'loop-direction': '-45deg', 'loop-sweep': '-60deg',
        'width': replaying ? 1.5 : 2, 'line-color': base, 'target-arrow-color': base,
        'target-arrow-shape': graph.directed ? 'triangle' : 'none',
        'font-size': 13, 'color': '#222',
        'text-background-color': '#fff', 'text-background-opacity': 0.85,
        'text-background-padding': 2,
        // Labels too small to read are not drawn: with thousands of edges
        // they cost most of each frame.
        'min-zoomed-font-size': 7 } },
      { selector: 'edge.tree', style: replaying
        ? { 'underlay-color': TREE_COLOUR, 'underlay-opacity': 0.3, 'underlay-padding': 5 }
        : { 'width': 5, 'line-color': TREE_COLOUR, 'target-arrow-color': TREE_COLOUR,
          'color': TREE_COLOUR, 'font-weight': 'bold' } },
      { selector: 'edge.chosen', style: {
        'width': 6, 'line-style': 'solid', 'line-color': CHOSEN_COLOUR, 'color': CHOSEN_COLOUR } },
      { selector: 'edge.skipped', style: {
        'width': 2.5, 'line-style': 'dashed', 'line-dash-pattern': [7, 5],
        'line-color': SKIPPED_COLOUR, 'color': SKIPPED_COLOUR } },
      { selector: 'edge.current', style: {
        'overlay-color': '#000', 'overlay-opacity': 0.18, 'overlay-padding': 7,
        'font-size': 17, 'font-weight': 'bold', 'z-index': 20 } },
      { selector: 'edge.cert', style: {
        'underlay-color': CERT_COLOUR, 'underlay-opacity': 0.35, 'underlay-padding': 6 } },
      { selector: 'edge.cert-key', style: { 'underlay-opacity': 0.6, 'underlay-padding': 9 } },
      { selector: 'node.cert', style: {
        'border-color': CERT_COLOUR, 'border-width': 6, 'border-style': 'double' } }
    ];
  }

  function draw(graph, treeEdgeIndexes, asTree, replaying) {
    const elements = [];
    for (let v = 0; v < graph.vertexCount; v++) {
      elements.push({ group: 'nodes',
        data: { id: 'v' + v, label: String(v), colour: SINGLE_COLOUR } });
    }
    for (const e of graph.edges) {
      elements.push({
        group: 'edges',
        data: { id: 'e' + e.index, source: 'v' + e.a, target: 'v' + e.b,
          label: e.label, index: e.index },
        classes: treeEdgeIndexes[e.index] ? 'tree' : ''
      });
    }
    cy = window.cytoscape({
      container: $('drawing'),
      elements,
      boxSelectionEnabled: false,
      maxZoom: 1.6,
      style: stylesheet(graph, replaying, Object.keys(treeEdgeIndexes).length > 0),
      layout: { name: 'preset' }
    });

    let layout;
    if (asTree) {
      layout = cy.layout({ name: 'breadthfirst', roots: componentRoots(graph),
        directed: false, spacingFactor: 1.75, animate: false, padding: 30 });
    } else if (graph.edges.length === 0) {
      layout = cy.layout({ name: 'grid', animate: false, padding: 30 });
    } else if (graph.vertexCount > FORCE_LAYOUT_LIMIT) {
      layout = cy.layout({ name: 'circle', animate: false, padding: 30 });
    } else {
      layout = cy.layout({ name: 'cose', animate: false, randomize: true,
        padding: 30, idealEdgeLength: function () { return 90; },
        nodeRepulsion: function () { return 400000; }, numIter: 1000 });
    }
    runSeeded(layout, 20240601);
    cy.on('tap', 'edge', (ev) => {
      for (const fn of edgeClickListeners) fn(ev.target.data('index'));
    });
    cy.fit(undefined, 30);
    // Dashes are drawn in the graph's units: on a big graph zoomed far out
    // they would shrink to specks that cost more to draw than the rest of
    // the picture. Sized by the zoom, they look the same at any size.
    const zoom = cy.zoom();
    if (zoom < 1) {
      cy.style().selector('edge.skipped')
        .style('line-dash-pattern', [7 / zoom, 5 / zoom]).update();
    }
  }

  function markCertificate(cert) {
    if (!cert) return;
    const edges = cert.edges ? cert.edges.slice() : [];
    if (cert.edge) edges.push(cert.edge);
    for (const e of edges) cy.getElementById('e' + e.index).addClass('cert');
    for (const e of [cert.edge, cert.heaviest]) {
      if (e && cert.kind === 'lighter') cy.getElementById('e' + e.index).addClass('cert-key');
    }
    for (const v of cert.vertices) cy.getElementById('v' + v).addClass('cert');
  }

  function fillEdgeTable(graph, treeEdgeIndexes, withTree) {
    const body = $('edges').tBodies[0];
    for (const e of graph.edges) {
      const tr = document.createElement('tr');
      if (treeEdgeIndexes[e.index]) tr.className = 'tree';
      for (const text of [String(e.index + 1), String(e.a), String(e.b), e.label,
        withTree ? (treeEdgeIndexes[e.index] ? 'yes' : '') : '\u2013']) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.appendChild(td);
      }
      body.appendChild(tr);
    }
  }

  // Keeps the link readable: only characters that would break it are escaped.
  function encodeValue(value) {
    return value.replace(/[^-0-9A-Za-z.,+_~]/g, (c) => encodeURIComponent(c));
  }

  function permalink() {
    let fragment = view.tree ? 'tree=' + encodeValue(view.tree.value) : '';
    fragment = L.fragmentWithStep(fragment, view.run ? view.step : 0);
    $('permalink').setAttribute('href', '?' + (view.graph.directed ? 'd' : 'u') +
      '&w&graph=' + encodeValue(view.graph.value) + (fragment ? '#' + fragment : ''));
  }

  /* ---- The replay on the page ---------------------------------------- */

  function listItem(text, cls) {
    const li = document.createElement('li');
    li.textContent = text;
    if (cls) li.className = cls;
    return li;
  }

  function popItem(step) {
    return listItem(R.edgeForm(step.edge) + ' \u2014 ' + R.verdictText(step),
      step.chosen ? 'chosen' : 'skipped');
  }

  // Edge classes for the state after k pops, for the edges popped in steps
  // from..to (1-based, inclusive).
  function restyleSteps(from, to, k) {
    const steps = view.run.steps;
    for (let i = Math.max(from, 1); i <= Math.min(to, steps.length); i++) {
      const s = steps[i - 1];
      const el = cy.getElementById('e' + s.edge.index);
      el.removeClass('chosen skipped current');
      if (i <= k) el.addClass(s.chosen ? 'chosen' : 'skipped');
      if (i === k) el.addClass('current');
    }
  }

  function showGroups(k) {
    const g = R.groupsAt(view.run, k);
    const old = view.rootOf;
    const nodes = cy.nodes();
    const sizes = new Map(g.groups.map((x) => [x.root, x.size]));
    for (let v = 0; v < g.rootOf.length; v++) {
      if (old && old[v] === g.rootOf[v] && sizes.get(g.rootOf[v]) === view.sizeOf[v]) continue;
      nodes[v].data('colour', groupColour(g.rootOf[v], sizes.get(g.rootOf[v])));
    }
    view.rootOf = g.rootOf;
    view.sizeOf = Array.from(g.rootOf, (r) => sizes.get(r));

    const body = $('groups').tBodies[0];
    body.textContent = '';
    const frag = document.createDocumentFragment();
    const singles = [];
    for (const group of g.groups) {
      if (group.size === 1) {
        singles.push(group.root);
        continue;
      }
      const tr = document.createElement('tr');
      for (const text of [String(group.root), group.members.join(' '), String(group.size)]) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.appendChild(td);
      }
      frag.appendChild(tr);
    }
    body.appendChild(frag);
    $('groups').hidden = singles.length === g.groups.length;
    $('singles').textContent = singles.length === 0 ? ''
      : (singles.length === 1 ? 'On its own: ' : 'On their own (' + singles.length + '): ') +
        singles.slice(0, 40).join(' ') + (singles.length > 40 ? ' \u2026' : '');
  }

  // Brings the current pop into the middle of its list once per frame:
  // reading a position lays the page out, too slow to do on every step
  // when steps come faster than frames.
  let scrollPending = false;
  function scheduleScroll() {
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(() => {
      scrollPending = false;
      const list = $('pops');
      const now = list.querySelector('li.current');
      if (now) list.scrollTop = now.offsetTop - list.offsetTop - list.clientHeight / 2;
    });
  }

  function showPops(k) {
    const list = $('pops');
    const steps = view.run.steps;
    if (k === 0) list.textContent = '';
    while (list.children.length > k) list.lastChild.remove();
    const frag = document.createDocumentFragment();
    for (let i = list.children.length; i < k; i++) frag.appendChild(popItem(steps[i]));
    list.appendChild(frag);
    const was = list.querySelector('li.current');
    if (was) was.classList.remove('current');
    if (k > 0) list.children[k - 1].classList.add('current');
    scheduleScroll();
    const next = $('next');
    next.textContent = '';
    const coming = R.upcoming(view.run, k, NEXT_SHOWN);
    for (const c of coming) {
      next.appendChild(listItem(R.edgeForm(c.edge) + (c.popped ? '' : ' (never examined)'),
        c.popped ? '' : 'unexamined'));
    }
    if (coming.length === 0) next.appendChild(listItem('the queue holds nothing more to pop', 'unexamined'));
  }

  /* Shows the state after k pops. */
  function goTo(k, fromAddress) {
    if (!view || !view.run) return;
    const last = view.run.steps.length;
    k = Math.max(0, Math.min(last, k));
    const old = view.step;
    cy.batch(() => {
      restyleSteps(Math.min(old, k), Math.max(old, k), k);
      showGroups(k);
    });
    view.step = k;
    showPops(k);
    $('step-text').textContent = R.stepText(view.run, k);
    $('step-slider').value = String(k);
    $('step-first').disabled = $('step-prev').disabled = k === 0;
    $('step-next').disabled = $('step-last').disabled = k === last;
    document.body.setAttribute('data-step', String(k));
    permalink();
    if (view.source === 'address' && !fromAddress) scheduleAddress();
  }

  // Writes the step into the address a moment after the last move: the
  // browser ignores address updates that come many times a second, as they
  // do while playing fast or holding an arrow key.
  let addressTimer = null;
  function scheduleAddress() {
    if (addressTimer !== null) return;
    addressTimer = setTimeout(() => {
      addressTimer = null;
      if (!view || !view.run || view.source !== 'address') return;
      const hash = L.fragmentWithStep(window.location.hash, view.step);
      history.replaceState(null, '', hash ? '#' + hash : window.location.pathname + window.location.search);
    }, 150);
  }

  function playNext() {
    if (view.step >= view.run.steps.length) {
      stopPlaying();
      return;
    }
    goTo(view.step + 1);
    if (view.step >= view.run.steps.length) stopPlaying();
    else timer = setTimeout(playNext, Number($('speed').value));
  }

  function togglePlay() {
    if (!view || !view.run) return;
    if (timer !== null) {
      stopPlaying();
      return;
    }
    if (view.step >= view.run.steps.length) goTo(0);
    $('play').textContent = '\u275A\u275A Pause';
    timer = setTimeout(playNext, 0);
  }

  function startReplay(graph, tree, step) {
    const run = R.replay(graph);
    view.run = run;
    view.step = 0;
    view.rootOf = null;
    $('step-slider').max = String(run.steps.length);
    $('replay').hidden = false;
    if (tree) {
      const parity = R.compareWithTree(run, tree);
      showText('parity', parity.text, parity.same ? 'same' : parity.tiesOnly ? 'ties' : 'differs');
    }
    goTo(step === null || step === undefined ? 0 : step, true);
  }

  /* ---- Rendering one input ------------------------------------------- */

  function render(input, source) {
    clear();
    renders += 1;
    document.body.setAttribute('data-renders', String(renders));
    showWarnings(input.warnings || []);

    if (!input.ok) {
      if (input.empty) {
        showMessage(source === 'paste'
          ? 'Nothing to draw: paste text that holds a link printed by kruskal.'
          : 'No graph in this address. Open a link that kruskal prints, or ' +
            'paste its output below.', source === 'paste');
        document.body.setAttribute('data-state', source === 'paste' ? 'error' : 'empty');
      } else {
        showMessage(input.error, true);
        document.body.setAttribute('data-state', 'error');
      }
      return;
    }

    const graph = input.graph;
    const tree = input.tree;
    const d = T.describe(input);
    const replaying = !graph.directed;
    const treeEdgeIndexes = {};
    if (d.check) d.check.matches.forEach((g) => { if (g) treeEdgeIndexes[g.index] = true; });
    view = { graph, tree, source, step: 0, run: null,
      hash: L.fragmentWithStep(window.location.hash, 0) };

    let legend;
    if (tree) {
      legend = replaying ? '' : 'Thick green edges are the tree\u2019s; thin grey edges are the ' +
        'rest of the graph.';
    } else if (d.asTree) {
      legend = 'Each tree hangs from its lowest-numbered vertex.';
    } else {
      legend = graph.edges.length === 0
        ? 'The graph has no edges.'
        : 'Open both links (or paste the whole output) to see the tree ' +
          'highlighted and checked.';
    }
    if (!d.asTree && graph.edges.length > 0 && graph.vertexCount > FORCE_LAYOUT_LIMIT) {
      legend += ' With more than ' + FORCE_LAYOUT_LIMIT + ' vertices, they are ' +
        'placed on a circle in order.';
    }
    $('summary').textContent = d.summary;
    $('legend').textContent = legend.trim();
    if (input.fromInput) {
      showText('from-input', 'Read as the program\u2019s input. The program would print ' +
        'this graph link: ?' + L.graphQuery(graph));
    }
    if (d.verdict) showText('verdict', d.verdict.text, d.verdict.cls);
    const cert = d.check && d.check.certificate;
    if (cert) showText('certificate', cert.text);
    const key = $('legend-key');
    key.hidden = !replaying;
    key.className = (cert ? '' : 'no-cert') + (tree ? '' : ' no-tree');
    fillEdgeTable(graph, treeEdgeIndexes, !!tree);
    $('result').hidden = false;

    // The side panel takes its room before the drawing measures its own.
    $('side').hidden = !replaying;
    try {
      draw(graph, treeEdgeIndexes, d.asTree, replaying);
      markCertificate(cert);
      if (replaying) startReplay(graph, tree, input.step);
      permalink();
      $('practice-start').setAttribute('href', X.address(opened.source, true));
      $('practice-leave').setAttribute('href', X.address(opened.source, false));
      if (opened.title) showText('exercise-about', opened.title + '. ' + opened.about);
      if (replaying && opened.practice) practice.start({ graph, run: view.run, source: opened.source });
    } catch (err) {
      showMessage('The drawing failed: ' + (err && err.message), true);
      document.body.setAttribute('data-state', 'error');
      return;
    }
    document.body.setAttribute('data-state', 'ready');
  }

  function renderAddress() {
    let input;
    try {
      opened = X.openAddress(window.location.search, window.location.hash, L);
      input = opened.input;
    } catch (err) {
      input = { ok: false, error: 'Could not read this address: ' + err.message };
    }
    render(input, 'address');
  }

  function renderPasted() {
    let input;
    try {
      input = L.readPasted($('paste-text').value);
      opened = { source: X.pastedSource($('paste-text').value, input), practice: false,
        title: '', about: '' };
    } catch (err) {
      input = { ok: false, error: 'Could not read the pasted text: ' + err.message };
    }
    render(input, 'paste');
  }

  // A new fragment that only moves the step keeps the drawing and moves the
  // replay; anything else draws the address afresh.
  function onHashChange() {
    const rest = L.fragmentWithStep(window.location.hash, 0);
    if (view && view.run && view.source === 'address' && rest === view.hash) {
      const step = L.parseFragment(window.location.hash).step;
      goTo(step === null ? 0 : step, true);
      return;
    }
    renderAddress();
  }

  function copyAsInput() {
    if (!view) return;
    const p = L.toProgramInput(view.graph);
    const field = $('input-line');
    field.value = p.line;
    $('input-line-box').hidden = false;
    field.focus();
    field.select();
    const note = p.leftOut > 0 ? ' (' + p.leftOut + ' edge(s) with a negative id cannot be typed and are left out)' : '';
    const status = $('copy-status');
    status.textContent = 'Select the line and copy it.' + note;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(p.line).then(
        () => { status.textContent = 'Copied.' + note; },
        () => { /* the selected line stays for copying by hand */ });
    }
  }

  function exportPng() {
    if (!cy) return;
    const blob = cy.png({ output: 'blob', bg: '#ffffff', full: true, scale: 2,
      maxWidth: 4000, maxHeight: 4000 });
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = 'kruskal-graph' + (view && view.run ? '-step-' + view.step : '') + '.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function onKey(ev) {
    if (!view || !view.run || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    if (practice && practice.active()) return;
    const t = ev.target;
    const tag = t && t.tagName;
    if (tag === 'TEXTAREA' || tag === 'SELECT' ||
        (tag === 'INPUT' && t.type !== 'range')) return;
    // The slider moves by itself on arrows, Home and End.
    if (tag === 'INPUT' && ev.key !== ' ') return;
    const moves = { ArrowRight: 1, ArrowLeft: -1 };
    if (ev.key in moves) {
      stopPlaying();
      goTo(view.step + moves[ev.key]);
    } else if (ev.key === 'Home') {
      stopPlaying();
      goTo(0);
    } else if (ev.key === 'End') {
      stopPlaying();
      goTo(view.run.steps.length);
    } else if (ev.key === ' ') {
      togglePlay();
    } else {
      return;
    }
    ev.preventDefault();
  }

  function step(by) {
    return () => {
      stopPlaying();
      goTo(view.step + by);
    };
  }

  // Hooks for the browser tests, the timing script and anyone poking at
  // the page's console.
  window.kruskalViewer = {
    cy: function () { return cy; },
    goTo: function (k) { goTo(k); },
    step: function () { return view ? view.step : null; }
  };

  $('paste-draw').addEventListener('click', renderPasted);
  $('step-first').addEventListener('click', () => { stopPlaying(); goTo(0); });
  $('step-prev').addEventListener('click', step(-1));
  $('step-next').addEventListener('click', step(1));
  $('step-last').addEventListener('click', () => { stopPlaying(); goTo(view.run.steps.length); });
  $('play').addEventListener('click', togglePlay);
  $('step-slider').addEventListener('input', () => {
    stopPlaying();
    goTo(Number($('step-slider').value));
  });
  $('copy-input').addEventListener('click', copyAsInput);
  $('export-png').addEventListener('click', exportPng);
  document.addEventListener('keydown', onKey);
  window.addEventListener('hashchange', onHashChange);

  practice = window.KruskalPracticePanel.attach({
    goTo: (k) => goTo(k),
    cy: () => cy,
    onEdgeClick: (fn) => edgeClickListeners.push(fn)
  });
  if (typeof window.cytoscape !== 'function') {
    showMessage('The drawing library (vendor/cytoscape.min.js) did not load: ' +
      'keep it beside index.html.', true);
    document.body.setAttribute('data-state', 'error');
    return;
  }
  renderAddress();
  window.KruskalExamplesMenu.attach(opened);
})();

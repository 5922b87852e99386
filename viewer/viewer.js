/*
 * The page: reads the links (its own address or pasted text), draws the
 * graph with cytoscape, highlights the tree and shows the check's verdict.
 * Every piece of text that comes from a link goes into the page through
 * textContent or a cytoscape label, never as HTML.
 */
(function () {
  'use strict';
  var L = window.KruskalLinks;
  var cy = null;
  var renders = 0;

  var TREE_COLOUR = '#1b7f3b';
  // The force layout's cost grows with the square of the vertex count; past
  // this many vertices it would hold the tab for many seconds, so the
  // vertices go on a circle instead.
  var FORCE_LAYOUT_LIMIT = 300;

  function $(id) { return document.getElementById(id); }

  // A small seeded generator (mulberry32): the force layout places vertices
  // at random to start with, and a fixed seed makes each link draw the same
  // way every time it is opened.
  function seededRandom(seed) {
    var s = seed >>> 0;
    return function () {
      s = (s + 0x6D2B79F5) >>> 0;
      var t = s;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  // Runs a layout with Math.random replaced by the seeded generator. With
  // animate:false cytoscape's layouts run to the end synchronously, so the
  // swap covers every random draw they make.
  function runSeeded(layout, seed) {
    var saved = Math.random;
    Math.random = seededRandom(seed);
    try {
      layout.run();
    } finally {
      Math.random = saved;
    }
  }

  function clear() {
    var msg = $('message');
    msg.hidden = true;
    msg.textContent = '';
    msg.className = '';
    var warn = $('warnings');
    warn.hidden = true;
    warn.textContent = '';
    $('result').hidden = true;
    $('verdict').hidden = true;
    $('verdict').textContent = '';
    $('edges').tBodies[0].textContent = '';
    if (cy) {
      cy.destroy();
      cy = null;
    }
  }

  function showMessage(text, isError) {
    var msg = $('message');
    msg.textContent = text;
    msg.className = isError ? 'error' : 'info';
    msg.hidden = false;
  }

  function showWarnings(list) {
    if (!list.length) return;
    var warn = $('warnings');
    list.forEach(function (w) {
      var li = document.createElement('li');
      li.textContent = w;
      warn.appendChild(li);
    });
    warn.hidden = false;
  }

  function plural(n, one, many) {
    return n + ' ' + (n === 1 ? one : many || one + 's');
  }

  // Lowest vertex id of each component: the roots of the tree layout.
  function componentRoots(graph) {
    var comps = L.components(graph);
    var roots = [];
    var seen = {};
    comps.of.forEach(function (c, v) {
      if (!seen[c]) {
        seen[c] = true;
        roots.push('v' + v);
      }
    });
    return roots;
  }

  function draw(graph, treeEdgeIndexes, asTree) {
    var elements = [];
    for (var v = 0; v < graph.vertexCount; v++) {
      elements.push({ group: 'nodes', data: { id: 'v' + v, label: String(v) } });
    }
    graph.edges.forEach(function (e) {
      elements.push({
        group: 'edges',
        data: { id: 'e' + e.index, source: 'v' + e.a, target: 'v' + e.b,
          label: e.label, index: e.index },
        classes: treeEdgeIndexes[e.index] ? 'tree' : ''
      });
    });
    var highlighting = Object.keys(treeEdgeIndexes).length > 0;

    cy = window.cytoscape({
      container: $('drawing'),
      elements: elements,
      boxSelectionEnabled: false,
      maxZoom: 1.6,
      style: [
        { selector: 'node', style: {
          'label': 'data(label)', 'text-valign': 'center', 'text-halign': 'center',
          'background-color': '#dfe8f5', 'border-width': 2, 'border-color': '#35577f',
          'width': 30, 'height': 30, 'font-size': 14, 'color': '#111' } },
        { selector: 'edge', style: {
          'label': 'data(label)', 'curve-style': 'bezier',
          'control-point-step-size': 40, 'loop-direction': '-45deg', 'loop-sweep': '-60deg',
          'width': 2, 'line-color': highlighting ? '#b8b8b8' : '#555',
          'target-arrow-color': highlighting ? '#b8b8b8' : '#555',
          'target-arrow-shape': graph.directed ? 'triangle' : 'none',
          'font-size': 13, 'color': '#222',
          'text-background-color': '#fff', 'text-background-opacity': 0.85,
          'text-background-padding': 2 } },
        { selector: 'edge.tree', style: {
          'width': 5, 'line-color': TREE_COLOUR, 'target-arrow-color': TREE_COLOUR,
          'color': TREE_COLOUR, 'font-weight': 'bold' } }
      ],
      layout: { name: 'preset' }
    });

    var layout;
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
    cy.fit(undefined, 30);
  }

  function fillEdgeTable(graph, treeEdgeIndexes, withTree) {
    var body = $('edges').tBodies[0];
    graph.edges.forEach(function (e) {
      var tr = document.createElement('tr');
      if (treeEdgeIndexes[e.index]) tr.className = 'tree';
      [String(e.index + 1), String(e.a), String(e.b), e.label,
        withTree ? (treeEdgeIndexes[e.index] ? 'yes' : '') : '\u2013']
        .forEach(function (text) {
          var td = document.createElement('td');
          td.textContent = text;
          tr.appendChild(td);
        });
      body.appendChild(tr);
    });
  }

  function permalink(graph, tree) {
    var href = '?' + (graph.directed ? 'd' : 'u') + '&w&graph=' +
      encodeValue(graph.value);
    if (tree) href += '#tree=' + encodeValue(tree.value);
    $('permalink').setAttribute('href', href);
  }

  // Keeps the link readable: only characters that would break it are escaped.
  function encodeValue(value) {
    return value.replace(/[^-0-9A-Za-z.,+_~]/g, function (c) {
      return encodeURIComponent(c);
    });
  }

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

    var graph = input.graph;
    var tree = input.tree;
    var treeEdgeIndexes = {};
    var summary = plural(graph.vertexCount, 'vertex', 'vertices') +
      ', ' + plural(graph.edges.length, 'edge') +
      (graph.directed ? ', directed' : '') + '.';
    var verdict = null;
    var asTree = false;
    var legend;

    if (tree) {
      var check = L.checkTree(graph, tree);
      check.matches.forEach(function (g) { if (g) treeEdgeIndexes[g.index] = true; });
      summary += ' Tree: ' + plural(tree.edges.length, 'edge') +
        ', total weight ' + L.formatG(check.total) + '.';
      verdict = { text: check.verdict,
        cls: check.minimal === null ? 'unchecked' : check.minimal ? 'ok' : 'bad' };
      legend = 'Thick green edges are the tree\u2019s; thin grey edges are the ' +
        'rest of the graph.';
      if (input.printedTotal !== null && input.printedTotal !== undefined) {
        summary += L.totalAgrees(input.printedTotal, tree)
          ? ' The transcript\u2019s total, ' + input.printedTotal + ', agrees.'
          : ' The transcript says the total is ' + input.printedTotal +
            ', which does not match the tree link\u2019s weights.';
      }
    } else if (!graph.directed && graph.edges.length > 0 && L.isForest(graph)) {
      asTree = true;
      var forestTotal = graph.edges.reduce(function (s, e) { return s + e.weight; }, 0);
      var comps = L.components(graph).count;
      summary += ' It has no cycles, so it is drawn as a ' +
        (comps > 1 ? 'forest of ' + comps + ' trees' : 'tree') +
        ': total weight ' + L.formatG(forestTotal) + '.';
      legend = 'Each tree hangs from its lowest-numbered vertex.';
    } else {
      legend = graph.edges.length === 0
        ? 'The graph has no edges.'
        : 'Open both links (or paste the whole output) to see the tree ' +
          'highlighted and checked.';
    }

    if (!asTree && graph.edges.length > 0 && graph.vertexCount > FORCE_LAYOUT_LIMIT) {
      legend += ' With more than ' + FORCE_LAYOUT_LIMIT + ' vertices, they are ' +
        'placed on a circle in order.';
    }
    $('summary').textContent = summary;
    $('legend').textContent = legend;
    if (verdict) {
      $('verdict').textContent = verdict.text;
      $('verdict').className = verdict.cls;
      $('verdict').hidden = false;
    }
    fillEdgeTable(graph, treeEdgeIndexes, !!tree);
    permalink(graph, tree);
    $('result').hidden = false;

    try {
      draw(graph, treeEdgeIndexes, asTree);
    } catch (err) {
      showMessage('The drawing failed: ' + (err && err.message), true);
      document.body.setAttribute('data-state', 'error');
      return;
    }
    document.body.setAttribute('data-state', 'ready');
  }

  function renderAddress() {
    var input;
    try {
      input = L.readAddress(window.location.search, window.location.hash);
    } catch (err) {
      input = { ok: false, error: 'Could not read this address: ' + err.message };
    }
    render(input, 'address');
  }

  function renderPasted() {
    var input;
    try {
      input = L.readPasted($('paste-text').value);
    } catch (err) {
      input = { ok: false, error: 'Could not read the pasted text: ' + err.message };
    }
    render(input, 'paste');
  }

  // Hooks for the browser tests and for anyone poking at the page's console.
  window.kruskalViewer = {
    cy: function () { return cy; }
  };

  $('paste-draw').addEventListener('click', renderPasted);
  window.addEventListener('hashchange', renderAddress);

  if (typeof window.cytoscape !== 'function') {
    showMessage('The drawing library (vendor/cytoscape.min.js) did not load: ' +
      'keep it beside index.html.', true);
    document.body.setAttribute('data-state', 'error');
    return;
  }
  renderAddress();
})();

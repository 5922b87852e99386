// @ts-check
/*
 * The worksheet and its answer key (&worksheet, &key), laid out for paper:
 * the graph drawn large (the SVG export's picture, with the tree marked on
 * the key only), its edges as the program lists them, and the table of the
 * pops, empty or filled in (lessons/worksheet.js). The rest of the page is
 * not printed (viewer.css). A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('sheet', '#sheet', function create(host, page) {
  'use strict';
  const Sheet = window.Kruskal.Worksheet;
  const E = window.Kruskal.Exports;
  const A = window.Kruskal.Address;
  const events = page.listeners();
  /** @type {string | null} */
  let picture = null;

  /**
   * @template {keyof HTMLElementTagNameMap} T
   * @param {T} tag @param {string} [text] @param {string} [cls]
   * @returns {HTMLElementTagNameMap[T]}
   */
  function el(tag, text, cls) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (cls) e.className = cls;
    return e;
  }

  function clear() {
    host.hidden = true;
    host.textContent = '';
    if (picture) URL.revokeObjectURL(picture);
    picture = null;
  }

  // The drawing's places, spread to the size of the paper's picture (the
  // vertices and labels keep their size, so a small drawing reads better).
  /** @param {Array<{ x: number, y: number }>} at */
  function spread(at) {
    if (at.length < 2) return;
    const xs = at.map((p) => p.x);
    const ys = at.map((p) => p.y);
    const w = Math.max(...xs) - Math.min(...xs);
    const h = Math.max(...ys) - Math.min(...ys);
    const k = Math.min(640 / Math.max(w, 1), 420 / Math.max(h, 1));
    if (!(k > 1)) return;
    for (let i = 0; i < at.length; i++) at[i] = { x: at[i].x * k, y: at[i].y * k };
  }

  /** @param {Shown} ctx */
  function build(ctx) {
    clear();
    const layout = page.state.layout;
    if ((layout !== 'worksheet' && layout !== 'key') || !ctx.run) return;
    const key = layout === 'key';
    const exercise = ctx.input && ctx.input.exercise;
    host.hidden = false;

    const tools = el('p', undefined, 'actions sheet-tools');
    const print = el('button', 'Print');
    print.type = 'button';
    print.id = 'sheet-print';
    events.on(print, 'click', () => window.print());
    const back = el('a', 'Back to the lab');
    back.id = 'sheet-back';
    back.href = A.follow(window.location.search + window.location.hash, { parts: { worksheet: false, key: false } });
    const other = el('a', key ? 'The worksheet' : 'The answer key');
    other.href = A.follow(window.location.search + window.location.hash,
      { parts: { worksheet: !key, key } });
    tools.append(print, back, other);
    host.append(tools);

    if (ctx.graph.edges.length > Sheet.MAX_EDGES) {
      const h = el('h1', 'A worksheet takes at most ' + Sheet.MAX_EDGES + ' edges');
      h.id = 'sheet-heading';
      host.append(h, el('p', 'This graph has ' + ctx.graph.edges.length + ' edges: its table of pops ' +
        'would not fit on two pages. Open a smaller graph for paper.'));
      return;
    }
    const s = Sheet.sheet(ctx.graph, { key, title: exercise && exercise.title, about: exercise && exercise.about });
    const heading = el('h1', s.heading);
    heading.id = 'sheet-heading';
    host.append(heading, el('p', s.about, 'sheet-about'));
    if (!key) {
      host.append(el('p', 'Name: ________________________   Date: ______________', 'sheet-name'));
    }

    // The picture: the graph where the drawing has its vertices, the tree
    // marked on the key only.
    const nodes = ctx.cy ? ctx.cy.nodes() : null;
    const positions = [];
    for (let v = 0; nodes && v < ctx.graph.vertexCount; v++) positions.push(nodes[v].position());
    spread(positions);
    const svg = E.toSVG(ctx.graph, { chosen: key ? ctx.run.chosen.map((e) => e.index) : [],
      positions: positions.length === ctx.graph.vertexCount ? positions : undefined });
    picture = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    const figure = el('figure', undefined, 'sheet-graph');
    const img = el('img');
    img.src = picture;
    img.alt = E.caption(ctx.graph, { chosen: key ? ctx.run.chosen.map((e) => e.index) : [] }, null).join(' ');
    figure.append(img);
    host.append(figure);

    host.append(el('h2', 'The edges, as the program lists them'),
      el('p', s.edges.join('  '), 'sheet-edges'));

    const table = el('table', undefined, 'sheet-table');
    table.id = 'sheet-table';
    table.append(el('caption', key ? 'Every pop, in order' : 'Fill in one row for each pop'));
    const head = el('tr');
    for (const c of s.columns) {
      const th = el('th', c);
      th.scope = 'col';
      head.append(th);
    }
    const thead = el('thead');
    thead.append(head);
    const tbody = el('tbody');
    for (const r of s.rows) {
      const tr = el('tr');
      tr.append(el('td', String(r.pop)), el('td', r.edge), el('td', r.verdict), el('td', r.groups));
      tbody.append(tr);
    }
    table.append(thead, tbody);
    host.append(table);

    if (key) {
      if (s.end) host.append(el('p', s.end, 'sheet-end'));
      host.append(el('h2', 'The heap\u2019s array once every edge is pushed'),
        el('p', s.heap.join('   '), 'sheet-heap'), el('p', s.total, 'sheet-total'));
    }
  }

  return {
    onGraph: build,
    onClear: clear,
    destroy() {
      events.off();
      clear();
    }
  };
});

// @ts-check
/*
 * The code panel: the tree builder's loop with the line of the current
 * step marked, the values of that step and what the union-find did. A
 * panel of the page (see page.js). All its texts come from lessons/code.js;
 * this file only puts them on the page, as text.
 *
 * The marked line has a marker (a triangle) and aria-current="step", and
 * the other lines the step ran a dot, so nothing is told by colour alone.
 * Its heading is a button that closes and opens it; a closed panel does no
 * work until it is opened again.
 */
window.Kruskal.Page.definePanel('code', '#code-panel', function create(host, page) {
  'use strict';
  const C = window.Kruskal.Code;
  const Fold = window.Kruskal.Fold;

  /**
   * @template {keyof HTMLElementTagNameMap} T
   * @param {T} tag
   * @param {string} [cls]
   * @param {string} [text]
   * @returns {HTMLElementTagNameMap[T]}
   */
  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Builds the panel's parts inside its host (on the page, the section
  // #code-panel).
  function build() {
    const heading = el('h2', 'code-title');
    const toggle = el('button', 'code-toggle', 'The code it runs');
    toggle.type = 'button';
    toggle.setAttribute('aria-expanded', 'true');
    heading.appendChild(toggle);
    const body = el('div', 'code-body');
    body.id = 'code-body';
    toggle.setAttribute('aria-controls', body.id);

    const code = el('ol', 'code-lines');
    code.setAttribute('aria-label', 'The tree builder\u2019s loop');
    const rows = new Map();
    for (const line of C.LINES) {
      const li = el('li', 'code-line');
      li.dataset.line = line.id;
      li.style.setProperty('--depth', String(line.depth));
      const mark = el('span', 'code-mark');
      mark.setAttribute('aria-hidden', 'true');
      const state = el('span', 'visually-hidden');
      li.append(mark, state, el('code', '', line.code));
      const comment = line.comment ? el('span', 'code-comment', '// ' + line.comment) : null;
      if (comment) li.appendChild(comment);
      code.appendChild(li);
      rows.set(line.id, { li, mark, state, comment, line });
    }
    const key = el('p', 'code-key',
      '\u25B6 the line where this step ended; \u2022 the other lines it ran; ' +
      'unmarked lines did not run.');
    const values = el('dl', 'code-values');
    values.setAttribute('aria-label', 'Values');
    const uf = el('ul', 'code-uf');
    const end = el('p', 'code-end');
    // Why the loop ends sits under the loop's lines, which it speaks of, and
    // the key to the marks after what a step changes, so that the step's
    // parts lie together in a panel that scrolls.
    body.append(code, end, values, el('h3', '', 'The union-find'), uf, key,
      el('p', 'code-note', C.TOTAL_NOTE));
    host.append(heading, body);
    return { host, toggle, body, rows, values, uf, end };
  }

  const ui = build();
  /** @type {{ run: import('../core/replay.js').Run, k: number } | null} */
  let shown = null; // the run and step to show, also while the panel is closed

  /**
   * @param {import('../core/replay.js').Run} run
   * @param {number} k
   */
  function render(run, k) {
    const s = C.codeStep(run, k);
    // A step's comments are by line id, for the lines whose comment it sets.
    const comments = /** @type {Object<string, string | undefined>} */ (s.comments);
    const ran = new Set(s.ran);
    // Only what differs from the step before is written: a text set again
    // to the same words is a new text node all the same, laid out and
    // painted again, and a step changes the marks of a few lines.
    for (const [id, row] of ui.rows) {
      const current = id === s.current;
      const did = ran.has(id);
      row.li.classList.toggle('current', current);
      row.li.classList.toggle('ran', did && !current);
      if (current) row.li.setAttribute('aria-current', 'step');
      else row.li.removeAttribute('aria-current');
      setText(row.mark, current ? '\u25B6' : did ? '\u2022' : '');
      setText(row.state, current ? 'current line: ' : did ? 'ran: ' : 'did not run: ');
      if (row.comment) setText(row.comment, '// ' + (comments[id] || row.line.comment));
    }
    const pairs = Array.from(ui.values.children);
    s.values.forEach((v, i) => {
      let div = pairs[i];
      if (!div) {
        div = el('div');
        div.append(el('dt'), el('dd'));
        ui.values.appendChild(div);
      }
      setText(/** @type {Element} */ (div.firstChild), v.name);
      setText(/** @type {Element} */ (div.lastChild), v.value);
    });
    for (let i = s.values.length; i < pairs.length; i++) pairs[i].remove();
    const lines = Array.from(ui.uf.children);
    s.unionFind.forEach((sentence, i) => {
      if (lines[i]) setText(lines[i], sentence);
      else ui.uf.appendChild(el('li', '', sentence));
    });
    for (let i = s.unionFind.length; i < lines.length; i++) lines[i].remove();
    setText(ui.end, s.end || '');
    ui.end.hidden = !s.end;
  }

  /**
   * @param {Element} e
   * @param {string} text
   */
  function setText(e, text) {
    if (e.textContent !== text) e.textContent = text;
  }

  // What the step changed comes into view inside the panel, which scrolls
  // by itself beside the drawing: the current line first, then why the
  // loop ends, the values and the union-find's sentences, as many as fit
  // (Fold). The panel measures them once the frame has laid them out: a
  // resize observer hears of a part it starts to watch after the frame's
  // layout, where reading positions costs nothing and setting the scroll
  // position lays nothing out again. A panel out of view (a narrow page
  // showing another view) has no size, and scrolls once it is shown.
  const placed = new ResizeObserver(() => {
    placed.disconnect();
    if (ui.body.hidden || host.scrollHeight <= host.clientHeight) return;
    const box = host.getBoundingClientRect();
    const origin = box.top + host.clientTop - host.scrollTop;
    const part = (/** @type {Element | null} */ e) => {
      if (!e || /** @type {HTMLElement} */ (e).hidden) return { top: 0, height: 0 };
      const r = e.getBoundingClientRect();
      return { top: r.top - origin, height: r.height };
    };
    const parts = [part(ui.body.querySelector('.code-line.current')), part(ui.end), part(ui.values)]
      .concat(Array.from(ui.uf.children, part));
    const to = Fold.scrollToShow(host.scrollTop, host.clientHeight, parts, 8);
    if (to !== host.scrollTop) host.scrollTop = to;
  });
  function scrollSoon() {
    placed.disconnect();
    if (ui.values.firstElementChild) placed.observe(ui.values.firstElementChild);
  }

  ui.toggle.addEventListener('click', () => {
    const open = ui.body.hidden;
    ui.body.hidden = !open;
    ui.toggle.setAttribute('aria-expanded', String(open));
    if (open && shown) {
      render(shown.run, shown.k);
      scrollSoon();
    }
  });

  return {
    onGraph(ctx) { ui.host.hidden = !ctx.run; },
    parts() {
      return { code: host, 'code.current': host.querySelector('.code-line.current'),
        'code.comment': host.querySelector('.code-line[data-line="test"] .code-comment') };
    },
    onStep(ctx, k) {
      shown = { run: ctx.run, k };
      if (!ui.body.hidden) {
        render(ctx.run, k);
        scrollSoon();
      }
    },
    onClear() {
      shown = null;
      ui.host.hidden = true;
      ui.values.textContent = '';
      ui.uf.textContent = '';
      ui.end.textContent = '';
    },
    destroy() {
      placed.disconnect();
      host.textContent = '';
    }
  };
});

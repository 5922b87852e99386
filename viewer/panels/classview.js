// @ts-check
/*
 * The class view (?class): the teacher pastes the learners' results links,
 * one a line, and the page reads them into one table (lessons/classview.js
 * grades each again from its graph and answers), with what the class has
 * in common beside it and the table as CSV. A panel of the page (see
 * page.js); it shows while page.state.classView is set, and the rest of
 * the page (the lab, the examples, the paste box) is hidden by the style
 * sheet then (body[data-class="on"]).
 */
window.Kruskal.Page.definePanel('classview', '#class', function create(host, page) {
  'use strict';
  const ClassView = window.Kruskal.ClassView;
  const $ = page.within(host);
  const events = page.listeners();
  /** @type {ReturnType<typeof ClassView.readClass> | null} */
  let table = null;

  /** @param {ReturnType<typeof ClassView.readClass>} t */
  function fill(t) {
    const body = $('class-table', HTMLTableElement).tBodies[0];
    body.textContent = '';
    for (const row of t.rows) {
      const tr = page.tableRow(ClassView.rowCells(row), row.result.ok ? (row.repeatOf || row.other ? 'flagged' : '')
        : 'refused');
      const lines = ClassView.graphLines(row);
      if (lines.length > 0) tr.cells[3].replaceChildren(byGraph(row, lines));
      body.appendChild(tr);
    }
    const common = $('class-common');
    common.textContent = '';
    const lines = ClassView.commonTexts(t);
    for (const line of lines) common.appendChild(page.listItem(line));
    $('class-common-none').hidden = lines.length > 0;
  }

  // A set's graphs, one by one, folded under the set's count: opened on
  // demand, so that a class of forty stays one screen of rows.
  /**
   * @param {import('../lessons/classview.js').Row} row
   * @param {string[]} lines
   */
  function byGraph(row, lines) {
    const fold = document.createElement('details');
    fold.className = 'class-graphs';
    const head = document.createElement('summary');
    head.textContent = ClassView.graphsText(row);
    const list = document.createElement('ul');
    for (const line of lines) list.appendChild(page.listItem(line));
    fold.append(head, list);
    return fold;
  }

  function show() {
    table = ClassView.readClass($('class-links', HTMLTextAreaElement).value);
    fill(table);
    $('class-summary').textContent = ClassView.summaryText(table);
    $('class-result').hidden = false;
    $('class-csv', HTMLButtonElement).disabled = table.rows.length === 0;
  }

  function downloadCsv() {
    if (!table) return;
    page.download(new Blob([ClassView.csv(table)], { type: 'text/csv;charset=utf-8' }), 'kruskal-class.csv');
  }

  events.on($('class-show'), 'click', show);
  events.on($('class-csv'), 'click', downloadCsv);

  return {
    onUpdate(state, changes) {
      if (!('classView' in changes)) return;
      host.hidden = !state.classView;
      if (state.classView) document.title = 'kruskal viewer: the class\u2019s results';
    },
    destroy() {
      events.off();
    }
  };
});

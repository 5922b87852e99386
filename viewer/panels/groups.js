// @ts-check
/*
 * The side panel's table of the union-find's groups, and the vertices still
 * on their own. A panel of the page (see page.js).
 */
/** @typedef {NonNullable<Shown['groups']>} Groups */
window.Kruskal.Page.definePanel('groups', '#groups-box', function create(host, page) {
  'use strict';
  const Text = window.Kruskal.Text;
  const Fold = window.Kruskal.Fold;
  const $ = page.within(host);
  const SINGLES_SHOWN = 40;
  // Rows shown, unless asked for all: a large graph has hundreds of
  // groups midway.
  const ROWS_SHOWN = 50;
  let showAll = false;
  /** @type {Groups | null} */
  let last = null;

  // The table's rows as shown, by group root, kept from one step to the
  // next: a merge changes one or two groups of up to hundreds, and only
  // their rows are written again (the others keep their cells, laid out
  // and painted as they were).
  /** @type {Map<number, { tr: HTMLTableRowElement, members: string, size: string }>} */
  let rows = new Map();
  /** @type {HTMLTableRowElement | null} */
  let more = null;

  function moreRow() {
    const tr = document.createElement('tr');
    const td = document.createElement('td');
    td.colSpan = 3;
    const button = document.createElement('button');
    button.type = 'button';
    button.addEventListener('click', () => {
      showAll = true;
      if (last) showGroups(last);
    });
    td.appendChild(button);
    tr.appendChild(td);
    return tr;
  }

  function clearRows() {
    $('groups', HTMLTableElement).tBodies[0].textContent = '';
    rows = new Map();
    more = null;
  }

  /** @param {Groups} g */
  function showGroups(g) {
    last = g;
    const body = $('groups', HTMLTableElement).tBodies[0];
    const singles = [];
    const shown = [];
    let count = 0;
    for (const group of g.groups) {
      if (group.size === 1) {
        singles.push(group.root);
        continue;
      }
      count++;
      if (showAll || count <= ROWS_SHOWN) shown.push(group);
    }
    const kept = new Set(shown.map((group) => group.root));
    for (const [root, row] of rows) {
      if (!kept.has(root)) {
        row.tr.remove();
        rows.delete(root);
      }
    }
    // The rows in the groups' order (by root), each written only when its
    // group changed.
    let before = body.firstChild;
    for (const group of shown) {
      const members = group.members.join(' ');
      const size = String(group.size);
      let row = rows.get(group.root);
      if (!row) {
        row = { tr: page.tableRow([String(group.root), members, size]), members, size };
        rows.set(group.root, row);
      } else if (row.members !== members || row.size !== size) {
        row.tr.cells[1].textContent = members;
        row.tr.cells[2].textContent = size;
        row.members = members;
        row.size = size;
      }
      if (row.tr !== before) body.insertBefore(row.tr, before);
      else before = before.nextSibling;
    }
    if (count > ROWS_SHOWN && !showAll) {
      if (!more) more = moreRow();
      const words = 'Show ' + Text.plural(count - ROWS_SHOWN, 'more group');
      const button = /** @type {HTMLElement} */ (more.querySelector('button'));
      if (button.textContent !== words) button.textContent = words;
      if (more !== body.lastChild) body.appendChild(more);
    } else if (more) {
      more.remove();
      more = null;
    }
    $('groups').hidden = singles.length === g.groups.length;
    const alone = singles.length === 0 ? ''
      : (singles.length === 1 ? 'On its own: ' : 'On their own (' + singles.length + '): ') +
        singles.slice(0, SINGLES_SHOWN).join(' ') +
        (singles.length > SINGLES_SHOWN ? ' \u2026' : '');
    if ($('singles').textContent !== alone) $('singles').textContent = alone;
  }

  // A step that joins two groups brings the joined group's row into view
  // in the box round the table that scrolls (beside the drawing, with the
  // pops), and any other step that changes the groups the table's top. The
  // row is measured once the frame has laid it out: a resize observer hears
  // of a row it starts to watch after the frame's layout, where reading
  // positions costs nothing and setting the scroll position lays nothing out
  // again. A table out of view (a narrow page showing another view) has no
  // size; where nothing round it scrolls, the page does, and is left alone.
  /** @type {HTMLTableRowElement | null} */
  let wanted = null;
  const placed = new ResizeObserver(() => {
    placed.disconnect();
    const row = wanted;
    wanted = null;
    const box = row && scrollerOf(host);
    if (!row || !box) return;
    const origin = box.getBoundingClientRect().top + box.clientTop - box.scrollTop;
    const r = row.getBoundingClientRect();
    const head = $('groups', HTMLTableElement).tHead;
    const parts = [{ top: r.top - origin, height: r.height }];
    if (head) {
      const h = head.getBoundingClientRect();
      parts.push({ top: h.top - origin, height: h.height });
    }
    const to = Fold.scrollToShow(box.scrollTop, box.clientHeight, parts, 8);
    if (to !== box.scrollTop) box.scrollTop = to;
  });
  // The nearest box round `e` that scrolls, or null.
  /** @param {Element} e */
  function scrollerOf(e) {
    for (let p = e.parentElement; p && p !== document.body; p = p.parentElement) {
      const y = getComputedStyle(p).overflowY;
      if ((y === 'auto' || y === 'scroll') && p.scrollHeight > p.clientHeight) return p;
    }
    return null;
  }
  /**
   * @param {Replayed} ctx
   * @param {number} k
   */
  function scrollSoon(ctx, k) {
    placed.disconnect();
    const body = $('groups', HTMLTableElement).tBodies[0];
    const step = k > 0 ? ctx.run.steps[k - 1] : null;
    const root = step && step.chosen ? String(step.root) : null;
    wanted = Array.from(body.rows).find((tr) => tr.cells[0].textContent === root) ||
      body.rows[0] || null;
    if (wanted) placed.observe(wanted);
  }

  return {
    parts() {
      return { groups: host, 'groups.table': $('groups'), 'groups.singles': $('singles') };
    },
    onStep(ctx, k, change) {
      // A move sets the groups before the panels hear of it (page.goTo).
      if (change.groupsChanged) {
        showGroups(/** @type {Groups} */ (ctx.groups));
        scrollSoon(ctx, k);
      }
    },
    onClear() {
      showAll = false;
      last = null;
      clearRows();
    },
    // Empties what it filled: the parts are the page's.
    destroy() {
      placed.disconnect();
      this.onClear();
    }
  };
});

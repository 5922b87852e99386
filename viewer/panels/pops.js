// @ts-check
/*
 * The side panel's lists: the pops so far, each with its verdict, and the
 * next edges the heap would give. A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('pops', '#pops-box', function create(host, page) {
  'use strict';
  const R = window.Kruskal.Replay;
  const Text = window.Kruskal.Text;
  const Fold = window.Kruskal.Fold;
  const $ = page.within(host);
  const listItem = page.listItem;
  const NEXT_SHOWN = 6;
  // The list holds the latest pops only: a large graph has thousands, and a
  // jump to the end would build them all at once. Its first item moves on
  // by whole blocks, as each move renumbers every item.
  const POPS_SHOWN = 200;
  const POPS_BLOCK = 50;

  /** @param {import('../core/replay.js').Step} step */
  function popItem(step) {
    return listItem(Text.edgeForm(step.edge) + ' \u2014 ' + R.verdictText(step),
      step.chosen ? 'chosen' : 'skipped');
  }

  // Brings the current pop (the list's last item) into the middle of the
  // list once the frame has laid it out: a resize observer hears of an item
  // it starts to watch after the frame's layout, where reading positions
  // costs nothing and setting a scroll position lays nothing out again. A
  // step that read them itself would lay the whole page out a second time.
  // A list out of view (a narrow page showing another view) has no size:
  // the observer hears of its item once it is shown.
  // A step that leaves the groups as they were (a skip) also brings its
  // pop into view in the box round the lists that scrolls (beside the
  // drawing, with the groups), as one that joins two groups brings the
  // group's row (groups.js).
  let outer = false;
  const placed = new ResizeObserver(() => {
    placed.disconnect();
    const list = $('pops', HTMLOListElement);
    const now = list.querySelector('li.current');
    if (!(now instanceof HTMLElement)) return;
    list.scrollTop = now.offsetTop - list.offsetTop - list.clientHeight / 2;
    const box = outer ? scrollerOf(host) : null;
    if (!box) return;
    const origin = box.getBoundingClientRect().top + box.clientTop - box.scrollTop;
    const r = now.getBoundingClientRect();
    const to = Fold.scrollToShow(box.scrollTop, box.clientHeight, [{ top: r.top - origin, height: r.height }], 8);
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
  function scheduleScroll() {
    placed.disconnect();
    const now = $('pops', HTMLOListElement).lastElementChild;
    if (now) placed.observe(now);
  }

  // The list shows pops from..k-1 (0-based): it keeps the items it already
  // has and adds or drops the ones at its two ends.
  let shownFrom = 0;
  /**
   * @param {Replayed} ctx
   * @param {number} k
   */
  function showPops(ctx, k) {
    const list = $('pops', HTMLOListElement);
    const steps = ctx.run.steps;
    const from = Math.max(0, Math.ceil((k - POPS_SHOWN) / POPS_BLOCK) * POPS_BLOCK);
    let to = shownFrom + list.children.length;
    if (from >= to || k <= shownFrom) {
      list.textContent = '';
      shownFrom = from;
      to = from;
    }
    // Each loop runs only while the list holds the items it drops.
    while (shownFrom < from) {
      /** @type {Element} */ (list.firstElementChild).remove();
      shownFrom++;
    }
    if (shownFrom > from) {
      const frag = document.createDocumentFragment();
      for (let i = from; i < shownFrom; i++) frag.appendChild(popItem(steps[i]));
      list.insertBefore(frag, list.firstChild);
      shownFrom = from;
    }
    while (to > k) {
      /** @type {Element} */ (list.lastElementChild).remove();
      to--;
    }
    const frag = document.createDocumentFragment();
    for (let i = to; i < k; i++) frag.appendChild(popItem(steps[i]));
    list.appendChild(frag);
    if (list.start !== from + 1) list.start = from + 1;
    const earlier = $('pops-earlier');
    earlier.hidden = from === 0;
    const words = from === 0 ? '' : Text.plural(from, 'earlier pop') +
      ' not listed; the slider goes back to them.';
    if (earlier.textContent !== words) earlier.textContent = words;
    const was = list.querySelector('li.current');
    if (was) was.classList.remove('current');
    const last = list.lastElementChild;
    if (k > 0 && last) last.classList.add('current');
    scheduleScroll();
  }

  /**
   * @param {Replayed} ctx
   * @param {number} k
   */
  function showNext(ctx, k) {
    const next = $('next');
    const coming = R.upcoming(ctx.run, k, NEXT_SHOWN);
    /** @type {[string, string][]} */
    const wanted = coming.map((c) => [Text.edgeForm(c.edge) + (c.popped ? '' : ' (never examined)'),
      c.popped ? '' : 'unexamined']);
    if (coming.length === 0) wanted.push(['the queue holds nothing more to pop', 'unexamined']);
    // The items are kept: a step on moves the queue by one (its first item
    // goes), and an item whose words and class stay is neither laid out nor
    // painted again.
    let items = Array.from(next.children);
    if (items.length > 1 && wanted.length > 0 && items[1].textContent === wanted[0][0]) {
      items[0].remove();
      items = items.slice(1);
    }
    wanted.forEach(([text, cls], i) => {
      const li = items[i];
      if (!li) next.appendChild(listItem(text, cls));
      else {
        if (li.textContent !== text) li.textContent = text;
        if (li.className !== cls) li.className = cls;
      }
    });
    for (let i = wanted.length; i < items.length; i++) items[i].remove();
  }

  return {
    onStep(ctx, k, change) {
      outer = !change.groupsChanged;
      showPops(ctx, k);
      showNext(ctx, k);
    },
    onClear() {
      shownFrom = 0;
      $('pops', HTMLOListElement).textContent = '';
      $('pops', HTMLOListElement).removeAttribute('start');
      $('pops-earlier').hidden = true;
      $('next').textContent = '';
    },
    // Empties what it filled: the parts are the page's.
    destroy() {
      placed.disconnect();
      this.onClear();
    }
  };
});

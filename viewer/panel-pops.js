/*
 * The side panel's lists: the pops so far, each with its verdict, and the
 * next edges the heap would give. A panel of the page (see viewer.js).
 */
(function () {
  'use strict';
  const R = window.KruskalReplay;
  const page = window.KruskalPage;
  const $ = page.$;
  const listItem = page.listItem;
  const NEXT_SHOWN = 6;

  function popItem(step) {
    return listItem(R.edgeForm(step.edge) + ' \u2014 ' + R.verdictText(step),
      step.chosen ? 'chosen' : 'skipped');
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

  function showPops(ctx, k) {
    const list = $('pops');
    const steps = ctx.run.steps;
    if (k === 0) list.textContent = '';
    while (list.children.length > k) list.lastChild.remove();
    const frag = document.createDocumentFragment();
    for (let i = list.children.length; i < k; i++) frag.appendChild(popItem(steps[i]));
    list.appendChild(frag);
    const was = list.querySelector('li.current');
    if (was) was.classList.remove('current');
    if (k > 0) list.children[k - 1].classList.add('current');
    scheduleScroll();
  }

  function showNext(ctx, k) {
    const next = $('next');
    next.textContent = '';
    const coming = R.upcoming(ctx.run, k, NEXT_SHOWN);
    for (const c of coming) {
      next.appendChild(listItem(R.edgeForm(c.edge) + (c.popped ? '' : ' (never examined)'),
        c.popped ? '' : 'unexamined'));
    }
    if (coming.length === 0) next.appendChild(listItem('the queue holds nothing more to pop', 'unexamined'));
  }

  page.addPanel({
    name: 'pops',
    onStep(ctx, k) {
      showPops(ctx, k);
      showNext(ctx, k);
    },
    onClear() {
      $('pops').textContent = '';
      $('next').textContent = '';
    }
  });
})();

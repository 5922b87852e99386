// @ts-check
/*
 * Links to the other layouts of the graph on the page: the worksheet and
 * its answer key for paper, the lab for a projector, and the replay alone
 * for a frame in slides. Each is the page's own address with one part more
 * (core/address.js), so it opens the same graph anywhere. A panel of the
 * page (see page.js).
 */
window.Kruskal.Page.definePanel('printing', '#print-box', function create(host, page) {
  'use strict';
  const A = window.Kruskal.Address;
  const Sheet = window.Kruskal.Worksheet;

  /** @param {string} id @param {string} text @param {string} title */
  function link(id, text, title) {
    const a = document.createElement('a');
    a.id = id;
    a.textContent = text;
    a.title = title;
    a.href = '#';
    return a;
  }
  const worksheet = link('print-worksheet', 'Print a worksheet', 'The graph and an empty table of its pops, for paper');
  const key = link('print-key', 'Print the answer key', 'The table filled in, the heap\u2019s first array and the total');
  const present = link('present-open', 'Present', 'The drawing, the step and the code, large, for a projector');
  const embed = link('embed-link', 'Embed', 'The drawing, the bar and the step alone, for a frame in slides');
  host.append(worksheet, key, present, embed);

  // The page's address with `part` set and the other layouts dropped.
  /** @param {string} part */
  function address(part) {
    const here = window.location.search + window.location.hash;
    /** @type {Object<string, boolean | null>} */
    const parts = { worksheet: false, key: false, present: false, embed: false, from: null, to: null };
    parts[part] = true;
    return A.follow(here, { parts });
  }

  function refresh() {
    const ctx = page.ctx;
    const replays = !!(ctx && ctx.run);
    const fits = replays && ctx !== null && ctx.graph.edges.length <= Sheet.MAX_EDGES;
    worksheet.hidden = key.hidden = !fits;
    present.hidden = embed.hidden = !replays;
    host.hidden = !replays;
    if (!replays) return;
    worksheet.href = address('worksheet');
    key.href = address('key');
    present.href = address('present');
    embed.href = address('embed');
  }

  // The address follows the step a moment after it, and so do the links:
  // a step only marks them stale, and they are written again when a
  // pointer or the focus comes to them, before they can be followed or
  // copied. Each holds the whole address, tens of kilobytes for a large
  // graph, and writing four of them took longer than the rest of a step.
  let stale = false;
  function fresh() {
    if (!stale) return;
    stale = false;
    refresh();
  }
  const events = page.listeners();
  for (const type of ['pointerover', 'pointerdown', 'focusin', 'keydown', 'contextmenu']) {
    events.on(host, type, fresh, true);
  }

  return {
    onGraph() {
      stale = false;
      refresh();
    },
    onStep() { stale = true; },
    onClear() {
      host.hidden = true;
    },
    destroy() {
      events.off();
      host.textContent = '';
    }
  };
});

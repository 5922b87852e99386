// @ts-check
/*
 * The paste box and its Draw button, and "Draw a graph by hand" beside
 * them. The box keeps its text as it was given, CRs kept (boxFollow in
 * pastebox.js), in page.state.pasted: what the program would read. The
 * editor writes there the input of what it draws, which the box then
 * shows. A panel of the page (see page.js).
 */
window.Kruskal.Page.definePanel('paste', '#paste', function create(host, page) {
  'use strict';
  const PasteBox = window.Kruskal.PasteBox;
  const $ = page.within(host);
  const box = $('paste-text', HTMLTextAreaElement);
  const events = page.listeners();

  // The box as it was given, CRs kept (pastebox.js: boxFollow).
  let follow = PasteBox.boxFollow(null, '', null);
  /** @type {{ text: string | null, start: number | null, end: number | null, from: number, to: number } | null} */
  let given = null; // what the coming change is (see keepGiven)
  const read = () => PasteBox.boxText(follow.box, box.value);
  // What the coming change is: the selection it replaces (not known for a
  // drop, which lands where the pointer is) and the text pasted or dropped.
  const keepGiven = (/** @type {DataTransfer | null} */ data, /** @type {boolean} */ selected) => {
    follow = PasteBox.boxFollow(follow, box.value, null);
    given = { text: data ? data.getData('text/plain') : null,
      start: selected ? box.selectionStart : null, end: selected ? box.selectionEnd : null,
      // For a drop, the selection it may have been dragged from.
      from: box.selectionStart, to: box.selectionEnd };
  };
  events.on(box, 'paste', (ev) => keepGiven(ev.clipboardData, true));
  events.on(box, 'drop', (ev) => keepGiven(ev.dataTransfer, false));
  events.on(box, 'beforeinput', () => {
    if (!given) keepGiven(null, true);
  });
  events.on(box, 'input', (ev) => {
    const type = /** @type {InputEvent} */ (ev).inputType || '';
    follow = PasteBox.boxFollow(follow, box.value, { type, given, caret: box.selectionEnd });
    // A drag within the box takes its text away first; the drop given is the one that follows.
    if (type !== 'deleteByDrag') given = null;
    page.update({ pasted: read() });
  });

  // The box as it stands is what Draw reads (a browser may have put back
  // its text from before a reload, with no input event).
  events.on($('paste-draw'), 'click', () => {
    page.update({ pasted: read() });
    page.renderPasted();
  });
  // A new graph from nothing, in the editor.
  events.on($('edit-start'), 'click', () => page.update({ request: { what: 'new drawing' } }));

  return {
    onUpdate(state, changes) {
      // The editor's text for what it draws.
      if ('pasted' in changes && state.pasted !== read()) {
        box.value = state.pasted;
        follow = PasteBox.boxFollow(follow, box.value, null);
      }
      if ('request' in changes && state.request && state.request.what === 'paste') {
        box.scrollIntoView({ block: 'center' });
        box.focus();
      }
    },
    destroy() { events.off(); }
  };
});

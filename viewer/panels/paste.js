// @ts-check
/*
 * The paste box and its Draw button, and "Draw a graph by hand" beside
 * them. The box keeps its text as it was given, CRs kept (boxFollow in
 * pastebox.js), in page.state.pasted: what the program would read. The
 * editor writes there the input of what it draws, which the box then
 * shows. A panel of the page (see page.js).
 *
 * A text longer than PasteBox.LARGE, pasted or dropped (a file too, of any
 * size, read as a stream), never goes in the box: a text box takes seconds
 * to lay out megabytes. It is read in parts, a few milliseconds of work
 * between yields to the page, with its progress shown; the box then takes
 * the short text that reads as what was found (its links and total,
 * Transcript.digest), and it is drawn from there, as Draw would.
 */
window.Kruskal.Page.definePanel('paste', '#paste', function create(host, page) {
  'use strict';
  const PasteBox = window.Kruskal.PasteBox;
  const Transcript = window.Kruskal.Transcript;
  const says = PasteBox.reading;
  const $ = page.within(host);
  const box = $('paste-text', HTMLTextAreaElement);
  const meter = $('paste-meter', HTMLProgressElement);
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
  events.on(box, 'paste', (ev) => {
    const data = ev.clipboardData;
    let text;
    try {
      text = data ? data.getData('text/plain') : '';
    } catch (err) {
      // A text longer than a string may be cannot be handed over.
      ev.preventDefault();
      stop();
      tell(says.failed);
      return;
    }
    if (text.length > PasteBox.LARGE) {
      ev.preventDefault();
      readLong(textParts(text), text.length, 'the pasted text', text);
    } else {
      keepGiven(data, true);
    }
  });
  events.on(box, 'dragover', (ev) => {
    if (ev.dataTransfer && Array.from(ev.dataTransfer.types).includes('Files')) ev.preventDefault();
  });
  events.on(box, 'drop', (ev) => {
    const data = ev.dataTransfer;
    const file = data && data.files.length > 0 ? data.files[0] : null;
    const text = data && !file ? data.getData('text/plain') : '';
    if (file) {
      ev.preventDefault();
      readLong(fileParts(file), file.size, 'the file \u201c' + file.name + '\u201d', null);
    } else if (text.length > PasteBox.LARGE) {
      ev.preventDefault();
      readLong(textParts(text), text.length, 'the dropped text', text);
    } else {
      keepGiven(data, false);
    }
  });
  events.on(box, 'beforeinput', () => {
    if (!given) keepGiven(null, true);
  });
  events.on(box, 'input', (ev) => {
    const type = /** @type {InputEvent} */ (ev).inputType || '';
    follow = PasteBox.boxFollow(follow, box.value, { type, given, caret: box.selectionEnd });
    // A drag within the box takes its text away first; the drop given is the one that follows.
    if (type !== 'deleteByDrag') given = null;
    // What a long text's reading said is of another text now.
    if (!current) {
      tell('');
      $('paste-links').hidden = true;
    }
    page.update({ pasted: read() });
  });

  // The box as it stands is what Draw reads (a browser may have put back
  // its text from before a reload, with no input event).
  events.on($('paste-draw'), 'click', () => {
    page.update({ pasted: read() });
    page.renderPasted();
  });
  /* ---- A long text, read in parts ------------------------------------- */

  // What is read at once: a part of a pasted text, and the time read
  // before the page gets its turn again.
  const PART = 1 << 20;
  const BUDGET = 20;
  // How much of a text with no link yet is kept to be read as the
  // program's input (an input the page draws is far shorter).
  const KEEP = 16 << 20;
  /** @type {{ stopped: boolean } | null} */
  let current = null;

  /**
   * The parts of a text in hand.
   * @param {string} text
   * @returns {() => Promise<string | null>}
   */
  function textParts(text) {
    let at = 0;
    return async () => {
      if (at >= text.length) return null;
      // A part ends before a low surrogate's high one.
      let end = Math.min(text.length, at + PART);
      const c = text.charCodeAt(end - 1);
      if (end < text.length && c >= 0xd800 && c < 0xdc00) end--;
      const part = text.slice(at, end);
      at = end;
      return part;
    };
  }

  /**
   * The parts of a file, decoded as UTF-8 as they come.
   * @param {File} file
   * @returns {() => Promise<string | null>}
   */
  function fileParts(file) {
    // A byte order mark stays, as the program would read it.
    const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
    let at = 0;
    let done = false;
    return async () => {
      if (done) return null;
      if (at >= file.size) {
        done = true;
        return decoder.decode();
      }
      const bytes = await file.slice(at, at + PART).arrayBuffer();
      at += PART;
      return decoder.decode(bytes, { stream: true });
    };
  }

  const yieldToPage = () => new Promise((resolve) => setTimeout(resolve, 0));

  /** @param {string} text */
  function tell(text) {
    $('paste-status').textContent = text;
  }

  function stop() {
    if (current) current.stopped = true;
    current = null;
    $('paste-reading').hidden = true;
  }

  /**
   * Reads a long text part by part, showing how far it got, and then puts
   * what it found in the box and draws it (or, for a text longer than a
   * browser holds, offers its links). `whole` is the text when it is in
   * hand.
   * @param {() => Promise<string | null>} next
   * @param {number} length
   * @param {string} what
   * @param {string | null} whole
   */
  async function readLong(next, length, what, whole) {
    stop();
    const mine = { stopped: false };
    current = mine;
    $('paste-links').hidden = true;
    meter.max = Math.max(1, length);
    meter.value = 0;
    $('paste-part').textContent = says.part(0, length);
    $('paste-reading').hidden = false;
    tell(says.start(what, length));
    // A pasted text is in hand: only its head need be kept.
    const scan = Transcript.scan({ keep: whole === null ? KEEP : PasteBox.LARGE });
    let read = 0;
    // The progress shows before the first part is read.
    await yieldToPage();
    let since = performance.now();
    try {
      for (let part = mine.stopped ? null : await next(); part !== null && !mine.stopped; part = await next()) {
        scan.push(part);
        read += part.length;
        meter.value = Math.min(read, length);
        $('paste-part').textContent = says.part(Math.min(read, length), length);
        if (performance.now() - since < BUDGET) continue;
        await yieldToPage();
        since = performance.now();
      }
      // What follows, the drawing, is a task of its own, as a link's is.
      if (!mine.stopped) await yieldToPage();
    } catch (err) {
      if (current !== mine) return;
      stop();
      tell('Could not read ' + what + ': ' + (err instanceof Error ? err.message : String(err)));
      return;
    }
    if (mine.stopped) return;
    stop();
    const scanned = scan.end();
    // A text ahead of the links that is itself long (a transcript cut
    // above its banner) is no input of the graph: the box need not take it.
    const found = scanned.head !== null && scanned.head.length > PasteBox.LARGE
      ? Object.assign({}, scanned, { head: null }) : scanned;
    if (found.links.length === 0) {
      const text = whole !== null ? whole : found.text;
      if (text === null) {
        tell(says.noLinkLong(what, length));
        return;
      }
      tell(says.noLink(what, length));
      put(text);
      return;
    }
    put(Transcript.digest(found));
    if (length > PasteBox.HOLD) {
      tell(says.tooLarge(what, length, found.links.length));
      const g = $('paste-graph-link', HTMLAnchorElement);
      const t = $('paste-tree-link', HTMLAnchorElement);
      g.href = '?' + found.links[0].query + (found.links[0].fragment ? '#' + found.links[0].fragment : '');
      t.hidden = found.links.length < 2;
      if (found.links.length >= 2) t.href = '?' + found.links[1].query;
      $('paste-links').hidden = false;
      return;
    }
    tell(says.done(what, length, found.links.length) +
      (whole !== null && length > PasteBox.SLOW_PASTE ? ' ' + says.slowPaste : ''));
    page.renderPasted();
  }

  // The box shows `raw` and keeps it as it was given, for Draw.
  /** @param {string} raw */
  function put(raw) {
    box.value = raw;
    follow = PasteBox.boxSet(follow, raw, box.value);
    page.update({ pasted: read() });
  }

  events.on($('paste-stop'), 'click', () => {
    stop();
    tell(says.stopped);
    box.focus();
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
    destroy() {
      stop();
      events.off();
    }
  };
});

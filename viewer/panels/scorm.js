// @ts-check
/*
 * The exercise as a package for a course (editing/scorm.js says what it
 * holds). A panel of the page (see page.js), in the practice's section.
 *
 * On the page: while a practice runs, #export-scorm downloads the package
 * of the exercise practised (page.state.exercise: its address and title)
 * with the pass mark typed beside it (#scorm-mastery). The page reads its
 * own files for it, which a browser lets it do over http(s) only: opened
 * from a file, the panel says so and names the packaging tool instead.
 *
 * In the package: the page's head has the course's meta, and the panel
 * reports to the system's API, if it finds one, as scorm.js's connect()
 * does: it starts the session when it mounts, reports the practice's
 * counts (page.state.practiceScore) once every question is answered, and
 * finishes when the page goes away. A set reports once, over all its
 * graphs, at the end of its last: going on to its next graph by its link
 * loads the page again, and the session is left open for it (a mark kept
 * for the window's visit says so); leaving a set half done finishes it.
 * With no system it says so, and the page is the plain page.
 */
window.Kruskal.Page.definePanel('scorm', '#scorm-box', function create(host, page) {
  'use strict';
  const Scorm = window.Kruskal.Scorm;
  const Zip = window.Kruskal.Zip;

  /**
   * @param {string} tag
   * @param {Object<string, string>} [props]  its attributes, and `text` its text
   * @param {Node[]} [kids]
   * @returns {HTMLElement}
   */
  function el(tag, props, kids) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props || {})) {
      if (k === 'text') e.textContent = v;
      else e.setAttribute(k, v);
    }
    for (const kid of kids || []) e.appendChild(kid);
    return e;
  }

  const meta = document.querySelector('meta[name="' + Scorm.META + '"]');
  const course = meta ? Scorm.readCourse(meta.getAttribute('content')) : null;
  const overHttp = /^https?:$/.test(window.location.protocol);

  const button = el('button', { id: 'export-scorm', type: 'button',
    'aria-describedby': 'scorm-status scorm-about', text: 'Package for a course (SCORM 1.2)' });
  // Made as an input just here.
  const mastery = /** @type {HTMLInputElement} */ (el('input', { id: 'scorm-mastery', type: 'number', min: '0', max: '100', step: '1',
    value: String(Scorm.MASTERY), inputmode: 'numeric', size: '4', 'aria-describedby': 'scorm-about' }));
  const about = el('p', { id: 'scorm-about', class: 'hint', text: Scorm.aboutText(overHttp) });
  const status = el('p', { id: 'scorm-status', role: 'status' });
  const make = el('p', { class: 'actions scorm-make' }, [button,
    el('label', { for: 'scorm-mastery', text: 'Pass mark (%)' }), mastery]);
  const box = el('div', { class: 'scorm' }, course ? [status] : [make, about, status]);
  host.appendChild(box);

  const events = page.listeners();
  let busy = false;

  /**
   * The page's own file at `path`, as bytes.
   * @param {string} path
   */
  async function own(path) {
    const r = await fetch(new URL(path, document.baseURI).href, { cache: 'no-cache' });
    if (!r.ok) throw new Error(path + ' answered ' + r.status);
    return new Uint8Array(await r.arrayBuffer());
  }

  async function build() {
    const ex = page.state.exercise;
    if (!ex || busy) return;
    const m = Scorm.readMastery(mastery.value);
    if (!m.ok) {
      // A refused pass mark says why.
      status.textContent = /** @type {string} */ (m.error);
      mastery.setAttribute('aria-invalid', 'true');
      mastery.focus();
      return;
    }
    mastery.removeAttribute('aria-invalid');
    if (!overHttp) {
      // The tool beside the page, as a path on disk.
      const tool = decodeURIComponent(new URL('tools/scorm-package.js', document.baseURI).pathname);
      status.textContent = Scorm.fromFileText(ex.address, m.value, tool);
      return;
    }
    busy = true;
    button.setAttribute('aria-busy', 'true');
    status.textContent = Scorm.PACKAGING;
    try {
      const html = new TextDecoder().decode(await own(Scorm.LAUNCH));
      const title = ex.title || 'Practice: the minimum spanning tree';
      const files = Scorm.fileList(Scorm.usedFiles(html));
      /** @type {{ name: string, data: string | Uint8Array }[]} */
      const entries = [{ name: 'imsmanifest.xml', data: Scorm.manifest({ title, mastery: m.value, files }) },
        { name: Scorm.LAUNCH, data: Scorm.packagePage(html, { address: ex.address, mastery: m.value, title }) }];
      const rest = await Promise.all(files.slice(1).map(async (name) => ({ name, data: await own(name) })));
      const zip = Zip.write(entries.concat(rest));
      const name = Scorm.fileName(ex.title);
      page.download(new Blob([zip], { type: 'application/zip' }), name);
      status.textContent = Scorm.madeText(name, files.length, m.value);
    } catch (err) {
      // A failed fetch or write throws an Error; anything else is shown as itself.
      const said = err ? /** @type {Error} */ (err).message : '';
      status.textContent = Scorm.failedText(said ? said : String(err));
    } finally {
      busy = false;
      button.removeAttribute('aria-busy');
    }
  }
  events.on(button, 'click', build);

  // Reporting, in the package.
  /** @type {ReturnType<typeof Scorm.connect> | null} */
  let session = null;
  let goingOn = false; // the learner follows the link to the set's next graph
  // The mark that the session stays open for a set's next graph.
  const OPEN = 'course session open';
  if (course) {
    const api = Scorm.findAPI(window);
    const Progress = window.Kruskal.Progress;
    session = api ? Scorm.connect(api, course.mastery, Progress.visit(OPEN) === 'yes') : null;
    Progress.visit(OPEN, null);
    const said = !api ? 'none' : session && session.active ? 'connected' : 'refused';
    status.textContent = Scorm.statusText(said, session ? session.mastery : course.mastery);
    page.mark('data-course', said);
    // Leaving a graph of a set that the learner has finished, with more to
    // come, by its link to the next one is going on: the session stays
    // open for it, and the set reports once at its end. Any other way of
    // leaving (the window closed, the course moved on) finishes it.
    const leave = () => {
      if (!session || !session.active) return;
      const score = page.state.practiceScore;
      if (score && score.more && goingOn) {
        Progress.visit(OPEN, 'yes');
        session.pause();
      } else session.leave();
    };
    events.on(window, 'pagehide', leave);
    events.on(window, 'unload', leave);
  }

  /** @param {PageState} state */
  function show(state) {
    host.hidden = !state.practising || !(state.exercise || course);
  }
  show(page.state);

  return {
    onUpdate(state, changes) {
      if ('practising' in changes || 'exercise' in changes) show(state);
      if ('request' in changes && state.request && state.request.what === 'next graph') goingOn = true;
      if (!('practiceScore' in changes) || !state.practiceScore || !session || !session.active) return;
      // A set reports once, at the end of its last graph, over all of them.
      if (state.practiceScore.more) return;
      const r = session.finished(state.practiceScore);
      if (r) {
        status.textContent = Scorm.statusText(r, session.mastery);
        page.mark('data-course', 'reported');
      }
    },
    destroy() {
      events.off();
      box.remove();
      host.hidden = true;
    }
  };
});

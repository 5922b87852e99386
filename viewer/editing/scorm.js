// @ts-check
/*
 * The exercise as a package for a course's learning-management system: a
 * zip (zip.js) of the page's own files, a manifest that says it is one
 * shareable content object of SCORM 1.2, and the reporting of the
 * practice's score to the system's run-time API.
 *
 * The package. Its index.html is the page's, with one more element in its
 * head, <meta name="kruskal-course" content="...">, whose content
 * (courseText / readCourse) holds the exercise's address and the mastery
 * score. The page, opened with no address of its own, opens that address;
 * and finding the meta, it looks for the system's API and reports to it.
 * Everything else is the page's files as they are, so that no script
 * runs that the page's content security policy would not let run.
 *
 * The reporting (connect): the API is the object named API in a window
 * above the page's (its parents, then its opener and theirs: findAPI).
 *   - at once: LMSInitialize(""); the mastery score is the system's
 *     cmi.student_data.mastery_score where it gives one, else the
 *     package's; a lesson not yet attempted becomes "incomplete";
 *   - once every question is answered: cmi.core.score.raw (report()),
 *     score.min 0, score.max 100, cmi.core.lesson_status "passed" or
 *     "failed" against the mastery score, then LMSCommit("");
 *   - when the learner leaves: LMSFinish(""), once.
 * A system that answers "false" to LMSInitialize is not used again.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Scorm) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Scorm = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  const MASTERY = 80;
  const META = 'kruskal-course';
  const LAUNCH = 'index.html';
  // How far up the windows above the page the API is looked for: a
  // system's player nests the content a few frames deep at most.
  const MAX_PARENTS = 10;

  /**
   * The practice's counts, as the practice grades them (levels.js's
   * score): right, ties and wrong by the first try, of `total` questions.
   * @typedef {{ right: number, ties: number, wrong: number, total: number }} Counts
   */
  /**
   * What the package tells the system: the score of 0 to 100 and the
   * lesson's status.
   * @typedef {{ raw: number, min: number, max: number, status: 'passed' | 'failed' }} Report
   */
  /**
   * The calls of a system's SCORM 1.2 API that a session makes, each given
   * strings (or nothing) and answering what the system answers; and what of a window
   * the search for it reads (another origin's window throws on each).
   * @typedef {{ LMSInitialize: (empty: string) => unknown, LMSFinish: (empty: string) => unknown,
   *   LMSGetValue: (name: string) => unknown, LMSSetValue: (name: string, value: string) => unknown,
   *   LMSCommit: (empty: string) => unknown, LMSGetLastError: () => unknown }} Api
   * @typedef {{ API?: unknown, parent?: unknown, opener?: unknown }} Frame
   */

  /*
   * The teacher's mastery score, as typed: a whole number of 0 to 100
   * (blank is the default, 80). { ok, value } or { ok: false, error }.
   */
  function readMastery(/** @type {string} */ text) {
    const t = String(text).trim();
    if (t === '') return { ok: true, value: MASTERY };
    if (!/^\d{1,3}$/.test(t) || Number(t) > 100) {
      return { ok: false, value: MASTERY, error: 'The pass mark is a whole number from 0 to 100.' };
    }
    return { ok: true, value: Number(t) };
  }

  /**
   * The score and status of a finished practice: the share of the
   * questions answered right or with a tie at the first try, as a whole
   * per cent; passed when it reaches the mastery score. A practice with no
   * question asked scores 100.
   * @param {Counts} counts
   * @param {number} mastery
   * @returns {Report}
   */
  function report(counts, mastery) {
    const total = counts.total;
    const raw = total > 0 ? Math.round(100 * (counts.right + counts.ties) / total) : 100;
    return { raw, min: 0, max: 100, status: raw >= mastery ? 'passed' : 'failed' };
  }

  /*
   * The mastery score to judge by: the system's (a decimal of 0 to 100, as
   * cmi.student_data.mastery_score gives it; blank when it has none), else
   * the package's.
   */
  function masteryOf(/** @type {unknown} */ fromSystem, /** @type {number} */ packaged) {
    const t = typeof fromSystem === 'string' ? fromSystem.trim() : '';
    if (!/^\d+(\.\d+)?$/.test(t)) return packaged;
    const v = Number(t);
    return v >= 0 && v <= 100 ? v : packaged;
  }

  /* ---- The package's page and manifest -------------------------------- */

  /* What the package's meta holds: the exercise's address and the mastery score. */
  function courseText(/** @type {{ address: string, mastery: number }} */ course) {
    return 'mastery=' + course.mastery + '&address=' + encodeURIComponent(course.address);
  }

  /*
   * The meta's content read again: { address, mastery }, or null when it
   * names no address ("?" and a query, and maybe a fragment).
   */
  function readCourse(/** @type {string | null} */ text) {
    if (typeof text !== 'string') return null;
    const p = new URLSearchParams(text);
    const address = p.get('address');
    if (address === null || address.charAt(0) !== '?') return null;
    const m = readMastery(p.get('mastery') || '');
    return { address, mastery: m.ok ? m.value : MASTERY };
  }

  /** @type {Record<string, string>} */
  const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\'': '&apos;' };
  // XML 1.0 cannot hold these at all, not even escaped.
  const FORBIDDEN = /[^\t\n\r\u0020-\uD7FF\uE000-\uFFFD\uD800-\uDBFF\uDC00-\uDFFF]/g;
  function escape(/** @type {string} */ text) {
    return String(text).replace(FORBIDDEN, '\uFFFD').replace(/[&<>"']/g, (c) => ENTITIES[c]);
  }

  /*
   * The package's index.html: the page's, with the course's meta after its
   * content security policy and the exercise's title as the document's.
   * Throws when the page's text is not the page (no policy, no title).
   */
  function packagePage(/** @type {string} */ html, /** @type {{ address: string, mastery: number, title: string }} */ course) {
    const policy = /<meta http-equiv="Content-Security-Policy"[^>]*>/.exec(html);
    if (!policy || !/<title>[^<]*<\/title>/.test(html)) {
      throw new Error('the page\u2019s index.html is not the one this page loads from');
    }
    const at = policy.index + policy[0].length;
    const meta = '\n<meta name="' + META + '" content="' + escape(courseText(course)) + '">';
    return (html.slice(0, at) + meta + html.slice(at))
      .replace(/<title>[^<]*<\/title>/, () => '<title>' + escape(course.title) + '</title>');
  }

  /*
   * The package's files, the launch page first: index.html and the paths
   * `used` (the page's scripts and style sheets, relative to it), each
   * once. A path that leaves the page's folder, or is not a plain relative
   * one, is an error: the package holds only the page's own files.
   */
  function fileList(/** @type {string[]} */ used) {
    const list = [LAUNCH];
    for (const p of used) {
      if (!/^[A-Za-z0-9_.-]+(\/[A-Za-z0-9_.-]+)*$/.test(p) || p.split('/').some((s) => s === '.' || s === '..')) {
        throw new Error('the page uses a file that is not its own: ' + p);
      }
      if (list.indexOf(p) < 0) list.push(p);
    }
    return list;
  }

  // Files the page's files need beside them: the drawing library's licence.
  /** @type {Readonly<Record<string, string[]>>} */
  const BESIDE = Object.freeze({ 'vendor/cytoscape.min.js': ['vendor/cytoscape.LICENSE'] });

  /*
   * The files the page's index.html (its text) loads, in its order: its
   * style sheets, then its scripts, and the files these need beside them.
   */
  function usedFiles(/** @type {string} */ html) {
    /** @type {string[]} */
    const out = [];
    const add = (/** @type {string} */ f) => {
      if (out.indexOf(f) < 0) out.push(f);
      for (const b of BESIDE[f] || []) if (out.indexOf(b) < 0) out.push(b);
    };
    for (const m of html.matchAll(/<link rel="stylesheet" href="([^"]+)">/g)) add(m[1]);
    for (const m of html.matchAll(/<script src="([^"]+)"><\/script>/g)) add(m[1]);
    return out;
  }

  /*
   * The manifest: IMS Content Packaging 1.1.2 with the ADL SCORM 1.2
   * extensions, one organization of one item, whose one resource (a SCO
   * launched at index.html) lists every file of the package.
   */
  function manifest(/** @type {{ title: string, mastery: number, files: string[], id?: string }} */ o) {
    const title = escape(o.title);
    const id = escape(o.id || 'kruskal-exercise');
    const lines = [
      '<?xml version="1.0" encoding="UTF-8"?>',
      '<manifest identifier="' + id + '" version="1.0"',
      '    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"',
      '    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">',
      '  <metadata>',
      '    <schema>ADL SCORM</schema>',
      '    <schemaversion>1.2</schemaversion>',
      '  </metadata>',
      '  <organizations default="organization">',
      '    <organization identifier="organization">',
      '      <title>' + title + '</title>',
      '      <item identifier="item" identifierref="sco" isvisible="true">',
      '        <title>' + title + '</title>',
      '        <adlcp:masteryscore>' + o.mastery + '</adlcp:masteryscore>',
      '      </item>',
      '    </organization>',
      '  </organizations>',
      '  <resources>',
      '    <resource identifier="sco" type="webcontent" adlcp:scormtype="sco" href="' + LAUNCH + '">'
    ];
    for (const f of o.files) lines.push('      <file href="' + escape(f) + '"/>');
    lines.push('    </resource>', '  </resources>', '</manifest>', '');
    return lines.join('\n');
  }

  /*
   * The package's name for a download: the exercise's title in plain
   * letters and digits, "exercise" when it has none.
   */
  function fileName(/** @type {string} */ title) {
    const base = String(title).normalize('NFKD').replace(/[\u0300-\u036f]/g, '')
      .replace(/[^A-Za-z0-9]+/g, '-').replace(/^-+|-+$/g, '').toLowerCase().slice(0, 60);
    return (base || 'exercise') + '-scorm12.zip';
  }

  /* ---- The run-time API ------------------------------------------------ */

  /*
   * The system's API seen from window `start`: the object named API in it
   * or one of its parents (at most MAX_PARENTS up), else in its opener
   * and the opener's parents; null when none has one. A window of another
   * origin cannot be looked into and is passed over.
   */
  /**
   * @param {Frame | null | undefined} start
   * @returns {Api | null}
   */
  function findAPI(start) {
    /** @param {Frame | null | undefined} w */
    function up(w) {
      for (let i = 0; w && i <= MAX_PARENTS; i++) {
        /** @type {unknown} */
        let api = null;
        /** @type {unknown} */
        let parent = null;
        try {
          api = w.API;
          parent = w.parent;
        } catch (err) {
          return null;
        }
        // An object that has LMSInitialize is taken for the system's API, as
        // SCORM's own search takes it; the parent of a window is a window too
        const found = /** @type {Partial<Api> | null | undefined} */ (api);
        if (found && typeof found.LMSInitialize === 'function') return /** @type {Api} */ (found);
        if (!parent || parent === w) return null;
        w = /** @type {Frame} */ (parent);
      }
      return null;
    }
    const found = up(start);
    if (found) return found;
    /** @type {unknown} */
    let opener = null;
    try {
      opener = start && start.opener;
    } catch (err) {
      opener = null;
    }
    // The opener of a window is a window too (or null)
    return opener ? up(/** @type {Frame} */ (opener)) : null;
  }

  /*
   * A session with the system's `api` for a package of mastery score
   * `packaged`: it initializes at once (or, `resumed`, goes on with the
   * session it left open on the page before) and hands out
   *   finished(counts)  the practice is over: its score and status, committed
   *                     (again when practised again; once it has left, nothing)
   *   leave()           the learner leaves: LMSFinish, once
   *   active            whether the system took the initialize
   *   mastery           the mastery score judged by
   * Every answer of the API is taken as it comes: a system that refuses a
   * value still gets the rest.
   */
  function connect(/** @type {Api} */ api, /** @type {number} */ packaged, resumed = false) {
    const call = (/** @type {keyof Api} */ name, /** @type {string[]} */ args) => {
      try {
        // Each call is given the strings its name takes.
        const fn = /** @type {(...args: string[]) => unknown} */ (api[name]);
        return String(fn.apply(api, args));
      } catch (err) {
        return 'false';
      }
    };
    // A session this package started and left open (`resumed`: it went on
    // to a set's next graph, which loads the page again) is still the
    // system's: when the initialize is refused as done already, a value
    // read without an error says that the session goes on.
    const started = call('LMSInitialize', ['']) === 'true';
    const active = started || (resumed && (call('LMSGetValue', ['cmi.core.lesson_status']),
      call('LMSGetLastError', []) === '0'));
    let open = active;
    let mastery = packaged;
    if (active) {
      mastery = masteryOf(call('LMSGetValue', ['cmi.student_data.mastery_score']), packaged);
      if (call('LMSGetValue', ['cmi.core.lesson_status']) === 'not attempted') {
        call('LMSSetValue', ['cmi.core.lesson_status', 'incomplete']);
        call('LMSCommit', ['']);
      }
    }
    return {
      active,
      mastery,
      /** @returns {Report | null} */
      finished(/** @type {Counts} */ counts) {
        if (!open) return null;
        const r = report(counts, mastery);
        call('LMSSetValue', ['cmi.core.score.raw', String(r.raw)]);
        call('LMSSetValue', ['cmi.core.score.min', String(r.min)]);
        call('LMSSetValue', ['cmi.core.score.max', String(r.max)]);
        call('LMSSetValue', ['cmi.core.lesson_status', r.status]);
        call('LMSCommit', ['']);
        return r;
      },
      leave() {
        if (!open) return;
        open = false;
        call('LMSFinish', ['']);
      },
      // The page goes away with the session left open, for the next page
      // of a set to go on with: nothing more is sent from this one.
      pause() {
        open = false;
      }
    };
  }

  /* What the page says of the package's reporting, for each way it went. */
  function statusText(/** @type {'none' | 'refused' | 'connected' | Report} */ s, /** @type {number} */ mastery) {
    if (s === 'none') return 'Opened outside a course: nothing is reported.';
    if (s === 'refused') return 'The course\u2019s system did not start a session: nothing is reported.';
    if (s === 'connected') {
      return 'In a course: your score goes to it when you finish (pass mark ' + mastery + ').';
    }
    return 'Reported to the course: score ' + s.raw + ' of 100, ' + s.status + ' (pass mark ' +
      mastery + ').';
  }

  /* A word for a POSIX shell: in single quotes, each of its own quotes closed, escaped and reopened. */
  function shellWord(/** @type {string} */ text) {
    return '\'' + String(text).replace(/'/g, '\'\\\'\'') + '\'';
  }

  /*
   * What the page says when it cannot read its own files to package them:
   * serve the folder, or run the packaging tool that is installed beside
   * the page (`tool`: its path on disk), which writes the zip where it is
   * run.
   */
  function fromFileText(/** @type {string} */ address, /** @type {number} */ mastery, /** @type {string} */ tool) {
    return 'Opened from a file, the page cannot read its own files, so it cannot package them ' +
      'here. Serve its folder over http (python3 -m http.server in it, then open ' +
      'http://localhost:8000/index.html' + address + ') and press the button again, or run, with ' +
      'Node.js, the packaging tool that comes with the page: node ' + shellWord(tool) + ' --mastery ' +
      mastery + ' ' + shellWord(address) + ' exercise.zip';
  }

  /* What the page says beside the button, over http(s) or from a file; and while it packages. */
  function aboutText(/** @type {boolean} */ overHttp) {
    return overHttp
      ? 'A zip of this exercise for a course\u2019s learning-management system: the page reports each ' +
        'learner\u2019s score, and passed or failed against the pass mark.'
      : 'Opened from a file, the page cannot package itself: the button says what to do instead.';
  }
  const PACKAGING = 'Packaging\u2026';

  /* What the page says once the package is made, or why it is not. */
  function madeText(/** @type {string} */ name, /** @type {number} */ count, /** @type {number} */ mastery) {
    return 'Packaged ' + name + ': ' + count + ' files and the manifest, pass mark ' + mastery +
      '. Add it to a course as a SCORM 1.2 package.';
  }
  function failedText(/** @type {string} */ why) {
    return 'The package could not be made: ' + why + '.';
  }

  return { MASTERY, META, LAUNCH, MAX_PARENTS, readMastery, report, masteryOf, readCourse,
    packagePage, usedFiles, fileList, manifest, fileName, findAPI, connect, statusText, fromFileText,
    aboutText, PACKAGING, madeText, failedText };
});

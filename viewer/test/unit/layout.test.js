'use strict';
// The page's folders and what each may use, held as the C++ layers are held
// by the build:
//   core/      the pure readers, the replay and the checks: core only
//   lessons/   the pure views of a step: core and lessons
//   editing/   the edit model and the exports: core and editing
//   page/      the page's state, the drawing and the entry: all of the above
//   panels/    one DOM panel a file: core, lessons, editing and page, never
//              another panel
// A script uses what another defines through the one namespace (Kruskal.X)
// and a pure module also through require(); either way the other script
// must load before it, so nothing leans on a later script, not even lazily.
// index.html is the one list of scripts; the build copies what it names.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { idSites } = require('../support/ids.js');

const VIEWER = path.resolve(__dirname, '..', '..');
const FOLDERS = ['core', 'lessons', 'editing', 'page', 'panels'];
const PURE = new Set(['core', 'lessons', 'editing']);
const MAY_USE = {
  core: ['core'],
  lessons: ['core', 'lessons'],
  editing: ['core', 'editing'],
  page: ['core', 'lessons', 'editing', 'page'],
  panels: ['core', 'lessons', 'editing', 'page']
};

// The scripts of an index.html, in order, apart from vendor/.
function scriptsOf(html) {
  return Array.from(html.matchAll(/<script src="([^"]+)"><\/script>/g), (m) => m[1])
    .filter((src) => !src.startsWith('vendor/'));
}

// What a script defines (Kruskal.X = ...) and uses (Kruskal.X anywhere else;
// require('...') of a page file).
function declarations(file, source) {
  const defines = new Set();
  for (const m of source.matchAll(/\bKruskal(?: = root\.Kruskal \|\| \{\}\))?\.([A-Z]\w*) = /g)) {
    defines.add(m[1]);
  }
  const uses = new Set();
  for (const m of source.matchAll(/\bKruskal\.([A-Z]\w*)\b(?! = )/g)) {
    if (!defines.has(m[1])) uses.add(m[1]);
  }
  const requires = [];
  for (const m of source.matchAll(/require\('(\.[^']+\.js)'\)/g)) {
    requires.push(path.posix.join(path.posix.dirname(file), m[1]));
  }
  return { defines, uses, requires };
}

// The faults of a page: its scripts (paths inside viewer/, in load order)
// and a function that reads one. An empty list is a page that holds.
function layoutFaults(scripts, read) {
  const faults = [];
  const order = new Map(scripts.map((s, i) => [s, i]));
  const definer = new Map();
  const decl = new Map();
  for (const file of scripts) {
    const folder = file.split('/')[0];
    if (!FOLDERS.includes(folder) || file.split('/').length !== 2) {
      faults.push(file + ' is not in one of the folders ' + FOLDERS.join(', '));
      continue;
    }
    const d = declarations(file, read(file));
    decl.set(file, d);
    for (const name of d.defines) {
      if (definer.has(name)) faults.push('Kruskal.' + name + ' is defined by both ' + definer.get(name) + ' and ' + file);
      else definer.set(name, file);
    }
  }
  for (const [file, d] of decl) {
    const folder = file.split('/')[0];
    const used = [];
    for (const name of d.uses) {
      if (!definer.has(name)) faults.push(file + ' uses Kruskal.' + name + ', which no script defines');
      else used.push([definer.get(name), 'Kruskal.' + name]);
    }
    for (const target of d.requires) {
      if (!order.has(target)) faults.push(file + ' requires ' + target + ', which index.html does not load');
      else used.push([target, target]);
    }
    for (const [other, what] of used) {
      if (other === file) continue;
      const otherFolder = other.split('/')[0];
      if (!MAY_USE[folder].includes(otherFolder)) {
        faults.push(file + ' uses ' + what + ' of ' + other + ': ' + folder + '/ may not use ' + otherFolder + '/');
      } else if (order.get(other) > order.get(file)) {
        faults.push(file + ' uses ' + what + ' of ' + other + ', which loads after it');
      }
    }
    if (PURE.has(folder) && /\b(?:document|window)\./.test(read(file))) {
      faults.push(file + ' is in ' + folder + '/, whose modules are pure, but touches the DOM');
    }
  }
  return faults;
}

const html = fs.readFileSync(path.join(VIEWER, 'index.html'), 'utf8');
const scripts = scriptsOf(html);
const readFile = (file) => fs.readFileSync(path.join(VIEWER, file), 'utf8');

test('the page holds its folders\' rules and its load order', () => {
  assert.deepEqual(layoutFaults(scripts, readFile), []);
});

test('index.html loads every script in the folders, once', () => {
  const onDisk = FOLDERS.flatMap((folder) => fs.readdirSync(path.join(VIEWER, folder))
    .filter((f) => f.endsWith('.js')).map((f) => folder + '/' + f)).sort();
  assert.deepEqual([...scripts].sort(), onDisk);
  assert.equal(new Set(scripts).size, scripts.length);
});

test('the build copies exactly what index.html loads', { skip: !process.env.VIEWER_PAGE_FILES }, () => {
  const built = process.env.VIEWER_PAGE_FILES.split(',');
  assert.deepEqual(built, ['index.html', 'viewer.css', ...scripts]);
});

test('a use across a forbidden folder or of a later script is a fault', () => {
  // The real page with one planted fault each: a fault the check must name.
  const planted = (file, extra) => (f) => readFile(f) + (f === file ? extra : '');
  const cases = [
    ['core/links.js', '\nKruskal.Drawing;', /core\/ may not use page\//],
    ['lessons/heap.js', '\nKruskal.Editor;', /lessons\/ may not use editing\//],
    ['page/page.js', '\nfunction later() { return Kruskal.Drawing; }', /which loads after it/],
    ['core/numbers.js', "\nrequire('./links.js');", /which loads after it/],
    ['editing/exports.js', '\ndocument.title;', /touches the DOM/]
  ];
  for (const [file, extra, fault] of cases) {
    const faults = layoutFaults(scripts, planted(file, extra));
    assert.ok(faults.some((f) => fault.test(f)), file + ': ' + faults.join('; '));
  }
  // A panel that offers something to another panel is a panel using a panel.
  const twoPanels = (f) => readFile(f) +
    (f === 'panels/pops.js' ? '\nwindow.Kruskal.Pops = {};' : '') +
    (f === 'panels/walk.js' ? '\nwindow.Kruskal.Pops;' : '');
  assert.ok(layoutFaults(scripts, twoPanels).some((f) => /panels\/ may not use panels\//.test(f)));
  // A script moved before one it uses.
  const swapped = scripts.slice();
  const a = swapped.indexOf('core/numbers.js');
  const b = swapped.indexOf('core/links.js');
  [swapped[a], swapped[b]] = [swapped[b], swapped[a]];
  assert.ok(layoutFaults(swapped, readFile).some((f) => /core\/links\.js uses .* which loads after it/.test(f)));
});

// The address is an output of the page's state: one script writes it (and
// goes to another), one hears a new fragment. A write is an assignment to
// location or one of its parts, a call that replaces or adds a history
// entry, or a call that makes location go elsewhere.
const ADDRESS_WRITER = 'page/page.js';
const ADDRESS_WRITES = [
  /\bhistory\.(?:replaceState|pushState|back|forward|go)\s*\(/,
  /\blocation\.(?:assign|replace|reload)\s*\(/,
  /\blocation(?:\.(?:href|search|hash|pathname|host|hostname|port|protocol))?\s*=(?!=)/,
  /['"](?:hashchange|popstate)['"]|\bon(?:hashchange|popstate)\b/
];

// The writer's own: the one replacement of the address, the one way to
// another, the one listener.
const WRITER_LINES = [
  "history.replaceState(null, '', here.pathname + text);",
  'window.location.assign(address);',
  "window.addEventListener('hashchange', onHashChange);"
];

// The lines that write the address or hear it change, other than the
// writer's own, each named with its script and line.
function addressFaults(scripts, read) {
  const faults = [];
  for (const file of scripts) {
    read(file).split('\n').forEach((line, i) => {
      if (/^\s*(?:\/\/|\*)/.test(line) || !ADDRESS_WRITES.some((re) => re.test(line))) return;
      if (file === ADDRESS_WRITER && WRITER_LINES.includes(line.trim())) return;
      faults.push(file + ':' + (i + 1) + ' writes the address or hears it change, which only ' +
        ADDRESS_WRITER + ' does: ' + line.trim());
    });
  }
  return faults;
}

test('only the page\'s one writer writes the address or hears it change', () => {
  assert.deepEqual(addressFaults(scripts, readFile), []);
  // The writer's own lines are there, each once, so the rule is not empty.
  const writer = readFile(ADDRESS_WRITER).split('\n').map((line) => line.trim());
  for (const line of WRITER_LINES) assert.equal(writer.filter((l) => l === line).length, 1, line);
  // Planted writes, each in another script: the check must name them.
  const cases = [
    ['panels/controls.js', "\nhistory.replaceState(null, '', '#step=2');"],
    ['panels/lesson.js', "\nwindow.location.hash = 'step=2';"],
    ['page/viewer.js', '\nwindow.location.assign(address);'],
    ['page/linkstore.js', "\nhistory.pushState(history.state, '', '?u&w&graph=2,');"],
    ['panels/examples.js', "\nlocation.search = '?example=sample';"],
    ['panels/editor.js', "\ndocument.location.href='?u&w&graph=2,';"],
    ['panels/pairing.js', "\nwindow.addEventListener('hashchange', () => {});"],
    ['core/links.js', "\nself.location.replace('?');"],
    // The writer too writes only through its one writer.
    ['page/page.js', "\n  history.pushState(null, '', '?example=sample');"],
    ['page/page.js', "\nwindow.onhashchange = () => {};"]
  ];
  for (const [file, extra] of cases) {
    const faults = addressFaults(scripts, (f) => readFile(f) + (f === file ? extra : ''));
    assert.equal(faults.length, 1, file + ': ' + faults.join('; '));
    assert.ok(faults[0].startsWith(file + ':'), faults[0]);
  }
  // Reading the address, or comparing it, is no write.
  const reads = (f) => readFile(f) + (f === 'panels/examples.js'
    ? "\nif (window.location.hash === '#step=2' || location.search !== '') use(location.href);" : '');
  assert.deepEqual(addressFaults(scripts, reads), []);
});

// Each panel owns the markup inside its host: one element of index.html
// that no other panel takes (never main or the body), or the parts it makes
// itself. A panel names only ids it owns; the others' parts it reaches
// through the page's state or their parts() hook. A host inside another
// panel's host is that panel's no longer. The other page scripts name only
// ids that no panel owns (the page's frame: #result, #side, ...).
const VOID = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta',
  'source', 'track', 'wbr']);

// Every id of a page's markup, with the ids of the elements around it
// (innermost first).
function idsOf(markup) {
  const around = new Map();
  const stack = [];
  for (const m of markup.replace(/<!--[\s\S]*?-->/g, '').matchAll(/<(\/?)([a-zA-Z][\w-]*)([^>]*)>/g)) {
    const [, closing, name, attrs] = m;
    const tag = name.toLowerCase();
    if (closing) {
      const at = stack.map((e) => e.tag).lastIndexOf(tag);
      if (at >= 0) stack.length = at;
      continue;
    }
    const id = (attrs.match(/\bid="([^"]+)"/) || [])[1] || null;
    if (id) around.set(id, stack.map((e) => e.id).filter(Boolean).reverse());
    if (!VOID.has(tag) && !/\/\s*$/.test(attrs) && tag !== 'script') stack.push({ tag, id });
  }
  return around;
}

// The panels' hosts are read from the scripts' text, without comments.
const uncommented = (source) =>
  source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"\\])\/\/.*$/gm, '$1');

// The tables that the pure modules hand out, from which a panel may build
// ids ('export-' + format.id, for each row of Kruskal.Exports.FORMATS).
function knownTable(name, member) {
  const file = scripts.find((f) => PURE.has(f.split('/')[0]) && declarations(f, readFile(f)).defines.has(name));
  const list = file ? require(path.join(VIEWER, file))[member] : null;
  return Array.isArray(list) ? list : null;
}

// The ids a script names or makes are read from its syntax tree
// (test/support/ids.js), the ones it builds at run time too: each is what
// the script's code can make it, whole, or as far as its literal start
// goes. One known only by its start counts as every id of the page that
// starts so, so a panel that builds ids from a start that others' ids
// share must build them from a known table or name them whole. One that
// cannot be followed to a start at all (an id from an object's member, or
// one that a function handed to others is given) is a fault in a panel,
// where it could be any id; the page's own scripts look ids up for the
// panels (page.$, page.within, the hosts), so there only what can be read
// is checked.
const siteCache = new Map(); // file and text -> its sites: the planted pages differ in one file
function sitesOf(file, source, table) {
  const key = file + '\n' + source;
  if (table !== knownTable) return idSites(file, source, table);
  if (!siteCache.has(key)) siteCache.set(key, idSites(file, source, table));
  return siteCache.get(key);
}

function ownershipFaults(scripts, read, markup, table = knownTable) {
  const faults = new Set();
  const around = idsOf(markup);
  const hosts = new Map(); // host id -> panel file
  const panels = [];
  for (const file of scripts) {
    const source = uncommented(read(file));
    for (const m of source.matchAll(/definePanel\('([\w-]+)', '([^']*)'/g)) {
      const host = /^#[\w-]+$/.test(m[2]) ? m[2].slice(1) : null;
      if (!host || !around.has(host)) {
        faults.add(file + ': the panel ' + m[1] + ' takes ' + m[2] +
          ' as its host, which is no element of index.html named by its id');
      } else if (hosts.has(host)) {
        faults.add(file + ': the panel ' + m[1] + ' takes #' + host + ', the host of ' + hosts.get(host));
      } else {
        hosts.set(host, file);
        panels.push(file);
      }
    }
  }
  const sites = new Map();
  for (const file of scripts) {
    if (/^(page|panels)\//.test(file)) sites.set(file, sitesOf(file, read(file), table));
  }
  const at = (site) => ' (line ' + site.line + ': ' + site.code + ')';
  // Who owns an id: the panel whose host is nearest around it, or the one
  // that makes it; ids that a panel makes from a start are its own too.
  const owner = new Map();
  for (const [id, outer] of around) {
    const host = [id].concat(outer).find((h) => hosts.has(h));
    if (host) owner.set(id, hosts.get(host));
  }
  const starts = new Map(); // the start of ids a panel makes -> that panel
  const made = panels.flatMap((file) => sites.get(file).filter((s) => s.role === 'makes')
    .flatMap((site) => site.ids.map((v) => ({ file, site, v }))));
  for (const { file, site, v } of made) {
    if (v.built) continue;
    if (owner.has(v.text) && owner.get(v.text) !== file) {
      faults.add(file + ' makes #' + v.text + ', which is ' + owner.get(v.text) + '\u2019s' + at(site));
    } else owner.set(v.text, file);
  }
  for (const { file, site, v } of made) {
    if (!v.built) continue;
    if (!v.text) {
      if (site.strict) faults.add(file + ' makes an id that the check cannot follow to a start' + at(site));
      continue;
    }
    const clash = [...owner].find(([id, of]) => id.startsWith(v.text) && of !== file) ||
      [...starts].find(([s, of]) => (s.startsWith(v.text) || v.text.startsWith(s)) && of !== file);
    if (clash) {
      faults.add(file + ' makes ids that start ' + v.text + ', as #' + clash[0] + ' of ' + clash[1] + ' does' + at(site));
    } else starts.set(v.text, file);
  }
  const ownerOf = (id) => owner.get(id) ||
    ([...starts].find(([s]) => id.startsWith(s)) || [])[1];
  const known = [...new Set([...around.keys(), ...owner.keys(), ...starts.keys()])];
  for (const [file, list] of sites) {
    const isPanel = panels.includes(file);
    for (const site of list) {
      if (site.role !== 'names') continue;
      for (const v of site.ids) {
        if (v.built && !v.text) {
          if (isPanel && site.strict) faults.add(file + ' names an id that the check cannot follow to a start' + at(site));
          continue;
        }
        const ids = v.built ? known.filter((id) => id.startsWith(v.text) || v.text.startsWith(id) && starts.has(id))
          : [v.text].filter((id) => around.has(id) || ownerOf(id));
        for (const id of ids) {
          const of = ownerOf(id);
          const what = '#' + id + (v.built ? ' (as an id that starts ' + v.text + ')' : '');
          if (isPanel && of !== file) {
            faults.add(file + ' names ' + what + ', ' + (of ? 'which is inside the host of ' + of
              : 'which is inside no panel\u2019s host') + ', not its own' + at(site));
          } else if (!isPanel && of) {
            faults.add(file + ' names ' + what + ', which is ' + of + '\u2019s' + at(site));
          }
        }
      }
    }
  }
  return [...faults];
}

test('a panel names only the ids inside its own host, and nobody else names them', () => {
  assert.deepEqual(ownershipFaults(scripts, readFile, html), []);
  // The real page with one planted fault each: a fault the check must name.
  const plant = (file, extra) => (f) => readFile(f) + (f === file ? extra : '');
  const cases = [
    // A panel reaching into another's markup, by id and by selector.
    [plant('panels/code.js', "\npage.$('step-text');"), html, /code\.js names #step-text, which is inside the host of panels\/controls\.js/],
    [plant('panels/lesson.js', "\ndocument.querySelector('#heap-box .heap-tree');"), html, /lesson\.js names #heap-box, which is inside the host of panels\/heap\.js/],
    // A panel naming the page's frame, and the entry naming a panel's part.
    [plant('panels/pops.js', "\n$('result');"), html, /pops\.js names #result, which is inside no panel/],
    [plant('page/viewer.js', "\n$('play');"), html, /viewer\.js names #play, which is panels\/controls\.js/],
    // A panel on main, and a host taken twice.
    [plant('panels/keyhelp.js', "\nwindow.Kruskal.Page.definePanel('x', 'main', () => {});"), html, /takes main as its host/],
    [plant('panels/keyhelp.js', "\nwindow.Kruskal.Page.definePanel('y', '#replay', () => {});"), html, /takes #replay, the host of panels\/controls\.js/],
    // A part moved out of its panel's host in the markup.
    [readFile, html.replace('<p id="step-text"', '</div><p id="step-text"').replace('<!-- On a narrow screen', '<div><!-- On a narrow screen'), /controls\.js names #step-text, which is inside no panel/]
  ];
  for (const [read, markup, fault] of cases) {
    const faults = ownershipFaults(scripts, read, markup);
    assert.ok(faults.some((f) => fault.test(f)), String(fault) + ': ' + faults.join('; '));
  }
});

test('a panel that builds an id at run time is held to its host too', () => {
  // Two panels of a small page: a's host holds b-help, as a panel's host may
  // hold an id that looks like another's.
  const markup = '<body><main><div id="frame"></div>' +
    '<section id="a-box"><p id="a-text"></p><button id="a-go"></button><a id="b-help"></a></section>' +
    '<section id="b-box"><p id="b-text"></p><button id="b-next"></button></section></main></body>';
  const panel = (name, body) => "window.Kruskal.Page.definePanel('" + name + "', '#" + name +
    "-box', function create(host, page) {\n  const $ = page.within(host);\n  " + body + '\n});\n';
  const rows = (name, member) => name === 'Rows' && member === 'PARTS' ? [{ part: 'text' }, { part: 'next' }] : null;
  const faultsOf = (b, frame = '') => {
    const files = { 'page/frame.js': frame, 'panels/a.js': panel('a', "$('a-text');"), 'panels/b.js': panel('b', b) };
    return ownershipFaults(Object.keys(files), (f) => files[f], markup, rows);
  };
  const cases = [
    // Its own ids, built every way the check follows.
    ["for (const part of ['text', 'next']) $('b-' + part);", null],
    ['const Rows = window.Kruskal.Rows;\n  for (const row of Rows.PARTS) $(`b-${row.part}`);', null],
    ["const show = (id) => { $(id).hidden = false; };\n  show('b-text'); show(page.state.done ? 'b-next' : 'b-text');", null],
    ["function last() { return page.state.done ? 'b-next' : 'b-text'; }\n  $(last()).focus();", null],
    ["const end = { first: 'b-text', last() { return 'b-next'; } };\n  $(end.first); $(end.last());", null],
    ["const p = document.createElement('p'); p.id = 'b-row-' + page.state.k;\n  host.querySelector('#b-row-' + page.state.k);", null],
    // A record's id and the drawing's data are no element's.
    ["const info = { id: null }; info.id = page.state.k;\n  page.cy.add({ data: { id: 'a' + page.state.k } });", null],
    // Another panel's, built.
    ["$('a-' + page.state.which);", /b\.js names #a-text \(as an id that starts a-\), which is inside the host of panels\/a\.js, not its own \(line 3/],
    ['$(`a-${page.state.which}`).focus();', /b\.js names #a-go \(as an id that starts a-\), which is inside the host of panels\/a\.js/],
    ["const ids = ['b-text', 'a-go'];\n  for (const id of ids) $(id).hidden = true;", /b\.js names #a-go, which is inside the host of panels\/a\.js/],
    ["function show(id) { $(id).hidden = false; }\n  show('b-text'); show('a-' + 'go');", /b\.js names #a-go, which/],
    ["$(page.state.done ? 'b-next' : 'a-go');", /b\.js names #a-go, which/],
    ["function makeEnd() { return { focusId() { return page.state.done ? 'a-go' : 'b-next'; } }; }\n  const end = makeEnd();\n  $(end.focusId());", /b\.js names #a-go, which/],
    ["document.getElementById('a' + '-text');", /b\.js names #a-text, which/],
    ["host.querySelector('#' + 'a-go');", /b\.js names #a-go, which/],
    ['document.querySelector(`#a-${page.state.which} .label`);', /b\.js names #a-text \(as an id that starts a-\)/],
    ["$('b-' + page.state.which);", /b\.js names #b-help \(as an id that starts b-\), which is inside the host of panels\/a\.js/],
    ["$('b-next').setAttribute('aria-controls', 'b-' + 'help');", /b\.js names #b-help, which/],
    ["const ids = ['b-text', 'frame'];\n  for (const id of ids) $(id);", /b\.js names #frame, which is inside no panel\u2019s host/],
    // Another panel's, made.
    ["const b = document.createElement('button'); b.setAttribute('id', 'a-' + 'go');", /b\.js makes #a-go, which is panels\/a\.js\u2019s/],
    ["const p = document.createElement('p'); p.id = 'a' + page.state.k;", /b\.js makes ids that start a, as #a-[a-z]+ of panels\/a\.js does/],
    // Ids the check cannot follow to a start.
    ['$(page.state.which).focus();', /b\.js names an id that the check cannot follow to a start \(line 3: page\.state\.which\)/],
    ['host.querySelector(page.state.selector);', /b\.js names an id that the check cannot follow/],
    ['const show = (id) => $(id);\n  page.hook(show);', /b\.js names an id that the check cannot follow/],
    ["const p = document.createElement('p'); p.id = page.state.which;", /b\.js makes an id that the check cannot follow/]
  ];
  for (const [body, fault] of cases) {
    const faults = faultsOf(body);
    if (fault === null) assert.deepEqual(faults, [], body);
    else assert.ok(faults.some((f) => fault.test(f)), body + '\n' + faults.join('\n'));
  }
  // The page's own scripts name no panel's id, built or whole, and may
  // look up ids that they are handed.
  assert.ok(faultsOf('', "$('b-' + which);").some((f) => /frame\.js names #b-next \(as an id that starts b-\), which is panels\/b\.js\u2019s/.test(f)));
  assert.deepEqual(faultsOf('', 'function lookup(id) { return document.getElementById(id); }\nexports.lookup = lookup;'), []);
});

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

// The ids a script names: in $('id'), getElementById('id'), and a '#id' in
// any string (a selector); only those that are ids somewhere count.
const uncommented = (source) =>
  source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"\\])\/\/.*$/gm, '$1');
function idsNamed(source) {
  const named = new Set();
  const code = uncommented(source);
  for (const m of code.matchAll(/(?:\$|getElementById|within\([^)]*\))\('([\w-]+)'\)/g)) named.add(m[1]);
  for (const m of code.matchAll(/'([^'\n]*)'|"([^"\n]*)"|`([^`]*)`/g)) {
    for (const h of (m[1] || m[2] || m[3] || '').matchAll(/#([A-Za-z][\w-]*)/g)) named.add(h[1]);
  }
  return named;
}

// The ids a panel makes for its own parts: { id: 'x' } or .id = 'x'.
function idsMade(source) {
  return new Set(Array.from(source.matchAll(/(?:\bid: |\.id = )'([\w-]+)'/g), (m) => m[1]));
}

function ownershipFaults(scripts, read, markup) {
  const faults = [];
  const around = idsOf(markup);
  const hosts = new Map(); // host id -> panel file
  const panels = [];
  for (const file of scripts) {
    const source = uncommented(read(file));
    for (const m of source.matchAll(/definePanel\('([\w-]+)', '([^']*)'/g)) {
      const host = /^#[\w-]+$/.test(m[2]) ? m[2].slice(1) : null;
      if (!host || !around.has(host)) {
        faults.push(file + ': the panel ' + m[1] + ' takes ' + m[2] +
          ' as its host, which is no element of index.html named by its id');
      } else if (hosts.has(host)) {
        faults.push(file + ': the panel ' + m[1] + ' takes #' + host + ', the host of ' + hosts.get(host));
      } else {
        hosts.set(host, file);
        panels.push({ file, host, source });
      }
    }
  }
  // Who owns an id: the panel whose host is nearest around it, or the one
  // that makes it.
  const owner = new Map();
  for (const [id, outer] of around) {
    const host = [id].concat(outer).find((h) => hosts.has(h));
    if (host) owner.set(id, hosts.get(host));
  }
  for (const p of panels) {
    for (const id of idsMade(p.source)) {
      if (owner.has(id) && owner.get(id) !== p.file) {
        faults.push(p.file + ' makes #' + id + ', which is ' + owner.get(id) + '\u2019s');
      } else owner.set(id, p.file);
    }
  }
  for (const file of scripts) {
    if (!/^(page|panels)\//.test(file)) continue;
    const isPanel = panels.some((p) => p.file === file);
    for (const id of idsNamed(read(file))) {
      if (!around.has(id) && !owner.has(id)) continue; // not an id of the page
      const of = owner.get(id);
      if (isPanel && of !== file) {
        faults.push(file + ' names #' + id + ', ' + (of ? 'which is inside the host of ' + of
          : 'which is inside no panel\u2019s host') + ', not its own');
      } else if (!isPanel && of) {
        faults.push(file + ' names #' + id + ', which is ' + of + '\u2019s');
      }
    }
  }
  return faults;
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

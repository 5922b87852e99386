'use strict';
// The page's names, held so that a newcomer can go from one file to the next
// by name alone:
//   - a script that sets Kruskal.<Name> is the file <name>.js (case aside);
//   - a panel is defined under its file's name (panels/heap.js is 'heap');
//   - a pure module of lessons/ or editing/ that one panel alone reads is
//     that panel's model and has its name (lessons/heap.js, panels/heap.js),
//     unless the panel has a model of its name already and this is one more;
//   - a short alias of a module (const X = Kruskal.Examples, a factory's
//     parameter, a test's require) means that module in every file;
//   - the body's attributes are written by page/page.js alone.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const VIEWER = path.resolve(__dirname, '..', '..');
const html = fs.readFileSync(path.join(VIEWER, 'index.html'), 'utf8');
const scripts = Array.from(html.matchAll(/<script src="([^"]+)"><\/script>/g), (m) => m[1])
  .filter((src) => !src.startsWith('vendor/'));
const readFile = (file) => fs.readFileSync(path.join(VIEWER, file), 'utf8');

// The node tests and benchmarks, as paths inside viewer/.
function testFiles() {
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(path.join(VIEWER, dir), { withFileTypes: true })) {
      const rel = dir + '/' + entry.name;
      if (entry.isDirectory()) walk(rel);
      else if (entry.name.endsWith('.js')) found.push(rel);
    }
  };
  walk('test');
  walk('bench');
  // This file plants drifted names of its own.
  return found.filter((f) => f !== 'test/unit/names.test.js').sort();
}

const base = (file) => path.posix.basename(file, '.js');

// The aliases a file binds to the page's modules: [alias, module name].
function aliases(file, source, moduleOfFile) {
  const found = [];
  for (const m of source.matchAll(/\bconst (\w+) = (?:window\.)?Kruskal\.([A-Z]\w*)\s*;/g)) {
    found.push([m[1], m[2]]);
  }
  for (const m of source.matchAll(/@type \{typeof import\('([^']+\.js)'\)\} \*\/ (\w+)/g)) {
    const target = moduleOfFile.get(path.posix.join(path.posix.dirname(file), m[1]));
    if (target) found.push([m[2], target]);
  }
  for (const m of source.matchAll(/\bconst (\w+) = require\('(\.[^']+\.js)'\)/g)) {
    const target = moduleOfFile.get(path.posix.join(path.posix.dirname(file), m[2]));
    if (target) found.push([m[1], target]);
  }
  return found;
}

// The faults of a page's names: `scripts` in load order, `others` the tests
// and benchmarks, `read` a function that reads one. An empty list holds.
function namingFaults(scripts, others, read) {
  const faults = [];
  const moduleOfFile = new Map();
  const panelsReading = new Map(); // module name -> the panels that read it
  for (const file of scripts) {
    const source = read(file);
    for (const m of source.matchAll(/\bKruskal(?: = root\.Kruskal \|\| \{\}\))?\.(\w+) = /g)) {
      moduleOfFile.set(file, m[1]);
      if (m[1].toLowerCase() !== base(file).toLowerCase()) {
        faults.push(file + ' sets Kruskal.' + m[1] + ', which is not its file\u2019s name');
      }
    }
    const defined = source.match(/\bdefinePanel\('([^']+)'/);
    if (file.startsWith('panels/') && defined && defined[1] !== base(file)) {
      faults.push(file + ' defines the panel \'' + defined[1] + '\', not \'' + base(file) + '\'');
    }
    if (file.startsWith('panels/') || file.startsWith('page/')) {
      for (const m of source.matchAll(/\bKruskal\.([A-Z]\w*)/g)) {
        const readers = panelsReading.get(m[1]) || new Set();
        readers.add(file);
        panelsReading.set(m[1], readers);
      }
    }
    if (file !== 'page/page.js' &&
        /\bbody\.(?:setAttribute|removeAttribute|toggleAttribute)\(|\bbody\.dataset\b/.test(source)) {
      faults.push(file + ' writes an attribute of the body, which only page/page.js writes');
    }
  }
  // A panel with a model of its own name may read more models of its own.
  const modelNames = new Set([...moduleOfFile].filter(([f]) => /^(lessons|editing)\//.test(f))
    .map(([f]) => base(f)));
  for (const [file, name] of moduleOfFile) {
    if (!/^(lessons|editing)\//.test(file)) continue;
    const readers = [...(panelsReading.get(name) || [])];
    if (readers.length === 1 && readers[0].startsWith('panels/') && base(readers[0]) !== base(file) &&
        !modelNames.has(base(readers[0]))) {
      faults.push(file + ' is read by ' + readers[0] + ' alone, so the two should share one name');
    }
  }
  const meaning = new Map(); // alias -> [module, file]
  for (const file of scripts.concat(others)) {
    for (const [alias, name] of aliases(file, read(file), moduleOfFile)) {
      const seen = meaning.get(alias);
      if (!seen) meaning.set(alias, [name, file]);
      else if (seen[0] !== name) {
        faults.push(alias + ' is Kruskal.' + seen[0] + ' in ' + seen[1] + ' but Kruskal.' + name + ' in ' + file);
      }
    }
  }
  return faults;
}

const others = testFiles();

test('the page\u2019s files, panels, models and aliases are named one way', () => {
  assert.deepEqual(namingFaults(scripts, others, readFile), []);
});

test('a name that drifts is a fault', () => {
  const planted = (file, change) => (f) => (f === file ? change(readFile(f)) : readFile(f));
  const cases = [
    ['panels/heap.js', (s) => s.replace("definePanel('heap'", "definePanel('heaps'"),
      /panels\/heap\.js defines the panel 'heaps', not 'heap'/],
    ['lessons/heap.js', (s) => s.replace('root.Kruskal.Heap = ', 'root.Kruskal.HeapTrace = '),
      /lessons\/heap\.js sets Kruskal\.HeapTrace/],
    ['panels/exports.js', (s) => s.replace('const E = window.Kruskal.Exports;', 'const X = window.Kruskal.Exports;'),
      /X is Kruskal\.Examples in .* but Kruskal\.Exports in panels\/exports\.js|X is Kruskal\.Exports in .* but Kruskal\.Examples/],
    ['test/unit/lessons/heap.test.js', (s) => s.replace(/const H = require/, 'const L = require'),
      /L is Kruskal\.Links in .* but Kruskal\.Heap in|L is Kruskal\.Heap in .* but Kruskal\.Links/],
    ['panels/groups.js', (s) => s + "\ndocument.body.setAttribute('data-groups', '1');",
      /panels\/groups\.js writes an attribute of the body/]
  ];
  for (const [file, change, fault] of cases) {
    const faults = namingFaults(scripts, others, planted(file, change));
    assert.ok(faults.some((f) => fault.test(f)), file + ': ' + faults.join('; '));
  }
  // The heap's model under another name than its panel's.
  const moved = scripts.map((f) => (f === 'lessons/heap.js' ? 'lessons/heaptrace.js' : f));
  const read = (f) => (f === 'lessons/heaptrace.js' ? readFile('lessons/heap.js')
    .replace('root.Kruskal.Heap = ', 'root.Kruskal.Heaptrace = ')
    : readFile(f).replace(/Kruskal\.Heap\b/g, 'Kruskal.Heaptrace'));
  assert.ok(namingFaults(moved, [], read).some((f) =>
    /lessons\/heaptrace\.js is read by panels\/heap\.js alone/.test(f)));
});

'use strict';
// Times the page's readers on hostile text of about 1 MB each and prints
// the figures: the pasted-text reader, the program-input reader and the
// link reader, in node and then in the page itself in headless Chromium
// (opened from file://). A measurement, not a test: it never fails on a
// time.
//
//   node bench/readers-timing.js [megabytes] [--no-browser]
const path = require('node:path');
const L = require('../core/links.js');
const Transcript = require('../core/transcript.js');

const SIZE = Math.round(Number(process.argv.slice(2).find((a) => !a.startsWith('--')) || 1) *
  1024 * 1024);

function fill(unit, head, tail) {
  head = head || '';
  tail = tail || '';
  return head + unit.repeat(Math.max(1, Math.floor((SIZE - head.length - tail.length) / unit.length))) + tail;
}

const inputs = [
  ['program input: edges, one per line', fill('3 7 12.5\n', '1000\n', '-1 -1 -1\n')],
  ['pasted text: the same, as the page reads a paste', fill('3 7 12.5\n', '1000\n', '-1 -1 -1\n')],
  ['program input: edges, all on one line', fill('3 7 12.5 ', '1000 ', '-1 -1 -1')],
  ['program input: 5000 edges, distinct weights', '1000\n' + Array.from({ length: 5000 }, (_, i) =>
    (i % 1000) + ' ' + ((i * 7 + 1) % 1000) + ' ' + (1 + i / 7)).join('\n') + '\n-1 -1 -1\n'],
  ['program input: one run of digits as the count', fill('9', '', 'x')],
  ['program input: one run of digits as a weight', fill('7', '3 0 1 ', 'x\n-1 -1 -1')],
  ['program input: digits and a point as a weight', fill('3', '3 0 1 0.', 'e+\n-1 -1 -1')],
  ['program input: a bad token on every line', fill('x\n', '3\n', '0 1 2 -1 -1 -1')],
  ['program input: bad tokens on one long line', fill('x ', '3\n')],
  ['program input: numbers split by signs', fill('1-', '3 ', '1')],
  ['program input: no-break spaces', fill('1\u00a0', '3 ')],
  ['pasted text: a link whose weight is a run of digits', fill('0', 'see ?u&w&graph=2,0,1,', 'x')],
  ['pasted text: many words, one link', fill('word ', '', ' ?u&w&graph=2,0,1,5')],
  ['link: a weight that is a run of digits', fill('1', 'u&w&graph=2,0,1,', 'e')],
  ['link: 5000 edges', 'u&w&graph=1000,' + Array.from({ length: 5000 }, (_, i) =>
    (i % 1000) + ',' + ((i * 7 + 1) % 1000) + ',' + (i % 97) + '.123456').join(',')],
];

function median(xs) {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}


function line(name, text, ms, r) {
  const what = r.ok === false ? 'message' : r.notes + ' notes';
  console.log('  ' + name.padEnd(54) + (text.length / 1048576).toFixed(2) + ' MB  ' +
    ms.toFixed(1).padStart(7) + ' ms  (' + what + ')');
}

(async () => {
  console.log('Reader timings, median of 5 runs, node ' + process.version);
  for (const [name, text] of inputs) {
    const read = name.startsWith('link:') ? L.parseQuery
      : name.startsWith('program') ? Transcript.parseProgramInput : Transcript.readPasted;
    const times = [];
    let r;
    for (let i = 0; i < 5; i++) {
      const t0 = process.hrtime.bigint();
      r = read(text);
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
    line(name, text, median(times), { ok: r.ok, notes: (r.warnings || []).length });
  }
  if (process.argv.includes('--no-browser')) return;

  const B = require('../test/support/browser.js');
  const browser = await B.launch();
  const page = await B.open(browser, B.fileBase(path.resolve(__dirname, '..')));
  console.log('The same in the page, ' + browser.version());
  for (const [name, text] of inputs) {
    const [module, kind] = name.startsWith('link:') ? ['Links', 'parseQuery']
      : ['Transcript', name.startsWith('program') ? 'parseProgramInput' : 'readPasted'];
    const r = await page.evaluate(([module, kind, text]) => {
      const times = [];
      let r;
      for (let i = 0; i < 5; i++) {
        const t0 = performance.now();
        r = window.Kruskal[module][kind](text);
        times.push(performance.now() - t0);
      }
      times.sort((a, b) => a - b);
      return { ms: times[2], ok: r.ok, notes: (r.warnings || []).length };
    }, [module, kind, text]);
    line(name, text, r.ms, r);
  }
  await browser.close();
})();

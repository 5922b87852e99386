'use strict';
// Reading a transcript in parts against reading it whole, on the real
// program's transcripts of seeded random graphs: however the text is cut,
// Transcript.scan finds the same links, printed total and text ahead as the
// whole text holds, and the reading it gives opens the same graph and tree
// as the graph's own link and the tree link. Runs the program named by
// KRUSKAL.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const L = require('../../core/links.js');
const Transcript = require('../../core/transcript.js');
const G = require('../support/random-graphs.js');

const PROGRAM = process.env.KRUSKAL;

// The program's transcript of `input`, with the command that fed it when
// `echoed`: then the input stands ahead of the banner, as a shell shows it.
function transcript(input, echoed) {
  const out = execFileSync(PROGRAM, [], { input, encoding: 'utf8' });
  return echoed ? '$ echo "' + input.trim() + '" | kruskal\n' + out : out;
}

// The text scanned in the parts that `cuts` (positions, ascending) make.
function scanCut(text, cuts, options) {
  const s = Transcript.scan(options);
  let from = 0;
  for (const c of cuts.concat([text.length])) {
    s.push(text.slice(from, c));
    from = c;
  }
  return s.end();
}

// What the whole text holds, as the page read it before it read by parts:
// its words that hold "graph=", its first total, and its text up to the
// banner or the first "graph=", whichever comes first.
function whole(text) {
  const found = L.findLinks(text);
  const ends = [text.indexOf('Edge Weighted Graphs'), text.indexOf('graph=')].filter((i) => i >= 0);
  return { links: found.links, printedTotal: found.printedTotal,
    head: text.slice(0, ends.length > 0 ? Math.min(...ends) : 0) };
}

function same(scanned, text, what) {
  const w = whole(text);
  assert.deepEqual(scanned.links, w.links, what + ': the links');
  assert.equal(scanned.printedTotal, w.printedTotal, what + ': the printed total');
  assert.equal(scanned.head, w.head, what + ': the text ahead');
  assert.equal(scanned.length, text.length, what + ': the length');
}

const random = G.seeded(27027);
const pick = (n) => Math.floor(random() * n);
const cases = G.replayParityInputs().slice(0, 60).map((text, k) => ({ input: text, echoed: k % 2 === 1 }));
// Weights that six digits cannot tell apart, so that the input ahead gives
// the exact weights.
cases.push({ input: '3 0 1 1.0000003 1 2 1.0000002 0 2 1.0000001 -1 -1 -1\n', echoed: true });

test('a transcript cut anywhere reads as the whole text', { skip: !PROGRAM && 'KRUSKAL is not set' }, () => {
  for (const [k, c] of cases.entries()) {
    const text = transcript(c.input, c.echoed);
    const what = 'case ' + k;
    same(scanCut(text, []), text, what + ' whole');
    // Every cut in two, for the short ones; else a sample of them.
    const step = Math.max(1, Math.floor(text.length / 400));
    for (let c1 = 0; c1 <= text.length; c1 += step) same(scanCut(text, [c1]), text, what + ' cut at ' + c1);
    // Many random parts, down to single characters.
    for (let r = 0; r < 5; r++) {
      const cuts = [];
      for (let at = pick(8); at < text.length; at += 1 + pick(r === 0 ? 2 : 60)) cuts.push(at);
      same(scanCut(text, cuts), text, what + ' in ' + (cuts.length + 1) + ' parts');
    }
    // The reading opens what the two links open, with the total printed.
    const scanned = scanCut(text, [pick(text.length)]);
    const r = Transcript.readScanned(scanned);
    assert.deepEqual(r, Transcript.readPasted(text), what + ': the reading');
    // The short text the box then holds reads the same.
    assert.deepEqual(Transcript.readPasted(Transcript.digest(scanned)), r, what + ': the digest');
    const g = L.readLink(scanned.links[0].query, '#tree=' + /graph=(\S*)/.exec(scanned.links[1].query)[1]);
    assert.ok(r.ok && g.ok, what);
    assert.deepEqual(r.graph, g.graph, what + ': the graph');
    assert.deepEqual(r.tree, g.tree, what + ': the tree');
    assert.equal(r.printedTotal, /Total weight = (\S+)/.exec(text)[1], what);
    if (k === cases.length - 1) assert.deepEqual(r.exactWeights, [1.0000001, 1.0000002, 1.0000003]);
  }
});

test('a long transcript is not kept, and its text ahead is', { skip: !PROGRAM && 'KRUSKAL is not set' }, () => {
  // 60 vertices and 200 edges: the echoes alone are far longer than kept.
  const words = [60];
  for (let i = 0; i < 200; i++) words.push(pick(60), pick(60), 1 + pick(9));
  const input = words.join(' ') + ' -1 -1 -1\n';
  const text = transcript(input, true);
  const scanned = scanCut(text, [1000, 50000, 50001], { keep: 4096 });
  same(scanned, text, 'kept 4096');
  assert.equal(scanned.text, null);
  assert.deepEqual(Transcript.readScanned(scanned), Transcript.readPasted(text));
  assert.deepEqual(Transcript.readPasted(Transcript.digest(scanned)), Transcript.readPasted(text));
  assert.ok(Transcript.digest(scanned).length * 10 < text.length);
});

'use strict';
// Properties of the page's readers and checks, on inputs that fast-check
// makes up: random strings and mutations of what the program really prints
// and reads must never throw, and must give either a result or a message;
// the tree check must agree with a brute-force reference on small graphs,
// and its certificates must show what they say.
const test = require('node:test');
const assert = require('node:assert/strict');
const fc = require('fast-check');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const LinkWriter = require('../../../core/linkwriter.js');
const PasteBox = require('../../../core/pastebox.js');
const T = require('../../../core/treecheck.js');
const N = require('../../../core/numbers.js');
const A = require('../../../core/address.js');
const E = require('../../../editing/exports.js');

const RUNS = 3000;

// What the readers meet: the program's input and its links, and the
// characters that matter to them.
const SEEDS = [
  '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1',
  '3\n0 1 1.5\n1 2 2.5e3\n-1 -1 -1\n',
  'file:///x/index.html?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10\n' +
    'MST Edge list is: \n(2,3:8)\nTotal weight = 29\n?u&w&graph=4,2,3,8,0,1,10,3,1,11',
  '?u&w&graph=4,3,1,11,0,3,13#tree=4,3,1,11&step=2',
  'u&w&graph=3,0,1,1.23457e+06,1,2,1e-05',
];
const PIECES = ['0', '1', '9', '-', '+', '.', 'e', 'E', ',', '&', '=', '#', '?', '%', '%2C', '%E0',
  ' ', '\n', '\r', '\t', '\v', '\u00a0', '\ufeff', '\u2028', 'x', 'graph=', 'tree=', 'step=', 'u', 'w',
  'd', 'inf', 'nan', '-1 -1 -1', '2147483648', '-2147483648', '1e400', '9'.repeat(30), '\u{1F600}',
  '\ud800', '<b>', '\0'];

// A seed with random pieces put in, cut out or swapped for others.
const mutated = fc.tuple(fc.constantFrom(...SEEDS),
  fc.array(fc.tuple(fc.nat(), fc.nat(3), fc.constantFrom(...PIECES)), { maxLength: 12 }))
  .map(([seed, edits]) => {
    let s = seed;
    for (const [at, kind, piece] of edits) {
      const i = s.length === 0 ? 0 : at % (s.length + 1);
      if (kind === 0) s = s.slice(0, i) + piece + s.slice(i);
      else if (kind === 1) s = s.slice(0, i) + s.slice(i + 1 + (at % 5));
      else s = s.slice(0, i) + piece + s.slice(i + piece.length);
    }
    return s;
  });
const texts = fc.oneof(fc.string({ unit: 'binary', maxLength: 200 }),
  fc.string({ unit: fc.constantFrom(...PIECES), maxLength: 40 }), mutated);

// A reader's result: a drawing with its warnings, a message, or nothing.
function wellFormed(r) {
  assert.equal(typeof r, 'object');
  assert.ok(Array.isArray(r.warnings));
  for (const w of r.warnings) assert.equal(typeof w, 'string');
  if (r.ok) {
    const g = r.graph;
    assert.ok(Number.isInteger(g.vertexCount) && g.vertexCount >= 0);
    for (const e of g.edges) {
      assert.ok(e.a >= 0 && e.a < g.vertexCount && e.b >= 0 && e.b < g.vertexCount);
      assert.ok(Number.isFinite(e.weight));
      assert.equal(typeof e.label, 'string');
    }
  } else if (!r.empty) {
    assert.equal(typeof r.error, 'string');
    assert.ok(r.error.length > 0);
  }
}

test('every reader gives a result or a message, and never throws', () => {
  fc.assert(fc.property(texts, texts, (a, b) => {
    wellFormed(Transcript.readPasted(a));
    wellFormed(L.readLink(a, b));
    wellFormed(L.parseQuery(a));
    wellFormed(L.parseFragment(b));
    wellFormed(L.parseGraphValue(a, 'graph link', false));
    const p = Transcript.parseProgramInput(a);
    assert.ok(typeof p.value === 'string' && Array.isArray(p.warnings));
    // The link value the page derives is one the page can open.
    const g = L.parseGraphValue(p.value, 'graph link', false);
    if (!g.ok) assert.match(g.error, /this page draws at most/);
    const f = L.findLinks(a);
    assert.ok(Array.isArray(f.links));
  }), { numRuns: RUNS });
});

test('a checked result is described, and replays into a checked verdict', () => {
  fc.assert(fc.property(texts, (a) => {
    const r = Transcript.readPasted(a);
    if (!r.ok) return;
    const d = T.describe(r);
    assert.equal(typeof d.summary, 'string');
    if (d.verdict) assert.equal(typeof d.verdict.text, 'string');
  }), { numRuns: RUNS });
});

test('what formatG prints reads back as a number that prints the same', () => {
  fc.assert(fc.property(fc.double({ noNaN: true, noDefaultInfinity: true }), (x) => {
    const printed = N.formatG(x);
    const read = N.readWholeDouble(printed);
    assert.notEqual(read, null, printed);
    assert.equal(N.formatG(read), printed);
    assert.ok(Object.is(L.parseWeight(printed), read));
  }), { numRuns: RUNS * 3 });
});

// ---- The tree check against a brute-force reference ------------------

// Weights whose sums are exact, with a huge one that swallows a small
// difference when added in floating point with a tolerance.
const WEIGHTS = ['1', '2', '2', '-3', '0', '2.5', '1e+12', '1e+12'];

const smallGraph = fc.integer({ min: 1, max: 6 }).chain((V) => fc.record({
  V: fc.constant(V),
  edges: fc.array(fc.tuple(fc.nat(V - 1), fc.nat(V - 1), fc.constantFrom(...WEIGHTS)),
    { maxLength: 9 }),
  pick: fc.array(fc.nat(12), { maxLength: 7 }),
  useMinimum: fc.boolean(),
}));

function valueOf(V, triples) {
  return V + ',' + triples.map((t) => t.join(',')).join(',');
}

function graphOf(value) {
  const r = L.parseGraphValue(value, 'graph link', false);
  assert.ok(r.ok, r.error);
  return r.graph;
}

// Disjoint sets, with the number of merges made.
function groups(n) {
  const parent = Array.from({ length: n }, (_, i) => i);
  const find = (x) => (parent[x] === x ? x : (parent[x] = find(parent[x])));
  return { find, union: (x, y) => { const a = find(x); const b = find(y); parent[a] = b; return a !== b; } };
}

// The least total of any spanning forest, by trying every subset of edges.
function bruteForce(graph) {
  const es = graph.edges;
  const g = groups(graph.vertexCount);
  let rank = 0;
  for (const e of es) if (g.union(e.a, e.b)) rank++;
  let best = Infinity;
  for (let mask = 0; mask < 1 << es.length; mask++) {
    const h = groups(graph.vertexCount);
    let total = 0;
    let size = 0;
    let forest = true;
    for (let i = 0; i < es.length && forest; i++) {
      if (!(mask & (1 << i))) continue;
      forest = h.union(es[i].a, es[i].b);
      total += es[i].weight;
      size++;
    }
    if (forest && size === rank && total < best) best = total;
  }
  return { rank, best };
}

// A tree edge list is a minimum spanning forest when its edges are distinct
// graph edges, form a forest with as many edges as the graph's rank, and
// weigh the least.
function referenceMinimal(graph, picked) {
  const { rank, best } = bruteForce(graph);
  if (new Set(picked).size !== picked.length) return false;
  const h = groups(graph.vertexCount);
  for (const e of picked) if (!h.union(e.a, e.b)) return false;
  return picked.length === rank && picked.reduce((s, e) => s + e.weight, 0) === best;
}

function assertCertificate(graph, marked, cert) {
  const inTree = new Set(marked.map((e) => e.index));
  const joins = (e, x, y) => (e.a === x && e.b === y) || (e.a === y && e.b === x);
  if (cert.kind === 'cycle') {
    const vs = cert.vertices;
    assert.equal(vs[0], vs[vs.length - 1]);
    cert.edges.forEach((e, i) => {
      assert.ok(inTree.has(e.index));
      assert.ok(joins(e, vs[i], vs[i + 1]), cert.text);
    });
  } else if (cert.kind === 'apart') {
    const part = new Set(cert.vertices);
    assert.notEqual(part.has(cert.edge.a), part.has(cert.edge.b), cert.text);
    for (const e of marked) assert.equal(part.has(e.a), part.has(e.b), cert.text);
  } else {
    assert.equal(cert.kind, 'lighter');
    assert.ok(!inTree.has(cert.edge.index));
    const vs = cert.vertices;
    assert.deepEqual([vs[0], vs[vs.length - 1]], [cert.edge.a, cert.edge.b]);
    cert.edges.forEach((e, i) => {
      assert.ok(inTree.has(e.index));
      assert.ok(joins(e, vs[i], vs[i + 1]), cert.text);
      assert.ok(e.weight <= cert.heaviest.weight);
    });
    assert.ok(cert.edges.includes(cert.heaviest));
    assert.ok(cert.edge.weight < cert.heaviest.weight, cert.text);
  }
}

test('the tree check agrees with a brute-force reference on small graphs', () => {
  let minimal = 0;
  let notMinimal = 0;
  fc.assert(fc.property(smallGraph, ({ V, edges, pick, useMinimum }) => {
    const graph = graphOf(valueOf(V, edges));
    const picked = useMinimum ? T.minimumSpanningForest(graph).edges
      : pick.filter((i) => i < graph.edges.length).map((i) => graph.edges[i]);
    const tree = graphOf(valueOf(V, picked.map((e) => [e.a, e.b, e.label])));
    const check = T.checkTree(graph, tree);
    // Equal weights of one label let a tree edge match another parallel
    // edge than the one picked; the reference takes the same match.
    const marked = check.matches.filter((m) => m !== null);
    const expected = check.matches.every((m) => m !== null) && referenceMinimal(graph, marked);
    assert.equal(check.minimal, expected, check.verdict);
    if (expected) minimal++;
    else notMinimal++;
    if (check.certificate) assertCertificate(graph, marked, check.certificate);
    else if (!expected) assert.ok(check.problems.length > 0);
  }), { numRuns: RUNS });
  assert.ok(minimal > RUNS / 10 && notMinimal > RUNS / 10, minimal + ' minimal, ' + notMinimal + ' not');
});

// ---- The paste box ----------------------------------------------------

// Text a person pastes: line breaks of every kind among a few characters.
const boxPiece = fc.string({ unit: fc.constantFrom('\r', '\n', '\r\n', '1', ' ', 'x'), maxLength: 12 });
const boxEditArb = fc.record({ from: fc.nat(), length: fc.nat(4), pasted: fc.boolean(), text: boxPiece });

test('the box is read as the bytes given to it, whatever the edits', () => {
  const lines = (t) => t.replace(/\r\n?/g, '\n');
  fc.assert(fc.property(fc.array(boxEditArb, { maxLength: 8 }), (edits) => {
    let state = { raw: '', shown: '' };
    let truth = '';
    for (const edit of edits) {
      const shownBefore = state.shown;
      const start = shownBefore.length === 0 ? 0 : edit.from % (shownBefore.length + 1);
      const end = Math.min(shownBefore.length, start + edit.length);
      // Typing gives LF only; a paste brings its text as it came.
      const text = edit.pasted ? edit.text : lines(edit.text).replace(/\r/g, '');
      const shown = shownBefore.slice(0, start) + lines(text) + shownBefore.slice(end);
      const at = (k) => {
        let i = 0;
        for (let j = 0; j < k; j++) i += truth[i] === '\r' && truth[i + 1] === '\n' ? 2 : 1;
        return i;
      };
      const next = truth.slice(0, at(start)) + text + truth.slice(at(end));
      state = PasteBox.boxEdit(state, shown, { text: edit.pasted ? text : null, start, end });
      const read = PasteBox.boxText(state, shown);
      // Never other text than the box shows; the bytes given whenever they
      // are what the box shows (a CR just before a typed LF is not).
      assert.equal(lines(read), shown);
      if (lines(next) === shown) assert.equal(read, next, JSON.stringify(edits));
      truth = read;
    }
  }), { numRuns: RUNS });
});

// A text box as the browser keeps it, under typing, pastes, drops from
// elsewhere, drags of its own text and its own undo and redo, with the
// events the page hears (a paste or drop, then the input); and the bytes
// the same edits would make of a file, which the program reads.
const boxActArb = fc.record({
  kind: fc.constantFrom('type', 'paste', 'paste', 'drop', 'move', 'undo', 'redo'),
  from: fc.nat(), length: fc.nat(4), to: fc.nat(), text: boxPiece });

test('the box is read as the program reads the same bytes, under undo, redo, drops and drags', () => {
  const lines = (t) => t.replace(/\r\n?/g, '\n');
  const graph = (t) => Transcript.parseProgramInput(t).value;
  fc.assert(fc.property(fc.array(boxActArb, { maxLength: 10 }), (acts) => {
    let value = '';
    let truth = '';
    let follow = PasteBox.boxFollow(null, '', null);
    let given = null;
    const undo = [];
    const redo = [];
    // Where the k-th character the box shows begins in the bytes.
    const at = (k) => {
      let i = 0;
      for (let j = 0; j < k; j++) i += truth[i] === '\r' && truth[i + 1] === '\n' ? 2 : 1;
      return i;
    };
    const hear = (type, shown, caret) => {
      follow = PasteBox.boxFollow(follow, shown, { type, given, caret });
      if (type !== 'deleteByDrag') given = null;
      value = shown;
    };
    // What the page keeps of a paste or drop, and of the selection then.
    const before = (data, start, end, selection) => {
      follow = PasteBox.boxFollow(follow, value, null);
      given = { text: data, start, end, from: selection[0], to: selection[1] };
    };
    for (const act of acts) {
      const start = act.from % (value.length + 1);
      const end = Math.min(value.length, start + act.length);
      const text = act.kind === 'type' ? lines(act.text).replace(/\r/g, '') : act.text;
      const was = { value, truth };
      if (act.kind === 'undo' || act.kind === 'redo') {
        const [from, into] = act.kind === 'undo' ? [undo, redo] : [redo, undo];
        if (from.length === 0) continue;
        into.push(was);
        const back = from.pop();
        before(null, start, start, [start, start]);
        hear(act.kind === 'undo' ? 'historyUndo' : 'historyRedo', back.value, 0);
        truth = back.truth;
      } else if (act.kind === 'move') {
        // Its own text [start, end) dragged to `to`, outside it.
        if (end === start) continue;
        const spot = act.to % (value.length + 1);
        if (spot >= start && spot <= end) continue;
        const piece = value.slice(start, end);
        const bytes = truth.slice(at(start), at(end));
        const rest = value.slice(0, start) + value.slice(end);
        const put = spot < start ? spot : spot - piece.length;
        before(piece, null, null, [start, end]);
        hear('deleteByDrag', rest, start);
        hear('insertFromDrop', rest.slice(0, put) + piece + rest.slice(put), put + piece.length);
        const restBytes = truth.slice(0, at(start)) + truth.slice(at(end));
        truth = at(spot) < at(start) ? truth.slice(0, at(spot)) + bytes + restBytes.slice(at(spot))
          : restBytes.slice(0, at(spot) - bytes.length) + bytes + restBytes.slice(at(spot) - bytes.length);
        undo.push(was);
        redo.length = 0;
      } else {
        const shown = value.slice(0, start) + lines(text) + value.slice(act.kind === 'drop' ? start : end);
        const cut = act.kind === 'drop' ? start : end;
        if (act.kind === 'drop') before(text, null, null, [end, end]);
        else before(act.kind === 'paste' ? text : null, start, end, [start, end]);
        hear(act.kind === 'type' ? 'insertText' : act.kind === 'paste' ? 'insertFromPaste' : 'insertFromDrop',
          shown, start + lines(text).length);
        truth = truth.slice(0, at(start)) + text + truth.slice(at(cut));
        undo.push(was);
        redo.length = 0;
      }
      const read = PasteBox.boxText(follow.box, value);
      assert.equal(lines(read), value, 'the page reads what the box shows');
      assert.equal(graph(read), graph(truth), JSON.stringify({ acts, read, truth }));
      // Bytes the box cannot show as they are (a CR just before an LF from
      // the other side of an edit) are followed as the page reads them.
      if (lines(truth) !== value) truth = read;
    }
  }), { numRuns: RUNS });
});

// ---- Addresses with repeated and mixed parts --------------------------

const addressPart = fc.constantFrom('example=sample', 'example=fine-weights', 'example=%zz', 'random=7',
  'random=', 'vertices=5', 'edges=3', 'weights=1..9', 'ties=off', 'input=2%200%201%205%20-1%20-1%20-1',
  'input=%E0', 'u', 'w', 'd', 'graph=2,0,1,5', 'graph=3,', 'practice', 'zoom', 'x=%41', '', 'example=' + 'q'.repeat(5000));

test('an address with repeated or mixed parts opens one graph or says why, briefly', () => {
  const sources = ['example', 'random', 'input', 'graph'];
  fc.assert(fc.property(fc.array(addressPart, { maxLength: 8 }), fc.array(addressPart, { maxLength: 4 }),
    (parts, fragment) => {
      const o = A.open('?' + parts.join('&'), '#' + fragment.join('&'));
      const keys = parts.map((p) => p.split('=')[0] + (p.includes('=') ? '=' : ''));
      const named = sources.filter((k) => keys.includes(k + '='));
      const once = ['example=', 'random=', 'input=', 'vertices=', 'edges=', 'weights=', 'ties='];
      const twice = keys.some((k, i) => once.includes(k) && keys.indexOf(k) !== i);
      const texts = (o.input.error ? [o.input.error] : []).concat(o.input.warnings || []);
      for (const text of texts) {
        assert.ok(!/\bnull\b|\bundefined\b|NaN/.test(text), text);
        assert.ok(text.length < 400, text.slice(0, 100) + '... is ' + text.length + ' characters');
      }
      assert.ok((o.input.warnings || []).length <= 4, o.input.warnings);
      if (twice || named.length > 1) {
        assert.equal(o.input.ok, false);
        assert.match(o.input.error, /twice|more than one graph/);
      }
    }), { numRuns: RUNS });
});

// ---- Exports of extreme values ----------------------------------------

const extremeWeight = fc.oneof(fc.constantFrom(-0, 0, Number.MAX_VALUE, -Number.MAX_VALUE, 5e-324, -5e-324,
  8.98846567431158e307, 1.0000001, 1e-5), fc.double({ noNaN: true, noDefaultInfinity: true }));
const extremeGraph = fc.integer({ min: 0, max: 5 }).chain((V) => fc.record({
  V: fc.constant(V),
  edges: fc.array(fc.tuple(fc.oneof(fc.nat(V + 1), fc.constantFrom(2147483647, 0)), fc.nat(V + 1), extremeWeight),
    { maxLength: 8 }),
  order: fc.array(fc.nat(10), { maxLength: 8 }),
}));

test('every export keeps extreme weights, ids and totals exactly', () => {
  fc.assert(fc.property(extremeGraph, ({ V, edges, order }) => {
    const input = V + ' ' + edges.map(([a, b, w]) => a + ' ' + b + ' ' + (Object.is(w, -0) ? '-0' : String(w)))
      .join(' ') + ' -1 -1 -1';
    const r = Transcript.readPasted(input);
    assert.ok(r.ok, r.error);
    const g = r.graph;
    const all = g.edges.concat(g.skipped).sort((x, y) => x.index - y.index);
    const chosen = Array.from(new Set(order.filter((i) => i < all.length)));
    const positions = Array.from({ length: g.vertexCount }, (_, v) => ({ x: v * 40, y: v % 2 * 30 }));
    const options = { chosen, positions, link: LinkWriter.graphQuery(g) };
    let total = 0;
    for (const i of chosen) total += all[i].weight;

    const doc = JSON.parse(E.toJSON(g, options));
    assert.deepEqual(doc.links.map((l) => [l.source, l.target]), all.map((e) => [e.a, e.b]));
    doc.links.forEach((l, i) => assert.ok(Object.is(l.weight, all[i].weight), input));
    assert.ok(Object.is(Number(doc.graph.treeWeight), total), input);
    assert.equal(doc.graph.treeWeightLabel, N.formatG(total));

    const graphml = E.toGraphML(g, options);
    const weights = [...graphml.matchAll(/<data key="weight">([^<]*)</g)].map((m) => Number(m[1]));
    weights.forEach((w, i) => assert.ok(Object.is(w, all[i].weight), input));
    assert.ok(Object.is(Number(/<data key="treeWeight">([^<]*)</.exec(graphml)[1]), total), input);
    const gexf = E.toGEXF(g, options);
    [...gexf.matchAll(/<edge [^>]*weight="([^"]*)"/g)].forEach((m, i) => assert.ok(Object.is(Number(m[1]), all[i].weight)));

    // Every vertex once, each placed, in a file Graphviz takes.
    const dot = E.toDOT(g, options);
    const ids = [...dot.matchAll(/^ {2}"(-?\d+)" \[label="\1"(, pos="[^"]+")?/gm)];
    const vertices = new Set(all.flatMap((e) => [e.a, e.b]));
    for (let v = 0; v < g.vertexCount; v++) vertices.add(v);
    assert.deepEqual(ids.map((m) => Number(m[1])).sort((x, y) => x - y), [...vertices].sort((x, y) => x - y));
    assert.ok(ids.every((m) => m[2]), dot);
    for (const text of [doc, graphml, gexf, dot].map((t) => (typeof t === 'string' ? t : JSON.stringify(t)))) {
      assert.ok(!/\bnull\b|NaN|\bINF\b/.test(text), input);
    }
  }), { numRuns: RUNS });
});

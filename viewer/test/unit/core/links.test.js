'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const L = require('../../../core/links.js');
const Transcript = require('../../../core/transcript.js');
const LinkWriter = require('../../../core/linkwriter.js');
const PasteBox = require('../../../core/pastebox.js');

const SAMPLE_GRAPH = 'u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const SAMPLE_TREE = '4,2,3,8,0,1,10,3,1,11';

function graphOf(value, directed) {
  const r = L.parseGraphValue(value, 'graph link', !!directed);
  assert.ok(r.ok, r.error);
  return r.graph;
}

function triples(graph) {
  return graph.edges.map((e) => [e.a, e.b, e.label]);
}

test('links in the program\'s layout are read edge by edge', async (t) => {
  const cases = [
    { name: 'sample graph link', query: '?' + SAMPLE_GRAPH, v: 4, directed: false,
      edges: [[3, 1, '11'], [0, 3, '13'], [2, 3, '8'], [1, 2, '12'], [0, 1, '10']] },
    { name: 'without the leading ?', query: 'u&w&graph=' + SAMPLE_TREE, v: 4,
      edges: [[2, 3, '8'], [0, 1, '10'], [3, 1, '11']] },
    { name: 'no edges: trailing comma after V', query: 'u&w&graph=4,', v: 4, edges: [] },
    { name: 'no edges, no comma', query: 'u&w&graph=1', v: 1, edges: [] },
    { name: 'directed flag', query: 'd&w&graph=2,0,1,3', v: 2, directed: true,
      edges: [[0, 1, '3']] },
    // The "+" of an exponent must survive: it is not a form-encoded space.
    { name: 'weights keep their printed text', query: 'u&w&graph=3,0,1,1.23457e+06,1,2,1e-05,0,2,-2.5,2,2,0',
      v: 3, edges: [[0, 1, '1.23457e+06'], [1, 2, '1e-05'], [0, 2, '-2.5'], [2, 2, '0']] },
    { name: 'percent-escapes are decoded', query: 'u&w&graph=2%2C0%2C1%2C1e%2B06', v: 2,
      edges: [[0, 1, '1e+06']] },
    { name: 'parallel edges and a self-loop stay separate', query: 'u&w&graph=2,0,1,5,1,0,7,1,1,2',
      v: 2, edges: [[0, 1, '5'], [1, 0, '7'], [1, 1, '2']] },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const r = L.parseQuery(c.query);
      assert.ok(r.ok, r.error);
      assert.equal(r.graph.vertexCount, c.v);
      assert.equal(r.graph.directed, !!c.directed);
      assert.deepEqual(triples(r.graph), c.edges);
      assert.deepEqual(r.warnings, []);
    });
  }

  await t.test('weights are parsed to their values too', () => {
    const g = L.parseQuery('u&w&graph=3,0,1,1.23457e+06,1,2,1e-05,0,2,-0,1,1,+.5').graph;
    assert.deepEqual(g.edges.map((e) => e.weight), [1234570, 0.00001, -0, 0.5]);
  });
});

test('malformed links are refused with a message that says why', async (t) => {
  const big = 'u&w&graph=2' + ',0,1,1'.repeat(L.MAX_EDGES + 1);
  const cases = [
    ['u&w&graph=4,0,1', '2 numbers are left over'],
    ['u&w&graph=4,0,1,5,2', '1 number is left over'],
    ['u&w&graph=4,0,x,3', 'the vertex id "x" is not a whole number'],
    ['u&w&graph=4,0.5,1,3', 'the vertex id "0.5" is not a whole number'],
    ['u&w&graph=4,0,1,abc', 'the weight "abc" is not a number'],
    ['u&w&graph=4,0,1,nan', 'the weight "nan" is one that kruskal never prints'],
    ['u&w&graph=4,0,1,-inf', 'the weight "-inf" is one that kruskal never prints'],
    ['u&w&graph=4,0,1,1e400', 'the weight "1e400" is beyond the range of a double.'],
    ['u&w&graph=4,0,1,1e', 'the weight "1e" is not a number.'],
    ['u&w&graph=4,0,1, 1', 'the weight " 1" is not a number.'],
    ['u&w&graph=4,0,1,', 'the weight "" is not a number'],
    ['u&w&graph=4,,1,2', 'the vertex id "" is not a whole number'],
    ['u&w&graph=four,', 'vertex count "four" is not a whole number'],
    ['u&w&graph=', 'no vertex count'],
    ['u&w&graph=100000,', 'has 100000 vertices; this page draws at most 1000'],
    [big, 'this page draws at most 5000'],
    ['foo=bar', 'no "graph=" part'],
    ['w&graph=2,0,1,1', 'undirected ("u") or directed ("d")'],
    ['u&d&w&graph=2,0,1,1', 'both "u" (undirected) and "d" (directed)'],
    ['u&graph=2,0,1,1', 'lacks the "w" flag'],
    ['u&w&graph=2,&graph=2,', '"graph=" twice'],
    ['u&w&graph=2,0,1,%E0%A4%A', 'broken %-escape'],
    // The program reads ids and the count as 32-bit ints: beyond them, a
    // link is none that it printed, and an id would turn into another.
    ['u&w&graph=2,0,9007199254740993,1', 'the vertex id "9007199254740993" is beyond the 32-bit range'],
    ['u&w&graph=2,' + '9'.repeat(400) + ',0,1', 'the vertex id "' + '9'.repeat(40) + '\u2026" is beyond the 32-bit range'],
    ['u&w&graph=2,2147483648,0,1', 'is beyond the 32-bit range of the program\u2019s integers, so kruskal never prints it.'],
    ['u&w&graph=2,0,-2147483649,1', 'the vertex id "-2147483649" is beyond'],
    ['u&w&graph=-99999999999,', 'vertex count "-99999999999" is beyond the 32-bit range'],
  ];
  for (const [query, expected] of cases) {
    await t.test(query.length > 60 ? query.slice(0, 60) + '...' : query, () => {
      const r = L.parseQuery(query);
      assert.equal(r.ok, false);
      assert.ok(r.error.includes(expected), r.error);
    });
  }

  await t.test('an empty query is no error, just nothing to draw', () => {
    const r = L.parseQuery('?');
    assert.equal(r.ok, false);
    assert.equal(r.empty, true);
    assert.equal(r.error, null);
  });

  await t.test('markup in a link comes back as plain text in the message', () => {
    const r = L.parseQuery('u&w&graph=%3Cb%3Ehi%3C/b%3E,');
    assert.ok(r.error.includes('"<b>hi</b>"'), r.error);
  });
});

test('a count below 1 gives a graph with no vertex, explained', async (t) => {
  const cases = [
    ['u&w&graph=0,', 'has a vertex count of 0, below 1: the program builds a graph with no ' +
      'vertex and no edge, and its tree is empty.'],
    ['u&w&graph=-3,2,2,1', 'has a vertex count of -3, below 1: the program builds a graph with ' +
      'no vertex, so its one edge names a vertex outside the graph and is left out, and its ' +
      'tree is empty.'],
    ['u&w&graph=-2147483648,0,1,5,1,2,3', 'each of its 2 edges names vertices outside the graph'],
  ];
  for (const [query, warning] of cases) {
    await t.test(query, () => {
      const r = L.parseQuery(query);
      assert.ok(r.ok, r.error);
      assert.equal(r.graph.vertexCount, 0);
      assert.deepEqual(r.graph.edges, []);
      assert.equal(r.graph.value, query.slice('u&w&graph='.length));
      assert.deepEqual(r.warnings.length, 1);
      assert.ok(r.warnings[0].includes(warning), r.warnings[0]);
    });
  }
});

test('ids outside 0..V-1 are left out with a warning', () => {
  // What kruskal prints after "4 0 6" and "0 -1 ..." cannot happen (a
  // negative id ends input), but a hand-made link can hold one.
  const r = L.parseQuery('u&w&graph=4,4,0,6,0,1,10,2,-1,3');
  assert.ok(r.ok);
  assert.deepEqual(triples(r.graph), [[0, 1, '10']]);
  assert.deepEqual(r.graph.skipped.map((e) => e.index), [0, 2]);
  assert.equal(r.warnings.length, 2);
  assert.match(r.warnings[0], /Edge 1 .*\(4,0,6\) names vertex 4, outside 0\.\.3/);
  assert.match(r.warnings[1], /names vertex -1/);
});

test('unknown parts of the address are ignored with a warning', () => {
  const r = L.readLink('?u&w&x=1&graph=2,0,1,1', '#tree=2,0,1,1&zoom');
  assert.ok(r.ok);
  assert.equal(r.warnings.length, 2);
  assert.match(r.warnings[0], /unknown part "x=1"/);
  assert.match(r.warnings[1], /fragment has an unknown part "zoom"/);
});

test('many unknown parts make one warning that names the first few', () => {
  const many = Array.from({ length: 65536 }, (_, i) => 'p' + i).join('&');
  const cases = [
    ['?u&w&a&b=%41&graph=2,0,1,1', '', ['The graph link has 2 unknown parts, which are ignored: "a" and "b=A".']],
    ['?u&w&graph=2,0,1,1&' + many, '#' + many, [
      'The graph link has 65536 unknown parts, which are ignored: "p0", "p1", "p2", "p3", "p4" and 65531 more.',
      'The address\'s fragment has 65536 unknown parts, which are ignored: "p0", "p1", "p2", "p3", "p4" and 65531 more.']],
    // One 512 KB part, cut short in the warning.
    ['?u&w&graph=2,0,1,1', '#' + 'z'.repeat(512 * 1024),
      ['The address\'s fragment has an unknown part "' + 'z'.repeat(40) + '\u2026", which is ignored.']],
  ];
  for (const [search, hash, warnings] of cases) {
    const r = L.readLink(search, hash);
    assert.ok(r.ok, r.error);
    assert.deepEqual(r.warnings, warnings);
  }
});

test('a fragment names its tree and its step once', () => {
  for (const hash of ['#tree=2,0,1,1&tree=2,', '#step=1&step=2', '#tree=2,&step=1&step=1']) {
    const r = L.readLink('?u&w&graph=2,0,1,1', hash);
    assert.equal(r.ok, false, hash);
    assert.match(r.error, /^The address's fragment has "(tree|step)=" twice: give it once\.$/, hash);
  }
});

test('the page address gives the graph and the tree', async (t) => {
  await t.test('query and #tree= fragment', () => {
    const r = L.readLink('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE);
    assert.ok(r.ok);
    assert.equal(r.graph.edges.length, 5);
    assert.deepEqual(triples(r.tree), [[2, 3, '8'], [0, 1, '10'], [3, 1, '11']]);
  });
  await t.test('query alone: no tree', () => {
    const r = L.readLink('?' + SAMPLE_GRAPH, '');
    assert.ok(r.ok);
    assert.equal(r.tree, null);
  });
  await t.test('fragment alone is drawn as the graph', () => {
    const r = L.readLink('', '#tree=' + SAMPLE_TREE);
    assert.ok(r.ok);
    assert.equal(r.tree, null);
    assert.equal(r.graph.edges.length, 3);
  });
  await t.test('nothing at all', () => {
    const r = L.readLink('', '');
    assert.equal(r.ok, false);
    assert.equal(r.empty, true);
  });
  await t.test('a bad tree spoils the whole view', () => {
    const r = L.readLink('?' + SAMPLE_GRAPH, '#tree=4,0,1');
    assert.equal(r.ok, false);
    assert.match(r.error, /tree link lists 2 numbers/);
  });
});

const TRANSCRIPT = `main(): Building MST from graph with edges:
printAllEdges():
(3,1:11)
(0,3:13)
(2,3:8)
(1,2:12)
(0,1:10)

https://viewer.invalid/index.html?${SAMPLE_GRAPH}

UnionFind: created with 4 elements
MST building priority queue
(3,1:11)

MST Edge list is: 
(2,3:8)
(0,1:10)
(3,1:11)
Total weight = 29
https://viewer.invalid/index.html?u&w&graph=${SAMPLE_TREE}
`;

test('pasted text: the links are found in it', async (t) => {
  await t.test('a whole transcript gives graph, tree and printed total', () => {
    const r = Transcript.readPasted(TRANSCRIPT);
    assert.ok(r.ok, r.error);
    assert.equal(r.graph.edges.length, 5);
    assert.equal(r.tree.edges.length, 3);
    assert.equal(r.printedTotal, '29');
    assert.deepEqual(r.warnings, []);
  });
  await t.test('one page address carrying its own #tree=', () => {
    const r = Transcript.readPasted('see file:///x/index.html?' + SAMPLE_GRAPH + '#tree=' + SAMPLE_TREE + ' there');
    assert.ok(r.ok, r.error);
    assert.equal(r.tree.edges.length, 3);
  });
  await t.test('a bare query with no address in front', () => {
    const r = Transcript.readPasted('  ' + SAMPLE_GRAPH + '\n');
    assert.ok(r.ok, r.error);
    assert.equal(r.tree, null);
  });
  await t.test('three links: the first two are used, with a note', () => {
    const r = Transcript.readPasted(TRANSCRIPT + '\n?u&w&graph=1,\n');
    assert.ok(r.ok);
    assert.equal(r.tree.edges.length, 3);
    assert.match(r.warnings[0], /holds 3 links; the first two are drawn/);
  });
  await t.test('no link at all: read as the program\'s input, markup as text', () => {
    const r = Transcript.readPasted('Total weight = 29\n<script>x</script>');
    assert.ok(r.ok, r.error);
    assert.equal(r.fromInput, true);
    assert.equal(r.graph.value, '0,');
    assert.match(r.warnings[0], /^Line 1: the vertex count "Total" is not a whole number/);
    assert.ok(r.warnings.some((w) => w.includes('"<script>x</script>" is not an integer')));
  });
  await t.test('a bad tree link in the text is reported as the tree\'s', () => {
    const r = Transcript.readPasted(TRANSCRIPT.replace(SAMPLE_TREE, '4,2,3'));
    assert.equal(r.ok, false);
    assert.match(r.error, /^The tree link lists 2 numbers/);
  });
});

// Read in parts, each cut of the text gives what the whole gives.
test('pasted text read in parts: every cut finds what the whole text holds', async (t) => {
  const cut = (text, at, options) => {
    const s = Transcript.scan(options);
    s.push(text.slice(0, at));
    s.push('');
    s.push(text.slice(at));
    return s.end();
  };
  const cases = [
    { name: 'a transcript', text: TRANSCRIPT, links: 2, total: '29',
      head: TRANSCRIPT.slice(0, TRANSCRIPT.indexOf('graph=')) },
    // \s splits words at these as well; a link may end the text.
    { name: 'unusual white space between the words',
      text: 'x\u00a0' + SAMPLE_GRAPH + '\u2028Total weight =\u3000 \ufeffTotal weight = 7\u2029?u&w&graph=' +
        SAMPLE_TREE, links: 2, total: '7', head: 'x\u00a0u&w&' },
    { name: 'the banner after a link ends nothing', text: 'a ?' + SAMPLE_GRAPH + ' Edge Weighted Graphs',
      links: 1, total: null, head: 'a ?u&w&' },
    { name: 'the input ahead of the banner', text: '4 0 1 10 -1 -1 -1\nEdge Weighted Graphs\n' + TRANSCRIPT,
      links: 2, total: '29', head: '4 0 1 10 -1 -1 -1\n' },
    { name: 'no link: the whole text, to be read as input', text: '2 0 1 5 -1 -1 -1', links: 0,
      total: null, head: null, whole: true },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      for (let at = 0; at <= c.text.length; at++) {
        const r = cut(c.text, at);
        assert.equal(r.links.length, c.links, 'cut at ' + at);
        assert.deepEqual(r.links, L.findLinks(c.text).links, 'cut at ' + at);
        assert.equal(r.printedTotal, c.total, 'cut at ' + at);
        assert.equal(r.head, c.head, 'cut at ' + at);
        assert.equal(r.text, c.whole ? c.text : null, 'cut at ' + at);
        assert.equal(r.length, c.text.length);
      }
    });
  }
  await t.test('a text longer than kept, with no link, is not kept', () => {
    const r = cut('2 0 1 5 0 1 6 -1 -1 -1', 6, { keep: 4 });
    assert.equal(r.text, null);
    assert.match(Transcript.readScanned(r).error, /^No viewer link found/);
  });
});


test('the program\'s own input is read as the program reads it', async (t) => {
  // Each row: the input, the graph link's value the program prints, its
  // count of retry messages, and the notes the page gives (in order, each
  // matched by a pattern).
  const RETRY_INT = 'the program prints "That\'s not an integer - please try again:"';
  const cases = [
    ['the sample: the link lists the newest edge first',
      '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1', '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10', 0, []],
    ['any white space; numbers written as the program prints them',
      '3\n0 1 1234567\t1 2 0.00001\r\n +2 0 -2.50 -1 -1 -1\n', '3,2,0,-2.5,1,2,1e-05,0,1,1.23457e+06', 0, []],
    ['repeated pairs, self-loops and ids out of range are all kept',
      '3 0 1 5 1 0 7 2 2 1 0 3 6 -1 -1 -1', '3,0,3,6,2,2,1,1,0,7,0,1,5', 0, []],
    ['either id negative ends the input; what follows is never read',
      '3 0 1 5 2 -2 0 1 2 9', '3,0,1,5', 0,
      [/^Line 1: the triple 2 -2 0 \(a negative id\) ends the input, so "1 2 9" is never read\.$/]],
    ['the ending triple needs its weight: junk there is asked again',
      '3 0 1 5 -1 -1\njunk\n-1\n', '3,0,1,5', 1,
      [/^Line 2: "junk" is not a number \(the weight of edge 2\): the program prints "That's not a float - please try again:", throws away "junk", the rest of the line, and reads again\.$/]],
    ['empty input keeps the count of 5', '', '5,', 0,
      [/^The input is empty: the program keeps its vertex count of 5 and reads no edge\.$/]],
    ['white space only', ' \n\t', '5,', 0, [/^The input holds only white space/]],
    ['no edges', '4 -1 -1 -1', '4,', 0, []],
    ['a count that is not a number gives 0, and the first edge read asks again',
      'x 0 1 1\n0 1 2 -1 -1 -1', '0,0,1,2', 1,
      [/^Line 1: the vertex count "x" is not a whole number: the program takes 0\.$/,
        /^Line 1: the vertex count "x" could not be read, so the program’s first read of an edge finds the input failed: the program prints "That's not an integer - please try again:", throws away "x 0 1 1", the rest of the line, and reads again\.$/]],
    ['a count beyond 32 bits gives the nearer limit', '-99999999999 7\n-1 -1 -1\n',
      '-2147483648,', 1, [/beyond the 32-bit range: the program takes -2147483648\.$/,
        /throws away " 7", the rest of the line, and reads again/]],
    ['3-1 is two numbers', '3 0 3-1 2 -1 -1 -1', '3,0,3,-1', 0,
      [/^Line 1: the program reads the id 3 from "3-1" and leaves "-1" for its next read: a number ends at the first character that cannot continue it\.$/,
        /^Line 1: the triple 2 -1 -1 \(a negative id\) ends the input, so "-1" is never read\.$/]],
    ['2.5-3 is two numbers too', '3 0 1 2.5-3 1 4 -1 -1 -1', '3,0,1,2.5', 0,
      [/the weight 2\.5 from "2\.5-3" and leaves "-3"/,
        /the triple -3 1 4 \(a negative id\) ends the input, so "-1 -1 -1" is never read/]],
    ['-2147483648 is an id like any other', '3 0 -2147483648 1 -1', '3,', 0,
      [/the triple 0 -2147483648 1 \(a negative id\) ends the input, so "-1" is never read/]],
    ['2147483648 is beyond the range, and asked again', '3 0 2147483648 1\n0 1 2 -1 -1 -1',
      '3,0,0,1', 1, [/"2147483648" is beyond the 32-bit range of an integer \(the second vertex id of edge 1\).*throws away " 1", the rest of the line, and reads again/,
        /the triple 2 -1 -1 .* "-1" is never read/]],
    ['1.5 as the second id gives the id 1 and the weight .5', '4 0 1.5 2 3 -1 -1 -1 -1',
      '4,2,3,-1,0,1,0.5', 0, [/the id 1 from "1\.5" and leaves "\.5"/]],
    ['1.5 as the first id: the second id fails on .5', '4\n1.5 2 3\n0 1 5\n-1 -1 -1\n',
      '4,1,0,1', 1, [/the id 1 from "1\.5"/,
        new RegExp('^Line 2: "\\.5" is not an integer \\(the second vertex id of edge 1\\): ' + RETRY_INT.replace(/[()]/g, '\\$&') + ', throws away "\\.5 2 3"'),
        /^Line 4: the triple 5 -1 -1 .* so "-1" is never read\.$/]],
    ['a no-break space is no white space to the program', '3 0\u00a01 5 -1 -1 -1', '3,', 1,
      [/the id 0 from "0\\u00a01"/, /"\\u00a01" is not an integer .* and finds the end of the input\.$/,
        /^The input ends inside a triple: the last number read, 0, is never filed\.$/,
        /^The input has no ending triple/]],
    ['a bad last token with no newline: no retry when it fails at the very end',
      '3 0 1 5 0 2 1e', '3,0,1,5', 0,
      [/^Line 1: "1e" at the very end of the input cannot be read as the weight/,
        /the last numbers read, 0 2, are never filed/, /no ending triple/]],
    ['a bad token before the end is asked again, and then the input ends', '3 0 1 5 x', '3,0,1,5', 1,
      [/"x" is not an integer \(the first vertex id of edge 2\).* and finds the end of the input\.$/,
        /no ending triple/]],
    ['9 04 9 2.5 2 1.5 at the end', '9 04 9 2.5 2 1.5', '9,2,1,0.5,4,9,2.5', 0,
      [/the id 1 from "1\.5"/, /no ending triple/]],
    ['weights as read: exponents, a sign, overflow asked again', '2 0 1 +1E+2 0 1 1e400\n1e-400 -1 -1 -1',
      '2,0,1,0,0,1,100', 1, [/"1e400" is beyond the range of a double \(the weight of edge 2\)/]],
  ];
  for (const [name, input, value, retries, notes] of cases) {
    await t.test(name, () => {
      const r = Transcript.parseProgramInput(input);
      assert.equal(r.value, value);
      assert.equal(r.retries, retries);
      assert.equal(r.warnings.length, notes.length, r.warnings.join('\n'));
      notes.forEach((re, i) => assert.match(r.warnings[i], re));
    });
  }

  await t.test('a flood of bad tokens gives a bounded list of notes', () => {
    const r = Transcript.parseProgramInput('3\n' + 'x\n'.repeat(500) + '0 1 2 -1 -1 -1');
    assert.equal(r.retries, 500);
    assert.equal(r.value, '3,0,1,2');
    assert.match(r.warnings[r.warnings.length - 1], /^… and 460 more notes of this kind \(500 retry messages in all\)\.$/);
  });

  await t.test('line numbers take one pass over the text, however long a line is', () => {
    // Counts the characters that the searches for a newline pass over.
    const text = '1000 ' + '3 7 12.5 '.repeat(2000) + '\n0 1 2\nx\n-1 -1 -1';
    const indexOf = String.prototype.indexOf;
    let scanned = 0;
    String.prototype.indexOf = function (needle, from) {
      const at = indexOf.call(this, needle, from);
      if (needle === '\n') scanned += (at < 0 ? this.length : at) - (from || 0);
      return at;
    };
    let r;
    try {
      r = Transcript.parseProgramInput(text);
    } finally {
      String.prototype.indexOf = indexOf;
    }
    assert.ok(scanned <= 2 * text.length, scanned + ' characters scanned in a text of ' + text.length);
    assert.deepEqual([r.triples[0].line, r.triples[1999].line, r.triples[2000].line], [1, 1, 2]);
    assert.match(r.warnings[0], /^Line 3: "x" is not an integer/);
  });

  await t.test('pasted input becomes the graph, with the exact weights; pasted output still wins', () => {
    const r = Transcript.readPasted('4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1\n');
    assert.ok(r.ok, r.error);
    assert.equal(r.fromInput, true);
    assert.equal(LinkWriter.graphQuery(r.graph), SAMPLE_GRAPH);
    assert.equal(r.tree, null);
    const exact = Transcript.readPasted('3 0 1 1.0000002 1 2 1.0000001 -1 -1 -1').graph;
    assert.deepEqual(exact.edges.map((e) => [e.label, e.weight]),
      [['1', 1.0000001], ['1', 1.0000002]]);
    // A transcript opens with the sample input in its greeting.
    assert.equal(Transcript.readPasted('Test with : 4 0 1 10 -1 -1 -1\n' + TRANSCRIPT).fromInput, undefined);
  });

  await t.test('pasted input names out-of-range edges by their line', () => {
    const r = Transcript.readPasted('2\n0 1 1\n1 5 2\n-1 -1 -1');
    assert.deepEqual(r.warnings, ['The edge typed on line 3 (1 5 2) names vertex 5, outside 0..1: it is left out.']);
  });
});

test('"copy as input" gives the line that prints the same graph link', async (t) => {
  const cases = [
    ['u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10', '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1', 0],
    ['u&w&graph=3,0,3,6,2,2,1,1,0,7,0,1,1.23457e+06', '3 0 1 1.23457e+06 1 0 7 2 2 1 0 3 6 -1 -1 -1', 0],
    ['u&w&graph=4,', '4 -1 -1 -1', 0],
    // A hand-made link may hold a negative id, which cannot be typed.
    ['u&w&graph=3,2,-1,3,0,1,1', '3 0 1 1 -1 -1 -1', 1],
  ];
  for (const [query, line, leftOut] of cases) {
    await t.test(query, () => {
      const p = Transcript.toProgramInput(L.parseQuery(query).graph);
      assert.equal(p.line, line);
      assert.equal(p.leftOut, leftOut);
      if (leftOut === 0) assert.equal('u&w&graph=' + Transcript.parseProgramInput(p.line).value, query);
    });
  }
});

test('"copy as input" of pasted input keeps the exact weights', () => {
  const input = '3 0 1 1.0000002 1 2 1.0000001 2 0 -0 0 2 1e21 -1 -1 -1';
  const r = Transcript.readPasted(input);
  const line = Transcript.toProgramInput(r.graph).line;
  assert.equal(line, '3 0 1 1.0000002 1 2 1.0000001 2 0 -0 0 2 1e+21 -1 -1 -1');
  assert.deepEqual(Transcript.readPasted(line).graph.edges.map((e) => e.weight),
    r.graph.edges.map((e) => e.weight));
});

test('the step in the fragment', async (t) => {
  await t.test('read beside the tree, or alone', () => {
    assert.equal(L.readLink('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE + '&step=2').step, 2);
    assert.equal(L.readLink('?' + SAMPLE_GRAPH, '#step=7').step, 7);
    assert.equal(L.readLink('?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE).step, null);
    assert.equal(Transcript.readPasted('x/index.html?' + SAMPLE_GRAPH + '#step=4').step, 4);
  });
  await t.test('a step that is not a count is ignored with a warning', () => {
    const r = L.readLink('?' + SAMPLE_GRAPH, '#step=-1');
    assert.equal(r.step, null);
    assert.match(r.warnings[0], /unknown part "step=-1"/);
  });
});

test('the box\'s text is followed edit by edit, with the carriage returns it was given', () => {
  // Each row: the edits in turn, as [what the box then shows, what was
  // pasted or dropped: [text, start, end] of the selection it replaced,
  // or nothing when typed], and the text the page reads.
  const cases = [
    ['a paste with lone CRs', [['3\n0 x 5\n-1', ['3\r0 x 5\r-1', 0, 0]]], '3\r0 x 5\r-1'],
    ['CR LF and lone CR mixed', [['a\nb\nc', ['a\r\nb\rc', 0, 0]]], 'a\r\nb\rc'],
    ['typing before and after a paste keeps it', [['3 ', null], ['3 0\n1', ['0\r1', 2, 2]], ['3 0\n1 2', null],
      ['x3 0\n1 2', null]], 'x3 0\r1 2'],
    ['a paste into the middle', [['1\n2', ['1\r2', 0, 0]], ['1\n9\n2', ['\n9', 1, 1]]], '1\n9\r2'],
    ['a paste over a selection', [['1\n2\n3', ['1\r2\r3', 0, 0]], ['1\nx\ny\n3', ['x\ry', 2, 3]]], '1\rx\ry\r3'],
    ['deleting across a CR', [['1\n2\n3', ['1\r2\r3', 0, 0]], ['1\n3', null]], '1\r3'],
    // Enter right after a lone CR would make it a CR LF: the box's own text wins.
    ['a line feed typed after a lone CR', [['1\n2', ['1\r2', 0, 0]], ['1\n\n2', null]], '1\n\n2'],
    ['a paste that the box changed otherwise', [['1 2', ['1\r2', 0, 0]]], '1 2'],
    ['nothing given: the box\'s text', [['1\n2', null]], '1\n2'],
  ];
  for (const [name, edits, want] of cases) {
    let state = { raw: '', shown: '' };
    for (const [shown, g] of edits) state = PasteBox.boxEdit(state, shown, g && { text: g[0], start: g[1], end: g[2] });
    assert.equal(PasteBox.boxText(state, edits[edits.length - 1][0]), want, name);
  }
  // The page set the box's text itself: what it shows is read.
  const pasted = PasteBox.boxEdit({ raw: '', shown: '' }, '1\n2', { text: '1\r2', start: 0, end: 0 });
  assert.equal(PasteBox.boxText(pasted, '5 -1 -1 -1'), '5 -1 -1 -1');
  assert.equal(PasteBox.boxText(null, 'a\nb'), 'a\nb');
});

test('the box keeps every CR it can: next to a typed or pasted line feed, after a drop, an undo or a drag', () => {
  // Each row: the box's edits in turn, as boxFollow hears them ([what the
  // box then shows, the input's type, what was given, the caret after]),
  // and the text the page then reads.
  const paste = (text, start, end) => ({ text, start, end, from: start, to: end });
  const cases = [
    // Enter after a lone CR: that CR would join the LF, so it becomes one; the others stay.
    ['Enter after a lone CR', [['1\n2\n3', 'insertFromPaste', paste('1\r2\r3', 0, 0)],
      ['1\n\n2\n3', 'insertLineBreak', paste(null, 2, 2)]], '1\n\n2\r3'],
    ['Enter before a lone CR', [['1\n2\n3', 'insertFromPaste', paste('1\r2\r3', 0, 0)],
      ['1\n\n2\n3', 'insertLineBreak', paste(null, 1, 1)]], '1\n\r2\r3'],
    ['a paste ending in CR before an LF', [['1\n2\n3', 'insertFromPaste', paste('1\r2\n3', 0, 0)],
      ['1\n2x\n\n3', 'insertFromPaste', paste('x\r', 3, 3)]], '1\r2x\n\n3'],
    ['deleting what stood between a CR and an LF', [['1\nx\n2', 'insertFromPaste', paste('1\rx\n2', 0, 0)],
      ['1\n\n2', 'deleteContentBackward', paste(null, 2, 3)]], '1\n\n2'],
    // A drop puts its text just before the caret it leaves.
    ['a drop', [['1', 'insertText', paste(null, 0, 0)],
      ['1\n1', 'insertFromDrop', { text: '1\r', start: null, end: null, from: 1, to: 1 }, 2]], '1\r1'],
    // The box's undo brings back the LF form of what was pasted.
    ['an undo', [['1\n2', 'insertFromPaste', paste('1\r2', 0, 0)], ['y', 'insertText', paste(null, 0, 3)],
      ['1\n2', 'historyUndo', null], ['y', 'historyRedo', null], ['1\n2', 'historyUndo', null]], '1\r2'],
    // A CR pasted over an LF shows the same: its undo takes the CR back
    // all the same, and its redo puts it in again.
    ['an undo of a CR pasted over an LF', [['1\n2', 'insertText', paste(null, 0, 0)],
      ['1\n2', 'insertFromPaste', paste('\r', 1, 2)], ['1\n2', 'historyUndo', null]], '1\n2'],
    ['its redo', [['1\n2', 'insertText', paste(null, 0, 0)], ['1\n2', 'insertFromPaste', paste('\r', 1, 2)],
      ['1\n2', 'historyUndo', null], ['1\n2', 'historyRedo', null]], '1\r2'],
    // Its own text dragged elsewhere in it keeps its CRs.
    ['a drag within the box', [['a\nb c', 'insertFromPaste', paste('a\rb c', 0, 0)],
      ['c', 'deleteByDrag', { text: 'a\nb ', start: null, end: null, from: 0, to: 4 }],
      ['ca\nb ', 'insertFromDrop', { text: 'a\nb ', start: null, end: null, from: 0, to: 4 }, 5]], 'ca\rb '],
  ];
  for (const [name, edits, want] of cases) {
    let f = PasteBox.boxFollow(null, '', null);
    for (const [shown, type, given, caret] of edits) f = PasteBox.boxFollow(f, shown, { type, given, caret });
    assert.equal(PasteBox.boxText(f.box, edits[edits.length - 1][0]), want, name);
  }
});

test('a lone CR is explained where the program throws a line away', () => {
  assert.match(Transcript.parseProgramInput('3\r0 x 5\r0 1 7\r-1 -1 -1').warnings[0],
    /^Line 1 holds a carriage return with no line feed after it: a text box shows a new line there/);
  assert.deepEqual(Transcript.parseProgramInput('3\r0 1 5\r-1 -1 -1').warnings, []);
  assert.ok(!Transcript.parseProgramInput('3\r\n0 x 5\r\n-1 -1 -1').warnings.some((w) => /carriage/.test(w)));
});

test('the link writer writes what the reader reads back, escaping only what would break an address', () => {
  for (const [query, hash] of [
    ['?' + SAMPLE_GRAPH, '#tree=' + SAMPLE_TREE],
    ['?d&w&graph=3,2,1,-1.5e-07,0,2,1e+300', '#tree=3,2,1,-1.5e-07'],
    ['?u&w&graph=2,0,1,1e-05,1,1,0', '']
  ]) {
    const r = L.readLink(query, hash);
    assert.ok(r.ok, r.error);
    assert.equal('?' + LinkWriter.graphQuery(r.graph), query);
    if (r.tree) assert.equal('#' + LinkWriter.treeFragment(r.tree), hash);
  }
  // What the program prints goes as it is; anything else that would end a
  // part of the address, or could not stand in one, is escaped.
  assert.equal(LinkWriter.encodeValue('4,0,1,-2.5e+06'), '4,0,1,-2.5e+06');
  assert.equal(LinkWriter.encodeValue('2,0&1#x y%'), '2,0%261%23x%20y%25');
  assert.equal(LinkWriter.graphQuery({ directed: false, value: '2,0,1,1&step=3' }), 'u&w&graph=2,0,1,1%26step%3D3');
});

test('the paste box\'s words on a long text, and its text set by the page', () => {
  const R = PasteBox.reading;
  const cases = [
    [R.part(0, 999499), '0 kB of 999 kB read'],
    [R.part(1048576, 10723132), '1.0 MB of 10.7 MB read'],
    [R.start('the pasted text', 2.5e9), 'Reading the pasted text (2.50 GB) in parts: it is too long for the box, ' +
      'so only its links and its total are kept.'],
    [R.done('the file \u201cx\u201d', 3e5, 1), 'Read the file \u201cx\u201d (300 kB): its link and its total are in ' +
      'the box, and they are drawn. The rest of it, the program\u2019s echoes of its lists, is not needed.'],
    [R.noLink('the dropped text', 4e5), 'The dropped text (400 kB) holds no viewer link, so it is read as the ' +
      'program\u2019s input: it is in the box, and Draw reads it.'],
    [R.tooLarge('the file \u201cy\u201d', 6e8, 1), 'The file \u201cy\u201d is 600.0 MB, more than a browser holds ' +
      'as one text (536.9 MB). It was read in parts, and its link is below: open it, or press Draw, which draws ' +
      'from what the box now holds.'],
    [R.tooLarge('the file \u201cy\u201d', 6e8, 0), 'The file \u201cy\u201d is 600.0 MB, more than a browser holds ' +
      'as one text (536.9 MB). It was read in parts, and it holds no viewer link.'],
  ];
  for (const [got, want] of cases) assert.equal(got, want);
  // Set by the page, the box keeps the text's carriage returns while it shows their line feeds.
  const f = PasteBox.boxSet(PasteBox.boxFollow(null, '', null), 'a\r\nb\rc', 'a\nb\nc');
  assert.equal(PasteBox.boxText(f.box, 'a\nb\nc'), 'a\r\nb\rc');
  assert.equal(PasteBox.boxSet(f, 'a\rb', 'other').box.raw, 'other');
});

'use strict';
// The page's reader of pasted program input against the real program: on
// random inputs built character by character, the graph link the page
// derives must be the program's, the replay's chosen edges must be the
// program's "MST Edge list is:" lines in order, its total the program's
// total, and the page must count the program's retry messages. Runs the
// program named by KRUSKAL.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const os = require('node:os');
const Transcript = require('../../core/transcript.js');
const LinkWriter = require('../../core/linkwriter.js');
const R = require('../../core/replay.js');
const Text = require('../../core/text.js');
const N = require('../../core/numbers.js');

const PROGRAM = process.env.KRUSKAL;
const CASES = 6000;

// mulberry32: a fixed seed gives the same inputs on every run.
function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6D2B79F5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Vertex counts: mostly small graphs, and every kind of count the program
// can be given. A count beyond 32 bits on the positive side would make the
// program build a graph of two billion vertices, so only the negative one is
// typed; the plain 2147483648 is typed as an id instead.
const COUNTS = ['1', '2', '3', '4', '5', '6', '8', '12', '0', '-3', '-1', '007', '+4', '4.5', '3-1',
  '-99999999999', '-2147483648', 'x', '12abc', '0x1A', '1e3', '\u00a04', '1001', '', '-'];
// Weights that tie, that differ only past the sixth digit, and the forms a
// person types.
const WEIGHTS = ['1', '2', '2', '0', '-0', '1.5', '-2.5', '10', '1.0000001', '1.0000002',
  '1.00000015', '.5', '5.', '1e-5', '2.5E+3', '1e+12', '-1e-400', '4e-320', '007', '+3',
  '1.79769e308', '123456789', '0.000123456789'];
// Tokens the readers split, refuse or take to their limits.
const ODD = ['3-1', '2.5-3', '1.5', '-2147483648', '2147483648', '2147483647', '99999999999',
  'x', '12abc', '0x1A', '1e', '1e+', '-', '+', '.', '+.e', '1e400', '-1e400', 'nan', 'inf',
  '\u00a0', '\u00a05', '\u00e9', '\u2003', '\ufeff1', '--1', '1..5', '1e5e6', '0' + '0'.repeat(40) + '3',
  '1' + '0'.repeat(320), '0.' + '0'.repeat(330) + '5', '9007199254740993'];
const SPACES = [' ', ' ', ' ', '  ', '\t', '\n', '\n', '\r\n', '\v', '\f', '\u00a0', ' \n '];
const ENDINGS = ['-1 -1 -1', '-1 5 0', '3 -2 0', '-1 -1', '-1 -1 x', '-1', '-1 -1 -1 junk',
  '-1 -1 -1\n4 0 1 2', '-1 -1\nx\n7', ''];

function randomInput(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const int = (n) => Math.floor(random() * n);
  if (random() < 0.01) return pick(['', '', ' ', '\n', '\t\r\n']);
  const count = pick(COUNTS);
  const V = Math.max(1, Math.min(14, parseInt(count.replace(/^\D+/, ''), 10) || 3));
  const words = [count];
  const triples = int(random() < 0.8 ? 8 : 40);
  for (let i = 0; i < triples; i++) {
    for (let k = 0; k < 3; k++) {
      const r = random();
      if (r < 0.12) words.push(pick(ODD));
      else if (k < 2) words.push(String(random() < 0.9 ? int(V) : V + int(3)));
      else words.push(pick(WEIGHTS));
    }
  }
  if (random() < 0.85) words.push(...pick(ENDINGS).split(' '));
  let text = '';
  for (let i = 0; i < words.length; i++) {
    if (i > 0) text += random() < 0.1 ? '' : pick(SPACES);
    text += words[i];
  }
  if (random() < 0.6) text += random() < 0.8 ? '\n' : pick(SPACES);
  if (random() < 0.05) text = pick(SPACES) + text;
  return text;
}

function runProgram(input) {
  return new Promise((resolve, reject) => {
    const child = spawn(PROGRAM, [], { stdio: ['pipe', 'pipe', 'pipe'] });
    const out = [];
    child.stdout.on('data', (d) => out.push(d));
    child.on('error', reject);
    child.on('close', (code) => resolve({ code, stdout: Buffer.concat(out).toString('latin1') }));
    child.stdin.on('error', () => {});
    child.stdin.end(Buffer.from(input, 'utf8'));
  });
}

// What the program printed: its graph link's value, the chosen edges and
// the total, and how many retry messages it wrote.
function transcript(stdout) {
  const links = [...stdout.matchAll(/\?u&w&graph=(\S*)/g)].map((m) => m[1]);
  const report = stdout.slice(stdout.indexOf('MST Edge list is: \n') + 'MST Edge list is: \n'.length);
  const lines = report.split('\n');
  const end = lines.findIndex((l) => l.startsWith('Total weight = '));
  return {
    graphValue: links[0],
    treeEdges: lines.slice(0, end),
    total: lines[end].slice('Total weight = '.length),
    retries: (stdout.match(/That's not an? (integer|float) - please try again: /g) || []).length
  };
}

function pageSide(input) {
  const r = Transcript.readPasted(input);
  const p = Transcript.parseProgramInput(input);
  if (!r.ok) return { value: p.value, retries: p.retries, error: r.error };
  const run = R.replay(r.graph);
  const total = run.steps.length === 0 ? 0 : run.steps[run.steps.length - 1].total;
  return { value: LinkWriter.graphQuery(r.graph).slice('u&w&graph='.length), retries: p.retries,
    treeEdges: run.chosen.map(Text.edgeForm), total: N.formatG(total) };
}

const random = seeded(20261221);
const inputs = [];
while (inputs.length < CASES) {
  // Whatever comes first is the count: an empty one lets the next word be
  // read as it, and a count of billions is left out (see COUNTS).
  const input = randomInput(random);
  if (Transcript.parseProgramInput(input).vertexCount <= 2000) inputs.push(input);
}

test('the random inputs hold what they are meant to test', () => {
  const has = (re) => inputs.filter((t) => re.test(t)).length;
  const kinds = {
    'a bad token': /(^|\s)(x|12abc|0x1A|nan|inf)(\s|$)/, 'a split': /\d-\d|2\.5-3/,
    'an id typed as 1.5': /\s1\.5(\s|$)/, 'a sign': /(^|\s)\+\d/, 'a leading zero': /(^|\s)00/,
    'an exponent': /\de[-+]?\d/i, '-2147483648': /-2147483648/, 'a no-break space': /\u00a0/,
    'a tab': /\t/, 'a carriage return': /\r/, 'a long line': /[^\n]{200}/,
    'a count of 0': /^0\s/, 'a count below 0': /^-[13]\s/, 'a count beyond 32 bits': /^-99999999999/,
    'no ending triple': /(^|\s)\d+\s*$/, 'empty input': /^\s*$/
  };
  for (const [kind, re] of Object.entries(kinds)) {
    assert.ok(has(re) >= 20, kind + ': ' + has(re) + ' inputs');
  }
});

test('the page reads ' + CASES + ' random inputs as the program does', async () => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
  const differences = [];
  let replayed = 0;
  let next = 0;
  async function worker() {
    while (next < inputs.length) {
      const i = next++;
      const input = inputs[i];
      const run = await runProgram(input);
      const program = transcript(run.stdout);
      const page = pageSide(input);
      const where = 'case ' + i + ' ' + JSON.stringify(input);
      try {
        assert.equal(run.code, 0, where);
        assert.equal(page.value, program.graphValue, where + ': the graph link');
        assert.equal(page.retries, program.retries, where + ': the retry messages');
        if (page.error) {
          assert.match(page.error, /this page draws at most/, where);
        } else {
          replayed++;
          assert.deepEqual(page.treeEdges, program.treeEdges, where + ': the chosen edges');
          assert.equal(page.total, program.total, where + ': the total');
        }
      } catch (err) {
        differences.push(err.message);
      }
    }
  }
  await Promise.all(Array.from({ length: Math.max(2, os.cpus().length) }, worker));
  assert.deepEqual(differences.slice(0, 5), [], differences.length + ' differences');
  assert.ok(replayed > CASES * 0.9, replayed + ' inputs replayed');
  console.log('# ' + CASES + ' inputs, ' + replayed + ' replayed, ' + differences.length +
    ' differences');
});

// Pasted transcripts, the program's input with them or not: the page's
// word on the "Total weight = " line, near overflow too.
test('a pasted transcript\'s total is checked as the program printed it', async (t) => {
  assert.ok(PROGRAM, 'KRUSKAL must name the program to run (CTest sets it)');
  const T = require('../../core/treecheck.js');
  const cases = [
    ['the sample', '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1', '29'],
    // The program's sum stays finite; the six-digit labels' sum overflows.
    ['a total just under the largest double', '3 0 1 8.988465e307 1 2 8.988465e307 -1 -1 -1',
      '1.79769e+308'],
    // The program's sum overflows; the labels' sum does not.
    ['a total just past the largest double',
      '4 0 1 5.99231049e307 1 2 5.99231049e307 2 3 5.99231049e307 -1 -1 -1', 'inf'],
    ['weights past six digits', '3 0 1 1.0000004 1 2 1.0000004 0 2 3 -1 -1 -1', '2'],
    ['negative weights', '3 0 1 -1e308 1 2 -1e308 -1 -1 -1', '-inf'],
  ];
  for (const [name, input, total] of cases) {
    await t.test(name, async () => {
      const out = (await runProgram(input + '\n')).stdout;
      assert.equal(transcript(out).total, total, 'the program prints ' + total);
      const said = (text) => T.describe(Transcript.readPasted(text)).summary;
      assert.match(said(out), new RegExp('The transcript\u2019s total, ' + total.replace('+', '\\+') +
        ', agrees\\.$'));
      const withInput = '$ echo "' + input + '" | kruskal\n' + out;
      assert.match(said(withInput), /, agrees with the exact weights of the input\.$/);
      assert.match(said(input + '\n' + out), /, agrees with the exact weights of the input\.$/);
      // A total the program did not print is told apart.
      const wrong = out.replace('Total weight = ' + total, 'Total weight = 7');
      assert.match(said(wrong), /does not match the tree link’s weights\.$/);
      assert.match(said(input + '\n' + wrong), /does not match the exact weights of the input\.$/);
    });
  }
});

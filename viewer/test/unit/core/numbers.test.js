'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const N = require('../../../core/numbers.js');

test('totals print like printf %g', () => {
  const cases = [
    [0, '0'], [-0, '-0'], [29, '29'], [10, '10'], [12.5, '12.5'], [-2.5, '-2.5'],
    [0.0001, '0.0001'], [0.00001, '1e-05'], [1234567, '1.23457e+06'],
    [2.718281, '2.71828'], [100000, '100000'], [999999, '999999'],
    [999999.5, '1e+06'], [0.1 + 0.2, '0.3'], [3e-5 * 1.0000000000000002, '3e-05'],
    // Exact halves round to even, as glibc does; toPrecision would round up.
    [1234565, '1.23456e+06'], [1234575, '1.23458e+06'], [123456.5, '123456'],
    [1e100, '1e+100'], [1.7976931348623157e308, '1.79769e+308'],
    [5e-324, '4.94066e-324'], [Infinity, 'inf'], [-Infinity, '-inf'], [NaN, 'nan'],
  ];
  for (const [x, expected] of cases) {
    assert.equal(N.formatG(x), expected, String(x));
  }
});


// The program's number readers, one read per row, from the file of cases
// that the C++ scanner's test reads too (its head describes the layout).
const CASES = path.join(__dirname, '..', '..', '..', '..', 'tests', 'data', 'number_reader_cases.txt');

// A quoted field as bytes, then as the text whose UTF-8 those bytes are.
function unquote(field) {
  assert.match(field, /^".*"$/);
  const body = field.slice(1, -1);
  const bytes = [];
  const add = (text) => bytes.push(...Buffer.from(text, 'utf8'));
  for (let i = 0; i < body.length; i++) {
    if (body[i] !== '\\' || i + 1 === body.length) {
      add(body[i]);
      continue;
    }
    const c = body[++i];
    const simple = { n: '\n', t: '\t', r: '\r', v: '\v', f: '\f', 0: '\0' };
    if (c in simple) {
      add(simple[c]);
    } else if (c === 'x') {
      bytes.push(parseInt(body.slice(i + 1, i + 3), 16));
      i += 2;
    } else if (c === '[') {
      const star = body.indexOf('*', i);
      const end = body.indexOf(']', star);
      add(body.slice(star + 1, end).repeat(Number(body.slice(i + 1, star))));
      i = end;
    } else {
      add(c);
    }
  }
  return new TextDecoder('utf-8', { ignoreBOM: true }).decode(Uint8Array.from(bytes));
}

test('the readers read the shared cases as the program reads them', () => {
  const rows = fs.readFileSync(CASES, 'utf8').split('\n')
    .map((line, i) => ({ line: i + 1, fields: line.split('\t') }))
    .filter((r) => r.fields[0] !== '' && !r.fields[0].startsWith('#'));
  assert.ok(rows.filter((r) => r.fields[0] === 'int').length > 20);
  assert.ok(rows.filter((r) => r.fields[0] === 'real').length > 20);
  for (const { line, fields } of rows) {
    assert.equal(fields.length, 5, 'line ' + line);
    const [kind, input, value, state, left] = fields;
    const text = unquote(input);
    const s = new N.InputStream(text);
    const got = kind === 'int' ? s.readInt(7) : s.readDouble(7);
    const where = 'line ' + line + ': ' + input.slice(0, 50);
    assert.ok(Object.is(got, Number(value)), where + ': ' + got + ' instead of ' + value);
    const flags = (s.failed ? ['fail'] : []).concat(s.ended ? ['eof'] : []);
    assert.equal(flags.join('|') || 'good', state, where);
    assert.equal(text.slice(s.pos), unquote(left), where);
  }
});

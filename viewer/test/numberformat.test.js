'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const N = require('../numberformat.js');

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


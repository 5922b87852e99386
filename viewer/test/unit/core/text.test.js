'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const Text = require('../../../core/text.js');

test('an edge is written as the program prints it, with its weight as the link has it', () => {
  assert.equal(Text.edgeForm({ a: 0, b: 12, label: '-2.5e+06', weight: -2.5e6 }), '(0,12:-2.5e+06)');
  assert.equal(Text.edgeForm({ a: 3, b: 3, label: 'nan' }), '(3,3:nan)');
});

test('a count takes its noun in the singular only for one', () => {
  for (const [n, one, many, text] of [
    [0, 'edge', undefined, '0 edges'],
    [1, 'edge', undefined, '1 edge'],
    [2, 'edge', undefined, '2 edges'],
    [1, 'vertex', 'vertices', '1 vertex'],
    [-1, 'vertex', 'vertices', '-1 vertices'],
    [3, 'edge is', 'edges are', '3 edges are']
  ]) assert.equal(Text.plural(n, one, many), text);
});

test('ordinals take th in the teens of every hundred', () => {
  const cases = { 1: '1st', 2: '2nd', 3: '3rd', 4: '4th', 10: '10th', 11: '11th', 12: '12th',
    13: '13th', 21: '21st', 22: '22nd', 23: '23rd', 100: '100th', 101: '101st', 111: '111th',
    112: '112th', 113: '113th', 1002: '1002nd' };
  for (const [n, text] of Object.entries(cases)) assert.equal(Text.ordinal(Number(n)), text);
});

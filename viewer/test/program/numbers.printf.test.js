'use strict';
// formatG against the C library's own printf("%g"), through the helper
// that CTest names in PRINTF_G, on a few hundred thousand doubles: random
// bit patterns of every exponent (subnormals, infinities and NaNs of both
// signs included) and the values where six-digit rounding is closest to a
// tie or to a change of notation.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const N = require('../../core/numbers.js');

const HELPER = process.env.PRINTF_G;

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

const view = new DataView(new ArrayBuffer(8));
function bitsOf(x) {
  view.setFloat64(0, x);
  return view.getBigUint64(0);
}
function fromBits(bits) {
  view.setBigUint64(0, bits);
  return view.getFloat64(0);
}

function patterns() {
  const random = seeded(7);
  const word = () => BigInt(Math.floor(random() * 4294967296));
  const out = [];
  // Random bit patterns: every exponent equally likely.
  for (let i = 0; i < 150000; i++) out.push((word() << 32n) | word());
  // The same, with small and huge exponents, and NaN payloads of both signs.
  for (let i = 0; i < 20000; i++) {
    const exponent = [0n, 1n, 2n, 0x7fen, 0x7ffn][i % 5];
    const sign = BigInt(i & 1) << 63n;
    out.push(sign | (exponent << 52n) | (((word() << 32n) | word()) & 0xfffffffffffffn));
  }
  const nearby = (x) => {
    const b = bitsOf(x);
    for (let d = -2n; d <= 2n; d++) out.push(b + d);
  };
  // Halfway cases of the sixth digit, a decimal point either side, and the
  // edges between fixed and scientific notation.
  for (let e = -330; e <= 310; e++) {
    for (let k = 0; k < 40; k++) {
      const digits = 100000 + Math.floor(random() * 900000);
      nearby(Number(String(digits) + '5e' + (e - 6)));
    }
    nearby(Number('9.999995e' + e));
    nearby(Number('1e' + e));
  }
  // Exact ties of the sixth digit: dyadic values with seven significant
  // digits ending in 5, such as 1234565, 123456.5 and 12345.25.
  for (let i = 0; i < 30000; i++) {
    const k = i % 24;
    const m = 2 * Math.floor(random() * 2 ** 22) + 1;
    out.push(bitsOf(m / 2 ** k), bitsOf((Math.floor(random() * 900000) * 10 + 1000005) * 2 ** (k - 12)));
  }
  // Short decimals, as people type weights, and integers.
  for (let i = 0; i < 40000; i++) {
    const x = Math.floor(random() * 2000000 - 1000000) / 10 ** Math.floor(random() * 9);
    out.push(bitsOf(x));
  }
  out.push(bitsOf(0), bitsOf(-0), bitsOf(Infinity), bitsOf(-Infinity), bitsOf(Number.MAX_VALUE),
    bitsOf(Number.MIN_VALUE), bitsOf(-Number.MIN_VALUE), 0x7ff8000000000000n, 0xfff8000000000000n);
  return out.map((b) => b & 0xffffffffffffffffn);
}

test('formatG writes what printf("%g") writes', () => {
  assert.ok(HELPER, 'PRINTF_G must name the helper (CTest sets it)');
  const bits = patterns();
  const hex = bits.map((b) => b.toString(16).padStart(16, '0'));
  const printed = execFileSync(HELPER, [], { input: hex.join('\n') + '\n', encoding: 'latin1',
    maxBuffer: 64 * 1024 * 1024 }).split('\n');
  printed.pop();
  assert.equal(printed.length, bits.length);
  const differences = [];
  for (let i = 0; i < bits.length; i++) {
    const got = N.formatG(fromBits(bits[i]));
    if (got !== printed[i]) differences.push(hex[i] + ': printf ' + printed[i] + ', formatG ' + got);
  }
  assert.deepEqual(differences.slice(0, 10), [], differences.length + ' differences');
  assert.ok(printed.includes('-nan') && printed.includes('nan') && printed.includes('-inf'));
  console.log('# ' + bits.length + ' doubles, ' + differences.length + ' differences');
});

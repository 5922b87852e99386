/*
 * Printing numbers the way kruskal prints them: printf("%g"), six
 * significant digits, with glibc's rounding of exact halves to even.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.KruskalNumbers) and node loads it with require().
 */
(function (root, factory) {
  'use strict';
  const api = factory();
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = api;
  } else {
    root.KruskalNumbers = api;
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  // Exact decimal digits of a finite positive double, as a digit string and
  // the power of ten of its first digit. Doubles are dyadic, so the
  // expansion is finite; BigInt keeps it exact.
  function exactDigits(x) {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    const hi = view.getUint32(0);
    const lo = view.getUint32(4);
    const biased = (hi >>> 20) & 0x7ff;
    let mant = (BigInt(hi & 0xfffff) << 32n) | BigInt(lo);
    let exp2;
    if (biased === 0) {
      exp2 = -1074;
    } else {
      mant |= 1n << 52n;
      exp2 = biased - 1075;
    }
    let digits;
    let pointAt; // value = 0.digits * 10^pointAt
    if (exp2 >= 0) {
      digits = (mant << BigInt(exp2)).toString();
      pointAt = digits.length;
    } else {
      // mant / 2^k = mant * 5^k / 10^k
      const k = -exp2;
      digits = (mant * 5n ** BigInt(k)).toString();
      pointAt = digits.length - k;
    }
    const lead = digits.search(/[1-9]/);
    digits = digits.slice(lead).replace(/0+$/, '');
    return { digits, exp10: pointAt - lead - 1 };
  }

  // Rounds a digit string to `p` digits, half to even, as glibc does.
  function roundDigits(d, p) {
    if (d.length <= p) {
      return { digits: d + '0'.repeat(p - d.length), carry: false };
    }
    const head = d.slice(0, p);
    const next = d.charAt(p);
    const tail = d.slice(p + 1);
    const up = next > '5' || (next === '5' && (/[1-9]/.test(tail) ||
      Number(head.charAt(p - 1)) % 2 === 1));
    if (!up) return { digits: head, carry: false };
    const n = (BigInt(head) + 1n).toString();
    if (n.length > p) return { digits: n.slice(0, p), carry: true };
    return { digits: n, carry: false };
  }

  /* Writes x as printf("%g", x) does: six significant digits. */
  function formatG(x) {
    if (isNaN(x)) return 'nan';
    if (x === Infinity) return 'inf';
    if (x === -Infinity) return '-inf';
    const sign = (x < 0 || Object.is(x, -0)) ? '-' : '';
    if (x === 0) return sign + '0';
    const P = 6;
    const ex = exactDigits(Math.abs(x));
    const r = roundDigits(ex.digits, P);
    const X = ex.exp10 + (r.carry ? 1 : 0);
    const d = r.digits;
    let out;
    if (X < -4 || X >= P) {
      const mant = (d.charAt(0) + '.' + d.slice(1)).replace(/0+$/, '').replace(/\.$/, '');
      const e = Math.abs(X);
      out = mant + 'e' + (X < 0 ? '-' : '+') + (e < 10 ? '0' : '') + e;
    } else if (X >= 0) {
      out = (d.slice(0, X + 1) + '.' + d.slice(X + 1)).replace(/0+$/, '').replace(/\.$/, '');
    } else {
      out = ('0.' + '0'.repeat(-X - 1) + d).replace(/0+$/, '');
    }
    return sign + out;
  }

  return { formatG };
});

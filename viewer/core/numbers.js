// @ts-check
/*
 * Numbers the way kruskal prints them and the way it reads them.
 *
 * Printing: printf("%g"), six significant digits, with glibc's rounding of
 * exact halves to even.
 *
 * Reading: the program's formatted input, `in >> value` for an int or a
 * double, character for character: the same white space skipped, the same
 * characters taken and left behind, the same value and the same failed or
 * ended state. The text is a string; the program reads bytes, but every
 * character it treats specially (white space, digits, sign, point, "e", the
 * newline) is ASCII, and a character outside ASCII is, like each of its
 * UTF-8 bytes, neither white space nor part of a number, so a string gives
 * the same reads as its UTF-8 bytes.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Numbers) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  const api = factory();
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = api;
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Numbers = api;
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  // Exact decimal digits of a finite positive double, as a digit string and
  // the power of ten of its first digit. Doubles are dyadic, so the
  // expansion is finite; BigInt keeps it exact.
  /** @param {number} x */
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
  /**
   * @param {string} d
   * @param {number} p
   */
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

  // The sign bit of a double, NaN included (printf writes "-nan" for a NaN
  // with its sign bit set, such as the one that inf - inf gives on x86).
  const signView = new DataView(new ArrayBuffer(8));
  /** @param {number} x */
  function signBit(x) {
    signView.setFloat64(0, x);
    return (signView.getUint8(0) & 0x80) !== 0;
  }

  /**
   * The six significant digits of a finite positive double, rounded as
   * glibc rounds, and the power of ten of the first. Beyond six shortest
   * digits, toPrecision rounds the
   * exact value correctly too, but takes the larger of two equally near
   * candidates; the two differ only on an exact tie, a double whose exact
   * value has seven significant digits ending in 5. Those go the exact way.
   * @param {number} x
   */
  function sixDigits(x) {
    // The shortest digits that read back as x are within half a unit in its
    // last place, for a normal double far less than half a unit in the
    // sixth digit; with six digits or fewer they are what rounding to six
    // gives. Subnormals have too few bits for that.
    const shortest = String(x);
    const e = shortest.indexOf('e');
    const mantissa = e < 0 ? shortest : shortest.slice(0, e);
    const dot = mantissa.indexOf('.');
    let digits = dot < 0 ? mantissa : mantissa.slice(0, dot) + mantissa.slice(dot + 1);
    let lead = 0;
    while (digits.charCodeAt(lead) === 48) lead++;
    let end = digits.length;
    while (end > lead + 1 && digits.charCodeAt(end - 1) === 48) end--;
    if (end - lead <= 6 && x >= 2.2250738585072014e-308) {
      digits = digits.slice(lead, end);
      return { d: digits + '000000'.slice(digits.length),
        X: (dot < 0 ? mantissa.length : dot) + (e < 0 ? 0 : Number(shortest.slice(e + 1))) - lead - 1 };
    }
    const seven = x.toPrecision(7);
    const e7 = seven.indexOf('e');
    if ((e7 < 0 ? seven.charAt(seven.length - 1) : seven.charAt(e7 - 1)) === '5') {
      const ex = exactDigits(x);
      const r = roundDigits(ex.digits, 6);
      return { d: r.digits, X: ex.exp10 + (r.carry ? 1 : 0) };
    }
    const six = x.toPrecision(6);
    const e6 = six.indexOf('e');
    if (e6 >= 0) {
      return { d: six.slice(0, e6).replace('.', ''), X: Number(six.slice(e6 + 1)) };
    }
    const point = six.indexOf('.');
    const whole = point < 0 ? six : six.slice(0, point);
    if (whole !== '0') return { d: six.replace('.', ''), X: whole.length - 1 };
    const fraction = six.slice(point + 1);
    const zeros = fraction.search(/[1-9]/);
    return { d: fraction.slice(zeros), X: -zeros - 1 };
  }

  /* Writes x as printf("%g", x) does: six significant digits. */
  /** @param {number} x */
  function formatG(x) {
    const sign = signBit(x) ? '-' : '';
    if (x !== x) return sign + 'nan';
    if (x === Infinity || x === -Infinity) return sign + 'inf';
    if (x === 0) return sign + '0';
    const P = 6;
    const { d, X } = sixDigits(Math.abs(x));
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

  /* ---- Reading --------------------------------------------------- */

  const SPACE = new Uint8Array(128);
  for (const c of ' \t\n\v\f\r') SPACE[c.charCodeAt(0)] = 1;
  const ZERO = 48;
  const NINE = 57;
  const INT_MAX = 2147483647;
  const INT_MIN = -2147483648;
  const DBL_MAX = Number.MAX_VALUE;

  // A decimal number rounds to the same double as its first 800 significant
  // digits followed by one more nonzero digit when anything nonzero was cut
  // off: no point halfway between two doubles has more than 770 significant
  // digits. An exponent of a billion is out of range whatever the digits.
  const KEPT_DIGITS = 800;
  const EXPONENT_BOUND = 1000000000;

  /** @param {number} c */
  function isDigit(c) { return c >= ZERO && c <= NINE; }

  /*
   * The program's input as one stream: a position in the text and the
   * stream's failed and ended flags. Each read sets them as the stream's own
   * extractor would; `tokenStart` is where the last token began, after the
   * white space before it.
   */
  class InputStream {
    /** @param {string} text */
    constructor(text) {
      this.text = text;
      this.pos = 0;
      this.failed = false;
      this.ended = false;
      this.tokenStart = 0;
      this.tokenRead = false; // the last read found a token to read
    }

    good() { return !this.failed && !this.ended; }

    clear() {
      this.failed = false;
      this.ended = false;
    }

    at() {
      return this.pos < this.text.length ? this.text.charCodeAt(this.pos) : -1;
    }

    // What the stream's sentry does: fail at once unless good, skip white
    // space, and fail with the end at the end of the text.
    startToken() {
      this.tokenRead = false;
      if (!this.good()) {
        this.failed = true;
        return false;
      }
      const text = this.text;
      const n = text.length;
      let p = this.pos;
      while (p < n) {
        const c = text.charCodeAt(p);
        if (c >= 128 || SPACE[c] === 0) break;
        p++;
      }
      this.pos = p;
      this.tokenStart = p;
      if (p === n) {
        this.failed = true;
        this.ended = true;
        return false;
      }
      this.tokenRead = true;
      return true;
    }

    takeSign() {
      const c = this.at();
      if (c === 45 || c === 43) this.pos++;
      return c === 45;
    }

    // Skips a run of digits; returns how many there were.
    skipDigits() {
      const text = this.text;
      const n = text.length;
      const start = this.pos;
      let p = start;
      while (p < n && isDigit(text.charCodeAt(p))) p++;
      this.pos = p;
      return p - start;
    }

    /**
     * As `in >> value` for an int: an optional sign and digits. No digit
     * gives 0 and a failed read; beyond the int range the nearer limit and a
     * failed read; at the end of the text `value` is given back unchanged.
     * @param {number} value
     */
    readInt(value) {
      if (!this.startToken()) return value;
      const negative = this.takeSign();
      const text = this.text;
      let p = this.pos;
      // Leading zeros cannot take the value out of range; after them, more
      // than ten digits always do.
      while (p < this.text.length && text.charCodeAt(p) === ZERO) p++;
      const anyZero = p > this.pos;
      const from = p;
      this.pos = p;
      const digits = this.skipDigits();
      let result;
      if (digits === 0 && !anyZero) {
        result = 0;
        this.failed = true;
      } else {
        const magnitude = digits > 10 ? Infinity : digits === 0 ? 0 : Number(text.slice(from, this.pos));
        const limit = negative ? -INT_MIN : INT_MAX;
        if (magnitude > limit) {
          result = negative ? INT_MIN : INT_MAX;
          this.failed = true;
        } else {
          result = negative ? -magnitude : magnitude;
          if (result === 0) result = 0; // an int has no -0
        }
      }
      if (this.pos === text.length) this.ended = true;
      return result;
    }

    /**
     * As `in >> value` for a double: an optional sign, digits with at most
     * one point, an optional exponent. A token that does not complete a
     * number gives 0 and a failed read; one beyond the range of a double the
     * largest double of its sign and a failed read; one too small reads as
     * zero or a subnormal; at the end of the text `value` is unchanged.
     * @param {number} value
     */
    readDouble(value) {
      if (!this.startToken()) return value;
      const text = this.text;
      const n = text.length;
      const negative = this.takeSign();
      // The value is 0.<significant> times 10 to pointPosition.
      let significant = '';
      let pointPosition = 0;
      let droppedNonZero = false;
      let anyDigit = false;
      let seenPoint = false;
      let p = this.pos;
      for (; p < n; p++) {
        const c = text.charCodeAt(p);
        if (c === 46 && !seenPoint) {
          seenPoint = true;
          continue;
        }
        if (!isDigit(c)) break;
        anyDigit = true;
        if (c === ZERO && significant.length === 0) {
          // A zero ahead of the first significant digit only moves the point.
          if (seenPoint) pointPosition--;
          continue;
        }
        if (!seenPoint) pointPosition++;
        if (significant.length < KEPT_DIGITS) {
          // Take the whole run of digits up to the limit at once.
          let q = p + 1;
          const stop = Math.min(n, p + KEPT_DIGITS - significant.length);
          while (q < stop && isDigit(text.charCodeAt(q))) q++;
          significant += text.slice(p, q);
          if (!seenPoint) pointPosition += q - p - 1;
          p = q - 1;
        } else if (c !== ZERO) {
          droppedNonZero = true;
        }
      }
      this.pos = p;
      let complete = anyDigit;
      let exponent = 0;
      if (complete && (this.at() === 101 || this.at() === 69)) {
        this.pos++;
        const minus = this.takeSign();
        const start = this.pos;
        let magnitude = 0;
        for (p = this.pos; p < n && isDigit(text.charCodeAt(p)); p++) {
          if (magnitude < EXPONENT_BOUND) magnitude = magnitude * 10 + (text.charCodeAt(p) - ZERO);
        }
        this.pos = p;
        complete = p > start;
        exponent = minus ? -magnitude : magnitude;
      }
      let result;
      if (!complete) {
        result = 0;
        this.failed = true;
      } else {
        let magnitude = 0;
        if (significant.length > 0) {
          const scale = Math.max(-EXPONENT_BOUND, Math.min(EXPONENT_BOUND, pointPosition + exponent));
          magnitude = Number('.' + significant + (droppedNonZero ? '1' : '') + 'e' + scale);
        }
        if (magnitude === Infinity) {
          result = negative ? -DBL_MAX : DBL_MAX;
          this.failed = true;
        } else {
          result = negative ? -magnitude : magnitude;
        }
      }
      if (this.pos === n) this.ended = true;
      return result;
    }

    /* As `in.ignore(<no limit>, '\n')`: the rest of the line, its newline too. */
    skipLine() {
      if (!this.good()) {
        this.failed = true;
        return;
      }
      const nl = this.text.indexOf('\n', this.pos);
      if (nl < 0) {
        this.pos = this.text.length;
        this.ended = true;
      } else {
        this.pos = nl + 1;
      }
    }
  }

  /**
   * One whole text read as a double, as the program reads a weight: the
   * value when the read succeeds and takes every character, else null.
   * @param {string} text
   */
  function readWholeDouble(text) {
    const s = new InputStream(text);
    const c = text.length > 0 ? text.charCodeAt(0) : -1;
    if (c < 128 && SPACE[c] === 1) return null;
    const value = s.readDouble(0);
    return !s.failed && s.pos === text.length ? value : null;
  }

  return { formatG, InputStream, readWholeDouble };
});

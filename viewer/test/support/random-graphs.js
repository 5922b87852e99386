'use strict';
// Seeded random graphs full of ties, as the program's input: those of the
// replay parity tests (parity.e2e.test.js in Chromium, replay-parity.test.js
// without a browser), kept here so that the heap parity test checks the
// heap on the very same graphs.

// mulberry32: a fixed seed gives the same graphs on every run.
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

const SEED = 20261221;

// ---- The graphs of parity.e2e.test.js ----------------------------------------

// Few distinct weights, so most edges tie with others; each one is written
// exactly by six significant digits, so the links carry the weights that
// the program compared.
const WEIGHTS = ['-3', '-2.5', '-1', '-0.25', '0', '0.125', '0.5', '1', '1', '1.5', '2',
  '2', '12.5', '1000.75', '-0.0001'];

// The program's input for one random graph: the vertex count, "a b w"
// triples with repeated pairs (either way round), self-loops and ids one to
// three past the last vertex, then the ending triple.
function randomInput(random) {
  const pick = (n) => Math.floor(random() * n);
  const V = 1 + pick(random() < 0.7 ? 7 : 14);
  const E = pick(3 * V + 4);
  const words = [V];
  const pairs = [];
  for (let i = 0; i < E; i++) {
    let a = pick(V);
    let b = pick(V);
    const r = random();
    if (r < 0.25 && pairs.length > 0) {
      [a, b] = pairs[pick(pairs.length)];
      if (random() < 0.5) [a, b] = [b, a];
    } else if (r < 0.35) {
      b = a;
    } else if (r < 0.42) {
      if (random() < 0.5) a = V + pick(3); else b = V + pick(3);
    }
    pairs.push([a, b]);
    words.push(a, b, WEIGHTS[pick(WEIGHTS.length)]);
  }
  words.push(-1, -1, -1);
  return { V, text: words.join(' ') + '\n' };
}

const PARITY_CASES = 320;

/* The inputs of parity.e2e.test.js: { V, text } each. */
function parityInputs() {
  const random = seeded(SEED);
  const cases = [];
  for (let i = 0; i < PARITY_CASES; i++) cases.push(randomInput(random));
  return cases;
}

// ---- The graphs of replay-parity.test.js --------------------------------------

// Few distinct weights, so that most edges tie; each is exact in six
// significant digits, so the links carry the weights the program compared.
const REPLAY_WEIGHTS = ['-2', '-0.5', '0', '0.25', '1', '1', '1', '2', '2', '3.5', '1e-05',
  '125000'];

// One random input: the vertex count, then triples with repeated pairs
// (either way round), self-loops and, now and then, an id past the last
// vertex, which the program keeps out of its queue; then the ending triple.
function replayInput(random) {
  const pick = (n) => Math.floor(random() * n);
  const V = 1 + pick(random() < 0.6 ? 6 : 16);
  const E = pick(3 * V + 3);
  const words = [V];
  const pairs = [];
  for (let i = 0; i < E; i++) {
    let a = pick(V);
    let b = pick(V);
    const r = random();
    if (r < 0.25 && pairs.length > 0) {
      [a, b] = pairs[pick(pairs.length)];
      if (random() < 0.5) [a, b] = [b, a];
    } else if (r < 0.33) {
      b = a;
    } else if (r < 0.38) {
      a = V + pick(2);
    }
    pairs.push([a, b]);
    words.push(a, b, REPLAY_WEIGHTS[pick(REPLAY_WEIGHTS.length)]);
  }
  words.push(-1, -1, -1);
  return words.join(' ') + '\n';
}

const REPLAY_PARITY_CASES = 400;

/* The inputs of replay-parity.test.js, as text. */
function replayParityInputs() {
  const random = seeded(SEED);
  const cases = [];
  for (let i = 0; i < REPLAY_PARITY_CASES; i++) cases.push(replayInput(random));
  return cases;
}

module.exports = { seeded, parityInputs, replayParityInputs, PARITY_CASES,
  REPLAY_PARITY_CASES };

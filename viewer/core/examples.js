// @ts-check
/*
 * Graphs to open without running the program: a menu of examples, each
 * showing one thing about the tree builder, and seeded random graphs. Both
 * live in the page's address (?example=..., ?random=...; its grammar is
 * core/address.js), so a link names the graph and reopens it exactly: a
 * teacher sets an exercise by sending the link.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Examples) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';

  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./numbers.js'), require('./linkwriter.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Examples = factory(root.Kruskal.Numbers, root.Kruskal.LinkWriter);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./numbers.js')} */ Numbers,
  /** @type {typeof import('./linkwriter.js')} */ LinkWriter) {
  'use strict';

  /**
   * What an address opens (address.js).
   * @typedef {NonNullable<Parameters<typeof import('./address.js').exact>[0]>} Source
   */
  /**
   * A random graph's settings: the seed, the counts, the weights' range
   * and whether two edges may weigh the same.
   * @typedef {{ seed: number, vertices: number, edges: number, min: number, max: number,
   *   ties: boolean }} RandomParams
   */
  /**
   * An example: a graph link's value, or the program's input.
   * @typedef {{ id: string, title: string, about: string, graph: string, input?: undefined }
   *   | { id: string, title: string, about: string, input: string, graph?: undefined }} Example
   */

  /*
   * The examples. A `graph` is the value of a graph link, newest edge first
   * as the program prints it; an `input` is what one types to the program,
   * for the one example whose weights a link cannot carry.
   */
  /** @type {Example[]} */
  const EXAMPLES = [
    { id: 'sample', title: 'The sample graph',
      about: 'The program\u2019s own test input: four vertices and five edges, ' +
        'all of different weights.',
      graph: '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10' },
    { id: 'forest', title: 'A forest',
      about: 'Three parts: a square with a tail, a single edge and a vertex on its own. ' +
        'The heap runs empty before the tree has V\u22121 edges, so the result is a ' +
        'spanning forest.',
      graph: '7,4,5,1,2,3,6,2,0,3,1,2,2,0,1,4' },
    { id: 'ties', title: 'Ties: the heap is not a sorted list',
      about: 'Three of the seven edges weigh 1 and the other four weigh 2. The heap gives them in the order its push ' +
        'and pop steps make, not in the order of entry nor of the link, and the tree it ' +
        'builds differs from the one a sorted list of the edges would give.',
      graph: '5,2,1,2,2,0,1,1,0,2,1,4,2,2,4,1,3,2,2,4,3,1' },
    { id: 'loop-and-pair', title: 'A self-loop and a repeated pair',
      about: 'The sample with a self-loop (2,2:9) and a second edge between 3 and 2 ' +
        '(3,2:10.5) added. Both are queued and popped before the tree is complete, and ' +
        'both are skipped: each would close a cycle.',
      graph: '4,3,2,10.5,2,2,9,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10' },
    { id: 'negative', title: 'Negative and zero weights',
      about: 'Negative weights are lighter than zero and are taken first, like any ' +
        'lighter edge; the total can be negative.',
      graph: '5,0,2,1,1,3,-2,4,0,-0.25,3,4,2,2,3,-1.5,1,2,0,0,1,-3' },
    { id: 'fine-weights', title: 'Weights that differ past six digits',
      about: 'The weights differ only in the seventh digit, so the links, which print six ' +
        'digits, show them all as 1, and a replay of the link breaks the ties by the ' +
        'heap alone. Given as the program\u2019s input, the page reads the exact weights ' +
        'and replays what the program really chose: (0,1) and (1,2), not (0,2).',
      input: '3\n0 1 1.0000001\n1 2 1.0000002\n0 2 1.0000003\n-1 -1 -1\n' },
  ];

  /**
   * @returns {Example | null} the example, or null when none has that id
   * @param {string} id
   */
  function byId(id) {
    return EXAMPLES.find((e) => e.id === id) || null;
  }

  /* ---- Seeded random graphs --------------------------------------------- */

  // mulberry32: small, fast, and the same sequence in every browser. The
  // drawing seeds its layouts with it too.
  /** @param {number} seed */
  function generator(seed) {
    let s = seed >>> 0;
    return function () {
      s = (s + 0x6D2B79F5) >>> 0;
      let t = s;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  const LIMITS = { vertices: 1000, edges: 5000, weight: 999999 };
  const DEFAULTS = { vertices: 8, edges: 12, min: 1, max: 20, ties: true };

  /**
   * Checks the parameters of a random graph: { seed, vertices, edges, min,
   * max, ties }, all whole numbers but `ties`. Returns { ok, error }.
   * Weights stay within six digits, so the links print them exactly.
   * @param {RandomParams} p
   * @returns {{ ok: true, error: null } | { ok: false, error: string }}
   */
  function checkParams(p) {
    const whole = (/** @type {unknown} */ x) => Number.isInteger(x);
    if (!whole(p.seed) || p.seed < 0 || p.seed > 4294967295) {
      return { ok: false, error: 'The seed must be a whole number from 0 to 4294967295.' };
    }
    if (!whole(p.vertices) || p.vertices < 1 || p.vertices > LIMITS.vertices) {
      return { ok: false, error: 'The number of vertices must be from 1 to ' +
        LIMITS.vertices + '.' };
    }
    const pairs = p.vertices * (p.vertices - 1) / 2;
    const most = Math.min(LIMITS.edges, pairs);
    if (!whole(p.edges) || p.edges < 0 || p.edges > most) {
      return { ok: false, error: 'With ' + p.vertices + (p.vertices === 1 ? ' vertex' : ' vertices') +
        ' the number of edges must be from 0 to ' + most +
        (most === pairs ? ' (each pair of vertices at most once, no self-loops).' : '.') };
    }
    if (!whole(p.min) || !whole(p.max) || Math.abs(p.min) > LIMITS.weight ||
        Math.abs(p.max) > LIMITS.weight || p.min > p.max) {
      return { ok: false, error: 'The weights must be whole numbers from \u2212' + LIMITS.weight +
        ' to ' + LIMITS.weight + ', the lowest first.' };
    }
    if (!p.ties && p.max - p.min + 1 < p.edges) {
      return { ok: false, error: 'Without ties every edge needs its own weight, but ' + p.min +
        '..' + p.max + ' holds only ' + (p.max - p.min + 1) + ' whole numbers for ' + p.edges +
        ' edges: widen the range or allow ties.' };
    }
    return { ok: true, error: null };
  }

  // k distinct whole numbers from min..max, in random order.
  /**
   * @param {number} min
   * @param {number} max
   * @param {number} k
   * @param {() => number} rand
   */
  function distinctWeights(rand, min, max, k) {
    const span = max - min + 1;
    const out = [];
    if (k * 2 >= span) {
      const all = [];
      for (let w = min; w <= max; w++) all.push(w);
      shuffle(rand, all);
      return all.slice(0, k);
    }
    const seen = new Set();
    while (out.length < k) {
      const w = min + Math.floor(rand() * span);
      if (seen.has(w)) continue;
      seen.add(w);
      out.push(w);
    }
    return out;
  }

  /**
   * @template T
   * @param {() => number} rand
   * @param {T[]} list
   */
  function shuffle(rand, list) {
    for (let i = list.length - 1; i > 0; i--) {
      const j = Math.floor(rand() * (i + 1));
      const t = list[i];
      list[i] = list[j];
      list[j] = t;
    }
    return list;
  }

  /**
   * A random simple graph (no self-loop, no repeated pair) from the
   * parameters: connected when it has at least V-1 edges, else a forest.
   * With ties on, the weights come from a pool of fewer values than edges,
   * so some edges weigh the same; with ties off every weight differs.
   * Returns { ok, error, value, entry } where `value` is the graph link's
   * value (newest edge first) and `entry` the edges in the order typed.
   * @param {RandomParams} p
   */
  function randomGraph(p) {
    const c = checkParams(p);
    if (!c.ok) return { ok: false, error: c.error, value: null, entry: [] };
    const rand = generator(p.seed);
    const V = p.vertices;
    const E = p.edges;
    const used = new Set();
    const key = (/** @type {number} */ a, /** @type {number} */ b) => (a < b ? a * V + b : b * V + a);
    /** @type {Array<[number, number]>} */
    const pairs = [];
    const add = (/** @type {number} */ a, /** @type {number} */ b) => {
      used.add(key(a, b));
      pairs.push(rand() < 0.5 ? [a, b] : [b, a]);
    };
    // A random spanning tree (or forest, when E < V-1) first: each vertex
    // in a random order hangs from one placed before it.
    const order = shuffle(rand, Array.from({ length: V }, (_, i) => i));
    for (let i = 1; i < V && pairs.length < E; i++) add(order[i], order[Math.floor(rand() * i)]);
    if (pairs.length < E) {
      const free = V * (V - 1) / 2 - pairs.length;
      if ((E - pairs.length) * 2 >= free) {
        const rest = [];
        for (let a = 0; a < V; a++) {
          for (let b = a + 1; b < V; b++) if (!used.has(key(a, b))) rest.push([a, b]);
        }
        shuffle(rand, rest);
        for (const [a, b] of rest.slice(0, E - pairs.length)) add(a, b);
      } else {
        while (pairs.length < E) {
          const a = Math.floor(rand() * V);
          const b = Math.floor(rand() * V);
          if (a !== b && !used.has(key(a, b))) add(a, b);
        }
      }
    }
    shuffle(rand, pairs);
    let weights;
    if (p.ties) {
      const poolSize = Math.max(1, Math.min(p.max - p.min + 1, Math.floor(E / 3)));
      const pool = distinctWeights(rand, p.min, p.max, poolSize);
      weights = pairs.map(() => pool[Math.floor(rand() * pool.length)]);
    } else {
      weights = distinctWeights(rand, p.min, p.max, E);
    }
    const entry = pairs.map(([a, b], i) => ({ a, b, weight: weights[i] }));
    const parts = [String(V)];
    for (let i = entry.length - 1; i >= 0; i--) {
      parts.push(entry[i].a + ',' + entry[i].b + ',' + Numbers.formatG(entry[i].weight));
    }
    return { ok: true, error: null, value: E === 0 ? V + ',' : parts.join(','), entry };
  }

  /**
   * What an exercise source opens: { kind: 'link', query } for the link
   * reader, or { kind: 'input', text } for the reader of the program's
   * input; with a title and a sentence about it (empty for a plain link).
   * @param {Source} source
   * @param {string} query
   * @returns {{ kind: 'input', text: string, title: string, about: string }
   *   | { kind: 'link', query: string, title: string, about: string }}
   */
  function resolve(source, query) {
    if (source.kind === 'example') {
      // An example source names an example (address.js refuses an id it does not know).
      const ex = /** @type {Example} */ (byId(source.id));
      return ex.input !== undefined
        ? { kind: 'input', text: ex.input, title: ex.title, about: ex.about }
        : { kind: 'link', query: '?' + LinkWriter.graphQuery({ directed: false, value: ex.graph }),
          title: ex.title, about: ex.about };
    }
    if (source.kind === 'random') {
      const p = source.params;
      const g = randomGraph(p);
      return { kind: 'link', query: '?' + LinkWriter.graphQuery({ directed: false, value: String(g.value) }),
        title: 'Random graph, seed ' + p.seed,
        about: p.vertices + (p.vertices === 1 ? ' vertex, ' : ' vertices, ') + p.edges +
          (p.edges === 1 ? ' edge' : ' edges') + ', whole weights from ' + p.min + ' to ' +
          p.max + (p.ties ? ', ties allowed' : ', no two equal') + '. The same seed and ' +
          'settings give the same graph, so this page\u2019s address reopens it.' };
    }
    if (source.kind === 'input') {
      return { kind: 'input', text: source.text, title: '', about: '' };
    }
    return { kind: 'link', query, title: '', about: '' };
  }

  /**
   * A seed for a new random graph, from any source of randomness.
   * @param {() => number} [random]
   */
  function newSeed(random) {
    return Math.floor((random || Math.random)() * 4294967296) >>> 0;
  }

  return { EXAMPLES, DEFAULTS, byId, checkParams, randomGraph, resolve, newSeed, generator };
});

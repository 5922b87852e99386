'use strict';
// Times the count of minimum spanning trees in node on graphs of one weight
// (where the count is one large determinant), and on random graphs of many
// weights, and prints the figures and the counts' lengths. A measurement,
// not a test: it never fails on a time.
//
//   node bench/count-timing.js
const MstCount = require('../core/mstcount.js');
const G = require('../test/support/random-graphs.js');

function graph(n, triples) {
  return { vertexCount: n, edges: triples.map(([a, b, weight], index) => ({ a, b, weight, index })) };
}

function randomGraph(seed, V, E, weights) {
  const random = G.seeded(seed);
  const t = [];
  for (let v = 1; v < V; v++) t.push([v, Math.floor(random() * v), 1 + Math.floor(random() * weights)]);
  while (t.length < E) t.push([Math.floor(random() * V), Math.floor(random() * V), 1 + Math.floor(random() * weights)]);
  return graph(V, t);
}

const cases = [
  ['K(4,296), one weight', graph(300, [0, 1, 2, 3].flatMap((a) => [...Array(296).keys()].map((b) => [a, 4 + b, 1])))],
  ['300 vertices, 1200 edges, one weight', randomGraph(1, 300, 1200, 1)],
  ['500 vertices, 2500 edges, one weight', randomGraph(2, 500, 2500, 1)],
  ['1000 vertices, 5000 edges, 3 weights', randomGraph(3, 1000, 5000, 3)],
  ['1000 vertices, 5000 edges, 50 weights', randomGraph(4, 1000, 5000, 50)],
];
for (const [name, g] of cases) {
  const t0 = process.hrtime.bigint();
  const r = MstCount.count(g);
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  console.log(name + ': ' + ms.toFixed(0) + ' ms, ' + r.count.toString().length + ' digits');
}

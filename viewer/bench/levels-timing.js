'use strict';
// Times what a practice computes when it starts and ends, on seeded random
// graphs up to the largest the page takes: every question of its levels
// (levels.js), the first question about an edge once asked (its queued
// edges listed), and at the end the re-grading of a full set of answers
// and the diagnosis (misconceptions.js). A measurement, not a test: it
// never fails on a time.
//
//   node bench/levels-timing.js
const L = require('../core/links.js');
const R = require('../core/replay.js');
const X = require('../core/examples.js');
const Lv = require('../lessons/levels.js');
const Mis = require('../lessons/misconceptions.js');

function ms(fn) {
  const t0 = process.hrtime.bigint();
  const value = fn();
  return { value, ms: Number(process.hrtime.bigint() - t0) / 1e6 };
}

const sets = [['pop'], ['build'], ['pop', 'sift', 'find', 'merge']];
for (const [V, E] of [[12, 30], [300, 900], [1000, 5000]]) {
  const made = X.randomGraph({ seed: 5, vertices: V, edges: E, min: 1, max: 50, ties: true });
  const graph = L.parseGraphValue(made.value, 'graph link', false).graph;
  const run = R.replay(graph);
  for (const levels of sets) {
    const qs = ms(() => Lv.questions(graph, run, levels));
    const first = qs.value.find((q) => q.level === 'pop' || q.level === 'build');
    const asked = ms(() => first && (first.level === 'build' ? first.options.length : first.facts.queued.length));
    const records = qs.value.map((q) => ({ level: q.level, pop: q.pop, part: q.part, answer: q.right }));
    const end = ms(() => Mis.diagnose(Mis.firstTries(Lv.grade(graph, run, records, levels).results)));
    console.log(V + ' vertices, ' + E + ' edges, levels ' + levels.join(',') + ': ' +
      qs.value.length + ' questions in ' + qs.ms.toFixed(1) + ' ms; the first edge question asked in ' +
      asked.ms.toFixed(1) + ' ms; the end (re-grading and diagnosis) in ' + end.ms.toFixed(1) + ' ms');
  }
}

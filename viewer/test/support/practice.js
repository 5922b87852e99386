'use strict';
// Answering a practice in the browser as a scripted learner: the questions
// of an example at some levels, as the page asks them (levels.js), and
// answers given in the page's lists and buttons.
const L = require('../../core/links.js');
const R = require('../../core/replay.js');
const X = require('../../core/examples.js');
const Lv = require('../../lessons/levels.js');

// The questions of a practice on example `id` at `levels`.
function questionsOf(id, levels) {
  const r = L.parseGraphValue(X.byId(id).graph, 'graph link', false);
  if (!r.ok) throw new Error(r.error);
  const run = R.replay(r.graph);
  return { graph: r.graph, run, questions: Lv.questions(r.graph, run, levels) };
}

// Waits until the page asks q.
async function asked(page, q) {
  await page.waitForFunction((id) => document.body.dataset.practiceQuestion === id, q.id);
}

// Gives `value` as the answer to q, in its list and with its button.
async function give(page, q, value) {
  await asked(page, q);
  if (q.level === 'pop') {
    await page.selectOption('#practice-edge', String(value.edge));
    await page.click('#practice-' + value.call);
  } else {
    await page.selectOption('#practice-choice', String(value));
    await page.click('#practice-check');
  }
}

// Answers each of `questions` by `answerOf`; a wrong answer is shown and
// the practice goes on. Waits for the end.
async function answerAll(page, practice, answerOf) {
  const { graph, run, questions } = practice;
  for (const q of questions) {
    const value = answerOf(q);
    await give(page, q, value);
    if (Lv.gradeOne(graph, run, q, value).grade === 'wrong') {
      await page.waitForFunction(() => document.body.dataset.practiceWaiting === 'retry');
      await page.click('#practice-show');
    }
  }
  await page.waitForFunction(() => document.body.dataset.practiceQuestion === 'done');
}

module.exports = { questionsOf, asked, give, answerAll };

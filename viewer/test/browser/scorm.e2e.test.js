'use strict';
// The exercise packaged for a course, end to end in headless Chromium: the
// package made by the practice's button over http, unpacked beside a
// learning-management system's side of the SCORM 1.2 run-time (scorm-again's
// Scorm12API, as a course's player would set it up in a parent window), the
// learner practising to the end in the player's frame, and what the system
// heard: the session started first, the score and passed or failed against
// the pass mark, the commit, and the finish when the learner leaves. Also the
// package with no system around it, the page opened from a file, and the
// button under axe, light and dark.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const Lv = require('../../lessons/levels.js');
const Scorm = require('../../editing/scorm.js');
const B = require('../support/browser.js');
const Drill = require('../support/practice.js');

const { browser, server } = B.session();
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
const RUNTIME = path.join(B.VIEWER_DIR, 'node_modules', 'scorm-again', 'dist', 'scorm12.js');
const TITLE = 'Week 3: trees';
const TASK = 'Say what the heap gives at each pop.';
const EXERCISE = '?example=sample&practice&title=' + encodeURIComponent(TITLE) + '&task=' + encodeURIComponent(TASK);

// The player: the system's API in the parent window, the package in a frame.
// Every call the package makes is recorded with its answer, in order.
const PLAYER_HTML = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>A course</title><link rel="icon" href="data:,">
<script src="scorm12.js"></script><script src="player.js"></script></head>
<body><main><h1>A course</h1><iframe id="sco" title="The exercise" width="1200" height="900"></iframe></main></body></html>`;
const PLAYER_JS = `
'use strict';
const q = new URLSearchParams(location.search);
window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
if (q.get('mastery') !== null) window.API.cmi.student_data.mastery_score = q.get('mastery');
window.calls = [];
for (const name of ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
  const real = window.API[name].bind(window.API);
  window.API[name] = function (...args) {
    const answer = real(...args);
    window.calls.push([name, ...args, String(answer)]);
    return answer;
  };
}
document.addEventListener('DOMContentLoaded', () => {
  document.getElementById('sco').src = 'package/index.html';
});
`;

function problemsOf(page) {
  page.problems = [];
  page.on('pageerror', (err) => page.problems.push('pageerror: ' + err.message));
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.problems.push('console: ' + msg.text());
  });
  page.on('requestfailed', (req) => page.problems.push('request failed: ' + req.url()));
  return page;
}

// The package the button makes for `exercise` (EXERCISE unless given) at
// pass mark 70, unpacked beside the player in a new folder, served:
// { base (the folder's URL), close, dir }.
const made = new Map();
async function madePackage(exercise = EXERCISE, title = TITLE, file = 'week-3-trees-scorm12.zip') {
  if (made.has(exercise)) return made.get(exercise);
  const page = await B.open(browser, server.base + exercise, { viewport: { width: 1280, height: 800 } });
  await page.waitForSelector('#export-scorm', { state: 'visible' });
  await page.fill('#scorm-mastery', '70');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-scorm')]);
  await page.waitForFunction(() => /^Packaged /.test(document.getElementById('scorm-status').textContent));
  assert.equal(await page.evaluate(() => Kruskal.Page.state.exercise.title), title);
  assert.equal(download.suggestedFilename(), file);
  assert.deepEqual(page.problems, []);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scorm-e2e-'));
  const zip = path.join(dir, 'package.zip');
  await download.saveAs(zip);
  await page.close();
  execFileSync('/usr/bin/python3', ['-c', 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])',
    zip, path.join(dir, 'package')]);
  fs.writeFileSync(path.join(dir, 'player.html'), PLAYER_HTML);
  fs.writeFileSync(path.join(dir, 'player.js'), PLAYER_JS);
  fs.copyFileSync(RUNTIME, path.join(dir, 'scorm12.js'));
  const served = await B.serve(dir);
  const pkg = { dir, zip, base: served.base.replace(/index\.html$/, ''), close: served.close };
  made.set(exercise, pkg);
  return pkg;
}
test.after(async () => {
  for (const pkg of made.values()) {
    await pkg.close();
    fs.rmSync(pkg.dir, { recursive: true, force: true });
  }
});

// The sample's pop questions, the first answered with the wrong call and
// the rest right, and the score the practice gives them.
function drill() {
  const practice = Drill.questionsOf('sample', ['pop']);
  const first = practice.questions[0];
  const answerOf = (q) => (q === first ? { edge: q.right.edge, call: q.right.call === 'taken' ? 'skipped' : 'taken' }
    : q.right);
  const records = practice.questions.map((q) => ({ level: q.level, pop: q.pop, part: q.part, answer: answerOf(q) }));
  const score = Lv.grade(practice.graph, practice.run, records, ['pop']).score;
  return { practice, answerOf, score };
}

test('the package reports the practice to the system: initialize, score, status, commit, finish', async (t) => {
  const pkg = await madePackage();
  const { practice, answerOf, score } = drill();
  const raw = Math.round(100 * (score.right + score.ties) / score.total);
  for (const [name, query, mastery] of [['at the package\u2019s pass mark', '', 70],
    ['at the system\u2019s pass mark', '?mastery=' + (raw + 1), raw + 1]]) {
    await t.test(name, async () => {
      const page = problemsOf(await browser.newPage({ viewport: { width: 1280, height: 1000 } }));
      await page.goto(pkg.base + 'player.html' + query);
      const frame = await (await page.waitForSelector('#sco')).contentFrame();
      await frame.waitForFunction(() => document.body.dataset.state === 'ready');
      await frame.waitForFunction(() => document.body.dataset.course === 'connected');
      assert.deepEqual(await page.evaluate(() => window.calls[0]), ['LMSInitialize', '', 'true']);
      await Drill.answerAll(frame, practice, answerOf);
      await frame.waitForFunction(() => document.body.dataset.course === 'reported');
      const status = raw >= mastery ? 'passed' : 'failed';
      assert.equal(await frame.textContent('#scorm-status'),
        Scorm.statusText({ raw, min: 0, max: 100, status }, mastery));
      // The frame leaves: the learner goes on in the course.
      await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
      await page.waitForFunction(() => window.calls.some((c) => c[0] === 'LMSFinish'));
      const calls = await page.evaluate(() => window.calls);
      const sets = calls.filter((c) => c[0] !== 'LMSGetValue');
      assert.deepEqual(sets, [['LMSInitialize', '', 'true'],
        ['LMSSetValue', 'cmi.core.lesson_status', 'incomplete', 'true'], ['LMSCommit', '', 'true'],
        ['LMSSetValue', 'cmi.core.score.raw', String(raw), 'true'],
        ['LMSSetValue', 'cmi.core.score.min', '0', 'true'],
        ['LMSSetValue', 'cmi.core.score.max', '100', 'true'],
        ['LMSSetValue', 'cmi.core.lesson_status', status, 'true'],
        ['LMSCommit', '', 'true'], ['LMSFinish', '', 'true']]);
      assert.ok(calls.some((c) => c[0] === 'LMSGetValue' && c[1] === 'cmi.student_data.mastery_score'));
      // What the system keeps.
      const kept = await page.evaluate(() => ({ raw: window.API.cmi.core.score.raw,
        status: window.API.cmi.core.lesson_status }));
      assert.deepEqual(kept, { raw: String(raw), status });
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
  assert.ok(raw > 0 && raw < 100, 'the drill has a wrong answer and right ones: ' + raw);
});

test('a set\'s package runs the whole set and reports once, over all its graphs', async () => {
  const title = 'Two graphs';
  const set = '?item=' + encodeURIComponent('example=sample') + '&item=' + encodeURIComponent('example=ties') +
    '&title=' + encodeURIComponent(title) + '&practice';
  const pkg = await madePackage(set, title, 'two-graphs-scorm12.zip');
  // Each graph's first pop called the other way round, the rest right.
  const drills = ['sample', 'ties'].map((id) => {
    const practice = Drill.questionsOf(id, ['pop']);
    const first = practice.questions[0];
    const answerOf = (q) => (q === first ? { edge: q.right.edge, call: q.right.call === 'taken' ? 'skipped' : 'taken' }
      : q.right);
    const records = practice.questions.map((q) => ({ level: q.level, pop: q.pop, part: q.part, answer: answerOf(q) }));
    return { practice, answerOf, score: Lv.grade(practice.graph, practice.run, records, ['pop']).score };
  });
  const sum = (k) => drills.reduce((n, d) => n + d.score[k], 0);
  const raw = Math.round(100 * (sum('right') + sum('ties')) / sum('total'));
  const alone = drills.map((d) => Math.round(100 * (d.score.right + d.score.ties) / d.score.total));
  assert.ok(alone.every((r) => r !== raw), 'the set\'s score is neither graph\'s alone: ' + alone + ' ' + raw);
  const status = raw >= 70 ? 'passed' : 'failed';
  const page = problemsOf(await browser.newPage({ viewport: { width: 1280, height: 1000 } }));
  await page.goto(pkg.base + 'player.html');
  const frame = await (await page.waitForSelector('#sco')).contentFrame();
  await frame.waitForFunction(() => document.body.dataset.state === 'ready' && document.body.dataset.course === 'connected');
  assert.equal(await frame.evaluate(() => Kruskal.Page.state.exercise.address), set, 'the package holds the whole set');
  await Drill.answerAll(frame, drills[0].practice, drills[0].answerOf);
  // Graph 1 done: nothing reported yet, and going on keeps the session.
  assert.equal(await frame.getAttribute('body', 'data-course'), 'connected');
  await Promise.all([frame.waitForURL(/at=2/), frame.click('#practice-next')]);
  await frame.waitForFunction(() => document.body.dataset.state === 'ready' && document.body.dataset.course === 'connected');
  await Drill.answerAll(frame, drills[1].practice, drills[1].answerOf);
  await frame.waitForFunction(() => document.body.dataset.course === 'reported');
  assert.equal(await frame.textContent('#scorm-status'), Scorm.statusText({ raw, min: 0, max: 100, status }, 70));
  assert.equal(await frame.isVisible('#practice-set-table'), true, 'the learner sees the whole set\'s score');
  await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
  await page.waitForFunction(() => window.calls.some((c) => c[0] === 'LMSFinish'));
  const calls = (await page.evaluate(() => window.calls)).filter((c) => c[0] !== 'LMSGetValue');
  assert.deepEqual(calls, [['LMSInitialize', '', 'true'],
    ['LMSSetValue', 'cmi.core.lesson_status', 'incomplete', 'true'], ['LMSCommit', '', 'true'],
    // The second graph's page goes on with the session left open.
    ['LMSInitialize', '', 'false'],
    ['LMSSetValue', 'cmi.core.score.raw', String(raw), 'true'],
    ['LMSSetValue', 'cmi.core.score.min', '0', 'true'],
    ['LMSSetValue', 'cmi.core.score.max', '100', 'true'],
    ['LMSSetValue', 'cmi.core.lesson_status', status, 'true'],
    ['LMSCommit', '', 'true'], ['LMSFinish', '', 'true']]);
  assert.deepEqual(await page.evaluate(() => ({ raw: window.API.cmi.core.score.raw, status: window.API.cmi.core.lesson_status })),
    { raw: String(raw), status });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a set left half done, its window closed, finishes the session', async () => {
  const title = 'Two graphs';
  const set = '?item=' + encodeURIComponent('example=sample') + '&item=' + encodeURIComponent('example=ties') +
    '&title=' + encodeURIComponent(title) + '&practice';
  const pkg = await madePackage(set, title, 'two-graphs-scorm12.zip');
  const practice = Drill.questionsOf('sample', ['pop']);
  const page = problemsOf(await browser.newPage({ viewport: { width: 1280, height: 1000 } }));
  await page.goto(pkg.base + 'player.html');
  const frame = await (await page.waitForSelector('#sco')).contentFrame();
  await frame.waitForFunction(() => document.body.dataset.state === 'ready' && document.body.dataset.course === 'connected');
  await Drill.answerAll(frame, practice, (q) => q.right);
  await frame.waitForSelector('#practice-next', { state: 'visible' });
  // The learner leaves with the second graph still to do.
  await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
  await page.waitForFunction(() => window.calls.some((c) => c[0] === 'LMSFinish'));
  const calls = (await page.evaluate(() => window.calls)).filter((c) => c[0] !== 'LMSGetValue');
  assert.deepEqual(calls, [['LMSInitialize', '', 'true'],
    ['LMSSetValue', 'cmi.core.lesson_status', 'incomplete', 'true'], ['LMSCommit', '', 'true'],
    ['LMSFinish', '', 'true']]);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the package is the plain page where no system is, and the manifest lists what the zip holds', async () => {
  const pkg = await madePackage();
  const page = await B.open(browser, pkg.base + 'package/index.html');
  assert.equal(await page.getAttribute('body', 'data-course'), 'none');
  assert.equal(await page.getAttribute('body', 'data-mode'), 'practice');
  assert.equal(await page.textContent('#scorm-status'), Scorm.statusText('none', 70));
  assert.equal(await page.$('#export-scorm'), null, 'a package makes no package');
  // It opened the exercise as the teacher set it: its title and instructions.
  const search = new URLSearchParams(await page.evaluate(() => location.search));
  assert.deepEqual([search.get('example'), search.get('title'), search.has('practice')], ['sample', TITLE, true]);
  assert.equal(await page.title(), TITLE);
  assert.equal(await page.evaluate(() => Kruskal.Page.state.exercise.title), TITLE);
  assert.ok((await page.textContent('#result')).includes(TASK), 'the instructions are shown');
  const { practice, answerOf } = drill();
  await Drill.answerAll(page, practice, answerOf);
  assert.deepEqual(page.problems, []);
  await page.close();
  const names = JSON.parse(execFileSync('/usr/bin/python3', ['-c', [
    'import json, sys, zipfile', 'import xml.etree.ElementTree as ET',
    'z = zipfile.ZipFile(sys.argv[1])', 'CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"',
    'r = ET.fromstring(z.read("imsmanifest.xml")).find(CP + "resources/" + CP + "resource")',
    'print(json.dumps({"names": z.namelist(), "files": [f.get("href") for f in r.findall(CP + "file")],',
    '  "href": r.get("href"), "mastery": z.read("imsmanifest.xml").decode().count("<adlcp:masteryscore>70<"),',
    '  "title": ET.fromstring(z.read("imsmanifest.xml")).find(CP + "organizations/" + CP + "organization/" + CP + "title").text}))'
  ].join('\n'), pkg.zip], { encoding: 'utf8' }));
  assert.equal(names.href, 'index.html');
  assert.equal(names.mastery, 1);
  assert.equal(names.title, TITLE);
  assert.deepEqual(names.files.slice().sort(), names.names.filter((n) => n !== 'imsmanifest.xml').sort());
  const html = fs.readFileSync(path.join(B.VIEWER_DIR, 'index.html'), 'utf8');
  assert.deepEqual(names.files, Scorm.fileList(Scorm.usedFiles(html)));
});

test('from a file the button says what to do instead', async () => {
  const page = await B.open(browser, B.fileBase(B.VIEWER_DIR) + EXERCISE);
  await page.click('#export-scorm');
  await page.waitForFunction(() => document.getElementById('scorm-status').textContent !== '');
  const address = await page.evaluate(() => Kruskal.Page.state.exercise.address);
  const tool = path.join(B.VIEWER_DIR, 'tools', 'scorm-package.js');
  assert.ok(fs.existsSync(tool), 'the page names the tool beside it: ' + tool);
  assert.equal(await page.textContent('#scorm-status'), Scorm.fromFileText(address, 80, tool));
  assert.equal(await page.textContent('#scorm-about'), Scorm.aboutText(false));
  await page.fill('#scorm-mastery', '101');
  await page.click('#export-scorm');
  assert.equal(await page.getAttribute('#scorm-mastery', 'aria-invalid'), 'true');
  assert.equal(await page.textContent('#scorm-status'), Scorm.readMastery('101').error);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the button and its pass mark: reached by Tab, axe-clean light and dark, at 1280 and 375 px', async () => {
  for (const colorScheme of ['light', 'dark']) {
    for (const width of [1280, 375]) {
      const page = await B.open(browser, server.base + EXERCISE, { viewport: { width, height: 800 }, colorScheme });
      await page.waitForSelector('#export-scorm', { state: 'visible' });
      // Tab from the exercise's links reaches the button, then its field.
      await page.focus('#practice-leave');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'export-scorm');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'scorm-mastery');
      for (const id of ['#export-scorm', '#scorm-mastery']) {
        const box = await page.locator(id).boundingBox();
        assert.ok(box.width >= 24 && box.height >= 24, id + ' is ' + box.width + 'x' + box.height);
      }
      // Evaluated by the driver: the page's policy stays in force.
      await page.evaluate(AXE);
      const found = await page.evaluate((tags) => window.axe.run('#scorm-box',
        { runOnly: { type: 'tag', values: tags } }), RULES);
      assert.deepEqual(found.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target).join(' ')), [],
        colorScheme + ' ' + width);
      await page.locator('#practice').scrollIntoViewIfNeeded();
      await page.locator('#scorm-box').scrollIntoViewIfNeeded();
      await B.screenshot(page, 'scorm-' + colorScheme + '-' + width);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  }
});

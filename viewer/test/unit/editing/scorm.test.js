'use strict';
// The course package: its score and status, its manifest as another XML
// reader sees it, the page it launches, and the calls it makes to a
// system's run-time API.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const Scorm = require('../../../editing/scorm.js');
const Zip = require('../../../editing/zip.js');

const PAGE = fs.readFileSync(path.join(__dirname, '../../../index.html'), 'utf8');

test('the score is the share right or tied, rounded, and passes at the mastery score', () => {
  const c = (right, ties, wrong, total) => ({ right, ties, wrong, total });
  for (const [counts, mastery, raw, status] of [
    [c(5, 0, 0, 5), 80, 100, 'passed'],
    [c(3, 1, 1, 5), 80, 80, 'passed'], // ties count: 4 of 5 reaches 80 exactly
    [c(3, 0, 2, 5), 80, 60, 'failed'],
    [c(1, 1, 1, 3), 67, 67, 'passed'], // 66.67 rounds up
    [c(1, 0, 2, 3), 33, 33, 'passed'], // 33.33 rounds down
    [c(2, 0, 5, 7), 29, 29, 'passed'], // 28.57 rounds up
    [c(0, 0, 4, 4), 0, 0, 'passed'],
    [c(9, 0, 1, 10), 100, 90, 'failed'],
    [c(0, 0, 0, 0), 80, 100, 'passed']
  ]) {
    assert.deepEqual(Scorm.report(counts, mastery), { raw, min: 0, max: 100, status },
      JSON.stringify([counts, mastery]));
  }
});

test('the mastery score: the teacher\'s field, and the system\'s over the package\'s', () => {
  for (const [text, ok, value] of [['', true, 80], [' 75 ', true, 75], ['0', true, 0], ['100', true, 100],
    ['101', false, 80], ['-5', false, 80], ['7.5', false, 80], ['abc', false, 80], ['0080', false, 80]]) {
    const r = Scorm.readMastery(text);
    assert.equal(r.ok, ok, text);
    assert.equal(r.value, value, text);
  }
  for (const [fromSystem, mastery] of [['', 80], ['70', 70], ['65.5', 65.5], ['0', 0], ['150', 80],
    ['-1', 80], ['x', 80], [undefined, 80], [null, 80]]) {
    assert.equal(Scorm.masteryOf(fromSystem, 80), mastery, String(fromSystem));
  }
});

test('the package\'s page is the page with the course\'s meta, which reads back', () => {
  const course = { address: '?example=sample&practice&levels=pop,find#step=0', mastery: 70,
    title: 'Week 3 <Kruskal> & "trees"' };
  const html = Scorm.packagePage(PAGE, course);
  // Only the meta and the title differ.
  const meta = /<meta name="kruskal-course" content="([^"]*)">/.exec(html);
  assert.ok(meta);
  assert.equal(html.replace(meta[0] + '\n', '').replace(/\n<meta name="kruskal-course"[^>]*>/, '')
    .replace(/<title>[^<]*<\/title>/, ''), PAGE.replace(/<title>[^<]*<\/title>/, ''));
  assert.match(html, /<title>Week 3 &lt;Kruskal&gt; &amp; &quot;trees&quot;<\/title>/);
  const content = meta[1].replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>').replace(/&apos;/g, '\'');
  assert.deepEqual(Scorm.readCourse(content), { address: course.address, mastery: 70 });
  // The meta sits inside the head, after the policy: no script of its own.
  assert.ok(html.indexOf(meta[0]) < html.indexOf('</head>'));
  assert.ok(html.indexOf('Content-Security-Policy') < html.indexOf(meta[0]));
  assert.throws(() => Scorm.packagePage('<html></html>', course), /not the one/);
  for (const bad of [null, '', 'mastery=80', 'address=example%3Dsample']) assert.equal(Scorm.readCourse(bad), null);
  assert.equal(Scorm.readCourse('mastery=900&address=%3Fexample%3Dsample').mastery, 80);
});

test('the file list holds the page\'s own files once, the launch page first', () => {
  assert.deepEqual(Scorm.fileList(['vendor/cytoscape.min.js', 'core/text.js', 'viewer.css', 'core/text.js']),
    ['index.html', 'vendor/cytoscape.min.js', 'core/text.js', 'viewer.css']);
  for (const bad of ['../secret.js', '/abs.js', 'https://elsewhere/x.js', 'a/../b.js', 'a//b.js', './a.js']) {
    assert.throws(() => Scorm.fileList([bad]), /not its own/, bad);
  }
  assert.equal(Scorm.fileName('Week 3: D\u00e9j\u00e0 vu!'), 'week-3-deja-vu-scorm12.zip');
  assert.equal(Scorm.fileName('\u4e2d\u6587'), 'exercise-scorm12.zip');
});

// The manifest as Python's XML reader finds it, inside a zip that Python opens.
function readPackage(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scorm-test-'));
  const file = path.join(dir, 'p.zip');
  fs.writeFileSync(file, Zip.write(files));
  const script = String.raw`
import json, sys, zipfile
import xml.etree.ElementTree as ET
CP = '{http://www.imsproject.org/xsd/imscp_rootv1p1p2}'
ADL = '{http://www.adlnet.org/xsd/adlcp_rootv1p2}'
z = zipfile.ZipFile(sys.argv[1])
root = ET.fromstring(z.read('imsmanifest.xml'))
orgs = root.find(CP + 'organizations')
default = orgs.get('default')
org = [o for o in orgs.findall(CP + 'organization') if o.get('identifier') == default]
items = org[0].findall('.//' + CP + 'item') if org else []
res = root.find(CP + 'resources').findall(CP + 'resource')
print(json.dumps({
  'tag': root.tag,
  'schema': root.findtext(CP + 'metadata/' + CP + 'schema'),
  'version': root.findtext(CP + 'metadata/' + CP + 'schemaversion'),
  'orgs': len(org), 'org_title': org[0].findtext(CP + 'title') if org else None,
  'items': [{'ref': i.get('identifierref'), 'title': i.findtext(CP + 'title'),
             'mastery': i.findtext(ADL + 'masteryscore')} for i in items],
  'resources': [{'id': r.get('identifier'), 'type': r.get('type'), 'scormtype': r.get(ADL + 'scormtype'),
                 'href': r.get('href'), 'files': [f.get('href') for f in r.findall(CP + 'file')]} for r in res],
  'names': z.namelist(), 'bad': z.testzip()}))
`;
  try {
    return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, file], { encoding: 'utf8' }));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('the manifest parses as one organization of one SCO item whose resource lists every file', () => {
  const files = Scorm.fileList(['vendor/cytoscape.min.js', 'core/text.js', 'viewer.css']);
  const title = '\u00dcbung 1 & <Kruskal> \u{1F332}';
  const xml = Scorm.manifest({ title, mastery: 65, files });
  const zipped = [{ name: 'imsmanifest.xml', data: xml }].concat(files.map((name) => ({ name, data: '/* ' + name + ' */' })));
  const m = readPackage(zipped);
  assert.equal(m.bad, null);
  assert.equal(m.tag, '{http://www.imsproject.org/xsd/imscp_rootv1p1p2}manifest');
  assert.deepEqual([m.schema, m.version], ['ADL SCORM', '1.2']);
  assert.equal(m.orgs, 1);
  assert.equal(m.org_title, title);
  assert.deepEqual(m.items, [{ ref: 'sco', title, mastery: '65' }]);
  assert.equal(m.resources.length, 1);
  const r = m.resources[0];
  assert.deepEqual([r.id, r.type, r.scormtype], ['sco', 'webcontent', 'sco']);
  assert.ok(m.names.includes(r.href), 'the launch page is in the zip');
  assert.deepEqual(r.files.slice().sort(), m.names.filter((n) => n !== 'imsmanifest.xml').sort());
});

// A window of the page's kind: API, parent (itself at the top), opener.
function win(api, parent, opener) {
  const w = { API: api, opener: opener || null };
  w.parent = parent || w;
  return w;
}
const fakeApi = () => ({ LMSInitialize() { return 'true'; } });

test('the API is found in a parent up to the bound, else by the opener; a foreign window is passed over', () => {
  const api = fakeApi();
  let top = win(api);
  let w = top;
  for (let i = 0; i < Scorm.MAX_PARENTS; i++) w = win(undefined, w);
  assert.equal(Scorm.findAPI(w), api, 'MAX_PARENTS up');
  assert.equal(Scorm.findAPI(win(undefined, w)), null, 'one too far');
  assert.equal(Scorm.findAPI(win(api)), api, 'in the page itself');
  assert.equal(Scorm.findAPI(win(undefined, win({ LMSInitialize: 'no' }))), null, 'not a function');
  const opener = win(undefined, win(api));
  assert.equal(Scorm.findAPI(win(undefined, win(undefined), opener)), api, 'by the opener\'s parent');
  const foreign = { get API() { throw new Error('cross-origin'); }, get parent() { throw new Error('cross-origin'); } };
  assert.equal(Scorm.findAPI(win(undefined, foreign, win(api))), api, 'past a foreign parent to the opener');
  assert.equal(Scorm.findAPI(win(undefined)), null);
  top = null;
});

// A system's API that records each call and answers as told.
function recorder(values, answers) {
  const calls = [];
  const store = Object.assign({ 'cmi.core.lesson_status': 'not attempted', 'cmi.student_data.mastery_score': '' }, values);
  const answer = (name, dflt) => (answers && name in answers ? answers[name] : dflt);
  return {
    calls,
    LMSInitialize(a) { calls.push(['LMSInitialize', a]); return answer('LMSInitialize', 'true'); },
    LMSGetValue(k) { calls.push(['LMSGetValue', k]); return store[k] === undefined ? '' : store[k]; },
    LMSSetValue(k, v) { calls.push(['LMSSetValue', k, v]); store[k] = v; return answer('LMSSetValue', 'true'); },
    LMSCommit(a) { calls.push(['LMSCommit', a]); return 'true'; },
    LMSFinish(a) { calls.push(['LMSFinish', a]); return 'true'; },
    LMSGetLastError() { return answer('LMSGetLastError', '0'); }
  };
}
const sets = (calls) => calls.filter((c) => c[0] !== 'LMSGetValue');

test('a session initializes first, reports the score and status, commits, and finishes once', () => {
  const api = recorder();
  const s = Scorm.connect(api, 80);
  assert.equal(s.active, true);
  assert.deepEqual(api.calls[0], ['LMSInitialize', '']);
  assert.deepEqual(s.finished({ right: 3, ties: 0, wrong: 2, total: 5 }), { raw: 60, min: 0, max: 100, status: 'failed' });
  s.leave();
  s.leave();
  assert.equal(s.finished({ right: 5, ties: 0, wrong: 0, total: 5 }), null, 'nothing after leaving');
  assert.deepEqual(sets(api.calls), [['LMSInitialize', ''],
    ['LMSSetValue', 'cmi.core.lesson_status', 'incomplete'], ['LMSCommit', ''],
    ['LMSSetValue', 'cmi.core.score.raw', '60'], ['LMSSetValue', 'cmi.core.score.min', '0'],
    ['LMSSetValue', 'cmi.core.score.max', '100'], ['LMSSetValue', 'cmi.core.lesson_status', 'failed'],
    ['LMSCommit', ''], ['LMSFinish', '']]);
});

test('the system\'s mastery score wins; a lesson already under way stays as it is; a refusal ends it', () => {
  const api = recorder({ 'cmi.student_data.mastery_score': '50', 'cmi.core.lesson_status': 'failed' });
  const s = Scorm.connect(api, 80);
  assert.equal(s.mastery, 50);
  assert.equal(s.finished({ right: 3, ties: 0, wrong: 2, total: 5 }).status, 'passed');
  assert.ok(!sets(api.calls).some((c) => c[2] === 'incomplete'));

  const refused = recorder({}, { LMSInitialize: 'false' });
  const r = Scorm.connect(refused, 80);
  assert.equal(r.active, false);
  assert.equal(r.finished({ right: 1, ties: 0, wrong: 0, total: 1 }), null);
  r.leave();
  assert.deepEqual(refused.calls, [['LMSInitialize', '']]);

  // An API that throws is as one that refuses: the page goes on.
  const broken = { LMSInitialize() { throw new Error('gone'); } };
  assert.equal(Scorm.connect(broken, 80).active, false);
});

test('a set\'s next page goes on with the session left open, and only with one', () => {
  // The page before paused: nothing more from it, no finish.
  const api = recorder();
  const before = Scorm.connect(api, 80);
  before.pause();
  before.leave();
  assert.equal(before.finished({ right: 1, ties: 0, wrong: 0, total: 1 }), null);
  assert.ok(!api.calls.some((c) => c[0] === 'LMSFinish' || c[1] === 'cmi.core.score.raw'));
  for (const [name, resumed, lastError, active] of [
    ['left open: the system reads on', true, '0', true],
    ['left open, but the system has closed it', true, '301', false],
    ['a refusal with no session left open', false, '0', false],
  ]) {
    const next = recorder({ 'cmi.core.lesson_status': 'incomplete' },
      { LMSInitialize: 'false', LMSGetLastError: lastError });
    const s = Scorm.connect(next, 80, resumed);
    assert.equal(s.active, active, name);
    const r = s.finished({ right: 4, ties: 1, wrong: 5, total: 10 });
    s.leave();
    assert.deepEqual(sets(next.calls), [['LMSInitialize', '']].concat(active ? [
      ['LMSSetValue', 'cmi.core.score.raw', '50'], ['LMSSetValue', 'cmi.core.score.min', '0'],
      ['LMSSetValue', 'cmi.core.score.max', '100'], ['LMSSetValue', 'cmi.core.lesson_status', 'failed'],
      ['LMSCommit', ''], ['LMSFinish', '']] : []), name);
    assert.equal(r && r.raw, active ? 50 : null, name);
  }
});

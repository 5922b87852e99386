'use strict';
// Runs the program from the build tree, from an install and from the unpacked
// Debian package, and opens the two links each prints exactly as printed, in
// Chromium: each must point at the page beside that copy of the program, as a
// file:// URL, and draw the graph and the tree with no network.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const B = require('../../viewer/test/support/browser.js');

const SAMPLE = '4 0 1 10 1 2 12 2 3 8 0 3 13 3 1 11 -1 -1 -1\n';

// KRUSKAL_<NAME> names each copy of the program to check.
const COPIES = [
  ['build tree', process.env.KRUSKAL_BUILD],
  ['install', process.env.KRUSKAL_INSTALLED],
  ['package', process.env.KRUSKAL_PACKAGED],
];

function printedLinks(program) {
  const out = execFileSync(program, { input: SAMPLE, encoding: 'utf8' });
  const links = out.split('\n').filter((line) => line.includes('?u&w&graph='));
  assert.equal(links.length, 2, 'two links in:\n' + out);
  return links;
}

let browser;
test.before(async () => {
  browser = await B.launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

for (const [where, program] of COPIES) {
  test(`the links of the program in the ${where} open its own page`, async () => {
    assert.ok(program, `the program in the ${where} must be named (CTest does it)`);
    const page = path.join(fs.realpathSync(path.dirname(program)), '..', 'share', 'kruskal',
      'viewer', 'index.html');
    assert.ok(fs.existsSync(page), 'the page is where the links point: ' + page);
    const [graphLink, treeLink] = printedLinks(program);
    const base = pathToFileURL(page).href;
    assert.equal(graphLink, base + '?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10');
    assert.equal(treeLink, base + '?u&w&graph=4,2,3,8,0,1,10,3,1,11');

    for (const [link, edges] of [[graphLink, 5], [treeLink, 3]]) {
      const tab = await B.open(browser, link);
      try {
        const drawn = await B.drawing(tab);
        assert.ok(drawn, 'the page drew ' + link);
        assert.equal(drawn.nodes.length, 4);
        assert.equal(drawn.edges.length, edges);
        assert.deepEqual(tab.problems, []);
      } finally {
        await tab.close();
      }
    }
  });
}

// The course package made by the tool that goes with each copy of the page,
// from that copy's files, as the page opened from a file tells its user:
// the command the page gives, run as it is in a shell in another folder,
// writes a zip that holds the manifest and every file the page loads, and
// unpacked, the zip opens the exercise as the plain page.
for (const [where, program] of COPIES) {
  test(`the page in the ${where}, opened from a file, names a package tool that works`, async () => {
    const viewer = path.join(fs.realpathSync(path.dirname(program)), '..', 'share', 'kruskal', 'viewer');
    assert.ok(fs.existsSync(path.join(viewer, 'tools', 'scorm-package.js')), 'the tool is beside the page in ' + viewer);
    const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'scorm-tool-'));
    const tab = await B.open(browser, pathToFileURL(path.join(viewer, 'index.html')).href +
      '?example=sample&practice&title=Week%203');
    try {
      await tab.click('#export-scorm');
      await tab.waitForFunction(() => document.getElementById('scorm-status').textContent !== '');
      const said = await tab.textContent('#scorm-status');
      const command = said.slice(said.indexOf('node '));
      assert.match(command, /^node '[^']+\/tools\/scorm-package\.js' --mastery 80 '\?example=sample&title=Week%203&practice' exercise\.zip$/);
      assert.deepEqual(tab.problems, []);
      const out = execFileSync('bash', ['-c', command], { cwd: dir, encoding: 'utf8' });
      assert.match(out, /^Packaged exercise\.zip: \d+ files and the manifest, pass mark 80\./);
      const listed = JSON.parse(execFileSync('/usr/bin/python3', ['-c', [
        'import json, sys, zipfile', 'z = zipfile.ZipFile(sys.argv[1])', 'z.extractall(sys.argv[2])',
        'print(json.dumps(z.namelist()))'].join('\n'), path.join(dir, 'exercise.zip'), path.join(dir, 'out')],
      { encoding: 'utf8' }));
      const Scorm = require(path.join(viewer, 'editing', 'scorm.js'));
      const html = fs.readFileSync(path.join(viewer, 'index.html'), 'utf8');
      assert.deepEqual(listed.slice().sort(), ['imsmanifest.xml'].concat(Scorm.fileList(Scorm.usedFiles(html))).sort());
    } finally {
      await tab.close();
    }
    const unpacked = await B.open(browser, pathToFileURL(path.join(dir, 'out', 'index.html')).href);
    try {
      await unpacked.waitForFunction(() => document.body.dataset.mode === 'practice');
      assert.equal(await unpacked.getAttribute('body', 'data-course'), 'none');
      assert.deepEqual(unpacked.problems, []);
    } finally {
      await unpacked.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}

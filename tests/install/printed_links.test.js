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

'use strict';
// The page as `cmake --install` lays it out, opened from file://: catches a
// file the page loads that the install rules leave behind.
const test = require('node:test');
const assert = require('node:assert/strict');
const B = require('./browser.js');

test('the installed page draws a link from file://', async () => {
  const dir = process.env.VIEWER_INSTALLED;
  assert.ok(dir, 'VIEWER_INSTALLED must name the installed viewer folder (CTest sets it)');
  const browser = await B.launch();
  try {
    const page = await B.open(browser, B.fileBase(dir) +
      '?u&w&graph=4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10#tree=4,2,3,8,0,1,10,3,1,11');
    const d = await B.drawing(page);
    assert.equal(d.nodes.length, 4);
    assert.equal(d.edges.filter((e) => e.tree).length, 3);
    assert.match(await B.text(page, '#verdict'), /^Checked: /);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

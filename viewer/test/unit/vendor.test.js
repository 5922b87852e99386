'use strict';
// The page loads vendor/cytoscape.min.js, committed so that it works from a
// plain checkout. It must be the build of the version package-lock.json pins.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const DIR = path.resolve(__dirname, '..', '..');
const read = (f) => fs.readFileSync(path.join(DIR, f));

test('the shipped cytoscape build matches the locked version', async (t) => {
  const lock = JSON.parse(read('package-lock.json'));
  const locked = lock.packages['node_modules/cytoscape'].version;
  const shipped = read('vendor/cytoscape.min.js');

  await t.test('version string inside the shipped file', () => {
    const m = /\bversion="(\d+\.\d+\.\d+)"/.exec(shipped.toString('latin1'));
    assert.ok(m, 'no version string found in vendor/cytoscape.min.js');
    assert.equal(m[1], locked, 'run "npm run vendor" in viewer/ after changing the version');
  });

  await t.test('same bytes as the installed package', () => {
    const installed = path.join(DIR, 'node_modules/cytoscape/dist/cytoscape.min.js');
    assert.ok(fs.existsSync(installed),
      'node_modules is missing: run "bash viewer/ci-setup.sh" (or "npm ci" in viewer/)');
    assert.ok(shipped.equals(fs.readFileSync(installed)),
      'vendor/cytoscape.min.js differs from node_modules: run "npm run vendor" in viewer/');
    assert.ok(read('vendor/cytoscape.LICENSE').equals(
      fs.readFileSync(path.join(DIR, 'node_modules/cytoscape/LICENSE'))));
  });
});

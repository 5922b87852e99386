'use strict';
// What the benchmarks share: a copy of a page folder with a probe script
// loaded first of its scripts, so that the page at any commit can be timed
// the same way. The probe is a function, run in the page as it is written.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function probedCopy(dir, probe, prefix) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  for (const name of fs.readdirSync(dir)) {
    if (['node_modules', 'test', 'bench', 'tools'].includes(name)) continue;
    fs.cpSync(path.join(dir, name), path.join(copy, name), { recursive: true });
  }
  fs.writeFileSync(path.join(copy, 'bench-probe.js'), '(' + probe.toString() + ')();\n');
  const file = path.join(copy, 'index.html');
  const html = fs.readFileSync(file, 'utf8');
  const policy = /<meta http-equiv="Content-Security-Policy"[^>]*>\n/;
  if (!policy.test(html)) throw new Error(dir + ': index.html has no Content-Security-Policy meta tag');
  fs.writeFileSync(file, html.replace(policy, (m) => m + '<script src="bench-probe.js"></script>\n'));
  return copy;
}

module.exports = { probedCopy };

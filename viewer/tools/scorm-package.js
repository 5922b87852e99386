'use strict';
// Packages an exercise for a course as the page's #export-scorm button does,
// from the page's files on disk: for a page opened from a file, which cannot
// read its own files. It is installed with the page, in its tools/ folder
// (<prefix>/share/kruskal/viewer/tools/, and so in the build tree), packages
// the copy of the page it is beside and writes OUTPUT where it is run from:
//   node <page>/tools/scorm-package.js [--mastery N] [--title TEXT] ADDRESS OUTPUT.zip
// ADDRESS is the exercise's address from "?" on (the practice's "Link to this
// exercise", or the part of it after index.html), for example
//   '?example=sample&practice&levels=pop'
// "&practice" is added when it is missing.
const fs = require('node:fs');
const path = require('node:path');
const Scorm = require('../editing/scorm.js');
const Zip = require('../editing/zip.js');

const VIEWER = path.resolve(__dirname, '..');

function usage(why) {
  process.stderr.write((why ? why + '\n' : '') +
    'usage: node scorm-package.js [--mastery N] [--title TEXT] ADDRESS OUTPUT.zip\n');
  process.exit(2);
}

function main(argv) {
  let mastery = Scorm.MASTERY;
  let title = '';
  const rest = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--mastery' || argv[i] === '--title') {
      if (i + 1 >= argv.length) usage(argv[i] + ' needs a value');
      const value = argv[++i];
      if (argv[i - 1] === '--title') title = value;
      else {
        const m = Scorm.readMastery(value);
        if (!m.ok) usage(m.error);
        mastery = m.value;
      }
    } else rest.push(argv[i]);
  }
  if (rest.length !== 2) usage();
  let [address, output] = rest;
  const q = address.indexOf('?');
  if (q < 0) usage('the address starts with "?" (or is a whole link holding one)');
  address = address.slice(q);
  const query = address.split('#')[0];
  if (!/[?&]practice(&|$)/.test(query)) address = query + '&practice' + address.slice(query.length);
  title = title || 'Practice: the minimum spanning tree';

  const html = fs.readFileSync(path.join(VIEWER, Scorm.LAUNCH), 'utf8');
  const files = Scorm.fileList(Scorm.usedFiles(html));
  const entries = [{ name: 'imsmanifest.xml', data: Scorm.manifest({ title, mastery, files }) },
    { name: Scorm.LAUNCH, data: Scorm.packagePage(html, { address, mastery, title }) }];
  for (const name of files.slice(1)) {
    entries.push({ name, data: new Uint8Array(fs.readFileSync(path.join(VIEWER, name))) });
  }
  fs.writeFileSync(output, Zip.write(entries));
  process.stdout.write(Scorm.madeText(output, files.length, mastery) + '\n');
}

main(process.argv.slice(2));

'use strict';
// The zip writer: what it writes must open in another reader (Python's
// zipfile checks every entry's CRC and size), names in UTF-8 included.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const Zip = require('../../../editing/zip.js');

const PYTHON = '/usr/bin/python3';

// Every entry as Python reads it: its name, its bytes in hex, and what
// testzip() finds wrong (null when nothing).
function readWithPython(bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zip-test-'));
  const file = path.join(dir, 'a.zip');
  fs.writeFileSync(file, bytes);
  const script = [
    'import json, sys, zipfile',
    'z = zipfile.ZipFile(sys.argv[1])',
    'bad = z.testzip()',
    'print(json.dumps({"bad": bad, "entries": [{"name": i.filename, "method": i.compress_type,',
    '  "utf8": bool(i.flag_bits & 0x800), "hex": z.read(i).hex()} for i in z.infolist()]}))'
  ].join('\n');
  try {
    return JSON.parse(execFileSync(PYTHON, ['-c', script, file], { encoding: 'utf8' }));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('the CRC-32 is the standard one', () => {
  const enc = (s) => new TextEncoder().encode(s);
  assert.equal(Zip.crc32(enc('')), 0);
  assert.equal(Zip.crc32(enc('123456789')), 0xCBF43926);
  assert.equal(Zip.crc32(enc('The quick brown fox jumps over the lazy dog')), 0x414FA339);
});

test('an archive of text, bytes, folders and UTF-8 names opens in Python with every byte', () => {
  const binary = new Uint8Array(300);
  for (let i = 0; i < binary.length; i++) binary[i] = (i * 37) & 0xFF;
  const files = [
    { name: 'imsmanifest.xml', data: '<?xml version="1.0"?><manifest/>' },
    { name: 'core/text.js', data: '// caf\u00e9 \u2192 \u{1F600}\n' },
    { name: 'empty.txt', data: '' },
    { name: 'vendor/bin.dat', data: binary },
    { name: 'd\u00e9j\u00e0/\u00fcber \u4e2d.txt', data: 'x' }
  ];
  const read = readWithPython(Zip.write(files));
  assert.equal(read.bad, null);
  assert.deepEqual(read.entries.map((e) => e.name), files.map((f) => f.name));
  for (const [i, e] of read.entries.entries()) {
    const f = files[i];
    const want = typeof f.data === 'string' ? Buffer.from(f.data, 'utf8') : Buffer.from(f.data);
    assert.equal(e.hex, want.toString('hex'), f.name);
    assert.equal(e.method, 0, 'stored');
    assert.equal(e.utf8, true);
  }
});

test('the same files make the same bytes, and an empty archive is a valid one', () => {
  const files = [{ name: 'a.txt', data: 'a' }, { name: 'b/c.txt', data: 'bc' }];
  assert.deepEqual(Zip.write(files), Zip.write(files));
  assert.deepEqual(readWithPython(Zip.write([])), { bad: null, entries: [] });
});

test('names that would escape the archive or clash are refused', () => {
  for (const [name, why] of [['', /needs a name/], ['/etc/passwd', /relative/], ['a\\b.txt', /relative/],
    ['C:x.txt', /relative/], ['../up.txt', /"\.\."/], ['a/./b', /"\."/], ['a//b', /empty/], ['a/', /empty/]]) {
    assert.throws(() => Zip.write([{ name, data: '' }]), why, JSON.stringify(name));
  }
  assert.throws(() => Zip.write([{ name: 'a', data: '1' }, { name: 'a', data: '2' }]), /twice/);
  assert.throws(() => Zip.write([{ name: 'a', data: /** @type {any} */ (5) }]), /neither text nor bytes/);
});

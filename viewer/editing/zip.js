// @ts-check
/*
 * A zip archive, written whole: every entry stored as it is (no
 * compression), with its CRC-32 and a UTF-8 name (the archive's flag for
 * it set). The page's files are small text files, so storing them costs
 * little, and a writer this size has nothing to get wrong about deflate.
 *
 * write(files) takes [{ name, data }] (data a string, written as UTF-8,
 * or a Uint8Array) and returns the archive's bytes, a Uint8Array. Names
 * use "/" between folders; a name that is empty, absolute, has a "." or
 * ".." part, or comes twice is refused (an Error), as is an archive past
 * what a zip without its 64-bit records holds (65535 entries, 4 GiB).
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Zip) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory();
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Zip = factory();
  }
})(typeof self !== 'undefined' ? self : this, function () {
  'use strict';

  /** @type {Uint32Array | null} */
  let table = null;
  function crcTable() {
    if (table) return table;
    table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  }

  /** The CRC-32 of `bytes` (the one zip, PNG and gzip use). */
  function crc32(/** @type {Uint8Array} */ bytes) {
    const t = crcTable();
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; i++) c = t[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  /** UTF-8 bytes of `text`; a lone surrogate becomes U+FFFD. */
  function utf8(/** @type {string} */ text) {
    return new TextEncoder().encode(text);
  }

  function checkName(/** @type {string} */ name, /** @type {Set<string>} */ seen) {
    if (typeof name !== 'string' || name === '') throw new Error('a file in the archive needs a name');
    if (name.startsWith('/') || name.indexOf('\\') >= 0 || /^[A-Za-z]:/.test(name)) {
      throw new Error('the archive\u2019s names are relative, with "/" between folders: ' + name);
    }
    if (name.split('/').some((p) => p === '' || p === '.' || p === '..')) {
      throw new Error('the archive\u2019s names have no empty, "." or ".." parts: ' + name);
    }
    if (seen.has(name)) throw new Error('the archive holds ' + name + ' twice');
    seen.add(name);
  }

  // The DOS date and time every entry carries: 1 January 1980, 00:00, the
  // format's first day, so that one set of files always makes the same bytes.
  const DOS_TIME = 0;
  const DOS_DATE = (0 << 9) | (1 << 5) | 1;
  const UTF8_FLAG = 0x0800;

  /**
   * The archive of `files`.
   * @param {{ name: string, data: string | Uint8Array }[]} files
   * @returns {Uint8Array<ArrayBuffer>}
   */
  function write(files) {
    if (files.length > 0xFFFF) throw new Error('an archive holds at most 65535 files');
    /** @type {Set<string>} */
    const seen = new Set();
    const entries = files.map((f) => {
      checkName(f.name, seen);
      const data = typeof f.data === 'string' ? utf8(f.data) : f.data;
      if (!(data instanceof Uint8Array)) throw new Error(f.name + ': its data is neither text nor bytes');
      return { name: utf8(f.name), data, crc: crc32(data), offset: 0 };
    });
    let size = 22;
    for (const e of entries) size += 30 + e.name.length + e.data.length + 46 + e.name.length;
    if (size > 0xFFFFFFFF) throw new Error('an archive holds at most 4 GiB');
    const out = new Uint8Array(size);
    const view = new DataView(out.buffer);
    let at = 0;
    const u16 = (/** @type {number} */ v) => { view.setUint16(at, v, true); at += 2; };
    const u32 = (/** @type {number} */ v) => { view.setUint32(at, v >>> 0, true); at += 4; };
    const bytes = (/** @type {Uint8Array} */ b) => { out.set(b, at); at += b.length; };
    // The fields a local header and its central record share.
    const common = (/** @type {(typeof entries)[number]} */ e) => {
      u16(20); // version needed to extract: 2.0
      u16(UTF8_FLAG);
      u16(0); // stored
      u16(DOS_TIME);
      u16(DOS_DATE);
      u32(e.crc);
      u32(e.data.length);
      u32(e.data.length);
      u16(e.name.length);
      u16(0); // no extra field
    };
    for (const e of entries) {
      e.offset = at;
      u32(0x04034B50);
      common(e);
      bytes(e.name);
      bytes(e.data);
    }
    const central = at;
    for (const e of entries) {
      u32(0x02014B50);
      u16(20); // made by: 2.0, on MS-DOS (no Unix modes)
      common(e);
      u16(0); // no comment
      u16(0); // disk 0
      u16(0); // internal attributes
      u32(0); // external attributes
      u32(e.offset);
      bytes(e.name);
    }
    const centralSize = at - central;
    u32(0x06054B50);
    u16(0);
    u16(0);
    u16(entries.length);
    u16(entries.length);
    u32(centralSize);
    u32(central);
    u16(0); // no comment
    return out;
  }

  return { write, crc32 };
});

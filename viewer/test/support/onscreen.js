'use strict';
// Whether parts of the page are on screen together: each whole (not cut
// by the window or by a box around it that clips), and no two over each
// other. The workspace's tests use it at every window size they try.
const assert = require('node:assert/strict');

// Runs in the page: for each wanted box ({ sel, top }), the part of it that
// shows (cut by the window and by every box around it that clips), and
// whether that is all of it (or, for `top`, its first 40 px).
function measure(wanted) {
  function shown(el) {
    let r = el.getBoundingClientRect();
    let box = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    const whole = Object.assign({}, box);
    for (let p = el.parentElement; p; p = p.parentElement) {
      const s = getComputedStyle(p);
      if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
      r = p.getBoundingClientRect();
      box = { left: Math.max(box.left, r.left), top: Math.max(box.top, r.top),
        right: Math.min(box.right, r.right), bottom: Math.min(box.bottom, r.bottom) };
    }
    box = { left: Math.max(box.left, 0), top: Math.max(box.top, 0),
      right: Math.min(box.right, innerWidth), bottom: Math.min(box.bottom, innerHeight) };
    return { whole, box };
  }
  return wanted.map((w) => {
    const el = document.querySelector(w.sel);
    if (!el) return { sel: w.sel, missing: true };
    const { whole, box } = shown(el);
    const need = w.top ? Math.min(whole.bottom, whole.top + 40) : whole.bottom;
    const ok = whole.bottom > whole.top && box.left <= whole.left + 0.5 && box.right >= whole.right - 0.5 &&
      box.top <= whole.top + 0.5 && box.bottom >= need - 0.5;
    return { sel: w.sel, ok, whole, box: { left: box.left, top: box.top, right: box.right,
      bottom: w.top ? need : box.bottom } };
  });
}

function check(boxes, where) {
  for (const b of boxes) {
    assert.ok(!b.missing, where + ': ' + b.sel + ' is on the page');
    assert.ok(b.ok, where + ': ' + b.sel + ' is whole on screen: ' + JSON.stringify(b));
  }
  for (let i = 0; i < boxes.length; i++) {
    for (let j = i + 1; j < boxes.length; j++) {
      const a = boxes[i].box;
      const c = boxes[j].box;
      const overlap = Math.min(a.right, c.right) - Math.max(a.left, c.left) > 0.5 &&
        Math.min(a.bottom, c.bottom) - Math.max(a.top, c.top) > 0.5;
      assert.ok(!overlap, where + ': ' + boxes[i].sel + ' and ' + boxes[j].sel + ' do not overlap');
    }
  }
}

// The wanted boxes from a list of selectors and { sel, top } entries.
const want = (list) => list.map((w) => (typeof w === 'string' ? { sel: w } : w));

module.exports = { measure, check, want };

// @ts-check
/** @typedef {import('../core/links.js').Graph} Graph */
/** @typedef {import('../core/links.js').Edge} Edge */
/** @typedef {import('../core/replay.js').Run} Run */
/** @typedef {import('../core/replay.js').Step} Step */
/**
 * One operation of the heap: a push of `edge`, or a pop that takes out
 * `edge`, the top.
 * @typedef {{ kind: 'push' | 'pop', edge: Edge }} Op
 */
/**
 * A run of the heap over a graph's edges (see trace()).
 * @typedef {{ ops: Op[], pushes: number, arrayBefore: (i: number) => Edge[],
 *   arrayAfter: (i: number) => Edge[], letters: Map<number, string> }} Trace
 */
/**
 * A moment of an operation (see explain()); `letters` are the run's tie
 * letters, which framesOf() adds.
 * @typedef {{ stage: string, text: string, array: (Edge | null)[], hole: number,
 *   held: Edge | null, leaving: number, focus: number[], heldCompared: boolean, path: number[],
 *   letters?: Map<number, string> }} Frame
 */
/**
 * The tie mark of an entry (see tieMarks()), and with frameMarks() why it
 * is shown.
 * @typedef {{ mark: string, count: number, withTop: boolean,
 *   why?: 'top' | 'compared' }} TieMark
 */
/**
 * One slot as the heap view draws it (see slotView()).
 * @typedef {{ slot: number, entry: Edge | null, label: string, mark: string, states: string[],
 *   note: string }} SlotView
 */
/** A slot's place in the drawn tree (see treeLayout()). @typedef {{ slot: number, x: number, y: number, parent: number }} Place */
/*
 * The edge heap, step by step: what a learner needs to follow every push
 * and pop of the replay's heap.
 *
 * trace(edges) runs the replay's own EdgeHeap over the edges (every push in
 * link order, then pops until it is empty) and keeps the array before each
 * operation; explain() turns one operation into frames, each an array as it
 * stands at that moment (a hole as null) and the sentence that says what
 * happened and why. The frames follow the heap's loops move for move, and
 * the last frame's array is the heap's own array after the operation.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Heap) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('../core/replay.js'), require('../core/text.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Heap = factory(root.Kruskal.Replay, root.Kruskal.Text);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('../core/replay.js')} */ Replay,
  /** @type {typeof import('../core/text.js')} */ Text) {
  'use strict';
  const heavier = Replay.heavier;
  const edgeForm = Text.edgeForm;

  // Operations between two kept copies of the array: recreating the array
  // before any operation then costs at most this many heap operations.
  const CHECKPOINT_EVERY = 32;

  /**
   * Every operation of the heap over `edges`: ops[i] is { kind: 'push' or
   * 'pop', edge (the pushed edge, or the top that the pop takes out) };
   * the pushes come first, `pushes` of them. arrayBefore(i) and
   * arrayAfter(i) give fresh copies of the heap's array around ops[i];
   * letters is tieLetters(edges), the tie marks of the whole run.
   * @param {Edge[]} edges
   * @returns {Trace}
   */
  function trace(edges) {
    const heap = new Replay.EdgeHeap();
    /** @type {Op[]} */
    const ops = [];
    /** @type {Edge[][]} */
    const kept = [];
    const keep = () => {
      if (ops.length % CHECKPOINT_EVERY === 0) kept.push(heap.heap.slice());
    };
    for (const e of edges) {
      keep();
      ops.push({ kind: 'push', edge: e });
      heap.push(e);
    }
    while (heap.size > 0) {
      keep();
      ops.push({ kind: 'pop', edge: heap.top() });
      heap.pop();
    }

    /** @param {number} i */
    function arrayBefore(i) {
      const at = Math.floor(i / CHECKPOINT_EVERY);
      const h = new Replay.EdgeHeap();
      h.heap = kept[at].slice();
      for (let j = at * CHECKPOINT_EVERY; j < i; j++) apply(h, ops[j]);
      return h.heap;
    }

    /** @param {number} i */
    function arrayAfter(i) {
      const h = new Replay.EdgeHeap();
      h.heap = arrayBefore(i);
      apply(h, ops[i]);
      return h.heap;
    }

    return { ops, pushes: edges.length, arrayBefore, arrayAfter, letters: tieLetters(edges) };
  }

  /**
   * @param {{ push(e: Edge): void, pop(): unknown }} h
   * @param {Op} op
   */
  function apply(h, op) {
    if (op.kind === 'push') h.push(op.edge); else h.pop();
  }

  /** @param {Edge} e */
  function isNaNWeight(e) {
    return e.weight !== e.weight;
  }

  // "(a,b:w) in slot i", the way the sentences name an entry.
  /**
   * @param {Edge} e
   * @param {number} slot
   */
  function entry(e, slot) {
    return edgeForm(e) + ' in slot ' + slot;
  }

  // The weights of x and y side by side, "(10 against 11)". Pasted input
  // keeps the exact weights while labels keep six digits, so two entries
  // can differ in weight and print alike: then the exact values are shown.
  /**
   * @param {Edge} x
   * @param {Edge} y
   */
  function against(x, y) {
    if (x.label !== y.label || x.weight === y.weight) {
      return '(' + x.label + ' against ' + y.label + ')';
    }
    return '(' + String(x.weight) + ' against ' + String(y.weight) + ', which differ only past ' +
      'the sixth digit: both print as ' + x.label + ')';
  }

  /* The first sentence of a push of `e` into the new slot `slot`. */
  /**
   * @param {Edge} e
   * @param {number} slot
   */
  function pushText(e, slot) {
    return 'Push ' + edgeForm(e) + ': it goes into a new slot at the end, slot ' + slot +
      (slot === 0 ? ', the top of the empty heap.'
        : ', and then rises one level at a time for as long as its parent is heavier.');
  }

  /**
   * One level of a sift-up: `value` is held beside the hole at `hole`,
   * below `parent` in slot `parentSlot`; `moved` says whether the parent
   * moved down into the hole (it did exactly when it is heavier). The
   * sentence tells the move the picture shows: an entry moves into the
   * hole and the hole moves, while the held entry waits to go in.
   * @param {Edge} value
   * @param {number} hole
   * @param {Edge} parent
   * @param {number} parentSlot
   * @param {boolean} moved
   */
  function siftUpText(value, hole, parent, parentSlot, moved) {
    const head = 'Its parent is ' + entry(parent, parentSlot) + '. ';
    if (moved) {
      return head + 'The parent is heavier ' + against(parent, value) + ', so it moves down ' +
        'into the hole in slot ' + hole + ', and the hole rises to slot ' + parentSlot + '; ' +
        edgeForm(value) + ' is still held, to go in where the hole stops.';
    }
    let why;
    if (isNaNWeight(value) || isNaNWeight(parent)) {
      why = 'A weight that is not a number never counts as heavier, so the parent stays above it';
    } else if (parent.weight === value.weight) {
      why = 'The parent weighs ' + value.label + ' too, and an entry rises only past a heavier ' +
        'parent, never past an equal one';
    } else {
      why = 'The parent is lighter ' + against(parent, value) + ', so it belongs above';
    }
    return head + why + ': ' + edgeForm(value) + ' stops in slot ' + hole + '.';
  }

  /* The sift-up of `value` ends at the top. */
  /** @param {Edge} value */
  function reachedTopText(value) {
    return edgeForm(value) + ' has no parent left: it is the top, slot 0.';
  }

  /**
   * The first sentence of a pop of a heap of `size` entries: `top` comes
   * out, and `last` (the entry in the last slot) is held to be put back.
   * @param {Edge} top
   * @param {Edge} last
   * @param {number} size
   */
  function takeText(top, last, size) {
    if (size === 1) {
      return 'Pop the top, ' + edgeForm(top) + ': it was the only entry, so the heap is now empty.';
    }
    return 'Pop the top, ' + edgeForm(top) + '. The heap gets one slot shorter, so the entry ' +
      'in its last slot, ' + entry(last, size - 1) + ', is lifted out and held aside until ' +
      'the place where it fits is found. ' + edgeForm(top) + ' waits in slot ' + (size - 1) +
      ', which is cut off when the pop ends, and slot 0 is left empty: a hole, to be filled ' +
      'from below.';
  }

  /**
   * One level of the hole's walk down. The hole is at `hole`; `left` and
   * `right` are its children (right is null when only the left child lies
   * within the heap), in slots `leftSlot` and leftSlot + 1; `tookRight`
   * says which one moved up.
   * @param {number} hole
   * @param {Edge} left
   * @param {number} leftSlot
   * @param {Edge | null} right
   * @param {boolean} tookRight
   */
  function childText(hole, left, leftSlot, right, tookRight) {
    const rightSlot = leftSlot + 1;
    if (right === null) {
      return 'The hole in slot ' + hole + ' has only a left child, ' + entry(left, leftSlot) +
        ': it moves up into slot ' + hole + ', and the hole moves down to slot ' + leftSlot + '.';
    }
    let why;
    if (isNaNWeight(left) || isNaNWeight(right)) {
      why = 'A weight that is not a number never counts as heavier, so the right child is not ' +
        'heavier than the left, and the right child moves up';
    } else if (left.weight === right.weight) {
      why = 'Both weigh ' + left.label + ', and on a tie the heap takes the right child';
    } else if (tookRight) {
      why = 'The right child is the lighter ' + against(right, left) + ', so it moves up';
    } else {
      why = 'The left child is the lighter ' + against(left, right) + ', so it moves up';
    }
    const slot = tookRight ? rightSlot : leftSlot;
    const child = tookRight ? right : left;
    return 'The hole in slot ' + hole + ' has two children, ' + entry(left, leftSlot) +
      ' and ' + entry(right, rightSlot) + '. ' + why + ': ' + edgeForm(child) +
      ' goes into slot ' + hole + ', and the hole moves down to slot ' + slot + '.';
  }

  /* The hole has reached a slot with no child within the first `len` slots. */
  /**
   * @param {number} hole
   * @param {Edge} value
   * @param {number} len
   */
  function bottomText(hole, value, len) {
    return 'The hole in slot ' + hole + ' has no child (after the pop the heap keeps ' +
      (len === 1 ? 'slot 0 only' : 'slots 0 to ' + (len - 1)) + '), so it has reached the ' +
      'bottom. The held entry, ' + edgeForm(value) +
      ', goes in here and rises from slot ' + hole + ' for as long as its parent is heavier.';
  }

  /* The last sentence of a pop: `array` is the heap after it. */
  /** @param {Edge[]} array */
  function newTopText(array) {
    if (array.length === 0) return 'The heap is empty.';
    const top = array[0];
    let text = 'The last slot, where the popped top waited, is cut off. The new top is ' +
      edgeForm(top) + ', the next edge the heap gives';
    const equal = array.filter((e) => e !== top && e.weight === top.weight).length;
    if (equal > 0) {
      text += '; ' + equal + (equal === 1 ? ' other entry weighs' : ' other entries weigh') +
        ' the same, and this one comes first only because the moves above put it on top';
    }
    return text + '.';
  }

  /*
   * The frames of one operation on the heap whose array is `before` (not
   * changed). Each frame: { stage, text, array (a copy; null marks the
   * hole), hole (-1 when there is none), held (the entry waiting to be put
   * into the hole, or null), leaving (the slot holding a popped top, or
   * -1), focus (the slots of the entries that the frame's sentence
   * compares, where they stand after its move; empty when it compares
   * none), heldCompared (the held entry is one of the two compared), path
   * (every slot the hole has passed through so far) }. Stages: 'push',
   * 'take', 'down', 'bottom', 'up' (a sift-up level), 'place', 'top'.
   */
  /**
   * @param {Edge[]} before
   * @param {Op} op
   * @returns {Frame[]}
   */
  function explain(before, op) {
    /** @type {(Edge | null)[]} */
    const a = before.slice();
    /** @type {Frame[]} */
    const frames = [];
    let hole = -1;
    /** @type {Edge | null} */
    let held = null;
    let leaving = -1;
    /** @type {number[]} */
    const path = [];
    // The entry in slot i: every slot but the hole's (and a popped top's
    // once it is cleared) holds one, and only those are read here.
    const at = (/** @type {number} */ i) => /** @type {Edge} */ (a[i]);
    /** @type {(stage: string, text: string, focus?: number[], heldCompared?: boolean) => void} */
    const frame = (stage, text, focus, heldCompared) => {
      frames.push({ stage, text, array: a.slice(), hole, held, leaving, focus: focus || [],
        heldCompared: !!heldCompared, path: path.slice() });
    };
    const siftUp = () => {
      // A sift-up starts with the pushed entry or the pop's last one held.
      const value = /** @type {Edge} */ (held);
      while (hole > 0) {
        const parent = (hole - 1) >> 1;
        const moved = heavier(at(parent), value);
        const from = hole;
        if (moved) {
          a[hole] = a[parent];
          a[parent] = null;
          hole = parent;
          path.push(hole);
          // The parent, now one level down, against the held entry.
          frame('up', siftUpText(value, from, at(from), parent, true), [from], true);
        } else {
          a[hole] = value;
          held = null;
          const h = hole;
          hole = -1;
          frame('place', siftUpText(value, h, at(parent), parent, false), [h, parent]);
          return;
        }
      }
      a[0] = value;
      held = null;
      hole = -1;
      frame('place', reachedTopText(value));
    };

    if (op.kind === 'push') {
      a.push(null);
      hole = a.length - 1;
      held = op.edge;
      path.push(hole);
      frame('push', pushText(op.edge, hole));
      siftUp();
      return frames;
    }

    const s = a.length;
    const top = at(0);
    if (s === 1) {
      a.pop();
      frame('take', takeText(top, top, 1));
      return frames;
    }
    const last = at(s - 1);
    held = last;
    a[s - 1] = top;
    a[0] = null;
    hole = 0;
    leaving = s - 1;
    path.push(0);
    frame('take', takeText(top, last, s));
    const len = s - 1;
    for (let child = 1; child < len; child = 2 * hole + 1) {
      const left = at(child);
      const right = child + 1 < len ? at(child + 1) : null;
      const tookRight = right !== null && !heavier(right, left);
      const from = hole;
      const taken = tookRight ? child + 1 : child;
      a[hole] = a[taken];
      a[taken] = null;
      hole = taken;
      path.push(hole);
      // The two children compared: the one that moved up now stands in the
      // old hole, its sibling where it was. An only child is compared with
      // nothing.
      frame('down', childText(from, left, child, right, tookRight),
        right === null ? [] : [from, tookRight ? child : child + 1]);
    }
    frame('bottom', bottomText(hole, last, len));
    siftUp();
    a.pop();
    leaving = -1;
    // The sift-up filled the hole and the popped top's slot is cut off.
    frame('top', newTopText(/** @type {Edge[]} */ (a)));
    return frames;
  }

  /*
   * The letter of every weight that two or more of `entries` share: "A",
   * "B", ... by increasing weight (a weight that is not a number gets
   * none). Taken over every edge of a run, it gives each weight one
   * letter from its first push to its last pop.
   */
  /**
   * @param {(Edge | null | undefined)[]} entries
   * @returns {Map<number, string>}
   */
  function tieLetters(entries) {
    /** @type {Map<number, number>} */
    const count = new Map();
    for (const e of entries) {
      if (e !== null && e !== undefined && !isNaNWeight(e)) {
        count.set(e.weight, (count.get(e.weight) || 0) + 1);
      }
    }
    const tied = [...count].filter(([, n]) => n > 1).map(([w]) => w).sort((x, y) => x - y);
    /** @type {Map<number, string>} */
    const letter = new Map();
    tied.forEach((w, i) => letter.set(w, groupName(i)));
    return letter;
  }

  /*
   * Marks for entries of equal weight: result[i] is null when no other
   * entry of `array` weighs what array[i] weighs, else { mark, count,
   * withTop }. mark is "=" and the weight's letter in `letters` (by
   * default tieLetters(array)); count is how many entries share the
   * weight; withTop says the top is one of them. Holes (null) get null.
   */
  /**
   * @param {(Edge | null)[]} array
   * @param {Map<number, string>} [letters]
   * @returns {(TieMark | null)[]}
   */
  function tieMarks(array, letters) {
    const letter = letters || tieLetters(array);
    /** @type {Map<number, number>} */
    const count = new Map();
    for (const e of array) {
      if (e !== null && e !== undefined && !isNaNWeight(e)) {
        count.set(e.weight, (count.get(e.weight) || 0) + 1);
      }
    }
    const top = array.length > 0 && array[0] ? array[0].weight : undefined;
    return array.map((e) => {
      if (e === null || e === undefined || !letter.has(e.weight)) return null;
      // A lettered weight is a number, and every entry of `array` with
      // one is counted above.
      const n = /** @type {number} */ (count.get(e.weight));
      if (n < 2) return null;
      return { mark: '=' + letter.get(e.weight), count: n, withTop: e.weight === top };
    });
  }

  // A, B, ..., Z, AA, AB, ...
  /** @param {number} i */
  function groupName(i) {
    let name = '';
    let n = i;
    do {
      name = String.fromCharCode(65 + (n % 26)) + name;
      n = Math.floor(n / 26) - 1;
    } while (n >= 0);
    return name;
  }

  /** @param {number} slot */
  function depthOf(slot) {
    return 31 - Math.clz32(slot + 1);
  }

  /**
   * The slots to draw of a heap of `size` entries: every slot of the first
   * `levels` levels, and below them each slot of `path` with its sibling,
   * so that every comparison of the current sift can be seen. Sorted.
   * @param {number} size
   * @param {number[]} path
   * @param {number} levels
   * @returns {number[]}
   */
  function shownSlots(size, path, levels) {
    /** @type {Set<number>} */
    const shown = new Set();
    const firstLevels = Math.min(size, Math.pow(2, levels) - 1);
    for (let i = 0; i < firstLevels; i++) shown.add(i);
    for (const p of path) {
      // The slots from the root down to p, each with its sibling.
      for (let s = p; s > 0; s = (s - 1) >> 1) {
        if (s < size) shown.add(s);
        const sibling = s % 2 === 1 ? s + 1 : s - 1;
        if (sibling < size) shown.add(sibling);
      }
    }
    return [...shown].sort((x, y) => x - y);
  }

  /**
   * Positions of `slots` (from shownSlots) for a drawing `width` wide:
   * { slot, x, y (the level), parent (a slot, or -1) }. Within the first
   * `levels` levels each slot takes its place in the full tree; below them
   * two siblings sit side by side under their parent, and the slots of one
   * level are pushed apart to be at least `gap` from each other and kept
   * within the width, so a deep path stays readable.
   * @param {number[]} slots
   * @param {number} width
   * @param {number} levels
   * @param {number} gap
   * @returns {Place[]}
   */
  function treeLayout(slots, width, levels, gap) {
    /** @type {Map<number, Place>} */
    const at = new Map();
    /** @type {Place[]} */
    const out = [];
    /** @type {Map<number, number[]>} */
    const byLevel = new Map();
    for (const slot of slots) {
      const d = depthOf(slot);
      let level = byLevel.get(d);
      if (!level) byLevel.set(d, level = []);
      level.push(slot);
    }
    const lo = gap / 2;
    const hi = Math.max(lo, width - gap / 2);
    for (const [d, level] of [...byLevel].sort((x, y) => x[0] - y[0])) {
      const row = level.map((slot) => {
        let x;
        if (d < levels) {
          const first = Math.pow(2, d) - 1;
          x = ((slot - first) + 0.5) * width / Math.pow(2, d);
        } else {
          // Below the full levels a slot is shown with its parent (shownSlots
          // adds a path's every ancestor), and the levels go top down.
          const parent = /** @type {Place} */ (at.get((slot - 1) >> 1));
          const center = Math.min(hi - gap / 2, Math.max(lo + gap / 2, parent.x));
          x = center + (slot % 2 === 1 ? -gap : gap) / 2;
        }
        return { slot, x, y: d, parent: slot === 0 ? -1 : (slot - 1) >> 1 };
      });
      if (d >= levels) {
        row.sort((p, q) => p.x - q.x || p.slot - q.slot);
        for (let i = 1; i < row.length; i++) row[i].x = Math.max(row[i].x, row[i - 1].x + gap);
        if (row.length > 0) row[row.length - 1].x = Math.min(row[row.length - 1].x, hi);
        for (let i = row.length - 2; i >= 0; i--) row[i].x = Math.min(row[i].x, row[i + 1].x - gap);
        row.sort((p, q) => p.slot - q.slot);
      }
      for (const p of row) {
        at.set(p.slot, p);
        out.push(p);
      }
    }
    return out.sort((p, q) => p.slot - q.slot);
  }

  /* ---- What the heap view shows at a step ---------------------------- */

  // Levels of the tree always drawn; below them only the current path.
  const TOP_LEVELS = 4;

  /**
   * The operation the heap view shows at the replay's step k: -1 (the heap
   * after all pushes) at step 0, else the k-th pop.
   * @param {Trace} t
   * @param {number} k
   */
  function opOfStep(t, k) {
    return k <= 0 ? -1 : t.pushes + k - 1;
  }

  /* The array after every push: the heap that the first pop starts from. */
  /**
   * @param {Trace} t
   * @returns {Edge[]}
   */
  function afterPushes(t) {
    return t.pushes === 0 ? [] : t.arrayAfter(t.pushes - 1);
  }

  /**
   * The sentence for the heap after all `pushes` pushes; `letters` are the
   * run's tie letters (by default those of the array).
   * @param {Edge[]} array
   * @param {number} pushes
   * @param {Map<number, string>} [letters]
   */
  function pushedText(array, pushes, letters) {
    if (pushes === 0) return 'No edge was pushed: the heap is empty, so nothing can be popped.';
    const top = array[0];
    let text = 'All ' + pushes + (pushes === 1 ? ' edge is' : ' edges are') + ' pushed. ' +
      'Every entry is no heavier than the two below it, so the top, ' + entry(top, 0) +
      ', is the lightest.';
    const equal = array.filter((e) => e !== top && e.weight === top.weight).length;
    // The top shares its weight with another entry here, so it has a mark.
    const topMark = () => /** @type {TieMark} */ (tieMarks(array, letters)[0]).mark;
    if (equal > 0) {
      text += ' ' + equal + (equal === 1 ? ' other entry weighs' : ' other entries weigh') +
        ' the same as the top (marked ' + topMark() + '): the pops take ' +
        'them in the order the heap\'s moves give, not in the order they were pushed.';
    }
    return text;
  }

  /**
   * The frames of operation `op` (-1: one frame, the heap after all
   * pushes).
   * @param {Trace} t
   * @param {number} op
   * @returns {Frame[]}
   */
  function framesOf(t, op) {
    if (op < 0) {
      const array = afterPushes(t);
      return [{ stage: 'pushed', text: pushedText(array, t.pushes, t.letters), array, hole: -1,
        held: null, leaving: -1, focus: [], heldCompared: false, path: [], letters: t.letters }];
    }
    return explain(t.arrayBefore(op), t.ops[op])
      .map((f) => Object.assign(f, { letters: t.letters }));
  }

  /* The heading of operation `op`. */
  /**
   * @param {Trace} t
   * @param {number} op
   */
  function opTitle(t, op) {
    if (op < 0) return 'The heap after all ' + t.pushes + (t.pushes === 1 ? ' push' : ' pushes');
    const o = t.ops[op];
    if (o.kind === 'push') return 'Push ' + (op + 1) + ' of ' + t.pushes + ': ' + edgeForm(o.edge);
    return 'Pop ' + (op - t.pushes + 1) + ': ' + edgeForm(o.edge) + ' comes out';
  }

  /*
   * The tie marks of a frame, slot by slot, where a tie decides something:
   * on the entries as heavy as the lightest one (the top, or the one that
   * becomes the top), and on the two entries the frame compares when they
   * weigh the same. Each mark also has `why`: 'top' or 'compared'. The
   * held entry counts among the entries, a popped top on its way out does
   * not; the letters are the run's (frame.letters) when the frame has them.
   */
  /**
   * @param {Frame} frame
   * @returns {(TieMark | null)[]}
   */
  function frameMarks(frame) {
    const marks = entryMarks(frame);
    return frame.held ? marks.slice(0, -1) : marks;
  }

  // frameMarks with the held entry's mark last.
  /**
   * @param {Frame} frame
   * @returns {(TieMark | null)[]}
   */
  function entryMarks(frame) {
    const entries = entriesOf(frame);
    const letter = frame.letters || tieLetters(entries);
    // As tieMarks(entries, letter), but made only for the entries that
    // keep a mark: a heap of thousands has marks on a few of them.
    /** @type {Map<number, number>} */
    const count = new Map();
    /** @type {number | undefined} */
    let lightest;
    for (const e of entries) {
      if (e && !isNaNWeight(e)) {
        count.set(e.weight, (count.get(e.weight) || 0) + 1);
        if (lightest === undefined || e.weight < lightest) lightest = e.weight;
      }
    }
    const top = entries.length > 0 && entries[0] ? entries[0].weight : undefined;
    const compared = frame.focus.slice();
    if (frame.heldCompared) compared.push(entries.length - 1);
    const first = entries[compared[0]];
    const second = entries[compared[1]];
    const comparedTie = compared.length === 2 && first && second && first.weight === second.weight;
    return entries.map((e, i) => {
      if (!e || !letter.has(e.weight)) return null;
      const why = e.weight === lightest ? 'top' : comparedTie && compared.indexOf(i) >= 0 ? 'compared' : null;
      // A lettered weight is a number, and every entry with one is counted above.
      const n = /** @type {number} */ (count.get(e.weight));
      if (!why || n < 2) return null;
      return { mark: '=' + letter.get(e.weight), count: n, withTop: e.weight === top, why };
    });
  }

  // The heap's entries in a frame, slot by slot: a popped top on its way
  // out is left out (null), and the held entry comes last.
  /**
   * @param {Frame} frame
   * @returns {(Edge | null)[]}
   */
  function entriesOf(frame) {
    const entries = frame.array.slice();
    if (frame.leaving >= 0) entries[frame.leaving] = null;
    if (frame.held) entries.push(frame.held);
    return entries;
  }

  /**
   * One slot of a frame as the view draws it: { slot, entry (null for the
   * hole), label, mark (the tie mark or ''), states (of 'top', 'hole',
   * 'leaving', 'focus', 'path', 'tie'), note (what the states say, in words,
   * or '') }. `marks` is frameMarks(frame).
   * @param {Frame} frame
   * @param {(TieMark | null)[]} marks
   * @param {number} slot
   * @returns {SlotView}
   */
  function slotView(frame, marks, slot) {
    const e = frame.array[slot];
    /** @type {string[]} */
    const states = [];
    /** @type {string[]} */
    const notes = [];
    if (slot === frame.hole) {
      states.push('hole');
      notes.push('the hole');
    } else if (slot === frame.leaving) {
      states.push('leaving');
      notes.push('the popped top, dropped at the end');
    } else if (slot === 0 && e) {
      states.push('top');
      notes.push('top');
    }
    if (frame.focus.indexOf(slot) >= 0) {
      states.push('focus');
      notes.push('compared now');
    } else if (frame.path.indexOf(slot) >= 0) {
      states.push('path');
      notes.push('on the path');
    }
    const m = marks[slot];
    if (m) {
      states.push('tie');
      if (m.why !== 'compared' && slot !== 0 && (m.withTop || m.why === 'top')) {
        notes.push(m.withTop ? 'ties with the top' : 'ties for the next top');
      }
    }
    return { slot, entry: e || null, label: e ? edgeForm(e) : 'hole', mark: m ? m.mark : '',
      states, note: notes.join('; ') };
  }

  /**
   * The tie marks in words: "=A: 3 entries of weight 1; =B: ...", the
   * first `most` groups. '' when no two entries weigh the same.
   * @param {(Edge | null)[]} array
   * @param {(TieMark | null)[]} marks
   * @param {number} most
   */
  function tieSummary(array, marks, most) {
    /** @type {Map<string, { mark: string, count: number, e: Edge, why?: string }>} */
    const groups = new Map();
    marks.forEach((m, i) => {
      if (!m) return;
      if (!groups.has(m.mark)) {
        // A marked slot holds an entry.
        groups.set(m.mark, { mark: m.mark, count: m.count, e: /** @type {Edge} */ (array[i]), why: m.why });
      }
    });
    const all = [...groups.values()].sort((x, y) => x.mark.length - y.mark.length ||
      (x.mark < y.mark ? -1 : x.mark > y.mark ? 1 : 0));
    if (all.length === 0) return '';
    // A weight whose six digits another weight of the heap shares is given exactly.
    const weightOf = (/** @type {Edge} */ e) => e.label + (array.some((x) => x && x.label === e.label &&
      x.weight !== e.weight) ? ' (exactly ' + String(e.weight) + ')' : '');
    const shown = all.slice(0, most).map((g) => {
      if (g.why === 'compared') {
        return g.mark + ': the 2 entries compared now, both of weight ' + weightOf(g.e);
      }
      return g.mark + ': ' + g.count + ' entries of weight ' + weightOf(g.e) +
        (g.why === 'top' ? ', tied for the top' : '');
    });
    return 'Equal weights \u2014 ' + shown.join('; ') +
      (all.length > most ? '; and ' + (all.length - most) + ' more' : '') + '.';
  }

  /* One line of the array list, e.g. "3: (0,3:13) =A — the hole". */
  /** @param {SlotView} v */
  function slotLine(v) {
    return v.slot + ': ' + v.label + (v.mark ? ' ' + v.mark : '') +
      (v.note ? ' \u2014 ' + v.note : '');
  }

  /*
   * The slots of `frame` to draw in the tree: the top levels, the path of
   * the current sift with its siblings, and the slot of a popped top.
   */
  /**
   * @param {Frame} frame
   * @returns {number[]}
   */
  function framePath(frame) {
    const path = frame.path.concat(frame.focus);
    if (frame.hole >= 0) path.push(frame.hole);
    if (frame.leaving >= 0) path.push(frame.leaving);
    return path;
  }

  /**
   * @param {Frame} frame
   * @param {number} [levels]
   */
  function frameSlots(frame, levels) {
    return shownSlots(frame.array.length, framePath(frame), levels || TOP_LEVELS);
  }

  /*
   * What the held entry is doing in a frame, with its tie mark, or '' when
   * none is held.
   */
  /** @param {Frame} frame */
  function heldText(frame) {
    if (!frame.held) return '';
    const marks = entryMarks(frame);
    const m = marks[marks.length - 1];
    return (frame.stage === 'push' || frame.leaving < 0 ? 'Being pushed: ' : 'Held aside: ') +
      edgeForm(frame.held) + (m ? ' ' + m.mark : '') +
      (frame.heldCompared ? ' \u2014 compared now' : '');
  }

  /* "Move 2 of 6", or '' for a single frame. */
  /**
   * @param {number} index
   * @param {number} count
   */
  function moveText(index, count) {
    return count > 1 ? 'Move ' + (index + 1) + ' of ' + count : '';
  }

  return { trace, explain, siftUpText, childText, bottomText, tieMarks, shownSlots, treeLayout,
    entry, opOfStep, frameMarks, tieSummary, framesOf, opTitle, slotView, slotLine, frameSlots,
    heldText, moveText, depthOf, TOP_LEVELS };
});

'use strict';
// The page's one table of keys: what a press means in each mode and
// scope, the one rule that leaves a key to the control it lands in, and
// the help made from the table.
const test = require('node:test');
const assert = require('node:assert/strict');
const K = require('../../../lessons/keymap.js');

const press = (key, mods) => Object.assign({ key }, mods || {});

test('no two bindings clash, and a planted clash of each kind is found', () => {
  assert.deepEqual(K.clashes(), []);
  const replaying = ['replaying'];
  const planted = [
    // The same chord for another action in a shared mode.
    [{ keys: 'Space', action: 'other', modes: replaying, scope: 'page', does: '' }, 'Space'],
    // A letter in the other case, and a chord among several.
    [{ keys: 'X d', action: 'other', modes: ['drawing'], scope: 'page', does: '' }, 'D'],
    // Cmd is Ctrl; a sign with Shift is the sign.
    [{ keys: 'Ctrl+y', action: 'other', modes: ['lesson'], scope: 'page', does: '' }, 'Ctrl+Y'],
    [{ keys: 'Shift+]', action: 'other', modes: replaying, scope: 'page', does: '' }, ']'],
    // A widget's own keys clash inside that widget.
    [{ keys: 'ArrowUp', action: 'other', modes: ['viewing'], scope: 'drawing', does: '' }, 'ArrowUp']
  ];
  for (const [binding, chord] of planted) {
    const found = K.clashes(K.BINDINGS.concat([binding]));
    assert.equal(found.length, 1, binding.keys);
    assert.equal(found[0].chord, chord);
    assert.ok(found[0].actions.includes('other'));
  }
  // Not a clash: another scope, modes apart, Shift on a letter.
  for (const binding of [
    { keys: 'Space', action: 'other', modes: replaying, scope: 'lesson', does: '' },
    { keys: 'Space', action: 'other', modes: ['viewing', 'practising'], scope: 'page', does: '' },
    { keys: 'Shift+D', action: 'other', modes: ['drawing'], scope: 'page', does: '' }
  ]) assert.deepEqual(K.clashes(K.BINDINGS.concat([binding])), [], binding.keys);
});

test('every binding names known modes and scopes, one action each, in chords a press can make', () => {
  const actions = new Set();
  for (const b of K.BINDINGS) {
    assert.ok(!actions.has(b.action), b.action);
    actions.add(b.action);
    assert.ok(b.modes.length > 0 && b.modes.every((m) => K.MODES.includes(m)), b.action);
    assert.ok(b.scope in K.SCOPES, b.action);
    assert.ok(b.does.length > 0, b.action);
    for (const c of K.chordsOf(b.keys)) {
      const parts = c.split('+');
      const key = parts.pop();
      const ev = { key: key === 'Space' ? ' ' : key, ctrlKey: parts.includes('Ctrl'),
        altKey: parts.includes('Alt'), shiftKey: parts.includes('Shift') };
      assert.equal(K.chordOf(ev), c);
    }
  }
});

test('a press is written as the table writes its chords', () => {
  const cases = [
    [press('z', { ctrlKey: true }), 'Ctrl+Z'],
    [press('z', { metaKey: true }), 'Ctrl+Z'],
    [press('Z', { ctrlKey: true, shiftKey: true }), 'Ctrl+Shift+Z'],
    [press('D'), 'D'], // caps lock
    [press('d', { shiftKey: true }), 'Shift+D'],
    [press('[', { shiftKey: true }), '['],
    [press('{', { shiftKey: true }), '{'],
    [press(' '), 'Space'],
    [press('Esc'), 'Escape'],
    [press('ArrowLeft', { shiftKey: true }), 'Shift+ArrowLeft'],
    [press('f', { altKey: true }), 'Alt+F']
  ];
  for (const [ev, chord] of cases) assert.equal(K.chordOf(ev), chord, JSON.stringify(ev));
});

test('what a press means depends on the mode and on the widget it lands in', () => {
  const action = (ev, mode, scope) => {
    const b = K.find(ev, mode, scope || 'page');
    return b && b.action;
  };
  const cases = [
    [press('ArrowRight'), 'replaying', 'page', 'step-next'],
    [press('ArrowRight'), 'practising', 'page', null],
    [press('ArrowRight', { shiftKey: true }), 'replaying', 'page', null],
    [press('ArrowRight'), 'viewing', 'drawing', 'walk'],
    [press('ArrowRight'), 'lesson', 'lesson', 'lesson-next'],
    [press(' '), 'lesson', 'page', 'play'],
    [press('Escape'), 'drawing', 'page', 'unselect'],
    [press('Escape'), 'lesson', 'page', 'lesson-leave'],
    [press('Escape'), 'replaying', 'page', null],
    [press('d'), 'practising', 'page', null],
    [press('D'), 'viewing', 'page', 'draw-mode'],
    [press('y', { ctrlKey: true }), 'drawing', 'page', 'redo'],
    [press('Backspace'), 'drawing', 'page', 'delete-selected'],
    [press('Backspace'), 'replaying', 'page', null],
    [press('f'), 'practising', 'page', 'follow'],
    [press(']'), 'replaying', 'page', 'heap-next']
  ];
  for (const [ev, mode, scope, want] of cases) {
    assert.equal(action(ev, mode, scope), want, JSON.stringify([ev, mode, scope]));
  }
});

test('one rule leaves a key to the control it lands in', () => {
  const undo = K.find(press('z', { ctrlKey: true }), 'drawing', 'page');
  const play = K.find(press(' '), 'replaying', 'page');
  const field = (tagName, type, extra) => Object.assign({ tagName, type, value: 'x' }, extra || {});
  const cases = [
    // Text fields, text areas, selects and editable elements keep every key.
    [field('TEXTAREA'), press('d'), null, true],
    [field('INPUT', 'text'), press('ArrowLeft'), null, true],
    [field('INPUT', 'number'), press('['), null, true],
    [field('SELECT', 'select-one'), press('['), null, true],
    [field('DIV', undefined, { isContentEditable: true }), press('f'), null, true],
    [field('INPUT', 'text'), press('z', { ctrlKey: true }), undo, true],
    // A slider keeps its arrows, Home and End, not Space or letters.
    [field('INPUT', 'range'), press('ArrowRight'), null, true],
    [field('INPUT', 'range'), press('Home'), null, true],
    [field('INPUT', 'range'), press(' '), play, false],
    [field('INPUT', 'range'), press('d'), null, false],
    // Buttons, links, summaries and check boxes keep Space and Enter only.
    [field('BUTTON', 'button'), press(' '), play, true],
    [field('BUTTON', 'button'), press('Enter'), null, true],
    [field('BUTTON', 'button'), press('d'), null, false],
    [field('A'), press(' '), play, true],
    [field('SUMMARY'), press(' '), play, true],
    [field('INPUT', 'checkbox'), press(' '), play, true],
    [field('INPUT', 'checkbox'), press('f'), null, false],
    [field('INPUT', 'button'), press('ArrowLeft'), null, false],
    // Elsewhere the page has every key.
    [field('BODY'), press(' '), play, false],
    [null, press('d'), null, false],
    // An empty field that says so lets the graph's undo through; one with
    // text in it, or one that does not say so, keeps it.
    [field('INPUT', 'text', { value: '', keysWhenEmpty: true }), press('z', { ctrlKey: true }), undo, false],
    [field('INPUT', 'text', { value: '', keysWhenEmpty: true }), press('d'), K.find(press('d'), 'drawing', 'page'), true],
    [field('INPUT', 'text', { value: '0 1', keysWhenEmpty: true }), press('z', { ctrlKey: true }), undo, true],
    [field('TEXTAREA', 'textarea', { value: '' }), press('z', { ctrlKey: true }), undo, true]
  ];
  for (const [target, ev, binding, owns] of cases) {
    assert.equal(K.ownsKey(target, ev, binding || undefined), owns,
      JSON.stringify([target, ev.key, binding && binding.action]));
  }
});

test('the help lists every binding once, by where it works, with its keys as printed', () => {
  const groups = K.helpRows();
  assert.deepEqual(groups.map((g) => g.where), Object.keys(K.SCOPES).map((s) => K.SCOPES[s]));
  const rows = groups.flatMap((g) => g.rows);
  assert.deepEqual(rows.map((r) => r.does).sort(), K.BINDINGS.map((b) => b.does).sort());
  const byDoes = (text) => rows.find((r) => r.does === text);
  assert.equal(byDoes('Redo the edit undone').keys, 'Ctrl+Shift+Z or Ctrl+Y');
  assert.equal(byDoes('Previous step').keys, '\u2190');
  assert.equal(byDoes('Previous step').when, 'the replay, draw mode, a lesson');
  assert.equal(rows.find((r) => r.keys.startsWith('\u2190 or')).when, 'always');
  // A key added to the table is a row of the help.
  const added = K.BINDINGS.concat([{ keys: 'G', action: 'go', modes: ['viewing'], scope: 'page',
    does: 'Go somewhere' }]);
  const page = K.helpRows(added)[0].rows;
  assert.deepEqual(page[page.length - 1], { keys: 'G', does: 'Go somewhere', when: 'viewing' });
});

test('a control tells its key as the table does: every chord to assistive tech, the first one shown', () => {
  const cases = [
    ['step-prev', { aria: 'ArrowLeft', key: '\u2190', all: '\u2190', title: 'Previous step (\u2190)' }],
    ['play', { aria: 'Space', key: 'Space', all: 'Space', title: 'Play or pause (Space)' }],
    ['draw-mode', { aria: 'D', key: 'D', all: 'D', title: 'Switch draw mode on or off (D)' }],
    // ARIA spells Ctrl out, and lists each chord a binding has.
    ['redo', { aria: 'Control+Shift+Z Control+Y', key: 'Ctrl+Shift+Z', all: 'Ctrl+Shift+Z or Ctrl+Y',
      title: 'Redo the edit undone (Ctrl+Shift+Z)' }],
    ['delete-selected', { aria: 'Delete Backspace', key: 'Delete', all: 'Delete or Backspace',
      title: 'Remove the selected vertex or edge (Delete)' }],
    ['lesson-leave', { aria: 'Escape', key: 'Esc', all: 'Esc', title: 'Leave the lesson (Esc)' }]
  ];
  for (const [action, want] of cases) assert.deepEqual(K.label(action), want, action);
  assert.equal(K.label('no-such-action'), null);
  // A key changed in the table is the key the control tells.
  const moved = K.BINDINGS.map((b) => (b.action === 'play' ? Object.assign({}, b, { keys: 'P Space' }) : b));
  assert.deepEqual(K.label('play', moved), { aria: 'P Space', key: 'P', all: 'P or Space',
    title: 'Play or pause (P)' });
});

// The page's markup and panels name an action for each control that has a
// key (data-key-action), and page.js writes its key from the table when
// the panel is mounted; a key written by hand would drift from the table.
test('no control of the page writes its key by hand, and each names an action of the table', () => {
  const fs = require('node:fs');
  const path = require('node:path');
  const root = path.join(__dirname, '..', '..', '..');
  const actions = new Set(K.BINDINGS.map((b) => b.action));
  const handWritten = /aria-keyshortcuts|\bdata-key="|\bdata-key'|dataset\.key\b|title="[^"]*\([^)"]+\)"/;
  const check = (name, text) => {
    const found = [];
    text.split('\n').forEach((line, i) => {
      if (handWritten.test(line)) found.push(name + ':' + (i + 1) + ': ' + line.trim());
    });
    for (const m of text.matchAll(/data-key-action(?:="|'\s*[:,]\s*')([a-z-]+)/g)) {
      if (!actions.has(m[1])) found.push(name + ': no action ' + m[1]);
    }
    return found;
  };
  const html = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
  const files = [['index.html', html]];
  for (const f of fs.readdirSync(path.join(root, 'panels'))) {
    files.push(['panels/' + f, fs.readFileSync(path.join(root, 'panels', f), 'utf8')]);
  }
  assert.deepEqual(files.flatMap(([name, text]) => check(name, text)), []);
  assert.ok((html.match(/data-key-action="/g) || []).length >= 10, 'the bar and the editor name their actions');
  // Planted: a key by hand, a tooltip that names one, an action the table lacks.
  const planted = [
    '<button id="step-next" aria-keyshortcuts="ArrowRight">',
    '<button id="step-next" data-key="N">',
    '<button id="play" title="Play or pause (P)">',
    "b.setAttribute('aria-keyshortcuts', 'F');",
    '<button id="x" data-key-action="step-onward">',
    "el('button', { 'data-key-action': 'lesson-onward' })"
  ];
  for (const line of planted) assert.equal(check('planted', line).length, 1, line);
});

'use strict';
// Panels alone: each is a constructor over its host element and the page,
// so the code, heap, union-find and why-minimum panels mount on a bare
// page with none of the viewer's markup and no drawing, follow the replay
// as the page moves it, and leave nothing behind (no parts, no keys, no
// hooks) once destroyed.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const B = require('../support/browser.js');
const L = require('../../core/links.js');
const H = require('../../lessons/heap.js');
const C = require('../../lessons/code.js');
const R = require('../../core/replay.js');

const SAMPLE = '4,3,1,11,0,3,13,2,3,8,1,2,12,0,1,10';
const graph = L.parseGraphValue(SAMPLE, 'graph link', false).graph;
const run = R.replay(graph);
const trace = H.trace(graph.edges);

// The pure modules and the page object, in index.html's order, and then
// the panels asked for: no other panel, no entry, no drawing.
function scripts(panels) {
  const html = fs.readFileSync(path.join(B.VIEWER_DIR, 'index.html'), 'utf8');
  const all = Array.from(html.matchAll(/<script src="([^"]+)"><\/script>/g), (m) => m[1]);
  return all.filter((s) => /^(core|lessons|editing)\//.test(s) || s === 'page/page.js')
    .concat(panels.map((p) => 'panels/' + p + '.js'));
}

const { browser } = B.session({ serve: false });

async function barePage(panels) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (err) => problems.push(err.message));
  await page.setContent('<main><section id="code-host"></section><div id="heap-host"></div></main>');
  for (const file of scripts(panels)) await page.addScriptTag({ path: path.join(B.VIEWER_DIR, file) });
  return { page, problems };
}

// What the two panels show, once the heap has drawn step k.
async function shown(page, k) {
  await page.waitForFunction((s) => {
    const p = document.querySelector('#heap-host #heap-panel');
    return p && p.dataset.shown && p.dataset.shown.split(':')[0] === s;
  }, String(k));
  return page.evaluate(() => ({
    line: document.querySelector('#code-host [aria-current="step"]').dataset.line,
    values: Array.from(document.querySelectorAll('#code-host .code-values dd'), (d) => d.textContent),
    heapTitle: document.querySelector('#heap-host #heap-op').textContent,
    heapArray: document.querySelectorAll('#heap-host #heap-array li').length
  }));
}

test('the code and heap panels mount alone, follow the replay, and go when destroyed', async () => {
  const { page, problems } = await barePage(['heap', 'code']);
  await page.evaluate((value) => {
    const K = window.Kruskal;
    const graph = K.Links.parseGraphValue(value, 'graph link', false).graph;
    const P = K.Page;
    window.mounted = [P.mount('code', document.getElementById('code-host')),
      P.mount('heap', document.getElementById('heap-host'))];
    P.graphShown({ graph, tree: null, input: {}, source: 'address', description: null,
      treeEdgeIndexes: {}, cert: null, cy: null, run: K.Replay.replay(graph), step: 0,
      groups: null, page: P });
    P.goTo(2);
  }, SAMPLE);
  for (const k of [2, run.steps.length]) {
    if (k !== 2) await page.evaluate((s) => window.Kruskal.Page.goTo(s), k);
    const s = await shown(page, k);
    const code = C.codeStep(run, k);
    assert.equal(s.line, code.current, 'step ' + k);
    assert.deepEqual(s.values, code.values.map((v) => v.value), 'step ' + k);
    assert.equal(s.heapTitle, H.opTitle(trace, H.opOfStep(trace, k)), 'step ' + k);
    assert.ok(s.heapArray > 0);
  }
  assert.equal(await page.evaluate(() => window.Kruskal.Page.state.mode), 'replaying');

  // Destroyed, they leave their hosts empty and hear nothing more: not the
  // page's next step, nor the heap's keys.
  const last = await page.evaluate(() => {
    window.oldHeap = document.querySelector('#heap-panel');
    window.oldCode = document.querySelector('#code-host .code-values');
    for (const p of window.mounted) p.destroy();
    window.Kruskal.Page.goTo(1);
    return window.oldHeap.dataset.shown;
  });
  await page.keyboard.press('[');
  await B.settled(page);
  assert.deepEqual(await page.evaluate(() => ({
    left: ['code-host', 'heap-host'].map((id) => document.getElementById(id).childElementCount),
    heap: window.oldHeap.dataset.shown,
    code: Array.from(window.oldCode.querySelectorAll('dd'), (d) => d.textContent)
  })), { left: [0, 0], heap: last,
    code: C.codeStep(run, run.steps.length).values.map((v) => v.value) });

  // Mounted again on the same host, a panel starts afresh from the next
  // graph shown.
  await page.evaluate(() => {
    const Page = window.Kruskal.Page;
    window.mounted = [Page.mount('code', document.getElementById('code-host')),
      Page.mount('heap', document.getElementById('heap-host'))];
    Page.graphShown(Page.ctx);
    Page.goTo(3);
  });
  assert.equal((await shown(page, 3)).line, C.codeStep(run, 3).current);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#code-host .code-lines').length), 1);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the union-find and why-minimum panels mount alone, follow the replay, and go when destroyed', async () => {
  const { page, problems } = await barePage(['unionfind', 'proof']);
  await page.evaluate(() => {
    document.querySelector('main').append(Object.assign(document.createElement('div'), { id: 'uf-host' }),
      Object.assign(document.createElement('div'), { id: 'proof-host' }));
  });
  const U = require('../../lessons/unionfind.js');
  const Proof = require('../../lessons/proof.js');
  await page.evaluate((value) => {
    const K = window.Kruskal;
    const graph = K.Links.parseGraphValue(value, 'graph link', false).graph;
    const Pg = K.Page;
    window.mounted = [Pg.mount('unionfind', document.getElementById('uf-host')),
      Pg.mount('proof', document.getElementById('proof-host'))];
    Pg.update({ view: 'proof' });
    Pg.graphShown({ graph, tree: null, input: {}, source: 'address', description: null,
      treeEdgeIndexes: {}, cert: null, cy: null, run: K.Replay.replay(graph), step: 0,
      groups: null, page: Pg });
    Pg.goTo(3);
  }, SAMPLE);
  await page.waitForFunction(() => (document.getElementById('uf-panel').dataset.shown || '').startsWith('3:') &&
    (document.getElementById('proof').dataset.shown || '') === '3:counted');
  const t = U.trace(run);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('uf-text').textContent,
    document.getElementById('proof-text').textContent, document.getElementById('mst-count-text').textContent]),
  [U.framesOf(t, 3).at(-1).text, Proof.proofAt(run, graph, 3).text, 'The graph has exactly one minimum spanning tree.']);
  await page.evaluate(() => {
    for (const p of window.mounted) p.destroy();
    window.Kruskal.Page.goTo(1);
  });
  assert.deepEqual(await page.evaluate(() => ['uf-host', 'proof-host'].map((id) =>
    document.getElementById(id).childElementCount)), [0, 0]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a panel that throws is named in the message, and the panels after it go on', async () => {
  // The message is the page's state, which the messages panel shows.
  const { page, problems } = await barePage(['heap', 'code', 'messages']);
  await page.evaluate(() => {
    const box = document.createElement('div');
    box.id = 'messages-host';
    box.innerHTML = '<p id="message" hidden></p><ul id="warnings" hidden></ul>';
    document.body.prepend(box);
    window.Kruskal.Page.mount('messages', box);
  });
  const errors = [];
  page.on('console', (msg) => { if (msg.type() === 'error') errors.push(msg.text()); });
  await page.evaluate((value) => {
    const K = window.Kruskal;
    const graph = K.Links.parseGraphValue(value, 'graph link', false).graph;
    const P = K.Page;
    P.definePanel('broken', '#none', () => ({
      onGraph() { throw new Error('no room for the graph'); },
      onStep(ctx, k) { if (k === 2) throw new TypeError('step two is out of reach'); }
    }));
    // Mounted first: the panels after it hear every hook all the same.
    P.mount('broken', document.body);
    P.mount('code', document.getElementById('code-host'));
    P.mount('heap', document.getElementById('heap-host'));
    P.graphShown({ graph, tree: null, input: {}, source: 'address', description: null,
      treeEdgeIndexes: {}, cert: null, cy: null, run: K.Replay.replay(graph), step: 0,
      groups: null, page: P });
    P.goTo(2);
  }, SAMPLE);
  const s = await shown(page, 2);
  assert.equal(s.line, C.codeStep(run, 2).current);
  assert.equal(s.heapTitle, H.opTitle(trace, H.opOfStep(trace, 2)));
  const message = await page.evaluate(() => {
    const m = document.getElementById('message');
    return { text: m.textContent, cls: m.className, hidden: m.hidden };
  });
  assert.deepEqual(message, { cls: 'error', hidden: false,
    text: 'The broken panel failed (onGraph): no room for the graph. The rest of the page goes on ' +
      'without it. The broken panel failed (onStep): step two is out of reach. The rest of the page ' +
      'goes on without it.' });
  assert.equal(errors.length, 2);
  assert.equal(await page.evaluate(() => window.Kruskal.Page.state.mode), 'replaying');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the keys\u2019 help mounts alone and lists the key table, a row a binding', async () => {
  const K = require('../../lessons/keymap.js');
  const { page, problems } = await barePage(['keyhelp']);
  const rows = await page.evaluate(() => {
    const host = document.createElement('details');
    document.querySelector('main').appendChild(host);
    window.Kruskal.Page.mount('keyhelp', host);
    return Array.from(host.querySelectorAll('tbody tr'), (tr) =>
      Array.from(tr.cells, (c) => c.textContent));
  });
  const want = K.helpRows().flatMap((g) => [[g.where.charAt(0).toUpperCase() + g.where.slice(1)]]
    .concat(g.rows.map((r) => [r.keys, r.does, r.when])));
  assert.deepEqual(rows, want);
  assert.equal(rows.filter((r) => r.length === 3).length, K.BINDINGS.length);
  assert.deepEqual(problems, []);
  await page.close();
});

// Every panel of the page, each on a copy of its own host's markup from
// index.html and beside nothing but the drawing (the page's first panel,
// which makes ctx.cy): it hears a graph, its steps, a change of the state,
// the page emptied and a graph again, throws nothing, and once destroyed
// hears nothing more, not even a key.
const PANELS = scripts([]).length && (() => {
  const html = fs.readFileSync(path.join(B.VIEWER_DIR, 'index.html'), 'utf8');
  const all = Array.from(html.matchAll(/<script src="([^"]+)"><\/script>/g), (m) => m[1]);
  return all.filter((s) => s.startsWith('panels/')).map((file) => {
    const source = fs.readFileSync(path.join(B.VIEWER_DIR, file), 'utf8');
    const m = source.match(/definePanel\('([\w-]+)', '#([\w-]+)'/);
    return { file, name: m[1], host: m[2] };
  });
})();

test('every panel mounts alone on its own markup, follows the page, and goes when destroyed', async () => {
  const html = fs.readFileSync(path.join(B.VIEWER_DIR, 'index.html'), 'utf8');
  const all = Array.from(html.matchAll(/<script src="([^"]+)"><\/script>/g), (m) => m[1]);
  const base = all.filter((s) => !s.startsWith('panels/') && s !== 'page/viewer.js');
  assert.ok(PANELS.length >= 20, PANELS.map((p) => p.name).join(' '));
  for (const panel of PANELS) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (err) => problems.push(err.message));
    page.on('console', (msg) => { if (msg.type() === 'error') problems.push(msg.text()); });
    await page.setContent('<main><div class="stage"><div id="drawing-alone" style="width:400px;height:300px"></div></div></main>');
    for (const file of base.concat([panel.file])) {
      await page.addScriptTag({ path: path.join(B.VIEWER_DIR, file) });
    }
    const seen = await page.evaluate(({ markup, hostId, name, value }) => {
      const K = window.Kruskal;
      const P = K.Page;
      const doc = new DOMParser().parseFromString(markup, 'text/html');
      const own = doc.getElementById(hostId);
      document.querySelector('main').appendChild(document.importNode(own, true));
      const host = document.getElementById(hostId);
      const drawing = P.mount('drawing', document.getElementById('drawing-alone'));
      const hooks = P.mount(name, host);
      function show() {
        const text = 'index.html?u&w&graph=' + value;
        const input = K.Transcript.readPasted(text);
        input.exercise = { source: K.Address.pastedSource(text, input), practice: false,
          lesson: false, title: '', about: '' };
        const d = K.TreeCheck.describe(input);
        const ctx = { graph: input.graph, tree: null, input, source: 'paste', description: d,
          treeEdgeIndexes: {}, cert: null, cy: null, run: K.Replay.replay(input.graph), step: 0,
          groups: null, page: P };
        P.graphShown(ctx);
        P.goTo(0, true);
        P.update({ status: 'ready' });
        return ctx;
      }
      const ctx = show();
      P.goTo(2);
      P.goTo(ctx.run.steps.length);
      P.update({ view: 'code' });
      P.update({ drawing: true });
      P.update({ drawing: false });
      P.cleared();
      show();
      P.goTo(1);
      const parts = typeof hooks.parts === 'function' ? Object.entries(hooks.parts()) : [];
      const outside = parts.filter(([, e]) => e !== null && !host.contains(e)).map(([n]) => n);
      hooks.destroy();
      drawing.destroy();
      return { outside };
    }, { markup: html, hostId: panel.host, name: panel.name, value: SAMPLE });
    // Destroyed, no key reaches it.
    for (const key of ['ArrowRight', '[', 'f', 'd', 'Escape']) await page.keyboard.press(key);
    assert.deepEqual(problems, [], panel.name);
    assert.deepEqual(seen.outside, [], panel.name + ': its parts are inside its host');
    assert.deepEqual(await page.evaluate(() => ({ step: window.Kruskal.Page.ctx.step,
      drawing: window.Kruskal.Page.state.drawing, lesson: window.Kruskal.Page.state.lesson })),
    { step: 1, drawing: false, lesson: false }, panel.name);
    await page.close();
  }
});

// @ts-check
/*
 * The program's two links as one: kruskal prints a graph link and a tree
 * link, each a page address of its own. The page keeps the links it opens
 * (the page's side stores them; this module only reads and writes their
 * text), and when a link comes alone it looks among them for its other
 * half: a tree that fits the graph, or a graph that the tree fits. A tree
 * fits a graph when it is a forest on as many vertices whose every edge is
 * one of the graph's (TreeCheck.matchTree). The same test joins a link
 * pasted into the page's field with the one shown.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.LinkPair) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./text.js'), require('./links.js'),
      require('./treecheck.js'), require('./replay.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.LinkPair = factory(root.Kruskal.Text, root.Kruskal.Links,
      root.Kruskal.TreeCheck, root.Kruskal.Replay);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./text.js')} */ Text,
  /** @type {typeof import('./links.js')} */ Links,
  /** @type {typeof import('./treecheck.js')} */ TreeCheck,
  /** @type {typeof import('./replay.js')} */ Replay) {
  'use strict';

  /**
   * A link the page opened, as it keeps it.
   * @typedef {{ value: string, directed: boolean, at: number }} Kept
   */

  // How many links are kept, newest first, and the longest kept: a link of
  // the largest graph the page draws is some 60 kB.
  const KEPT = 10;
  const LONGEST = 200000;

  const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov',
    'Dec'];

  function two(n) {
    return (n < 10 ? '0' : '') + n;
  }

  /* "12:03" on the day of `now`, else "12:03 on 20 Dec" (local time). */
  function timeText(at, now) {
    const a = new Date(at);
    const n = new Date(now);
    const time = two(a.getHours()) + ':' + two(a.getMinutes());
    const sameDay = a.getFullYear() === n.getFullYear() && a.getMonth() === n.getMonth() &&
      a.getDate() === n.getDate();
    return sameDay ? time : time + ' on ' + a.getDate() + ' ' + MONTHS[a.getMonth()] +
      (a.getFullYear() === n.getFullYear() ? '' : ' ' + a.getFullYear());
  }

  /*
   * Whether `tree` fits `graph` (both KruskalLinks' graphs): undirected, as
   * many vertices, a forest, and each of its edges one of the graph's. An
   * edgeless tree fits only a graph whose edges are all self-loops, as the
   * program's would. Returns { ok } or { ok: false, reason, edge }: reason
   * 'directed', 'vertices', 'outside' (an edge names a vertex beyond the
   * count), 'cycle', 'empty' or 'edge' (`edge` is not one of the graph's).
   */
  function fits(graph, tree) {
    const no = (reason, edge) => ({ ok: false, reason, edge: edge || null });
    if (graph.directed || tree.directed) return no('directed');
    if (graph.vertexCount !== tree.vertexCount) return no('vertices');
    if (tree.skipped.length > 0) return no('outside', tree.skipped[0]);
    if (!TreeCheck.isForest(tree)) return no('cycle');
    if (tree.edges.length === 0 && graph.edges.some((e) => e.a !== e.b)) return no('empty');
    const m = TreeCheck.matchTree(graph, tree);
    if (m.unmatched.length > 0) return no('edge', m.unmatched[0]);
    return { ok: true, reason: '', edge: null };
  }

  function parse(kept) {
    const r = Links.parseGraphValue(kept.value, 'kept link', kept.directed);
    return r.ok ? r.graph : null;
  }

  function sameLink(a, b) {
    return a.value === b.value && !!a.directed === !!b.directed;
  }

  /*
   * Which of two graphs is the graph and which its tree: { graph, tree,
   * first } where first is true when `a` is the graph, or null when neither
   * fits the other. When both do, the graph is itself a forest and the two
   * links hold the same edges: the graph link is then the one whose replay
   * chooses the other's edges in the other's order, as the program's tree
   * link lists them; when that does not tell them apart either, `b` is the
   * graph when `bFirst` is set.
   */
  function order(a, b, bFirst) {
    const aGraph = fits(a, b).ok;
    const bGraph = fits(b, a).ok;
    if (aGraph && bGraph) {
      const aGives = Replay.compareWithTree(Replay.replay(a), b).same;
      const bGives = Replay.compareWithTree(Replay.replay(b), a).same;
      const first = aGives !== bGives ? aGives : !bFirst;
      return first ? { graph: a, tree: b, first } : { graph: b, tree: a, first };
    }
    if (aGraph) return { graph: a, tree: b, first: true };
    if (bGraph) return { graph: b, tree: a, first: false };
    return null;
  }

  /*
   * Why two links of the same vertex count do not join, when the one with
   * fewer edges looks like a tree link (a forest) but is not the other's
   * tree; '' when there is nothing worth saying. Each link comes with its
   * names: [as the subject, as the graph, as the graph once named].
   */
  function whyApart(a, b, aNames, bNames) {
    if (a.directed || b.directed || a.vertexCount !== b.vertexCount) return '';
    const aIsTree = a.edges.length <= b.edges.length;
    const [tree, graph, treeNames, graphNames] = aIsTree ? [a, b, aNames, bNames]
      : [b, a, bNames, aNames];
    const f = fits(graph, tree);
    if (f.ok || f.reason !== 'edge') return '';
    return treeNames[0] + ' has ' + graph.vertexCount + ' vertices, as ' + graphNames[1] +
      ' has, but it is not ' + graphNames[2] + '\u2019s tree: its edge ' +
      Text.edgeForm(f.edge) + ' is not an edge of ' + graphNames[2] + '.';
  }

  function capital(text) {
    return text.charAt(0).toUpperCase() + text.slice(1);
  }

  /*
   * A link opened alone (`opened`, a graph from KruskalLinks) and the links
   * kept from before (`kept`, newest first). The newest kept link that
   * joins it gives the other half. Returns
   *   { joined: true, graph, tree, partner (the kept link), openedIs
   *     ('graph' | 'tree'), text }  or
   *   { joined: false, text }  with text '' or why the newest kept link of
   *     the same vertex count that looks like its tree does not join it.
   * @param {any} opened
   * @param {Kept[]} kept
   * @param {number} now
   */
  function pairWithKept(opened, kept, now) {
    let why = '';
    for (const k of kept) {
      if (sameLink(k, opened)) continue;
      const other = parse(k);
      if (!other) continue;
      // Undecided, the link opened first is the graph's, as the program prints it first.
      const o = order(opened, other, true);
      const when = 'the link opened at ' + timeText(k.at, now);
      if (o) {
        const openedIs = o.first ? 'graph' : 'tree';
        return { joined: true, graph: o.graph, tree: o.tree, partner: k, openedIs,
          text: (o.first ? 'Tree from ' : 'Graph from ') + when + ', joined with this ' +
            openedIs + ' link.' };
      }
      if (!why) {
        why = whyApart(opened, other, ['this link', 'this graph', 'this graph'],
          [when, when, 'that graph']);
      }
    }
    return { joined: false, text: capital(why) };
  }

  /*
   * What a page showing a link alone offers when its other half is opened
   * later, in another tab: `pair` is what pairWithKept found.
   */
  function offerText(pair, now) {
    const when = timeText(pair.partner.at, now);
    return (pair.openedIs === 'graph' ? 'This graph\u2019s tree link' : 'This tree\u2019s graph link') +
      ' was opened at ' + when + ' in another tab.';
  }

  /* What the page says once it shows the offered link with its own. */
  function takenText(pair, now) {
    return (pair.openedIs === 'graph' ? 'Tree from' : 'Graph from') + ' the link opened at ' +
      timeText(pair.partner.at, now) + ' in another tab.';
  }

  /*
   * The text pasted into the field for the other link, and the graph shown.
   * Returns { joined: true, graph, tree, text } or { joined: false, text }
   * saying why not.
   */
  function joinPasted(shown, pasted) {
    const links = Links.findLinks(pasted).links;
    if (links.length === 0) {
      return { joined: false, text: 'No link in the pasted text: paste the graph link or the ' +
        'tree link that kruskal printed.' };
    }
    const r = Links.parseQuery(links[0].query, 'pasted link');
    if (!r.ok) return { joined: false, text: r.error || 'The pasted link cannot be read.' };
    const other = r.graph;
    if (sameLink(other, shown)) {
      return { joined: false, text: 'The pasted link is the one shown: paste the other one.' };
    }
    const o = order(shown, other, false);
    if (o) {
      return { joined: true, graph: o.graph, tree: o.tree,
        text: (o.first ? 'Tree from the pasted link, joined with this graph.'
          : 'Graph from the pasted link, joined with this tree.') };
    }
    let why;
    if (other.directed || shown.directed) {
      why = 'only undirected graphs have a tree here.';
    } else if (other.vertexCount !== shown.vertexCount) {
      why = 'the pasted link has ' + other.vertexCount + ' vertices and this graph ' +
        shown.vertexCount + ', so they are not from the same run.';
    } else {
      why = whyApart(other, shown, ['the pasted link', 'the pasted link', 'that graph'],
        ['this one', 'this graph', 'this graph']) ||
        'neither is a tree of the other: a tree link is a forest whose edges are all the ' +
        'graph link\u2019s.';
      why = why.charAt(0).toLowerCase() + why.slice(1);
    }
    return { joined: false, text: 'Not joined: ' + why };
  }

  /**
   * The kept links as stored text, read back; anything else is no link.
   * @param {string | null} text
   * @returns {Kept[]}
   */
  function readKept(text) {
    let list;
    try {
      list = JSON.parse(text || '[]');
    } catch (e) {
      return [];
    }
    if (!Array.isArray(list)) return [];
    return list.filter((k) => k && typeof k.value === 'string' && typeof k.directed === 'boolean' &&
      typeof k.at === 'number' && isFinite(k.at)).slice(0, KEPT);
  }

  /* The kept links with `link` ({ value, directed }) opened at `at`, first. */
  function keep(kept, link, at) {
    if (link.value.length > LONGEST) return kept.slice(0, KEPT);
    const entry = { value: link.value, directed: !!link.directed, at };
    return [entry].concat(kept.filter((k) => !sameLink(k, entry))).slice(0, KEPT);
  }

  return { KEPT, fits, pairWithKept, offerText, takenText, joinPasted, readKept,
    keep };
});

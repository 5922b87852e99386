// @ts-check
/** @typedef {import('./links.js').Graph} Graph */
/** @typedef {import('./links.js').Edge} Edge */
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
 * self.Kruskal.Pairing) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./text.js'), require('./links.js'),
      require('./treecheck.js'), require('./replay.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Pairing = factory(root.Kruskal.Text, root.Kruskal.Links,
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
  // The furthest time from 1970, in ms, that a Date holds.
  const LATEST = 8.64e15;

  const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov',
    'Dec'];

  /** @param {number} n */
  function two(n) {
    return (n < 10 ? '0' : '') + n;
  }

  /**
   * "12:03" on the day of `now`, else "12:03 on 20 Dec" (local time).
   * @param {number} at
   * @param {number} now
   */
  function timeText(at, now) {
    if (!(Math.abs(at) <= LATEST)) return 'an unknown time';
    const a = new Date(at);
    const n = new Date(now);
    const time = two(a.getHours()) + ':' + two(a.getMinutes());
    const sameDay = a.getFullYear() === n.getFullYear() && a.getMonth() === n.getMonth() &&
      a.getDate() === n.getDate();
    return sameDay ? time : time + ' on ' + a.getDate() + ' ' + MONTHS[a.getMonth()] +
      (a.getFullYear() === n.getFullYear() ? '' : ' ' + a.getFullYear());
  }

  /**
   * Whether `tree` fits `graph` (both KruskalLinks' graphs): undirected, as
   * many vertices, a forest, and each of its edges one of the graph's. An
   * edgeless tree fits only a graph whose edges are all self-loops, as the
   * program's would. Returns { ok } or { ok: false, reason, edge }: reason
   * 'directed', 'vertices', 'outside' (an edge names a vertex beyond the
   * count), 'cycle', 'empty' or 'edge' (`edge` is not one of the graph's).
   * @param {Graph} graph
   * @param {Graph} tree
   */
  function fits(graph, tree) {
    /**
     * @param {string} reason
     * @param {Edge} [edge]
     */
    const no = (reason, edge) => ({ ok: false, reason, edge: edge || null });
    if (graph.directed || tree.directed) return no('directed');
    if (graph.vertexCount !== tree.vertexCount) return no('vertices');
    if (tree.skipped.length > 0) return no('outside', tree.skipped[0]);
    if (!TreeCheck.isForest(tree)) return no('cycle');
    if (tree.edges.length === 0 && graph.edges.some((/** @type {Edge} */ e) => e.a !== e.b)) return no('empty');
    const m = TreeCheck.matchTree(graph, tree);
    if (m.unmatched.length > 0) return no('edge', m.unmatched[0]);
    return { ok: true, reason: '', edge: null };
  }

  /** @param {Kept} kept */
  function parse(kept) {
    const r = Links.parseGraphValue(kept.value, 'kept link', kept.directed);
    return r.ok ? r.graph : null;
  }

  /**
   * @param {{ value: string, directed: boolean }} a
   * @param {{ value: string, directed: boolean }} b
   */
  function sameLink(a, b) {
    return a.value === b.value && !!a.directed === !!b.directed;
  }

  /**
   * Whether `graph`'s own replay gives `tree` (a tree link): 'exact' when
   * the replay chooses the tree's edges in the tree's order, as the
   * program's tree link of that graph lists them; 'ties' when it would
   * have, had the heap taken equally heavy edges in another order; ''
   * otherwise. Ties matter because the links print weights to six digits:
   * two edges the program told apart may print alike, and the replay then
   * breaks their tie by its heap, not by the weights the program saw.
   *
   * Up to ties means exactly this: the tree fits the graph, its edges come
   * in nondecreasing weight (the order the builder takes them in), and it
   * is a minimum spanning forest of the graph. Such a tree is what the
   * builder chooses when, within each weight, the tree's edges come off
   * the heap first, in the tree's order; and every choice of the builder
   * is such a tree. The replay's own choice is a minimum spanning forest
   * listed by weight, so a fitting forest is one exactly when its weights,
   * in its order, are the replay's weights in the replay's order: then for
   * every weight it has as many edges at most that heavy as the replay,
   * which is as many as a forest of the graph's edges that heavy can hold.
   * A weight that is not a number (NaN) has no order: then only 'exact'.
   * @param {Graph} graph
   * @param {Graph} tree
   */
  function gives(graph, tree) {
    if (!fits(graph, tree).ok) return '';
    const chosen = Replay.replay(graph).chosen;
    if (Replay.compareWithTree({ chosen }, tree).same) return 'exact';
    const edges = tree.edges;
    if (chosen.length !== edges.length || graph.edges.some((/** @type {Edge} */ e) => e.weight !== e.weight)) return '';
    for (let i = 0; i < edges.length; i++) {
      if (edges[i].weight !== chosen[i].weight) return '';
    }
    return 'ties';
  }

  /**
   * Why `graph`'s replay does not give `tree`, a forest that fits it: the
   * first edge the replay chooses that the tree lacks, or the two tree
   * edges out of the builder's order. Said of the tree: "it" and "its".
   * @param {Graph} graph
   * @param {Graph} tree
   */
  function whyNotGiven(graph, tree) {
    const chosen = Replay.replay(graph).chosen;
    const missing = TreeCheck.matchTree(tree, { edges: chosen }).unmatched;
    if (missing.length > 0) {
      return 'the replay chooses ' + Text.edgeForm(missing[0]) + ', which it does not have';
    }
    const e = tree.edges;
    for (let i = 1; i < e.length; i++) {
      if (e[i].weight < e[i - 1].weight) {
        return 'it lists ' + Text.edgeForm(e[i - 1]) + ' before the lighter ' +
          Text.edgeForm(e[i]) + ', but the tree builder takes the lighter first';
      }
    }
    return 'its edges are not in the order the replay chooses them';
  }

  /**
   * Which of two graphs is the graph and which its tree: { graph, tree,
   * first } where first is true when `a` is the graph, or null when neither
   * is the other's. One is the other's tree when the other's replay gives
   * it (gives()); an exact replay outweighs one up to ties. When both are
   * the other's tree alike, the two links hold the same edges, each in the
   * order the other's replay takes them, and nothing in them tells which
   * is the graph link: `b` is the graph when `bFirst` is set. With
   * `byFit`, a tree that only fits (a forest of the other's edges) is
   * taken when no replay gives either: a person who says which link is
   * the other half is believed, and the tree check then says what is
   * wrong with it.
   * @param {boolean} bFirst
   * @param {boolean} byFit
   * @param {Graph} a
   * @param {Graph} b
   * @param {boolean} bFirst
   * @param {boolean} byFit
   */
  function order(a, b, bFirst, byFit) {
    const rank = (/** @type {string} */ g) => (g === 'exact' ? 2 : g === 'ties' ? 1 : 0);
    let aGraph = rank(gives(a, b));
    let bGraph = rank(gives(b, a));
    if (aGraph === 0 && bGraph === 0 && byFit) {
      aGraph = fits(a, b).ok ? 1 : 0;
      bGraph = fits(b, a).ok ? 1 : 0;
    }
    if (aGraph === 0 && bGraph === 0) return null;
    const first = aGraph !== bGraph ? aGraph > bGraph : !bFirst;
    return first ? { graph: a, tree: b, first } : { graph: b, tree: a, first };
  }

  /**
   * Why two links of the same vertex count do not join, when one of them
   * looks like a tree link (a forest) but is not the other's tree; '' when
   * there is nothing worth saying. Each link comes with its names: [as the
   * subject, as the graph, as the graph once named].
   * @param {string[]} aNames
   * @param {string[]} bNames
   * @param {Graph} a
   * @param {Graph} b
   * @param {string[]} aNames
   * @param {string[]} bNames
   */
  function whyApartNamed(a, b, aNames, bNames) {
    if (a.directed || b.directed || a.vertexCount !== b.vertexCount) return '';
    const aFits = fits(b, a).ok;
    const bFits = fits(a, b).ok;
    if (aFits || bFits) {
      // A forest of the other's edges that the other's replay does not give.
      const [tree, graph, treeNames, graphNames] = aFits ? [a, b, aNames, bNames]
        : [b, a, bNames, aNames];
      return treeNames[0] + ' is a forest of the edges of ' + graphNames[1] + ', but not the ' +
        'tree ' + graphNames[2] + '\u2019s replay gives (' + whyNotGiven(graph, tree) +
        '), so the two are not joined.';
    }
    const aIsTree = a.edges.length <= b.edges.length;
    const [tree, graph, treeNames, graphNames] = aIsTree ? [a, b, aNames, bNames]
      : [b, a, bNames, aNames];
    const f = fits(graph, tree);
    if (f.reason !== 'edge') return '';
    return treeNames[0] + ' has ' + graph.vertexCount + ' vertices, as ' + graphNames[1] +
      ' has, but it is not ' + graphNames[2] + '\u2019s tree: its edge ' +
      // A misfit of kind 'edge' names its edge.
      Text.edgeForm(/** @type {Edge} */ (f.edge)) + ' is not an edge of ' + graphNames[2] + '.';
  }

  /**
   * whyApartNamed for a link opened alone and a kept one.
   * @param {Graph} opened
   * @param {Graph} other
   * @param {Kept} k
   * @param {number} now
   */
  function whyApart(opened, other, k, now) {
    const when = 'the link opened at ' + timeText(k.at, now);
    return whyApartNamed(opened, other, ['this link', 'this graph', 'this graph'],
      [when, when, 'that graph']);
  }

  /** @param {string} text */
  function capital(text) {
    return text.charAt(0).toUpperCase() + text.slice(1);
  }

  /**
   * A join of two links: the graph and its tree, the kept link that was
   * the other half, which of the two the link opened is, and what the page
   * says; `ask` when the page asks before it joins them.
   * @typedef {{ joined: true, graph: Graph, tree: Graph, partner: Kept,
   *   openedIs: 'graph' | 'tree', text: string, ask?: string }} Pair
   */
  /**
   * A link opened alone (`opened`, a graph from KruskalLinks) and the links
   * kept from before (`kept`, newest first). A kept link joins it when one
   * of the two is what the other's replay gives (gives()): the newest whose
   * replay gives it exactly, else the newest up to ties. Returns
   *   { joined: true, graph, tree, partner (the kept link), openedIs
   *     ('graph' | 'tree'), text }  or
   *   { joined: false, text, offer }  with text '' or why the newest kept
   *     link of the same vertex count that looks like its tree does not
   *     join it, and offer null or, when the links alone cannot tell how
   *     the two go together, the join the page does not make by itself but
   *     asks about (a joined result, with `ask`, the question).
   * The page cannot tell when each link's replay gives the other (the graph
   * is a forest, and the two list its edges in orders the other's replay
   * takes), nor when the link opened is edgeless: such a link is a whole
   * run of its own (the program prints it as both of its links), and is
   * also the tree of any graph of only self-loops. Either way the link
   * opened is shown as it is, as a graph.
   * @param {Graph} opened
   * @param {Kept[]} kept
   * @param {number} now
   * @returns {Pair | { joined: false, text: string, offer: Pair | null }}
   */
  function pairWithKept(opened, kept, now) {
    let why = '';
    let best = null;
    for (const k of kept) {
      if (sameLink(k, opened)) continue;
      const other = parse(k);
      if (!other) continue;
      const asTree = gives(other, opened);
      const asGraph = gives(opened, other);
      const rank = asTree === 'exact' || asGraph === 'exact' ? 2 : asTree || asGraph ? 1 : 0;
      if (rank > (best ? best.rank : 0)) best = { k, other, asTree, asGraph, rank };
      if (rank === 2) break;
      if (rank === 0 && !why) why = whyApart(opened, other, k, now);
    }
    if (!best) return { joined: false, text: capital(why), offer: null };
    const { k, other, asTree, asGraph } = best;
    const when = 'the link opened at ' + timeText(k.at, now);
    /** @type {(openedIs: 'graph' | 'tree') => Pair} */
    const joined = (openedIs) => ({ joined: true, graph: openedIs === 'graph' ? opened : other,
      tree: openedIs === 'graph' ? other : opened, partner: k, openedIs,
      text: (openedIs === 'graph' ? 'Tree from ' : 'Graph from ') + when + ', joined with this ' +
        openedIs + ' link.' });
    const bothWays = asTree && asGraph && (asTree === 'exact') === (asGraph === 'exact');
    if (bothWays || (asTree && !asGraph && opened.edges.length === 0)) {
      const offer = Object.assign(joined('tree'), {
        ask: 'Is this the tree link of ' + when + '?' });
      return { joined: false, offer, text: bothWays
        ? 'This link and ' + when + ' hold the same edges, and each one\u2019s replay takes ' +
          'them in the other\u2019s order, so either could be the graph link: this one is shown ' +
          'as the graph.'
        : 'This link has no edge, so it is shown as a graph of its own, though it is also the ' +
          'tree link of ' + when + ', whose edges are all self-loops.' };
    }
    const openedIs = !asTree || (asGraph === 'exact' && asTree !== 'exact') ? 'graph' : 'tree';
    return joined(openedIs);
  }

  /**
   * What a page showing a link alone offers when its other half is opened
   * later, in another tab: `pair` is what pairWithKept found.
   * @param {Pair} pair
   * @param {number} now
   */
  function offerText(pair, now) {
    const when = timeText(pair.partner.at, now);
    return (pair.openedIs === 'graph' ? 'This graph\u2019s tree link' : 'This tree\u2019s graph link') +
      ' was opened at ' + when + ' in another tab.';
  }

  /**
   * What the page says once it shows the offered link with its own.
   * @param {Pair} pair
   * @param {number} now
   */
  function takenText(pair, now) {
    return (pair.openedIs === 'graph' ? 'Tree from' : 'Graph from') + ' the link opened at ' +
      timeText(pair.partner.at, now) + ' in another tab.';
  }

  /**
   * The text pasted into the field for the other link, and the graph shown.
   * Returns { joined: true, graph, tree, text } or { joined: false, text }
   * saying why not.
   * @param {Graph} shown
   * @param {string} pasted
   * @returns {{ joined: true, graph: Graph, tree: Graph, text: string } | { joined: false, text: string }}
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
      // The program prints one link twice when the graph is a forest whose
      // replay takes its edges in link order: then it is its own tree.
      if (gives(shown, other) === 'exact') {
        return { joined: true, graph: shown, tree: other,
          text: 'The pasted link is the same as this one, and it is this graph\u2019s tree ' +
            'too (its replay chooses every edge, in link order): joined with itself.' };
      }
      return { joined: false, text: 'The pasted link is the one shown: paste the other one.' };
    }
    const o = order(shown, other, false, true);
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
      why = whyApartNamed(other, shown, ['the pasted link', 'the pasted link', 'that graph'],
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
      typeof k.at === 'number' && Math.abs(k.at) <= LATEST).slice(0, KEPT);
  }

  /**
   * The kept links with `link` ({ value, directed }) opened at `at`, first.
   * @param {Kept[]} kept
   * @param {{ value: string, directed: boolean }} link
   * @param {number} at
   */
  function keep(kept, link, at) {
    if (link.value.length > LONGEST) return kept.slice(0, KEPT);
    const entry = { value: link.value, directed: !!link.directed, at };
    return [entry].concat(kept.filter((k) => !sameLink(k, entry))).slice(0, KEPT);
  }

  return { KEPT, fits, gives, pairWithKept, offerText, takenText, joinPasted, readKept,
    keep };
});

"""Reads the page's GraphML, GEXF and node-link JSON exports with networkx and
prints, as JSON, what each holds: every edge as [a, b, weight in %g] and the
tree's edges in their order of choice. The export test compares the figures
with the program's own transcript.

Usage: /usr/bin/python3 read_exports.py FILE.graphml FILE.gexf FILE.json
"""
import json
import sys

import networkx as nx
from networkx.readwrite import json_graph


def summary(graph):
    edges = []
    tree = []
    for a, b, data in graph.edges(data=True):
        weight = data["weight"]
        edges.append([a, b, "%g" % weight])
        if data.get("tree", False):
            tree.append((data["choice"], weight))
    tree.sort()
    total = 0.0
    for _, weight in tree:  # summed in order of choice, as the program sums
        total += weight
    return {
        "multigraph": graph.is_multigraph(),
        "nodes": sorted(graph.nodes()),
        "edges": edges,
        "choices": [c for c, _ in tree],
        "total": "%g" % total,
    }


def main(graphml, gexf, node_link):
    with open(node_link, encoding="utf-8") as f:
        doc = json.load(f)
    print(json.dumps({
        "graphml": summary(nx.read_graphml(graphml, node_type=int)),
        "gexf": summary(nx.read_gexf(gexf, node_type=int)),
        "json": summary(json_graph.node_link_graph(doc)),
    }))


if __name__ == "__main__":
    main(*sys.argv[1:])

// The page's one global namespace, typed from the modules that fill it.
interface KruskalNamespace {
  Text: typeof import('../core/text.js');
  Numbers: typeof import('../core/numberformat.js');
  Links: typeof import('../core/links.js');
  TreeCheck: typeof import('../core/treecheck.js');
  Replay: typeof import('../core/replay.js');
  Examples: typeof import('../core/examples.js');
  LinkPair: typeof import('../core/linkpair.js');
  GraphNav: typeof import('../lessons/graphnav.js');
  HeapTrace: typeof import('../lessons/heaptrace.js');
  Code: typeof import('../lessons/codetrace.js');
  Practice: typeof import('../lessons/practice.js');
  Lesson: typeof import('../lessons/lesson.js');
  EditModel: typeof import('../editing/editmodel.js');
  Exports: typeof import('../editing/exports.js');
  [name: string]: any;
}
interface Window { Kruskal: KruskalNamespace; cytoscape: any; }
declare var Kruskal: KruskalNamespace;
declare var cytoscape: any;

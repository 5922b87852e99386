// The page's one global namespace, typed from the modules that fill it.
// Each module's surface is a closed type: a JavaScript object literal's
// type is open to any member, and a misspelt or dropped one would read as
// `any` where another file uses it.
type Surface<T> = { [K in keyof T]: T[K] };
interface KruskalNamespace {
  Text: Surface<typeof import('../core/text.js')>;
  Numbers: Surface<typeof import('../core/numberformat.js')>;
  Links: Surface<typeof import('../core/links.js')>;
  TreeCheck: Surface<typeof import('../core/treecheck.js')>;
  Replay: Surface<typeof import('../core/replay.js')>;
  Examples: Surface<typeof import('../core/examples.js')>;
  GraphNav: Surface<typeof import('../lessons/graphnav.js')>;
  HeapTrace: Surface<typeof import('../lessons/heaptrace.js')>;
  Code: Surface<typeof import('../lessons/codetrace.js')>;
  Practice: Surface<typeof import('../lessons/practice.js')>;
  EditModel: Surface<typeof import('../editing/editmodel.js')>;
  Exports: Surface<typeof import('../editing/exports.js')>;
  Page: Page;
  viewer: { cy(): any, goTo(k: number): void, step(): number | null };
  [name: string]: any;
}
interface Window { Kruskal: KruskalNamespace; }
declare var Kruskal: KruskalNamespace;

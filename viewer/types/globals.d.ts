// The page's one global namespace, typed from the modules that fill it.
interface KruskalModules {
  Text: typeof import('../core/text.js');
  Numbers: typeof import('../core/numbers.js');
  Links: typeof import('../core/links.js');
  LinkWriter: typeof import('../core/linkwriter.js');
  Transcript: typeof import('../core/transcript.js');
  PasteBox: typeof import('../core/pastebox.js');
  TreeCheck: typeof import('../core/treecheck.js');
  Replay: typeof import('../core/replay.js');
  MstCount: typeof import('../core/mstcount.js');
  Examples: typeof import('../core/examples.js');
  Address: typeof import('../core/address.js');
  Exercise: typeof import('../core/exercise.js');
  Pairing: typeof import('../core/pairing.js');
  ForceLayout: typeof import('../core/forcelayout.js');
  LabelPlace: typeof import('../core/labelplace.js');
  Walk: typeof import('../lessons/walk.js');
  Focus: typeof import('../lessons/focus.js');
  GroupMarks: typeof import('../lessons/groupmarks.js');
  Heap: typeof import('../lessons/heap.js');
  Code: typeof import('../lessons/code.js');
  UnionFind: typeof import('../lessons/unionfind.js');
  Proof: typeof import('../lessons/proof.js');
  Worksheet: typeof import('../lessons/worksheet.js');
  Practice: typeof import('../lessons/practice.js');
  Levels: typeof import('../lessons/levels.js');
  Misconceptions: typeof import('../lessons/misconceptions.js');
  Results: typeof import('../lessons/results.js');
  ClassView: typeof import('../lessons/classview.js');
  Lesson: typeof import('../lessons/lesson.js');
  KeyMap: typeof import('../lessons/keymap.js');
  Fold: typeof import('../lessons/fold.js');
  Editor: typeof import('../editing/editor.js');
  Exports: typeof import('../editing/exports.js');
  Zip: typeof import('../editing/zip.js');
  Scorm: typeof import('../editing/scorm.js');
}
// Each module's surface as a closed type: the type of a JavaScript object
// literal is open to any member, so a misspelt or dropped one would read as
// `any` where another file uses it.
type Surfaces<T> = { [K in keyof T]: { [M in keyof T[K]]: T[K][M] } };
interface KruskalNamespace extends Surfaces<KruskalModules> {
  Page: Page;
  Drawing: Drawing;
  Backdrop: Backdrop;
  LinkStore: LinkStore;
  Progress: Progress;
  viewer: { cy(): cytoscape.Core | null, goTo(k: number): void, step(): number | null };
}
interface Window { Kruskal: KruskalNamespace; }
declare var Kruskal: KruskalNamespace;

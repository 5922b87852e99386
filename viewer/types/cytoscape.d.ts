// The drawing library (vendor/cytoscape.min.js), as far as the page types
// it: a function that makes a drawing from its options. The drawing and its
// elements are left `any`: the page builds its elements and styles as plain
// object literals, which the library's own declaration would refuse as
// written (a group given as a string, a style's values), and the calls the
// page makes on a drawing are few and tried by every browser test.
declare namespace cytoscape {
  type Core = any;
  type Element = any;
  type EventObject = any;
}
declare function cytoscape(options: { container?: HTMLElement | null, [option: string]: any }):
  cytoscape.Core;

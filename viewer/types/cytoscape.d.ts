// The drawing library (vendor/cytoscape.min.js), as far as the page uses
// it: the drawing (Core), its collections of elements, a vertex and an
// edge, the events it sends, its style sheet and its layouts. These are the
// page's own declarations, not the library's whole surface; a call the
// page begins to make needs its line here first. What the page keeps on
// its elements (data) and on a drawing (scratch) is typed here too, so
// that a member read back is the type it was given.
declare namespace cytoscape {
  interface Position { x: number, y: number }
  interface BoundingBox { x1: number, y1: number, x2: number, y2: number, w: number, h: number }
  interface Viewport { zoom: number, pan: Position }

  // A vertex's data and an edge's, as drawing.js gives them.
  interface NodeData {
    id: string,
    label: string,
    colour: string,
    shape: string
  }
  interface EdgeData {
    id: string,
    source: string,
    target: string,
    label: string,
    index: number,
    // where the edge's label goes, off the edge's middle (labelplace.js)
    lx: number,
    ly: number,
    // the curve of an edge of a bundle the drawing spreads itself
    bend?: number
  }

  // An element as cytoscape.add() takes it.
  interface NodeDefinition { group: 'nodes', data: NodeData, classes?: string, position?: Position }
  interface EdgeDefinition { group: 'edges', data: EdgeData, classes?: string }
  type ElementDefinition = NodeDefinition | EdgeDefinition;

  // A style property's value: a text (a colour, a length, 'data(label)'),
  // a number, or a list of numbers (a dash pattern).
  type StyleValue = string | number | number[];
  // The style properties the page sets: a misspelt one fails the check.
  type StyleProperty =
    | 'label' | 'width' | 'height' | 'shape' | 'opacity' | 'z-index' | 'padding' | 'color' | 'display'
    | 'visibility' | 'font-size' | 'font-weight' | 'min-zoomed-font-size'
    | 'background-color' | 'background-opacity' | 'border-color' | 'border-style' | 'border-width'
    | 'outline-color' | 'outline-offset' | 'outline-opacity' | 'outline-style' | 'outline-width'
    | 'overlay-color' | 'overlay-opacity' | 'overlay-padding'
    | 'underlay-color' | 'underlay-opacity' | 'underlay-padding' | 'underlay-shape'
    | 'text-valign' | 'text-halign' | 'text-margin-x' | 'text-margin-y' | 'text-events'
    | 'text-background-color' | 'text-background-opacity' | 'text-background-padding'
    | 'curve-style' | 'line-color' | 'line-style' | 'line-dash-pattern' | 'line-outline-color'
    | 'line-outline-width' | 'haystack-radius' | 'source-endpoint' | 'target-endpoint'
    | 'target-arrow-color' | 'target-arrow-shape' | 'loop-direction' | 'loop-sweep'
    | 'control-point-distances' | 'control-point-weights' | 'control-point-step-size';
  type Css = { [P in StyleProperty]?: StyleValue };
  interface StylesheetRule { selector: string, style: Css }

  // The style sheet as the drawing holds it (cy.style()): rules are added
  // with selector(s).style(css) and take effect on update().
  interface Style {
    selector(s: string): Style;
    style(css: Css): Style;
    style(name: StyleProperty, value: StyleValue): Style;
    update(): void;
  }

  // A collection of elements: every element is one too (of length one),
  // and what reads one value reads it from the first.
  interface Collection {
    readonly length: number;
    [index: number]: Element;
    forEach(fn: (ele: Element, i: number) => void): this;
    map<T>(fn: (ele: Element, i: number) => T): T[];
    some(fn: (ele: Element, i: number) => boolean): boolean;
    filter(fn: (ele: Element, i: number) => boolean): Collection;
    filter(selector: string): Collection;
    empty(): boolean;
    union(other: Collection | Element[]): Collection;
    // the first element's data
    data<K extends keyof ElementData>(key: K): ElementData[K];
    data<K extends keyof ElementData>(key: K, value: ElementData[K]): this;
    data(values: Partial<ElementData>): this;

    nodes(selector?: string): Collection;
    edges(selector?: string): Collection;
    positions(fn: (node: Element, i: number) => Position): this;

    addClass(classes: string): this;
    removeClass(classes: string): this;
    toggleClass(classes: string, on?: boolean): this;
    hasClass(cls: string): boolean;
    style(name: StyleProperty, value: StyleValue): this;
    style(css: Css): this;
    style(name: StyleProperty): string;

    boundingBox(options?: BoundingBoxOptions): BoundingBox;
    renderedBoundingBox(options?: BoundingBoxOptions): BoundingBox;
    remove(): this;
    layout(options: LayoutOptions): Layout;
  }
  interface BoundingBoxOptions { includeNodes?: boolean, includeEdges?: boolean, includeLabels?: boolean,
    includeOverlays?: boolean }

  // One element, a vertex or an edge. The library gives every element the
  // methods of both (a vertex's on an edge read nothing): the page tells
  // them apart by their ids ('v' + vertex, 'e' + edge index) or by
  // isNode() and isEdge(), and its data are one record of both kinds'
  // members.
  interface Element extends Collection {
    id(): string;
    isNode(): boolean;
    isEdge(): boolean;
    cy(): Core;
    width(): number;
    height(): number;

    // a vertex's
    position(): Position;
    position(dimension: 'x' | 'y'): number;
    position(p: Position): this;
    renderedPosition(): Position;

    // an edge's
    source(): Element;
    target(): Element;
    sourceEndpoint(): Position;
    targetEndpoint(): Position;
    midpoint(): Position;
    renderedMidpoint(): Position;
    controlPoints(): Position[] | undefined;
  }
  // The data a vertex or an edge holds: NodeData's or EdgeData's members.
  type ElementData = NodeData & EdgeData;

  // An event: `target` is the element it happened on, or the drawing
  // itself (a tap on the background). One heard for a selector's elements
  // happened on one of them.
  interface EventObject {
    type: string;
    target: Element | Core;
    cy: Core;
    position: Position;
    renderedPosition: Position;
    originalEvent: Event | undefined;
  }
  interface ElementEvent extends EventObject { target: Element }
  type EventHandler = (event: EventObject) => void;

  type LayoutOptions =
    | { name: 'preset', animate?: boolean, fit?: boolean, padding?: number,
        positions?: (node: Element) => Position }
    | { name: 'breadthfirst', roots?: string | string[], animate?: boolean, fit?: boolean, padding?: number,
        spacingFactor?: number, directed?: boolean, circle?: boolean }
    | { name: 'grid' | 'circle' | 'concentric' | 'random', animate?: boolean, fit?: boolean, padding?: number };
  interface Layout { run(): Layout; stop(): Layout }

  interface PngOptions { output?: 'base64uri' | 'blob', bg?: string, full?: boolean, scale?: number,
    maxWidth?: number, maxHeight?: number }

  // What the page keeps on a drawing with scratch(name), by name.
  interface Scratch {
    kruskal: DrawnGraph,
    kruskalBackdrop: HeldBackdrop,
    kruskalFocus: { vertices: Set<number>, edges: Set<number> } | null,
    'kruskal-moved': boolean
  }

  interface Options {
    container: HTMLElement,
    style?: StylesheetRule[],
    layout?: LayoutOptions,
    maxZoom?: number,
    boxSelectionEnabled?: boolean
  }

  // A drawing.
  interface Core {
    // The page draws every drawing in a box (none is headless).
    container(): HTMLElement;
    destroy(): void;
    destroyed(): boolean;

    add(eles: ElementDefinition): Element;
    add(eles: ElementDefinition[]): Collection;
    elements(selector?: string): Collection;
    nodes(selector?: string): Collection;
    edges(selector?: string): Collection;
    // The element of that id (an empty collection when there is none).
    getElementById(id: string): Element;
    collection(eles?: Element[] | Collection): Collection;
    batch(fn: () => void): void;

    on(events: string, handler: EventHandler): Core;
    on(events: string, selector: string, handler: (event: ElementEvent) => void): Core;
    off(events: string, handler?: EventHandler): Core;

    width(): number;
    height(): number;
    resize(): Core;
    zoom(): number;
    zoom(level: number): Core;
    pan(): Position;
    pan(p: Position): Core;
    panBy(by: Position): Core;
    // The part of the graph's plane in the box, in the graph's units.
    extent(): BoundingBox;
    viewport(v: Viewport): Core;
    fit(eles?: Collection, padding?: number): Core;
    center(eles?: Collection): Core;
    maxZoom(): number;
    maxZoom(z: number): Core;

    layout(options: LayoutOptions): Layout;
    style(): Style;
    style(sheet: StylesheetRule[]): Core;
    png(options: PngOptions & { output: 'blob' }): Blob;
    png(options?: PngOptions): string;

    scratch<K extends keyof Scratch>(name: K): Scratch[K] | undefined;
    scratch<K extends keyof Scratch>(name: K, value: Scratch[K]): Core;
  }
}
declare function cytoscape(options: cytoscape.Options): cytoscape.Core;

'use strict';
// The ids a page script names or makes, read from its syntax tree: those
// written whole ($('heap-text'), '#heap-box .heap-tree') and those it builds
// at run time. A built id is followed back through the script to what it
// can be: a concatenation or a template is its literal start plus what its
// other parts can be, a conditional either branch, a name what it is bound
// to (a constant's value, a loop's array literal, a parameter whatever the
// script passes to its function), a call of the script's own function (or
// of a method of an object literal it makes) what that returns, a member of a loop's row of a known table (a list that a
// pure module hands out, such as Kruskal.Exports.FORMATS) that member of
// each of the table's rows. What cannot be followed (a member of another
// object, a value from elsewhere) is known only up to the literal before
// it, or not at all.
//
// The layout test uses this to hold that a panel names only the ids of its
// own host; see there.
const ts = require('typescript');

/**
 * What a text can be at run time: all of `text`, or, when `built`, text
 * that starts with `text` and goes on unknown. A built value with no text
 * is an unread one.
 * @typedef {{ text: string, built: boolean }} Value
 */
const whole = (/** @type {string} */ text) => ({ text, built: false });
const UNREAD = Object.freeze({ text: '', built: true });

// Attributes whose value is a list of ids that the element refers to.
const ID_REFS = new Set(['for', 'list', 'form', 'aria-controls', 'aria-labelledby', 'aria-describedby',
  'aria-owns', 'aria-activedescendant', 'aria-details', 'aria-errormessage', 'aria-flowto']);

// Methods whose first argument is a CSS selector.
const SELECTING = new Set(['querySelector', 'querySelectorAll', 'closest', 'matches']);

function unwrap(node) {
  while (ts.isParenthesizedExpression(node) || ts.isAsExpression(node) || ts.isNonNullExpression(node)) {
    node = node.expression;
  }
  return node;
}

// `a` followed by each of `bs`.
function join(as, bs) {
  const out = [];
  for (const a of as) {
    if (a.built) out.push(a);
    else for (const b of bs) out.push({ text: a.text + b.text, built: b.built });
  }
  return out;
}

/**
 * Reads one script. `table(name, member)` is the list Kruskal[name][member]
 * when it is one that can be known without a page, else null.
 * @param {string} file @param {string} source
 * @param {(name: string, member: string) => object[] | null} table
 */
function reader(file, source, table) {
  const root = ts.createSourceFile(file, source, ts.ScriptTarget.Latest, true, ts.ScriptKind.JS);
  const bindings = new Map();

  // Where the name `id` is declared, as the nearest scope around it sees
  // it: { kind: 'parameter', fn, index }, { kind: 'variable', decl },
  // { kind: 'loop', over } or { kind: 'function', fn }; null if elsewhere.
  function bindingOf(id) {
    if (bindings.has(id)) return bindings.get(id);
    const name = id.text;
    let found = null;
    for (let node = id.parent; node && !found; node = node.parent) {
      if (ts.isFunctionLike(node) && node.parameters) {
        const index = node.parameters.findIndex((p) => ts.isIdentifier(p.name) && p.name.text === name);
        if (index >= 0) found = { kind: 'parameter', fn: node, index };
      }
      if (!found && (ts.isForOfStatement(node) || ts.isForInStatement(node) || ts.isForStatement(node)) &&
          node.initializer && ts.isVariableDeclarationList(node.initializer)) {
        const decl = node.initializer.declarations.find((d) => ts.isIdentifier(d.name) && d.name.text === name);
        if (decl) {
          found = ts.isForOfStatement(node) ? { kind: 'loop', over: node.expression }
            : ts.isForInStatement(node) ? { kind: 'unknown' } : { kind: 'variable', decl };
        }
      }
      if (!found && node.statements) {
        for (const s of node.statements) {
          if (ts.isVariableStatement(s)) {
            const decl = s.declarationList.declarations.find((d) => ts.isIdentifier(d.name) && d.name.text === name);
            if (decl) found = { kind: 'variable', decl };
          } else if (ts.isFunctionDeclaration(s) && s.name && s.name.text === name) {
            found = { kind: 'function', fn: s };
          }
          if (found) break;
        }
      }
    }
    bindings.set(id, found);
    return found;
  }

  const sameBinding = (a, b) => a && b && a.kind === b.kind &&
    (a.decl || a.fn || a.over) === (b.decl || b.fn || b.over) && a.index === b.index;

  const identifiers = [];
  (function collect(node) {
    if (ts.isIdentifier(node)) identifiers.push(node);
    ts.forEachChild(node, collect);
  })(root);

  // The calls of the function `fn` in this script, and whether it is also
  // handed out (used other than by calling it), so that others may call it.
  const calls = new Map();
  function callsOf(fn) {
    if (!calls.has(fn)) calls.set(fn, findCalls(fn));
    return calls.get(fn);
  }

  function findCalls(fn) {
    let name = null;
    let binding = null;
    if (ts.isFunctionDeclaration(fn) && fn.name) {
      name = fn.name;
      binding = { kind: 'function', fn };
    } else {
      let up = fn;
      while (ts.isParenthesizedExpression(up.parent)) up = up.parent;
      if (ts.isVariableDeclaration(up.parent) && up.parent.initializer === up && ts.isIdentifier(up.parent.name)) {
        name = up.parent.name;
        binding = { kind: 'variable', decl: up.parent };
      }
    }
    if (!name) return { calls: [], handedOut: true };
    const calls = [];
    let handedOut = false;
    for (const id of identifiers) {
      if (id === name || id.text !== name.text || !sameBinding(bindingOf(id), binding)) continue;
      if (ts.isCallExpression(id.parent) && id.parent.expression === id) calls.push(id.parent);
      else if (!ts.isPropertyAccessExpression(id.parent) || id.parent.expression === id) handedOut = true;
    }
    return { calls, handedOut };
  }

  // The function a callee names, if it is one of this script's.
  function functionOf(callee) {
    callee = unwrap(callee);
    if (!ts.isIdentifier(callee)) return null;
    const b = bindingOf(callee);
    if (!b) return null;
    if (b.kind === 'function') return b.fn;
    if (b.kind === 'variable' && b.decl.initializer) {
      const init = unwrap(b.decl.initializer);
      if (ts.isFunctionExpression(init) || ts.isArrowFunction(init)) return init;
    }
    return null;
  }

  function returnsOf(fn) {
    if (ts.isArrowFunction(fn) && !ts.isBlock(fn.body)) return [fn.body];
    const out = [];
    (function walk(node) {
      if (ts.isReturnStatement(node) && node.expression) out.push(node.expression);
      if (!ts.isFunctionLike(node)) ts.forEachChild(node, walk);
    })(fn.body);
    return out;
  }

  const busy = new Set(); // the nodes being followed, so that a cycle ends

  /** What the expression `node` can be. @returns {Value[]} */
  function valuesOf(node) {
    node = unwrap(node);
    if (busy.has(node)) return [];
    busy.add(node);
    try {
      return follow(node);
    } finally {
      busy.delete(node);
    }
  }

  function follow(node) {
    if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node) || ts.isNumericLiteral(node)) {
      return [whole(node.text)];
    }
    if (ts.isTemplateExpression(node)) {
      let out = [whole(node.head.text)];
      for (const span of node.templateSpans) {
        out = join(join(out, valuesOf(span.expression)), [whole(span.literal.text)]);
      }
      return out;
    }
    if (ts.isBinaryExpression(node)) {
      const op = node.operatorToken.kind;
      if (op === ts.SyntaxKind.PlusToken) return join(valuesOf(node.left), valuesOf(node.right));
      if (op === ts.SyntaxKind.BarBarToken || op === ts.SyntaxKind.QuestionQuestionToken) {
        return valuesOf(node.left).concat(valuesOf(node.right));
      }
      if (op === ts.SyntaxKind.AmpersandAmpersandToken || op === ts.SyntaxKind.CommaToken) return valuesOf(node.right);
      return [UNREAD];
    }
    if (ts.isConditionalExpression(node)) return valuesOf(node.whenTrue).concat(valuesOf(node.whenFalse));
    if (ts.isIdentifier(node)) return valuesOfName(node);
    if (ts.isCallExpression(node)) {
      const callee = unwrap(node.expression);
      const fn = ts.isPropertyAccessExpression(callee) ? methodOf(callee) : functionOf(callee);
      return fn ? returnsOf(fn).flatMap(valuesOf) : [UNREAD];
    }
    if (ts.isPropertyAccessExpression(node)) {
      const b = ts.isIdentifier(node.expression) ? bindingOf(node.expression) : null;
      const rows = b && b.kind === 'loop' ? rowsOf(b.over) : null;
      if (rows) return rows.map((row) => whole(String(row[node.name.text])));
      const member = memberOf(node);
      if (member && ts.isPropertyAssignment(member)) return valuesOf(member.initializer);
    }
    return [UNREAD];
  }

  // The object literal that `node` is, as far as the script shows: one
  // written there, a constant bound to one, or what a function of the
  // script returns (a part made by a maker, makeEnd(...)).
  function objectOf(node) {
    node = unwrap(node);
    if (busy.has(node)) return null;
    if (ts.isObjectLiteralExpression(node)) return node;
    busy.add(node);
    try {
      if (ts.isIdentifier(node)) {
        const b = bindingOf(node);
        return b && b.kind === 'variable' && b.decl.initializer && (b.decl.parent.flags & ts.NodeFlags.Const)
          ? objectOf(b.decl.initializer) : null;
      }
      if (ts.isCallExpression(node)) {
        const fn = functionOf(node.expression);
        const objects = fn ? returnsOf(fn).map(objectOf) : [];
        return objects.length === 1 ? objects[0] : null;
      }
      return null;
    } finally {
      busy.delete(node);
    }
  }

  // The member `access` names of such an object literal, or null.
  function memberOf(access) {
    const object = objectOf(access.expression);
    if (!object) return null;
    return object.properties.find((p) => p.name && ts.isIdentifier(p.name) && p.name.text === access.name.text) || null;
  }

  // The function a method call's callee names (obj.method), if the script
  // shows it.
  function methodOf(callee) {
    const member = memberOf(callee);
    if (!member) return null;
    if (ts.isMethodDeclaration(member)) return member;
    if (ts.isPropertyAssignment(member)) {
      const init = unwrap(member.initializer);
      return ts.isFunctionExpression(init) || ts.isArrowFunction(init) ? init : functionOf(init);
    }
    if (ts.isShorthandPropertyAssignment(member)) return functionOf(member.name);
    return null;
  }

  // The rows of the known table that `node` names (Alias.MEMBER, where
  // Alias is window.Kruskal.Name), or null.
  function rowsOf(node) {
    node = unwrap(node);
    if (!ts.isPropertyAccessExpression(node)) return null;
    let owner = unwrap(node.expression);
    if (ts.isIdentifier(owner)) {
      const b = bindingOf(owner);
      if (!b || b.kind !== 'variable' || !b.decl.initializer || !(b.decl.parent.flags & ts.NodeFlags.Const)) return null;
      owner = unwrap(b.decl.initializer);
    }
    if (!ts.isPropertyAccessExpression(owner) || !ts.isPropertyAccessExpression(owner.expression) ||
        owner.expression.name.text !== 'Kruskal') return null;
    return table(owner.name.text, node.name.text);
  }

  function valuesOfName(id) {
    const b = bindingOf(id);
    if (!b) return [UNREAD];
    if (b.kind === 'parameter') {
      const { calls, handedOut } = callsOf(b.fn);
      const passed = calls.filter((c) => c.arguments.length > b.index).map((c) => c.arguments[b.index]);
      return passed.flatMap(valuesOf).concat(handedOut ? [UNREAD] : []);
    }
    if (b.kind === 'loop') return elementsOf(b.over);
    if (b.kind === 'variable') {
      const out = b.decl.initializer ? valuesOf(b.decl.initializer) : [];
      if (!(b.decl.parent.flags & ts.NodeFlags.Const)) {
        // A let: what it is set to anywhere, too.
        for (const other of identifiers) {
          const p = other.parent;
          if (other !== b.decl.name && other.text === id.text && ts.isBinaryExpression(p) && p.left === other &&
              p.operatorToken.kind === ts.SyntaxKind.EqualsToken && sameBinding(bindingOf(other), b)) {
            out.push(...valuesOf(p.right));
          }
        }
      }
      return out;
    }
    return [UNREAD];
  }

  // What the elements of the list `node` can be.
  function elementsOf(node) {
    node = unwrap(node);
    if (ts.isArrayLiteralExpression(node)) {
      return node.elements.flatMap((e) => ts.isSpreadElement(e) ? elementsOf(e.expression) : valuesOf(e));
    }
    if (ts.isIdentifier(node)) {
      const b = bindingOf(node);
      if (b && b.kind === 'variable' && b.decl.initializer && (b.decl.parent.flags & ts.NodeFlags.Const)) {
        return elementsOf(b.decl.initializer);
      }
    }
    return [UNREAD];
  }

  const lineOf = (node) => root.getLineAndCharacterOfPosition(node.getStart(root)).line + 1;

  /**
   * Every place where the script uses a text as an id: what it does with
   * it (`names` it: looks it up, refers to it, selects it; or `makes` it:
   * sets an element's id), whether the place is sure to be an id
   * (`strict`: a lookup, a selector's #, an id set; an object's `id` member
   * or any string with a '#' in it may be something else), and the ids it
   * can be: whole, or the start of an id (`built`), or unread.
   * @returns {{ role: 'names' | 'makes', strict: boolean, line: number, code: string,
   *   ids: Value[] }[]}
   */
  function sites() {
    const out = [];
    const add = (role, strict, node, ids) =>
      out.push({ role, strict, line: lineOf(node), code: node.getText(root), ids });
    const asId = (node) => valuesOf(node);
    const asRefs = (node) => valuesOf(node).flatMap((v) => {
      const parts = v.text.split(/\s+/);
      return parts.map((text, i) => ({ text, built: v.built && i === parts.length - 1 })).filter((p) => p.text || p.built);
    });
    const asSelector = (node) => valuesOf(node).flatMap((v) => {
      if (v.built && !v.text) return [UNREAD]; // a selector that may be anything
      const ids = [];
      for (const m of v.text.matchAll(/#([A-Za-z][\w-]*)?/g)) {
        const atEnd = m.index + m[0].length === v.text.length;
        if (atEnd && v.built) ids.push(m[1] ? { text: m[1], built: true } : UNREAD);
        else if (m[1]) ids.push(whole(m[1]));
      }
      return ids;
    });
    const nameOf = (callee) => ts.isIdentifier(callee) ? callee.text
      : ts.isPropertyAccessExpression(callee) ? callee.name.text : null;
    const isDocument = (node) => ts.isIdentifier(node) ? node.text === 'document'
      : ts.isPropertyAccessExpression(node) && node.name.text === 'document';
    const isString = (node) => ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node) ||
      ts.isTemplateExpression(node) ||
      (ts.isBinaryExpression(node) && node.operatorToken.kind === ts.SyntaxKind.PlusToken);
    // A name bound to an object literal of the script is a record, not an
    // element: its id is no element's.
    const isRecord = (node) => {
      node = unwrap(node);
      if (!ts.isIdentifier(node)) return false;
      const b = bindingOf(node);
      return Boolean(b && b.kind === 'variable' && b.decl.initializer &&
        ts.isObjectLiteralExpression(unwrap(b.decl.initializer)));
    };
    const isConcatenated = (node) => ts.isBinaryExpression(node.parent) &&
      node.parent.operatorToken.kind === ts.SyntaxKind.PlusToken;

    (function walk(node) {
      if (ts.isCallExpression(node) && node.arguments.length > 0) {
        const name = nameOf(node.expression);
        const [first, second] = node.arguments;
        if (name === '$' || name === 'showText' ||
            (name === 'getElementById' && isDocument(node.expression.expression))) {
          add('names', true, first, asId(first));
        } else if (SELECTING.has(name)) {
          add('names', true, first, asSelector(first));
        } else if (name === 'setAttribute' && second && ts.isStringLiteral(first)) {
          if (first.text === 'id') add('makes', true, second, asId(second));
          else if (ID_REFS.has(first.text)) add('names', false, second, asRefs(second));
        }
      } else if (ts.isBinaryExpression(node) && node.operatorToken.kind === ts.SyntaxKind.EqualsToken &&
          ts.isPropertyAccessExpression(node.left) && !isRecord(node.left.expression)) {
        if (node.left.name.text === 'id') add('makes', true, node.right, asId(node.right));
        else if (node.left.name.text === 'htmlFor') add('names', false, node.right, asRefs(node.right));
      } else if (ts.isPropertyAssignment(node) && ts.isIdentifier(node.name) && node.name.text === 'id' &&
          ts.isObjectLiteralExpression(node.parent) && ts.isCallExpression(node.parent.parent) &&
          node.parent.parent.arguments.includes(node.parent)) {
        // An element's attributes handed to a maker, el('p', { id: ... }).
        add('makes', false, node.initializer, asId(node.initializer));
      }
      // Any string with a '#name' in it, whole or built, may be a selector.
      if (isString(node) && !isConcatenated(node)) add('names', false, node, asSelector(node));
      ts.forEachChild(node, walk);
    })(root);
    return out;
  }

  return { sites };
}

/**
 * The id sites of the script `file` whose text is `source`.
 * @param {string} file @param {string} source
 * @param {(name: string, member: string) => object[] | null} [table]
 */
function idSites(file, source, table = () => null) {
  return reader(file, source, table).sites();
}

module.exports = { idSites };

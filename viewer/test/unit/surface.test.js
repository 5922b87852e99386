'use strict';
// What each pure module hands out, pinned: a name added or dropped is a
// change to this table, and every name on it has a user in another file
// (the page, a test, a timing script or a tool), so none is kept for
// nobody.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const VIEWER = path.resolve(__dirname, '..', '..');

const SURFACE = {
  'core/text.js': ['edgeForm', 'ordinal', 'plural', 'quote'],
  'core/numbers.js': ['InputStream', 'formatG', 'readWholeDouble'],
  'core/links.js': ['MAX_EDGES', 'MAX_VERTICES', 'buildGraph', 'combine', 'findLinks', 'linkOfWord', 'parseFragment',
    'parseGraphValue', 'parseQuery', 'parseWeight', 'readLink', 'tooManyEdges'],
  'core/linkwriter.js': ['encodeValue', 'graphQuery', 'treeFragment'],
  'core/transcript.js': ['digest', 'looksLikeProgramInput', 'parseProgramInput', 'readPasted', 'readScanned', 'scan',
    'toProgramInput'],
  'core/pastebox.js': ['HOLD', 'LARGE', 'SLOW_PASTE', 'boxEdit', 'boxFollow', 'boxSet', 'boxText', 'reading'],
  'core/treecheck.js': ['certificate', 'checkTree', 'components', 'describe', 'isForest', 'makeUnionFind',
    'matchTree', 'minimumSpanningForest', 'pathIn', 'totalAgrees'],
  'core/replay.js': ['EdgeHeap', 'UnionFind', 'compareWithTree', 'groupsAt', 'heavier', 'replay',
    'stepText', 'upcoming', 'verdictText'],
  'core/examples.js': ['DEFAULTS', 'EXAMPLES', 'byId', 'checkParams', 'generator', 'newSeed',
    'randomGraph', 'resolve'],
  'core/address.js': ['exact', 'follow', 'layoutOf', 'open', 'pastedSource', 'readQuery', 'sameButStep',
    'stepOf', 'tokens', 'withStep', 'write', 'writeQuery'],
  'core/exercise.js': ['LIMITS', 'briefText', 'itemQuery', 'key', 'needsSeed', 'oneLine', 'read',
    'resultQuery', 'setAddress', 'setQuery', 'setText', 'teacherParts', 'withSeed', 'write'],
  'core/pairing.js': ['KEPT', 'fits', 'gives', 'joinPasted', 'keep', 'offerText',
    'pairWithKept', 'readKept', 'takenText'],
  'lessons/lesson.js': ['MAX_STEPS', 'TARGETS', 'coveredArea', 'heading', 'keptPath', 'lesson',
    'placeBeside', 'placeTag', 'scrollDelta', 'tagRect'],
  'lessons/keymap.js': ['BINDINGS', 'MODES', 'SCOPES', 'chordOf', 'chordsOf', 'clashes', 'find',
    'helpRows', 'label', 'ownsKey'],
  'core/forcelayout.js': ['DEFAULTS', 'place'],
  'core/labelplace.js': ['place', 'pointAt', 'segmentMeetsBox'],
  'lessons/focus.js': ['denseText', 'followLabel', 'followText', 'movedOnText', 'offered', 'treeInput',
    'view', 'zoomLabel', 'zoomTarget', 'zoomText'],
  'lessons/fold.js': ['scrollToShow'],
  'lessons/groupmarks.js': ['MARKS', 'SHAPES', 'marks', 'shapeOf'],
  'lessons/walk.js': ['describe', 'incidence', 'move', 'popNumbers'],
  'lessons/worksheet.js': ['MAX_EDGES', 'sheet'],
  'lessons/heap.js': ['TOP_LEVELS', 'bottomText', 'childText', 'depthOf', 'entry', 'explain',
    'frameMarks', 'frameSlots', 'framesOf', 'heldText', 'moveText', 'opOfStep', 'opTitle',
    'shownSlots', 'siftUpText', 'slotLine', 'slotView', 'tieMarks', 'tieSummary', 'trace',
    'treeLayout'],
  'core/mstcount.js': ['count', 'countSteps', 'determinant', 'digits', 'distinctEdges', 'forests'],
  'lessons/proof.js': ['countText', 'proofAt', 'treeText', 'trees'],
  'lessons/unionfind.js': ['forestLayout', 'forestText', 'framesOf', 'moveText', 'rowView',
    'stepTitle', 'trace'],
  'lessons/code.js': ['LINES', 'TOTAL_NOTE', 'codeStep', 'mergeText'],
  'lessons/practice.js': ['GRADE_NAMES', 'cannotPractiseText', 'choiceText', 'choices', 'edgeName',
    'finalText', 'finePrintText', 'grade', 'heapAt', 'pickable', 'promptText', 'score',
    'scoreText'],
  'lessons/levels.js': ['TITLES', 'answerText', 'closesCycle', 'grade', 'gradeOne', 'levelsText',
    'questionName', 'questions', 'readLevels', 'scoreText'],
  'lessons/misconceptions.js': ['FITS_NEEDED', 'RULES', 'byName', 'diagnose', 'firstTries', 'noneText',
    'partText'],
  'lessons/results.js': ['COME_BACK', 'MARKS', 'MISTAKES', 'STARTED_AGAIN', 'VERSION', 'accountText',
    'countsText', 'decode', 'decodePops', 'encode', 'encodePops', 'fromRecords', 'historyText', 'mistakes',
    'nextText', 'regrade', 'setRefusedText', 'setRows', 'setText', 'setTotals', 'shareText', 'toRecords'],
  'lessons/classview.js': ['COLUMNS', 'MAX_LINKS', 'commonTexts', 'csv', 'csvField', 'graphLines',
    'graphsText', 'readClass', 'readResult', 'rowCells', 'summaryText'],
  'editing/editor.js': ['DEFAULT_WEIGHT', 'addEdgeByText', 'amend', 'edit',
    'emptyState', 'formEdit', 'freeSpot', 'fromInput', 'history', 'inputIndex', 'linkIndex',
    'perform', 'placeAll', 'readWeight', 'redo', 'removeEdgeByText', 'renumberText', 'say',
    'toGraph', 'toInput', 'undo'],
  'editing/exports.js': ['FORMATS', 'caption', 'markedTree', 'toDOT', 'toGEXF', 'toGraphML', 'toJSON', 'toSVG'],
  'editing/zip.js': ['crc32', 'write'],
  'editing/scorm.js': ['LAUNCH', 'MASTERY', 'MAX_PARENTS', 'META', 'PACKAGING', 'aboutText', 'connect', 'failedText', 'fileList', 'fileName',
    'findAPI', 'fromFileText', 'madeText', 'manifest', 'masteryOf', 'packagePage', 'readCourse', 'readMastery',
    'report', 'statusText', 'usedFiles']
};

// The page's scripts and tests, but for the vendored library, the npm
// packages and this file.
function sources(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const file = path.join(dir, e.name);
    if (e.isDirectory()) return e.name === 'node_modules' || e.name === 'vendor' ? [] : sources(file);
    return e.name.endsWith('.js') && file !== __filename ? [file] : [];
  });
}

test('each pure module hands out the names in the table, no more and no fewer', () => {
  const onDisk = ['core', 'lessons', 'editing'].flatMap((folder) =>
    fs.readdirSync(path.join(VIEWER, folder)).filter((f) => f.endsWith('.js'))
      .map((f) => folder + '/' + f)).sort();
  assert.deepEqual(Object.keys(SURFACE).sort(), onDisk);
  for (const [file, names] of Object.entries(SURFACE)) {
    assert.deepEqual(Object.keys(require(path.join(VIEWER, file))).sort(), names, file);
  }
});

test('every name a pure module hands out is used outside it', () => {
  const files = sources(VIEWER).map((f) => [f, fs.readFileSync(f, 'utf8')]);
  const unused = [];
  for (const [file, names] of Object.entries(SURFACE)) {
    const own = path.join(VIEWER, file);
    for (const name of names) {
      // M.name, or a destructuring: const { a, name } = M;
      const use = new RegExp('\\.' + name + '\\b|\\{[^}]*\\b' + name + '\\b[^}]*\\}\\s*=');
      if (!files.some(([f, text]) => f !== own && use.test(text))) unused.push(file + ': ' + name);
    }
  }
  assert.deepEqual(unused, []);
});

// @ts-check
/*
 * The parts of an address that make a graph an exercise, and the parts a
 * learner's answers add to it. examples.js names the graph (an example, a
 * seeded random graph, the program's input or a link); this module reads
 * and writes what goes with it:
 *
 *   title=Week 3          a title for the exercise
 *   task=Say why ...      a line of instructions
 *   levels=pop            the practice levels, by name, comma-separated
 *   pos=0,0,120,40,...    the drawn places of the vertices (x,y each, whole
 *                         numbers), so that a drawn graph keeps its picture
 *   random=each           a recipe: every learner draws a seed of their own
 *                         for the random graph the other parts set up, and
 *   seed=123              is the seed this learner drew (the address keeps
 *                         both, so that it still shows the recipe)
 *   item=<query>          one graph of a set, as the query that opens it
 *                         alone (percent-encoded); several in order
 *   at=2                  which graph of a set is open (from 1)
 *   done=<answers>        the answers to the graphs of a set done so far
 *   learner=Ana           the learner's name, as they gave it
 *   answers=<answers>     the learner's answers, once every graph is done
 *   class                 the class view, where results links are read
 *
 * The answers are the learner's picks and calls only, never a grade: the
 * page grades them again from the graph (results.js).
 *
 * These parts are lines of the address's grammar (address.js:
 * QUERY_PARTS), which reads them out of the query and writes them in its
 * one order; this module says what they mean.
 *
 * No DOM code: the page loads this as a classic script (it sets
 * self.Kruskal.Exercise) and node loads it with require().
 */
(function (/** @type {any} */ root, factory) {
  'use strict';
  if (typeof module !== 'undefined' && module.exports) {
    module.exports = factory(require('./address.js'));
  } else {
    root.Kruskal = root.Kruskal || {};
    root.Kruskal.Exercise = factory(root.Kruskal.Address);
  }
})(typeof self !== 'undefined' ? self : this, function (
  /** @type {typeof import('./address.js')} */ Address) {
  'use strict';

  const LIMITS = Object.freeze({ title: 120, task: 400, learner: 80, items: 30, levels: 8,
    place: 1000000 });
  const TEXT_KEYS = ['title', 'task', 'learner'];
  const LEVEL_RE = /^[a-z][a-z0-9-]{0,23}$/;
  const PLACE_RE = /^-?\d{1,7}$/;
  const ANSWERS_RE = /^[-0-9A-Za-z.,_~]*$/;

  // Text as a person typed it, kept to one line: runs of white space (new
  // lines and tabs too) become one space, and control characters go.
  /**
   * @param {string} text
   * @returns {string}
   */
  function oneLine(text) {
    // eslint-disable-next-line no-control-regex
    return text.replace(/[\u0000-\u001f\u007f\u2028\u2029\s]+/g, ' ').trim();
  }

  /**
   * @param {string} text
   * @returns {number[][] | string} the places, or what is wrong with them
   */
  function readPlaces(text) {
    const items = text.split(',');
    if (items.length % 2 !== 0) return 'The address\u2019s pos= gives an odd count of numbers: a place is x,y.';
    const places = [];
    for (let i = 0; i < items.length; i += 2) {
      if (!PLACE_RE.test(items[i]) || !PLACE_RE.test(items[i + 1]) ||
          Math.abs(Number(items[i])) > LIMITS.place || Math.abs(Number(items[i + 1])) > LIMITS.place) {
        return 'The address\u2019s pos= holds "' + items[i] + ',' + items[i + 1] + '", which is not a ' +
          'place: a place is two whole numbers, x,y.';
      }
      places.push([Number(items[i]), Number(items[i + 1])]);
    }
    return places;
  }

  /**
   * The parts of an address's query that make it an exercise.
   * @typedef {Object} ExerciseParts
   * @property {string} title
   * @property {string} task
   * @property {string[]} levels     empty: the page's own practice
   * @property {{ x: number, y: number }[] | null} positions
   * @property {boolean} each        a recipe: each learner draws a seed
   * @property {number | null} seed  the seed this learner drew
   * @property {string[]} items      the queries of a set's graphs (empty
   *                                 when the address opens one graph)
   * @property {number} at           the open graph of a set, from 1
   * @property {string | null} done  answers to the set's graphs done so far
   * @property {string} learner
   * @property {string | null} answers
   * @property {boolean} classView
   * @property {string} rest         the query without these parts (with
   *                                 "?"), for examples.js and links.js
   * @property {string | null} error
   */

  /**
   * Reads the exercise's parts of `search`; the rest goes on to the graph's
   * readers. A part given twice, or one that does not read, is an error.
   * @param {string} search
   * @returns {ExerciseParts}
   */
  function read(search) {
    const query = search.charAt(0) === '?' ? search.slice(1) : search;
    /** @type {ExerciseParts} */
    const out = { title: '', task: '', levels: [], positions: null, each: false, seed: null,
      items: [], at: 1, done: null, learner: '', answers: null, classView: false, rest: '?',
      error: null };
    const rest = [];
    /** @type {Set<string>} */
    const seen = new Set();
    const bad = (/** @type {string} */ message) => {
      out.error = message;
      return out;
    };
    for (const token of Address.tokens(query)) {
      const { name, raw: part, part: known } = token;
      if (name === 'class' && known) {
        out.classView = true;
        continue;
      }
      if (name === 'random' && known && token.value === 'each') {
        if (out.each) return bad('The address has "random=each" twice: give it once.');
        out.each = true;
        continue;
      }
      if (name === 'item' && known) {
        if (token.value === null) return bad('A graph of the set (item=) has a broken %-escape.');
        out.items.push(token.value);
        continue;
      }
      // The grammar's other parts of an exercise, and the levels.
      if (!known || !(known.exercise || name === 'levels')) {
        if (part !== '') rest.push(part);
        continue;
      }
      if (seen.has(name)) return bad('The address has "' + name + '=" twice: give it once.');
      seen.add(name);
      const value = token.value;
      if (value === null) return bad('The address\u2019s ' + name + '= has a broken %-escape.');
      if (TEXT_KEYS.indexOf(name) >= 0) {
        // TEXT_KEYS holds only these three names.
        const textKey = /** @type {'title' | 'task' | 'learner'} */ (name);
        const text = oneLine(value);
        if (text.length > LIMITS[textKey]) {
          return bad('The address\u2019s ' + name + '= is ' + text.length + ' characters long; ' +
            'it may be ' + LIMITS[textKey] + ' at most.');
        }
        out[textKey] = text;
      } else if (name === 'levels') {
        // The practice reads them from the address itself (address.js):
        // they stay in the rest too.
        const levels = value === '' ? [] : value.split(',');
        const wrong = levels.find((l) => !LEVEL_RE.test(l));
        if (wrong !== undefined) return bad('The address\u2019s levels= names "' + wrong.slice(0, 30) + '", which is not a level\u2019s name.');
        if (levels.length > LIMITS.levels) return bad('The address names more than ' + LIMITS.levels + ' levels.');
        out.levels = levels;
        rest.push(part);
      } else if (name === 'pos') {
        const places = value === '' ? [] : readPlaces(value);
        if (typeof places === 'string') return bad(places);
        out.positions = places.map(([x, y]) => ({ x, y }));
      } else if (name === 'seed') {
        if (!/^\d{1,10}$/.test(value) || Number(value) > 4294967295) {
          return bad('The address\u2019s seed= must be a whole number from 0 to 4294967295.');
        }
        out.seed = Number(value);
      } else if (name === 'at') {
        if (!/^\d{1,3}$/.test(value) || Number(value) < 1) return bad('The address\u2019s at= must be a whole number from 1.');
        out.at = Number(value);
      } else {
        if (!ANSWERS_RE.test(value)) return bad('The address\u2019s ' + name + '= holds characters that answers never hold.');
        // The names of KEYS not read above are these two.
        out[/** @type {'done' | 'answers'} */ (name)] = value;
      }
    }
    if (out.seed !== null && !out.each) {
      return bad('The address gives "seed=" without "random=each": a seed of its own is written random=42.');
    }
    if (out.items.length > LIMITS.items) {
      return bad('The set holds ' + out.items.length + ' graphs; a set may hold ' + LIMITS.items + ' at most.');
    }
    if (out.items.length > 0 && out.at > out.items.length) {
      return bad('The address opens graph ' + out.at + ' of a set of ' + out.items.length + '.');
    }
    if (out.items.length === 0 && (out.at !== 1 || out.done !== null)) {
      return bad('The address gives "' + (out.done !== null ? 'done' : 'at') + '=", which belongs to a ' +
        'set of graphs, without the set\u2019s graphs (item=).');
    }
    if (out.items.length > 0 && (out.each || out.positions)) {
      return bad('The address gives "' + (out.each ? 'random=each' : 'pos=') + '" for a whole set: ' +
        'each graph of the set carries its own.');
    }
    out.rest = '?' + rest.join('&');
    if (out.each) {
      // The recipe's graph is the random graph of this learner's seed; until
      // a seed is drawn, the other parts say how to make it.
      out.rest = '?' + ['random=' + (out.seed === null ? 0 : out.seed)].concat(rest).join('&');
    }
    return out;
  }

  /* Whether `parts` is a recipe still waiting for its learner's seed. */
  /**
   * @param {ExerciseParts} parts
   * @returns {boolean}
   */
  function needsSeed(parts) {
    return parts.each && parts.seed === null && parts.items.length === 0;
  }

  /**
   * The query (with "?") for a graph of the page, `graphQuery` (what
   * examples.js writes, with "?" or not), and its exercise's parts: any of
   * ExerciseParts' members, the rest left out. The parts come in one
   * order, so that one exercise has one address.
   * @param {string} graphQuery
   * @param {Partial<ExerciseParts> & { practice?: boolean }} parts
   * @returns {string}
   */
  function write(graphQuery, parts) {
    /** @type {Array<[string, string | true] | [string, string | true, string]>} */
    const out = [];
    /** @type {string[]} */
    const link = [];
    const levels = !!parts.levels && parts.levels.length > 0;
    let practice = !!parts.practice;
    // The graph's own parts stay as written, each in the grammar's place;
    // practice has its one place however it came, and the exercise's
    // levels and recipe stand in for the graph's.
    for (const t of Address.tokens(graphQuery)) {
      if (t.raw === '') continue;
      if (t.name === 'practice' && t.part) practice = true;
      else if (t.part && ((t.name === 'levels' && levels) || (t.name === 'random' && parts.each))) continue;
      else if (t.part) out.push([t.name, t.value === null ? '' : t.value, t.raw]);
      else link.push(t.raw);
    }
    if (parts.classView) out.push(['class', true]);
    for (const item of parts.items || []) out.push(['item', item]);
    if (parts.each) {
      // A recipe keeps random=each in place of the seed's number.
      out.push(['random', 'each']);
      if (parts.seed !== null && parts.seed !== undefined) out.push(['seed', String(parts.seed)]);
    }
    if (parts.title) out.push(['title', parts.title]);
    if (parts.task) out.push(['task', parts.task]);
    if (levels) out.push(['levels', /** @type {string[]} */ (parts.levels).join(',')]);
    if (parts.positions && parts.positions.length > 0) out.push(['pos', placesValue(parts.positions)]);
    if (practice) out.push(['practice', true]);
    if (parts.items && parts.items.length > 0 && parts.at && parts.at > 1) out.push(['at', String(parts.at)]);
    if (parts.done) out.push(['done', parts.done]);
    if (parts.learner) out.push(['learner', parts.learner]);
    if (parts.answers) out.push(['answers', parts.answers]);
    return Address.writeQuery(out, link);
  }

  /**
   * The value of pos= for these places: whole numbers, x,y each.
   * @param {{ x: number, y: number }[]} positions
   * @returns {string}
   */
  function placesValue(positions) {
    return positions.map((p) => Math.round(p.x) + ',' + Math.round(p.y)).join(',');
  }

  /**
   * The exercise's own parts of `parts`: what a teacher set, without what
   * a learner's progress or answers add.
   * @param {ExerciseParts} parts
   */
  function teacherParts(parts) {
    return { title: parts.title, task: parts.task, levels: parts.levels, positions: parts.positions,
      each: parts.each, items: parts.items };
  }

  /*
   * A name for the exercise that stays the same for every learner of it:
   * its address without the learner's name, answers, progress or seed,
   * its parts in one order. Two results links of one exercise have the
   * same key, whichever seed each learner drew.
   */
  /**
   * @param {ExerciseParts} parts
   * @param {boolean} practice
   * @returns {string}
   */
  function key(parts, practice) {
    const rest = parts.rest.slice(1).split('&')
      .filter((p) => p !== '' && !(parts.each && p.slice(0, 7) === 'random='));
    return write(rest.sort().join('&'), Object.assign(teacherParts(parts),
      { practice, items: parts.items.map((q) => itemKey(q)) }));
  }

  // An item's query, read and written again in the one order of its parts.
  /**
   * @param {string} query
   * @returns {string}
   */
  function itemKey(query) {
    const p = read(query);
    if (p.error) return query;
    return key(p, false).slice(1);
  }

  /*
   * The address of graph `at` of a set (a query without "?") as it opens
   * alone: the set's practice and levels go with it, and its own parts
   * stay its own.
   */
  /**
   * @param {ExerciseParts} parts
   * @param {number} at
   * @param {boolean} practice
   * @returns {string}
   */
  function itemQuery(parts, at, practice) {
    const item = parts.items[at - 1];
    const p = read(item);
    const extra = [];
    if (practice && !/(^|&)practice(&|$)/.test(item)) extra.push('practice');
    if (parts.levels.length > 0 && p.levels.length === 0) extra.push('levels=' + parts.levels.join(','));
    return [item].concat(extra).filter((x) => x !== '').join('&');
  }

  /*
   * The address of a whole exercise, `sheet` (the parts of the address
   * that opened it: one graph, or a set), with `more` added: the
   * learner's name and answers for a results link, the next graph and the
   * answers so far for the way through a set. The learner's seeds stay.
   */
  /**
   * @param {ExerciseParts} sheet
   * @param {Partial<ExerciseParts>} more
   * @returns {string}
   */
  function sheetQuery(sheet, more) {
    return write(sheet.rest, Object.assign(teacherParts(sheet), { seed: sheet.seed, practice: true },
      more));
  }

  /**
   * The query of a set as its teacher made it, for practice from its
   * first graph: no learner, answers or progress, and each recipe's graph
   * without the seed a learner drew, so that every learner draws their own.
   * @param {ExerciseParts} sheet
   */
  function setAddress(sheet) {
    const items = sheet.items.map((/** @type {string} */ q) => {
      const p = read(q);
      if (p.error) return q;
      const rest = p.rest.slice(1).split('&')
        .filter((x) => x !== '' && !(p.each && x.slice(0, 7) === 'random='));
      return write(rest.join('&'), teacherParts(p)).slice(1);
    });
    return write(sheet.rest, Object.assign(teacherParts(sheet), { items, practice: true }));
  }

  /* The results link's query: the exercise, the learner's name, their answers. */
  /**
   * @param {ExerciseParts} sheet
   * @param {string} learner
   * @param {string} answers
   * @returns {string}
   */
  function resultQuery(sheet, learner, answers) {
    return sheetQuery(sheet, { learner, answers });
  }

  /* The query of graph `at` of a set, with the answers to the graphs before it. */
  /**
   * @param {ExerciseParts} sheet
   * @param {number} at
   * @param {string | null} done
   * @param {string} learner
   * @returns {string}
   */
  function setQuery(sheet, at, done, learner) {
    return sheetQuery(sheet, { at, done, learner, answers: sheet.answers });
  }

  /*
   * The parts with the learner's seed for a recipe written in: `seed` for
   * graph `at` of a set, or for the one graph. Returns the new parts' query.
   */
  /**
   * @param {ExerciseParts} sheet
   * @param {number} at
   * @param {number} seed
   * @returns {string}
   */
  function withSeed(sheet, at, seed) {
    if (sheet.items.length === 0) {
      return write(sheet.rest, Object.assign({}, sheet, { seed, practice: false }));
    }
    const items = sheet.items.slice();
    const item = read(items[at - 1]);
    items[at - 1] = write(item.rest, Object.assign({}, item, { seed, practice: false })).slice(1);
    return write(sheet.rest, Object.assign({}, sheet, { items, practice: false }));
  }

  /*
   * What the page says of the exercise it opened: the title and the line
   * of instructions, and which graph of a set it is. '' when it says
   * nothing. `sheet` is the whole address's parts, `open` the graph's.
   */
  /**
   * @param {ExerciseParts} sheet
   * @param {ExerciseParts} open
   * @returns {string}
   */
  function briefText(sheet, open) {
    const title = open.title || sheet.title;
    const task = open.task || sheet.task;
    const place = sheet.items.length > 0 ? 'Graph ' + sheet.at + ' of ' + sheet.items.length : '';
    const seed = open.each && open.seed !== null ? 'your own random graph, seed ' + open.seed : '';
    const head = [title, [place, seed].filter((x) => x).join(': ')].filter((x) => x).join(' \u2014 ');
    return [head, task].filter((x) => x).map((x) => (/[.!?:]$/.test(x) ? x : x + '.')).join(' ');
  }

  /* The line above a teacher's set of graphs. */
  /**
   * @param {number} count
   * @returns {string}
   */
  function setText(count) {
    return count === 0 ? 'The set is empty.'
      : 'The set holds ' + count + (count === 1 ? ' graph' : ' graphs') + ', done in this order:';
  }

  return { LIMITS, read, write, briefText, setText, resultQuery, setQuery, setAddress, withSeed,
    needsSeed, teacherParts, key, itemQuery, oneLine };
});

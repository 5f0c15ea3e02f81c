// The web tests the browser tests take, described as an author makes them:
// pages of objects, each made by the editor's New command and given its
// settings as the property window gives them, and the list's details and
// options. web_fixture_writer makes every question in the editor's question
// window, saves it, and builds the test through the page writer; this file
// writes only its recipe and the pictures an author would choose, never a
// page or a question's markup.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { startServing } = require('./served');

// A picture of one colour, as a 24-bit BMP (the editor sizes a drag item
// to its picture, so the picture has the item's size).
function bmp(width, height, rgb) {
  const row = Math.ceil((width * 3) / 4) * 4;
  const data = Buffer.alloc(54 + row * height);
  data.write('BM', 0, 'latin1');
  data.writeUInt32LE(data.length, 2);
  data.writeUInt32LE(54, 10);
  data.writeUInt32LE(40, 14);
  data.writeInt32LE(width, 18);
  data.writeInt32LE(height, 22);
  data.writeUInt16LE(1, 26);
  data.writeUInt16LE(24, 28);
  data.writeUInt32LE(row * height, 34);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = 54 + y * row + x * 3;
      data[at] = rgb[2];
      data[at + 1] = rgb[1];
      data[at + 2] = rgb[0];
    }
  }
  return data;
}

const settings = (tags) => Object.entries(tags).map(([tag, value]) => [tag, String(value)]);

// The objects of a page.
const text = (words, x, y, more) => ({ kind: 'text',
  set: settings(Object.assign({ mvString: words, textLeft: x, textTop: y, textWidth: 400, textHeight: 30 }, more)) });
const select = (name, marks, x, y) => ({ kind: 'button', name,
  set: settings({ buttonLeft: x, buttonTop: y, buttonMarkIfSelected: marks[0], buttonMarkIfNotSelected: marks[1] }) });
const trueFalse = (name, marks, x, y) => ({ kind: 'button', name,
  set: settings({ buttonType: 1, buttonLeft: x, buttonTop: y, buttonMarkIfTrueSelected: marks[0],
    buttonMarkIfFalseSelected: marks[1], buttonMarkIfNoTFSelection: marks[2] }) });
// restriction: 0 any text, 1 decimal, 2 whole number; with range the two
// answers are its ends.
function field(name, restriction, answers, marks, x, y, range) {
  const tags = { FieldLeft: x, FieldTop: y, editRestriction: restriction, useRange: range ? 1 : 0,
    FieldMarkIfCorrect: marks[0], FieldMarkIfIncorrect: marks[1], FieldMarkIfNotSelected: marks[2] };
  answers.forEach((answer, i) => { if (answer !== '') tags['FieldAnswer' + (i + 1)] = answer; });
  return { kind: 'field', name, set: settings(tags) };
}
// targets: [name, mark, left, top, width, height] each.
const dragButton = (name, mark, x, y, size, targets) => ({ kind: 'drag', name, targets,
  set: settings({ DragLeft: x, DragTop: y, DragWidth: size[0], DragHeight: size[1], DragMarkIfNotSelected: mark }) });
// pictures: the item's picture and, when given, those shown while pointed
// at and while held, each a colour.
function dragPicture(name, mark, x, y, size, pictures, targets) {
  const files = [];
  for (const [tag, key] of [['dragFilePathAbs', 'picture'], ['dragOverFilePathAbs', 'over'], ['dragDownFilePathAbs', 'down']]) {
    if (pictures[key]) files.push([tag, { file: name + '-' + key + '.bmp', size, colour: pictures[key] }]);
  }
  return { kind: 'drag', name, files, targets,
    set: settings({ DragLeft: x, DragTop: y, DragMarkIfNotSelected: mark }) };
}
// A picture made by Create > Picture whose file dialog the author cancelled.
const pictureWithoutFile = (name, x, y) => ({ kind: 'picture', name,
  set: settings({ PictureLeft: x, PictureTop: y }) });
// A shape as Create > Shape makes it, at box [left, top, width, height],
// with the further settings given.
const shape = (name, box, more) => ({ kind: 'shape', name,
  set: settings(Object.assign({ ShapeLeft: box[0], ShapeTop: box[1], ShapeWidth: box[2], ShapeHeight: box[3] }, more)) });
// Pictures of one colour each, for the file settings `tags` of an object
// whose box is [left, top, width, height].
const pictureFiles = (name, box, tags, colours) => tags.map((tag, i) =>
  [tag, { file: name + '-' + tag + '.bmp', size: [box[2], box[3]], colour: colours[i] }]);
// A picture and the picture shown while the pointer is on it.
const pictureWithOver = (name, box, colours) => ({ kind: 'picture', name,
  files: pictureFiles(name, box, ['picFilePathAbs', 'picOverFilePathAbs'], colours),
  set: settings({ PictureLeft: box[0], PictureTop: box[1], PictureWidth: box[2], PictureHeight: box[3] }) });
// A select button with the author's own pictures: normal, pointer over,
// selected.
const selectWithPictures = (name, box, colours) => ({ kind: 'button', name,
  files: pictureFiles(name, box, ['s1', 's2', 's3'], colours),
  set: settings({ buttonLeft: box[0], buttonTop: box[1], buttonWidth: box[2], buttonHeight: box[3],
    buttonMarkIfSelected: 1, buttonMarkIfNotSelected: 0 }) });
// A feedback box and the text it shows. criterion: 0 best score, 1 lowest,
// 2 the score given as match, 3 between min and max, 5 always.
const feedback = (name, criterion, scores, box, words) => [
  { kind: 'feedback', name, set: settings(Object.assign({ FeedbackCriteria: criterion, FeedbackLeft: box[0],
    FeedbackTop: box[1], FeedbackWidth: box[2], FeedbackHeight: box[3] }, scores)) },
  { kind: 'text', in: name, set: settings({ mvString: words, textLeft: 8, textTop: 8, textWidth: box[2] - 16,
    textHeight: box[3] - 16, mvFontSize: 14, mvFontName: 'Arial' }) },
];

const question = (objects, questionSettings) => ({ preTest: false, settings: settings(questionSettings || {}),
  objects: objects.flat() });
const preTestPage = (objects) => ({ preTest: true, settings: [], objects: objects.flat() });
// A question the author was given rather than made: the readable question
// `source`, put with the files it names into a folder of its own as
// `layout` says ({ subfolder: [file, ...] }, the source into the subfolder
// that lists it), opened in the editor and saved into the test with
// File > Save As. Its buttons' ids are named by the buttons' names.
const savedAs = (source, layout) => ({ preTest: false, settings: [], objects: [], savedAs: { source, layout } });

// A question the program ships (`relative` to its program folder), held by
// the list as it is, never opened or saved. Its buttons' and fields' ids
// are named by their names.
const shipped = (relative) => ({ preTest: false, settings: [], objects: [], shipped: relative });

// Copies a given question's files into `into`; the path of its source there.
function placeGiven(into, { source, layout }) {
  let placed = null;
  for (const [subfolder, files] of Object.entries(layout)) {
    fs.mkdirSync(path.join(into, subfolder), { recursive: true });
    for (const file of files) {
      const to = path.join(into, subfolder, path.basename(file));
      fs.copyFileSync(file, to);
      if (file === source) placed = to;
    }
  }
  if (!placed) throw new Error('the layout of ' + source + ' does not hold it');
  return placed;
}

// Writes each test's pictures, in out/<name>, and the recipe; the recipe's
// file.
function writeRecipe(out, tests, texts) {
  const recipe = { texts, tests: [] };
  for (const [name, test] of Object.entries(tests)) {
    const folder = path.join(out, name);
    fs.rmSync(folder, { recursive: true, force: true });
    fs.mkdirSync(path.join(folder, 'media'), { recursive: true });
    const pages = test.pages.map((page) => Object.assign({}, page, page.savedAs && {
      savedAs: placeGiven(path.join(folder, 'given'), page.savedAs),
    }, {
      objects: page.objects.map((object) => Object.assign({}, object, {
        files: (object.files || []).map(([tag, picture]) => {
          const file = path.join(folder, 'media', picture.file);
          fs.writeFileSync(file, bmp(picture.size[0], picture.size[1], picture.colour));
          return [tag, file];
        }),
      })),
    }));
    recipe.tests.push({ folder, name: test.name, examiner: test.examiner || '', options: test.options, pages });
  }
  const recipeFile = path.join(out, 'recipe.json');
  fs.writeFileSync(recipeFile, JSON.stringify(recipe, null, 1));
  return recipeFile;
}

const madeIn = (out, tests) => Object.fromEntries(Object.keys(tests).map((name) =>
  [name, JSON.parse(fs.readFileSync(path.join(out, name, 'made.json'), 'utf8'))]));

// Has web_fixture_writer make the tests into out/<name>, and returns per
// test what it made: the ids of the named objects and the names the build
// gave the script's identifiers.
function makeTests(writer, out, tests, texts) {
  const recipeFile = writeRecipe(out, tests, texts);
  try {
    childProcess.execFileSync(writer, [recipeFile], { stdio: 'pipe' });
  } catch (e) {
    // What the editor said about the recipe; its platform notes otherwise.
    process.stderr.write(e.stderr || '');
    throw e;
  }
  return madeIn(out, tests);
}

// Has web_fixture_writer make each test's questions and list into
// out/<name>, open the lists in the list inspector and stay running
// (served.js): `builds` builds a list's test by its name and a start page,
// and `made` gives per test the ids of its named objects.
async function serveTests(writer, out, tests, texts) {
  const builds = startServing(writer, [writeRecipe(out, tests, texts)]);
  await builds.ready;
  return {
    made: madeIn(out, tests),
    build: (name, startPage) => builds.build(path.join(out, name), startPage),
    buildPast: (bytes, name, startPage) => builds.buildPast(bytes, path.join(out, name), startPage),
    close: () => builds.close(),
  };
}

module.exports = { makeTests, serveTests, text, select, trueFalse, field, dragButton, dragPicture, pictureWithoutFile,
  shape, pictureWithOver, selectWithPictures, feedback, question,
  preTestPage, savedAs, shipped };

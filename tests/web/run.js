// Takes web tests from start to results in Debian's Chromium, driven by
// playwright-core, over a local HTTP server on 127.0.0.1. Every test is made
// as an author makes it: its questions in the editor, its pages by the page
// writer (fixture.js, web_fixture_writer). Every scenario checks that no
// page raised an error and that no file was missing.
//
// node run.js --writer <web_fixture_writer> --language <English.txt>
//   --cases <field marking table> --data <the program's readable data> --out <folder>
// Exits 77 (skipped) when Chromium or playwright-core is not installed, and
// fails then under CI.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const fixture = require('./fixture');
const { startServer } = require('./server');
const { openAsStudent, filesUnder } = require('./served');

const { text, select, trueFalse, field, dragButton, dragPicture, pictureWithoutFile, shape, pictureWithOver,
  selectWithPictures, feedback, question, preTestPage, savedAs, shipped } = fixture;
const { CHROMIUM, SKIP, argument, browserDriver, scenariosOfThisRun } = require('./harness');
const playwright = browserDriver(SKIP);

const out = path.resolve(argument('out'));
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// The language texts, as the editor hands them to a build; two of them are
// given an apostrophe, double quotes and a backslash, which must neither
// stop the script nor change on the way.
const languageTexts = {};
for (const line of fs.readFileSync(argument('language'), 'latin1').split(/\r?\n/)) {
  const m = /^(\d{4}) (.*)$/.exec(line);
  if (m) languageTexts[Number(m[1])] = m[2];
}
languageTexts[344] = 'Read "this" \\ first, it\'s short';
languageTexts[345] = "Question's no.";
const A = (k) => languageTexts[329 + k];

// ---------------------------------------------------------------------------
// The tests

const TEST_NAME = "Tom's \\ test";
const options = (marking, cheating, review, printing, random) => ({ allowMarking: marking, allowCheating: cheating,
  allowFinishedQuestionViewing: review, allowPrinting: printing, PresentInRandomOrder: random });
const heading = (words) => text(words, 10, 10, { mvFontSize: 14, mvBold: 1, mvFontName: 'Arial' });

// Drag targets: [name, mark, left, top, width, height].
const dragTargets = [['Top', 1, 300, 250, 100, 60], ['Other', 0, 450, 250, 100, 60]];
const pictureTarget = ['Box', 1, 300, 330, 100, 60];
const SUM_TEXT = 'Well done: 0.1 and 0.2 make 0.3';
const LOW_TEXT = 'A wrong answer costs a mark';

const everyKind = {
  name: TEST_NAME, examiner: 'Ann <Examiner>', options: options(true, true, true, true, false),
  pages: [
    preTestPage([heading('Before the test, page 1')]),
    question([heading('every kind'),
      select('Sel', [1, 0], 20, 60), trueFalse('TF', [1, 0, 0], 20, 110),
      field('Txt', 0, ['Paris', 'paris'], [1, 0, 0], 20, 160), field('Dec', 1, ['1'], [1, 0, 0], 20, 200),
      field('Whole', 2, ['3'], [1, 0, 0], 20, 240), field('Range', 1, ['', '5'], [1, 0, 0], 20, 280, true),
      dragButton('Drag1', 0, 40, 340, [90, 30], dragTargets),
      dragPicture('Drag2', 0, 200, 340, [40, 40], { picture: [240, 190, 60], over: [250, 220, 120], down: [200, 150, 20] },
        [pictureTarget])]),
    question([heading('choose two'), select('B1', [1, 0], 20, 60), select('B2', [1, 0], 20, 100),
      select('B3', [1, 0], 20, 140)], { numSelections: 2 }),
    question([heading('tenths'), select('S1', [0.1, 0], 20, 60), select('S2', [0.2, 0], 20, 100),
      feedback('Sum', 2, { FeedbackScoreMatch: 0.3 }, [300, 200, 260, 100], SUM_TEXT)]),
    question([heading('a wrong answer costs a mark'), field('Neg', 0, ['yes'], [1, -1, 0], 20, 60),
      feedback('Low', 1, {}, [300, 200, 260, 100], LOW_TEXT)]),
    question([heading('last'), select('L', [1, 0], 20, 60)]),
  ],
};

const selects = (names, marks) => names.map((name, i) => select(name, marks, 20, 50 + 40 * (i % 9)));
const percentTest = (name, questions) => ({ name, options: options(false, false, true, false, false),
  pages: questions.map((names) => question(selects(names, [1, 0]))) });
const fixtures = {
  everyKind,
  twoOfThree: percentTest('two of three', [['A'], ['B'], ['C']]),
  oneOfEight: percentTest('one of eight', [['S0', 'S1', 'S2', 'S3', 'S4', 'S5', 'S6', 'S7']]),
  equalTotals: { name: 'equal totals', options: options(false, false, true, false, false),
    pages: [question([select('Nothing', [0, 0], 20, 60)])] },
  randomOrder: { name: 'random', options: options(false, false, true, false, true),
    pages: [0, 1, 2, 3, 4].map((n) => question([heading('q' + n)])) },
  fiveQuestions: { name: 'five', options: options(false, false, false, false, false),
    pages: [0, 1, 2, 3, 4].map((n) => question([heading('q' + n), select('X' + n, [1, 0], 20, 60)])) },
  // Marks of a whole test, from start to results.
  startToEnd: { name: TEST_NAME, examiner: 'Ann', options: options(true, true, true, true, false),
    pages: [
      preTestPage([heading('Before the test')]),
      question([heading('Every kind of answer'), select('Sel', [1, 0], 20, 60), trueFalse('TF', [1, 0, 0], 20, 100),
        field('Capital', 0, ['Paris'], [1, 0, 0], 20, 150), field('Decimal', 1, ['1'], [1, 0, 0], 20, 190),
        dragButton('Drag me', 0, 40, 300, [90, 30], dragTargets)]),
      question([select('A', [1, 0], 20, 40), select('B', [1, 0], 20, 80), select('C', [1, 0], 20, 120)],
        { numSelections: 2 }),
    ] },
};
// One choice at a time: a choice past it sends a drag item home.
fixtures.oneChoice = { name: 'one choice', options: options(true, false, true, false, false),
  pages: [question([select('Pick', [1, 0], 20, 60), dragButton('Drag', 0, 40, 340, [90, 30], dragTargets)],
    { numSelections: 1 })] };
// An accepted answer typed with an accented letter, which the editor's
// typing filter keeps out of the stored answer.
fixtures.accented = { name: 'accented', options: options(true, false, true, false, false),
  pages: [question([field('Street', 0, ['Stra\u00dfe'], [1, 0, 0], 20, 60)])] };
// Pictures whose file dialog the author cancelled: one on a question, and
// one named as the pre-test page's start-test picture.
fixtures.pictureWithoutFile = { name: 'no picture file', options: options(true, false, true, false, false),
  pages: [preTestPage([heading('Before the test'), pictureWithoutFile('StartTest', 200, 150)]),
    question([heading('a picture without a file'), pictureWithoutFile('Empty', 100, 60),
      select('Sel', [1, 0], 20, 300)])] };
// The example the program ships, held by a list as it is, unsaved.
fixtures.capitalsUnsaved = { name: 'Capitals', options: options(true, false, true, false, false),
  pages: [shipped(path.join('Examples', 'Capitals.mvq'))] };
// The example the program ships, as its source stores it, given to the
// author in a program folder of its own and saved by the author elsewhere.
const data = path.resolve(argument('data'));
const inData = (...parts) => path.join(data, ...parts);
fixtures.capitalsSavedElsewhere = { name: 'Capitals', options: options(true, false, true, false, false),
  pages: [savedAs(inData('Examples', 'Capitals.txt'), {
    Examples: [inData('Examples', 'Capitals.txt'), inData('Examples', 'welcome-tile.gif')],
    Buttons: fs.readdirSync(inData('Buttons')).filter((f) => f.endsWith('.gif')).map((f) => inData('Buttons', f)),
  })] };
// A list set as an exam whose answer options were ticked before exam mode
// greyed them.
fixtures.exam = { name: 'exam', options: Object.assign(options(true, true, true, false, false), { ShowAnswer: false,
  showBackgroundCover: true, ShowFeedback: true, isExam: true }),
  pages: [question([heading('an exam'), select('Sel', [1, 0], 20, 60), field('Capital', 0, ['Paris'], [1, 0, 0], 20, 110),
    feedback('Always', 5, {}, [300, 200, 260, 100], 'The answer is Paris')])] };
// A page's looks: a text framed by a shape with no fill that lies above it,
// a feedback box with a single border, a picture with a pointer-over
// picture and a select button with the author's own pictures.
const FRAMED_TEXT = 'Framed words';
fixtures.looks = { name: 'looks', options: options(true, false, true, false, false),
  pages: [question([text(FRAMED_TEXT, 40, 40, { TextLayer: 6, mvFontSize: 14 }),
    shape('Frame', [30, 30, 300, 50], { ShapeLayer: 0, ShapeTransparent: 1, ShapePenWidth: 3, ShapeColor: 'clRed',
      ShapePenColour: 'clBlue' }),
    feedback('Boxed', 5, { FeedbackStyle: 2 }, [350, 250, 260, 100], 'In a framed box'),
    pictureWithOver('Pic', [60, 150, 80, 60], [[40, 120, 200], [250, 60, 60]]),
    selectWithPictures('Own', [220, 150, 80, 40], [[200, 200, 200], [250, 200, 60], [60, 160, 60]]),
    trueFalse('Halves', [1, 0, 0], 360, 150),
    // Shapes with no fill whose pens are wider than half of them.
    shape('Line', [20, 380, 200, 4], { ShapeLayer: 0, ShapeTransparent: 1, ShapePenWidth: 10,
      ShapePenColour: 'clGreen' }),
    shape('Dot', [300, 380, 10, 10], { ShapeLayer: 0, ShapeTransparent: 1, ShapePenWidth: 30,
      ShapePenColour: 'clPurple' })])] };
const made = fixture.makeTests(argument('writer'), out, fixtures,
  { 344: languageTexts[344], 345: languageTexts[345] });

// ---------------------------------------------------------------------------
// Browser

const FINISHED_AT = new Date('2002-09-03T14:05:00Z');
// Every test has 640 x 434 pages (its first question's window size).
const WIDTH = 640, HEIGHT = 434;

// One page serves every scenario, each opening its test anew: a new page
// costs seconds, a new test a fraction of one.
let shared = null;
async function sharedPage(browser) {
  if (shared) return shared;
  const context = await browser.newContext({ timezoneId: 'UTC' });
  const page = await context.newPage();
  shared = { page, errors: [], dialogs: [], answers: [] };
  page.on('pageerror', (e) => shared.errors.push('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') shared.errors.push('console: ' + m.text()); });
  page.on('dialog', async (d) => {
    shared.dialogs.push(d.message());
    if (shared.answers.length ? shared.answers.shift() : true) await d.accept(); else await d.dismiss();
  });
  await page.clock.setFixedTime(FINISHED_AT);
  // The random order test draws every number as 0.
  await page.addInitScript(() => {
    if (location.pathname.indexOf('/randomOrder/') === 0) Math.random = () => 0;
  });
  return shared;
}

async function openTest(browser, server, name) {
  const { ids, names, asked } = made[name];
  // The build found every file its questions name.
  assert.equal(asked, '', 'the build of ' + name + ' asked about its files');
  const N = (plain) => names[plain];
  const { page, errors, dialogs } = await sharedPage(browser);
  errors.length = 0;
  dialogs.length = 0;
  shared.answers.length = 0;
  page.answers = shared.answers;
  await page.setViewportSize({ width: WIDTH, height: HEIGHT + 30 });
  server.missing.length = 0;
  await page.goto(server.url + '/' + name + '/Testres/frame.htm');
  const t = {
    page, errors, dialogs, N,
    // The id the editor gave the named object, with a layer's suffix.
    id(object, suffix) {
      assert.ok(ids[object], 'no object named ' + object);
      return ids[object] + (suffix || '');
    },
    // A feedback box's name on the page: "fb" and its id less "Feedback".
    box: (object) => 'fb' + t.id(object).slice('Feedback'.length),
    control: () => page.frame({ name: 'control' }),
    question: () => page.frame({ name: 'question' }),
    get: (plain) => t.control().evaluate((n) => window[n], N(plain)),
    call: (plain, ...args) => t.control().evaluate(([n, a]) => window[n](...a), [N(plain), args]),
    title: () => page.evaluate(() => document.title),
    visible: (id) => t.question().evaluate((i) => {
      const e = document.getElementById(i);
      return e ? e.style.visibility : 'missing';
    }, id),
    controlVisible: (id) => t.control().evaluate((i) => document.getElementById(i).style.visibility, id),
    loaded: () => t.control().waitForFunction((n) => window[n] === '' && parent.question.document.readyState === 'complete',
      N('loadingPage')),
    shownPage: () => t.question().evaluate(() => location.pathname.replace(/.*\//, '')),
    async click(frame, selector) {
      const box = await frame.locator(selector).first().boundingBox();
      assert.ok(box, 'no box for ' + selector);
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    },
    // A select button, pressed on its picture.
    choose: (object) => t.click(t.question(), '#' + t.id(object, '0div') + ' img'),
    // A true/false button: its left half is true, its right half false.
    async chooseHalf(object, half) {
      const box = await t.question().locator('#' + t.id(object, '0div') + ' img').boundingBox();
      await page.mouse.click(box.x + (half === 'true' ? 10 : box.width - 10), box.y + box.height / 2);
    },
    field: (object) => t.question().locator('#' + t.id(object)),
    async press(frame, selector) {
      const box = await frame.locator(selector).first().boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
    },
    toolbar: (button) => t.click(t.control(), '#' + button + 'div0 img'),
    async next() {
      await t.toolbar('Arrow2');
      await t.loaded();
    },
    async start() {
      await t.loaded();
      if (await t.visible('StartTestdiv0') === 'visible') {
        await t.click(t.question(), '#StartTestdiv0 img');
        await t.loaded();
      }
    },
    async finish() {
      page.answers.push(true);
      await t.toolbar('Finish');
      await t.question().waitForSelector('h2');
    },
    results: () => t.question().evaluate(() => document.body.innerText),
    async close() {
      assert.deepEqual({ errors, missing: server.missing }, { errors: [], missing: [] }, 'no page error, no missing file');
    },
  };
  await t.loaded();
  return t;
}

// What a shown feedback box shows: the text of its page, once the script
// has loaded that page into the box's frame, and whether that text is what
// lies on top where it stands, on the question page as in the box.
async function feedbackSeen(t, object) {
  const box = t.box(object);
  assert.equal(await t.visible(box + 'div'), 'visible');
  const frame = t.page.frame({ name: box + 'frame' });
  assert.ok(frame, 'no frame ' + box + 'frame');
  await frame.waitForFunction((page) => location.pathname.endsWith('/' + page) && document.readyState === 'complete',
    'q' + (await t.get('questionNum')) + box + '.htm', { timeout: 5000 });
  const words = await frame.locator('body').innerText();
  const onTop = await t.question().evaluate((id) => {
    const frameElement = document.getElementsByName(id)[0];
    const r = frameElement.getBoundingClientRect();
    const inner = frameElement.contentDocument;
    const font = inner.querySelector('font');
    const f = font.getBoundingClientRect();
    return document.elementFromPoint(r.left + f.left + 2, r.top + f.top + f.height / 2) === frameElement &&
      font.contains(inner.elementFromPoint(f.left + 2, f.top + f.height / 2));
  }, box + 'frame');
  return { words: words.trim(), onTop };
}

// ---------------------------------------------------------------------------
// Scenarios

const scenarios = [];
const scenario = (name, fn) => scenarios.push({ name, fn });

scenario('the test starts from its pre-test page and the start button hides the covers', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  assert.equal(await t.title(), TEST_NAME + ': (' + A(15) + ')');
  assert.equal(await t.visible('StartTestdiv0'), 'visible');
  for (const button of ['Finish', 'Mark', 'Cheat']) assert.equal(await t.controlVisible(button + 'div3'), 'visible');
  // A covered button does nothing.
  await t.toolbar('Finish');
  assert.deepEqual(t.dialogs, []);
  await t.start();
  assert.equal(await t.title(), TEST_NAME + ': ' + A(16) + ' 1');
  assert.equal(await t.shownPage(), 'q0.htm');
  for (const button of ['Finish', 'Mark', 'Cheat']) assert.equal(await t.controlVisible(button + 'div3'), 'hidden');
  await t.close();
});

scenario('a select button and the true/false halves choose, and the choice comes back', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  const tf = () => Promise.all([t.visible(t.id('TF', '3div')), t.visible(t.id('TF', '4div'))]);
  await t.choose('Sel');
  assert.equal(await t.visible(t.id('Sel', '2div')), 'visible');
  await t.chooseHalf('TF', 'true');
  assert.deepEqual(await tf(), ['visible', 'hidden']);
  await t.chooseHalf('TF', 'false');
  assert.deepEqual(await tf(), ['hidden', 'visible']);
  await t.next();
  assert.deepEqual((await t.get('userAnswersG'))[0].slice(0, 2), [1, 2]);
  await t.toolbar('Arrow1');
  await t.loaded();
  assert.equal(await t.visible(t.id('Sel', '2div')), 'visible');
  assert.deepEqual(await tf(), ['hidden', 'visible']);
  // Pressing the chosen half again takes the choice back.
  await t.chooseHalf('TF', 'false');
  assert.deepEqual(await tf(), ['hidden', 'hidden']);
  await t.close();
});

scenario('the slider knob stands where the positions put it and snaps to the nearest', async (b, s) => {
  const t = await openTest(b, s, 'fiveQuestions');
  const knob = () => t.control().evaluate(() => document.getElementById('Sliderdiv').style.left);
  assert.equal(await knob(), '82px');
  for (let i = 0; i < 3; i++) await t.next();
  assert.equal(await knob(), '418px');
  // Knob released with its left edge at 242: position 1 (160 / 112 + 0.5).
  const box = await t.control().locator('#Sliderdiv img').boundingBox();
  await t.page.mouse.move(box.x + 13, box.y + 13);
  await t.page.mouse.down();
  await t.page.mouse.move(242 + 13, box.y + 13, { steps: 4 });
  assert.equal(await knob(), '242px');
  await t.page.mouse.up();
  await t.loaded();
  assert.equal(await t.get('questionPos'), 1);
  assert.equal(await knob(), '194px');
  assert.equal(await t.shownPage(), 'q1.htm');
  // A click on the line to the right of the knob goes one on.
  const line = await t.control().locator('img[src="Buttons/slideline.gif"]').boundingBox();
  await t.page.mouse.click(line.x + line.width - 5, line.y + 5);
  await t.loaded();
  assert.equal(await t.get('questionPos'), 2);
  await t.close();
});

scenario('Finish asks with three lines; declining changes nothing', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  t.page.answers.push(false);
  await t.toolbar('Finish');
  assert.deepEqual(t.dialogs, [A(0) + '\n' + A(1) + '\n' + A(2)]);
  assert.equal(await t.get('examStatus'), 1);
  assert.equal(await t.shownPage(), 'q0.htm');
  assert.equal(await t.title(), TEST_NAME + ': ' + A(16) + ' 1');
  await t.finish();
  assert.equal(await t.get('examStatus'), 2);
  assert.equal(await t.title(), TEST_NAME + ': (' + A(9) + ')');
  await t.close();
});

// The select buttons chosen, by question page, and the percentage shown.
for (const [name, chosen, shown] of [['twoOfThree', [['A'], ['B']], '66.67'], ['oneOfEight', [['S0']], '12.5'],
  ['equalTotals', [['Nothing']], '0']]) {
  scenario('the percentage of ' + name + ' is ' + shown, async (b, s) => {
    const t = await openTest(b, s, name);
    for (let q = 0; q < chosen.length; q++) {
      if (q > 0) await t.next();
      for (const object of chosen[q]) await t.choose(object);
    }
    await t.finish();
    const text = await t.results();
    assert.match(text, new RegExp(A(4) + ' ' + shown.replace('.', '\\.') + ' %'));
    await t.close();
  });
}

scenario('the results show the test name unchanged, the dates in full and no stray markup', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.finish();
  const q = t.question();
  assert.equal(await q.locator('h2').innerText(), TEST_NAME);
  assert.equal(await q.locator('h4').innerText(), A(10) + ' Ann <Examiner>');
  const text = await t.results();
  assert.ok(text.includes(A(11) + ' 2:05 pm, Tuesday 3 September, 2002'), text);
  assert.ok(text.includes(A(5) + ' 2:05 pm, Tuesday 3 September, 2002'), text);
  assert.ok(text.includes(A(6) + ' 2:05 pm, Tuesday 3 September, 2002'), text);
  assert.ok(text.includes(A(7)), 'the review note');
  assert.ok(text.includes(A(8)), 'the print link');
  // Back to a question and to the results again: the same page.
  await t.next();
  assert.equal(await t.title(), TEST_NAME + ': Question 1 (Test Complete)');
  assert.equal(await t.visible('cover'), 'visible');
  await t.toolbar('Arrow1');
  await q.waitForSelector('h2');
  assert.equal(await t.results(), text);
  await t.close();
});

scenario('a selection limit of two takes the oldest choice back', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.next();
  for (const object of ['B1', 'B2', 'B3']) await t.choose(object);
  assert.deepEqual(await Promise.all(['B1', 'B2', 'B3'].map((o) => t.visible(t.id(o, '2div')))),
    ['hidden', 'visible', 'visible']);
  assert.deepEqual(await t.get('selectionsG'), [t.id('B2'), t.id('B3')]);
  await t.close();
});

scenario('a press while the next page loads is ignored', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.next();
  await t.choose('B1');
  await t.toolbar('Arrow1');
  await t.loaded();
  const release = s.hold('/everyKind/Testres/q1.htm');
  await t.toolbar('Arrow2');
  // Question 0 is still on show: these would read it as question 1 and
  // lose question 1's answers, or finish on the wrong page.
  await t.toolbar('Arrow2');
  await t.toolbar('Mark');
  await t.toolbar('Finish');
  release();
  await t.loaded();
  assert.deepEqual(t.dialogs, []);
  assert.equal(await t.get('questionPos'), 1);
  assert.equal(await t.shownPage(), 'q1.htm');
  assert.deepEqual((await t.get('userAnswersG'))[1], [1, 0, 0]);
  assert.equal(await t.visible(t.id('B1', '2div')), 'visible');
  await t.close();
});

scenario('moving between pages adds nothing to the history', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  const before = await t.page.evaluate(() => history.length);
  await t.start();
  await t.next();
  await t.next();
  await t.call('markAnswer');
  assert.equal(await t.page.evaluate(() => history.length), before);
  await t.close();
});

scenario('marks are counted in hundredths: 0.1 + 0.2 shows the box for 0.3, and its text is seen', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.next();
  await t.next();
  await t.choose('S1');
  await t.choose('S2');
  await t.toolbar('Mark');
  assert.deepEqual(await feedbackSeen(t, 'Sum'), { words: SUM_TEXT, onTop: true });
  await t.page.screenshot({ path: path.join(out, 'feedback.png') });
  await t.close();
});

scenario('a wrong answer scores the same on the Mark button as on the results', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  for (let i = 0; i < 3; i++) await t.next();
  await t.field('Neg').fill('no');
  await t.toolbar('Mark');
  assert.equal(await t.visible(t.id('Neg', 'cross')), 'visible');
  assert.deepEqual(await feedbackSeen(t, 'Low'), { words: LOW_TEXT, onTop: true });
  await t.close();
});

scenario('random order holds also for a test without pre-test pages', async (b, s) => {
  const t = await openTest(b, s, 'randomOrder');
  assert.deepEqual(await t.get('questionNumberListG'), [1, 2, 3, 4, 0]);
  assert.equal(await t.shownPage(), 'q1.htm');
  await t.close();
});

// Drops an item by the mouse: pressed at its middle (a button drawn item
// on its caption), moved to the centre of a target and let go.
async function dropOn(t, selector, target) {
  const box = await t.question().locator(selector).boundingBox();
  await t.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await t.page.mouse.down();
  const [, , left, top, width, height] = target;
  await t.page.mouse.move(left + width / 2, top + height / 2, { steps: 5 });
  await t.page.mouse.up();
}

const itemAt = (t, id) => t.question().evaluate((i) => {
  const s = document.getElementById(i).style;
  return [s.left, s.top];
}, id);
// Where Drag1 (90 x 30, drawn as a button) settles on the target Top: the
// page holds a button drawn item in a layer 20 pixels high, whatever its
// height, and the script centres that layer.
const DRAG1_ON_TOP = ['305px', '270px'];
const settledAt = (t, id, left) => t.question().waitForFunction(([i, l]) => document.getElementById(i).style.left === l,
  [id, left]);

scenario('a drag item drawn as a button is picked up by its caption and glides onto its target', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await dropOn(t, '#' + t.id('Drag1', '0div') + ' font', dragTargets[0]);
  assert.equal((await t.get('userAnswersG'))[0][6], 0);
  await settledAt(t, t.id('Drag1', '0div'), '305px');
  assert.deepEqual(await itemAt(t, t.id('Drag1', '0div')), DRAG1_ON_TOP);
  // A picture item takes its two further layers along.
  await dropOn(t, '#' + t.id('Drag2', '0div') + ' img', pictureTarget);
  await settledAt(t, t.id('Drag2', '0div'), '330px');
  assert.deepEqual(await itemAt(t, t.id('Drag2', '1div')), ['330px', '340px']);
  assert.deepEqual(await itemAt(t, t.id('Drag2', '2div')), ['330px', '340px']);
  // Marked: the item on its best target shows the tick at its corner.
  await t.toolbar('Mark');
  assert.equal(await t.visible(t.id('Drag1', 'tick')), 'visible');
  await t.close();
});

scenario('a second drop during a glide first finishes the glide under way', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  // Both drops in one turn of the script, so the first glide is surely
  // still under way when the second starts.
  await t.question().evaluate(([dragfinish, one, two]) => {
    const first = document.getElementById(one);
    first.style.left = '320px';
    first.style.top = '260px';
    parent.control[dragfinish](first);
    const second = document.getElementById(two);
    second.style.left = '310px';
    second.style.top = '340px';
    parent.control[dragfinish](second);
  }, [t.N('dragfinish'), t.id('Drag1', '0div'), t.id('Drag2', '0div')]);
  assert.deepEqual(await itemAt(t, t.id('Drag1', '0div')), DRAG1_ON_TOP);
  await settledAt(t, t.id('Drag2', '0div'), '330px');
  assert.deepEqual(await itemAt(t, t.id('Drag1', '0div')), DRAG1_ON_TOP);
  await t.close();
});

scenario('a choice past the limit sends home a drag item still gliding onto its target, and it stays there',
  async (b, s) => {
    const t = await openTest(b, s, 'oneChoice');
    // The drop and the press in one turn of the script, so the item's glide
    // is surely still under way when the choice sends it home.
    await t.question().evaluate(([dragfinish, item, pick]) => {
      const dragged = document.getElementById(item);
      dragged.style.left = '320px';
      dragged.style.top = '260px';
      parent.control[dragfinish](dragged);
      document.querySelector('#' + pick + '1div img').onmousedown();
    }, [t.N('dragfinish'), t.id('Drag', '0div'), t.id('Pick')]);
    await t.control().waitForFunction((n) => window[n] === 0, t.N('glideTimer'));
    assert.deepEqual(await itemAt(t, t.id('Drag', '0div')), ['40px', '340px']);
    assert.deepEqual(await t.get('selectionsG'), [t.id('Pick')]);
    // Marked, the item counts as not placed, as it shows.
    await t.toolbar('Mark');
    const elements = (await t.get('qElementsListG'))[0];
    assert.equal((await t.get('userAnswersG'))[0][elements.indexOf(t.id('Drag'))], -1);
    assert.equal(await t.visible(t.id('Drag', 'tick')), 'hidden');
    assert.deepEqual(await itemAt(t, t.id('Drag', '0div')), ['40px', '340px']);
    await t.close();
  });

scenario('an answer typed with an accented letter is marked as the accepted answer it was typed as', async (b, s) => {
  const t = await openTest(b, s, 'accented');
  for (const [typed, mark] of [['Stra\u00dfe', 'tick'], ['STRA\u00dfE', 'tick'], ['Strasse', 'cross']]) {
    await t.field('Street').fill(typed);
    await t.toolbar('Mark');
    assert.equal(await t.visible(t.id('Street', mark)), 'visible', typed);
  }
  await t.close();
});

// Where a button's tick stands from its picture's top left corner, and its
// cross with it.
const marksFromPicture = (frame, id) => frame.evaluate((i) => {
  const at = (e) => [parseInt(e.style.left, 10), parseInt(e.style.top, 10)];
  const [left, top] = at(document.getElementById(i + '0div'));
  const tick = at(document.getElementById(i + 'tick')), cross = at(document.getElementById(i + 'cross'));
  if (tick[0] !== cross[0] || tick[1] !== cross[1]) return 'the tick and the cross stand apart';
  return [tick[0] - left, tick[1] - top];
}, id);

// The words of the shown page that a shown tick, cross or feedback box
// lies over: each as the words and what covers them.
const wordsUnderShownMarks = (frame) => frame.evaluate(() => {
  const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  const covers = [...document.querySelectorAll('div[id$="tick"], div[id$="cross"], div[id^="fb"][id$="div"]')]
    .filter((d) => d.style.visibility === 'visible').map((d) => ({ id: d.id, box: d.getBoundingClientRect() }));
  const under = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (!n.data.trim() || n.parentElement.closest('script')) continue;
    const range = document.createRange();
    range.selectNodeContents(n);
    for (const line of range.getClientRects())
      for (const c of covers) if (meet(line, c.box)) under.push(n.data.trim() + ' under ' + c.id);
  }
  return under;
});

scenario('a test built in exam mode has no Mark or Cheat button and gives no answer away', async (b, s) => {
  const t = await openTest(b, s, 'exam');
  await t.start();
  assert.deepEqual(await t.get('aButtonsG'), ['Finish']);
  for (const button of ['Mark', 'Cheat'])
    assert.equal(await t.control().locator('[id^="' + button + 'div"]').count(), 0, button);
  // Nor does a feedback box show what was wanted.
  assert.deepEqual(await t.get('qfbackCriteriaG'), [[]]);
  assert.equal(await t.visible(t.box('Always') + 'div'), 'missing');
  await t.field('Capital').fill('Rome');
  await t.finish();
  assert.ok((await t.results()).includes(A(13) + ' 0 ' + A(14) + ' 2'));
  await t.close();
});

scenario('a frame with no fill shows what it surrounds, and it takes the pointer', async (b, s) => {
  const t = await openTest(b, s, 'looks');
  const at = (x, y) => t.question().evaluate(([px, py]) => {
    const e = document.elementFromPoint(px, py);
    return { text: e.innerText || '', colour: getComputedStyle(e).backgroundColor };
  }, [x, y]);
  const words = await t.question().getByText(FRAMED_TEXT).boundingBox();
  assert.ok(words.x > 33 && words.y > 33 && words.y + words.height < 77, 'the words lie inside the frame');
  assert.equal((await at(words.x + 4, words.y + words.height / 2)).text.trim(), FRAMED_TEXT);
  // The frame itself is drawn in its pen colour, three pixels wide.
  for (const [x, y] of [[31, 31], [329, 60], [100, 78], [32, 60]])
    assert.equal((await at(x, y)).colour, 'rgb(0, 0, 255)', x + ',' + y);
  assert.notEqual((await at(34, 60)).colour, 'rgb(0, 0, 255)');
  await t.close();
});

scenario('a frame whose pen is wider than half of it stays within its box', async (b, s) => {
  const t = await openTest(b, s, 'looks');
  const drawn = (colour) => t.question().evaluate((c) => [...document.querySelectorAll('div')]
    .filter((e) => getComputedStyle(e).backgroundColor === c)
    .map((e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }), colour);
  for (const [colour, [left, top, width, height]] of [['rgb(0, 128, 0)', [20, 380, 200, 4]],
    ['rgb(128, 0, 128)', [300, 380, 10, 10]]]) {
    const blocks = await drawn(colour);
    assert.ok(blocks.length > 0, colour);
    for (const [l, tp, r, bt] of blocks)
      assert.ok(l >= left && tp >= top && r <= left + width && bt <= top + height,
        colour + ' drawn at ' + JSON.stringify([l, tp, r, bt]));
    // The whole box is the pen's colour.
    const middle = await t.question().evaluate(([x, y]) => getComputedStyle(document.elementFromPoint(x, y))
      .backgroundColor, [left + width / 2, top + height / 2]);
    assert.equal(middle, colour);
  }
  await t.close();
});

scenario('a feedback box with a single border shows its border', async (b, s) => {
  const t = await openTest(b, s, 'looks');
  await t.toolbar('Mark');
  assert.deepEqual(await feedbackSeen(t, 'Boxed'), { words: 'In a framed box', onTop: true });
  const frame = await t.question().evaluate((id) => {
    const e = document.getElementById(id);
    const style = getComputedStyle(e);
    return { widths: ['Top', 'Right', 'Bottom', 'Left'].map((side) => parseFloat(style['border' + side + 'Width'])),
      styles: ['Top', 'Right', 'Bottom', 'Left'].map((side) => style['border' + side + 'Style']),
      box: [e.offsetWidth, e.offsetHeight] };
  }, t.box('Boxed') + 'frame');
  assert.ok(frame.widths.every((w) => w > 0), JSON.stringify(frame));
  assert.ok(frame.styles.every((style) => style === 'solid'), JSON.stringify(frame));
  // The border lies within the box's own size.
  assert.deepEqual(frame.box, [260, 100]);
  await t.page.screenshot({ path: path.join(out, 'looks.png') });
  await t.close();
});

// The pointer crosses an object in one or two moves, each landing at most
// once on it: the pointer-over pictures shown go again.
scenario('pointer-over pictures go when the pointer has crossed them quickly', async (b, s) => {
  const t = await openTest(b, s, 'looks');
  const mouse = t.page.mouse;
  const objects = [
    { name: 'Pic', picture: t.id('Pic', 'div'), over: [t.id('Pic', 'rolldiv')] },
    { name: 'Own', picture: t.id('Own', '0div'), over: [t.id('Own', '1div')] },
    // A true/false button's halves, also once one of them is chosen.
    { name: 'Halves', picture: t.id('Halves', '0div'), over: [1, 2, 5, 6].map((k) => t.id('Halves', k + 'div')) },
    { name: 'Halves', picture: t.id('Halves', '0div'), over: [1, 2, 5, 6].map((k) => t.id('Halves', k + 'div')),
      chooseLeft: true },
  ];
  for (const object of objects) {
    const shown = async () => {
      const seen = await Promise.all(object.over.map((id) => t.visible(id)));
      return object.over.filter((id, i) => seen[i] === 'visible');
    };
    const box = await t.question().locator('#' + object.picture + ' img').boundingBox();
    const middle = [box.x + box.width / 2, box.y + box.height / 2];
    if (object.chooseLeft) {
      await mouse.click(box.x + 10, middle[1]);
      assert.equal(await t.visible(t.id('Halves', '3div')), 'visible');
    }
    // Across in two moves, the first landing in the middle; in and out in
    // two moves; down across in two moves.
    const sweeps = [
      { from: [box.x - 30, middle[1]], to: [box.x + box.width + 30, middle[1]], steps: 2 },
      { from: [box.x - 30, middle[1]], to: middle, steps: 1, back: [box.x - 30, middle[1]] },
      { from: [middle[0], box.y - 20], to: [middle[0], box.y + box.height + 20], steps: 2 },
    ];
    for (const sweep of sweeps) {
      await mouse.move(...sweep.from);
      await mouse.move(...sweep.to, { steps: sweep.steps });
      if (sweep.back) await mouse.move(...sweep.back);
      assert.deepEqual(await shown(), [], object.name + ' after ' + JSON.stringify(sweep));
    }
    // Resting on it shows a pointer-over picture, and leaving slowly hides it.
    await mouse.move(...middle);
    await mouse.move(middle[0] + 2, middle[1] + 1);
    assert.notDeepEqual(await shown(), [], object.name + ' under the pointer');
    await mouse.move(box.x - 30, middle[1], { steps: 10 });
    assert.deepEqual(await shown(), [], object.name + ' left slowly');
  }
  // No sweep chose or took back anything.
  assert.deepEqual(await Promise.all([t.visible(t.id('Own', '2div')), t.visible(t.id('Halves', '3div'))]),
    ['hidden', 'visible']);
  await t.close();
});

// A true/false picture is 96 pixels wide: 44 from its left edge is on the
// tick, 52 on the cross, as Play splits it at 48.
scenario('the example held unsaved by a list splits its true/false buttons where its pictures do', async (b, s) => {
  const t = await openTest(b, s, 'capitalsUnsaved');
  // The example's pages are 800 x 563 (window size 1), its toolbar below them.
  await t.page.setViewportSize({ width: 800, height: 563 + 30 });
  await t.start();
  const picture = (button) => t.question().locator('#' + t.id(button, '0div') + ' img');
  for (const button of ['Seine', 'Lyon']) {
    assert.deepEqual(await picture(button).evaluate((image) => [image.getAttribute('width'), image.getAttribute('height')]),
      ['96', '32'], button);
  }
  const clickAt = async (button, x) => {
    const box = await picture(button).boundingBox();
    await t.page.mouse.move(box.x + x, box.y + box.height / 2);
    await t.page.mouse.down();
    await t.page.mouse.up();
  };
  await clickAt('Seine', 44);
  await clickAt('Lyon', 52);
  await t.field('Capital').fill('Paris');
  assert.deepEqual(await Promise.all(['Seine', 'Lyon'].map((o) => Promise.all([t.visible(t.id(o, '3div')),
    t.visible(t.id(o, '4div'))]))), [['visible', 'hidden'], ['hidden', 'visible']]);
  await t.toolbar('Mark');
  // Both statements right, and each tick by the picture's lower right corner.
  for (const button of ['Seine', 'Lyon']) {
    assert.equal(await t.visible(t.id(button, 'tick')), 'visible', button);
    assert.deepEqual(await marksFromPicture(t.question(), t.id(button)), [96 - 15, 32 - 35], button);
  }
  // Every shown tick and feedback box stands clear of the page's words.
  assert.deepEqual(await wordsUnderShownMarks(t.question()), []);
  await t.finish();
  assert.ok((await t.results()).includes(A(13) + ' 3 ' + A(14) + ' 3'));
  await t.close();
});

scenario('decimal and whole-number fields are marked as the editor marks them', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.field('Dec').fill('1.0000000000001');
  await t.field('Whole').fill('3.7');
  await t.field('Txt').fill('  PARIS  ');
  await t.toolbar('Mark');
  assert.deepEqual(await Promise.all([t.visible(t.id('Dec', 'tick')), t.visible(t.id('Whole', 'cross')),
    t.visible(t.id('Txt', 'tick'))]), ['visible', 'visible', 'visible']);
  assert.equal((await t.get('userAnswersG'))[0][2], 'PARIS');
  await t.close();
});

scenario('the cheat view shows the accepted answers and nothing for an unset one', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.field('Dec').fill('7');
  await t.press(t.control(), '#Cheatdiv0 img');
  assert.deepEqual([await t.field('Txt').inputValue(), await t.field('Dec').inputValue(),
    await t.field('Range').inputValue()], ['Paris', '1', '']);
  assert.equal(await t.visible(t.id('Sel', '2div')), 'visible');
  assert.deepEqual(await itemAt(t, t.id('Drag1', '0div')), DRAG1_ON_TOP);
  await t.page.mouse.up();
  assert.deepEqual([await t.field('Txt').inputValue(), await t.field('Dec').inputValue()], ['', '7']);
  assert.equal(await t.visible(t.id('Sel', '2div')), 'hidden');
  assert.deepEqual(await itemAt(t, t.id('Drag1', '0div')), ['40px', '340px']);
  await t.close();
});

scenario('a question page and the results page as Chromium shows them', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.choose('Sel');
  await t.field('Txt').fill('Paris');
  await dropOn(t, '#' + t.id('Drag1', '0div') + ' font', dragTargets[0]);
  await settledAt(t, t.id('Drag1', '0div'), '305px');
  await t.toolbar('Mark');
  await t.page.screenshot({ path: path.join(out, 'question.png') });
  await t.finish();
  await t.page.screenshot({ path: path.join(out, 'results.png') });
  await t.close();
});

scenario('a test runs from start to results and counts every kind of answer', async (b, s) => {
  const t = await openTest(b, s, 'startToEnd');
  assert.equal(await t.title(), TEST_NAME + ': (' + A(15) + ')');
  assert.equal(await t.visible('StartTestdiv0'), 'visible');
  await t.start();
  assert.equal(await t.title(), TEST_NAME + ': ' + A(16) + ' 1');
  for (const button of ['Finish', 'Mark', 'Cheat']) assert.equal(await t.controlVisible(button + 'div3'), 'hidden');
  await t.choose('Sel');
  assert.equal(await t.visible(t.id('Sel', '2div')), 'visible');
  await t.chooseHalf('TF', 'true');
  await t.chooseHalf('TF', 'false');
  await t.field('Capital').fill('  PARIS ');
  await t.field('Decimal').fill('1.0000000000001');
  await dropOn(t, '#' + t.id('Drag me', '0div') + ' font', dragTargets[0]);
  await settledAt(t, t.id('Drag me', '0div'), '305px');
  await t.toolbar('Mark');
  for (const object of ['Sel', 'Capital', 'Decimal', 'Drag me'])
    assert.equal(await t.visible(t.id(object, 'tick')), 'visible', object);
  assert.equal(await t.visible(t.id('TF', 'cross')), 'visible');
  await t.next();
  for (const object of ['A', 'B', 'C']) await t.choose(object);
  assert.deepEqual(await t.get('selectionsG'), [t.id('B'), t.id('C')]);
  assert.equal(await t.visible(t.id('A', '2div')), 'hidden');
  await t.finish();
  assert.deepEqual(t.dialogs, [A(0) + '\n' + A(1) + '\n' + A(2)]);
  assert.equal(await t.question().locator('h2').innerText(), TEST_NAME);
  const text = await t.results();
  // 4 of 5 on the first question, 2 of 3 on the second.
  assert.ok(text.includes(A(13) + ' 6 ' + A(14) + ' 8'), text);
  assert.ok(text.includes(A(4) + ' 75 %'), text);
  await t.close();
});

scenario('the start page opened from the disk says how to open the test; over HTTP it opens it', async (b, s) => {
  const { page, dialogs, errors } = await sharedPage(b);
  dialogs.length = 0;
  errors.length = 0;
  s.missing.length = 0;
  // The screen of a headless page is its viewport: the tests before leave it
  // at a test's own size, smaller than the screen the start page asks for.
  await page.setViewportSize({ width: 1024, height: 768 });
  await page.goto('file://' + path.join(out, 'everyKind', 'Test.htm'));
  let popups = 0;
  const counted = () => { popups++; };
  page.context().on('page', counted);
  await page.locator('input[name="ClickHere"]').click();
  assert.deepEqual(dialogs, [languageTexts[258]]);
  await page.goto(s.url + '/everyKind/Test.htm');
  const [popup] = await Promise.all([page.waitForEvent('popup'), page.locator('input[name="ClickHere"]').click()]);
  await popup.waitForLoadState();
  assert.equal(new URL(popup.url()).pathname, '/everyKind/Testres/frame.htm');
  await popup.close();
  page.context().off('page', counted);
  assert.equal(popups, 1);
  assert.deepEqual(dialogs, [languageTexts[258]]);
  assert.deepEqual({ errors, missing: s.missing }, { errors: [], missing: [] });
});

// The example's true/false buttons show every one of their pictures in a
// test built from a copy the author saved in another folder.
scenario('the pictures of a copy\'s answer buttons all load', async (b, s) => {
  const t = await openTest(b, s, 'capitalsSavedElsewhere');
  await t.start();
  for (const button of ['Seine', 'Lyon']) {
    const layers = await t.question().evaluate((id) => [0, 1, 2, 3, 4, 5, 6].map((k) => {
      const image = document.querySelector('#' + id + k + 'div img');
      return image ? { src: image.getAttribute('src'), complete: image.complete, width: image.naturalWidth } : null;
    }), t.id(button));
    for (const [k, layer] of layers.entries()) {
      assert.ok(layer, button + ' has no layer ' + k);
      assert.ok(layer.complete && layer.width > 0, button + ' layer ' + k + ' is broken: ' + JSON.stringify(layer));
    }
  }
  await t.close();
});

// A picture left without a file shows no broken image: no image of the
// page lacks its picture, and the picture writes nothing at all. Without a
// start-test picture that shows, the pre-test page offers its standard start
// button, and the test goes on as one without the pictures.
scenario('a picture without a file shows no broken image, and the test goes on without it', async (b, s) => {
  const t = await openTest(b, s, 'pictureWithoutFile');
  const brokenImages = () => t.question().evaluate(() => [...document.images]
    .filter((image) => ['', '0', null].includes(image.getAttribute('src')) || !image.complete || image.naturalWidth === 0)
    .map((image) => image.outerHTML));
  assert.deepEqual(await brokenImages(), []);
  assert.equal(await t.visible(t.id('StartTest', 'div')), 'missing');
  assert.equal(await t.visible('StartTestdiv0'), 'visible');
  await t.start();
  assert.equal(await t.shownPage(), 'q0.htm');
  assert.deepEqual(await brokenImages(), []);
  assert.equal(await t.visible(t.id('Empty', 'div')), 'missing');
  await t.choose('Sel');
  await t.toolbar('Mark');
  assert.equal(await t.visible(t.id('Sel', 'tick')), 'visible');
  await t.close();
});

// The field table the editor's unit test reads, marked by the rule of a
// built test's control script in the browser. Each typed text is put into
// a field of the page and read back as the script reads a field's answer.
scenario('the field marking table', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  const rows = fs.readFileSync(argument('cases'), 'latin1').split('\n').filter((l) => l && l[0] !== '#')
    .map((l) => l.split('\t'));
  assert.ok(rows.length > 30);
  const names = ['fieldMatches', 'getUserAnswers', 'userAnswersG', 'questionNum', 'qElementsListG'].map(t.N);
  const results = await t.control().evaluate(([[fieldMatches, getUserAnswers, userAnswersG, questionNum, elements],
    id, table]) => {
    const q = window[questionNum];
    const c = window[elements][q].indexOf(id);
    const box = parent.question.document.getElementById(id);
    return table.map(([, mode, range, slots, typed]) => {
      const type = mode === 'text' ? 3 : (mode === 'decimal' ? (range === '1' ? 5 : 4) : (range === '1' ? 7 : 6));
      box.value = typed;
      window[getUserAnswers]();
      const answer = window[userAnswersG][q][c];
      // A field's accepted answers as the page writer gives them: the
      // empty-value mark stands as the empty text.
      const accepted = slots === '' ? [] : slots.split('|').map((x) => (x === '-empty45646-' ? '' : x));
      return answer !== '' && window[fieldMatches](type, answer, accepted) ? '1' : '0';
    });
  }, [names, t.id('Txt'), rows]);
  const wrong = rows.filter((r, i) => results[i] !== r[5]).map((r) => r[0]);
  assert.deepEqual(wrong, []);
  await t.close();
});

// A student takes a list's test at the address the editor gave for it,
// while the author builds the test of another list, then that list's test
// again into another start page in the first one's folder, and the first
// list's test again: the student goes on to the end, and every test built
// opens at the address given for it, served by the editor's own servers.
scenario('a test goes on to the end while the editor builds other lists and start pages', async (b) => {
  const served = path.join(out, 'served');
  const tests = { firstList: percentTest('first list', [['A'], ['B'], ['C']]),
    secondList: percentTest('second list', [['X'], ['Y']]) };
  const editor = await fixture.serveTests(argument('writer'), served, tests, {});
  const id = (test, object) => editor.made[test].ids[object];
  const button = (test, object) => '#' + id(test, object) + '0div img';
  const students = [];
  try {
    const first = await editor.build('firstList', path.join(served, 'one', 'Test'));
    const student = await openAsStudent(b, first.address);
    students.push(student);
    await student.shows(0, button('firstList', 'A'));
    await student.click(student.question(), button('firstList', 'A'));

    const second = await editor.build('secondList', path.join(served, 'two', 'Test'));
    await student.toolbar('Arrow2');
    await student.shows(1, button('firstList', 'B'));
    await student.click(student.question(), button('firstList', 'B'));

    const beside = await editor.build('secondList', path.join(served, 'one', 'Second'));
    await student.toolbar('Arrow2');
    await student.shows(2, button('firstList', 'C'));
    await student.toolbar('Arrow1');
    await student.shows(1, button('firstList', 'B'));
    assert.equal(await student.visible(id('firstList', 'B') + '2div'), 'visible');
    assert.match(await student.finish(), new RegExp(A(4) + ' 66\\.67 %'));
    await student.close();

    // Every test built opens at its address; the first, built again, at
    // the one it had.
    const again = await editor.build('firstList', path.join(served, 'one', 'Test'));
    assert.equal(again.address, first.address);
    assert.equal(new Set([first.address, second.address, beside.address]).size, 3);
    for (const [address, test, object] of [[second.address, 'secondList', 'X'], [beside.address, 'secondList', 'X'],
      [first.address, 'firstList', 'A']]) {
      const other = await openAsStudent(b, address);
      students.push(other);
      await other.shows(0, button(test, object));
      await other.close();
    }
  } finally {
    for (const student of students) await student.test.context().close();
    await editor.close();
  }
});

// A rebuild onto the same start page that fails late, past a file-size
// limit as on a full disk, is reported, and the test built before stays as
// it was: every file with its bytes, nothing new beside it, and a student
// takes it at its address to the end without a script error.
scenario('a failed rebuild leaves the earlier test whole', async (b) => {
  const served = path.join(out, 'failed-rebuild');
  const editor = await fixture.serveTests(argument('writer'), served, { twoOfThree: percentTest('two of three', [['A'], ['B'], ['C']]) }, {});
  const button = (object) => '#' + editor.made.twoOfThree.ids[object] + '0div img';
  let student = null;
  try {
    const site = path.join(served, 'site');
    const first = await editor.build('twoOfThree', path.join(site, 'Test'));
    const before = filesUnder(site);
    const controlPage = path.join(site, 'Testres', 'control.htm');
    const failed = await editor.buildPast(Math.floor(fs.statSync(controlPage).size / 2), 'twoOfThree', path.join(site, 'Test'));
    assert.equal(failed.address, '', JSON.stringify(failed.said));
    assert.ok(failed.said.some((said) => said.includes(languageTexts[255]) && said.includes(controlPage)),
      JSON.stringify(failed.said));
    assert.deepEqual(filesUnder(site), before);

    student = await openAsStudent(b, first.address);
    for (const [q, name] of [[0, 'A'], [1, 'B'], [2, 'C']]) {
      if (q > 0) await student.toolbar('Arrow2');
      await student.shows(q, button(name));
      await student.click(student.question(), button(name));
    }
    assert.match(await student.finish(), new RegExp(A(4)));
    await student.close();
  } finally {
    if (student) await student.test.context().close();
    await editor.close();
  }
});

// ---------------------------------------------------------------------------

(async () => {
  const server = await startServer(out);
  const browser = await playwright.chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
  let failed = 0;
  for (const sc of scenariosOfThisRun(scenarios)) {
    const began = process.hrtime.bigint();
    try {
      await sc.fn(browser, server);
      console.log('ok     ' + sc.name + ' (' + (Number(process.hrtime.bigint() - began) / 1e9).toFixed(1) + ' s)');
    } catch (e) {
      failed++;
      console.log('FAILED ' + sc.name + '\n' + (e.stack || e).toString().split('\n').slice(0, 12).join('\n'));
    }
  }
  await browser.close();
  server.close();
  console.log(failed ? failed + ' scenario(s) failed' : 'all scenarios passed');
  console.log('screenshots: ' + ['question.png', 'feedback.png', 'results.png'].map((f) => path.join(out, f)).join(', '));
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

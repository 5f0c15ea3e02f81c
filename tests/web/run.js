// Takes built web tests from start to results in Debian's Chromium, driven by
// playwright-core, over a local HTTP server on 127.0.0.1. Every scenario
// checks that no page raised an error and that no file was missing.
//
// node run.js --writer <web_fixture_writer> --language <English.txt>
//   --cases <field marking table> --script <control.js> --program <folder
//   with the program's Buttons> --out <folder>
// Exits 77 (skipped) when Chromium or playwright-core is not installed.
'use strict';
const assert = require('assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { writeTest, readScripts } = require('./fixture');
const { startServer } = require('./server');

const SKIP = 77;
const CHROMIUM = process.env.MV_CHROMIUM || '/usr/bin/chromium';

function argument(name) {
  const i = process.argv.indexOf('--' + name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error('missing --' + name);
  return process.argv[i + 1];
}

let playwright;
try {
  playwright = require('playwright-core');
} catch (e) {
  console.log('SKIPPED: playwright-core is not installed in tests/web (run tools/setup.sh)');
  process.exit(SKIP);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log('SKIPPED: no Chromium at ' + CHROMIUM + ' (apt-get install chromium)');
  process.exit(SKIP);
}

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
const builtTexts = Object.assign({}, languageTexts);
languageTexts[344] = 'Read "this" \\ first, it\'s short';
languageTexts[345] = "Question's no.";
const A = (k) => languageTexts[329 + k];

const scriptsFolder = path.join(out, 'scripts');
fs.mkdirSync(scriptsFolder);
childProcess.execFileSync(argument('writer'), [scriptsFolder, argument('language'), '20020903',
  '344=' + languageTexts[344], '345=' + languageTexts[345]]);
const scripts = readScripts(scriptsFolder);
const N = (plain) => scripts.names[plain];

// ---------------------------------------------------------------------------
// Fixtures

const select = (id, marks, x, y, label) => ({ kind: 'select', id, marks, x, y, label });
const field = (id, type, answers, marks, x, y) => ({ kind: 'field', id, type, answers, marks, x, y });

const TEST_NAME = "Tom's \\ test";

const everyKind = {
  name: TEST_NAME, examiner: 'Ann <Examiner>', created: '3 September 2002', width: 640, height: 434,
  preTest: 1, marking: true, cheating: true, review: true, printing: true,
  questions: [
    { text: 'every kind', elements: [
      select('Sel', [1, 0], 20, 60, 'a select button'),
      { kind: 'tf', id: 'TF', marks: [1, 0, 0], x: 20, y: 110 },
      field('Txt', 3, ['Paris', 'paris '], [1, 0, 0], 20, 160),
      field('Dec', 4, ['1', ''], [1, 0, 0], 20, 200),
      field('Whole', 6, ['3', ''], [1, 0, 0], 20, 240),
      field('Range', 5, ['-empty45646-', '5'], [1, 0, 0], 20, 280),
      { kind: 'drag', id: 'Drag1', type: 8, marks: [0], home: [40, 340], size: [90, 30], label: 'Drag me',
        targets: [[1, 300, 250, 100, 60], [0, 450, 250, 100, 60]] },
      { kind: 'drag', id: 'Drag2', type: 10, marks: [0], home: [200, 340], size: [40, 40], pictures: true,
        targets: [[1, 300, 330, 100, 60]] },
    ] },
    { text: 'choose two', maxSelections: 2, elements: [
      select('B1', [1, 0], 20, 60, 'A'), select('B2', [1, 0], 20, 100, 'B'), select('B3', [1, 0], 20, 140, 'C')] },
    { text: 'tenths', showAll: 0, elements: [select('S1', [0.1, 0], 20, 60, '0.1'), select('S2', [0.2, 0], 20, 100, '0.2')],
      feedback: [{ name: 'fbSum', criterion: 2, match: 0.3 }] },
    { text: 'a wrong answer costs a mark', elements: [field('Neg', 3, ['yes', ''], [1, -1, 0], 20, 60)],
      feedback: [{ name: 'fbLow', criterion: 1 }] },
    { text: 'last', elements: [select('L', [1, 0], 20, 60)] },
  ],
};

const selects = (count, marks) => Array.from({ length: count }, (_, i) => select('S' + i, marks, 20, 50 + 40 * (i % 9)));
const percentTest = (name, questions) => ({ name, width: 640, height: 434, review: true, questions });
const fixtures = {
  everyKind,
  twoOfThree: percentTest('two of three', [0, 1, 2].map(() => ({ elements: selects(1, [1, 0]) }))),
  oneOfEight: percentTest('one of eight', [{ elements: selects(8, [1, 0]) }]),
  equalTotals: percentTest('equal totals', [{ elements: selects(1, [0, 0]) }]),
  randomOrder: { name: 'random', width: 640, height: 434, random: true,
    questions: [0, 1, 2, 3, 4].map((n) => ({ text: 'q' + n, elements: [] })) },
  fiveQuestions: { name: 'five', width: 640, height: 434, review: false,
    questions: [0, 1, 2, 3, 4].map((n) => ({ text: 'q' + n, elements: [select('X' + n, [1, 0], 20, 60)] })) },
};
for (const [name, test] of Object.entries(fixtures)) writeTest(path.join(out, name), test, scripts);

// A test built as the list inspector builds one: the export core and the
// page writer write every file from question files.
childProcess.execFileSync(argument('writer'), ['build', path.join(__dirname, 'fixtures', 'built'), path.join(out, 'built'),
  argument('language'), argument('program')]);
fixtures.built = { width: 640, height: 434, page: 'built/Testres/frame.htm', names: namesOfBuiltTest(path.join(out, 'built', 'Testres')) };

// The names a build gave the script's globals, read off its control page,
// where they stand in a fixed order.
function namesOfBuiltTest(folder) {
  const order = ['questionNum', 'questionPos', 'sliderMouseDown', 'qSliderMax', 'qElementsListG', 'qTypesListG',
    'qMarksListG', 'questionNumberListG', 'qMaxSelectionsG', 'userAnswersG', 'correctAnswersG', 'qfbackCriteriaG',
    'qshowAllfbs', 'qDetailsG', 'qOptionsG', 'aButtonsG', 'pLength', 'selectionsG', 'startDate', 'endDate',
    'examStatus', 'resultsText', 'loadingPage', 'glideTimer', 'orderDrawn'];
  const lines = fs.readFileSync(path.join(folder, 'control.htm'), 'latin1').split('\r');
  const globals = lines.slice(0, lines.findIndex((line) => line.startsWith('function ')));
  const given = globals.map((line) => /^var (c\d+) = /.exec(line)).filter((m) => m).map((m) => m[1]);
  assert.equal(given.length, order.length, 'the globals of the control page');
  const names = {};
  order.forEach((plain, i) => { names[plain] = given[i]; });
  return names;
}

// ---------------------------------------------------------------------------
// Browser

const FINISHED_AT = new Date('2002-09-03T14:05:00Z');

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
  const test = fixtures[name];
  const N = (plain) => (test.names || scripts.names)[plain];
  const { page, errors, dialogs } = await sharedPage(browser);
  errors.length = 0;
  dialogs.length = 0;
  shared.answers.length = 0;
  page.answers = shared.answers;
  await page.setViewportSize({ width: test.width, height: test.height + 30 });
  server.missing.length = 0;
  await page.goto(server.url + '/' + (test.page || name + '/frame.htm'));
  const t = {
    page, test, errors, dialogs,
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
  const q = t.question();
  await t.click(q, '#Sel0div img');
  assert.equal(await t.visible('Sel2div'), 'visible');
  await t.click(q, '#TF0div img >> nth=0');
  assert.deepEqual([await t.visible('TF3div'), await t.visible('TF4div')], ['visible', 'hidden']);
  await t.click(q, '#TF0div img >> nth=1');
  assert.deepEqual([await t.visible('TF3div'), await t.visible('TF4div')], ['hidden', 'visible']);
  await t.next();
  assert.deepEqual((await t.get('userAnswersG'))[0].slice(0, 2), [1, 2]);
  await t.toolbar('Arrow1');
  await t.loaded();
  assert.deepEqual([await t.visible('Sel2div'), await t.visible('TF3div'), await t.visible('TF4div')],
    ['visible', 'hidden', 'visible']);
  // Pressing the chosen half again takes the choice back.
  await t.click(t.question(), '#TF4div img');
  assert.deepEqual([await t.visible('TF3div'), await t.visible('TF4div')], ['hidden', 'hidden']);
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

for (const [name, choose, shown] of [['twoOfThree', 2, '66.67'], ['oneOfEight', 1, '12.5'], ['equalTotals', 1, '0']]) {
  scenario('the percentage of ' + name + ' is ' + shown, async (b, s) => {
    const t = await openTest(b, s, name);
    let chosen = 0;
    for (let q = 0; q < t.test.questions.length && chosen < choose; q++) {
      if (q > 0) await t.next();
      for (const e of t.test.questions[q].elements) {
        if (chosen++ < choose) await t.click(t.question(), '#' + e.id + '0div img');
      }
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
  for (const id of ['B1', 'B2', 'B3']) await t.click(t.question(), '#' + id + '0div img');
  assert.deepEqual([await t.visible('B12div'), await t.visible('B22div'), await t.visible('B32div')],
    ['hidden', 'visible', 'visible']);
  assert.deepEqual(await t.get('selectionsG'), ['B2', 'B3']);
  await t.close();
});

scenario('a press while the next page loads is ignored', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.next();
  await t.click(t.question(), '#B10div img');
  await t.toolbar('Arrow1');
  await t.loaded();
  const release = s.hold('/everyKind/q1.htm');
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
  assert.equal(await t.visible('B12div'), 'visible');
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

scenario('marks are counted in hundredths: 0.1 + 0.2 opens the box for 0.3', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.next();
  await t.next();
  await t.click(t.question(), '#S10div img');
  await t.click(t.question(), '#S20div img');
  await t.toolbar('Mark');
  assert.equal(await t.visible('fbSumdiv'), 'visible');
  await t.close();
});

scenario('a wrong answer scores the same on the Mark button as on the results', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  for (let i = 0; i < 3; i++) await t.next();
  await t.question().locator('#Neg').fill('no');
  await t.toolbar('Mark');
  assert.equal(await t.visible('Negcross'), 'visible');
  assert.equal(await t.visible('fbLowdiv'), 'visible');
  await t.close();
});

scenario('random order holds also for a test without pre-test pages', async (b, s) => {
  const t = await openTest(b, s, 'randomOrder');
  assert.deepEqual(await t.get('questionNumberListG'), [1, 2, 3, 4, 0]);
  assert.equal(await t.shownPage(), 'q1.htm');
  await t.close();
});

// Drops an item by the mouse: pressed at the given point of the item, moved
// to the centre of a target and let go.
async function dropOn(t, selector, target, offset) {
  const box = await t.question().locator(selector).boundingBox();
  const x = offset ? box.x + offset[0] : box.x + box.width / 2;
  const y = offset ? box.y + offset[1] : box.y + box.height / 2;
  await t.page.mouse.move(x, y);
  await t.page.mouse.down();
  await t.page.mouse.move(target[1] + target[3] / 2, target[2] + target[4] / 2, { steps: 5 });
  await t.page.mouse.up();
}

const itemAt = (t, id) => t.question().evaluate((i) => {
  const s = document.getElementById(i).style;
  return [s.left, s.top];
}, id);

scenario('a drag item drawn as a button is picked up by its caption and glides onto its target', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  const target = everyKind.questions[0].elements[6].targets[0];
  await dropOn(t, '#Drag10div font', target);
  assert.equal((await t.get('userAnswersG'))[0][6], 0);
  await t.question().waitForFunction(() => document.getElementById('Drag10div').style.left === '305px');
  assert.deepEqual(await itemAt(t, 'Drag10div'), ['305px', '265px']);
  // A picture item takes its two further layers along.
  await dropOn(t, '#Drag20div img', everyKind.questions[0].elements[7].targets[0]);
  await t.question().waitForFunction(() => document.getElementById('Drag20div').style.left === '330px');
  assert.deepEqual(await itemAt(t, 'Drag21div'), ['330px', '340px']);
  assert.deepEqual(await itemAt(t, 'Drag22div'), ['330px', '340px']);
  // Marked: the item on its best target shows the tick at its corner.
  await t.toolbar('Mark');
  assert.equal(await t.visible('Drag1tick'), 'visible');
  await t.close();
});

scenario('a second drop during a glide first finishes the glide under way', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  // Both drops in one turn of the script, so the first glide is surely
  // still under way when the second starts.
  await t.question().evaluate(([dragfinish]) => {
    const one = document.getElementById('Drag10div');
    one.style.left = '320px';
    one.style.top = '260px';
    parent.control[dragfinish](one);
    const two = document.getElementById('Drag20div');
    two.style.left = '310px';
    two.style.top = '340px';
    parent.control[dragfinish](two);
  }, [N('dragfinish')]);
  assert.deepEqual(await itemAt(t, 'Drag10div'), ['305px', '265px']);
  await t.question().waitForFunction(() => document.getElementById('Drag20div').style.left === '330px');
  assert.deepEqual(await itemAt(t, 'Drag10div'), ['305px', '265px']);
  await t.close();
});

scenario('decimal and whole-number fields are marked as the editor marks them', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.question().locator('#Dec').fill('1.0000000000001');
  await t.question().locator('#Whole').fill('3.7');
  await t.question().locator('#Txt').fill('  PARIS  ');
  await t.toolbar('Mark');
  assert.deepEqual([await t.visible('Dectick'), await t.visible('Wholecross'), await t.visible('Txttick')],
    ['visible', 'visible', 'visible']);
  assert.equal((await t.get('userAnswersG'))[0][2], 'PARIS');
  await t.close();
});

scenario('the cheat view shows the accepted answers and nothing for an unset one', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.question().locator('#Dec').fill('7');
  await t.press(t.control(), '#Cheatdiv0 img');
  const q = t.question();
  assert.deepEqual([await q.locator('#Txt').inputValue(), await q.locator('#Dec').inputValue(),
    await q.locator('#Range').inputValue()], ['Paris', '1', '']);
  assert.equal(await t.visible('Sel2div'), 'visible');
  assert.deepEqual(await itemAt(t, 'Drag10div'), ['305px', '265px']);
  await t.page.mouse.up();
  assert.deepEqual([await q.locator('#Txt').inputValue(), await q.locator('#Dec').inputValue()], ['', '7']);
  assert.equal(await t.visible('Sel2div'), 'hidden');
  assert.deepEqual(await itemAt(t, 'Drag10div'), ['40px', '340px']);
  await t.close();
});

scenario('a question page and the results page as Chromium shows them', async (b, s) => {
  const t = await openTest(b, s, 'everyKind');
  await t.start();
  await t.click(t.question(), '#Sel0div img');
  await t.question().locator('#Txt').fill('Paris');
  await dropOn(t, '#Drag10div font', everyKind.questions[0].elements[6].targets[0]);
  await t.question().waitForFunction(() => document.getElementById('Drag10div').style.left === '305px');
  await t.toolbar('Mark');
  await t.page.screenshot({ path: path.join(out, 'question.png') });
  await t.finish();
  await t.page.screenshot({ path: path.join(out, 'results.png') });
  await t.close();
});

scenario('a test written by the page writer runs from start to results', async (b, s) => {
  const t = await openTest(b, s, 'built');
  const B = (k) => builtTexts[329 + k];
  const name = "Tom's \\ test";
  const q = () => t.question();
  assert.equal(await t.title(), name + ': (' + B(15) + ')');
  assert.equal(await t.visible('StartTestdiv0'), 'visible');
  await t.start();
  assert.equal(await t.title(), name + ': ' + B(16) + ' 1');
  for (const button of ['Finish', 'Mark', 'Cheat']) assert.equal(await t.controlVisible(button + 'div3'), 'hidden');
  const sel = 'Button20021203101010000001', tf = 'Button20021203101010000002';
  await t.click(q(), '#' + sel + '0div img');
  assert.equal(await t.visible(sel + '2div'), 'visible');
  // The true/false button: its left half is true, its right half false.
  const box = await q().locator('#' + tf + '0div img').boundingBox();
  await t.page.mouse.click(box.x + 10, box.y + 10);
  assert.deepEqual([await t.visible(tf + '3div'), await t.visible(tf + '4div')], ['visible', 'hidden']);
  await t.page.mouse.click(box.x + 70, box.y + 10);
  assert.deepEqual([await t.visible(tf + '3div'), await t.visible(tf + '4div')], ['hidden', 'visible']);
  await q().locator('#Field20021203101010000003').fill('  PARIS ');
  await q().locator('#Field20021203101010000004').fill('1.0000000000001');
  // The item is a button whose caption fills it: pressed on the caption.
  await dropOn(t, '#Drag200212031010100000050div font', [1, 300, 250, 100, 60]);
  await q().waitForFunction(() => document.getElementById('Drag200212031010100000050div').style.left === '305px');
  await t.toolbar('Mark');
  for (const id of [sel, 'Field20021203101010000003', 'Field20021203101010000004', 'Drag20021203101010000005'])
    assert.equal(await t.visible(id + 'tick'), 'visible', id);
  assert.equal(await t.visible(tf + 'cross'), 'visible');
  await t.page.screenshot({ path: path.join(out, 'built-question.png') });
  await t.next();
  for (const k of [1, 2, 3]) await t.click(q(), '#Button2002120310101010000' + k + '0div img');
  assert.deepEqual(await t.get('selectionsG'), ['Button20021203101010100002', 'Button20021203101010100003']);
  assert.equal(await t.visible('Button20021203101010100001' + '2div'), 'hidden');
  await t.finish();
  assert.deepEqual(t.dialogs, [B(0) + '\n' + B(1) + '\n' + B(2)]);
  assert.equal(await q().locator('h2').innerText(), name);
  const text = await t.results();
  // 4 of 5 on the first question, 2 of 3 on the second.
  assert.ok(text.includes(B(13) + ' 6 ' + B(14) + ' 8'), text);
  assert.ok(text.includes(B(4) + ' 75 %'), text);
  assert.ok(text.includes(B(6) + ' 2:05 pm, Tuesday 3 September, 2002'), text);
  await t.page.screenshot({ path: path.join(out, 'built-results.png') });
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
  await page.goto('file://' + path.join(out, 'built', 'Test.htm'));
  let popups = 0;
  const counted = () => { popups++; };
  page.context().on('page', counted);
  await page.locator('input[name="ClickHere"]').click();
  assert.deepEqual(dialogs, [builtTexts[258]]);
  await page.goto(s.url + '/built/Test.htm');
  const [popup] = await Promise.all([page.waitForEvent('popup'), page.locator('input[name="ClickHere"]').click()]);
  await popup.waitForLoadState();
  assert.equal(new URL(popup.url()).pathname, '/built/Testres/frame.htm');
  await popup.close();
  page.context().off('page', counted);
  assert.equal(popups, 1);
  assert.deepEqual(dialogs, [builtTexts[258]]);
  assert.deepEqual({ errors, missing: s.missing }, { errors: [], missing: [] });
});

// The field table the editor's unit test reads, marked by the control
// script's own rule in the browser.
scenario('the field marking table', async (b) => {
  const page = await b.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setContent('<html><body></body></html>');
  await page.addScriptTag({ content: fs.readFileSync(argument('script'), 'latin1') });
  const rows = fs.readFileSync(argument('cases'), 'latin1').split('\n').filter((l) => l && l[0] !== '#')
    .map((l) => l.split('\t'));
  assert.ok(rows.length > 30);
  const results = await page.evaluate((table) => table.map(([what, mode, range, slots, typed]) => {
    const type = mode === 'text' ? 3 : (mode === 'decimal' ? (range === '1' ? 5 : 4) : (range === '1' ? 7 : 6));
    const answer = typed.replace(/\s+/g, ' ').replace(/^ /, '').replace(/ $/, '');
    // A field's accepted answers as the page writer gives them: the
    // empty-value mark stands as the empty text.
    const accepted = slots === '' ? [] : slots.split('|').map((x) => (x === '-empty45646-' ? '' : x));
    return answer !== '' && fieldMatches(type, answer, accepted) ? '1' : '0';
  }), rows);
  const wrong = rows.filter((r, i) => results[i] !== r[5]).map((r) => r[0]);
  assert.deepEqual(wrong, []);
  assert.deepEqual(errors, []);
  await page.close();
});

// ---------------------------------------------------------------------------

(async () => {
  const server = await startServer(out);
  const browser = await playwright.chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
  const only = process.env.MV_WEB_ONLY;
  let failed = 0;
  for (const sc of scenarios) {
    if (only && !sc.name.includes(only)) continue;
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
  console.log('screenshots: ' + ['question.png', 'results.png', 'built-question.png', 'built-results.png'].map((f) => path.join(out, f)).join(', '));
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

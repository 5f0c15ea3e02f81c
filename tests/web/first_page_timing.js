// How long the first question page of a built web test takes to appear in
// Chromium, served by the editor's own preview server, beside loading the
// test's blank.htm alone in the same run. Run by hand, never by CTest: it
// times, and judges nothing.
//
// The test has ten rich questions (texts, shapes, pictures, answer
// buttons, fields, drag items and twenty feedback boxes each, every box a
// frame of its own), written by the export core and the page writer through
// web_fixture_writer's build mode. Each run loads blank.htm alone, then the
// test up to its first question page, each in a new browser context (a new
// session: nothing in the browser's cache), and then the test once more in
// the same session; the medians are printed with the ratio of the first two.
//
// node tests/web/first_page_timing.js --writer build/tests/web/web_fixture_writer
//   --serve build/bench/preview_serve --language data/EdLang/English.txt
//   --program data/ --out /tmp/first-page-timing [--runs 9]
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const CHROMIUM = process.env.MV_CHROMIUM || '/usr/bin/chromium';

function argument(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i < 0 || i + 1 >= process.argv.length) {
    if (fallback !== undefined) return fallback;
    throw new Error('missing --' + name);
  }
  return process.argv[i + 1];
}

let playwright;
try {
  playwright = require('playwright-core');
} catch (e) {
  console.log('playwright-core is not installed in tests/web (run tools/setup.sh)');
  process.exit(2);
}

// ---------------------------------------------------------------------------
// The test

const QUESTIONS = 10;
const FEEDBACK_BOXES = 20;

const element = (tag, value) => '<' + tag + '>' + value + '</' + tag + '>';
const id = (kind, q, i) => kind + '2002120310' + String(q).padStart(4, '0') + String(i).padStart(6, '0');

function question(q, media, buttons) {
  let blocks = '';
  for (let i = 0; i < 8; i++) {
    blocks += element('mvText', element('TextLayer', i % 10) + element('textLeft', 10 + 60 * i) +
      element('textTop', 10) + element('textWidth', 200) + element('textHeight', 30) +
      element('mvFontName', 'Arial') + element('mvFontSize', 12) + element('mvFontColour', 'clBlack') +
      element('mvString', 'Question ' + (q + 1) + ', line ' + (i + 1)) + element('feedback', '0'));
    blocks += element('mvShape', element('ShapeLayer', 5) + element('ShapeLeft', 20 * i) + element('ShapeTop', 40) +
      element('ShapeWidth', 18) + element('ShapeHeight', 10) + element('ShapePenWidth', 1) +
      element('ShapeColor', 'clYellow') + element('feedback', '0'));
  }
  for (let i = 0; i < 10; i++) {
    blocks += element('mvPicture', element('id', id('Picture', q, i)) + element('PictureLayer', 6) +
      element('PictureLeft', 10 + 60 * i) + element('PictureTop', 60) + element('PictureWidth', 50) +
      element('PictureHeight', 50) + element('feedback', '0') +
      element('picFilePathAbs', media + 'q' + q + 'pic' + i + '.gif') +
      element('picOverFilePathAbs', media + 'q' + q + 'over' + i + '.gif') + element('picDownFilePathAbs', '0') +
      element('picAudioAbs', '0'));
  }
  for (let i = 0; i < 6; i++) {
    const images = i % 2 ? ['tf1', 'tf2', 'tf3', 'tf4', 'tf5', 'tf6', 'tf7'] : ['s1', 's2', 's3'];
    blocks += element('mvButton', element('id', id('Button', q, i)) + element('ButtonName', 'B' + i) +
      element('buttonType', i % 2) + element('buttonLeft', 20 + 100 * i) + element('buttonTop', 130) +
      element('buttonWidth', i % 2 ? 81 : 80) + element('buttonHeight', 20) +
      images.map((image) => element(image, buttons + image + '.gif')).join('') +
      element('buttonMarkIfSelected', 1) + element('buttonMarkIfNotSelected', 0) +
      element('buttonMarkIfTrueSelected', 1) + element('buttonMarkIfFalseSelected', 0) +
      element('buttonMarkIfNoTFSelection', 0));
  }
  for (let i = 0; i < 4; i++) {
    blocks += element('mvField', element('id', id('Field', q, i)) + element('FieldLeft', 20 + 150 * i) +
      element('FieldTop', 170) + element('FieldWidth', 140) + element('FieldHeight', 20) +
      element('editRestriction', 0) + element('useRange', 0) + element('FieldAnswer1', 'Paris') +
      element('FieldAnswer2', '-empty45646-') + element('FieldMarkIfCorrect', 1) +
      element('FieldMarkIfIncorrect', 0) + element('FieldMarkIfNotSelected', 0));
    blocks += element('mvDrag', element('id', id('Drag', q, i)) + element('DragName', 'Drag ' + i) +
      element('DragLeft', 20 + 120 * i) + element('DragTop', 300) + element('DragWidth', 90) +
      element('DragHeight', 30) + element('dragFilePathAbs', '0') + element('dragOverFilePathAbs', '0') +
      element('dragDownFilePathAbs', '0') + element('DragMarkIfNotSelected', 0) + element('dragCanIntersect', 0) +
      element('targets', ' 0,Top,1.00,300,250,100,60;'));
  }
  for (let i = 0; i < FEEDBACK_BOXES; i++) {
    blocks += element('mvFeedback', element('id', id('Feedback', q, i)) + element('FeedbackLeft', 10 + 25 * i) +
      element('FeedbackTop', 220) + element('FeedbackWidth', 150) + element('FeedbackHeight', 60) +
      element('FeedbackColor', 'clWhite') + element('FeedbackStyle', i % 3) + element('FeedbackAudioAbs', '0') +
      element('FeedbackCriteria', 0) + element('FeedbackScoreMin', 0) + element('FeedbackScoreMax', 1) +
      element('FeedbackScoreMatch', 0));
  }
  return '<mvQuestion>' + element('qSettings', element('version', 1) + element('windowSize', 0) +
    element('bgColour', 'clWhite') + element('questionAudioAbs', '0') + element('ShowAllFeedbackMatches', 0) +
    element('numSelections', 0)) + element('mvBackground', element('bgFilePathAbs', '0')) + blocks + '</mvQuestion>';
}

const program = path.resolve(argument('program')) + '/';
const out = path.resolve(argument('out'));
const runs = Number(argument('runs', '9'));
fs.rmSync(out, { recursive: true, force: true });
const fixture = path.join(out, 'fixture');
const media = path.join(out, 'media') + '/';
fs.mkdirSync(fixture, { recursive: true });
fs.mkdirSync(media, { recursive: true });
// Every picture a file of its own, as a teacher's pictures are.
const gifs = ['owl.gif', 'Help0.gif', 'Help1.gif', 'Arrow10.gif', 'Cheat0.gif', 'Mark0.gif'];
for (let q = 0; q < QUESTIONS; q++) {
  for (let i = 0; i < 10; i++) {
    fs.copyFileSync(path.join(program, 'Buttons', gifs[i % gifs.length]), media + 'q' + q + 'pic' + i + '.gif');
    fs.copyFileSync(path.join(program, 'Buttons', gifs[(i + 1) % gifs.length]), media + 'q' + q + 'over' + i + '.gif');
  }
  fs.writeFileSync(path.join(fixture, 'q' + q + '.txt'), question(q, media, program + 'Buttons/'), 'latin1');
}
fs.writeFileSync(path.join(fixture, 'name.txt'), 'Timing');
fs.writeFileSync(path.join(fixture, 'list.txt'), '<ShowFeedback>1</ShowFeedback><allowMarking>1</allowMarking>' +
  '<allowCheating>1</allowCheating><allowPrinting>1</allowPrinting><PresentInRandomOrder>0</PresentInRandomOrder>');
childProcess.execFileSync(argument('writer'), ['build', fixture, path.join(out, 'built'), argument('language'), program]);

// ---------------------------------------------------------------------------
// Serving and timing

function startServer() {
  const server = childProcess.spawn(argument('serve'), [path.join(out, 'built', 'Test.htm'), 'Testres'],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const end = text.indexOf('\n');
      if (end >= 0) resolve({ process: server, start: text.slice(0, end).trim() });
    });
    server.on('exit', (code) => reject(new Error('the preview server ended: ' + code)));
  });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Milliseconds from asking for the page to its load event (and, when given,
// until loaded() holds), and the number of requests that reached the server.
async function timed(page, url, loaded) {
  // Only what reached the server counts, not what the browser's cache
  // answered.
  const network = await page.context().newCDPSession(page);
  await network.send('Network.enable');
  let requests = 0;
  const fromCache = new Set();
  network.on('Network.requestServedFromCache', (event) => fromCache.add(event.requestId));
  network.on('Network.responseReceived', (event) => {
    const cached = event.response.fromDiskCache || event.response.fromPrefetchCache || fromCache.has(event.requestId);
    if (!cached) requests++;
  });
  const started = process.hrtime.bigint();
  await page.goto(url, { waitUntil: 'load' });
  if (loaded) await page.waitForFunction(loaded, null, { polling: 5, timeout: 60000 });
  const elapsed = Number(process.hrtime.bigint() - started) / 1e6;
  await network.detach();
  return { elapsed, requests };
}

// The same in a new browser context, whose cache is empty.
async function timedFresh(browser, url, loaded) {
  const context = await browser.newContext();
  const result = await timed(await context.newPage(), url, loaded);
  await context.close();
  return result;
}

// The question frame shows q0.htm, loaded with all its frames and pictures.
function firstQuestionShown() {
  try {
    const question = window.frames.question;
    return /\/q0\.htm$/.test(question.location.pathname) && question.document.readyState === 'complete';
  } catch (e) {
    return false;
  }
}

(async () => {
  const server = await startServer();
  const resources = server.start.replace(/\/[^/]*$/, '/Testres/');
  const browser = await playwright.chromium.launch({ executablePath: CHROMIUM });
  try {
    // One of each first, not counted: the browser and the server warm up.
    await timedFresh(browser, resources + 'blank.htm');
    await timedFresh(browser, resources + 'frame.htm', firstQuestionShown);
    const blank = [], first = [], again = [], ratios = [];
    for (let run = 0; run < runs; run++) {
      const b = await timedFresh(browser, resources + 'blank.htm');
      // The test opened in a new session, then once more in the same one.
      const context = await browser.newContext();
      const page = await context.newPage();
      const f = await timed(page, resources + 'frame.htm', firstQuestionShown);
      await page.goto('about:blank');
      const a = await timed(page, resources + 'frame.htm', firstQuestionShown);
      await context.close();
      blank.push(b.elapsed);
      first.push(f.elapsed);
      again.push(a.elapsed);
      ratios.push(f.elapsed / b.elapsed);
      console.log('run ' + (run + 1) + ': blank.htm ' + b.elapsed.toFixed(1) + ' ms, first question page ' +
        f.elapsed.toFixed(1) + ' ms (' + f.requests + ' requests), ' + (f.elapsed / b.elapsed).toFixed(2) +
        ' times; opened again in the same session ' + a.elapsed.toFixed(1) + ' ms (' + a.requests + ' requests)');
    }
    console.log('median: blank.htm ' + median(blank).toFixed(1) + ' ms, first question page ' +
      median(first).toFixed(1) + ' ms, ' + median(ratios).toFixed(2) + ' times blank.htm; opened again ' +
      median(again).toFixed(1) + ' ms');
  } finally {
    await browser.close();
    server.process.stdin.end();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

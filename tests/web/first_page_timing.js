// How long the first question page of a built web test takes to appear in
// Chromium, served by the editor's own preview server, beside loading the
// test's blank.htm alone in the same run. Run by hand, never by CTest: it
// times, and judges nothing.
//
// The test has ten rich questions (texts, answer buttons, fields, drag items
// with pictures, and twenty feedback boxes each, every box a frame of its
// own), made by web_fixture_writer as an author makes them and written by
// the page writer. Each run loads blank.htm alone, then the test up to its
// first question page, each in a new browser context (a new session:
// nothing in the browser's cache), and then the test once more in the same
// session; the medians are printed with the ratio of the first two.
//
// Beside them it times, also in a new context, a page of nothing but as many
// frames of blank.htm as the first question page has: what Chromium itself
// needs for those frames, served the same way. The question page cannot
// appear sooner than that, whatever the server does.
//
// node tests/web/first_page_timing.js --writer build/bin/web_fixture_writer
//   --serve build/bench/preview_serve --out /tmp/first-page-timing [--runs 9]
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const fixture = require('./fixture');

const { CHROMIUM, argument, browserDriver } = require('./harness');

// Not a test: without the browser it ends with 2.
const playwright = browserDriver(2);

// ---------------------------------------------------------------------------
// The test

const QUESTIONS = 10;
const FEEDBACK_BOXES = 20;
const target = (x) => [['Here', 1, x, 380, 60, 40]];

function richQuestion(q) {
  const objects = [fixture.text('Question ' + (q + 1), 10, 10, { mvFontSize: 14, mvBold: 1, mvFontName: 'Arial' })];
  for (let i = 0; i < 7; i++) objects.push(fixture.text('Line ' + (i + 1) + ' of question ' + (q + 1), 10, 40 + 20 * i));
  for (let i = 0; i < 3; i++) {
    objects.push(fixture.select('S' + i, [1, 0], 420, 40 + 30 * i));
    objects.push(fixture.trueFalse('T' + i, [1, 0, 0], 520, 40 + 30 * i));
  }
  for (let i = 0; i < 4; i++) objects.push(fixture.field('F' + i, 0, ['Paris'], [1, 0, 0], 20 + 150 * i, 200));
  for (let i = 0; i < 2; i++) objects.push(fixture.dragButton('D' + i, 0, 20 + 100 * i, 240, [90, 30], target(300)));
  for (let i = 0; i < 4; i++) {
    const shade = 40 * i + 20 * (q % 3);
    objects.push(fixture.dragPicture('Q' + q + 'P' + i, 0, 240 + 60 * i, 240, [40, 40],
      { picture: [shade, 120, 200], over: [200, shade, 120], down: [120, 200, shade] }, target(400)));
  }
  for (let i = 0; i < FEEDBACK_BOXES; i++) {
    objects.push(fixture.feedback('Box' + i, 5, {}, [10 + 25 * i, 290, 150, 60], 'Feedback ' + (i + 1)));
  }
  return fixture.question(objects);
}

const out = path.resolve(argument('out'));
const runs = Number(argument('runs', '9'));
// The writer is a window program; it makes the questions off the screen.
if (!process.env.QT_QPA_PLATFORM) process.env.QT_QPA_PLATFORM = 'offscreen';
fixture.makeTests(argument('writer'), out, {
  timing: { name: 'Timing', options: { ShowFeedback: true, allowMarking: true, allowCheating: true },
    pages: Array.from({ length: QUESTIONS }, (_, q) => richQuestion(q)) },
}, {});

// The reference page of bare frames, beside the test's own pages. It is not
// a page of the test: the writer never makes it.
const resourceFolder = path.join(out, 'timing', 'Testres');
const frameCount = (fs.readFileSync(path.join(resourceFolder, 'q0.htm'), 'latin1').match(/<iframe\b/gi) || []).length;
fs.writeFileSync(path.join(resourceFolder, 'bare-frames.htm'), '<html><body>' +
  '<iframe src="blank.htm" width="150" height="60" frameborder="no"></iframe>'.repeat(frameCount) + '</body></html>');

// ---------------------------------------------------------------------------
// Serving and timing

function startServer() {
  const server = childProcess.spawn(argument('serve'), [path.join(out, 'timing', 'Test.htm'), 'Testres'],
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
    await timedFresh(browser, resources + 'bare-frames.htm');
    await timedFresh(browser, resources + 'frame.htm', firstQuestionShown);
    const blank = [], first = [], again = [], ratios = [], frames = [], frameRatios = [];
    for (let run = 0; run < runs; run++) {
      const b = await timedFresh(browser, resources + 'blank.htm');
      const bare = await timedFresh(browser, resources + 'bare-frames.htm');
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
      frames.push(bare.elapsed);
      frameRatios.push(bare.elapsed / b.elapsed);
      console.log('run ' + (run + 1) + ': blank.htm ' + b.elapsed.toFixed(1) + ' ms, first question page ' +
        f.elapsed.toFixed(1) + ' ms (' + f.requests + ' requests), ' + (f.elapsed / b.elapsed).toFixed(2) +
        ' times; opened again in the same session ' + a.elapsed.toFixed(1) + ' ms (' + a.requests + ' requests); ' +
        frameCount + ' bare frames ' + bare.elapsed.toFixed(1) + ' ms, ' + (bare.elapsed / b.elapsed).toFixed(2) + ' times');
    }
    console.log('median: blank.htm ' + median(blank).toFixed(1) + ' ms, first question page ' +
      median(first).toFixed(1) + ' ms, ' + median(ratios).toFixed(2) + ' times blank.htm; opened again ' +
      median(again).toFixed(1) + ' ms; ' + frameCount + ' bare frames ' + median(frames).toFixed(1) + ' ms, ' +
      median(frameRatios).toFixed(2) + ' times blank.htm');
  } finally {
    await browser.close();
    server.process.stdin.end();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

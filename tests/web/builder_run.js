// Takes the web test of a template builder set in Debian's Chromium, driven
// by playwright-core over a local HTTP server on 127.0.0.1: the set is typed
// into the builder and built by its own Create Web Pages command
// (web_set_writer), then taken from its start page to its results with
// known answers. Checks that no page raised an error and no file was
// missing, that the bank of the same set reads back, and how the style's
// pages lie out: the test's name at several lengths in its own box above the
// Start button, each answer's text level with its button or field.
//
// node builder_run.js --writer <web_set_writer> --language <English (UK).txt>
//   --out <folder>
// Exits 77 (skipped) when Chromium or playwright-core is not installed, and
// fails then under CI.
'use strict';
const assert = require('assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { startServer } = require('./server');
const { startServing, openAsStudent, filesUnder } = require('./served');

const { CHROMIUM, SKIP, argument, browserDriver, scenariosOfThisRun } = require('./harness');
const playwright = browserDriver(SKIP);

const out = path.resolve(argument('out'));
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// The builder's texts as it hands them to the build.
const texts = {};
for (const line of fs.readFileSync(argument('language'), 'utf8').split(/\r?\n/)) {
  const m = /^(\d{4}) (.*)$/.exec(line);
  if (m) texts[Number(m[1])] = m[2];
}
// The 17 texts of the test pages.
const A = (k) => texts[70 + k];

const folder = path.join(out, 'builder');
try {
  childProcess.execFileSync(argument('writer'), [folder], { stdio: 'pipe' });
} catch (e) {
  process.stderr.write(e.stderr || '');
  throw e;
}
const made = JSON.parse(fs.readFileSync(path.join(folder, 'made.json'), 'utf8'));

const scenarios = [];
const scenario = (name, fn) => scenarios.push({ name, fn });

scenario('the bank of the same set reads back with its three questions and its pre-test page', async () => {
  assert.deepEqual(made.bank, { titles: ['Which of these is a mammal?', 'True or false?', 'What is the capital of Italy?'],
    testName: 'Builder quiz', preTestPages: 1 });
  // The builder asked to open the test, and found no player for the bank.
  assert.deepEqual(made.said.filter((s) => s.startsWith('message: ')), ['message: ' + texts[35]]);
  assert.equal(made.said.filter((s) => s.startsWith('yesno: ' + texts[45])).length, 1);
});

// The first test built, or one built again under another name.
async function openTest(browser, server, build = { folder: '', names: made.names }) {
  const N = (plain) => build.names[plain];
  const context = await browser.newContext({ timezoneId: 'UTC' });
  const page = await context.newPage();
  const errors = [];
  const dialogs = [];
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push('console: ' + m.text()); });
  page.on('dialog', async (d) => {
    dialogs.push(d.message());
    await d.accept();
  });
  await page.clock.setFixedTime(new Date('2002-09-03T14:05:00Z'));
  // The style's pages are 800 x 563 (window size 1).
  await page.setViewportSize({ width: 800, height: 563 });
  server.missing.length = 0;
  await page.goto(server.url + '/builder/' + (build.folder ? build.folder + '/' : '') + 'Testres/frame.htm');
  const control = () => page.frame({ name: 'control' });
  const question = () => page.frame({ name: 'question' });
  const t = {
    page, errors, dialogs, control, question,
    get: (plain) => control().evaluate((n) => window[n], N(plain)),
    title: () => page.evaluate(() => document.title),
    visible: (id) => question().evaluate((i) => {
      const e = document.getElementById(i);
      return e ? e.style.visibility : 'missing';
    }, id),
    loaded: () => control().waitForFunction((n) => window[n] === '' && parent.question.document.readyState === 'complete',
      N('loadingPage')),
    shownPage: () => question().evaluate(() => location.pathname.replace(/.*\//, '')),
    async click(frame, selector, dx) {
      const box = await frame.locator(selector).first().boundingBox();
      assert.ok(box, 'no box for ' + selector);
      const x = dx === undefined ? box.x + box.width / 2 : (dx >= 0 ? box.x + dx : box.x + box.width + dx);
      await page.mouse.click(x, box.y + box.height / 2);
    },
    // The id of a named object of the question page q (0 from the first).
    id: (q, name) => {
      const id = made.pages[q][name];
      assert.ok(id, 'no object ' + name + ' on page ' + q);
      return id;
    },
    toolbar: (button) => t.click(control(), '#' + button + 'div0 img'),
    async next() {
      await t.toolbar('Arrow2');
      await t.loaded();
    },
    async close() {
      assert.deepEqual({ errors, missing: server.missing }, { errors: [], missing: [] }, 'no page error, no missing file');
      await context.close();
    },
  };
  await t.loaded();
  return t;
}

scenario('the built test is taken with known answers and scores what they call for', async (browser, server) => {
  const t = await openTest(browser, server);
  // The style's pre-test page shows the set's name and examiner.
  assert.equal(await t.title(), 'Builder quiz: (' + A(15) + ')');
  const preTest = await t.question().evaluate(() => document.body.innerText);
  assert.ok(preTest.includes('Builder quiz') && preTest.includes('Ms Reed'), preTest);
  await t.click(t.question(), '#StartTestdiv0 img');
  await t.loaded();
  assert.equal(await t.title(), 'Builder quiz: ' + A(16) + ' 1');
  assert.equal(await t.shownPage(), 'q0.htm');

  // 1: the right choice, the second of three.
  const words = await t.question().evaluate(() => document.body.innerText);
  for (const w of ['Which of these is a mammal?', 'Shark', 'Whale', 'Trout']) assert.ok(words.includes(w), w);
  await t.click(t.question(), '#' + t.id(0, 'Button 2') + '0div img');
  assert.equal(await t.visible(t.id(0, 'Button 2') + '2div'), 'visible');
  // A set's test has no Mark button: its marks show on the results.
  assert.equal(await t.control().locator('#Markdiv0').count(), 0);
  await t.page.screenshot({ path: path.join(out, 'builder_question.png') });

  // 2: the first statement true (right), the second true too (wrong).
  await t.next();
  assert.equal(await t.shownPage(), 'q1.htm');
  await t.click(t.question(), '#' + t.id(1, 'Button 1') + '0div img', 10);
  await t.click(t.question(), '#' + t.id(1, 'Button 2') + '0div img', 10);
  assert.equal(await t.visible(t.id(1, 'Button 1') + '3div'), 'visible');
  assert.equal(await t.visible(t.id(1, 'Button 2') + '3div'), 'visible');

  // 3: a spelling the question accepts, typed as a learner types it.
  await t.next();
  assert.equal(await t.shownPage(), 'q2.htm');
  await t.question().locator('#' + t.id(2, 'Field 1')).fill('  roma ');

  await t.toolbar('Finish');
  await t.question().waitForSelector('h2');
  assert.deepEqual(t.dialogs, [A(0) + '\n' + A(1) + '\n' + A(2)]);
  assert.equal(await t.title(), 'Builder quiz: (' + A(9) + ')');
  assert.equal(await t.question().locator('h2').innerText(), 'Builder quiz');
  assert.equal(await t.question().locator('h4').innerText(), A(10) + ' Ms Reed');
  const results = await t.question().evaluate(() => document.body.innerText);
  // 1 of 1, 1 of 2, 1 of 1.
  assert.ok(results.includes(A(13) + ' 3 ' + A(14) + ' 4'), results);
  assert.ok(results.includes(A(4) + ' 75 %'), results);
  assert.ok(results.includes(A(8)), 'the print link');
  await t.page.screenshot({ path: path.join(out, 'builder_results.png') });
  await t.close();
});

// A statement's true/false picture is 96 pixels wide: 44 from its left edge
// is on the tick and counts as true, 52 is on the cross and counts as false.
scenario('a statement\'s true/false picture splits where its middle is', async (browser, server) => {
  const t = await openTest(browser, server);
  await t.click(t.question(), '#StartTestdiv0 img');
  await t.loaded();
  await t.next();
  assert.equal(await t.shownPage(), 'q1.htm');
  const picture = (k) => '#' + t.id(1, 'Button ' + k) + '0div img';
  for (const k of [1, 2]) {
    assert.deepEqual(await t.question().locator(picture(k)).evaluate((image) =>
      [image.getAttribute('width'), image.getAttribute('height')]), ['96', '32'], 'Button ' + k);
    // The tick and the cross stand by the picture's lower right corner.
    assert.deepEqual(await t.question().evaluate((i) => {
      const at = (e) => [parseInt(e.style.left, 10), parseInt(e.style.top, 10)];
      const [left, top] = at(document.getElementById(i + '0div'));
      return [i + 'tick', i + 'cross'].map((m) => at(document.getElementById(m))).map(([x, y]) => [x - left, y - top]);
    }, t.id(1, 'Button ' + k)), [[96 - 15, 32 - 35], [96 - 15, 32 - 35]], 'Button ' + k);
  }
  await t.click(t.question(), picture(1), 44);
  await t.click(t.question(), picture(2), 52);
  assert.deepEqual([await t.visible(t.id(1, 'Button 1') + '3div'), await t.visible(t.id(1, 'Button 1') + '4div')],
    ['visible', 'hidden']);
  assert.deepEqual([await t.visible(t.id(1, 'Button 2') + '3div'), await t.visible(t.id(1, 'Button 2') + '4div')],
    ['hidden', 'visible']);
  await t.toolbar('Finish');
  await t.question().waitForSelector('h2');
  // Both statements right; the other two questions unanswered.
  const results = await t.question().evaluate(() => document.body.innerText);
  assert.ok(results.includes(A(13) + ' 2 ' + A(14) + ' 4'), results);
  await t.close();
});

// Every choice and statement page of the style, from two to four choices
// and from one to four statements: each picture shows at its own size, a
// statement's picture splits where its middle is, and the answers the set
// calls for score full marks, each with its tick when looked through.
scenario('every choice and statement page of the style takes its answers on its pictures', async (browser, server) => {
  const kinds = made.kinds;
  const t = await openTest(browser, server, kinds);
  await t.click(t.question(), '#StartTestdiv0 img');
  await t.loaded();
  for (const [q, ids] of kinds.pages.entries()) {
    if (q > 0) await t.next();
    assert.equal(await t.shownPage(), 'q' + q + '.htm');
    const statements = q >= 3;
    const buttons = Object.keys(ids).filter((n) => n.startsWith('Button ')).sort();
    assert.equal(buttons.length, statements ? q - 2 : q + 2);
    const [width, height] = statements ? [96, 32] : [32, 32];
    for (const [k, name] of buttons.entries()) {
      const id = ids[name];
      const picture = '#' + id + '0div img';
      const where = 'page ' + q + ', ' + name;
      assert.deepEqual(await t.question().locator(picture).evaluate((image) => [image.getAttribute('width'),
        image.getAttribute('height'), image.naturalWidth, image.naturalHeight]),
      [String(width), String(height), width, height], where);
      // The tick and the cross stand by the picture's lower right corner.
      assert.deepEqual(await t.question().evaluate((i) => {
        const at = (e) => [parseInt(e.style.left, 10), parseInt(e.style.top, 10)];
        const [left, top] = at(document.getElementById(i + '0div'));
        return [i + 'tick', i + 'cross'].map((m) => at(document.getElementById(m))).map(([x, y]) => [x - left, y - top]);
      }, id), [[width - 15, height - 35], [width - 15, height - 35]], where);
      if (statements) {
        // The first statement true, the next false, and so on.
        const yes = k % 2 === 0;
        await t.click(t.question(), picture, yes ? width / 2 - 4 : width / 2 + 4);
        assert.deepEqual([await t.visible(id + '3div'), await t.visible(id + '4div')],
          yes ? ['visible', 'hidden'] : ['hidden', 'visible'], where);
      } else if (k === buttons.length - 1) {
        await t.click(t.question(), picture);
        assert.equal(await t.visible(id + '2div'), 'visible', where);
      }
    }
  }
  await t.toolbar('Finish');
  await t.question().waitForSelector('h2');
  // Three choices and ten statements, all right.
  const results = await t.question().evaluate(() => document.body.innerText);
  assert.ok(results.includes(A(13) + ' 13 ' + A(14) + ' 13'), results);
  assert.ok(results.includes(A(4) + ' 100 %'), results);
  // Looked through after the end, every answer has its tick.
  for (const [q, ids] of kinds.pages.entries()) {
    await t.next();
    assert.equal(await t.shownPage(), 'q' + q + '.htm');
    const ticks = [];
    for (const name of Object.keys(ids).filter((n) => n.startsWith('Button '))) {
      const chosen = q >= 3 || name === 'Button ' + (q + 2);
      assert.deepEqual([await t.visible(ids[name] + 'tick'), await t.visible(ids[name] + 'cross')],
        chosen ? ['visible', 'hidden'] : ['hidden', 'hidden'], 'page ' + q + ', ' + name);
      if (chosen) ticks.push('#' + ids[name] + 'tick img');
    }
    // A tick stands clear of every word of the page.
    const { texts: placed, boxes } = await layout(t.question(), ticks);
    for (const tick of ticks) {
      for (const text of placed) {
        for (const line of text.lines)
          assert.ok(!intersect(line, boxes[tick]), 'page ' + q + ': the tick ' + shown(boxes[tick]) + ' lies over "' +
            text.words + '" ' + shown(line));
      }
    }
  }
  await t.close();
});

// Where the shown page of `frame` puts things, in one coordinate space: the
// box each text was given (its absolutely placed block) with the boxes of
// its lines, and the box of each element a selector names.
function layout(frame, selectors) {
  return frame.evaluate((wanted) => {
    const plain = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (!n.data.trim() || n.parentElement.closest('script')) continue;
      let box = n.parentElement;
      while (box && getComputedStyle(box).position !== 'absolute') box = box.parentElement;
      const range = document.createRange();
      range.selectNodeContents(n);
      const lines = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0).map(plain);
      texts.push({ words: n.data.trim(), box: plain(box.getBoundingClientRect()), lines });
    }
    const boxes = {};
    for (const s of wanted) {
      const e = document.querySelector(s);
      boxes[s] = e ? plain(e.getBoundingClientRect()) : null;
    }
    return { texts, boxes };
  }, selectors);
}

const intersect = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const within = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
  inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
const middle = (r) => (r.top + r.bottom) / 2;
const shown = (r) => JSON.stringify(Object.fromEntries(Object.entries(r).map(([k, v]) => [k, Math.round(v)])));

scenario('a test name of any length wraps inside its own box above the Start button', async (browser, server) => {
  assert.deepEqual(made.renamed.map((r) => r.name.length), [10, 29, 200]);
  for (const r of made.renamed) {
    // Asked where to build it and whether to open it, and nothing else.
    const asked = r.said.filter((s) => !s.startsWith('save: '));
    assert.ok(asked.length === 1 && asked[0].startsWith('yesno: ' + texts[45]), r.said.join(' | '));
    const t = await openTest(browser, server, r);
    assert.equal(await t.title(), r.name + ': (' + A(15) + ')');
    await t.page.screenshot({ path: path.join(out, 'builder_' + r.folder + '.png') });
    const start = '#StartTestdiv0 img';
    const { texts: placed, boxes } = await layout(t.question(), [start]);
    const name = placed.find((p) => p.words === r.name);
    assert.ok(name, 'the name is on the page whole: ' + placed.map((p) => p.words).join(' | '));
    assert.ok(boxes[start], 'a Start button');
    assert.ok(!intersect(name.box, boxes[start]), r.folder + ': name box ' + shown(name.box) +
      ' meets the Start button ' + shown(boxes[start]));
    assert.ok(name.box.bottom <= boxes[start].top, r.folder + ': the Start button sits below the name');
    for (const line of name.lines)
      assert.ok(within(line, name.box), r.folder + ': line ' + shown(line) + ' runs out of ' + shown(name.box));
    // No other text of the page lies over the name's box or the button.
    for (const other of placed.filter((p) => p !== name)) {
      assert.ok(!intersect(other.box, name.box), r.folder + ': ' + other.words + ' lies over the name');
      assert.ok(!intersect(other.box, boxes[start]), r.folder + ': ' + other.words + ' lies over the Start button');
    }
    if (r.name.length === 200) assert.ok(name.lines.length > 1, 'the longest name wraps');
    await t.close();
  }
});

scenario('each choice, statement and question text is level with its answer', async (browser, server) => {
  const t = await openTest(browser, server);
  await t.click(t.question(), '#StartTestdiv0 img');
  await t.loaded();
  const pages = [
    { words: ['Shark', 'Whale', 'Trout'], answer: (k) => '#' + t.id(0, 'Button ' + k) + '0div img' },
    { words: ['Paris is in France.', 'The sun is cold.'], answer: (k) => '#' + t.id(1, 'Button ' + k) + '0div img' },
    { words: ['Type the city:'], answer: (k) => '#' + t.id(2, 'Field ' + k) },
  ];
  for (const [q, p] of pages.entries()) {
    if (q > 0) await t.next();
    const answers = p.words.map((w, i) => p.answer(i + 1));
    const { texts: placed, boxes } = await layout(t.question(), answers);
    p.words.forEach((w, i) => {
      const text = placed.find((x) => x.words === w);
      assert.ok(text && text.lines.length, 'page ' + q + ' shows ' + w);
      const answer = boxes[answers[i]];
      assert.ok(answer, 'page ' + q + ' has ' + answers[i]);
      const off = middle(text.lines[0]) - middle(answer);
      assert.ok(Math.abs(off) <= 2, 'page ' + q + ': ' + w + ' sits ' + off.toFixed(1) + ' px from the middle of its answer');
    });
    if (q === 0) await t.page.screenshot({ path: path.join(out, 'builder_choices.png') });
  }
  await t.close();
});

scenario('the start page opened from the disk says how to open the test', async (browser) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', async (d) => {
    dialogs.push(d.message());
    await d.dismiss();
  });
  await page.setViewportSize({ width: 1024, height: 768 });
  await page.goto('file://' + path.join(folder, 'Test.htm'));
  assert.equal(await page.title(), texts[66] + ' Builder quiz');
  await page.locator('input[name="ClickHere"]').click();
  assert.deepEqual(dialogs, [texts[52]]);
  await context.close();
});

// A student takes a set's test at the address the builder gave for it,
// while the teacher builds the test of another set, then that set's test
// again into another start page in the first one's folder, and the first
// set's test again: the student goes on to the end, and every test built
// opens at the address given for it, served by the builder's own servers.
scenario('a test goes on to the end while the builder builds other sets and start pages', async (browser) => {
  const served = path.join(out, 'served');
  const builder = startServing(argument('writer'), [served]);
  const students = [];
  try {
    const { pages } = await builder.ready;
    const button = (set, q, name) => '#' + pages[set][q][name] + '0div img';
    const first = await builder.build(0, path.join(served, 'one', 'Test'));
    const student = await openAsStudent(browser, first.address);
    students.push(student);
    const loaded = () => student.control().waitForFunction((n) => window[n] === '' &&
      parent.question.document.readyState === 'complete', first.names.loadingPage);
    await student.shows(null, '#StartTestdiv0 img');
    await student.click(student.question(), '#StartTestdiv0 img');
    await loaded();
    await student.shows(0, button(0, 0, 'Button 2'));
    await student.click(student.question(), button(0, 0, 'Button 2'));

    const second = await builder.build(1, path.join(served, 'two', 'Test'));
    await student.toolbar('Arrow2');
    await student.shows(1, button(0, 1, 'Button 1'));
    await loaded();
    await student.click(student.question(), button(0, 1, 'Button 1'), 10);
    await student.click(student.question(), button(0, 1, 'Button 2'), 86);

    const beside = await builder.build(1, path.join(served, 'one', 'Other'));
    await student.toolbar('Arrow2');
    await student.shows(2, '#' + pages[0][2]['Field 1']);
    await loaded();
    await student.question().locator('#' + pages[0][2]['Field 1']).fill('Rome');
    const results = await student.finish();
    // 1 of 1, 2 of 2, 1 of 1.
    assert.ok(results.includes(A(13) + ' 4 ' + A(14) + ' 4'), results);
    await student.close();

    // Every test built opens at its address; the first, built again, at
    // the one it had.
    const again = await builder.build(0, path.join(served, 'one', 'Test'));
    assert.equal(again.address, first.address);
    assert.equal(new Set([first.address, second.address, beside.address]).size, 3);
    for (const address of [second.address, beside.address, first.address]) {
      const other = await openAsStudent(browser, address);
      students.push(other);
      await other.shows(null, '#StartTestdiv0 img');
      await other.close();
    }
  } finally {
    for (const student of students) await student.test.context().close();
    await builder.close();
  }
});

// A rebuild onto the same start page that fails late, past a file-size
// limit as on a full disk, is reported, and the test built before stays as
// it was: every file with its bytes, nothing new beside it, and a student
// takes it at its address without a script error.
scenario('a failed rebuild leaves the earlier test whole', async (browser) => {
  const served = path.join(out, 'failed-rebuild');
  const builder = startServing(argument('writer'), [served]);
  let student = null;
  try {
    const { pages } = await builder.ready;
    const button = (q, name) => '#' + pages[0][q][name] + '0div img';
    const site = path.join(served, 'site');
    const first = await builder.build(0, path.join(site, 'Test'));
    const before = filesUnder(site);
    const controlPage = path.join(site, 'Testres', 'control.htm');
    const failed = await builder.buildPast(Math.floor(fs.statSync(controlPage).size / 2), 0, path.join(site, 'Test'));
    assert.equal(failed.address, '', JSON.stringify(failed.said));
    // It stops at a page past the first (its pictures make one larger still).
    assert.ok(failed.said.some((said) => said.includes(path.join(site, 'Testres') + path.sep)), JSON.stringify(failed.said));
    assert.deepEqual(filesUnder(site), before);

    student = await openAsStudent(browser, first.address);
    await student.shows(null, '#StartTestdiv0 img');
    await student.click(student.question(), '#StartTestdiv0 img');
    await student.control().waitForFunction((n) => window[n] === '' &&
      parent.question.document.readyState === 'complete', first.names.loadingPage);
    await student.shows(0, button(0, 'Button 2'));
    await student.click(student.question(), button(0, 'Button 2'));
    await student.toolbar('Arrow2');
    await student.shows(1, button(1, 'Button 1'));
    await student.close();
  } finally {
    if (student) await student.test.context().close();
    await builder.close();
  }
});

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
  const shots = ['builder_question.png', 'builder_results.png', 'builder_choices.png']
    .concat(made.renamed.map((r) => 'builder_' + r.folder + '.png'));
  console.log('screenshots: ' + shots.map((f) => path.join(out, f)).join(', '));
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

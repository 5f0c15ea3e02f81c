// Web tests served by a program of ours as it serves them to the author:
// a writer (web_fixture_writer or web_set_writer) kept running with --serve
// builds each test when told, by the program's own Create Web Pages, and
// its own servers answer the browser at the address it gave for the test.
// A student opens a test as the author would tell them to: at that address.
'use strict';
const assert = require('assert/strict');
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const readline = require('readline');

// Starts `writer --serve ...args`. `ready` is its first line; build() has it
// build a test and gives what it answered, with the address it gave.
function startServing(writer, args) {
  const child = childProcess.spawn(writer, ['--serve', ...args], { stdio: ['pipe', 'pipe', 'pipe'] });
  let said = '';
  child.stderr.on('data', (d) => { said += d; });
  const lines = [];
  const waiting = [];
  let ended = null;
  readline.createInterface({ input: child.stdout }).on('line', (line) => {
    if (!line.startsWith('{')) return;
    const value = JSON.parse(line);
    if (waiting.length) waiting.shift().resolve(value); else lines.push(value);
  });
  child.on('exit', (code) => {
    ended = new Error(writer + ' ended (' + code + '): ' + said);
    while (waiting.length) waiting.shift().reject(ended);
  });
  const next = () => new Promise((resolve, reject) => {
    if (lines.length) resolve(lines.shift());
    else if (ended) reject(ended);
    else waiting.push({ resolve, reject });
  });
  return {
    ready: next(),
    async build(which, startPage) {
      child.stdin.write(['build', which, startPage].join('\t') + '\n');
      const built = await next();
      assert.match(built.address, /^http:\/\/127\.0\.0\.1:\d+\//, 'no address given: ' + JSON.stringify(built.said));
      return built;
    },
    // Has it build the same under a file-size limit of `bytes`, as a full
    // disk stops a build; gives what it answered.
    buildPast(bytes, which, startPage) {
      child.stdin.write(['buildPast', bytes, which, startPage].join('\t') + '\n');
      return next();
    },
    close() {
      if (ended) return Promise.resolve();
      const exited = new Promise((resolve) => child.on('exit', resolve));
      child.stdin.end();
      return exited;
    },
  };
}

// A student's browser window on a test: the start page at the address
// given, whose button opens the test in a window of its own. Every answer
// of a server that is not a success, and every page error, is noted.
async function openAsStudent(browser, address) {
  const context = await browser.newContext({ timezoneId: 'UTC', viewport: { width: 1024, height: 768 } });
  const failed = [];
  context.on('response', (r) => { if (r.status() >= 400) failed.push(r.status() + ' ' + r.url()); });
  context.on('requestfailed', (r) => failed.push('failed ' + r.url()));
  context.on('page', (p) => {
    p.on('pageerror', (e) => failed.push('page error: ' + e.message));
    p.on('dialog', (d) => d.accept());
  });
  const start = await context.newPage();
  const opened = await start.goto(address);
  assert.equal(opened.status(), 200, address);
  const [test] = await Promise.all([start.waitForEvent('popup'), start.locator('input[name="ClickHere"]').click()]);
  await test.waitForLoadState();
  const control = () => test.frame({ name: 'control' });
  const question = () => test.frame({ name: 'question' });
  const s = {
    test, failed, control, question,
    // Waits until question page q (from 0; null for the page before the
    // questions) is shown whole, and what it needs came; `selector` names
    // something the page must show.
    async shows(q, selector) {
      await control().waitForFunction((page) => (!page || parent.question.location.pathname.endsWith('/' + page)) &&
        parent.question.document.readyState === 'complete', q === null ? '' : 'q' + q + '.htm', { timeout: 15000 });
      assert.deepEqual(failed, [], 'every file of the test came');
      await question().waitForSelector(selector, { timeout: 15000 });
    },
    async click(frame, selector, dx) {
      const box = await frame.locator(selector).first().boundingBox();
      assert.ok(box, 'no box for ' + selector);
      const x = dx === undefined ? box.x + box.width / 2 : box.x + dx;
      await test.mouse.click(x, box.y + box.height / 2);
    },
    toolbar: (button) => s.click(control(), '#' + button + 'div0 img'),
    visible: (id) => question().evaluate((i) => {
      const e = document.getElementById(i);
      return e ? e.style.visibility : 'missing';
    }, id),
    async finish() {
      await s.toolbar('Finish');
      await question().waitForSelector('h2', { timeout: 15000 });
      return question().evaluate(() => document.body.innerText);
    },
    async close() {
      assert.deepEqual(failed, [], 'no page error, every file came');
      await context.close();
    },
  };
  return s;
}

// Every entry under a folder by relative path: a file with a digest of its
// bytes, a folder, a link with what it names.
function filesUnder(folder) {
  const entries = {};
  const walk = (relative) => {
    for (const entry of fs.readdirSync(path.join(folder, relative), { withFileTypes: true })) {
      const name = path.join(relative, entry.name);
      const full = path.join(folder, name);
      if (entry.isSymbolicLink()) entries[name] = 'link to ' + fs.readlinkSync(full);
      else if (entry.isDirectory()) {
        entries[name] = 'folder';
        walk(name);
      } else entries[name] = crypto.createHash('sha256').update(fs.readFileSync(full)).digest('hex');
    }
  };
  walk('');
  return entries;
}

module.exports = { startServing, openAsStudent, filesUnder };

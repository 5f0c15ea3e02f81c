// What every browser run of tests/web needs before it starts: its command
// line arguments and the browser to drive.
'use strict';
const fs = require('fs');

const CHROMIUM = process.env.MV_CHROMIUM || '/usr/bin/chromium';
// The exit status CTest counts as a skipped test.
const SKIP = 77;

// The value after --name; `fallback` when it is not given, else an error.
function argument(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i < 0 || i + 1 >= process.argv.length) {
    if (fallback !== undefined) return fallback;
    throw new Error('missing --' + name);
  }
  return process.argv[i + 1];
}

// A CI run (CI set, as .ci/run sets it) must take every browser test.
function underCi() {
  const ci = (process.env.CI || '').toLowerCase();
  return ci !== '' && ci !== '0' && ci !== 'false';
}

// playwright-core, or the process ends when it or Chromium is not installed:
// with `status`, except that a test (status SKIP) fails under CI, where a
// browser test that cannot run must not pass as skipped.
function browserDriver(status) {
  let playwright = null;
  let missing = '';
  try {
    playwright = require('playwright-core');
  } catch (e) {
    missing = 'playwright-core is not installed in tests/web (run tools/setup.sh)';
  }
  if (!missing && !fs.existsSync(CHROMIUM)) missing = 'no Chromium at ' + CHROMIUM + ' (apt-get install chromium)';
  if (!missing) return playwright;
  if (status === SKIP && underCi()) {
    console.log('FAILED: ' + missing + '; CI is set, so the browser tests must run');
    process.exit(1);
  }
  console.log((status === SKIP ? 'SKIPPED: ' : '') + missing);
  process.exit(status);
}

// The scenarios this run takes: its share of them when the run is one of
// several (--part i/n: every n-th scenario from the i-th, so that the long
// ones spread), and of those the ones whose name holds MV_WEB_ONLY.
function scenariosOfThisRun(scenarios) {
  const [part, parts] = argument('part', '1/1').split('/').map(Number);
  if (!(parts >= 1 && part >= 1 && part <= parts)) throw new Error('--part must be i/n with 1 <= i <= n');
  const only = process.env.MV_WEB_ONLY;
  return scenarios.filter((sc, i) => i % parts === part - 1 && (!only || sc.name.includes(only)));
}

module.exports = { CHROMIUM, SKIP, argument, browserDriver, scenariosOfThisRun };

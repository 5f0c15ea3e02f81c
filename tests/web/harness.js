// What every browser run of tests/web needs before it starts: its command
// line arguments and the browser to drive.
'use strict';
const fs = require('fs');

const CHROMIUM = process.env.MV_CHROMIUM || '/usr/bin/chromium';

// The value after --name; `fallback` when it is not given, else an error.
function argument(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i < 0 || i + 1 >= process.argv.length) {
    if (fallback !== undefined) return fallback;
    throw new Error('missing --' + name);
  }
  return process.argv[i + 1];
}

// playwright-core, or the process ends with `status` (77, skipped, for a
// test) when it or Chromium is not installed.
function browserDriver(status) {
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch (e) {
    console.log('SKIPPED: playwright-core is not installed in tests/web (run tools/setup.sh)');
    process.exit(status);
  }
  if (!fs.existsSync(CHROMIUM)) {
    console.log('SKIPPED: no Chromium at ' + CHROMIUM + ' (apt-get install chromium)');
    process.exit(status);
  }
  return playwright;
}

module.exports = { CHROMIUM, argument, browserDriver };

#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the editor on its bundled
# example (or on the question given: ./run.sh path/to/question.mvq; or with
# the editor's own command line: ./run.sh printShellCall path/to/question.mvq).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
mv_install_packages

cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the editor and the run-time folders it reads: the tests are built by
# ./test.sh, and building them first would keep the window waiting.
cmake --build build -j "$(nproc)" --target mve

example="build/bin/Examples/Welcome.mvq"
# The editor's command line is a verb, then the document.
if [ $# -eq 0 ] && [ -f "$example" ]; then
  set -- openShellCall "$example"
elif [ $# -eq 1 ]; then
  set -- openShellCall "$1"
fi
exec build/bin/mve "$@"

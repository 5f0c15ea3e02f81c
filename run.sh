#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the editor on its bundled
# example (or on the question given: ./run.sh path/to/question.mvq; or with
# the editor's own command line: ./run.sh printShellCall path/to/question.mvq).
# ./run.sh mvs starts the template builder instead (./run.sh mvs some.mvs
# opens that set in it).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
mv_install_packages

program=mve
if [ "${1:-}" = mvs ]; then
  program=mvs
  shift
fi

cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the program and the run-time folders it reads: the tests are built by
# ./test.sh, and building them first would keep the window waiting.
cmake --build build -j "$(nproc)" --target "$program"

# Each program's command line is a verb, then the document.
if [ "$program" = mve ]; then
  example="build/bin/Examples/Welcome.mvq"
  if [ $# -eq 0 ] && [ -f "$example" ]; then
    set -- openShellCall "$example"
  fi
fi
if [ $# -eq 1 ]; then
  set -- openShellCall "$1"
fi
exec "build/bin/$program" "$@"

#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the editor on its bundled
# example (or on the files given: ./run.sh path/to/question.mvq).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
mv_install_packages

cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

example="build/bin/Examples/Welcome.mvq"
if [ $# -eq 0 ] && [ -f "$example" ]; then
  set -- "$example"
fi
exec build/bin/mve "$@"

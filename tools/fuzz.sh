#!/usr/bin/env bash
# Builds the question loader's libFuzzer target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and runs it on a working copy
# of the seed corpus (the committed seeds are never written to).
#   tools/fuzz.sh [seconds] [findings-folder] [more libFuzzer options...]
# A crash, a sanitizer report or two saves that differ stops the run (or, with
# -fork=N -ignore_crashes=1, is saved and the run goes on); each input that
# did so is saved in the findings folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
mv_install_packages clang libclang-rt-dev

seconds=${1:-600}
findings=${2:-build-fuzz/findings}
shift $(( $# < 2 ? $# : 2 ))

cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "${MV_JOBS:-4}" --target question_fuzzer

mkdir -p build-fuzz/corpus "$findings"
cp -n tests/fuzz/corpus/* build-fuzz/corpus/
export QT_QPA_PLATFORM=offscreen
# The toolkit keeps caches for the life of the process; leaks are not what
# this target looks for.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
build-fuzz/bin/question_fuzzer -max_total_time="$seconds" -timeout=60 -dict=tests/fuzz/question.dict \
  -artifact_prefix="$(realpath "$findings")/" "$@" build-fuzz/corpus

#!/usr/bin/env bash
# Builds a libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs it on a working copy of
# its seed corpus (the committed seeds are never written to).
#   tools/fuzz.sh [question|list|set] [seconds] [findings-folder] [more libFuzzer options...]
# "question" (the default) fuzzes the question loader, "list" the list file
# in the list inspector, "set" the set file in the builder's Open and Save. A crash, a sanitizer report or two saves that differ
# stops the run (or, with -fork=N -ignore_crashes=1, is saved and the run goes
# on); each input that did so is saved in the findings folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
mv_install_packages clang libclang-rt-dev

target=question
case "${1:-}" in
  question|list|set) target=$1; shift ;;
esac
case "$target" in
  question) seeds=tests/fuzz/corpus suffix= ;;
  list) seeds=tests/fuzz/list-corpus suffix=-list ;;
  set) seeds=tests/fuzz/set-corpus suffix=-set ;;
esac

seconds=${1:-600}
findings=${2:-build-fuzz/findings$suffix}
shift $(( $# < 2 ? $# : 2 ))

cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "${MV_JOBS:-4}" --target "${target}_fuzzer"

corpus=build-fuzz/corpus$suffix
mkdir -p "$corpus" "$findings"
cp -n "$seeds"/* "$corpus"/
export QT_QPA_PLATFORM=offscreen
# The toolkit keeps caches for the life of the process; leaks are not what
# these targets look for.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
build-fuzz/bin/${target}_fuzzer -max_total_time="$seconds" -timeout=60 -dict="tests/fuzz/$target.dict" \
  -artifact_prefix="$(realpath "$findings")/" "$@" "$corpus"

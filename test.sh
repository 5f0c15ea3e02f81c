#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
mv_install_packages
mv_install_desktop_tools
mv_install_web_tools

jobs=$(nproc)

# The toolkit-free core under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -G "Unix Makefiles" -DMV_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j "$jobs"

# Everything, as shipped.
cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
# Both runs run whatever the first gives: a failure there hides nothing of
# the second.
failed=()
ctest --test-dir build-asan --output-on-failure -j "$jobs" || failed+=("the sanitizer run (build-asan)")
ctest --test-dir build --output-on-failure -j "$jobs" || failed+=("the full run (build)")
if [ ${#failed[@]} -gt 0 ]; then
  printf 'Tests failed in %s\n' "${failed[@]}" >&2
  exit 1
fi

#!/bin/sh
# Builds everything and runs every test through CTest, headless.
# "sh scripts/test.sh sanitize" does the same in build-sanitize/, a Debug build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the test.
# "sh scripts/test.sh faults" runs, in build/, every point of the failing-save sweeps
# that the suite samples (the tests labelled "faults", which the suite leaves out).
# "sh scripts/test.sh tsan" builds only the threaded reading and statements under
# ThreadSanitizer in build-tsan/ and runs its test.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
case "$1" in
  sanitize)
    cmake -S . -B build-sanitize -DKESTOL_SANITIZE=ON
    cmake --build build-sanitize -j"$(nproc)"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
    ;;
  faults)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)" --target fault_helper kestol_faults
    ctest --test-dir build -L '^faults$' --output-on-failure -j"$(nproc)"
    ;;
  tsan)
    # Without the precompiled headers: a source below the windows that leaves out an
    # include it needs fails here.
    cmake -S . -B build-tsan -DKESTOL_THREAD_SANITIZE=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
    cmake --build build-tsan -j"$(nproc)" --target test_opening_threads
    ctest --test-dir build-tsan -R test_opening_threads --output-on-failure -j"$(nproc)"
    ;;
  *)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build -LE '^faults$' --output-on-failure -j"$(nproc)"
    ;;
esac

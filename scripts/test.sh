#!/bin/sh
# Builds everything and runs every test through CTest, headless.
# "sh scripts/test.sh sanitize" does the same in build-sanitize/, a Debug build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the test.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
if [ "$1" = sanitize ]; then
  cmake -S . -B build-sanitize -DKESTOL_SANITIZE=ON
  dir=build-sanitize
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  dir=build
fi
cmake --build "$dir" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"

#!/bin/sh
# Builds the program and starts it; without a display it runs under a virtual one.
set -e
# Books named on the command line are read from the folder the script was started in.
for arg do
  shift
  case "$arg" in
    /*|-*) set -- "$@" "$arg" ;;
    *) set -- "$@" "$PWD/$arg" ;;
  esac
done
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target kestol
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec ./build/src/kestol "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/src/kestol "$@"
fi

#!/bin/sh
# Installs what building and testing need, when missing (Debian 12, as root).
set -e
need=""
for pkg in build-essential cmake pkg-config qt6-base-dev libsqlcipher-dev libssl-dev xvfb xauth poppler-utils; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $need
fi

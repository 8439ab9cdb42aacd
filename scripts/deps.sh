#!/bin/sh
# Installs what building and testing need, when missing (Debian 12, as root).
# fonts-liberation2 holds the faces the printed forms are drawn in (Liberation Serif and
# Sans, with the widths of Times and Helvetica), so a page holds the same rows on every
# machine.
# libargon2-dev makes the key of a protected book (Argon2id).
# libfontconfig-dev lets the program load the fonts' configuration beside its start.
# curl fetches the help pages (the program's Qt has no web client of its own).
# desktop-file-utils, libxml2-utils and shared-mime-info check the desktop entry and the
# company file type that an install puts in place.
set -e
need=""
for pkg in build-essential cmake pkg-config qt6-base-dev libsqlcipher-dev libssl-dev libargon2-dev libfontconfig-dev xvfb xauth poppler-utils \
    fonts-liberation2 curl desktop-file-utils libxml2-utils shared-mime-info; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $need
fi

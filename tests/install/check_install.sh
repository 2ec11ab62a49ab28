#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks the desktop files with the desktop's own
# validators, runs the installed program headless from another folder (it must find its
# assets from its own place), then packages a .deb and checks its library dependencies.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
id=com.strikeline.game

cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/strikeline lib/strikeline/strikeline-front.so share/strikeline/settings.conf share/applications/$id.desktop \
            share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/64x64/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
            share/icons/hicolor/256x256/apps/$id.png; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# The metadata names the README's screenshots.
for shot in $(grep -o 'screenshots/[a-z]*\.png' "$prefix/share/metainfo/$id.metainfo.xml"); do
  grep -q "docs/$shot" "$(dirname "$0")/../../README.md" || { echo "the README does not show $shot"; exit 1; }
done

mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u STRIKELINE_ASSETS "$prefix/bin/strikeline" --headless --data-dir "$work/data" \
  --scene 1 --frames 3)

(cd "$build" && cpack -G DEB -B "$work/deb" > /dev/null 2>&1)
deb=$(ls "$work"/deb/strikeline_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libbullet libsqlite3-0 libcurl4 libepoxy0; do
  case "$depends" in *"$library"*) ;; *) echo "the .deb does not depend on $library: $depends"; exit 1 ;; esac
done
contents=$(dpkg-deb -c "$deb")
case "$contents" in *"./usr/share/strikeline/settings.conf"*) ;; *) echo "the .deb has no assets"; exit 1 ;; esac
echo "installed, validated, ran from another folder, packaged"

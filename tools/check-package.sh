#!/usr/bin/env bash
# Checks the Debian package a build made (cmake --build BUILD --target package): the menu entry,
# the AppStream metadata and lintian (errors fail), then unpacks it and lets the bot play a whole
# journey from the unpacked tree, headless. The package is the ad-free game, so its trace must hold
# no advertising at all. Usage: BUILD_DIR
set -euo pipefail
build=$1
shopt -s nullglob
debs=("$build"/moonjourney_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "check-package: expected one moonjourney_*.deb in $build, found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Warnings are shown, errors fail. As root lintian says it would rather not run; it checks all the same.
status=0
lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian finds errors in $deb"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
grep -q '^Exec=moonjourney --fullscreen$' "$root"/usr/share/applications/*.desktop ||
  fail "the menu entry does not start the game full screen"
for size in 16 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.moonjourney.MoonJourney.png" ] ||
    fail "no ${size}x${size} icon"
done
[ -s "$root/usr/share/man/man6/moonjourney.6.gz" ] || fail "no manual page"

# One journey, menu to menu, from the unpacked tree.
"$root/usr/games/moonjourney" --headless --autoplay --seed 5 --max-seconds 260 --data-dir "$scratch/data" \
  --trace "$scratch/trace.jsonl" >"$scratch/out.txt" 2>&1 || { cat "$scratch/out.txt"; exit 1; }
grep -A1000 '"ev":"state","name":"PlanetState"' "$scratch/trace.jsonl" |
  grep -q '"ev":"state","name":"MainMenuState"' ||
  { grep '"ev":"state"' "$scratch/trace.jsonl"; fail "the unpacked game did not go to the Moon and back"; }
if grep -q '"ev":"ad"' "$scratch/trace.jsonl"; then
  grep '"ev":"ad"' "$scratch/trace.jsonl" | head -5
  fail "the packaged game asked for advertising"
fi
echo "check-package: $deb is valid and plays a journey without advertising"

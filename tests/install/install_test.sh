#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks the result as the desktop and a user see it.
set -euo pipefail
build=$1 id=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_files.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >"$scratch/install.log"
prefix="$scratch/root/usr"
while read -r file; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done < <(installed_files "$id")
# Every data file the build made for the game (and its translations) is installed with it.
(cd "$build/bin/data" && find . -type f -printf '%P\n') | while read -r data; do
  cmp -s "$build/bin/data/$data" "$prefix/share/kuvek/$data" || fail "data file not installed: share/kuvek/$data"
done
for size in 16 22 24 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}px icon is not a ${size}x${size} PNG"
done

# The validators must have nothing to say: no error, no warning, no hint.
desktop-file-validate "$prefix/share/applications/$id.desktop" >"$scratch/desktop.txt" 2>&1 ||
  fail "desktop-file-validate: $(cat "$scratch/desktop.txt")"
[ ! -s "$scratch/desktop.txt" ] || fail "desktop-file-validate: $(cat "$scratch/desktop.txt")"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.txt" 2>&1 ||
  fail "appstreamcli: $(cat "$scratch/appstream.txt")"
! grep -E '^[EW]:' "$scratch/appstream.txt" || fail "appstreamcli warns"
# The tree as a whole: the entry the metainfo launches is there.
appstreamcli validate-tree --no-net "$scratch/root" >"$scratch/tree.txt" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$scratch/tree.txt")"
! grep -E '^[EW]:' "$scratch/tree.txt" || fail "appstreamcli validate-tree warns"
grep -q '^Icon='"$id"'$' "$prefix/share/applications/$id.desktop" || fail "the entry's icon is not $id"
grep -q '^StartupWMClass=kuvek$' "$prefix/share/applications/$id.desktop" || fail "StartupWMClass"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not launch the entry"

# The manual pages format without a warning and name every option the programs list.
for page in kuvek kuvek-cli; do
  groff -man -ww -z -Tutf8 "$prefix/share/man/man6/$page.6" 2>"$scratch/groff.txt"
  [ ! -s "$scratch/groff.txt" ] || fail "groff on $page.6: $(cat "$scratch/groff.txt")"
done
options_of() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
manual_options() { sed 's/\\-/-/g' "$prefix/share/man/man6/$1.6" | options_of; }
export QT_QPA_PLATFORM=offscreen
missing=$(comm -23 <("$prefix/bin/kuvek" --help 2>/dev/null | options_of) <(manual_options kuvek))
[ -z "$missing" ] || fail "kuvek.6 does not describe: $missing"
for command in match bench lines replay analyse; do
  missing=$(comm -23 <("$prefix/bin/kuvek-cli" "$command" --help | options_of) <(manual_options kuvek-cli))
  [ -z "$missing" ] || fail "kuvek-cli.6 does not describe $command's: $missing"
done
unset QT_QPA_PLATFORM

# Started from elsewhere, the installed game finds its data in the installed share folder (the prefix it
# was built for is not this one) and writes its picture; with no icon theme that knows it, its window
# icon comes from there too.
mkdir "$scratch/elsewhere"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
(cd "$scratch/elsewhere" && HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_DIRS="$scratch/nothing" QT_LOGGING_RULES="kuvek.data.info=true" \
  "$prefix/bin/kuvek" --screenshot "$scratch/shot.png" --after 1) >"$scratch/run.txt" 2>&1 ||
  fail "the installed kuvek failed: $(cat "$scratch/run.txt")"
file "$scratch/shot.png" | grep -q "PNG image data" || fail "no picture written"
grep -qF "kuvek.data: sounds3.wav: $prefix/share/kuvek/sounds3.wav" "$scratch/run.txt" ||
  fail "sounds3.wav was not taken from the installed share folder: $(cat "$scratch/run.txt")"
grep -qF "kuvek.data: kuvek.png: $prefix/share/kuvek/kuvek.png" "$scratch/run.txt" ||
  fail "the window icon was not taken from the installed share folder: $(cat "$scratch/run.txt")"
echo "installed, validated and run from $prefix"

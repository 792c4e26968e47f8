#!/usr/bin/env bash
# Builds the Debian package from the build and checks what it holds and what it depends on.
set -euo pipefail
build=$1 id=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_files.sh"
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIPPED: dpkg-deb or dpkg-shlibdeps is missing (Debian's dpkg-dev), so no .deb can be built or read"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/kuvek_*.deb)
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./usr/||' >"$scratch/contents.txt"
while read -r file; do
  grep -qxF "$file" "$scratch/contents.txt" || fail "the package lacks $file"
done < <(installed_files "$id")
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section is not games"
[ -n "$(dpkg-deb --field "$deb" Maintainer)" ] || fail "no maintainer"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libqt6widgets6 libsndfile1 qt6-qpa-plugins; do
  [[ $depends == *"$library"* ]] || fail "the dependencies lack $library: $depends"
done
echo "$(basename "$deb"): $(wc -l <"$scratch/contents.txt") entries; Depends: $depends"

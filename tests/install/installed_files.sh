# The files an install holds, relative to its prefix; $id is the desktop id.
installed_files() {
  local id=$1
  printf '%s\n' bin/kuvek bin/kuvek-cli share/kuvek/sounds3.wav share/kuvek/kuvek.png \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" \
    share/man/man6/kuvek.6 share/man/man6/kuvek-cli.6
  for size in 16 22 24 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
}

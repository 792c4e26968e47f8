#!/usr/bin/env bash
# Runs the real-window test on a display of its own (KUVEK_SCREEN, 1920x1200x24 unless given) with a
# window manager, so that the window is framed, resized and maximized as on a desktop. Needs Xvfb, openbox
# and xdotool (scripts/install-deps.sh). KUVEK_SCREENSHOTS=DIR keeps the screenshots the test takes.
set -euo pipefail
test_binary=$1
shift
for tool in xvfb-run openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "real_window.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
# shellcheck disable=SC2016
exec xvfb-run -a -s "-screen 0 ${KUVEK_SCREEN:-1920x1200x24}" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  "$0" "$@"
' "$test_binary" "$@"

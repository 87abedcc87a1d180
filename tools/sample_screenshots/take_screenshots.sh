#!/usr/bin/env bash
# Takes the README's pictures of the sample's two displays from the running
# program: starts scripts/run on a virtual screen, lets the first screens
# show, and saves each display page with the host window's "Save As Image"
# into docs/pictures/center.png and docs/pictures/hud.png, then records what they were taken
# from (screen_sheets.py --record-displays; sample_screen_sheets_up_to_date
# fails once the sample changes until they are taken again). Needs xvfb-run
# and xdotool.
#
#   take_screenshots.sh --sheets [BUILD]   instead draws the contact sheets of
#   every screen family into docs/pictures/ (tools/sample_screenshots/screen_sheets.py).
set -euo pipefail
if [[ "${1:-}" == -h || "${1:-}" == --help ]]; then sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0; fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ "${1:-}" = "--sheets" ]; then
  shift
  exec python3 "$root/tools/sample_screenshots/screen_sheets.py" "$@"
fi
out="${1:-$root/docs/pictures}"
out="$(mkdir -p "$out" && cd "$out" && pwd)"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done
if [ -z "${TALVO_SCREENSHOT_INNER:-}" ]; then
  TALVO_SCREENSHOT_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$out"
fi

# A run folder of its own: the language, theme and places a person chose in
# earlier runs of scripts/run are not in these pictures.
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/talvo_screenshots.XXXXXX")"
TALVO_RUN_DIR="$run_dir" "$root/scripts/run" >"${TMPDIR:-/tmp}/talvo_screenshots.log" 2>&1 &
program=$!
trap 'kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; rm -rf "$run_dir"' EXIT

window=""
for _ in $(seq 1 300); do
  window="$(xdotool search --name '^MainWindow$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 1
done
[ -n "$window" ] || { echo "the host window did not open" >&2; exit 1; }
# The first screens show once the model runs.
sleep 10
# The window found first may have made way for another of the same name.
window="$(xdotool search --name '^MainWindow$' 2>/dev/null | tail -1 || true)"
[ -n "$window" ] || { echo "the host window closed" >&2; exit 1; }

# Saves the current display page through Menu > Save As Image.
save_page() {
  rm -f "$1"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" 20 8 click 1
  sleep 1
  xdotool key Down Return
  sleep 2
  xdotool type --delay 20 "$1"
  xdotool key Return
  for _ in $(seq 1 20); do [ -s "$1" ] && return 0; sleep 0.5; done
  echo "no picture written to $1" >&2
  return 1
}

save_page "$out/center.png"
# The second tab holds the head-up display.
xdotool mousemove --window "$window" 180 120 click 1
sleep 2
save_page "$out/hud.png"
echo "written: $out/center.png $out/hud.png"
if [ "$out" = "$root/docs/pictures" ]; then python3 "$root/tools/sample_screenshots/screen_sheets.py" --record-displays; fi

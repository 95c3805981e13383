#!/usr/bin/env bash
# Starts the built program without a display (one line, a failing status),
# then on a real X server (Xvfb): waits for its window, keeps a screenshot in
# the build tree, closes it with Alt+F4 and checks the exit status and the
# profile written on close into the per-user folder.
# Usage: real_window_test.sh BREVANTO ARTEFACT_DIR
set -uo pipefail
program=$1
artefacts=$2
source "$(dirname "$0")/x_session.sh"

# Without any display the program says so in one line and fails.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 </dev/null)
status=$?
[[ $status -ne 0 ]] || { echo "FAILED: started without a display with status 0"; exit 1; }
[[ "$message" == *"cannot open the display"* && $(printf '%s\n' "$message" | wc -l) -eq 1 ]] ||
  { echo "FAILED: without a display it said: $message"; exit 1; }

skip_without Xvfb xdotool xwd xwininfo

work=$(mktemp -d)
cleanup() {
  [[ -n "${app:-}" ]] && kill -9 "$app" 2>/dev/null
  [[ -n "${xserver:-}" ]] && kill "$xserver" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/c/start" "$work/c/work" "$work/d" "$work/runtime" "$work/desktop" "$work/config"
chmod 700 "$work/runtime"
echo "a file" > "$work/c/readme.txt"

start_xvfb 1024x768x24

cd "$work/c/start"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
  BREVANTO_DRIVES="C=$work/c;D=$work/d" USER_INI="$work/os2.ini" HOME="$work" \
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  XDG_DESKTOP_DIR="$work/desktop" BREVANTO_NO_TERMINAL=1 \
  "$program" &
app=$!

# The build put the help library beside the program: no error box.
frame=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brevanto$' | head -1)
[[ -n "$frame" ]] || { dump_stacks "$app"; echo "FAILED: the main window did not appear"; exit 1; }
if xdotool search --onlyvisible --name '^ERROR!$' >/dev/null; then
  echo "FAILED: an error box appeared at start (help library not found?)"; exit 1
fi

# The window maps before the program has painted it: wait until a capture
# shows the painted window (many colours) and the next capture is the same.
width=$(xwininfo -id "$frame" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$frame" | awk '/Height:/ {print $2}')
painted_capture() {
  local previous="" current colours
  for _ in $(seq 100); do
    xwd -silent -id "$frame" -out "$work/capture.xwd" || return 1
    colours=$(tail -c $((width * height * 4)) "$work/capture.xwd" |
              od -An -tx4 -w4 -v | sort -u | wc -l)
    current=$(md5sum < "$work/capture.xwd")
    (( colours > 16 )) && [[ $current == "$previous" ]] && return 0
    previous=$current
    sleep 0.2
  done
  return 1
}
painted_capture || { echo "FAILED: the window was never painted"; exit 1; }
mkdir -p "$artefacts"
cp "$work/capture.xwd" "$artefacts/real_window.xwd"
if command -v convert >/dev/null; then
  convert "$artefacts/real_window.xwd" "$artefacts/real_window.png" 2>/dev/null
fi

# F1 opens the help window; Esc closes it again.
help=$(press_until_window "$frame" F1 '^Brevanto Help$')
[[ -n "$help" ]] || { dump_stacks "$app"; echo "FAILED: F1 showed no help window"; exit 1; }
xdotool key --window "$help" Escape

close_frame "$frame"
wait_for_exit "$app" 60
app=""
[[ $exit_status -eq 0 ]] || { echo "FAILED: exit status $exit_status"; exit 1; }
grep -q 'Filters' "$work/config/brevanto/Brevanto.ini" || { echo "FAILED: no settings profile"; exit 1; }
[[ -z "$(ls -A "$work/c/start")" ]] || { echo "FAILED: it wrote into the directory it was started from"; exit 1; }
grep -q 'Position' "$work/os2.ini" || { echo "FAILED: no saved frame position"; exit 1; }
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Two running copies on a real X server (Xvfb), driven with xdotool: a file
# dragged with mouse button 3 (the drag button) from the first copy's file
# pane onto the second copy's file pane opens Choose Destination in the
# first copy, preset with the second copy's directory; Copy and OK copy the
# file there and leave the original.
# Usage: two_copies_drop_test.sh BREVANTO
set -uo pipefail
program=$1
skip=77
source "$(dirname "$0")/x_session.sh"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup installs it)"
    exit $skip
  fi
done

work=$(mktemp -d)
cleanup() {
  [[ -n "${first:-}" ]] && kill "$first" 2>/dev/null
  [[ -n "${second:-}" ]] && kill "$second" 2>/dev/null
  [[ -n "${xserver:-}" ]] && kill "$xserver" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/c/src" "$work/d/dst" "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
echo "hello" > "$work/c/src/hello.txt"

start_xvfb 1280x1024x24

start_copy() {
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    BREVANTO_DRIVES="C=$work/c;D=$work/d" USER_INI="$work/os2.ini" HOME="$work" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" BREVANTO_NO_TERMINAL=1 \
    "$program" -D "$1" &
}
# The frames that show, one a line, until there are `count` of them.
frames() {
  local count=$1
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name '^Brevanto$' 2>/dev/null)
    [[ $(printf '%s\n' "$found" | grep -c .) -ge $count ]] && { printf '%s\n' "$found"; return; }
    sleep 0.2
  done
}

cd "$work"
start_copy "$work/c/src"; first=$!
frame1=$(frames 1 | head -1)
[[ -n "$frame1" ]] || { echo "FAILED: the first copy did not appear"; exit 1; }
start_copy "$work/d/dst"; second=$!
frame2=$(frames 2 | grep -v "^$frame1$" | head -1)
[[ -n "$frame2" ]] || { echo "FAILED: the second copy did not appear"; exit 1; }
xdotool windowmove "$frame1" 0 0
xdotool windowmove "$frame2" 427 342

# hello.txt is the second row of the first copy's file pane; the second
# copy's file pane is empty below its parent entry.
drag() {
  xdotool mousemove 313 141; sleep 0.3
  xdotool mousedown 3
  for step in 1 2 3 4; do xdotool mousemove $((313 + 8 * step)) 141; sleep 0.2; done
  for step in 1 2 3 4 5 6; do xdotool mousemove $((600 + 50 * step)) $((400 + 50 * step)); sleep 0.3; done
  xdotool mousemove 940 731; sleep 0.5
  xdotool mousemove 942 733; sleep 0.5
  xdotool mouseup 3
}
dialog=""
for attempt in 1 2 3; do
  drag
  dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Choose Destination$' | head -1)
  [[ -n "$dialog" ]] && break
done
[[ -n "$dialog" ]] || { echo "FAILED: no Choose Destination after the drop"; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 338)) $((Y + 49)) click 1   # Copy
sleep 0.3
xdotool mousemove $((X + 57)) $((Y + 397)) click 1   # OK

for _ in $(seq 100); do
  [[ -f "$work/d/dst/hello.txt" ]] && break
  sleep 0.2
done
[[ -f "$work/d/dst/hello.txt" ]] || { echo "FAILED: hello.txt did not arrive in D:\\dst"; exit 1; }
[[ "$(cat "$work/d/dst/hello.txt")" == "hello" ]] || { echo "FAILED: the copy differs"; exit 1; }
[[ -f "$work/c/src/hello.txt" ]] || { echo "FAILED: a copy removed the original"; exit 1; }
echo "passed"

#!/usr/bin/env bash
# A drag out of the program on a real X server (Xvfb), driven with xdotool:
# a file and a directory dragged with mouse button 3 from the file pane onto
# another desktop program that takes text/uri-list drops reach it as the
# file: URIs of their real paths, with the space of a name escaped.
# Usage: drag_out_test.sh BREVANTO URI_DROP_TARGET
set -uo pipefail
program=$1
drop_target=$2
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/x_panes.sh"
skip_without Xvfb xdotool xwd

make_work
mkdir -p "$work/c/src/sub" "$work/d"
echo "notes" > "$work/c/src/my notes.txt"

start_xvfb 1280x1024x24
cd "$work" || exit 1
show_copy "$work/c/src"; copy=$started frame=$shown_frame
xdotool windowmove "$frame" 0 0

# Rows: 1 "..\", 2 sub\, 3 my notes.txt: directories come first.
painted_row "$frame" 3 >/dev/null || { echo "FAILED: the file pane never showed my notes.txt"; exit 1; }

# Waits up to 20 s for a line starting with WORD from the receiver.
receiver_said() {
  for _ in $(seq 100); do
    grep -q "^$1" "$work/receiver.out" && return 0
    sleep 0.2
  done
  return 1
}

# Drags record ROW onto a freshly started receiver and checks the URIs it
# prints. The pointer is moved over the receiver until it reports the drag,
# since the host drag begins only after the program has seen the motion.
drag_out() {
  local row=$1 expected=$2 what=$3 entered=""
  QT_QPA_PLATFORM=xcb "$drop_target" 950 300 > "$work/receiver.out" 2>/dev/null &
  receiver=$!
  running[$receiver]=1
  receiver_said ready || { echo "FAILED: the receiving program did not come up"; exit 1; }
  for _ in 1 2 3; do
    begin_drag "$(row_x)" "$(row_y "$row")"
    carry_drag_to 1040 400
    for attempt in $(seq 20); do
      grep -q '^over' "$work/receiver.out" && { entered=1; break; }
      xdotool mousemove $((1040 + attempt % 5)) 400; sleep 0.2
    done
    xdotool mouseup 3
    [[ -n "$entered" ]] && break
  done
  [[ -n "$entered" ]] || { echo "FAILED: dragging $what never reached the receiving program"; exit 1; }
  receiver_said uris || { echo "FAILED: the receiving program got no URIs for $what"; exit 1; }
  local got
  got=$(grep '^uris' "$work/receiver.out")
  [[ "$got" == "uris $expected\\r\\n" ]] ||
    { echo "FAILED: for $what the receiving program got: ${got#uris }"; exit 1; }
  wait "$receiver"; unset "running[$receiver]"
}

drag_out 3 "file://$work/c/src/my%20notes.txt" "my notes.txt"
drag_out 2 "file://$work/c/src/sub" "the directory sub"
[[ -f "$work/c/src/my notes.txt" && -d "$work/c/src/sub" ]] ||
  { echo "FAILED: a drag out removed what it dragged"; exit 1; }

close_copy "$frame" "$copy"
echo "passed"

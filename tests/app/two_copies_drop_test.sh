#!/usr/bin/env bash
# Two running copies on a real X server (Xvfb), driven with xdotool. A file
# dragged with mouse button 3 (the drag button) from the first copy's file
# pane onto the second copy's opens Choose Destination in the first copy;
# Copy and OK copy it there, Move and OK move it there. Each time the second
# copy's pane must show the new file, and after the move the first copy's
# pane must no longer show it: checked on captures of the screen, with the
# File Name cells of the records as the first copy showed them before.
# Usage: two_copies_drop_test.sh BREVANTO
set -uo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/x_panes.sh"
skip_without Xvfb xdotool xwd

make_work
mkdir -p "$work/c/src" "$work/d/dst"
echo "alpha" > "$work/c/src/alpha.txt"
echo "beta" > "$work/c/src/beta.txt"

start_xvfb 1280x1024x24
cd "$work" || exit 1
show_copy "$work/c/src"; first=$started frame1=$shown_frame
show_copy "$work/d/dst"; second=$started frame2=$shown_frame
# Overlapping, with the second copy's file pane below and right of the first.
xdotool windowmove "$frame1" 0 0
xdotool windowmove "$frame2" 427 342

# Rows: 1 "..\", 2 alpha.txt, 3 beta.txt in the first copy; only "..\" in
# the second.
alpha=$(painted_row "$frame1" 2) || { echo "FAILED: the first copy's pane never showed alpha.txt"; exit 1; }
beta=$(painted_row "$frame1" 3) || { echo "FAILED: the first copy's pane never showed beta.txt"; exit 1; }
painted_row "$frame2" 1 >/dev/null || { echo "FAILED: the second copy's pane was never painted"; exit 1; }
empty=$(name_cell "$frame2" 2)
shows_text "$empty" && { echo "FAILED: the second copy's empty pane shows a second record"; exit 1; }
[[ "$alpha" != "$beta" ]] || { echo "FAILED: alpha.txt and beta.txt look the same"; exit 1; }

# Drags record ROW of the first copy onto empty space of the second copy's
# file pane and prints the Choose Destination dialog, which must belong to
# the first copy. A drag whose start the program missed opens nothing; it
# is made again, at most three times.
drag_to_second() {
  local row=$1 dialog X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$frame2")"
  local drop_x=$((X + $(row_x) + 200)) drop_y=$((Y + 400))
  for _ in 1 2 3; do
    xdotool windowraise "$frame1"
    begin_drag "$(row_x)" "$(row_y "$row")"
    carry_drag_to "$drop_x" "$drop_y"
    xdotool mouseup 3
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Choose Destination$' | head -1)
    if [[ -n "$dialog" ]]; then
      [[ $(xdotool getwindowpid "$dialog") == "$first" ]] ||
        { echo "FAILED: Choose Destination opened in the copy the files were dropped on" >&2; exit 1; }
      echo "$dialog"
      return
    fi
  done
}

# Picks the radio button at HEIGHT_FROM_BOTTOM of the dialog and presses OK.
choose() {
  local dialog=$1 from_bottom=$2 X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove $((X + 340)) $((Y + HEIGHT - from_bottom)) click 1
  sleep 0.2
  xdotool mousemove $((X + 57)) $((Y + HEIGHT - 22)) click 1   # OK
  for _ in $(seq 100); do
    xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.2
  done
  echo "FAILED: Choose Destination stayed open after OK"; exit 1
}
readonly copy_radio=370 move_radio=344

wait_for_file() {
  for _ in $(seq 100); do
    [[ -f "$1" ]] && return 0
    sleep 0.2
  done
  return 1
}

# Copy beta.txt: the second copy shows it, the first still does.
dialog=$(drag_to_second 3)
[[ -n "$dialog" ]] || { echo "FAILED: no Choose Destination after dropping beta.txt"; exit 1; }
choose "$dialog" $copy_radio
wait_for_file "$work/d/dst/beta.txt" || { echo "FAILED: beta.txt was not copied to D:\\dst"; exit 1; }
[[ "$(cat "$work/d/dst/beta.txt")" == "beta" ]] || { echo "FAILED: the copy of beta.txt differs"; exit 1; }
[[ -f "$work/c/src/beta.txt" ]] || { echo "FAILED: copying removed beta.txt from C:\\src"; exit 1; }
cell_becomes "$frame2" 2 "$beta" ||
  { echo "FAILED: the second copy's file pane does not show the copied beta.txt"; exit 1; }
cell_becomes "$frame1" 3 "$beta" ||
  { echo "FAILED: the first copy's file pane no longer shows beta.txt after a copy"; exit 1; }

# Move alpha.txt: the second copy shows it above beta.txt, the first copy
# shows only beta.txt.
dialog=$(drag_to_second 2)
[[ -n "$dialog" ]] || { echo "FAILED: no Choose Destination after dropping alpha.txt"; exit 1; }
choose "$dialog" $move_radio
wait_for_file "$work/d/dst/alpha.txt" || { echo "FAILED: alpha.txt was not moved to D:\\dst"; exit 1; }
for _ in $(seq 50); do [[ -e "$work/c/src/alpha.txt" ]] && sleep 0.2; done
[[ ! -e "$work/c/src/alpha.txt" ]] || { echo "FAILED: moving left alpha.txt in C:\\src"; exit 1; }
cell_becomes "$frame2" 2 "$alpha" ||
  { echo "FAILED: the second copy's file pane does not show the moved alpha.txt"; exit 1; }
cell_becomes "$frame2" 3 "$beta" ||
  { echo "FAILED: the second copy's file pane lost beta.txt"; exit 1; }
cell_becomes "$frame1" 2 "$beta" ||
  { echo "FAILED: the first copy's file pane still shows the moved alpha.txt"; exit 1; }
cell_becomes "$frame1" 3 "$empty" ||
  { echo "FAILED: the first copy's file pane shows a third record after the move"; exit 1; }

close_copy "$frame1" "$first"
close_copy "$frame2" "$second"
echo "passed"

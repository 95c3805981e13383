# Shared by the real-X drag tests (sourced after x_session.sh): starting a
# copy of the program on private drives, finding its frame, reading what its
# file pane shows from captures, and dragging with the mouse.
#
# The program's frame is one X window with no children, so places inside it
# come from its layout at the size it opens with on a 1280x1024 screen: the
# file pane starts a third of the way across, below one row of tool buttons.
# frame_has_default_size checks that assumption first.

readonly default_frame_size="853x682"
readonly first_row_y=125   # the middle of the file pane's first record ("..\")
readonly row_step=16
readonly name_cell_width=56  # the File Name column, left of File Size
readonly name_cell_height=12

# Makes the private folder $work (drives, runtime and config folders go
# under it) and removes it, the programs still running and the X server on
# exit.
declare -A running=()
make_work() {
  work=$(mktemp -d)
  mkdir -p "$work/runtime" "$work/config"
  chmod 700 "$work/runtime"
  trap end_session EXIT
}
end_session() {
  local pid
  for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null; done
  [[ -n "${xserver:-}" ]] && kill "$xserver" 2>/dev/null
  rm -rf "$work"
}

# Starts a copy of PROGRAM on the drives C=$work/c and D=$work/d in DIRECTORY;
# sets started to its process id.
start_copy() {
  local directory=$1
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    BREVANTO_DRIVES="C=$work/c;D=$work/d" USER_INI="$work/os2.ini" HOME="$work" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" BREVANTO_NO_TERMINAL=1 \
    "$program" -D "$directory" &
  started=$!
  running[$started]=1
}

# Closes FRAME with Alt+F4 and checks that its process PID ends with status 0.
close_copy() {
  local frame=$1 pid=$2
  close_frame "$frame"
  wait_for_exit "$pid" 60
  unset "running[$pid]"
  [[ $exit_status -eq 0 ]] || { echo "FAILED: process $pid ended with status $exit_status"; exit 1; }
}

# Prints the frame of process PID once it shows (within 60 s: a sanitizer
# build under load starts slowly), or nothing.
frame_of() {
  local pid=$1 window
  for _ in $(seq 300); do
    for window in $(xdotool search --onlyvisible --name '^Brevanto$' 2>/dev/null); do
      if [[ $(xdotool getwindowpid "$window" 2>/dev/null) == "$pid" ]]; then
        echo "$window"
        return
      fi
    done
    sleep 0.2
  done
}

# Starts a copy in DIRECTORY and waits for its frame: sets started and
# shown_frame, and fails when the frame does not show or has another size.
show_copy() {
  start_copy "$1"
  shown_frame=$(frame_of "$started")
  [[ -n "$shown_frame" ]] || { echo "FAILED: the copy started in $1 did not appear"; exit 1; }
  frame_has_default_size "$shown_frame"
}

frame_has_default_size() {
  local frame=$1 WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$frame" | grep -E '^(WIDTH|HEIGHT)=')"
  [[ "${WIDTH}x${HEIGHT}" == "$default_frame_size" ]] ||
    { echo "FAILED: the frame opened at ${WIDTH}x${HEIGHT}; the places in it assume $default_frame_size"; exit 1; }
}

# The middle of the file pane's record ROW (1 is the first), in the frame.
row_x() { echo $(( ${default_frame_size%x*} / 3 + 30 )); }
row_y() { echo $(( first_row_y + row_step * ($1 - 1) )); }

# Prints the pixels of the File Name cell of record ROW of FRAME, one a line,
# as the screen shows them now. The frame is raised first: the frames overlap
# and an X server without backing store shows only what lies on top.
name_cell() {
  local frame=$1 row=$2 capture="$work/capture.xwd" width height total left top line
  xdotool windowraise "$frame" 2>/dev/null
  xwd -silent -id "$frame" -out "$capture" || return 1
  width=${default_frame_size%x*}
  height=${default_frame_size#*x}
  total=$(stat -c %s "$capture")
  left=$(( width / 3 + 4 ))
  top=$(( $(row_y "$row") - name_cell_height / 2 ))
  # 32 bits a pixel, the pixels last in the file, row after row.
  for line in $(seq "$top" $(( top + name_cell_height - 1 ))); do
    dd if="$capture" iflag=skip_bytes,count_bytes status=none \
       skip=$(( total - width * height * 4 + (line * width + left) * 4 )) count=$(( name_cell_width * 4 ))
  done | od -An -tx4 -w4 -v
}

# True when a cell shows text (more than one colour).
shows_text() { [[ $(printf '%s\n' "$1" | sort -u | grep -c .) -gt 1 ]]; }

# Waits up to 20 s until record ROW of FRAME shows the cell EXPECTED.
cell_becomes() {
  local frame=$1 row=$2 expected=$3
  for _ in $(seq 100); do
    [[ "$(name_cell "$frame" "$row")" == "$expected" ]] && return 0
    sleep 0.2
  done
  return 1
}

# Waits until FRAME is painted: record ROW shows text and two captures agree.
painted_row() {
  local frame=$1 row=$2 previous="" current
  for _ in $(seq 100); do
    current=$(name_cell "$frame" "$row")
    shows_text "$current" && [[ "$current" == "$previous" ]] && { echo "$current"; return 0; }
    previous=$current
    sleep 0.2
  done
  return 1
}

# Presses the drag button (mouse button 3) on screen point X Y and moves a
# little, as a user starts a drag. The host drag only begins once the
# program has seen the motion, so each step gets a moment to arrive.
begin_drag() {
  local x=$1 y=$2
  xdotool mousemove "$x" "$y"; sleep 0.2
  xdotool mousedown 3
  for step in 1 2 3 4; do xdotool mousemove $((x + 8 * step)) "$y"; sleep 0.1; done
}

# Carries the drag in six steps to screen point X Y and rests there, so that
# the target has answered the last position before the button goes up.
carry_drag_to() {
  local x=$1 y=$2 from_x from_y X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  from_x=$X from_y=$Y
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((from_x + (x - from_x) * step / 6)) $((from_y + (y - from_y) * step / 6))
    sleep 0.15
  done
  xdotool mousemove $((x + 2)) $((y + 2)); sleep 0.3
}

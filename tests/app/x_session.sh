# Shared by the real-X tests (sourced): a private Xvfb, closing a frame, and
# waits that always end, so that a hang reports where the program stood
# instead of running into ctest's timeout without a word.

# Exits with ctest's skip status when one of TOOLS is not installed.
skip_without() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed (scripts/setup installs it)"
      exit 77
    fi
  done
}

# Starts Xvfb and exports DISPLAY; sets xserver to its process id.
start_xvfb() {
  local size=$1 number
  exec 3< <(Xvfb -displayfd 1 -screen 0 "$size" -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r -t 20 _ xserver <&3 || { echo "FAILED: Xvfb did not start"; exit 1; }
  read -r -t 20 number <&3 || { echo "FAILED: Xvfb did not start"; exit 1; }
  export DISPLAY=":$number"
}

# Prints every thread's stack of a process that should have ended.
dump_stacks() {
  local pid=$1
  echo "--- threads of process $pid:"
  if command -v gdb >/dev/null; then
    timeout 60 gdb -p "$pid" -batch -nx -ex 'set pagination off' \
      -ex 'thread apply all bt 25' 2>/dev/null | grep -E '^(Thread|#)' | head -400
  else
    ls -l "/proc/$pid/task" 2>/dev/null
  fi
}

# Waits up to `seconds` for the process to end and sets exit_status; on a
# hang it prints the stacks, kills the process and fails.
wait_for_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 5))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAILED: process $pid still runs ${seconds} s after it was closed"
    dump_stacks "$pid"
    kill -9 "$pid" 2>/dev/null
    exit 1
  fi
  wait "$pid"
  exit_status=$?
}

# Closes a frame with Alt+F4 as a user would, and presses again while the
# frame still shows: a key sent while another window of the program was
# still taking the focus can be lost under load. Without a window manager
# nothing answers the activation, so the frame is also given the focus
# directly: with two programs on the screen the key goes to the focus.
close_frame() {
  local frame=$1
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$frame" 2>/dev/null
    timeout 5 xdotool windowfocus --sync "$frame" 2>/dev/null
    xdotool key --window "$frame" alt+F4 2>/dev/null
    for _ in $(seq 25); do
      xwininfo -id "$frame" 2>/dev/null | grep -q 'IsViewable' || return 0
      sleep 0.2
    done
  done
}

# Presses a key on a frame until a window whose title matches shows, and
# prints that window's id: a key pressed before the program has taken the
# focus is lost, as it would be for a user.
press_until_window() {
  local frame=$1 key=$2 title=$3 found
  for _ in 1 2 3 4 5 6; do
    xdotool windowactivate --sync "$frame" 2>/dev/null
    xdotool key --window "$frame" "$key" 2>/dev/null
    found=$(timeout 10 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -1)
    [[ -n "$found" ]] && { echo "$found"; return 0; }
  done
  return 1
}

#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program as
# a user would: --help, --version and a bad option without a display, the
# desktop entry and icons, then starts on a real X server (Xvfb) from an
# unrelated directory with a private home and a directory on the command line,
# and from a portable folder as on a Wayland desktop.
# Usage: installed_program_test.sh BUILD_DIR ARTEFACT_DIR
set -uo pipefail
build=$1
artefacts=$2
fail() { echo "FAILED: $*"; exit 1; }
source "$(dirname "$0")/x_session.sh"

work=$(mktemp -d)
cleanup() {
  [[ -n "${app:-}" ]] && kill -9 "$app" 2>/dev/null
  [[ -n "${xserver:-}" ]] && kill "$xserver" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A runtime directory of its own: the other tests' programs keep their sockets
# in the shared one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"

program="$prefix/bin/brevanto"
for file in bin/brevanto lib/brevanto/brevanto_compat share/applications/brevanto.desktop \
            share/man/man1/brevanto.1; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/lib/brevanto/zip.exe" && "$(readlink "$prefix/lib/brevanto/zip.exe")" == brevanto_compat ]] ||
  fail "zip.exe is not a stand-in in lib/brevanto"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 32 48 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/brevanto.png"
  [[ -f "$icon" ]] || fail "no ${size}-pixel icon"
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$dimensions" == "${size}x${size}" ]] || fail "the ${size}-pixel icon is $dimensions"
done

entry="$prefix/share/applications/brevanto.desktop"
grep -qx "Exec=\"${prefix//\\/\\\\}/bin/brevanto\" %f" "$entry" ||
  fail "the desktop entry does not start the installed program: $(grep Exec= "$entry")"
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
else
  echo "note: desktop-file-validate is not installed (scripts/setup installs it); entry not validated"
fi

# The command line without any display, writing nothing anywhere.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME HOME="$work/home")
mkdir -p "$work/home" "$work/started-here"
cd "$work/started-here"
out=$("${nodisplay[@]}" "$program" --help 2>&1) || fail "--help exited with $?"
[[ "$out" == "Usage: brevanto [-D|-d] [DIRECTORY]"* ]] || fail "--help said: $out"
out=$("${nodisplay[@]}" "$program" --version 2>&1) || fail "--version exited with $?"
[[ "$out" == "Brevanto "* && $(wc -l <<<"$out") -eq 1 ]] || fail "--version said: $out"
out=$("${nodisplay[@]}" "$program" --bogus 2>&1)
status=$?
[[ $status -eq 2 && "$out" == *"unknown option --bogus"*"Usage: brevanto"* ]] ||
  fail "a bad option gave status $status and: $out"
[[ ! -e "$work/home/.config" ]] || fail "the command line alone wrote into the home directory"
# A Wayland desktop without XWayland: one line, no window system tried.
out=$("${nodisplay[@]}" WAYLAND_DISPLAY=wayland-test "$program" 2>&1)
status=$?
[[ $status -eq 1 && "$out" == *"XWayland"* && $(wc -l <<<"$out") -eq 1 ]] ||
  fail "Wayland without XWayland gave status $status and: $out"

skip_without Xvfb xdotool xwininfo
start_xvfb 1024x768x24

mkdir -p "$work/c/work/sub" "$work/outside" "$work/runtime" "$work/home/Desktop"
chmod 700 "$work/runtime"
session=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u USER_INI
         HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_DESKTOP_DIR="$work/home/Desktop"
         BREVANTO_DRIVES="C=$work/c;H=$work/home" BREVANTO_NO_TERMINAL=1)

# A directory outside every drive is refused in one line, before any window.
out=$("${session[@]}" "$program" "$work/outside" 2>&1)
status=$?
[[ $status -eq 1 && "$out" == *"lies under no drive"* && $(wc -l <<<"$out") -eq 1 ]] ||
  fail "a directory under no drive gave status $status and: $out"

"${session[@]}" "$program" ../c/work 2>"$work/stderr" &
app=$!
cd "$work"  # the relative directory was read from started-here
# Help is looked up before the frame is shown: a missing library would hold
# the frame back behind its error box.
help_installed=0
[[ -f "$prefix/share/brevanto/Brevanto.hlp" ]] && help_installed=1
if (( ! help_installed )); then
  echo "note: no share/brevanto/Brevanto.hlp is installed; the F1 check is skipped"
  box=$(timeout 60 xdotool search --sync --onlyvisible --name '^ERROR!$' | head -1)
  [[ -n "$box" ]] || fail "neither the help library nor its error box"
  xdotool key --window "$box" Return 2>/dev/null
fi
frame=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brevanto$' | head -1)
[[ -n "$frame" ]] || { dump_stacks "$app"; fail "the main window did not appear: $(cat "$work/stderr")"; }
if (( help_installed )); then
  help=$(press_until_window "$frame" F1 '^Brevanto Help')
  [[ -n "$help" ]] || { dump_stacks "$app"; fail "F1 did not open the installed help"; }
  xdotool key --window "$help" Escape 2>/dev/null
fi

close_frame "$frame"
wait_for_exit "$app" 60
app=""
[[ $exit_status -eq 0 ]] || fail "exit status $exit_status: $(cat "$work/stderr")"
[[ ! -s "$work/stderr" ]] || fail "it wrote to standard error: $(cat "$work/stderr")"
config="$work/home/.config/brevanto"
grep -q 'Filters' "$config/Brevanto.ini" || fail "no settings profile in ~/.config/brevanto"
[[ $(stat -c %a "$config") == 700 ]] || fail "~/.config/brevanto has mode $(stat -c %a "$config")"
[[ -z "$(ls -A "$work/started-here")" ]] || fail "it wrote into the directory it was started from"
[[ -z "$(ls -A "$work/c/work" | grep -v '^sub$')" ]] || fail "it wrote into the source directory"
grep -q "^Exec=\"${prefix//\\/\\\\}/bin/brevanto\"$" "$work/home/Desktop/brevanto-BV_FILEMANAGER.desktop" ||
  fail "the desktop object does not start the installed program"

# A portable folder with its own profile keeps using it.
mkdir -p "$work/portable"
cp "$config/Brevanto.ini" "$work/portable/Brevanto.ini"
before=$(md5sum < "$config/Brevanto.ini")
portable_inode=$(stat -c %i "$work/portable/Brevanto.ini")
cd "$work/portable"
# Started as on a Wayland desktop: it chooses XWayland and says so once.
"${session[@]}" WAYLAND_DISPLAY=wayland-test "$program" -D 2>"$work/stderr" &
app=$!
if (( ! help_installed )); then
  box=$(timeout 60 xdotool search --sync --onlyvisible --name '^ERROR!$' | head -1)
  [[ -n "$box" ]] && xdotool key --window "$box" Return 2>/dev/null
fi
frame=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brevanto$' | head -1)
[[ -n "$frame" ]] || { dump_stacks "$app"; fail "the portable start showed no window: $(cat "$work/stderr")"; }
close_frame "$frame"
wait_for_exit "$app" 60
app=""
[[ "$(cat "$work/stderr")" == "brevanto: running through XWayland on this Wayland desktop" ]] ||
  fail "on Wayland it said: $(cat "$work/stderr")"
[[ "$(md5sum < "$config/Brevanto.ini")" == "$before" ]] || fail "the portable start wrote the per-user profile"
[[ $(stat -c %i "$work/portable/Brevanto.ini") != "$portable_inode" ]] ||
  fail "the portable profile was not saved on close"
echo "1 passed, 0 failed"

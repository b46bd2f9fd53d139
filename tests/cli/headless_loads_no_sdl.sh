#!/bin/sh
# headless_loads_no_sdl.sh GAME DIR
# A headless run never needs a window, a sound card or a gamepad, so it must not
# map SDL (nor the sound, X11 and Wayland libraries SDL brings): they cost every
# start its time in the dynamic loader. The loader's own log says what it mapped,
# at start-up and through dlopen alike.
game=$1; dir=$2
mkdir -p "$dir" || exit 1
for scene in Main game; do
  log="$dir/$scene.libs"
  LD_DEBUG=files LD_DEBUG_OUTPUT="$log" "$game" --headless --scene "$scene" --frames 120 --seed 1 >/dev/null 2>"$dir/$scene.err" ||
    { echo "no_sdl: the headless run of $scene failed:" >&2; cat "$dir/$scene.err" >&2; exit 1; }
  # LD_DEBUG_OUTPUT names the file after the process id.
  set -- "$log".*
  [ -f "$1" ] && grep -q "file=libc.so" "$1" || { echo "no_sdl: the dynamic loader wrote no log for $scene" >&2; exit 1; }
  if grep -E "file=lib(SDL2|asound|pulse|X11|wayland-client)" "$@" >&2; then
    echo "no_sdl: the headless run of $scene mapped the display or sound stack above" >&2
    exit 1
  fi
  rm -f "$@"
done
exit 0

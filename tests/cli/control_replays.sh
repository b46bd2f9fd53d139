#!/bin/sh
# control_replays.sh GAME WORKDIR
# Drives chapter 1 line by line (--control) while recording, then replays the
# recording as a plain script: both runs must end in the same state.
game=$1; work=$2
mkdir -p "$work"
printf 'step 60\ninput key down W\nstep 40\ninput key up W\ninput mouse delta 300 0\nstep 20\nfind FPSController\nnonsense\nstep 10\nquit\n' \
  | "$game" --control --scene game --device desktop --seed 1 --record "$work/controlled.txt" > "$work/controlled.out" || exit 1
grep -q '^{"FPSController":{"active":true' "$work/controlled.out" || { echo "no find reply"; cat "$work/controlled.out"; exit 1; }
grep -q '^error unknown command "nonsense"' "$work/controlled.out" || { echo "no error reply"; cat "$work/controlled.out"; exit 1; }
first=$(grep '^scene=' "$work/controlled.out")
# The recording's last line says how long the run was.
frames=$(sed -n 's/.*--frames \([0-9]*\)).*/\1/p' "$work/controlled.txt")
second=$("$game" --headless --scene game --device desktop --seed 1 --frames "$frames" --script "$work/controlled.txt" | grep '^scene=')
[ "$first" = "$second" ] || { echo "replay ends elsewhere:"; echo "controlled: $first"; echo "replayed:   $second"; exit 1; }
echo "$first"

#!/bin/sh
# touch_hud.sh GAME CHECKER DIR
# The sandbox as a desktop and as a phone sees it: the same room and HUD, plus
# the movement stick at the bottom left on the phone (the look stick shows only
# under a finger).
game=$1; checker=$2; dir=$3
here=$(dirname "$0")
shot="--scene sandbox --after 0.2 --seed 1"
"$here/screenshot.sh" "$game" "$checker" "$dir/sandbox.png" $shot --device desktop || exit $?
"$here/screenshot.sh" "$game" "$checker" "$dir/sandbox-mobile.png" $shot --device mobile || exit $?
# The stick's base: centred at 16 % across and 25 % up, 12 % of the height in radius.
exec "$checker" --compare "$dir/sandbox.png" "$dir/sandbox-mobile.png" \
  differ 150 490 260 590 same 640 0 1280 720 same 0 0 640 400

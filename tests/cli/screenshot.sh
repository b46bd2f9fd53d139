#!/bin/sh
# screenshot.sh GAME CHECKER FILE [game arguments...]
# Takes a screenshot with the real executable under a virtual display, then checks
# the picture is a real frame: full size and many colours, not one flat fill.
game=$1; checker=$2; file=$3; shift 3
here=$(dirname "$0")
mkdir -p "$(dirname "$file")"
rm -f "$file"
"$here/with_display.sh" "$game" --screenshot "$file" "$@" || exit $?
exec "$checker" "$file" 1280 720

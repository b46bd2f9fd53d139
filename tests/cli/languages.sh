#!/bin/sh
# languages.sh GAME CHECKER DIR CONTENT
# The languages panel, whole and with every line but English blanked: both are
# real frames, the English row and everything outside the panel agree, and every
# other row differs, so each language drew something of its own.
game=$1; checker=$2; dir=$3; content=$4
here=$(dirname "$0")
shot="--scene languages --after 0.05 --seed 1"
"$here/screenshot.sh" "$game" "$checker" "$dir/languages.png" $shot || exit $?
mkdir -p "$dir/english-only/scenes"
sed '/"text"/{/"Loading"/!s/"text": "[^"]*"/"text": ""/}' "$content/scenes/languages.json" >"$dir/english-only/scenes/languages.json" || exit 1
"$here/screenshot.sh" "$game" "$checker" "$dir/languages-english.png" --content "$dir/english-only" $shot || exit $?
# The panel spans x 320..960; its rows are 44 pixels high from y 52 (see the scene).
regions="same 0 0 320 720 same 960 0 1280 720 same 320 52 960 96"
row=1
while [ $row -lt 14 ]; do
  top=$((52 + 44 * row))
  regions="$regions differ 320 $top 960 $((top + 44))"
  row=$((row + 1))
done
exec "$checker" --compare "$dir/languages.png" "$dir/languages-english.png" $regions

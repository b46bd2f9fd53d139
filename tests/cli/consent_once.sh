#!/bin/sh
# consent_once.sh GAME DIR
# The consent form asks once: the answer is kept in the preferences directory
# (a fresh XDG_CONFIG_HOME here) and a second start of the game goes straight
# on to the menu. Closing the form goes on to the menu too, and asks again next time.
game=$1; dir=$2
here=$(dirname "$0")
rm -rf "$dir" && mkdir -p "$dir/answered" "$dir/closed" || exit 1
scene() {  # scene() HOME ARGS...: the scene a short headless start ends in
  home=$1; shift
  XDG_CONFIG_HOME=$home "$game" --headless --seed 1 --profile saved "$@" | sed -n 's/^scene=\([^ ]*\) .*/\1/p'
}
expect() {  # expect WHAT GOT WANTED
  [ "$2" = "$3" ] && return 0
  echo "consent_once: $1: ended in \"$2\", expected \"$3\"" >&2
  exit 1
}
expect "first start, answered" "$(scene "$dir/answered" --frames 300 --script "$here/consent-answer.txt")" Main
expect "second start" "$(scene "$dir/answered" --frames 120)" Main
[ -s "$dir/answered/oldhouse/consent" ] || { echo "consent_once: no answer kept in $dir/answered/oldhouse" >&2; exit 1; }
expect "first start, closed" "$(scene "$dir/closed" --frames 300 --script "$here/consent-close.txt")" Main
expect "start after a close" "$(scene "$dir/closed" --frames 300)" Policy

#!/bin/sh
# relocated.sh CMAKE BUILD_DIR DIR
# The game reads the content that ships with it: installed under a fresh prefix
# it plays from <prefix>/share/oldhouse/content, with its desktop entry and icon
# beside; a copy of the executable alone says it has no content and exits 2,
# instead of playing the tree it was built in.
cmake=$1; build=$2; dir=$3
rm -rf "$dir" && mkdir -p "$dir/bare" || exit 1
unset OLDHOUSE_CONTENT
"$cmake" --install "$build" --prefix "$dir/prefix" >/dev/null || { echo "relocated: cmake --install failed" >&2; exit 1; }
for f in bin/oldhouse share/oldhouse/content/scenes/sandbox.json share/applications/oldhouse.desktop \
         share/icons/hicolor/64x64/apps/oldhouse.png; do
  [ -e "$dir/prefix/$f" ] || { echo "relocated: the install has no $f" >&2; exit 1; }
done
out=$("$dir/prefix/bin/oldhouse" --headless --scene sandbox --frames 1 --seed 1) || { echo "relocated: the installed game failed: $out" >&2; exit 1; }
case "$out" in scene=sandbox*) ;; *) echo "relocated: unexpected summary: $out" >&2; exit 1 ;; esac
cp "$dir/prefix/bin/oldhouse" "$dir/bare/oldhouse" || exit 1
"$dir/bare/oldhouse" --headless --scene sandbox --frames 1 2>"$dir/err" >/dev/null
code=$?
[ $code -eq 2 ] || { echo "relocated: a copy without content exited $code, expected 2" >&2; cat "$dir/err" >&2; exit 1; }
grep -q "no content folder found" "$dir/err" || { echo "relocated: unexpected message:" >&2; cat "$dir/err" >&2; exit 1; }
exit 0

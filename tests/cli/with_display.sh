#!/bin/sh
# Runs a command under a virtual X display; exit 77 (ctest: skipped) when xvfb-run is not installed.
# -a picks a free display number, so parallel tests never collide on one.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"

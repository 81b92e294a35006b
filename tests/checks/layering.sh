#!/usr/bin/env bash
# The calculator model includes nothing from QtGui or QtWidgets, and each layer includes only
# the layers below it: platform <- controls <- app <- calculator <- mainwindow <- tools; the image-list
# editor stands on app and the controls alone.
set -u
src="$1/src"
status=0
bad=$(grep -rnE '#include\s*<(QtGui|QtWidgets)/|#include\s*<Q(Widget|Color|Image|Painter|Pixmap|Font|Clipboard|GuiApplication|Application|KeyEvent)>' "$src/calculator" || true)
if [ -n "$bad" ]; then
  echo "src/calculator includes QtGui or QtWidgets:"; echo "$bad"; status=1
fi
check() { # layer, forbidden folders...
  local layer=$1; shift
  for up in "$@"; do
    hits=$(grep -rn "#include \"$up/" "$src/$layer" 2>/dev/null || true)
    if [ -n "$hits" ]; then echo "src/$layer includes the higher layer $up:"; echo "$hits"; status=1; fi
  done
}
check platform controls app calculator mainwindow tools documents tray imagelisteditor
check controls app calculator mainwindow tools documents tray imagelisteditor
check app calculator mainwindow tools documents tray imagelisteditor
check calculator mainwindow tools documents tray imagelisteditor
check mainwindow tools documents tray imagelisteditor
check imagelisteditor calculator mainwindow tools documents tray
exit $status

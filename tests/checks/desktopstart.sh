#!/usr/bin/env bash
# The desktop the X checks run on: its server keeps what one client left for the next, and a window
# manager that cannot start stops the check at once with its own words.
set -u
support="$1/tests/support"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Short clients one after the other, as the start's polls and a test's helpers are.
kept=$("$support/with-x.sh" 640x480 sh -c \
  'xprop -root -f _TALLYMOOR_KEPT 8s -set _TALLYMOOR_KEPT left && xprop -root _TALLYMOOR_KEPT' 2>&1)
case $kept in
  *'"left"'*) ;;
  *) echo "the X server lost a root property when its only client left: $kept"; status=1 ;;
esac

mkdir "$work/bin"
printf '#!/bin/sh\necho "no screen for this window manager" >&2\nexit 1\n' >"$work/bin/openbox"
chmod +x "$work/bin/openbox"
PATH="$work/bin:$PATH" "$support/with-wm.sh" 640x480 touch "$work/ran" 2>"$work/err"
code=$?
if [ $code -eq 0 ] || [ -e "$work/ran" ]; then
  echo "the check ran without a window manager (exit $code)"; status=1
fi
grep -q "no screen for this window manager" "$work/err" || {
  echo "a window manager that ended did not say why:"; cat "$work/err"; status=1
}
exit $status

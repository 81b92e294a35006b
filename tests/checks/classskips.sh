#!/usr/bin/env bash
# No test class skips itself whole from initTestCase(): in one executable that runs several
# classes, such a skip also silently skips every class run after it. Skips go in init().
set -u
status=0
for file in $(grep -rl 'initTestCase' "$1/tests" --include='*.cpp' --include='*.h'); do
  awk -v file="$file" '
    /initTestCase\(\)/ && !/;[[:space:]]*$/ { inside = 1; depth = 0; opened = 0 }
    inside {
      if ($0 ~ /QSKIP/) { print file ":" FNR ": QSKIP in initTestCase()"; bad = 1 }
      n = gsub(/{/, "{"); m = gsub(/}/, "}"); depth += n - m; if (n) opened = 1
      if (opened && depth <= 0) inside = 0
    }
    END { exit bad }' "$file" || status=1
done
exit $status

#!/usr/bin/env bash
# Runs one test process. LeakSanitizer's own tracer now and then crashes at exit while it stops
# the process's threads (Mesa's rendering threads among them); that is a failure of the checker,
# not of the test, so such a run (and only such a run) is repeated once.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$output" &&
   ! grep -q "LeakSanitizer: detected memory leaks" "$output"; then
  echo "(the leak checker itself crashed at exit; running the test again)" >&2
  "$@" >"$output" 2>&1
  status=$?
fi
cat "$output"
exit "$status"

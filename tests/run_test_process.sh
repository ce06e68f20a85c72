#!/usr/bin/env bash
# Runs one test process. LeakSanitizer's own tracer sometimes crashes at exit while it stops the
# process's threads (Mesa's rendering threads among them), in a way that depends only on where
# things landed in memory. That is a failure of the checker, not of the test: such a run (and only
# such a run) is repeated once without the leak check, and the test's own verdict stands. Every
# other test process still checks for leaks.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$output" &&
   ! grep -q "LeakSanitizer: detected memory leaks" "$output"; then
  cat "$output"
  echo "(the leak checker itself crashed at exit; running the test again without it)"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" >"$output" 2>&1
  status=$?
fi
cat "$output"
exit "$status"

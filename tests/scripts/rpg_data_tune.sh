#!/usr/bin/env bash
# rpg-data check on the tune: the shipped data passes; a missing, cut or foreign tune is named in
# one line and makes the check fail. Each case runs on a copy of data/ with the tune replaced.
set -euo pipefail
build=${1:?build folder}
tool="$build/rpg-data"
tune=midi/Vardel1Prelude.mid
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

caseFailed=0
fail() {
  echo "FAIL $*"
  caseFailed=1
}

# case name | how to spoil the copy's tune ("" keeps it) | expected exit status | expected text
cases=(
  "shipped||0|"
  "missing|rm -f TUNE|1|$tune: missing or unreadable"
  "cut in half|head -c 2900 ORIGINAL > TUNE|1|$tune: not a standard MIDI file: "
  "not MIDI|printf 'RIFF....WAVEfmt ' > TUNE|1|$tune: not a standard MIDI file: no MThd"
  "trailing bytes|cat ORIGINAL > TUNE; printf 'MTr' >> TUNE|1|$tune: not a standard MIDI file: chunk header cut short"
)

passed=0
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name spoil expectedStatus expectedText <<<"$entry"
  copy="$work/$passed-$failed"
  cp -r data "$copy"
  if [ -n "$spoil" ]; then
    command=${spoil//TUNE/"$copy/$tune"}
    command=${command//ORIGINAL/"data/$tune"}
    bash -c "$command"
  fi
  set +e
  output=$("$tool" check "$copy" 2>&1)
  actualStatus=$?
  set -e
  caseFailed=0
  [ "$actualStatus" -eq "$expectedStatus" ] || fail "$name: exit status $actualStatus, expected $expectedStatus"
  if [ -n "$expectedText" ]; then
    grep -qF -- "$expectedText" <<<"$output" || fail "$name: no line with '$expectedText' in: $output"
    [ "$(grep -c "Vardel1Prelude" <<<"$output")" -eq 1 ] || fail "$name: the tune is not named exactly once: $output"
  else
    if grep -q "Vardel1Prelude" <<<"$output"; then fail "$name: the good tune is named: $output"; fi
  fi
  if [ "$caseFailed" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Every file in data/ comes from a generator in tools/ and regenerates byte for byte.
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for generator in tools/gen_*.py; do
  /usr/bin/python3 "$generator" --out "$out" >/dev/null
done
status=0
while IFS= read -r -d '' file; do
  relative=${file#data/}
  if [ ! -f "$out/$relative" ]; then
    echo "no generator writes data/$relative"
    status=1
  elif ! cmp -s "$file" "$out/$relative"; then
    echo "data/$relative differs from what its generator writes"
    status=1
  fi
done < <(find data -type f -print0)
[ "$status" -eq 0 ] && echo "data reproducible: ok"
exit "$status"

#!/usr/bin/env bash
# Remakes the word-search boards and their list from the shared word list, the block list, the
# WordNet nouns (Debian's wordnet-base) and the seed. The themes are the table in
# tools/wordsearchgen/BoardGenerator.cpp: a title and a WordNet lexicographer file each.
#   tools/make_wordsearch.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
wordnet=/usr/share/wordnet
if [ ! -f "$wordnet/index.noun" ]; then
  echo "WordNet is missing: apt-get install wordnet-base" >&2
  exit 1
fi
cmake --build "$build" --target wordsearch_boardgen >/dev/null
out="$root/assets/wordgames/wordsearch"
rm -f "$out"/board_[0-9]*.json
"$build/tools/wordsearch_boardgen" "$root/assets/wordgames/words.txt" "$root/tools/wordconnect_blocklist.txt" \
  "$wordnet" "$out"

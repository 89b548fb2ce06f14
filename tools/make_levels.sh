#!/usr/bin/env bash
# Remakes the word-connect levels 2 and up and their list from the word list, the block list and
# the seed, keeping to the words the local dictionary explains. Level 1, the tutorial level, is
# written by hand and kept.
#   tools/make_levels.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target wordconnect_levelgen dictionary_data >/dev/null
"$build/tools/wordconnect_levelgen" "$root/assets/wordgames/words.txt" "$root/tools/wordconnect_blocklist.txt" \
  "$root/assets/wordgames/dictionary/entries.tsv" "$root/assets/wordgames/wordconnect"

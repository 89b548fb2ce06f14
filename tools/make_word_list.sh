#!/usr/bin/env bash
# Remakes assets/wordgames/words.txt, the shared word list of the word games, from Debian's
# wamerican package: only lower-case a-z words of three letters or more (no names, no possessives,
# no one- or two-letter words). The list is checked in; run this only to change it.
#   apt-get install wamerican=2020.12.07-2 && tools/make_word_list.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source_list=/usr/share/dict/american-english
want_version=2020.12.07-2
out=$root/assets/wordgames

version=$(dpkg-query -W -f='${Version}' wamerican 2>/dev/null || true)
if [ "$version" != "$want_version" ]; then
  echo "needs wamerican $want_version (found: ${version:-none}): apt-get install wamerican=$want_version" >&2
  exit 1
fi

mkdir -p "$out"
LC_ALL=C grep -E '^[a-z]{3,}$' "$source_list" >"$out/words.txt"
{
  echo "words.txt: the lower-case a-z words of three letters or more of $source_list"
  echo "from the Debian package wamerican, version $version (SCOWL size 50, American English)."
  echo "Made by tools/make_word_list.sh. The package's copyright file follows in full; its"
  echo "notice and permission notice must stay with every copy of the list."
  echo
  cat /usr/share/doc/wamerican/copyright
} >"$out/words.NOTICE.txt"
echo "$(wc -l <"$out/words.txt") words written to $out/words.txt"

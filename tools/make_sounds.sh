#!/usr/bin/env bash
# Makes the game's sound effects with sox from the parameters written below: no recordings.
#
#   tools/make_sounds.sh           writes assets/sounds/<name>.ogg
#   tools/make_sounds.sh --check   makes them in a temporary folder and compares them with the
#                                  checked-in files (exit 1 when one differs or is missing)
#
# sox runs in its repeatable mode (-R): the same parameters give the same bytes, OGG included.
# To add an effect: write a function `sound_<name>` that writes "$1" (a 44.1 kHz mono file) and add
# its name to SOUNDS.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/assets/sounds"
SOUNDS=(button_click popup_open popup_close reward coin letter_selected word_correct word_extra word_invalid word_already_found hint_used won pop win_yay sad_whistle happy_pop get_item)

command -v sox >/dev/null || { echo "make_sounds: sox is not installed (apt-get install sox)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

s() { sox -R -q "$@"; }
# tone <file> <seconds> <synth arguments...>: one mono 44.1 kHz note.
tone() { local f=$1 len=$2; shift 2; s -n -r 44100 -c 1 -b 16 "$f" synth "$len" "$@"; }

# A soft wooden tap: a quick falling blip with a short body.
sound_button_click() {
  tone "$WORK/c1.wav" 0.045 sine 1500-650 fade q 0.002 0.045 0.035
  tone "$WORK/c2.wav" 0.045 triangle 760-420 fade q 0.002 0.045 0.04 gain -9
  s -m "$WORK/c1.wav" "$WORK/c2.wav" "$1" gain -4
}

# A rising bubble with a bell on top.
sound_popup_open() {
  tone "$WORK/o1.wav" 0.22 sine 380-980 fade h 0.01 0.22 0.12
  tone "$WORK/o2.wav" 0.22 sine 760-1960 fade h 0.02 0.22 0.16 gain -12
  s -m "$WORK/o1.wav" "$WORK/o2.wav" "$1" gain -6
}

# The same bubble falling back.
sound_popup_close() {
  tone "$WORK/x1.wav" 0.18 sine 900-360 fade h 0.005 0.18 0.12
  tone "$WORK/x2.wav" 0.18 sine 1800-720 fade h 0.005 0.18 0.14 gain -14
  s -m "$WORK/x1.wav" "$WORK/x2.wav" "$1" gain -7
}

# A won level: a quick rising run (G C E) to a held high G with its octave, then a soft shimmer.
sound_won() {
  local parts=() i=0
  # note, its octave, when it starts, how long it rings, its fade
  for spec in "392 784 0 0.12 0.07" "523.25 1046.5 0.1 0.12 0.07" "659.25 1318.5 0.2 0.12 0.07" \
    "783.99 1567.98 0.3 0.6 0.36"; do
    read -r note octave start len fade <<<"$spec"
    tone "$WORK/w$i.wav" "$len" triangle "$note" sine "$octave" remix 1,2 fade q 0.005 "$len" "$fade"
    s "$WORK/w$i.wav" "$WORK/wd$i.wav" pad "$start" 0.4
    parts+=("$WORK/wd$i.wav")
    i=$((i + 1))
  done
  s -m "${parts[@]}" "$WORK/wm.wav"
  s "$WORK/wm.wav" "$1" reverb 25 50 50 gain -n -4
}

# A soft round pop: a short falling bubble.
sound_pop() {
  tone "$WORK/p1.wav" 0.08 sine 900-300 fade q 0.002 0.08 0.06
  tone "$WORK/p2.wav" 0.06 sine 1800-700 fade q 0.002 0.06 0.05 gain -12
  s -m "$WORK/p1.wav" "$WORK/p2.wav" "$1" gain -5
}

# A bright major arpeggio (C E G C) that rings out.
sound_reward() {
  local parts=() i=0
  # note, its octave, when it starts
  for spec in "523.25 1046.5 0" "659.25 1318.5 0.09" "783.99 1568 0.18" "1046.5 2093 0.27"; do
    read -r note octave start <<<"$spec"
    tone "$WORK/r$i.wav" 0.5 sine "$note" sine "$octave" remix 1,2 fade q 0.005 0.5 0.42
    s "$WORK/r$i.wav" "$WORK/rd$i.wav" pad "$start" 0.3
    parts+=("$WORK/rd$i.wav")
    i=$((i + 1))
  done
  s -m "${parts[@]}" "$WORK/rm.wav"
  s "$WORK/rm.wav" "$1" reverb 30 50 60 gain -n -4
}

# Two quick high notes, the second ringing: a coin into the purse.
sound_coin() {
  tone "$WORK/k1.wav" 0.07 square 987.77 fade q 0.002 0.07 0.01 gain -14
  tone "$WORK/k2.wav" 0.32 square 1318.5 fade q 0.002 0.32 0.28 gain -14
  tone "$WORK/k3.wav" 0.32 sine 2637 fade q 0.002 0.32 0.3 gain -20
  s -m "$WORK/k2.wav" "$WORK/k3.wav" "$WORK/k23.wav"
  s "$WORK/k1.wav" "$WORK/k23.wav" "$1" gain -3
}

# A tiny bright pluck, a little higher than a button: one letter of the wheel taken.
sound_letter_selected() {
  tone "$WORK/l1.wav" 0.06 sine 1320-1560 fade q 0.002 0.06 0.05
  tone "$WORK/l2.wav" 0.06 triangle 660 fade q 0.002 0.06 0.05 gain -12
  s -m "$WORK/l1.wav" "$WORK/l2.wav" "$1" gain -5
}

# Two rising notes (G then C): a word of the board found.
sound_word_correct() {
  tone "$WORK/w1.wav" 0.12 sine 783.99 fade q 0.004 0.12 0.08
  tone "$WORK/w2.wav" 0.3 sine 1046.5 sine 2093 remix 1,2 fade q 0.004 0.3 0.25
  s "$WORK/w1.wav" "$WORK/w2.wav" "$1" gain -3
}

# Three quick sparkles climbing: a word off the board, worth clovers.
sound_word_extra() {
  tone "$WORK/e1.wav" 0.08 sine 1174.7 fade q 0.003 0.08 0.06
  tone "$WORK/e2.wav" 0.08 sine 1568 fade q 0.003 0.08 0.06
  tone "$WORK/e3.wav" 0.25 sine 2349.3 fade q 0.003 0.25 0.22
  s "$WORK/e1.wav" "$WORK/e2.wav" "$WORK/e3.wav" "$1" gain -5
}

# A soft low wobble going down: not a word.
sound_word_invalid() {
  tone "$WORK/i1.wav" 0.22 triangle 330-220 tremolo 18 60 fade q 0.005 0.22 0.12
  s "$WORK/i1.wav" "$1" gain -4
}

# Two equal soft knocks: that word was already found.
sound_word_already_found() {
  tone "$WORK/a1.wav" 0.07 sine 587.33 fade q 0.003 0.07 0.05
  tone "$WORK/a2.wav" 0.09 sine 587.33 fade q 0.003 0.09 0.07
  s "$WORK/a1.wav" "$WORK/a2.wav" "$1" gain -5
}

# A magic shimmer sweeping up: a hint shows a letter.
sound_hint_used() {
  tone "$WORK/h1.wav" 0.4 sine 700-1900 fade h 0.01 0.4 0.2
  tone "$WORK/h2.wav" 0.4 sine 1400-3800 fade h 0.02 0.4 0.25 gain -14
  s -m "$WORK/h1.wav" "$WORK/h2.wav" "$1" gain -6
}

# A cheerful rising fanfare with a little cheer on top: a tea-shop day won.
sound_win_yay() {
  local parts=() i=0
  for spec in "523.25 0" "659.25 0.08" "783.99 0.16" "1046.5 0.24" "1318.5 0.32"; do
    read -r note start <<<"$spec"
    tone "$WORK/y$i.wav" 0.35 triangle "$note" fade q 0.004 0.35 0.3
    s "$WORK/y$i.wav" "$WORK/yd$i.wav" pad "$start" 0.3
    parts+=("$WORK/yd$i.wav")
    i=$((i + 1))
  done
  tone "$WORK/yc.wav" 0.5 sine 900-1500 tremolo 9 40 fade h 0.02 0.5 0.3 gain -10
  s "$WORK/yc.wav" "$WORK/ycd.wav" pad 0.3 0.2
  s -m "${parts[@]}" "$WORK/ycd.wav" "$WORK/ym.wav"
  s "$WORK/ym.wav" "$1" gain -8 reverb 20 50 50 gain -n -4
}

# A soft whistle sliding down twice: a tea-shop day lost.
sound_sad_whistle() {
  tone "$WORK/sw1.wav" 0.35 sine 880-620 fade q 0.02 0.35 0.1
  tone "$WORK/sw2.wav" 0.6 sine 740-440 tremolo 5 20 fade q 0.02 0.6 0.3
  s "$WORK/sw1.wav" "$WORK/sw2.wav" "$1" gain -4
}

# A round happy pop with a sparkle: a customer's order is complete.
sound_happy_pop() {
  tone "$WORK/hp1.wav" 0.1 sine 500-1100 fade q 0.002 0.1 0.06
  tone "$WORK/hp2.wav" 0.25 sine 1568 sine 2349.3 remix 1,2 fade q 0.004 0.25 0.2 gain -8
  s "$WORK/hp1.wav" "$WORK/hp2.wav" "$1" gain -4
}

# Two bright bell notes: something new was bought.
sound_get_item() {
  tone "$WORK/g1.wav" 0.12 sine 1046.5 sine 2093 remix 1,2 fade q 0.003 0.12 0.08
  tone "$WORK/g2.wav" 0.4 sine 1568 sine 3136 remix 1,2 fade q 0.003 0.4 0.35
  s "$WORK/g1.wav" "$WORK/g2.wav" "$WORK/gm.wav"
  s "$WORK/gm.wav" "$1" gain -8 reverb 20 50 40 gain -n -4
}

make_all() {
  local dir=$1
  mkdir -p "$dir"
  for name in "${SOUNDS[@]}"; do
    "sound_$name" "$WORK/$name.wav"
    # every effect peaks at -5 dBFS; the effect table sets how loud each one plays
    s "$WORK/$name.wav" -C 3 "$dir/$name.ogg" gain -n -5
  done
}

if [ "${1:-}" = "--check" ]; then
  make_all "$WORK/made"
  status=0
  for name in "${SOUNDS[@]}"; do
    if ! cmp -s "$WORK/made/$name.ogg" "$OUT/$name.ogg"; then
      echo "make_sounds: assets/sounds/$name.ogg is not what the script makes; run tools/make_sounds.sh" >&2
      status=1
    fi
  done
  exit $status
fi

make_all "$OUT"
echo "Wrote ${#SOUNDS[@]} sounds to assets/sounds/"

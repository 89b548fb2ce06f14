#!/usr/bin/env bash
# Makes the game's sound effects and the studio's songs with sox from the parameters written
# below: no recordings.
#
#   tools/make_sounds.sh           writes assets/sounds/<name>.ogg and assets/music/<song>.ogg
#   tools/make_sounds.sh --check   makes them in a temporary folder and compares them with the
#                                  checked-in files (exit 1 when one differs or is missing)
#
# sox runs in its repeatable mode (-R): the same parameters give the same bytes, OGG included.
# To add an effect: write a function `sound_<name>` that writes "$1" (a 44.1 kHz mono file) and add
# its name to SOUNDS. To add a song: add a line to SONGS (its tune comes from those numbers).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/assets/sounds"
MUSIC_OUT="$ROOT/assets/music"
SOUNDS=(button_click popup_open popup_close reward coin letter_selected word_correct word_extra word_invalid
  word_already_found hint_used won pop pop_high lose get_item wheel_spin wheel_win unlock_decoration
  changes_outfit ice sad_whistle win_yay happy_pop big_ding add_topping frog_press frog_launch frog_bump
  frog_bump_extra flower_shoot mushroom_bounce lily_bounce lily_fall lily_extra_bounce lily_finish scratch)
# name, seed of the tune, key note (Hz), seconds a beat, lead voice, minor (1) or major (0)
SONGS=(
  "morning_tea 11 261.63 0.32 triangle 0"
  "lantern_walk 23 293.66 0.36 sine 0"
  "paper_boats 37 329.63 0.30 triangle 0"
  "sleepy_meadow 41 220.00 0.45 sine 0"
  "rooftop_garden 53 349.23 0.28 triangle 0"
  "little_clouds 67 392.00 0.34 sine 0"
  "raindrop_waltz 71 246.94 0.38 triangle 1"
  "sunlit_library 83 277.18 0.40 sine 0"
  "windmill_hill 97 311.13 0.30 triangle 0"
  "moss_lantern 101 233.08 0.42 sine 1"
  "sunny_steps 109 369.99 0.26 triangle 0"
  "honey_bee 113 415.30 0.24 square 0"
  "willow_lane 127 261.63 0.44 sine 1"
  "pebble_path 131 293.66 0.31 triangle 0"
  "starry_pond 139 329.63 0.48 sine 1"
  "clover_carousel 149 349.23 0.27 triangle 0"
  "cinnamon_kitchen 151 392.00 0.29 triangle 0"
  "quiet_forest 163 220.00 0.46 sine 1"
  "seashell_song 173 246.94 0.37 sine 0"
  "evening_bell 181 277.18 0.43 triangle 1"
  "ice_cafe 191 311.13 0.33 sine 0"
  "special_gift 197 369.99 0.28 triangle 0"
  "first_snow 211 415.30 0.39 sine 1"
  "reindeer_smile 223 261.63 0.25 square 0"
  "merry_christmas 229 293.66 0.30 triangle 0"
  "snow_queens_kiss 239 329.63 0.41 sine 1"
  "sweet_dance 241 349.23 0.26 triangle 0"
  "sweet_heart 251 392.00 0.35 sine 0"
  "ocean_breeze 263 220.00 0.40 triangle 1"
  "thank_you_tune 269 246.94 0.32 sine 0"
  "postcard_polka 271 277.18 0.24 square 0"
)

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


# The frog takes hold of the sling: a soft low squeak.
sound_frog_press() {
  tone "$1" 0.09 sine 420-620 fade q 0.004 0.09 0.06 gain -6
}

# The frog lets go: a rising stretchy boing.
sound_frog_launch() {
  tone "$WORK/l1.wav" 0.28 sine 220-880 fade h 0.005 0.28 0.2
  tone "$WORK/l2.wav" 0.28 triangle 440-1320 fade h 0.005 0.28 0.22 gain -12
  s -m "$WORK/l1.wav" "$WORK/l2.wav" "$1" gain -5
}

# The frog bumps into something: a short soft thud.
sound_frog_bump() {
  tone "$1" 0.1 sine 260-120 fade q 0.002 0.1 0.08 gain -4
}

# Now and then a little croak rides on the bump.
sound_frog_bump_extra() {
  tone "$1" 0.16 square 180-150 tremolo 30 80 fade q 0.004 0.16 0.1 gain -18
}

# A shooting flower spits: a quick puff.
sound_flower_shoot() {
  tone "$WORK/f1.wav" 0.12 pinknoise fade q 0.002 0.12 0.1 gain -16
  tone "$WORK/f2.wav" 0.12 sine 700-300 fade q 0.002 0.12 0.1 gain -8
  s -m "$WORK/f1.wav" "$WORK/f2.wav" "$1"
}

# A coin rubbing a card: soft papery strokes, looped while the finger scratches.
sound_scratch() {
  tone "$WORK/sc1.wav" 0.6 pinknoise band 3200 1800 tremolo 7 90 gain -16
  s "$WORK/sc1.wav" "$1" fade q 0.02 0.6 0.02
}

# The lilypad frog bounces off a pad: a short wet boing.
sound_lily_bounce() {
  tone "$1" 0.14 sine 330-660 fade q 0.003 0.14 0.1 gain -6
}

# The lilypad frog falls away: a long sliding whistle down.
sound_lily_fall() {
  tone "$1" 0.7 triangle 900-180 fade h 0.01 0.7 0.4 gain -8
}

# A stomp throws the frog higher: a bigger, brighter boing.
sound_lily_extra_bounce() {
  tone "$WORK/e1.wav" 0.24 sine 300-1200 fade q 0.003 0.24 0.18
  tone "$WORK/e2.wav" 0.24 triangle 600-1800 fade q 0.003 0.24 0.18 gain -12
  s -m "$WORK/e1.wav" "$WORK/e2.wav" "$1" gain -6
}

# Into the barrel on top: a hollow wooden pop.
sound_lily_finish() {
  tone "$WORK/b1.wav" 0.2 sine 180-90 fade q 0.002 0.2 0.15
  tone "$WORK/b2.wav" 0.12 pinknoise fade q 0.002 0.12 0.1 gain -18
  s -m "$WORK/b1.wav" "$WORK/b2.wav" "$1" gain -4
}

# A mushroom throws the frog up: a springy wobble.
sound_mushroom_bounce() {
  tone "$1" 0.3 sine 300-900 tremolo 18 60 fade q 0.004 0.3 0.22 gain -6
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

# A higher, quicker pop: the pop's other half.
sound_pop_high() {
  tone "$WORK/ph1.wav" 0.06 sine 1300-480 fade q 0.002 0.06 0.05
  tone "$WORK/ph2.wav" 0.05 sine 2600-1100 fade q 0.002 0.05 0.04 gain -12
  s -m "$WORK/ph1.wav" "$WORK/ph2.wav" "$1" gain -5
}

# A lost game: three soft notes stepping down (E, D, B) that fade out slowly.
sound_lose() {
  tone "$WORK/lo1.wav" 0.2 triangle 329.63 fade q 0.005 0.2 0.1
  tone "$WORK/lo2.wav" 0.2 triangle 293.66 fade q 0.005 0.2 0.1
  tone "$WORK/lo3.wav" 0.6 triangle 246.94 sine 123.47 remix 1,2 fade q 0.005 0.6 0.5
  s "$WORK/lo1.wav" "$WORK/lo2.wav" "$WORK/lo3.wav" "$1" gain -6 reverb 20 50 40 gain -n -4
}

# A bright sparkle with a bell under it: something new is yours.
sound_get_item() {
  tone "$WORK/g1.wav" 0.45 sine 880 sine 1760 remix 1,2 fade q 0.004 0.45 0.4
  tone "$WORK/g2.wav" 0.3 sine 1318.5-2637 fade h 0.01 0.3 0.2 gain -12
  s -m "$WORK/g1.wav" "$WORK/g2.wav" "$1" gain -6 reverb 20 50 50 gain -n -4
}

# A ratchet of clicks slowing down: a wheel spinning.
sound_wheel_spin() {
  local parts=() i=0
  for gap in 0.04 0.045 0.05 0.06 0.07 0.085 0.1 0.12; do
    tone "$WORK/ws$i.wav" 0.02 square 1200-700 fade q 0.001 0.02 0.015 gain -16
    s "$WORK/ws$i.wav" "$WORK/wsp$i.wav" pad 0 "$gap"
    parts+=("$WORK/wsp$i.wav")
    i=$((i + 1))
  done
  s "${parts[@]}" "$1" gain -2
}

# A little fanfare of two chords: the wheel stopped on a prize.
sound_wheel_win() {
  tone "$WORK/ww1.wav" 0.15 triangle 523.25 sine 659.25 remix 1,2 fade q 0.005 0.15 0.08
  tone "$WORK/ww2.wav" 0.5 triangle 783.99 sine 1046.5 remix 1,2 fade q 0.005 0.5 0.4
  s "$WORK/ww1.wav" "$WORK/ww2.wav" "$1" gain -6 reverb 25 50 50 gain -n -4
}

# A soft thump and a rising chime: a decoration takes its place.
sound_unlock_decoration() {
  tone "$WORK/ud1.wav" 0.12 sine 180-90 fade q 0.003 0.12 0.1
  tone "$WORK/ud2.wav" 0.4 sine 987.77-1975.5 fade h 0.01 0.4 0.3 gain -8
  s "$WORK/ud1.wav" "$WORK/ud2.wav" "$1" gain -6 reverb 15 50 40 gain -n -4
}

# A swish of air: an outfit piece goes on.
sound_changes_outfit() {
  tone "$WORK/co1.wav" 0.28 pinknoise band 2500 1500 fade h 0.08 0.28 0.18 gain -2
  tone "$WORK/co2.wav" 0.2 sine 1400-2200 fade h 0.02 0.2 0.15 gain -14
  s -m "$WORK/co1.wav" "$WORK/co2.wav" "$1" gain -4
}

# Two glassy clinks: ice into a cup.
sound_ice() {
  tone "$WORK/ic1.wav" 0.09 sine 3520 sine 5274 remix 1,2 fade q 0.001 0.09 0.08
  tone "$WORK/ic2.wav" 0.14 sine 3136 sine 4699 remix 1,2 fade q 0.001 0.14 0.12
  s "$WORK/ic1.wav" "$WORK/ic2.wav" "$1" gain -6
}

# A whistle sliding down: a tea-shop day lost.
sound_sad_whistle() {
  tone "$WORK/sw1.wav" 0.35 sine 1046.5-783.99 fade q 0.02 0.35 0.05
  tone "$WORK/sw2.wav" 0.6 sine 880-523.25 tremolo 6 30 fade q 0.02 0.6 0.35
  s "$WORK/sw1.wav" "$WORK/sw2.wav" "$1" gain -5
}

# A cheer of quick rising notes and a bright chord: a level completed.
sound_win_yay() {
  local parts=() i=0
  for note in 523.25 659.25 783.99 1046.5 1318.5; do
    tone "$WORK/wy$i.wav" 0.07 triangle "$note" fade q 0.003 0.07 0.03
    parts+=("$WORK/wy$i.wav")
    i=$((i + 1))
  done
  tone "$WORK/wyc.wav" 0.6 triangle 1046.5 sine 1318.5 sine 1567.98 remix 1,2,3 fade q 0.005 0.6 0.45
  s "${parts[@]}" "$WORK/wyc.wav" "$1" gain -6 reverb 25 50 50 gain -n -4
}

# A pop that bounces up into a twinkle: a happy customer, an opened capsule.
sound_happy_pop() {
  tone "$WORK/hp1.wav" 0.07 sine 500-1100 fade q 0.002 0.07 0.04
  tone "$WORK/hp2.wav" 0.18 sine 1568 sine 2349.3 remix 1,2 fade q 0.003 0.18 0.15 gain -4
  s "$WORK/hp1.wav" "$WORK/hp2.wav" "$1" gain -4
}

# One round bell that rings out: a machine is done.
sound_big_ding() {
  tone "$WORK/bd1.wav" 0.9 sine 1174.7 sine 2349.3 sine 3524 remix 1,2,3 fade q 0.002 0.9 0.85
  s "$WORK/bd1.wav" "$1" gain -6 reverb 30 50 60 gain -n -4
}

# A soft plop with a sprinkle: a topping into a cup.
sound_add_topping() {
  tone "$WORK/at1.wav" 0.08 sine 420-200 fade q 0.002 0.08 0.06
  tone "$WORK/at2.wav" 0.12 whitenoise gain -8 highpass 5000 fade q 0.005 0.12 0.1 gain -14
  s -m "$WORK/at1.wav" "$WORK/at2.wav" "$1" gain -4
}

# ---- songs ----

# Note `n` semitones from `root` Hz.
hz() { awk -v r="$1" -v n="$2" 'BEGIN { printf "%.2f", r * 2 ^ (n / 12) }'; }
# a * b, to three decimals.
mul() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a * b }'; }
# note <file> <seconds> <voice> <Hz>: a lead note with its octave, 22.05 kHz.
lead_note() {
  s -n -r 22050 -c 1 -b 16 "$1" synth "$2" "$3" "$4" sine "$(awk -v f="$4" 'BEGIN { printf "%.2f", f * 2 }')" \
    remix 1,2 fade q 0.01 "$2" "$(mul "$2" 0.7)" gain -6
}

# song <file> <seed> <key Hz> <beat seconds> <lead voice> <minor>: two eight-note phrases drawn
# from the seed over the scale (A A B A), a walking bass and a soft chord pad under them, the whole
# repeated to about a minute, then faded out. Plays once; the playlist moves on.
make_song() {
  local out=$1 x=$2 root=$3 beat=$4 voice=$5 minor=$6
  local scale
  if [ "$minor" = 1 ]; then scale=(0 2 3 5 7 8 10 12); else scale=(0 2 4 5 7 9 11 12); fi
  local phrase i
  for phrase in a b; do
    local parts=()
    for i in 0 1 2 3 4 5 6 7; do
      x=$(((x * 1103515245 + 12345) % 2147483648))
      local degree=$(((x / 65536) % 8)) hold=1
      x=$(((x * 1103515245 + 12345) % 2147483648))
      [ $(((x / 65536) % 4)) = 0 ] && hold=2
      # each phrase comes home to the key note
      [ "$i" = 7 ] && degree=0 && hold=2
      lead_note "$WORK/n$phrase$i.wav" "$(mul "$beat" "$hold")" "$voice" "$(hz "$root" "${scale[$degree]}")"
      parts+=("$WORK/n$phrase$i.wav")
    done
    s "${parts[@]}" "$WORK/phrase_$phrase.wav"
  done
  s "$WORK/phrase_a.wav" "$WORK/phrase_a.wav" "$WORK/phrase_b.wav" "$WORK/phrase_a.wav" "$WORK/lead.wav"
  local length step
  length=$(soxi -D "$WORK/lead.wav")
  step=$(mul "$length" 0.125)
  local bass=() k=0 n
  for n in 0 7 5 7 0 9 5 0; do
    [ "$minor" = 1 ] && [ "$n" = 9 ] && n=8
    s -n -r 22050 -c 1 -b 16 "$WORK/b$k.wav" synth "$step" triangle "$(hz "$root" $((n - 24)))" \
      fade q 0.02 "$step" 0.3 gain -8
    bass+=("$WORK/b$k.wav")
    k=$((k + 1))
  done
  s "${bass[@]}" "$WORK/bass.wav"
  s -n -r 22050 -c 1 -b 16 "$WORK/pad.wav" synth "$length" sine "$(hz "$root" -12)" \
    sine "$(hz "$root" $((minor ? -9 : -8)))" sine "$(hz "$root" -5)" remix 1,2,3 tremolo 0.5 40 gain -20
  s -m "$WORK/lead.wav" "$WORK/bass.wav" "$WORK/pad.wav" "$WORK/section.wav"
  # at least 50 s in all (under 80 s: a section is under 30 s)
  local again
  again=$(awk -v l="$length" 'BEGIN { r = int(50 / l); if (r * l < 50) r++; print r - 1 }')
  s "$WORK/section.wav" "$WORK/whole.wav" repeat "$again"
  local total
  total=$(soxi -D "$WORK/whole.wav")
  s "$WORK/whole.wav" "$WORK/song.wav" reverb 30 50 70 fade q 1 "$total" 3 gain -n -3
  s "$WORK/song.wav" -C 0 "$out"
}

make_all() {
  local dir=$1 music=$2
  mkdir -p "$dir" "$music"
  for name in "${SOUNDS[@]}"; do
    "sound_$name" "$WORK/$name.wav"
    # every effect peaks at -5 dBFS; the effect table sets how loud each one plays
    s "$WORK/$name.wav" -C 3 "$dir/$name.ogg" gain -n -5
  done
  local song
  for song in "${SONGS[@]}"; do
    read -r name seed key beat voice minor <<<"$song"
    make_song "$music/$name.ogg" "$seed" "$key" "$beat" "$voice" "$minor"
  done
}

if [ "${1:-}" = "--check" ]; then
  make_all "$WORK/made" "$WORK/made-music"
  status=0
  for name in "${SOUNDS[@]}"; do
    if ! cmp -s "$WORK/made/$name.ogg" "$OUT/$name.ogg"; then
      echo "make_sounds: assets/sounds/$name.ogg is not what the script makes; run tools/make_sounds.sh" >&2
      status=1
    fi
  done
  for song in "${SONGS[@]}"; do
    read -r name _ <<<"$song"
    if ! cmp -s "$WORK/made-music/$name.ogg" "$MUSIC_OUT/$name.ogg"; then
      echo "make_sounds: assets/music/$name.ogg is not what the script makes; run tools/make_sounds.sh" >&2
      status=1
    fi
  done
  exit $status
fi

make_all "$OUT" "$MUSIC_OUT"
echo "Wrote ${#SOUNDS[@]} sounds to assets/sounds/ and ${#SONGS[@]} songs to assets/music/"

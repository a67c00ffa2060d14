#!/usr/bin/env bash
# Soak of the level harness: one level played again and again through the program, with the
# HUD's pause button pressed at random frames, random pauses lengths, and taps in between. After
# the random part the run goes on untouched for a while: a level that froze for good (an end
# lost to a pause) would print no further result there.
# Usage: pause-soak.sh GYROLANE PLAYS [SEED] [LEVEL 0-15]
# Prints the plays it saw and exits 1 when fewer than PLAYS ended or the run froze.
set -u
gyrolane=$1
plays=$2
seed=${3:-1}
level=${4:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# About one play in 3,300 frames with the pauses below; a quarter more for safety.
random_frames=$((plays * 4100))
tail_frames=6000
awk -v seed="$seed" -v frames="$random_frames" -v tail="$tail_frames" 'BEGIN {
  srand(seed)
  f = 120
  while (f < frames) {
    r = rand()
    if (r < 0.25) {                                      # pause, then resume after 2 to 240 frames
      printf "%d tap 541 23\n", f
      f += 2 + int(rand() * 239)
      printf "%d tap 288 461\n", f
    } else {                                             # a tap at the rings: a hop or a death
      printf "%d tap %d %d\n", f, 200 + int(rand() * 176), 300 + int(rand() * 300)
    }
    f += 2 + int(rand() * 160)
  }
  # Whatever state the random part left, two taps resume it; then nothing but the clock.
  printf "%d tap 288 461\n%d tap 288 461\n", frames + 10, frames + 200
}' > "$dir/script.txt"
run() {
  SDL_AUDIODRIVER=dummy "$gyrolane" --headless --play-level "$level" --dt 0.0166667 --data-dir "$dir/data" \
    --script "$dir/script.txt" --frames "$1" 2>/dev/null | grep -c '^result:'
}
before_tail=$(run $((random_frames + 300)))
all=$(run $((random_frames + 300 + tail_frames)))
wins=$(SDL_AUDIODRIVER=dummy "$gyrolane" --headless --play-level "$level" --dt 0.0166667 --data-dir "$dir/data" \
  --script "$dir/script.txt" --frames $((random_frames + 300 + tail_frames)) 2>/dev/null | grep -c '^result: victory')
pauses=$(grep -c ' tap 541 23$' "$dir/script.txt")
echo "pause soak, level $((level + 1)), seed $seed: $all plays ($wins won), $pauses pauses in $random_frames frames;" \
     "$((all - before_tail)) more in the last $tail_frames untouched frames"
[ "$all" -ge "$plays" ] && [ "$all" -gt "$before_tail" ]

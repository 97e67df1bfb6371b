#!/bin/sh
# Window figures under Xvfb (not part of CTest), each what its name says:
# - start-up: exec to the first presented main-menu frame, against the bare SDL2 program,
#   alternating (bench/startup.sh);
# - CPU: the whole process's CPU time (every thread, the GL driver's too) from frame 60 to
#   the last, per second of wall time and per present, apart; the presents a second and the
#   median interval between presents (the game's own clock at each present, not its pacer's
#   sleeps); for the main menu and the match scene left alone (still screens) and for the
#   autoplay bot playing from the main menu on (3 × FRAMES frames: buttons, a new career, a
#   match, the ball rolling; most frames move), with the renderer the game chooses itself
#   (default; the log says which) and with OpenGL asked for (SDL_RENDER_DRIVER=opengl); with
#   its peak resident memory;
# - headless frames: the wall time of FRAMES + 6000 frames minus that of FRAMES, over 6000,
#   so the boot and the exit fall out.
# Medians of RUNS runs.
# Usage: bench/measure_window.sh BUILD_DIR [RUNS] [FRAMES]   (RUNS 5, FRAMES 300 unless given)
set -eu
build=${1:?build dir}
runs=${2:-5}
frames=${3:-300}
bin="$build/touchline"
here=$(dirname "$0")
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now() { date +%s.%N; }

if [ "${MEASURE_INNER:-}" = 1 ]; then
  # Inside one X server: the windowed runs, alternating scenes and renderers.
  work=$MEASURE_WORK
  for i in $(seq "$runs"); do
    for scene in MainMenu MatchScene autoplay; do
      for driver in default opengl; do
        data="$work/data-$scene-$i-$driver"
        mkdir -p "$data"
        if [ "$driver" = opengl ]; then set -- env SDL_RENDER_DRIVER=opengl; else set -- env; fi
        if [ "$scene" = autoplay ]; then
          set -- "$@" "$bin" --autoplay --seed "$i" --frames $((frames * 3))
        else
          set -- "$@" "$bin" --scene "$scene" --frames "$frames"
        fi
        TOUCHLINE_FRAME_STATS=1 /usr/bin/time -f "rss_kb=%M" "$@" --data-dir "$data" 2>&1 >/dev/null |
          grep -E 'frames=|rss_kb|renderer [a-z0-9]*: ' | sed 's/.*renderer \([a-z0-9]*\): .*/chosen=\1/' |
          tr '\n' ' ' >> "$work/$scene-$driver.txt"
        echo >> "$work/$scene-$driver.txt"
      done
    done
  done
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/startup.sh" "$build" 21 | head -2
SDL_RENDER_DRIVER=opengl "$here/startup.sh" "$build" 21 | head -2

MEASURE_INNER=1 MEASURE_WORK="$work" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" \
  "$frames"
field() { grep -o "$1=[0-9.-]*" "$2" | cut -d= -f2 | median; }
echo "window, whole process from frame 60 on (medians of $runs runs):"
printf '  %-11s %-9s %-9s %10s %14s %10s %12s %12s %s\n' scene asked drawn "cpu ms/s" \
  "cpu/present ms" presents/s "interval ms" "resident kB" "gaps > 25 ms: unchanged frames between / late"
for scene in MainMenu MatchScene autoplay; do
  for driver in default opengl; do
    f="$work/$scene-$driver.txt"
    printf '  %-11s %-9s %-9s %10s %14s %10s %12s %12s %s\n' "$scene" "$driver" \
      "$(grep -o 'chosen=[a-z0-9]*' "$f" | head -1 | cut -d= -f2)" "$(field cpu_ms_per_s "$f")" \
      "$(field cpu_per_present_ms "$f")" "$(field presents_per_s "$f")" \
      "$(field present_interval_median_ms "$f")" "$(field rss_kb "$f")" \
      "$(field gaps_unchanged "$f") / $(field gaps_late "$f")"
  done
done

echo "headless, ms per frame by difference ($frames and $frames + 6000 frames, medians of $runs runs):"
for scene in MainMenu MatchScene Sandbox; do
  for i in $(seq "$runs"); do
    t0=$(now)
    "$bin" --headless --frames "$frames" --scene "$scene" --data-dir "$work/h" >/dev/null 2>&1
    t1=$(now)
    "$bin" --headless --frames $((frames + 6000)) --scene "$scene" --data-dir "$work/h" >/dev/null 2>&1
    t2=$(now)
    echo "$t0 $t1 $t2" | awk '{printf "%.4f\n", (($3 - $2) - ($2 - $1)) * 1000 / 6000}' >> "$work/h-$scene"
  done
  printf '  %-11s %s\n' "$scene" "$(median < "$work/h-$scene")"
done

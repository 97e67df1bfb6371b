#!/bin/sh
# Window figures under Xvfb (not part of CTest): frame time of the sandbox in a window,
# headless run with a screenshot, start-up to the first drawn frame against a bare SDL2
# program that opens a window and draws once (same run, alternating), resident memory.
# Usage: bench/measure_window.sh BUILD_DIR [RUNS]
set -eu
build=${1:?build dir}
runs=${2:-11}
bin="$build/touchline"
if [ "${MEASURE_INNER:-}" = 1 ]; then
  work=$MEASURE_WORK
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

[ "${MEASURE_INNER:-}" = 1 ] || cat > "$work/bare.c" <<'C'
#include <SDL.h>
int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  SDL_SetRenderDrawColor(r, 12, 22, 40, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
C
[ "${MEASURE_INNER:-}" = 1 ] || cc -O2 "$work/bare.c" $(sdl2-config --cflags --libs) -o "$work/bare"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now() { date +%s.%N; }

inner() {
  # Runs inside one Xvfb server.
  for i in $(seq "$runs"); do
    t0=$(now); "$work/bare" >/dev/null 2>&1; t1=$(now)
    echo "$t0 $t1" | awk '{print $2 - $1}' >> "$work/bare.t"
    t0=$(now); "$bin" --frames 1 --scene Sandbox --data-dir "$work" >/dev/null 2>&1; t1=$(now)
    echo "$t0 $t1" | awk '{print $2 - $1}' >> "$work/game.t"
  done
  for i in $(seq 5); do
    TOUCHLINE_FRAME_STATS=1 /usr/bin/time -f "rss_kb=%M" "$bin" --frames 600 --scene Sandbox \
      --data-dir "$work" --screenshot "$work/window.png" 2>&1 | grep -E 'frames=|rss_kb' >> "$work/window.txt"
  done
}
if [ "${MEASURE_INNER:-}" = 1 ]; then inner; exit 0; fi
MEASURE_INNER=1 MEASURE_WORK="$work" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"

for i in $(seq 5); do
  t0=$(now)
  /usr/bin/time -f "rss_kb=%M" "$bin" --headless --frames 600 --scene Sandbox --data-dir "$work" \
    --screenshot "$work/headless.png" 2>> "$work/headless.rss" >/dev/null
  t1=$(now)
  echo "$t0 $t1" | awk '{print ($2 - $1) * 1000 / 600}' >> "$work/headless.t"
done

bare=$(median < "$work/bare.t"); game=$(median < "$work/game.t")
echo "start-up to first frame: bare SDL2 ${bare}s, touchline ${game}s, ratio $(echo "$game $bare" | awk '{printf "%.2f", $1 / $2}') (medians of $runs)"
echo "window, 600 frames (medians of 5 runs):"
echo "  work per frame ms: $(grep -o 'work_median_ms=[0-9.]*' "$work/window.txt" | cut -d= -f2 | median)"
echo "  frame interval ms: $(grep -o 'interval_median_ms=[0-9.]*' "$work/window.txt" | cut -d= -f2 | median)"
echo "  resident kB:       $(grep -o 'rss_kb=[0-9]*' "$work/window.txt" | cut -d= -f2 | median)"
echo "headless, 600 frames and a screenshot (medians of 5 runs):"
echo "  wall ms per frame: $(median < "$work/headless.t")"
echo "  resident kB:       $(grep -o 'rss_kb=[0-9]*' "$work/headless.rss" | cut -d= -f2 | median)"

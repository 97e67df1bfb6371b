#!/bin/sh
# Start-up against a bare SDL2 program, under Xvfb: both are timed from exec to their first
# presented frame (touchline_first_frame reads the clock before it starts them and they say
# when they presented), the game showing its main menu, the bare program
# (touchline_bare_window) opening the same window with the same renderer and presenting
# once. The two alternate, RUNS times each, in one X server. Prints both medians and the
# median of the paired ratios (game / bare of each pair).
# With SDL_RENDER_DRIVER set both use that renderer; without it the game chooses its own (it
# logs which) and the bare program is given the same one.
# Usage: bench/startup.sh BUILD_DIR [RUNS]     (RUNS: 21 unless given)
set -eu
build=${1:?build dir}
runs=${2:-21}
for program in touchline touchline_bare_window touchline_first_frame; do
  [ -x "$build/$program" ] || { echo "startup: build $build/$program first" >&2; exit 1; }
done

if [ "${STARTUP_INNER:-}" != 1 ]; then
  exec env STARTUP_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
launch="$build/touchline_first_frame"
ms() { sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p'; }
# One run of each first, left out: the first start of a program after a build reads its
# files from the disk.
"$launch" "$build/touchline_bare_window" >/dev/null
chosen=$("$build/touchline" --frames 1 --data-dir "$work" 2>&1 | sed -n 's/.*renderer \([a-z0-9]*\): .*/\1/p' | head -1)
bare_driver=${SDL_RENDER_DRIVER:-$chosen}
for i in $(seq "$runs"); do
  bare=$(SDL_RENDER_DRIVER=$bare_driver "$launch" "$build/touchline_bare_window" | ms)
  game=$("$launch" "$build/touchline" --frames 1 --data-dir "$work" | ms)
  echo "$bare $game" >> "$work/pairs"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bare=$(cut -d' ' -f1 "$work/pairs" | median)
game=$(cut -d' ' -f2 "$work/pairs" | median)
ratio=$(awk '{printf "%.4f\n", $2 / $1}' "$work/pairs" | median)
printf 'start-up to the first presented frame (%s runs each, alternating, renderer %s, %s):\n' \
  "$runs" "${chosen:-?}" "$([ -n "${SDL_RENDER_DRIVER:-}" ] && echo "as SDL_RENDER_DRIVER says" || echo "the game's choice")"
printf '  bare SDL2 %.2f ms   touchline main menu %.2f ms   paired ratio %.2f (target 1.10)\n' \
  "$bare" "$game" "$ratio"
echo "startup_bare_ms=$bare startup_game_ms=$game startup_ratio=$ratio"

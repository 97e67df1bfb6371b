#!/bin/sh
# Touchline beside programs a player might start instead, in one X server (Xvfb), alternating,
# RUNS rounds (not part of the tests): the bare SDL2 window (touchline_bare_window; "bare" with
# SDL's own choice of renderer, OpenGL, "bare-sw" with the software one), the game's
# main menu, and neverball and supertux where installed ("not installed" otherwise). For each:
# - exec to first present: for the game and the bare window their own clock at the first
#   present (touchline_first_frame); a peer cannot say when it presented, so for it the time
#   from exec to its first mapped window (xdotool, polled every 2 ms), which comes before its
#   first present: a peer's figure is its lower bound;
# - still-screen CPU: the whole process's CPU time (utime + stime of /proc/PID/stat, every
#   thread) over SAMPLE seconds of wall time, from WARM seconds after the start on, left alone;
# - resident memory: VmRSS at the end of that sample.
# Prints one table of medians, and the load average.
# Usage: bench/peers.sh [BUILD_DIR] [RUNS] [WARM] [SAMPLE]   (build, 5, 3, 3 unless given)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
warm=${3:-3}
sample=${4:-3}
for program in touchline touchline_bare_window touchline_first_frame; do
  [ -x "$build/$program" ] || { echo "peers: build $build/$program first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "peers: needs xdotool (Debian package xdotool)" >&2; exit 1; }

if [ "${PEERS_INNER:-}" != 1 ]; then
  exec env PEERS_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$warm" "$sample"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
now_ms() { awk '{ printf "%.3f\n", $1 * 1000 }' /proc/uptime; }
median() { sort -n | awk '{a[NR]=$1} END { if (NR) print a[int((NR+1)/2)]; else print "-" }'; }

# The command line of each program; empty when it is not installed.
cmd_of() {
  case $1 in
    bare) echo "env TOUCHLINE_BARE_STAY=1 $build/touchline_bare_window" ;;
    bare-sw) echo "env SDL_RENDER_DRIVER=software TOUCHLINE_BARE_STAY=1 $build/touchline_bare_window" ;;
    touchline) echo "$build/touchline --data-dir $work/data" ;;
    neverball) command -v neverball || true ;;
    supertux) command -v supertux2 || command -v supertux || true ;;
  esac
}
programs="bare bare-sw touchline neverball supertux"

# Runs its arguments in this process's child itself (no shell in between), so $! is the program.
exec_wrapped() { exec "$@"; }
# CPU milliseconds of process $1 (every thread) so far.
cpu_ms() { awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat"; }

# One run of program $1: start-up, then the still screen's CPU and resident memory.
measure() {
  name=$1
  cmd=$(cmd_of "$name")
  case $name in
    bare|bare-sw|touchline)
      # Their own first present, then a separate run left alone for the still figures (the
      # bare window kept open, waiting for events).
      case $name in
        bare) set -- "$build/touchline_bare_window" ;;
        bare-sw) set -- /usr/bin/env SDL_RENDER_DRIVER=software "$build/touchline_bare_window" ;;
        *) set -- $cmd --frames 1 ;;
      esac
      "$build/touchline_first_frame" "$@" |
        sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' >> "$work/$name.start"
      ;;
  esac
  t0=$(now_ms)
  # shellcheck disable=SC2086
  exec_wrapped $cmd >/dev/null 2>&1 &
  pid=$!
  if [ "$name" = neverball ] || [ "$name" = supertux ]; then
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.002
    done
    echo "$(now_ms) $t0" | awk '{ printf "%.1f\n", $1 - $2 }' >> "$work/$name.start"
  fi
  sleep "$warm"
  if kill -0 "$pid" 2>/dev/null; then
    c0=$(cpu_ms "$pid")
    w0=$(now_ms)
    sleep "$sample"
    c1=$(cpu_ms "$pid")
    w1=$(now_ms)
    echo "$c0 $c1 $w0 $w1" | awk '{ printf "%.2f\n", ($2 - $1) * 100 / ($4 - $3) }' >> "$work/$name.cpu"
    awk '/^VmRSS:/ { printf "%.1f\n", $2 / 1024 }' "/proc/$pid/status" >> "$work/$name.rss"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

load_before=$(cut -d' ' -f1 /proc/loadavg)
for i in $(seq "$runs"); do
  for name in $programs; do
    [ -n "$(cmd_of "$name")" ] && measure "$name"
  done
done
load_after=$(cut -d' ' -f1 /proc/loadavg)

echo "peers under Xvfb, medians of $runs alternating runs (load average $load_before before," \
  "$load_after after, $(nproc) cores):"
printf '  %-10s %22s %24s %14s\n' program "exec to first present ms" "still CPU, % of a core" "resident MB"
for name in $programs; do
  if [ -z "$(cmd_of "$name")" ]; then
    printf '  %-10s %22s %24s %14s\n' "$name" "not installed" - -
    continue
  fi
  start=$(median < "$work/$name.start" 2>/dev/null || echo -)
  [ "$name" = neverball ] || [ "$name" = supertux ] && start="> $start (window mapped)"
  cpu=$([ -f "$work/$name.cpu" ] && median < "$work/$name.cpu" || echo -)
  rss=$([ -f "$work/$name.rss" ] && median < "$work/$name.rss" || echo -)
  printf '  %-10s %22s %24s %14s\n' "$name" "$start" "$cpu" "$rss"
done

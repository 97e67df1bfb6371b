#!/usr/bin/env bash
# Our save encoder and decoder against the .NET runtime's BinaryFormatter (Mono),
# on the same populated record, in one run. Medians of repetitions.
# Usage: bench/save_vs_peer.sh [build dir] [repetitions]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
reps="${2:-10}"
bench="$build/touchline_bench"
[ -x "$bench" ] || { echo "save_vs_peer: build $bench first" >&2; exit 1; }
command -v mcs >/dev/null && command -v mono >/dev/null \
  || { echo "save_vs_peer: needs mcs and mono (./scripts/setup installs mono-mcs mono-runtime)" >&2; exit 1; }

mcs -o+ -out:"$build/peer_bench.exe" bench/peer_bench.cs >/dev/null

ours="$("$bench" --benchmark_filter='BM_(Encode|Decode)Record$' --benchmark_repetitions="$reps" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)"
median() {  # real_time in ns of the named benchmark's median row
  echo "$ours" | awk -F, -v n="\"$1_median\"" '$1 == n { t = $3; u = $5; gsub(/"/, "", u);
    if (u == "us") t *= 1000; else if (u == "ms") t *= 1e6; printf "%.1f", t }'
}
our_enc="$(median BM_EncodeRecord)"
our_dec="$(median BM_DecodeRecord)"

peer="$(mono "$build/peer_bench.exe" "$reps")"
peer_enc="$(echo "$peer" | sed -n 's/.*encode_ns=\([0-9.]*\).*/\1/p')"
peer_dec="$(echo "$peer" | sed -n 's/.*decode_ns=\([0-9.]*\).*/\1/p')"

awk -v oe="$our_enc" -v od="$our_dec" -v pe="$peer_enc" -v pd="$peer_dec" -v r="$reps" 'BEGIN {
  printf "medians of %d repetitions, ns per call\n", r
  printf "encode: ours %10.1f   BinaryFormatter %10.1f   ratio %6.1fx\n", oe, pe, pe / oe
  printf "decode: ours %10.1f   BinaryFormatter %10.1f   ratio %6.1fx\n", od, pd, pd / od
}'

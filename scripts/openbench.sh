#!/usr/bin/env bash
# Measures the program's whole open of drawings: it starts the program on a
# drawing with a fresh profile, waits until the process's CPU time has stopped
# moving (the open, the first paint and the bars are done) and ends it,
# printing the CPU seconds and the peak resident memory (MB) of each run and
# their medians per drawing. An idle
# program still ticks now and then (its bars are updated when it is idle), so
# "stopped" means less than 5 % of a core over the quiet period.
#
#   scripts/openbench.sh [-n RUNS] [-q SECONDS] PROGRAM DRAWING...
#
# -n: runs per drawing (5); -q: the quiet period (2). The program runs on the
# offscreen platform unless QT_QPA_PLATFORM says otherwise. Compare drawings
# measured in one call: the machine's load moves between calls.
set -euo pipefail

runs=5
quiet=2
while getopts "n:q:" option; do
  case "$option" in
    n) runs="$OPTARG" ;;
    q) quiet="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
  echo "usage: $0 [-n RUNS] [-q SECONDS] PROGRAM DRAWING..." >&2
  exit 2
fi
program="$(realpath -- "$1")"
shift

ticks="$(getconf CLK_TCK)"
step=0.1
# Samples that make the quiet period, and the clock ticks it may spend.
samples="$(awk -v q="$quiet" -v s="$step" 'BEGIN { print int(q / s + 0.5) }')"
allowed="$(awk -v q="$quiet" -v hz="$ticks" 'BEGIN { print int(q * hz * 0.05) }')"

# The CPU time of a process in clock ticks (user and system, fields 14 and
# 15 of its stat line, counted after the name's closing parenthesis).
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  # shellcheck disable=SC2086
  set -- $stat
  echo $((${12} + ${13}))
}

# The peak resident memory of a process in MB (VmHWM of its status).
peak_mb() {
  awk '/^VmHWM:/ { printf "%d\n", $2 / 1024 }' "/proc/$1/status" 2>/dev/null
}

# One open: the CPU seconds until the CPU time stood still, and the peak
# memory by then.
measure() {
  local drawing="$1" profile pid now peak=0 history=()
  profile="$(mktemp -d)"
  XDG_CONFIG_HOME="$profile" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
    "$program" "$drawing" >/dev/null 2>&1 &
  pid=$!
  while now="$(cpu_ticks "$pid")"; do
    history+=("$now")
    peak="$(peak_mb "$pid")" || true
    local count=${#history[@]}
    if [ "$count" -gt "$samples" ] &&
      [ $((now - history[count - 1 - samples])) -le "$allowed" ]; then
      break
    fi
    sleep "$step"
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$profile"
  # The CPU time where the quiet period began.
  local count=${#history[@]}
  local settled=${history[count - 1 - samples]:-${history[count - 1]:-0}}
  awk -v t="$settled" -v hz="$ticks" -v m="${peak:-0}" 'BEGIN { printf "%.2f %d\n", t / hz, m }'
}

median() {
  sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for drawing in "$@"; do
  times=()
  peaks=()
  for ((run = 1; run <= runs; ++run)); do
    read -r cpu peak < <(measure "$(realpath -- "$drawing")")
    times+=("$cpu")
    peaks+=("$peak")
  done
  echo "$(basename -- "$drawing") cpu_s ${times[*]} median $(printf '%s\n' "${times[@]}" | median)" \
    "peak_mb ${peaks[*]} median $(printf '%s\n' "${peaks[@]}" | median)"
done

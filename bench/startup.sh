#!/usr/bin/env bash
# Start-up of ZENTA 2005 with the full-size code lists until its main window
# is shown, side by side with a minimal Qt window, on a private Xvfb server;
# then the peak memory of each at rest.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default: build) holds zenta, zenta-workdir and bench/minimal_window
# (cmake --build BUILD_DIR --target zenta zenta-workdir minimal_window).
# RUNS defaults to 10. CODELISTS names the folder of the full-size code lists
# (default: ../shared/codelists beside the repository).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-10}
codelists=${CODELISTS:-$root/../shared/codelists}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done
for program in "$build/zenta" "$build/zenta-workdir" "$build/bench/minimal_window"; do
    [ -x "$program" ] || { echo "$program is missing: build it first" >&2; exit 1; }
done

tmp=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

# Xvfb picks a free display itself and writes its number once it accepts
# clients. Without -noreset it resets whenever its last client goes, and a
# program started just then cannot connect.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$tmp/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q . "$tmp/display" 2>/dev/null && break
    sleep 0.1
done
display=":$(head -n1 "$tmp/display")"
[ "$display" != ":" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=$display
for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

"$build/zenta-workdir" "$tmp/workdir" --codelists "$codelists"
mkdir -m 700 "$tmp/runtime"

now_ns() { date +%s%N; }

# Starts a program with a clean environment in a folder; sets program_pid.
launch() {
    local dir=$1 program=$2
    (cd "$dir" && exec env -i PATH=/usr/bin:/bin HOME="$HOME" DISPLAY="$DISPLAY" \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" "$program") &
    program_pid=$!
}

stop() {
    kill -9 "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# Milliseconds from the start of the process until a visible window with the
# exact title exists. xdotool's own --sync waits half a second between
# tries, too coarse for this: the loop asks again at once instead.
time_to_window() {
    local dir=$1 program=$2 title=$3 start end
    start=$(now_ns)
    launch "$dir" "$program"
    until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
        kill -0 "$program_pid" 2>/dev/null || { echo "$program ended before showing \"$title\"" >&2; exit 1; }
    done
    end=$(now_ns)
    echo $(((end - start) / 1000))
}

# median and mean of microsecond figures, printed in milliseconds
stats() {
    sort -n | awk '{ v[NR] = $1; s += $1 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
              printf "%.1f %.1f\n", m / 1000, s / NR / 1000 }'
}

measure() {
    local name=$1 dir=$2 program=$3 title=$4 out=$5
    # One run first, not counted: it fills the caches of the file system
    # and of fontconfig for both programs alike.
    time_to_window "$dir" "$program" "$title" >/dev/null
    stop
    : >"$out"
    for _ in $(seq "$runs"); do
        time_to_window "$dir" "$program" "$title" >>"$out"
        stop
    done
}

# Peak resident memory (VmHWM) of the program 2 seconds after its window
# showed; sets peak.
peak_memory() {
    local dir=$1 program=$2 title=$3
    time_to_window "$dir" "$program" "$title" >/dev/null
    sleep 2
    peak=$(awk '/^VmHWM:/ { print $2, $3 }' "/proc/$program_pid/status")
    stop
}

mkdir -p "$tmp/minimal"
measure zenta "$tmp/workdir" "$build/zenta" "ZENTA 2005 ZIVAZE" "$tmp/zenta.us"
measure minimal "$tmp/minimal" "$build/bench/minimal_window" "Minimal Qt window" "$tmp/minimal.us"

read -r zenta_median zenta_mean < <(stats <"$tmp/zenta.us")
read -r minimal_median minimal_mean < <(stats <"$tmp/minimal.us")
peak_memory "$tmp/workdir" "$build/zenta" "ZENTA 2005 ZIVAZE"
zenta_memory=$peak
peak_memory "$tmp/minimal" "$build/bench/minimal_window" "Minimal Qt window"
minimal_memory=$peak

echo
echo "Start-up to the shown window, $runs runs each (Xvfb $DISPLAY, code lists from $codelists)"
printf '%-16s %10s %10s %14s\n' "program" "median ms" "mean ms" "peak memory"
printf '%-16s %10s %10s %14s\n' "zenta" "$zenta_median" "$zenta_mean" "$zenta_memory"
printf '%-16s %10s %10s %14s\n' "minimal window" "$minimal_median" "$minimal_mean" "$minimal_memory"
awk -v a="$zenta_median" -v b="$minimal_median" -v c="$zenta_mean" -v d="$minimal_mean" \
    'BEGIN { printf "ratio zenta / minimal window: median %.2f, mean %.2f (goal: under 1.5)\n", a / b, c / d }'

#!/usr/bin/env bash
# Runs one journey against a real window: private Xvfb, private D-Bus session, private
# accessibility bus. Exit code is the journey's; 77 means the tools are missing (skipped).
#
#   run_e2e.sh [--program PATH] [--seed DIR] [--artifacts DIR] [--timeout SEC] JOURNEY.py [ARGS...]
#
# The journey sees E2E_PROGRAM, E2E_DATA (a fresh empty folder, or a copy of --seed),
# E2E_ARTIFACTS (screenshots and tree dumps on failure), E2E_RUN_DIR and DISPLAY.
# Also read: E2E_TIMEOUT (default 120 s, the whole run), E2E_WM (openbox, or none),
# E2E_KEEP=1 / --keep (leave the run folder), E2E_LANG (LANG for the program),
# E2E_SCREEN (the screen's WIDTHxHEIGHTxDEPTH, default 1280x1024x24),
# E2E_TIME_FACTOR (default 1; scales every bound here and in the journeys, see e2e_time.py).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3  # Debian's, which has gi and pyatspi; not whatever is first on PATH

# shellcheck source=e2e_time.sh
. "$here/e2e_time.sh"

if [ "${1:-}" = "--inner" ]; then
  # Inside dbus-run-session: bring up the accessibility bus, then hand over to the journey.
  shift
  addr=""
  for _ in $(seq "$(scaled 100)"); do
    # Asking for the address activates at-spi-bus-launcher from the session bus.
    addr=$(dbus-send --session --print-reply=literal --reply-timeout=2000 \
      --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') \
      && [ -n "$addr" ] && break
    sleep 0.1
  done
  if [ -z "$addr" ]; then
    echo "e2e: the accessibility bus did not come up" >&2
    exit 1
  fi
  # Not AT_SPI_BUS_ADDRESS: with it set, Qt 6.4 connects but never registers its windows.
  # Qt and libatspi both find the bus through org.a11y.Bus on the session bus instead.
  export E2E_A11Y_BUS=$addr
  exec "$python" "$@"
fi

program="${E2E_PROGRAM:-}"
seed=""
artifacts="${E2E_ARTIFACTS:-$PWD/e2e-artifacts}"
limit="${E2E_TIMEOUT:-120}"
keep="${E2E_KEEP:-0}"
wm="${E2E_WM:-openbox}"
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --artifacts) artifacts=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --) shift; break ;;
    -*) echo "e2e: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: run_e2e.sh [options] JOURNEY.py [ARGS...]" >&2; exit 2; }
limit=$(scaled "$limit")
journey=$(realpath "$1"); shift

skip() { echo "e2e: SKIP: $*"; exit 77; }
command -v Xvfb >/dev/null || skip "Xvfb missing (apt-get install xvfb)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session missing (apt-get install dbus-daemon)"
command -v dbus-send >/dev/null || skip "dbus-send missing (apt-get install dbus-bin)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core missing"
[ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi missing"
[ -f "$journey" ] || { echo "e2e: no journey $journey" >&2; exit 2; }
if [ -n "$program" ] && [ ! -x "$program" ]; then
  echo "e2e: program $program is not executable" >&2; exit 2
fi

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
mkdir -p "$run_dir/home" "$run_dir/runtime" "$run_dir/data" "$artifacts"
chmod 700 "$run_dir/runtime"
rm -rf "$artifacts/data"  # a copy left by an earlier failed run
[ -n "$seed" ] && cp -a "$seed/." "$run_dir/data/"
xvfb_pid=""
wm_pid=""
session_pid=""
tail_pid=""

# After a TERM: waits a bounded while for the processes "$@" lists to end, then kills those
# left, naming them. Never waits without a bound.
kill_the_rest() {
  local left p
  for _ in $(seq "$(scaled 50)"); do
    left=$("$@")
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  echo "e2e: warning: still running after TERM; killed:" >&2
  for p in $left; do
    echo "  $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)" >&2
    kill -KILL "$p" 2>/dev/null
  done
}

alive() { kill -0 "$1" 2>/dev/null && echo "$1"; }

stop_pid() {
  kill -TERM "$1" 2>/dev/null || return 0
  kill_the_rest alive "$1"
  wait "$1" 2>/dev/null
}

# Living processes of the run: those of a process group, or those whose environment names
# this run folder (a daemon that left its group still inherited that). Zombies hold nothing.
run_pids() {
  local marked
  marked=$(grep -lzxF "E2E_RUN_DIR=$run_dir" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | tr '\n' ' ')
  ps -e -o pid=,pgid=,stat= | awk -v g="${1:-none}" -v marked=" $marked" -v self=$$ '
    $3 !~ /^Z/ && $1 != self && ($2 == g || index(marked, " " $1 " ")) { print $1 }'
}

# The buses, the accessibility registry and anything a journey left must not outlive the run:
# one that did would keep CTest's output open and the test "running" until CTest's own limit.
sweep() {
  [ -n "$session_pid" ] && kill -TERM -- "-$session_pid" 2>/dev/null
  kill_the_rest run_pids "$session_pid"
}

cleanup() {
  local rc=$?
  trap - EXIT INT TERM
  export -n E2E_RUN_DIR  # the sweep's own tools are not of the run
  # The driver starts programs in their own process groups and lists them here.
  if [ -f "$run_dir/pgids" ]; then
    while read -r g; do kill -KILL -- "-$g" 2>/dev/null; done <"$run_dir/pgids"
  fi
  sweep
  [ -n "$wm_pid" ] && stop_pid "$wm_pid"
  [ -n "$xvfb_pid" ] && stop_pid "$xvfb_pid"
  # Cut short by a signal: the reader of the journey's log ends with the run.
  [ -n "$tail_pid" ] && { kill "$tail_pid" 2>/dev/null; wait "$tail_pid" 2>/dev/null; }
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
    cp -a "$run_dir/data" "$artifacts/data" 2>/dev/null
    echo "e2e: failed ($rc); artifacts in $artifacts" >&2
  fi
  if [ "$keep" = 1 ]; then echo "e2e: kept $run_dir" >&2; else rm -rf "$run_dir"; fi
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# -displayfd lets the server pick a free display itself, so parallel runs never collide.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${E2E_SCREEN:-1280x1024x24}" \
  3>"$run_dir/display" >"$run_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq "$(scaled 100)"); do
  [ -s "$run_dir/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
display=$(tr -dc '0-9' <"$run_dir/display")
if [ -z "$display" ]; then
  echo "e2e: Xvfb did not start" >&2; cat "$run_dir/xvfb.log" >&2; exit 1
fi

export DISPLAY=":$display"
# A private home: no settings of the person running the tests leak in, none leak out.
export HOME="$run_dir/home" XDG_RUNTIME_DIR="$run_dir/runtime"
export XDG_CONFIG_HOME="$run_dir/home/.config" XDG_CACHE_HOME="$run_dir/home/.cache"
export XDG_DATA_HOME="$run_dir/home/.local/share"

# Polish letters on the keyboard (AltGr), so typing them needs no keymap change mid-journey.
setxkbmap -layout pl 2>/dev/null || echo "e2e: warning: setxkbmap pl failed" >&2

# A window manager, as on a desktop: without one no window is ever activated, so
# keyboard focus and shortcuts do not work until something is clicked.
if [ "$wm" != none ] && command -v "$wm" >/dev/null; then
  "$wm" --sm-disable >"$run_dir/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq "$(scaled 100)"); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done || true
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || echo "e2e: warning: $wm did not come up; going on without" >&2
fi
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# UTF-8 for file names and text; a program that needs Polish formats sets its own locale.
unset LC_ALL LANGUAGE
export LANG="${E2E_LANG:-C.UTF-8}"
export E2E_PROGRAM="$program" E2E_DATA="$run_dir/data" E2E_ARTIFACTS="$artifacts"
export E2E_RUN_DIR="$run_dir" E2E_DEADLINE=$(( $(date +%s) + limit - 5 ))
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1 PYTHONUNBUFFERED=1

# timeout makes its own process group and signals all of it, so the buses and the journey go
# together; whatever outlives dbus-run-session is swept up in cleanup. The run writes to a file
# that is read out as it grows: no process of the run holds CTest's output, so one that
# outlives it cannot keep the test from ending.
timeout --kill-after=5 "$limit" dbus-run-session -- "$here/run_e2e.sh" --inner "$journey" "$@" \
  >"$run_dir/journey.log" 2>&1 </dev/null &
session_pid=$!
env -u E2E_RUN_DIR tail -s 0.1 -n +1 -f --pid="$session_pid" "$run_dir/journey.log" \
  | env -u E2E_RUN_DIR grep --line-buffered -v \
  -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
  -e 'SpiRegistry daemon is running' &
tail_pid=$!
wait "$session_pid"
rc=$?
wait "$tail_pid"
tail_pid=""
[ "$rc" -eq 124 ] && echo "e2e: journey timed out after ${limit}s" >&2
exit "$rc"

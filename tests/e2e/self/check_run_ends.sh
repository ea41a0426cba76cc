#!/usr/bin/env bash
# A journey that leaves a process in its own session, deaf to TERM and holding the run's
# output: run_e2e.sh must still end, its output must reach end of file as a test runner reads
# it through a pipe, and the process must be gone afterwards.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e_time.sh
. "$here/../e2e_time.sh"

work=$(mktemp -d)
export E2E_SELF_PIDFILE=$work/pid
left() { [ -s "$work/pid" ] && kill -0 "$(cat "$work/pid")" 2>/dev/null \
  && ! grep -q '^[^)]*) Z' "/proc/$(cat "$work/pid")/stat" 2>/dev/null; }
finish() {
  local rc=$?
  left && kill -KILL "$(cat "$work/pid")"
  rm -rf "$work"
  exit "$rc"
}
trap finish EXIT

# timeout on the reader, longer than the run's own limit: a held pipe shows as the reader
# running out of time, a journey that hangs as the run's limit striking.
"$here/../run_e2e.sh" --artifacts "$work/artifacts" --timeout 60 "$here/leaves_a_daemon.py" 2>&1 \
  | timeout "$(scaled 90)" cat >"$work/log"
status=("${PIPESTATUS[@]}")
cat "$work/log"
[ "${status[0]}" = 77 ] && exit 77
if [ "${status[1]}" = 124 ]; then
  echo "FAIL: the run's output stayed open after the journey ended"; exit 1
fi
if [ "${status[0]}" != 0 ]; then
  echo "FAIL: the run ended with ${status[0]}"; exit 1
fi
grep -q "PASS leaves_a_daemon" "$work/log" || { echo "FAIL: no PASS line"; exit 1; }
grep -q "daemon up" "$work/log" || { echo "FAIL: the left process's output did not show"; exit 1; }
[ -s "$work/pid" ] || { echo "FAIL: the journey wrote no process id"; exit 1; }
if left; then
  echo "FAIL: process $(cat "$work/pid") outlived the run"; exit 1
fi
echo "PASS: the run ended and took process $(cat "$work/pid") with it"

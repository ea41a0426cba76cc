# The shell side of e2e_time.py: bounds written as they hold on an idle machine, scaled by
# E2E_TIME_FACTOR (default 1). Sourced by the launcher and its own checks.

# A bound for an idle machine, as it holds on this one (rounded up to a whole number).
scaled() {
  awk -v n="$1" -v f="${E2E_TIME_FACTOR:-1}" 'BEGIN { if (f + 0 <= 0) f = 1; v = n * f; printf "%d\n", (v == int(v)) ? v : int(v) + 1 }'
}

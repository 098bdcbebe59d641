# shellcheck shell=bash
# Sourced by the session scripts: end_processes PID... asks the processes to
# end (SIGTERM), gives them ten seconds, then kills what is left and says
# which did not end when asked, so that a test's clean-up never waits
# forever on one of them.
end_processes() {
  (($#)) || return 0
  kill "$@" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$@" 2>/dev/null || break
    sleep 0.2
  done
  local pid
  for pid in "$@"; do
    if kill -0 "$pid" 2>/dev/null; then
      echo "note: $(ps -o args= -p "$pid" 2>/dev/null || echo "process $pid") did not end on SIGTERM within 10 s; killed" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  wait "$@" 2>/dev/null || true
}

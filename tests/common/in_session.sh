#!/usr/bin/env bash
# Runs a command in the X session that xvfb-run has opened, set up as a
# learner's desktop: a window manager, and with --a11y the accessibility bus
# that Qt reports to. Meant to run under dbus-run-session, so that the buses
# are this test's own; whatever it starts is stopped when the command ends.
set -euo pipefail

a11y=false
if [[ ${1:-} == --a11y ]]; then
  a11y=true
  shift
fi

# The accessibility bus puts its socket here; tests running side by side
# must not share one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# shellcheck source-path=SCRIPTDIR source=end_processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/end_processes.sh"
started=()
stop() {
  end_processes "${started[@]}"
  rm -rf "$XDG_RUNTIME_DIR"
}
trap stop EXIT

# A window mapped before the window manager runs is left where it stands,
# and activating one needs the manager to have said it can. On a loaded
# machine (the sanitizers' soak beside it) openbox takes seconds to start.
# Now and then it ends at once, just after the X server has come up: it is
# started again, a few times, and what it said is shown if it never stays.
wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
wm_log=$XDG_RUNTIME_DIR/openbox.log
for attempt in 1 2 3; do
  openbox --sm-disable >"$wm_log" 2>&1 &
  started+=($!)
  for _ in $(seq 300); do
    wm_ready && break 2
    kill -0 "${started[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "${started[-1]}" 2>/dev/null; then
    echo "FAIL: openbox did not come up within 30 s" >&2
    exit 1
  fi
  echo "note: openbox ended at start (attempt $attempt): $(cat "$wm_log")" >&2
  sleep 0.5
done
wm_ready || { echo "FAIL: openbox ended at start" >&2; exit 1; }

if $a11y; then
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  started+=($!)
  # Qt looks for the bus once, at start, so it must be up before the program.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
else
  unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
fi
export QT_QPA_PLATFORM=xcb

"$@"

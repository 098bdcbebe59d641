#!/usr/bin/env bash
# wayland_session.sh COMMAND [ARGUMENT...]
# Runs a command in a Wayland session set up as a learner's desktop has it:
# sway (a tiling compositor) on a headless output at scale 1, a keyboard on
# the seat, and the accessibility bus that Qt reports to. Meant to run as an
# unprivileged user on a session bus of its own (as_nobody), with
# XDG_RUNTIME_DIR private to this session.
#
# The keyboard is a virtual one that stays for the whole session, as a real
# keyboard does. Each wtype run adds a keyboard of its own for its keys; were
# it the only one, the seat would lose its keyboard when wtype ends, the
# window would be told it lost the keyboard focus (and Qt would report no
# focused control), and the first key of the next run would come before the
# window had a keyboard to hear it on.
set -euo pipefail
runtime=${XDG_RUNTIME_DIR:?}

# Held keys repeat after 300 ms, 30 times a second: Qt makes the repeats
# itself from these figures, which the compositor sends with the keyboard.
cat >"$HOME/sway.config" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1024x768 scale 1
input type:keyboard {
  repeat_delay 300
  repeat_rate 30
}
CONFIG

started=()
status=0
stop() {
  kill "${started[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  if ((status)); then
    echo "-- sway's log" >&2
    tail -n 30 "$HOME/sway.log" >&2
  fi
}
trap stop EXIT

# Polls until a condition holds, or fails after ten seconds.
await() {  # description command...
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "wayland_session: $what" >&2
  status=1
  exit 1
}

WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway --config "$HOME/sway.config" >"$HOME/sway.log" 2>&1 &
started+=($!)
sway_up() { compgen -G "$runtime/sway-ipc.*.sock" && compgen -G "$runtime/wayland-*.lock"; }
await "sway did not start" sway_up
SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock")
WAYLAND_DISPLAY=$(basename "$(compgen -G "$runtime/wayland-*.lock")" .lock)
export SWAYSOCK WAYLAND_DISPLAY
await "sway does not answer" swaymsg -t get_version

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
started+=($!)
# Qt looks for the bus once, at start, so it must be up before the program.
a11y_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true
}
await "the accessibility bus did not start" a11y_up

# The lasting keyboard: a wtype run that types nothing and waits ten minutes.
wtype -s 600000 &
started+=($!)
await "no keyboard on the seat" sh -c 'swaymsg -t get_seats | grep -q keyboard'

export QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@" || status=$?
exit "$status"

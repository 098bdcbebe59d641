#!/usr/bin/env bash
# A learner's real keyboard: the built program in an X session with a window
# manager, played by Enter alone through xdotool. Question 1 gets an answer
# above the limit (bounced back), a wrong answer (retried), then every sum in
# turn until the right one; Enter then poses question 2. What the window
# shows is read off its pixels: the program takes no seed from outside, so
# the sum is found by trying, as the learner might.
# Usage: keyboard_drill.sh PROGRAM DESIGN [--listener]   (inside in_session.sh)
# DESIGN is the design table for scripts (the build's form/design.sh).
set -euo pipefail
program=$1
# shellcheck source=/dev/null
source "$2"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/end_processes.sh
source "$here/../common/end_processes.sh"

pids=()
trap 'end_processes "${pids[@]}"' EXIT
if [[ ${3:-} == --listener ]]; then
  coproc listener { exec /usr/bin/python3 "$here/key_listener.py"; }
  pids+=("$listener_PID")
  read -r -t 20 ready <&"${listener[0]}"
  [[ $ready == listening ]]
fi

"$program" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirvalde$' | head -1)
xdotool windowactivate --sync "$window"

shot=$(mktemp --suffix=.miff)
trap 'rm -f "$shot"; end_processes "${pids[@]}"' EXIT

# Mean of one colour channel over a control's place (window pixels), less
# a margin on every side.
mean() {  # channel place margin
  local left top width height m=$3
  IFS=, read -r left top width height <<<"$2"
  /usr/bin/convert "$shot" -crop "$((width - 2 * m))x$((height - 2 * m))+$((left + m))+$((top + m))" \
    +repage -format "%[fx:mean.$1]" info:
}
look() {
  /usr/bin/import -window "$window" "$shot"
  # "判定" shown: its face and lettering are grey and black where the light
  # green window is all green.
  judge=$(mean g "$Command2" 5)
  # Ink in the answer box (black on yellow; the caret alone is a thin line)
  # and in the mark (red on yellow).
  box=$(mean r "$Text1" 2)
  mark=$(mean g "$Label4" 2)
}
judge_shown() { awk -v v="$judge" 'BEGIN { exit !(v < 0.99) }'; }
box_has_ink() { awk -v v="$box" 'BEGIN { exit !(v < 0.97) }'; }
mark_shown() { awk -v v="$mark" 'BEGIN { exit !(v < 0.95) }'; }

# Polls until the condition holds, or fails the test after ten seconds.
await() {  # description condition...
  local what=$1
  shift
  for _ in $(seq 100); do
    look
    if eval "$*"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: $what (judge $judge, box $box, mark $mark)" >&2
  [[ -z ${MIRVALDE_SHOT:-} ]] || /usr/bin/convert "$shot" "$MIRVALDE_SHOT"
  exit 1
}

xdotool key Return
await "Enter poses question 1" 'judge_shown && ! box_has_ink && ! mark_shown'

xdotool type --delay 60 1000
await "1000 typed" 'box_has_ink'
xdotool key Return
await "1000 bounced back into the emptied box" '! box_has_ink && judge_shown && ! mark_shown'

xdotool type --delay 60 99  # no sum of question 1 reaches 99
await "99 typed" 'box_has_ink'
xdotool key --delay 120 Return Return
await "a wrong answer marked and the box emptied" 'mark_shown && ! box_has_ink && judge_shown'

right=""
for sum in $(seq -20 18); do
  xdotool type --delay 60 -- "$sum"
  await "$sum typed" 'box_has_ink'
  xdotool key --delay 120 Return Return
  await "$sum judged" '! judge_shown || ! box_has_ink'
  if ! judge_shown; then
    right=$sum
    break
  fi
done
[[ -n $right ]] || { echo "FAIL: no sum was judged right" >&2; exit 1; }
await "the right answer stays in the box under its mark" 'box_has_ink && mark_shown'

xdotool key Return
await "Enter poses question 2" 'judge_shown && ! box_has_ink && ! mark_shown'
echo "whole drill played by Enter: right answer $right"

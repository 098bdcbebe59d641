#!/usr/bin/env bash
# Debian's screen reader, Orca, against the built program: a drill played by
# the keyboard alone while Orca speaks through speech-dispatcher, whose only
# output module writes each text it is given to a file instead of a voice.
# Every step must be heard: the question, a wrong answer, an empty one (by
# Tab), an answer above the limit and why it is not taken, the right one,
# the next question.
# Usage: orca_drill.sh PROGRAM LOCALE TRANSCRIPT   (inside in_session.sh --a11y)
set -euo pipefail
program=$1 locale=$2 transcript=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/orca_session.sh
source "$here/../common/orca_session.sh"
orca_start "$locale"

: >"$transcript"
from=$(size)
"$program" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Mirvalde$' | head -1)
xdotool windowactivate --sync "$window"
step="window opens"
await_heard "Mirvalde" "出題"
quiet
record

step "pose question 1 (Enter)" Return -- "第1問" "答え"
sum=$(/usr/bin/python3 "$here/read_sum.py")

step "wrong answer $((sum + 1)) (Enter, Enter)" "type:$((sum + 1))" Return Return -- "不正解" "第1問"
step "empty answer (Tab, Enter)" Tab Return -- "未入力" "第1問"
# The box keeps the focus and is emptied: the learner hears why, and never
# "判定", whether leaving by Enter or by Tab, the first time and again. That
# the focus stayed in the box shows in the next step, typed into it.
settle=3  # time enough for a late "判定" to be heard
for leave in Enter Tab; do
  step "1000 ($leave)" type:1000 "${leave/Enter/Return}" -- "999 より大きい数は入りません"
  [[ $said != *判定* ]] || fail "after 1000 the judge button was announced"
done
settle=1
step "right answer $sum (Enter, Enter)" "type:$sum" Return Return -- "判定" "正解" "出題"
[[ $said != *不正解* ]] || fail "the right answer was heard as wrong"
step "next question (Enter)" Return -- "第2問" "答え"
echo "Orca heard the whole drill in $locale; transcript in $transcript"

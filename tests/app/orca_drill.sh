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
# shellcheck source=end_processes.sh
source "$here/end_processes.sh"
work=$(mktemp -d)
pids=()
finish() {
  [[ -n ${MIRVALDE_KEEP:-} ]] && cp -r "$work" "$MIRVALDE_KEEP"
  # Orca takes a few seconds to shut down and write out its log.
  end_processes "${pids[@]}"
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The locale, built from Debian's sources without touching the system's.
export LOCPATH=$work/locales
mkdir -p "$LOCPATH"
localedef --no-archive -i "${locale%%.*}" -f UTF-8 "$LOCPATH/$locale" 2>/dev/null || true
[[ -d $LOCPATH/$locale ]] || { echo "FAIL: could not build $locale" >&2; exit 1; }
export LANG=$locale LANGUAGE=${locale%%_*}
unset LC_ALL

# As the desktop's accessibility settings would have it; Qt and Orca do not
# depend on it here, so a missing settings store is no failure.
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null || true

# speech-dispatcher in single mode with a private configuration, started by
# hand: its autospawn needs /dev/null to be a device, which it may not be.
heard=$work/heard.txt
: >"$heard"
mkdir -p "$work/speechd/modules"
cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 1
LogDir "$work"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AudioOutputMethod "libao"
AddModule "heard" "sd_generic" "heard.conf"
DefaultModule heard
CONF
cat >"$work/speechd/modules/heard.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $heard"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ja" "FEMALE1" "ja"
AddVoice "en" "MALE1" "en"
CONF
# Nothing is played: libao, given its null driver, swallows the sound.
mkdir -p "$work/home"
echo default_driver=null >"$work/home/.libao"
HOME=$work/home speech-dispatcher -s -t 0 -C "$work/speechd" >"$work/speechd.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]] && break
  sleep 0.1
done

# Orca refuses to start while another Orca of the same user runs anywhere on
# the machine, whatever its session: drills from other checkouts take turns.
exec {turn}>"${TMPDIR:-/tmp}/mirvalde-orca-$(id -u).lock"
flock "$turn"
mkdir -p "$work/orca"
orca -u "$work/orca" --debug-file "$work/orca-debug.out" >"$work/orca.out" 2>&1 {turn}>&- &
pids+=($!)

fail() {
  echo "FAIL: $*" >&2
  echo "--- heard:" >&2
  cat "$heard" >&2
  exit 1
}
size() { wc -c <"$heard"; }
# Waits until nothing more is heard for `settle` seconds.
settle=1
quiet() {
  local last=-1 now
  for _ in $(seq 50); do
    now=$(size)
    [[ $now == "$last" ]] && return
    last=$now
    sleep "$settle"
  done
}
# Waits, generously, until every word has been heard since `from`.
await_heard() {
  local words=("$@") text
  for _ in $(seq 300); do
    text=$(tail -c +$((from + 1)) "$heard")
    local all=true
    for w in "${words[@]}"; do [[ $text == *"$w"* ]] || all=false; done
    $all && return 0
    sleep 0.1
  done
  fail "$step: not heard: ${words[*]}"
}
# One step: the keys, then the words it must bring; the text heard is kept.
step() {
  step=$1
  shift
  quiet
  from=$(size)
  local action
  while [[ $1 != -- ]]; do
    action=$1
    shift
    case $action in
      type:*) xdotool type --delay 80 -- "${action#type:}" ;;
      *) xdotool key --delay 150 "$action" ;;
    esac
    sleep 0.3
  done
  shift
  await_heard "$@"
  quiet
  said=$(tail -c +$((from + 1)) "$heard")
  printf '## %s\n%s\n\n' "$step" "$said" >>"$transcript"
}

# Orca greets the learner once it is ready to listen; give it time.
for _ in $(seq 600); do
  [[ -s $heard ]] && break
  sleep 0.1
done
[[ -s $heard ]] || fail "Orca said nothing in a minute: $(cat "$work/orca.out")"
quiet

: >"$transcript"
from=$(size)
"$program" &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Mirvalde$' | head -1)
xdotool windowactivate --sync "$window"
step="window opens"
await_heard "Mirvalde" "出題"
quiet
printf '## %s\n%s\n\n' "$step" "$(tail -c +$((from + 1)) "$heard")" >>"$transcript"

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

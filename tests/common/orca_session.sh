# shellcheck shell=bash
# Sourced by the screen reader drills: Debian's screen reader, Orca, in the
# session that in_session.sh --a11y has opened, speaking through
# speech-dispatcher, whose only output module writes each text it is given
# to a file instead of a voice; and the steps that play keys through the X
# server and wait for the words they must bring.
#   orca_start LOCALE [VOICE_SECONDS]
# starts both. With VOICE_SECONDS the voice takes that long over each text
# and only a text spoken to its end is written, after that time: a text the
# screen reader cuts off is not heard. Afterwards `heard` names the file,
# `work` a folder removed at the end, and `pids` lists what to stop.
here_orca=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=end_processes.sh
source "$here_orca/end_processes.sh"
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
use_locale() {
  local locale=$1
  export LOCPATH=$work/locales
  mkdir -p "$LOCPATH"
  localedef --no-archive -i "${locale%%.*}" -f UTF-8 "$LOCPATH/$locale" 2>/dev/null || true
  [[ -d $LOCPATH/$locale ]] || { echo "FAIL: could not build $locale" >&2; exit 1; }
  export LANG=$locale LANGUAGE=${locale%%_*}
  unset LC_ALL
}

# speech-dispatcher in single mode with a private configuration, started by
# hand: its autospawn needs /dev/null to be a device, which it may not be.
start_speech() {
  local voice_seconds=$1 say
  heard=$work/heard.txt
  : >"$heard"
  say="printf '%s\\\\n' \\'\$DATA\\' >> $heard"
  [[ -n $voice_seconds ]] && say="sleep $voice_seconds && $say"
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
GenericExecuteSynth "$say"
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
}

orca_start() {
  use_locale "$1"
  # As the desktop's accessibility settings would have it; the programs
  # here do not depend on it, so a missing settings store is no failure.
  gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null || true
  start_speech "${2:-}"
  # Orca refuses to start while another Orca of the same user runs anywhere
  # on the machine, whatever its session: drills from other checkouts take turns.
  exec {turn}>"${TMPDIR:-/tmp}/mirvalde-orca-$(id -u).lock"
  flock "$turn"
  mkdir -p "$work/orca"
  orca -u "$work/orca" --debug-file "$work/orca-debug.out" >"$work/orca.out" 2>&1 {turn}>&- &
  pids+=($!)
  # Orca greets the learner once it is ready to listen; give it time.
  for _ in $(seq 600); do
    [[ -s $heard ]] && break
    sleep 0.1
  done
  [[ -s $heard ]] || fail "Orca said nothing in a minute: $(cat "$work/orca.out")"
  quiet
}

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
# Keeps what was heard since `from` under the step's name in `transcript`.
record() {
  said=$(tail -c +$((from + 1)) "$heard")
  printf '## %s\n%s\n\n' "$step" "$said" >>"$transcript"
}
# One step: the keys, then the words it must bring; the text heard is kept.
# `before_keys` waits before the keys, `after_words` after the words, before
# the text is kept: both wait for quiet unless told otherwise.
before_keys=quiet
after_words=quiet
step() {
  step=$1
  shift
  $before_keys
  from=$(size)
  local action
  while [[ $1 != -- ]]; do
    action=$1
    shift
    case $action in
      type:*) xdotool type --delay 80 -- "${action#type:}" ;;
      # A check between the keys: a command and its arguments.
      check:*) ${action#check:} || fail "$step: ${action#check:}" ;;
      *) xdotool key --delay 150 "$action" ;;
    esac
    sleep 0.3
  done
  shift
  await_heard "$@"
  $after_words
  record
}

#!/usr/bin/env bash
# Debian's screen reader, Orca, playing the web page in a real browser
# window: the drill by the keyboard alone, three questions, while Orca
# speaks through speech-dispatcher into a file (tests/common/orca_session.sh).
# Every step must be heard: the page, the question with its signs, where
# the focus is, a wrong answer, an empty one (by Tab), an answer above the
# limit and why it is not taken, the right one; and every digit typed must
# reach the answer box, or the right answer would not be judged right.
# VOICE is quick, a tenth of a second a text, as no real voice is quicker
# (with one that took no time at all, Orca's reading of the page on load
# once stalled after its first text, and Orca stayed out of focus mode), or
# slow, half a second a text: then the keys of a step go as soon as the last
# step's words are heard, while it still speaks.
# Usage: drill.sh SITE BROWSER LOCALE TRANSCRIPT quick|slow
#   (inside tests/common/in_session.sh --a11y; BROWSER: chromium or firefox)
set -euo pipefail
site=$1 browser=$2 locale=$3 transcript=$4 voice=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../common/orca_session.sh
source "$here/../../common/orca_session.sh"
case $voice in
  quick) orca_start "$locale" 0.1 ;;
  slow)
    orca_start "$locale" 0.5
    before_keys=: after_words=:
    ;;
  *) echo "FAIL: unknown voice $voice" >&2; exit 1 ;;
esac

coproc server { exec node "$here/serve.mjs" "$site"; }
pids+=("$server_PID")
read -r url <&"${server[0]}"

# A learner's browser: a window of its own on the X server, its accessibility
# bridge on, and nothing but this machine to talk to.
profile=$work/$browser
mkdir -p "$profile"
case $browser in
  chromium)
    # No offer to translate a page in another language than Chromium's own.
    mkdir -p "$profile/Default"
    echo '{"translate": {"enabled": false}}' >"$profile/Default/Preferences"
    chromium --no-sandbox --user-data-dir="$profile" --no-first-run --no-default-browser-check \
      --force-renderer-accessibility --password-store=basic --disable-background-networking \
      --disable-component-update --disable-sync --disable-default-apps --disable-breakpad \
      --host-resolver-rules='MAP * ~NOTFOUND, EXCLUDE 127.0.0.1' --lang=ja --disable-features=Translate \
      --window-position=0,0 --window-size=800,600 --app="$url" >"$work/browser.out" 2>&1 &
    class=chromium
    ;;
  firefox)
    cat >"$profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("browser.newtab.preload", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("intl.accept_languages", "ja");
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.trr.mode", 5);
user_pref("network.dns.forceResolve", "127.0.0.1");
user_pref("network.proxy.type", 1);
user_pref("network.proxy.socks", "127.0.0.1");
user_pref("network.proxy.socks_port", 9);
user_pref("network.proxy.socks_version", 5);
user_pref("network.proxy.socks_remote_dns", true);
PREFS
    GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --profile "$profile" --kiosk "$url" \
      >"$work/browser.out" 2>&1 &
    class=firefox
    ;;
  *) fail "unknown browser $browser" ;;
esac
pids+=($!)

: >"$transcript"
from=$(size)
# The browser's window gets the keyboard. A browser maps and drops windows
# of its own as it starts, and xdotool fails on one that goes while it looks:
# it looks again.
activate() {
  local window
  window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -1) &&
    [[ -n $window ]] && xdotool windowactivate --sync "$window" 2>/dev/null
}
for _ in $(seq 600); do
  activate && break
  sleep 0.1
done
activate || fail "no window of $browser to type into: $(cat "$work/browser.out")"
# Orca reads the page on load, and the learner lets it end. A key that cuts
# the reading short keeps Orca 43 in browse mode for the focus move that the
# key makes (its rule for an interrupted reading), the digits 1 to 6 become
# its heading keys, and only Tab brings the learner back. Chromium always
# reads the page after "出題"; Firefox does when the page has finished
# loading only after 出題 was announced, as it may on a slow first visit.
step="page loaded"
await_heard "出題"
quiet
record

# The question in words, as heard: its sum is worked out from what the
# learner hears alone.
heard_sum() {
  local term='(プラス|マイナス)?([0-9]+)'
  [[ $said =~ 第$1問\ $term\ たす\ $term\ は ]] || fail "question $1 not heard with its signs"
  question=${BASH_REMATCH[0]}
  local -a value=()
  local i
  for i in 1 3; do
    local n=${BASH_REMATCH[i + 1]}
    [[ ${BASH_REMATCH[i]} == マイナス ]] && n=-$n
    value+=("$n")
  done
  sum=$((value[0] + value[1]))
}

# Every key typed reaches the box, as the screen reader's own view of it shows.
box_holds() { /usr/bin/python3 "$here/box_holds.py" "$1"; }

answer_right() {
  step "question $1: right answer $sum (Enter, Enter)" "type:$sum" "check:box_holds $sum" Return Return -- \
    "正解" "出題"
  [[ $said != *不正解* ]] || fail "the right answer $sum was heard as wrong"
}

step "pose question 1 (Enter)" Return -- "第1問" "は" "答え"
heard_sum 1
step "wrong answer $((sum + 1)) (Enter, Enter)" "type:$((sum + 1))" "check:box_holds $((sum + 1))" \
  Return Return -- \
  "不正解 もう一度 $question"
step "empty answer (Tab, Enter)" Tab Return -- "未入力 $question"
# The box keeps the focus and is emptied: the learner hears why, and never
# "判定", whether leaving by Enter or by Tab. Time enough is left for a late
# "判定" to be heard, whatever the voice.
for leave in Enter Tab; do
  settle=3 after_words=quiet step "1000 ($leave)" type:1000 "check:box_holds 1000" \
    "${leave/Enter/Return}" -- \
    "999 より大きい数は入りません $question"
  [[ $said != *判定* ]] || fail "after 1000 the judge button was announced"
done
answer_right 1
for n in 2 3; do
  step "pose question $n (Enter)" Return -- "第${n}問" "は" "答え"
  heard_sum "$n"
  answer_right "$n"
done
echo "Orca heard the whole drill in $browser, $locale, $voice voice; transcript in $transcript"

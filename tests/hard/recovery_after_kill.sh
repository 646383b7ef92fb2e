#!/usr/bin/env bash
# Text typed and not saved survives a kill -9: the real program runs under a private X server,
# a page is opened and typed into, and once typing has paused the process is killed. The next
# start puts the text back with the page's name, marked unsaved (leaving asks about it), and
# shows the recovery bar. A second instance running at the same time never takes the copy of a
# live one. Started with another page named while a copy waits, the program opens that page and
# the recovered text comes up in a window of its own, with no question that could drop it; and
# when another program has written the page meanwhile, saving the recovered text asks first.
# Usage: tests/hard/recovery_after_kill.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xsession.sh"

APP="$BUILD/rivirazare"
PAGE="$HOME/page.mv"
OTHER="$HOME/other.mv"
TITLE="page.mv - Mirvale Rivi Razare"
UNTITLED="Без имени.mv - Mirvale Rivi Razare"
COPIES="$XDG_DATA_HOME/Mirvale Rivi Razare/recovery"
printf 'first line\r\nsecond' >"$PAGE"
printf 'other page' >"$OTHER"

start_program() { # start_program TITLE [PAGE]
    local title="$1"; shift
    "$APP" "$@" >>"$RR_TMP/program.log" 2>&1 &
    PROGRAM_PID=$!
    RR_PIDS+=("$PROGRAM_PID")
    WID="$(rr_wait_window "$title" 90)" || rr_fail "no window '$title': $(cat "$RR_TMP/program.log")"
    eval "$(xdotool getwindowgeometry --shell "$WID")" # X, Y
    sleep 1
}
copies() { find "$COPIES" -name '*.recovery' 2>/dev/null | wc -l; }
one_copy() { [[ "$(copies)" -eq 1 ]]; }
page_text() { # the page text area's text, through the clipboard
    xdotool windowraise "$WID"  # windows may lie over each other: there is no window manager
    xdotool windowactivate --sync "$WID" 2>/dev/null || true
    xdotool mousemove $((X + 200)) $((Y + 150)) click 1
    sleep 0.3
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# --- Type into the page, wait for the copy, kill -------------------------------------------------
start_program "$TITLE" "$PAGE"
FIRST_PID=$PROGRAM_PID
xdotool mousemove $((X + 200)) $((Y + 150)) click 1
sleep 0.3
xdotool key ctrl+End
xdotool type --delay 30 " typed"
wait_for 15 one_copy || rr_fail "no recovery copy after a pause in typing"

# A second instance while the first lives: it must leave the first one's copy alone.
start_program "$UNTITLED"
SECOND_PID=$PROGRAM_PID
[[ "$(page_text)" == "" ]] || rr_fail "the second instance took the live instance's text"
kill "$SECOND_PID"
wait "$SECOND_PID" 2>/dev/null || true
[[ "$(copies)" -eq 1 ]] || rr_fail "the live instance's copy was touched: $(copies) copies"

kill -9 "$FIRST_PID"
wait "$FIRST_PID" 2>/dev/null || true
# Another program writes the page while the editor is dead.
printf 'theirs' >"$PAGE"

# --- Start again with another page named: both come up, each in its own window --------------
start_program "other.mv - Mirvale Rivi Razare" "$OTHER"
OTHER_PID=$PROGRAM_PID
OTHER_WID=$WID
WID="$(rr_wait_window "$TITLE" 90)" || rr_fail "the recovered text got no window of its own"
RECOVERED_WID=$WID
WID=$OTHER_WID
[[ "$(page_text)" == "other page" ]] || rr_fail "the named page did not open: '$(page_text)'"
WID=$RECOVERED_WID
PROGRAM_PID="$(xdotool getwindowpid "$WID")"
RR_PIDS+=("$PROGRAM_PID")
eval "$(xdotool getwindowgeometry --shell "$WID")"
sleep 1
expected="$(printf 'first line\nsecond typed')"
got="$(page_text)"
[[ "$got" == "$expected" ]] || rr_fail "recovered text: '$got'"
[[ "$(cat "$PAGE")" == "theirs" ]] || rr_fail "the page file was changed"
[[ "$(copies)" -eq 1 ]] || rr_fail "the adopted copy is not kept: $(copies) copies"
kill -9 "$OTHER_PID"

# The other program's version is not saved over without a question; cancelling keeps it.
xdotool key ctrl+s
rr_wait_window "Mirvale Rivi Razare" 10 >/dev/null || rr_fail "saving over the changed page did not ask"
xdotool key Escape
sleep 0.5
[[ "$(cat "$PAGE")" == "theirs" ]] || rr_fail "the other program's version was saved over"

# Marked unsaved: leaving asks whether to save.
xdotool key alt+F4
rr_wait_window "Mirvale Rivi Razare" 10 >/dev/null || rr_fail "leaving did not ask about the recovered text"
xdotool key Escape
sleep 0.5
kill -0 "$PROGRAM_PID" 2>/dev/null || rr_fail "cancelling the question ended the program"
kill -9 "$PROGRAM_PID"
echo "recovery after kill: ok"

#!/usr/bin/env bash
# The first web page shown must not cost a keystroke: under a window manager, type into the page,
# walk the tabs to the Message tab (the Browser tab and the preview start the web engine), type a
# message, go back and type on, show the site view and type on. Every key lands where it was
# typed, and the main window keeps its native window (its X window id) and the keyboard focus
# for the whole run. Usage: first_web_view.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

APP="$BUILD/rivirazare"
PAGE="$HOME/page.mv"
TITLE="page.mv - Mirvale Rivi Razare"
printf 'start' >"$PAGE"

window_id() { xdotool search --onlyvisible --name "^${TITLE}\$" 2>/dev/null | head -1 || true; }

# A window manager gives the focus to new windows and keeps it where the user put it.
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    RR_PIDS+=("$!")
    sleep 1
fi

"$APP" "$PAGE" >"$RR_TMP/program.log" 2>&1 &
PROGRAM_PID=$!
RR_PIDS+=("$PROGRAM_PID")
WID="$(rr_wait_window "$TITLE" 90)" || rr_fail "no main window: $(cat "$RR_TMP/program.log")"
xdotool windowactivate --sync "$WID" 2>/dev/null || true
sleep 1

# Keys go to the focused window, as a user's keyboard does: no window is named. Ctrl+Tab walks
# Editor, Browser, Message and back to the Editor.
xdotool key --delay 60 ctrl+End
xdotool type --delay 60 " one"
xdotool key --delay 60 ctrl+Tab ctrl+Tab
xdotool type --delay 60 "message"
xdotool key --delay 60 ctrl+Tab
xdotool type --delay 60 " two"
sleep 2 # the web engine has started by now
xdotool type --delay 60 " three"
# The site view (F6) is the third web view of the main window.
xdotool key --delay 60 F6
xdotool type --delay 60 " four"
sleep 1
xdotool key --delay 60 ctrl+s
sleep 1

[[ "$(window_id)" == "$WID" ]] || rr_fail "the main window was made anew: $WID became $(window_id)"
[[ "$(xdotool getwindowfocus)" == "$WID" ]] || rr_fail "the main window lost the keyboard focus"
wait_for 10 bash -c "[[ \"\$(cat '$PAGE')\" == 'start one two three four' ]]" ||
    rr_fail "keys were lost in the page: '$(cat "$PAGE")'"
PREVIEW="$(find "$XDG_CACHE_HOME" -name Temp.html 2>/dev/null | head -1)"
[[ -n "$PREVIEW" ]] && grep -q 'message' "$PREVIEW" ||
    rr_fail "keys were lost in the message: $(cat "$PREVIEW" 2>/dev/null)"
[[ -n "$(pgrep -P "$PROGRAM_PID" -f QtWebEngineProcess)" ]] || rr_fail "the preview did not start the web engine"
echo "PASS"

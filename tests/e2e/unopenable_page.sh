#!/usr/bin/env bash
# A page named on the command line that cannot be opened: the main window shows first, and the
# message stands over it, as a window of its own. Usage: unopenable_page.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

"$BUILD/rivirazare" "$HOME/missing.mv" >"$RR_TMP/program.log" 2>&1 &
RR_PIDS+=("$!")
BOX="$(rr_wait_window "Mirvale Rivi Razare" 90)" || rr_fail "no message: $(cat "$RR_TMP/program.log")"
MAIN="$(rr_wait_window "Без имени.mv - Mirvale Rivi Razare" 1)" ||
    rr_fail "the message is alone on the screen"
xprop -id "$BOX" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$MAIN")" ||
    rr_fail "the message does not belong to the main window: $(xprop -id "$BOX" WM_TRANSIENT_FOR)"
echo "PASS"
